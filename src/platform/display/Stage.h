#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Rectangle.h"

#include <optional>

namespace qm {

// The root of the display tree and the application's event bus. Its size is fixed when it is made.
class Stage : public DisplayObjectContainer {
public:
    static inline const std::string FOCUS_IN = "focusIn";
    static inline const std::string FOCUS_OUT = "focusOut";

    Stage(int stageWidth, int stageHeight);

    int stageWidth() const { return m_stageWidth; }
    int stageHeight() const { return m_stageHeight; }
    // The background colour shown behind everything (0xRRGGBB).
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t rgb);

    // The part of the stage, in stage coordinates, that fills the screen in full-screen mode; none: the
    // whole stage.
    const std::optional<Rectangle>& fullScreenArea() const { return m_fullScreenArea; }
    void setFullScreenArea(std::optional<Rectangle> area) { m_fullScreenArea = area; }

    // The node that receives keys; sends FOCUS_OUT (bubbling) to the old one and FOCUS_IN to the new one.
    DisplayObject* focus() const { return m_focus.lock().get(); }
    void setFocus(const DisplayObjectPtr& node);

private:
    int m_stageWidth;
    int m_stageHeight;
    std::uint32_t m_color = 0xFFFFFF;
    std::optional<Rectangle> m_fullScreenArea;
    std::weak_ptr<DisplayObject> m_focus;
};

}  // namespace qm
