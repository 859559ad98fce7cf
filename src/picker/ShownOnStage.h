#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace qm {

// Whether the node is drawn: on the stage, and it and every ancestor visible. Input meant for what the user
// sees (keys, swipes) is ignored by a part of the builder that is not.
inline bool shownOnStage(const DisplayObject& node)
{
    if (!node.stage()) return false;
    for (const DisplayObject* each = &node; each; each = each->parent())
        if (!each->visible()) return false;
    return true;
}

}  // namespace qm
