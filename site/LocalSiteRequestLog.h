#pragma once

#include "site/LocalSiteRequest.h"

#include <cstddef>
#include <deque>

namespace qm {

// The latest requests a site keeps for tests to read, oldest first. It holds at most MAX_REQUESTS of them and
// at most MAX_BODY_BYTES of their bodies together (the newest request always stays), so a site that runs for
// long, or takes large uploads, does not fill its memory with them.
class LocalSiteRequestLog {
public:
    static constexpr std::size_t MAX_REQUESTS = 200;
    static constexpr std::size_t MAX_BODY_BYTES = 32u * 1024u * 1024u;

    using Entries = std::deque<LocalSiteRequest>;

    void add(LocalSiteRequest request);
    const Entries& entries() const { return m_entries; }

private:
    bool isOverLimits() const;

    Entries m_entries;
    std::size_t m_bodyBytes = 0;
};

}  // namespace qm
