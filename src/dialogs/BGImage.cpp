/*
 * Wraps one picture in a sprite that fades in and out through the shared Tweener and fits itself
 * to a window.
 */
#include "dialogs/BGImage.h"

#include "platform/tween/Tweener.h"

#include <cmath>

namespace qm {

BGImage::BGImage(int id, const BitmapDataPtr& picture) : m_id(id), m_bm(std::make_shared<Bitmap>(picture))
{
    m_bm->setSmoothing(true);
    addChild(m_bm);
}

void BGImage::fadeIn() { fadeTo(1); }

void BGImage::fadeOut() { fadeTo(0); }

void BGImage::fadeTo(double alpha)
{
    TweenProperties goal;
    goal.alphaWithVisibility = alpha;
    Tweener::instance().to(*this, FADE_SECONDS, goal);
}

void BGImage::fitTo(double windowWidth, double windowHeight)
{
    const auto& picture = m_bm->bitmapData();
    if (!picture || picture->height() <= 0) return;
    const double scale = windowHeight / picture->height();
    setScale(scale);
    // A picture of 800 by 580 in a 290 by 290 window is scaled by 0.5 to a width of 400 and starts
    // at -55, so both sides overhang equally.
    setPosition(std::trunc((windowWidth - picture->width() * scale) / 2), 0);
}

}  // namespace qm
