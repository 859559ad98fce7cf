#pragma once

#include "character/ColorPickerScrim.h"
#include "core/model/Model.h"

namespace qm {

// Whether the colour screen is open: a press or a swipe then is made over the screen, not over the builder.
inline bool colourScreenOpen()
{
    const auto screen = Model::instance().colorPickerScrim();
    return screen && screen->isActive();
}

}  // namespace qm
