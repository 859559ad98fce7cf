/*
 * Sizes whichever of the three named parts the art has and skips the rest; for a 100 by 40 frame
 * the inner parts become 96 by 36.
 */
#include "widgets/FrameArt.h"

#include "platform/display/DisplayObjectContainer.h"

namespace qm {

void FrameArt::fit(const DisplayObjectContainer& art, double width, double height)
{
    if (const auto border = art.getChildByName("border")) {
        border->setWidth(width);
        border->setHeight(height);
    }
    for (const char* inner : {"grad", "bg"}) {
        if (const auto part = art.getChildByName(inner)) {
            part->setWidth(width - INSET);
            part->setHeight(height - INSET);
        }
    }
}

}  // namespace qm
