#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace qm {

// Tokens a service hands out (sessions, login attempts, access tokens), each with a value and a lifetime. A
// token counts only within its lifetime, and at most `capacity` tokens are kept: when full, the oldest goes,
// so no run of requests can make the list grow without end.
class SiteExpiringTokens {
public:
    SiteExpiringTokens(std::chrono::milliseconds lifetime, std::size_t capacity);

    void add(const std::string& token, std::string value = {});
    // The token's value while it lasts; none once it has ended, was removed or pushed out.
    std::optional<std::string> find(const std::string& token) const;
    bool contains(const std::string& token) const { return find(token).has_value(); }
    void remove(const std::string& token);
    std::chrono::milliseconds lifetime() const { return m_lifetime; }

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        std::string value;
        Clock::time_point end;
    };

    void forget(const std::string& token, Clock::time_point end);

    std::chrono::milliseconds m_lifetime;
    std::size_t m_capacity;
    std::map<std::string, Entry> m_tokens;
    // Every token added, oldest first: as all share one lifetime this is also the order in which they end. A
    // removed token stays here until its turn, so this list, not the map, is held to the capacity.
    std::deque<std::pair<Clock::time_point, std::string>> m_order;
};

}  // namespace qm
