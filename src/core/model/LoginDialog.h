#pragma once

#include <functional>

namespace qm {

// What the model needs of the login dialog: opening it for one sign-in, after which it calls `onSignedIn`.
// With `disableUnlockList` the dialog does not ask for the unlocked items when it closes.
class LoginDialog {
public:
    virtual ~LoginDialog() = default;
    virtual void show(std::function<void()> onSignedIn, bool disableUnlockList) = 0;
};

}  // namespace qm
