/*
 * Slides one display object along a strip whose ends meet. A move sets a target, the tween drives
 * the node's x towards it, and a check on each frame wraps the node and decides whether it shows.
 * Spacing and carousel position must be set before the width, which works out the slot from them.
 */
#include "character/CharacterTile.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"

#include <cmath>

namespace qm {

CharacterTile::CharacterTile(DisplayObject& node)
    : m_node(node), m_tweenX([this] { return m_node.x(); }, [this](double x) { m_node.setX(x); })
{
}

CharacterTile::~CharacterTile()
{
    stop();
}

void CharacterTile::setBaseY(double value)
{
    m_baseY = value;
    m_node.setY(value);
}

void CharacterTile::setCarouselWidth(double width)
{
    // Width 600 around a centre of 400 with no offset gives limits of 100 and 700.
    m_minX = -width / 2 + m_baseX + m_offset;
    m_maxX = width / 2 + m_baseX + m_offset;
    m_node.setX(m_carouselPosition * m_spacing + m_baseX);
    m_targetX = m_carouselPosition * m_spacing + m_baseX + m_offset;
}

void CharacterTile::moveBy(double steps, double seconds)
{
    // Steps add to the target, not to the node's x, so a second move during a running one still
    // ends on a slot.
    m_targetX += steps * m_spacing;
    checkX();
    startChecking();
    if (seconds == 0) {
        // A move at once must also end a move still running, or that move would carry the tile on to its old
        // goal.
        m_tweenX.stop();
        stopChecking();
        m_node.setX(m_targetX);
        checkX();
        return;
    }
    m_tweenX.gotoValue(m_targetX, seconds, TweenEase::EaseInOut, m_easeSeverity, [this] {
        stopChecking();
        checkX();
    });
}

void CharacterTile::checkX()
{
    // With limits -300 and 300, x 310 becomes -290 and a target of 400 becomes -200.
    const double length = m_maxX - m_minX;
    if (m_node.x() > m_maxX)
        shiftBy(-length);
    else if (m_node.x() < m_minX)
        shiftBy(length);
    updateVisibility();
}

// The running move keeps its shape: its start moves with the tile, so does its goal.
void CharacterTile::shiftBy(double distance)
{
    m_node.setX(m_node.x() + distance);
    m_targetX += distance;
    m_tweenX.setStartVal(m_tweenX.startVal() + distance);
}

void CharacterTile::updateVisibility()
{
    if (m_visibleHalfWidth) {
        m_node.setVisible(std::abs(m_node.x() - m_baseX) < *m_visibleHalfWidth);
        return;
    }
    const Stage* onStage = m_node.stage();
    if (!onStage) return;
    const double half = std::floor(m_node.width() / 2);
    const double x = m_node.x();
    // x counts as the tile's middle: 100 wide on an 800 stage, it shows from -50 to 850.
    m_node.setVisible(!(x < -half || x > onStage->stageWidth() + half));
}

void CharacterTile::startChecking()
{
    if (!m_checking.isPending()) m_checking = Clock::instance().onFrame(*this, [this] { checkX(); });
}

void CharacterTile::stopChecking()
{
    m_checking.cancel();
}

void CharacterTile::stop()
{
    m_tweenX.stop();
    stopChecking();
}

}  // namespace qm
