#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace qm {

// One background picture of the share-picture compositor, with its background index; shown only while its
// alpha is above 0.
class BGImage : public Sprite {
public:
    static constexpr double FADE_SECONDS = 0.1;

    BGImage(int id, const BitmapDataPtr& picture);

    int id() const { return m_id; }
    const BitmapPtr& bm() const { return m_bm; }

    void fadeIn();
    void fadeOut();
    // Scaled to the window's height, top at 0, centred across it (the left edge cut toward zero).
    void fitTo(double windowWidth, double windowHeight);

private:
    void fadeTo(double alpha);

    int m_id;
    BitmapPtr m_bm;
};

using BGImagePtr = std::shared_ptr<BGImage>;

}  // namespace qm
