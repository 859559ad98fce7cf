#pragma once

#include "platform/device/PrivateStorage.h"

#include <memory>
#include <optional>

namespace qm {

// The private storage of a desktop user: the folder chosen on the command line, else the one named by
// QUILLMOOR_DATA_DIR, else `quillmoor` in the user's data directory (~/.local/share by default). A folder
// it has to make is made for the user alone (mode 0700).
class DesktopPrivateStorage : public PrivateStorage {
public:
    static inline const std::string OPTION = "--data-dir";
    static inline const std::string VARIABLE = "QUILLMOOR_DATA_DIR";
    static inline const std::string FOLDER_NAME = "quillmoor";

    // The storage, its folder made when missing; none, with `error` set, when it cannot be made.
    static std::unique_ptr<DesktopPrivateStorage> open(const std::optional<std::string>& chosen, std::string& error);
    // Where the storage is, without making it.
    static std::string location(const std::optional<std::string>& chosen);

    const std::string& folder() const override { return m_folder; }

private:
    explicit DesktopPrivateStorage(std::string folder) : m_folder(std::move(folder)) {}

    std::string m_folder;
};

}  // namespace qm
