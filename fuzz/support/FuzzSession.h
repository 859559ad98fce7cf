#pragma once

#include <functional>
#include <memory>
#include <string>

namespace qm {

class FakeRequest;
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

    // Hands every request still open to `answer`.
    void forEachOpen(const std::function<void(FakeRequest&)>& answer) const;
    // Answers every request still open whose address starts with `urlPrefix` (all of them when it is empty)
    // with the status and the body as XML, then lets the clock deliver the answers; how many it answered.
    int answerOpen(int status, const std::string& body, const std::string& urlPrefix = {}) const;
    // Lets the clock run until what was started has been delivered (completions come on later ticks).
    static void settle();

private:
    std::shared_ptr<FakeTransport> m_transport;
};

}  // namespace qm
