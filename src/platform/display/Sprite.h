#pragma once

#include "platform/display/DisplayObjectContainer.h"

#include <memory>

namespace qm {

class Graphics;

// A container with its own vector drawing (graphics) and an optional hit area.
class Sprite : public DisplayObjectContainer {
public:
    Sprite();
    ~Sprite() override;

    // Created on first use; drawn under the children.
    Graphics& graphics();
    bool hasGraphics() const { return m_graphics != nullptr; }

    // Another node whose shape stands in for this sprite's own in hit tests.
    DisplayObject* hitArea() const { return m_hitArea.lock().get(); }
    void setHitArea(const DisplayObjectPtr& area)
    {
        m_hitArea = area;
        noteChange();
    }

    // Shows the hand cursor over the sprite (same as setUseHandCursor).
    void setButtonMode(bool value) { setUseHandCursor(value); }

    Rectangle contentBounds() const override;
    bool hitTestContent(const Point& local) const override;
    void renderContent(RenderContext& context) const override;

private:
    std::unique_ptr<Graphics> m_graphics;
    std::weak_ptr<DisplayObject> m_hitArea;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace qm
