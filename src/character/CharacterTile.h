#pragma once

#include "core/util/Tween.h"
#include "platform/display/ListenerOwner.h"
#include "platform/time/Clock.h"

#include <optional>

namespace qm {

class DisplayObject;

// Moves a display object as one tile of a horizontal strip that wraps around: tiles sit `spacing` apart
// around the strip's centre, move in whole steps, and a tile that runs past one end comes back in at the other
// in the middle of its move, so the strip has no end. Hidden while wholly off the stage.
class CharacterTile : public ListenerOwner {
public:
    static constexpr double EASE_SEVERITY = 5;

    explicit CharacterTile(DisplayObject& node);
    ~CharacterTile() override;
    CharacterTile(const CharacterTile&) = delete;
    CharacterTile& operator=(const CharacterTile&) = delete;

    double spacing() const { return m_spacing; }
    void setSpacing(double value) { m_spacing = value; }
    double carouselPosition() const { return m_carouselPosition; }
    void setCarouselPosition(double value) { m_carouselPosition = value; }
    // The x of the strip's centre.
    double baseX() const { return m_baseX; }
    void setBaseX(double value) { m_baseX = value; }
    // Setting it places the tile at that y.
    double baseY() const { return m_baseY; }
    void setBaseY(double value);
    double offset() const { return m_offset; }
    void setOffset(double value) { m_offset = value; }
    // The strip's width W: the wrap limits are W/2 either side of the centre (shifted by the offset), and the
    // tile goes to its slot. Changes of baseX and offset count from the next time the width is set.
    void setCarouselWidth(double width);
    double minX() const { return m_minX; }
    double maxX() const { return m_maxX; }
    double targetX() const { return m_targetX; }
    // Sets the goal of the next move without moving the tile (a tile parked elsewhere keeps its strip place).
    void setTargetX(double value) { m_targetX = value; }
    // The curve of the moves (EaseInOut of this severity).
    void setEaseSeverity(double value) { m_easeSeverity = value; }
    // Shown only while closer to the strip's centre than this, instead of while on the stage.
    void setVisibleHalfWidth(std::optional<double> value) { m_visibleHalfWidth = value; }
    // The visibility rule alone, without the wrap.
    void updateVisibility();

    // n steps (positive to the right); 0 seconds moves at once, stopping a running move.
    void moveBy(double steps, double seconds);
    // The wrap and the off-stage hiding.
    void checkX();
    void startChecking();
    void stopChecking();
    // Ends every move and check (the owner goes).
    void stop();

private:
    void shiftBy(double distance);

    DisplayObject& m_node;
    double m_spacing = 0;
    double m_carouselPosition = 0;
    double m_baseX = 0;
    double m_baseY = 0;
    double m_offset = 0;
    double m_minX = 0;
    double m_maxX = 0;
    double m_targetX = 0;
    double m_easeSeverity = EASE_SEVERITY;
    std::optional<double> m_visibleHalfWidth;
    Tween m_tweenX;
    ScheduledCall m_checking;
};

}  // namespace qm
