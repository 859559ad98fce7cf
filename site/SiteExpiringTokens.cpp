#include "site/SiteExpiringTokens.h"

namespace qm {

SiteExpiringTokens::SiteExpiringTokens(std::chrono::milliseconds lifetime, std::size_t capacity)
    : m_lifetime(lifetime), m_capacity(capacity)
{
}

void SiteExpiringTokens::add(const std::string& token, std::string value)
{
    const Clock::time_point now = Clock::now();
    while (!m_order.empty() && (m_order.front().first <= now || m_order.size() >= m_capacity)) {
        forget(m_order.front().second, m_order.front().first);
        m_order.pop_front();
    }
    const Clock::time_point end = now + m_lifetime;
    m_tokens[token] = Entry{std::move(value), end};
    m_order.emplace_back(end, token);
}

std::optional<std::string> SiteExpiringTokens::find(const std::string& token) const
{
    const auto found = m_tokens.find(token);
    if (found == m_tokens.end() || Clock::now() >= found->second.end) return std::nullopt;
    return found->second.value;
}

void SiteExpiringTokens::remove(const std::string& token)
{
    m_tokens.erase(token);
}

// Only the entry added at that time: the same token added again later keeps its newer lifetime.
void SiteExpiringTokens::forget(const std::string& token, Clock::time_point end)
{
    const auto found = m_tokens.find(token);
    if (found != m_tokens.end() && found->second.end == end) m_tokens.erase(found);
}

}  // namespace qm
