/*
 * Picks the private storage folder and makes it when it is missing. location only works out the
 * path; open checks it, creates what is lacking and returns null with a reason when that fails.
 */
#include "platform/device/DesktopPrivateStorage.h"

#include <QStandardPaths>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace qm {

std::string DesktopPrivateStorage::location(const std::optional<std::string>& chosen)
{
    // An empty choice or an empty variable counts as not given, so the search goes on to the next
    // place.
    if (chosen && !chosen->empty()) return *chosen;
    if (const char* variable = std::getenv(VARIABLE.c_str()); variable && *variable) return variable;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (std::filesystem::path(data.toStdString()) / FOLDER_NAME).string();
}

std::unique_ptr<DesktopPrivateStorage> DesktopPrivateStorage::open(const std::optional<std::string>& chosen,
                                                                   std::string& error)
{
    namespace fs = std::filesystem;
    const fs::path folder = location(chosen);
    std::error_code failed;
    if (!fs::is_directory(folder, failed)) {
        fs::create_directories(folder, failed);
        // A folder that was already there skips this step and keeps the mode it has.
        if (!failed) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, failed);
        if (failed) {
            error = "cannot make the private storage folder " + folder.string() + ": " + failed.message();
            return nullptr;
        }
    }
    return std::unique_ptr<DesktopPrivateStorage>(new DesktopPrivateStorage(folder.string()));
}

}  // namespace qm
