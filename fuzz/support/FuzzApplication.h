#pragma once

namespace qm {

// The one headless application object every fuzz target runs under, so fonts, pictures and the network
// behave as in the program.
class FuzzApplication {
public:
    // Makes it on the first call; later calls do nothing.
    static void start();
};

}  // namespace qm
