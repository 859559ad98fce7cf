#pragma once

#include <memory>

namespace qm {

class FakeTransport;

// One input's run of the program's process-wide state: it starts from scratch, with the shipped content as the
// install directory and a fake network that the target answers itself.
class FuzzSession {
public:
    // Resets every singleton and installs a new fake transport.
    static std::shared_ptr<FakeTransport> begin();
    // Lets the clock run until what was started has been delivered (completions come on later ticks).
    static void settle();
};

}  // namespace qm
