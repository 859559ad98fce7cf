#pragma once

namespace qm {

// What other components reach of the unlock dialog through the model: asking the site for the items the
// signed-in user has unlocked.
class UnlockDialog {
public:
    virtual ~UnlockDialog() = default;
    virtual void getUnlockedList() = 0;
};

}  // namespace qm
