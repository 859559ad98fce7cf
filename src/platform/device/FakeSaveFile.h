#pragma once

#include "platform/device/DeviceSaveFile.h"

#include <optional>

namespace qm {

// A save file in memory for tests: its bytes can be set and looked at, and writes can be made to fail.
class FakeSaveFile : public DeviceSaveFile {
public:
    static inline const std::string LOCATION = "memory/" + FILE_NAME;
    static inline const std::string KEPT_ASIDE_AS = LOCATION + ".unreadable";

    const std::optional<std::vector<std::uint8_t>>& bytes() const { return m_bytes; }
    void setBytes(std::optional<std::vector<std::uint8_t>> bytes) { m_bytes = std::move(bytes); }
    // What an unreadable file was kept aside as.
    const std::optional<std::vector<std::uint8_t>>& keptAside() const { return m_keptAside; }
    void setFailing(bool failing) { m_failing = failing; }
    int writes() const { return m_writes; }

protected:
    Load loadBytes(std::vector<std::uint8_t>& bytes) override;
    std::string location() const override { return LOCATION; }
    bool setAside(std::string& keptAt, std::string& error) override;
    bool storeBytes(const std::vector<std::uint8_t>& bytes, std::string& error) override;

private:
    std::optional<std::vector<std::uint8_t>> m_bytes;
    std::optional<std::vector<std::uint8_t>> m_keptAside;
    bool m_failing = false;
    int m_writes = 0;
};

}  // namespace qm
