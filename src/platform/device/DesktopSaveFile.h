#pragma once

#include "platform/device/DeviceSaveFile.h"

namespace qm {

// The save file in a folder of the disk (the private storage). It is replaced through a temporary file that
// is flushed, read back and checked, then renamed over the old one; an unreadable file is kept aside as
// `QuillmoorAvatar.file.unreadable-<UTC time>` (a hard link, or a copy where the file system allows none). A
// temporary file left by a save that was cut off is removed when the file is read at start.
class DesktopSaveFile : public DeviceSaveFile {
public:
    static inline const std::string TEMPORARY_SUFFIX = ".tmp";
    static inline const std::string ASIDE_SUFFIX = ".unreadable-";

    explicit DesktopSaveFile(std::string folder);

    const std::string& path() const { return m_path; }

protected:
    Load loadBytes(std::vector<std::uint8_t>& bytes) override;
    std::string location() const override { return m_path; }
    bool setAside(std::string& keptAt, std::string& error) override;
    bool storeBytes(const std::vector<std::uint8_t>& bytes, std::string& error) override;

private:
    std::string asidePath(int attempt) const;

    std::string m_path;
};

}  // namespace qm
