#pragma once

#include "platform/device/SecureStore.h"

#include <map>
#include <optional>

namespace qm {

// A secret store that lives only as long as the run: where the system has no keyring, and in tests.
class MemorySecureStore : public SecureStore {
public:
    void write(const std::string& member, const std::string& value) override;
    std::optional<std::string> value(const std::string& member) const;
    int writes() const { return m_writes; }

private:
    std::map<std::string, std::string> m_members;
    int m_writes = 0;
};

}  // namespace qm
