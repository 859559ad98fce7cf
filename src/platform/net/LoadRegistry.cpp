/*
 * Holds a shared reference to each load between add() and remove(), so erasing the entry may
 * destroy the job. Adding a job makes sure the per-frame sweep is registered, and removing the
 * last one cancels it, so an idle registry costs no frame work.
 */
#include "platform/net/LoadRegistry.h"

#include "platform/net/LoadJob.h"

#include <algorithm>

namespace qm {

LoadRegistry& LoadRegistry::instance()
{
    static LoadRegistry registry;
    return registry;
}

void LoadRegistry::add(std::shared_ptr<LoadJob> job)
{
    m_jobs.push_back(std::move(job));
    keepSweeping();
}

void LoadRegistry::remove(const LoadJob* job)
{
    std::erase_if(m_jobs, [job](const std::shared_ptr<LoadJob>& held) { return held.get() == job; });
    if (m_jobs.empty()) m_sweep.cancel();
}

void LoadRegistry::cancelAll()
{
    // Iterates over a copy, since a job that calls remove() while being cancelled would change
    // m_jobs under the loop; sweep() collects its orphans first likewise.
    const auto jobs = m_jobs;
    for (const auto& job : jobs) job->cancel();
}

// The clock may have been replaced (tests reset it), so the sweep is registered again on the current one.
void LoadRegistry::keepSweeping()
{
    Clock& clock = Clock::instance();
    if (m_sweep.isPending() && m_sweepClock == clock.serial()) return;
    m_sweepClock = clock.serial();
    m_sweep = clock.onFrame(m_owner, [this] { sweep(); });
}

void LoadRegistry::sweep()
{
    std::vector<std::shared_ptr<LoadJob>> orphans;
    std::copy_if(m_jobs.begin(), m_jobs.end(), std::back_inserter(orphans),
                 [](const std::shared_ptr<LoadJob>& job) { return job->isOwnerGone(); });
    for (const auto& job : orphans) job->cancel();
}

}  // namespace qm
