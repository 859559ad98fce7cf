/*
 * Keeps the save file on disk so that a save that fails its checks leaves the previous file in
 * place. storeBytes writes beside the file, checks that copy and only then replaces the file with
 * it. setAside keeps the unreadable file under another name before a new one is stored, and
 * loadBytes clears a leftover temporary file before it looks for the save file.
 */
#include "platform/device/DesktopSaveFile.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/SaveFileRecord.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace qm {

namespace {

std::string utcStamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

DesktopSaveFile::DesktopSaveFile(std::string folder)
    : m_path((std::filesystem::path(std::move(folder)) / FILE_NAME).string())
{
}

// Read once at start: a temporary file still there is what a save that was cut off left behind.
DeviceSaveFile::Load DesktopSaveFile::loadBytes(std::vector<std::uint8_t>& bytes)
{
    AtomicFile::remove(m_path + TEMPORARY_SUFFIX);
    std::error_code ignored;
    if (!std::filesystem::exists(m_path, ignored)) return Load::Missing;
    return AtomicFile::readAll(m_path, bytes, SaveFileRecord::MAX_FILE_BYTES) ? Load::Loaded : Load::Failed;
}

// Attempt 0 has the bare UTC stamp; attempt 1 adds -1 after it, attempt 2 adds -2.
std::string DesktopSaveFile::asidePath(int attempt) const
{
    return m_path + ASIDE_SUFFIX + utcStamp() + (attempt ? "-" + std::to_string(attempt) : "");
}

bool DesktopSaveFile::setAside(std::string& keptAt, std::string& error)
{
    for (int attempt = 0;; ++attempt) {
        const std::string aside = asidePath(attempt);
        switch (AtomicFile::keepAs(m_path, aside, error)) {
        case AtomicFile::Kept::Kept: keptAt = aside; return true;
        // With no file to keep there is nothing to lose, so this counts as success and the save
        // goes on.
        case AtomicFile::Kept::SourceMissing: keptAt.clear(); return true;
        case AtomicFile::Kept::Failed: return false;
        // This leaves only the switch, so the loop goes on to the next number.
        case AtomicFile::Kept::NameTaken: break;
        }
    }
}

bool DesktopSaveFile::storeBytes(const std::vector<std::uint8_t>& bytes, std::string& error)
{
    const std::string temporary = m_path + TEMPORARY_SUFFIX;
    if (!AtomicFile::writeTemporary(temporary, bytes, error)) return false;
    std::vector<std::uint8_t> reread;
    // Equal bytes are not enough: they must also decode to a list, or the next start could not
    // read what replaced the old file.
    if (!AtomicFile::readAll(temporary, reread, SaveFileRecord::MAX_FILE_BYTES) || reread != bytes ||
        !holdsList(reread)) {
        AtomicFile::remove(temporary);
        error = "the written file did not read back as the list";
        return false;
    }
    return AtomicFile::replace(temporary, m_path, error);
}

}  // namespace qm
