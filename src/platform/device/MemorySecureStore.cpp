/*
 * Keeps the members in a map and counts writes; writing a member again replaces its value and
 * still raises the count.
 */
#include "platform/device/MemorySecureStore.h"

namespace qm {

void MemorySecureStore::write(const std::string& member, const std::string& value)
{
    ++m_writes;
    m_members[member] = value;
}

std::optional<std::string> MemorySecureStore::value(const std::string& member) const
{
    const auto found = m_members.find(member);
    if (found == m_members.end()) return std::nullopt;
    return found->second;
}

}  // namespace qm
