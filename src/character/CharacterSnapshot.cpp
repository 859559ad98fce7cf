/*
 * Renders a compositor into a standalone bitmap in three steps: the layers' highlights come off,
 * the content is drawn into fresh pixels, and the environment picks smoothing and pixel snapping.
 * The highlight step changes the live layers, and nothing here puts it back.
 */
#include "character/CharacterSnapshot.h"

#include "core/model/Model.h"
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

int sideOf(double extent)
{
    // Rounded up so that a fractional edge keeps its pixel: 120.2 gives 121, and 0 gives 1.
    return std::max(1, static_cast<int>(std::ceil(extent)));
}

}  // namespace

BitmapPtr CharacterSnapshot::take(const DisplayObject& compositor, const std::vector<CharacterAssetPtr>& layers,
                                  const std::string& environment)
{
    for (const CharacterAssetPtr& layer : layers)
        if (layer) layer->unHighlight();
    auto picture = std::make_shared<Bitmap>(pixelsOf(compositor));
    applyLook(*picture, environment);
    return picture;
}

void CharacterSnapshot::applyLook(Bitmap& picture, const std::string& environment)
{
    // Every environment other than FLAG_SHIP gets the small-screen look.
    const bool bigScreen = environment == Model::FLAG_SHIP;
    picture.setSmoothing(bigScreen);
    picture.setPixelSnapping(bigScreen ? Bitmap::PixelSnapping::NEVER : Bitmap::PixelSnapping::AUTO);
}

BitmapDataPtr CharacterSnapshot::pixelsOf(const DisplayObject& compositor)
{
    const Rectangle bounds = compositor.getBounds(&compositor);
    auto pixels = std::make_shared<BitmapData>(sideOf(bounds.width), sideOf(bounds.height), true, 0);
    // Drawn in its own coordinates, so its own place, scale, opacity and visibility do not count.
    pixels->draw(compositor);
    return pixels;
}

}  // namespace qm
