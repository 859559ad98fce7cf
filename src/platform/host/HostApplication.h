#pragma once

namespace qm {

struct StartOptions;

// Starts the program: reads the command line, opens the stage's window with the main module on it and runs
// the event loop. Bad arguments end it with a message on standard error and exit code 2; a top-level module
// that cannot be made (its factory says why) ends it with exit code 1 before any window opens.
class HostApplication {
public:
    static constexpr int BAD_ARGUMENTS = 2;
    static constexpr int NO_MODULE = 1;
    // The top-level module for the web environments and the device shell that starts it on the phone.
    static constexpr const char* MAIN_MODULE = "QuillmoorAvatar";
    static constexpr const char* DEVICE_SHELL = "QuillmoorAvatar_air";

    static int run(int argc, char** argv);

private:
    static int show(const StartOptions& options, char* programName);
};

}  // namespace qm
