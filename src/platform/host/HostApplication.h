#pragma once

namespace qm {

// Starts the program: parses the command line, opens the window and runs the event loop.
class HostApplication {
public:
    static int run(int argc, char** argv);
};

}  // namespace qm
