#include "character/CharacterLayerPicker.h"

#include "character/CharacterBuilder.h"
#include "character/CharacterItem.h"
#include "platform/input/MouseEvent.h"

namespace qm {

namespace {

bool canTakeColor(const CharacterAsset& layer)
{
    if (!layer.isTintable() || !layer.visible() || layer.scaleX() == 0 || layer.scaleY() == 0) return false;
    const auto owner = layer.item();
    return !owner || (owner->category() != CharacterItem::BODIES && owner->category() != CharacterItem::SKIN);
}

}  // namespace

CharacterLayerPicker::CharacterLayerPicker(CharacterBuilder& builder) : m_builder(builder)
{
    m_builder.setMouseEnabled(true);
    // The compositor answers as a whole; which layer is meant is decided by the pictures' alpha below.
    m_builder.setMouseChildren(false);
    m_builder.addEventListener(MouseEvent::ROLL_OVER, this, &CharacterLayerPicker::onRollOver);
    m_builder.addEventListener(MouseEvent::MOUSE_MOVE, this, &CharacterLayerPicker::onMove);
    m_builder.addEventListener(MouseEvent::ROLL_OUT, this, &CharacterLayerPicker::onRollOut);
    m_builder.addEventListener(MouseEvent::CLICK, this, &CharacterLayerPicker::onClick);
}

CharacterLayerPicker::~CharacterLayerPicker()
{
    m_builder.removeListenersOf(*this);
}

CharacterAssetPtr CharacterLayerPicker::layerAt(const std::vector<CharacterAssetPtr>& build,
                                                const Point& compositorPoint)
{
    for (auto layer = build.rbegin(); layer != build.rend(); ++layer) {
        if (!*layer || !canTakeColor(**layer)) continue;
        const auto toLayer = (*layer)->matrix().inverted();
        if (!toLayer) continue;
        const Point local = toLayer->map(compositorPoint);
        if (!(*layer)->isTransparent(local.x, local.y)) return *layer;
    }
    return nullptr;
}

void CharacterLayerPicker::onRollOver(MouseEvent& event)
{
    m_following = true;
    onMove(event);
}

void CharacterLayerPicker::onMove(MouseEvent& event)
{
    if (!m_following) return;
    showTargetOnly();
    m_builder.setUseHandCursor(false);
    if (const auto layer = layerUnder(event)) {
        layer->highlight();
        m_builder.setUseHandCursor(true);
    }
}

void CharacterLayerPicker::onRollOut(MouseEvent&)
{
    m_following = false;
    showTargetOnly();
    m_builder.setUseHandCursor(false);
}

void CharacterLayerPicker::onClick(MouseEvent& event)
{
    if (const auto layer = layerUnder(event)) m_builder.setColorTarget(layer);
    showTargetOnly();
}

// While the colour screen holds the compositor its colour target keeps the highlight, so the user sees which
// piece the palette colours; at any other time no layer glows, or the glow would go into the avatars' pictures.
void CharacterLayerPicker::showTargetOnly()
{
    const CharacterAssetPtr target = m_builder.hold().isHeld() ? m_builder.colorTarget() : nullptr;
    for (const auto& layer : m_builder.characterAssets()) {
        if (!layer) continue;
        if (layer == target) layer->highlight();
        else layer->unHighlight();
    }
}

CharacterAssetPtr CharacterLayerPicker::layerUnder(MouseEvent& event) const
{
    return layerAt(m_builder.characterAssets(), m_builder.globalToLocal({event.stageX(), event.stageY()}));
}

}  // namespace qm
