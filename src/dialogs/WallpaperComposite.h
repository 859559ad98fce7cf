#pragma once

#include "character/CharacterAsset.h"
#include "dialogs/WallpaperMeasures.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace qm {

// Flattens full-size layers over a background: each layer fitted to the avatar's share of the background and
// centred where the avatar stood, the holding rules, the hat mask over the hair and the shirt mask of a held
// item. A layer without a picture, or one that would be under a pixel, is left out.
class WallpaperComposite {
public:
    // No layer copy is made larger than this on either side.
    static constexpr int MAX_LAYER_SIDE = 8192;

    WallpaperComposite(std::vector<CharacterAssetPtr> layers, CharacterAssetPtr background,
                       WallpaperMeasures measures);

    // The opaque picture at the background's own size; none when the background has no usable picture.
    BitmapDataPtr flatten();

private:
    void place(CharacterAsset& layer, bool holding);
    void maskHair();
    void maskShirt();
    void maskWith(const std::vector<CharacterAssetPtr>& targets, const CharacterAsset& mask);
    void centre(DisplayObject& node, double width, double height) const;

    std::vector<CharacterAssetPtr> m_layers;
    CharacterAssetPtr m_background;
    WallpaperMeasures m_measures;
    double m_width = 0;
    double m_height = 0;
    std::shared_ptr<Sprite> m_stack = std::make_shared<Sprite>();
};

}  // namespace qm
