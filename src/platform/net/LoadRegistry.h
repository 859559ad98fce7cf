#pragma once

#include "platform/display/ListenerOwner.h"
#include "platform/time/Clock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm {

class LoadJob;

// Keeps every load in flight alive, and once a frame gives up those whose owner has gone, so a forgotten
// download does not run on until its next report.
class LoadRegistry {
public:
    static LoadRegistry& instance();

    void add(std::shared_ptr<LoadJob> job);
    void remove(const LoadJob* job);
    void cancelAll();
    std::size_t size() const { return m_jobs.size(); }

private:
    void keepSweeping();
    void sweep();

    std::vector<std::shared_ptr<LoadJob>> m_jobs;
    ListenerOwner m_owner;
    ScheduledCall m_sweep;
    std::uint64_t m_sweepClock = 0;
};

}  // namespace qm
