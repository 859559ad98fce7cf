#pragma once

#include <memory>

namespace qm {

class LoadJob;

// Handle of a load in flight. Dropping the handle does not stop the load; cancel() does, and then no callback
// of the load runs. Cancelling a finished or cancelled load does nothing.
class LoadHandle {
public:
    LoadHandle() = default;
    // Made by UrlLoader.
    explicit LoadHandle(std::weak_ptr<LoadJob> job) : m_job(std::move(job)) {}

    void cancel();
    // True until the load has delivered its outcome or was cancelled (also when its owner went away).
    bool isPending() const;

private:
    std::weak_ptr<LoadJob> m_job;
};

}  // namespace qm
