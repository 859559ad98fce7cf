#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// The device save file `QuillmoorAvatar.file`: the saved list, read once at start and written whole at every
// save and delete. A file that cannot be read is kept aside under a new name before the first write, so a
// save never costs the user what may still be recovered. Every failed write says so in one line on standard
// error; a write only ever leaves the old list or the new one.
class DeviceSaveFile {
public:
    static inline const std::string FILE_NAME = "QuillmoorAvatar.file";
    static inline const std::string LIST_ELEMENT = "characters";

    enum class State { Missing, Read, Unreadable };
    struct Reading {
        State state = State::Missing;
        // The `characters` document when read.
        std::shared_ptr<const pugi::xml_document> list;
    };

    virtual ~DeviceSaveFile() = default;

    Reading read();
    // Writes the XML text of a `characters` document; true only once the file holds it.
    bool write(const std::string& listText);

    // Where the file that could not be read is now: the save file itself until the first write keeps it aside,
    // then the name it was kept as; empty when the file read well, or when it was gone before it could be kept.
    const std::string& unreadableKeptAt() const { return m_unreadableKeptAt; }

    // The text as a saved list: an XML document whose root is `characters`; none otherwise.
    static std::shared_ptr<const pugi::xml_document> parseList(const std::string& text);

protected:
    enum class Load { Missing, Loaded, Failed };
    virtual Load loadBytes(std::vector<std::uint8_t>& bytes) = 0;
    // Where the file is, as the user would look for it.
    virtual std::string location() const = 0;
    // Keeps the unreadable file under a new name, given in `keptAt`; a file that is gone needs nothing kept
    // (true, `keptAt` empty).
    virtual bool setAside(std::string& keptAt, std::string& error) = 0;
    // Replaces the file with `bytes` as one step; `error` says what failed.
    virtual bool storeBytes(const std::vector<std::uint8_t>& bytes, std::string& error) = 0;

    // True when the bytes are a record holding a saved list.
    static bool holdsList(const std::vector<std::uint8_t>& bytes);

private:
    bool fail(const std::string& why) const;

    bool m_keepAside = false;
    std::string m_unreadableKeptAt;
};

}  // namespace qm
