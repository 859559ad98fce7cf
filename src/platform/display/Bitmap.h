#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

namespace qm {

// A display object that shows a (shared) BitmapData at its own origin. Hit tests use its full rectangle;
// alpha-based hit tests are made by the caller with getPixel32.
class Bitmap : public DisplayObject {
public:
    enum class PixelSnapping { NEVER, AUTO, ALWAYS };

    explicit Bitmap(BitmapDataPtr data = nullptr, PixelSnapping snapping = PixelSnapping::AUTO,
                    bool smoothing = false);
    ~Bitmap() override;

    const BitmapDataPtr& bitmapData() const { return m_data; }
    void setBitmapData(BitmapDataPtr data);
    // Whether the pixels are filtered when scaled or rotated.
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool value);
    // AUTO rounds the position to whole pixels while the bitmap is drawn unscaled and unrotated; ALWAYS
    // rounds it whatever the transform.
    PixelSnapping pixelSnapping() const { return m_pixelSnapping; }
    void setPixelSnapping(PixelSnapping value);

    Rectangle contentBounds() const override;
    void renderContent(RenderContext& context) const final;

private:
    BitmapDataPtr m_data;
    PixelSnapping m_pixelSnapping;
    bool m_smoothing;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace qm
