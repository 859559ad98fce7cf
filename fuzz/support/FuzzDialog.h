#pragma once

#include <array>
#include <string>
#include <vector>

namespace qm {

class DialogFrame;
class DialogInput;

// What a dialog that waits on the site's one reply promises when the wait ends, for the targets that answer
// it with the input.
class FuzzDialog {
public:
    // The reply statuses an input's first byte picks from, most of them a success.
    static constexpr std::array STATUSES = {200, 200, 200, 500};
    // Longer than a dialog's fade-in.
    static constexpr double OPENING_MS = 400;

    struct Outcome {
        // Whether the dialog counts its action done.
        bool done;
        // The reply's status.
        int status;
        // The keys of the messages that tell a failure.
        std::vector<std::string> failureKeys;
        // The input the user filled in, what was typed into it, and the button that sent it.
        const DialogInput& input;
        std::string typed;
        std::string button;
    };

    // Done shows the success message and never follows an error status; anything else shows one of the
    // failure messages and keeps the input and its button for another try.
    static void check(const DialogFrame& dialog, const Outcome& outcome);
};

}  // namespace qm
