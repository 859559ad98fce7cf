#include "support/StageHarnessResets.h"

#include "platform/time/Clock.h"
#include "platform/tween/Tweener.h"

#include <array>

namespace qm {

namespace {

using ResetFunction = void (*)();

// In the order they run: a singleton whose reset talks to another comes after it. Add a line per singleton.
constexpr std::array RESETS = {
    ResetFunction{&Clock::reset},
    ResetFunction{&Tweener::reset},
};

}  // namespace

void StageHarnessResets::runAll()
{
    for (const ResetFunction reset : RESETS) reset();
}

}  // namespace qm
