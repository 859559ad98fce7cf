#pragma once

#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/time/Clock.h"

#include <memory>

namespace qm {

class MouseEvent;

// The zoom slider of the compositor: a dark bar as wide as the window with a track, a dragger, and minus and
// plus buttons in a 46-pixel area at each end; the dragger's place sets the scale of the zoomed sprite,
// from minScale at the left end to maxScale at the right end.
class Zoomer : public Sprite {
public:
    static constexpr double BAR_HEIGHT = 46;
    static constexpr double END_AREA = 46;
    static constexpr double DRAGGER_WIDTH = 10;
    static constexpr double DRAGGER_HEIGHT = 18;
    static constexpr double STEP = 10;
    static constexpr double FADE_SECONDS = 0.3;
    static constexpr double BAR_ALPHA = 0.75;

    // Both scales above 0, minScale not above maxScale.
    Zoomer(double minScale, double maxScale);
    ~Zoomer() override;

    // Always the bar's height, whatever it holds.
    double zoomerHeight() const { return BAR_HEIGHT; }
    // Lays the bar out for the width and puts the dragger at its start, a third along the track.
    void setSize(double width, double height);
    void show();
    void hide();
    // The sprite takes the scale of the dragger's place at once.
    void setZoomSprite(const DisplayObjectPtr& sprite);

    void plus();
    void minus();
    double scale() const;
    double draggerX() const;
    double minScale() const { return m_minScale; }
    double maxScale() const { return m_maxScale; }
    const ArtSymbolPtr& dragger() const { return m_dragger; }
    const ArtSymbolPtr& minusBtn() const { return m_minus; }
    const ArtSymbolPtr& plusBtn() const { return m_plus; }

private:
    double trackStart() const { return END_AREA; }
    double draggerEnd() const { return m_width - END_AREA - DRAGGER_WIDTH; }
    void moveDragger(double x);
    void applyScale();
    void fadeTo(double alpha);
    void startDragging(MouseEvent& event);
    void stopDragging();

    double m_minScale;
    double m_maxScale;
    double m_width = 0;
    ArtSymbolPtr m_bar;
    ArtSymbolPtr m_track;
    ArtSymbolPtr m_dragger;
    ArtSymbolPtr m_minus;
    ArtSymbolPtr m_plus;
    std::weak_ptr<DisplayObject> m_zoomSprite;
    ScheduledCall m_dragFrames;
};

using ZoomerPtr = std::shared_ptr<Zoomer>;

}  // namespace qm
