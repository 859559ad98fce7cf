#pragma once

#include <memory>

namespace qm {

class FakeTransport;

// One input's run of the program's process-wide state: it starts from scratch, with the shipped content as the
// install directory and a fake network that the target answers itself, and leaves nothing behind, so no
// singleton outlives the application object at exit.
class FuzzSession {
public:
    FuzzSession();
    ~FuzzSession();
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;

    FakeTransport& transport() const { return *m_transport; }
    // Lets the clock run until what was started has been delivered (completions come on later ticks).
    static void settle();

private:
    std::shared_ptr<FakeTransport> m_transport;
};

}  // namespace qm
