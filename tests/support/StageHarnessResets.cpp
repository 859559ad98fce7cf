#include "support/StageHarnessResets.h"

#include "core/catalogue/AssetManager.h"
#include "core/device/FontBank.h"
#include "core/device/MobileData.h"
#include "core/model/Model.h"
#include "core/tracking/Tracking.h"
#include "core/util/SteppedWork.h"
#include "core/net/SendData.h"
#include "platform/media/ArtLibrary.h"
#include "platform/media/SoundBank.h"
#include "platform/net/UrlLoader.h"
#include "platform/text/FontRegistry.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweener.h"
#include "shell/FacebookManagerAndroid.h"

#include <array>

namespace qm {

namespace {

using ResetFunction = void (*)();

// In the order they run. The clock first: the tween engine and every timer hang on it. Then a singleton that
// cancels work in another (the asset manager's and the form sender's loads) or fills another (the font bank
// registers faces) before that other one. Add a line per singleton.
constexpr std::array RESETS = {
    ResetFunction{&Clock::reset},
    ResetFunction{&Tweener::reset},
    ResetFunction{&AssetManager::reset},
    ResetFunction{&SendData::reset},
    ResetFunction{&UrlLoader::reset},
    ResetFunction{&ArtLibrary::reset},
    ResetFunction{&SoundBank::reset},
    ResetFunction{&Model::reset},
    ResetFunction{&FontBank::reset},
    ResetFunction{&FontRegistry::reset},
    ResetFunction{&MobileData::reset},
    ResetFunction{&Tracking::reset},
    ResetFunction{&FacebookManagerAndroid::reset},
    // Long work takes a step a frame, whatever the speed of the machine; a test or a benchmark of the pacing
    // sets a work clock of its own.
    ResetFunction{[] { SteppedWork::setWorkClock(SteppedWork::stepPerFrameClock()); }},
};

}  // namespace

void StageHarnessResets::runAll()
{
    for (const ResetFunction reset : RESETS) reset();
}

}  // namespace qm
