/*
 * Keeps the save file's bytes in memory and can be made to fail. While m_failing is set, setAside
 * and storeBytes refuse before they change anything, but loadBytes still answers.
 */
#include "platform/device/FakeSaveFile.h"

#include <utility>

namespace qm {

DeviceSaveFile::Load FakeSaveFile::loadBytes(std::vector<std::uint8_t>& bytes)
{
    if (!m_bytes) return Load::Missing;
    bytes = *m_bytes;
    return Load::Loaded;
}

bool FakeSaveFile::setAside(std::string& keptAt, std::string& error)
{
    if (m_failing) {
        error = "the storage refuses writes";
        return false;
    }
    // Worked out before the exchange below, which empties m_bytes so that a later load finds the
    // file missing.
    keptAt = m_bytes ? KEPT_ASIDE_AS : "";
    if (m_bytes) m_keptAside = std::exchange(m_bytes, std::nullopt);
    return true;
}

bool FakeSaveFile::storeBytes(const std::vector<std::uint8_t>& bytes, std::string& error)
{
    if (m_failing) {
        error = "the storage refuses writes";
        return false;
    }
    ++m_writes;
    m_bytes = bytes;
    return true;
}

}  // namespace qm
