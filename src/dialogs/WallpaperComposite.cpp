/*
 * Stacks the worn layers on the background in z order, fits and centres each one, adds the masks
 * and draws the stack into one bitmap. flatten() sets the background's size before anything is
 * placed, because all placing is computed from it, and masks come after placing because they use
 * the fitted copies and the visibility that place() sets. The layers passed in are changed along
 * the way: their parent, visibility, position, scale and mask.
 */
#include "dialogs/WallpaperComposite.h"

#include "character/CharacterBuilder.h"
#include "character/CharacterItem.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

bool picturesOf(const CharacterAsset& layer) { return layer.img() && layer.img()->bitmapData(); }

bool isPart(const CharacterAsset& layer, const std::string& bodypart)
{
    const auto item = layer.item();
    return item && item->bodypart() == bodypart;
}

// The highest-z layer of the body part that passes the test (layers are in ascending z).
CharacterAssetPtr highest(const std::vector<CharacterAssetPtr>& layers, const std::string& bodypart, bool masks)
{
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (isPart(**it, bodypart) && (!masks || (*it)->isMask())) return *it;
    return nullptr;
}

}  // namespace

WallpaperComposite::WallpaperComposite(std::vector<CharacterAssetPtr> layers, CharacterAssetPtr background,
                                       WallpaperMeasures measures)
    : m_layers(std::move(layers)), m_background(std::move(background)), m_measures(measures)
{
    // Stable, so layers with equal z keep the order in which they were passed in.
    std::stable_sort(m_layers.begin(), m_layers.end(),
                     [](const auto& a, const auto& b) { return a->zIndex() < b->zIndex(); });
}

BitmapDataPtr WallpaperComposite::flatten()
{
    if (!m_background || !picturesOf(*m_background)) return nullptr;
    const auto& picture = m_background->img()->bitmapData();
    if (picture->width() <= 0 || picture->height() <= 0) return nullptr;
    m_width = picture->width();
    m_height = picture->height();
    m_stack->addChild(m_background);
    // One layer that asks for the holding pose switches the whole avatar to it, so this is settled
    // before any layer is placed.
    const bool holding =
        std::any_of(m_layers.begin(), m_layers.end(), [](const auto& layer) { return layer->useHolding(); });
    for (const auto& layer : m_layers) {
        m_stack->addChild(layer);
        place(*layer, holding);
    }
    maskHair();
    if (holding) maskShirt();
    auto flat = std::make_shared<BitmapData>(static_cast<int>(m_width), static_cast<int>(m_height), false,
                                             0xFF000000);
    flat->draw(*m_stack, {}, nullptr, true);
    return flat;
}

void WallpaperComposite::place(CharacterAsset& layer, bool holding)
{
    // Layers made for holding show only in the holding pose, and in that pose the ordinary HANDS
    // and TORSO layers give way.
    const bool hidden = (layer.isHolding() && !holding) ||
                        (holding && (layer.bpname() == "HANDS" || layer.bpname() == "TORSO"));
    // On a 1920 by 1080 background, shares of 0.25 and 0.5 give a copy of 480 by 540. A share that
    // comes to 0.8 pixels is floored to 0 and hides the layer.
    const int width = std::min(static_cast<int>(std::floor(m_width * m_measures.relW)), MAX_LAYER_SIDE);
    const int height = std::min(static_cast<int>(std::floor(m_height * m_measures.relH)), MAX_LAYER_SIDE);
    if (hidden || !picturesOf(layer) || width < 1 || height < 1) {
        layer.setVisible(false);
        return;
    }
    layer.setVisible(true);
    layer.imgDimensions(width, height);
    layer.setUseDisplayImg(true);
    // Scale 0 keeps the mask's own picture out of the result, while visible() stays true for the
    // mask methods to test.
    if (layer.isMask()) layer.setScale(0);
    const auto& copy = layer.displayImg()->bitmapData();
    // The copy's size is used because a mask's own size is zero at scale 0.
    centre(layer, copy->width(), copy->height());
}

void WallpaperComposite::centre(DisplayObject& node, double width, double height) const
{
    // With a width of 1920, a relX of 0.5 and a node 480 wide, x becomes 960 - 240 = 720.
    node.setPosition(m_width * m_measures.relX - width / 2, m_height * m_measures.relY - height / 2);
}

void WallpaperComposite::maskHair()
{
    const auto hatMask = highest(m_layers, CharacterBuilder::HATS, true);
    const auto hair = highest(m_layers, CharacterBuilder::HAIR, false);
    // A hat mask that place() hid has no fitted copy to use, so the hair then stays whole.
    if (!hatMask || !hair || !hair->item() || !hatMask->visible()) return;
    // The highest hair layer only serves to find the item; the mask applies to all of that item's
    // layers.
    maskWith(hair->item()->assets(), *hatMask);
}

void WallpaperComposite::maskShirt()
{
    const auto shirt = highest(m_layers, CharacterBuilder::SHIRTS, false);
    const auto item = shirt ? shirt->item() : nullptr;
    const auto mask = item ? item->maskAsset() : nullptr;
    if (!mask || !mask->visible()) return;
    std::vector<CharacterAssetPtr> cloth;
    for (const auto& layer : item->assets())
        if (layer != mask) cloth.push_back(layer);
    maskWith(cloth, *mask);
}

void WallpaperComposite::maskWith(const std::vector<CharacterAssetPtr>& targets, const CharacterAsset& mask)
{
    const auto& picture = mask.displayImg()->bitmapData();
    for (const auto& layer : targets) {
        // The mask layer itself is at scale 0 and cannot cut anything, so each target gets a
        // full-scale bitmap of the same pixels, centred on the same point as the layers.
        auto copy = std::make_shared<Bitmap>(picture);
        copy->setSmoothing(true);
        centre(*copy, picture->width(), picture->height());
        m_stack->addChild(copy);
        layer->setMask(copy);
    }
}

}  // namespace qm
