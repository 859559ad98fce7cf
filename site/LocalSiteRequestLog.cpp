#include "site/LocalSiteRequestLog.h"

#include <utility>

namespace qm {

void LocalSiteRequestLog::add(LocalSiteRequest request)
{
    m_bodyBytes += request.body.size();
    m_entries.push_back(std::move(request));
    while (m_entries.size() > 1 && isOverLimits()) {
        m_bodyBytes -= m_entries.front().body.size();
        m_entries.pop_front();
    }
}

bool LocalSiteRequestLog::isOverLimits() const
{
    return m_entries.size() > MAX_REQUESTS || m_bodyBytes > MAX_BODY_BYTES;
}

}  // namespace qm
