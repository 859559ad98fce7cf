/*
 * Maps the dragger's x on a horizontal track to a scale and applies it to the zoomed sprite. The
 * buttons and setSize() go through moveDragger(), which keeps x in range and applies the scale; a
 * mouse drag moves the dragger directly, so a per-frame call applies the scale instead. The
 * position itself is the only zoom state, and scale() works it out afresh each time. setSize() has
 * to run before the dragger has any travel.
 */
#include "dialogs/Zoomer.h"

#include "platform/display/ColorTransform.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"

#include <algorithm>

namespace qm {

namespace {

ArtSymbolPtr art(Sprite& parent, const std::string& name)
{
    auto symbol = ArtLibrary::instance().create(name);
    // Missing art is replaced by an empty symbol, so the constructor can use the results without
    // null checks.
    if (!symbol) symbol = std::make_shared<ArtSymbol>();
    parent.addChild(symbol);
    return symbol;
}

// Centres the node, as its parent sees it (scaled), in the area of the parent from `left`.
void centreIn(DisplayObject& node, const DisplayObject& parent, double left, double width, double height)
{
    // The bounds need not start at the node's x, so the node is shifted by the difference. With
    // left 46, width 208, node x 10, and bounds starting at 8 and 100 wide, x becomes 10 + 46 + 54
    // - 8 = 102, and the bounds start at 100, which is 46 + 54.
    const Rectangle bounds = node.getBounds(&parent);
    node.setPosition(node.x() + left + (width - bounds.width) / 2 - bounds.x,
                     node.y() + (height - bounds.height) / 2 - bounds.y);
}

}  // namespace

Zoomer::Zoomer(double minScale, double maxScale) : m_minScale(minScale), m_maxScale(maxScale)
{
    m_bar = art(*this, "BasicBox");
    m_bar->setColorTransform(ColorTransform::tint(0x000000));
    m_bar->setAlpha(BAR_ALPHA);
    m_track = art(*this, "ZoomTrack");
    m_minus = art(*this, "MinusBtn");
    m_plus = art(*this, "PlusBtn");
    m_dragger = art(*this, "BasicBox");
    m_dragger->setWidth(DRAGGER_WIDTH);
    m_dragger->setHeight(DRAGGER_HEIGHT);
    m_dragger->setFilters({std::make_shared<GlowFilter>(0x000000, 1, 2, 2, 255, 1)});
    m_dragger->setY((BAR_HEIGHT - DRAGGER_HEIGHT) / 2);
    for (const auto& control : {m_dragger, m_minus, m_plus}) control->setUseHandCursor(true);
    m_dragger->addEventListener(MouseEvent::MOUSE_DOWN, this, &Zoomer::startDragging);
    m_minus->addEventListener(MouseEvent::CLICK, *this, "minus", [this](Event&) { minus(); });
    m_plus->addEventListener(MouseEvent::CLICK, *this, "plus", [this](Event&) { plus(); });
    setAlpha(0);
    setVisible(false);
}

Zoomer::~Zoomer() = default;

void Zoomer::setSize(double width, double height)
{
    (void)height;
    // Stored first, because draggerEnd() depends on it. For a width of 300 the track is 208 wide,
    // the dragger travels from 46 to 244 and starts at about 115.3.
    m_width = width;
    m_bar->setWidth(width);
    m_bar->setHeight(BAR_HEIGHT);
    const double track = width - 2 * END_AREA;
    m_track->setWidth(track);
    centreIn(*m_track, *this, END_AREA, track, BAR_HEIGHT);
    centreIn(*m_minus, *this, 0, END_AREA, BAR_HEIGHT);
    centreIn(*m_plus, *this, width - END_AREA, END_AREA, BAR_HEIGHT);
    moveDragger(END_AREA + track / 3);
}

void Zoomer::show() { fadeTo(1); }

void Zoomer::hide() { fadeTo(0); }

void Zoomer::fadeTo(double alpha)
{
    TweenProperties goal;
    goal.alphaWithVisibility = alpha;
    Tweener::instance().to(*this, FADE_SECONDS, goal);
}

void Zoomer::setZoomSprite(const DisplayObjectPtr& sprite)
{
    // Held weakly: the slider does not keep the sprite alive, and applyScale() does nothing once
    // it is gone.
    m_zoomSprite = sprite;
    applyScale();
}

void Zoomer::plus()
{
    const double x = draggerX();
    // The 2 * STEP covers one step plus the dragger's own width, both 10. At a width of 300, x =
    // 230 leaves 24 and moves to 240; from there only 14 is left, so the next press goes to the
    // end at 244.
    if (m_width - END_AREA - x > 2 * STEP)
        moveDragger(x + STEP);
    else if (x < draggerEnd())
        moveDragger(draggerEnd());
}

void Zoomer::minus()
{
    const double x = draggerX();
    // The last step is shortened in the same way: from 52 the dragger goes to 46, not 42.
    moveDragger(x - trackStart() > STEP ? x - STEP : trackStart());
}

double Zoomer::draggerX() const { return m_dragger->x(); }

// A lerp whose ends are the configured scales themselves, not a sum that may miss them by a rounding step.
double Zoomer::scale() const
{
    const double range = draggerEnd() - trackStart();
    // Before setSize(), or on a bar too narrow for any travel, the range is not positive;
    // returning here also avoids dividing by zero.
    if (range <= 0 || draggerX() <= trackStart()) return m_minScale;
    if (draggerX() >= draggerEnd()) return m_maxScale;
    const double t = (draggerX() - trackStart()) / range;
    // With scales 1 and 3 and ends at 46 and 244, a dragger at 145 gives t = 0.5 and a scale of 2.
    return (1 - t) * m_minScale + t * m_maxScale;
}

void Zoomer::moveDragger(double x)
{
    // std::clamp requires its upper bound not to be below the lower one. Under a width of 102
    // draggerEnd() falls below 46, and the inner max then pins the dragger to the start.
    m_dragger->setX(std::clamp(x, trackStart(), std::max(trackStart(), draggerEnd())));
    applyScale();
}

void Zoomer::applyScale()
{
    if (const auto sprite = m_zoomSprite.lock()) sprite->setScale(scale());
}

void Zoomer::startDragging(MouseEvent& event)
{
    (void)event;
    Stage* onStage = stage();
    InputDispatcher* input = onStage ? InputDispatcher::forStage(*onStage) : nullptr;
    if (!input) return;
    input->startDrag(*m_dragger, false,
                     Rectangle{trackStart(), m_dragger->y(), draggerEnd() - trackStart(), 0});
    m_dragFrames = Clock::instance().onFrame(*this, [this] { applyScale(); });
    // Listened for on the stage, because the button may be released away from the dragger.
    onStage->addEventListener(MouseEvent::MOUSE_UP, *this, "dragEnd", [this](Event&) { stopDragging(); });
}

void Zoomer::stopDragging()
{
    m_dragFrames.cancel();
    // Picks up any movement since the last frame call.
    applyScale();
    if (Stage* onStage = stage()) {
        onStage->removeEventListener(MouseEvent::MOUSE_UP, *this, "dragEnd");
        // Another node may be the one being dragged by now, and its drag must not be ended here.
        if (auto* input = InputDispatcher::forStage(*onStage); input && input->draggedNode() == m_dragger.get())
            input->stopDrag();
    }
}

}  // namespace qm
