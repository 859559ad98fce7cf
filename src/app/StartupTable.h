#pragma once

#include "core/startup/StartupBuild.h"

#include <vector>

namespace qm {

// What the program is made of: the screen controller and every dialog, in drawing order (later ones lie above
// earlier ones), with the environments each belongs to. Start-up builds from this one list.
class StartupTable {
public:
    static std::vector<StartupBuild::Entry> entries();
};

}  // namespace qm
