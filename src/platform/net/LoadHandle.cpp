/*
 * Forwards to the job through a weak pointer; once the job is gone, cancel() does nothing.
 */
#include "platform/net/LoadHandle.h"

#include "platform/net/LoadJob.h"

namespace qm {

void LoadHandle::cancel()
{
    if (const auto job = m_job.lock()) job->cancel();
}

bool LoadHandle::isPending() const
{
    const auto job = m_job.lock();
    return job && job->isPending();
}

}  // namespace qm
