/*
 * Keeps the background colour and focus of the display tree's root.
 */
#include "platform/display/Stage.h"

namespace qm {

Stage::Stage(int stageWidth, int stageHeight) : m_stageWidth(stageWidth), m_stageHeight(stageHeight)
{
    setName("stage");
}

void Stage::setColor(std::uint32_t rgb)
{
    if (rgb == m_color) return;
    m_color = rgb;
    invalidate();
}

void Stage::setFocus(const DisplayObjectPtr& node)
{
    auto old = m_focus.lock();
    if (old == node) return;
    // Set before any event goes out, so FOCUS_OUT listeners already see the new focus.
    m_focus = node;
    if (old) {
        Event out(FOCUS_OUT, true);
        old->dispatchEvent(out);
    }
    // A FOCUS_OUT listener may have moved the focus again; then this node gets no FOCUS_IN.
    if (node && m_focus.lock() == node) {
        Event in(FOCUS_IN, true);
        node->dispatchEvent(in);
    }
}

}  // namespace qm
