#pragma once

#include "platform/display/Graphics.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

#include <string>

namespace qm {

// A named sprite filled over its own (0, 0, width, height), placed at the rectangle's corner in `parent`.
inline SpritePtr addBox(DisplayObjectContainer& parent, const std::string& name, const Rectangle& rect)
{
    auto box = std::make_shared<Sprite>();
    box->setName(name);
    box->setPosition(rect.x, rect.y);
    if (!rect.isEmpty()) {
        box->graphics().beginFill(0x336699);
        box->graphics().drawRect(0, 0, rect.width, rect.height);
        box->graphics().endFill();
    }
    parent.addChild(box);
    return box;
}

// A named sprite with no drawing of its own, for grouping.
inline SpritePtr addGroup(DisplayObjectContainer& parent, const std::string& name, double x = 0, double y = 0)
{
    return addBox(parent, name, {x, y, 0, 0});
}

}  // namespace qm
