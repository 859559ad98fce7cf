#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Bitmap;

// One device picture bundle: a file of named pictures with an index at its head. The index is read and
// checked once; a name is only ever looked up in it, never turned into a path.
class AssetBundle {
public:
    static constexpr std::string_view MAGIC = "QMBUNDLE";
    static constexpr std::uint32_t VERSION = 1;

    // The bundle read from its file's bytes, or why the file was refused.
    struct Reading {
        std::shared_ptr<const AssetBundle> bundle;
        std::string error;

        bool ok() const { return bundle != nullptr; }
    };

    // Refuses another magic or version, an index or entry running past the end, a name outside letters,
    // digits and "_", and a name given twice.
    static Reading fromBytes(std::vector<std::uint8_t> bytes);

    bool has(std::string_view name) const { return m_index.find(name) != m_index.end(); }
    std::size_t size() const { return m_index.size(); }
    // A new bitmap of the named picture; nullptr when the name is not here or its bytes are not a picture that
    // the picture loader would take (a known format, no side beyond UrlLoader::MAX_PICTURE_SIDE).
    std::shared_ptr<Bitmap> create(std::string_view name) const;

private:
    struct Entry {
        std::uint64_t offset = 0;
        std::uint64_t length = 0;
    };
    using Index = std::map<std::string, Entry, std::less<>>;

    AssetBundle(std::vector<std::uint8_t> bytes, Index index) : m_bytes(std::move(bytes)), m_index(std::move(index)) {}

    std::vector<std::uint8_t> m_bytes;
    Index m_index;
};

}  // namespace qm
