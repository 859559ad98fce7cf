/*
 * Collects an object's picture layers and sorts them as they arrive. The identity given to config
 * is stamped into layers built from catalogue records, and each new layer is linked back to the
 * item and filed as mask, empty hand or holding hand where it qualifies. Recolouring and hand
 * switching then walk those lists. Loading sets a count that the layers' own load events bring
 * down to zero, when the item announces itself.
 */
#include "character/CharacterItem.h"

#include "core/catalogue/AssetManager.h"
#include "core/catalogue/AssetRecord.h"

namespace qm {

namespace {

const std::string EMPTY_HANDS_NAME = "HANDS";
const std::string EMPTY_TORSO_NAME = "TORSO";
constexpr const char* LAYER_REPORT_KEY = "layerReported";

// A catalogue colour outside 0xRRGGBB is no colour.
int catalogueColor(const AssetRecord& record)
{
    // Compared unsigned before narrowing, so 0xFFFFFFFF gives 0 rather than -1; a missing colour
    // is 0 as well.
    const std::uint32_t color = record.color.value_or(0);
    return color > static_cast<std::uint32_t>(CharacterAsset::MAX_COLOR) ? 0 : static_cast<int>(color);
}

}  // namespace

CharacterItem::~CharacterItem() = default;

// Must run before addAsset takes a record: the object id is copied into the layer there, so
// earlier layers would keep -1.
void CharacterItem::config(std::string category, std::string bodypart, int objectId, int id, int categoryId,
                           bool locked)
{
    m_category = std::move(category);
    m_bodypart = std::move(bodypart);
    m_objectId = objectId;
    m_id = id;
    m_categoryId = categoryId;
    m_locked = locked;
}

CharacterAssetFields CharacterItem::fieldsOf(const AssetRecord& record, int objectId)
{
    return {.url = record.url,
            .fileBase = record.fileBase,
            .id = record.assetId,
            .objectId = objectId,
            .zIndex = record.zIndex,
            .isTintable = record.isTintable.value_or(false),
            .tintGroup = record.tintGroup,
            .color = catalogueColor(record),
            .isMask = record.isMask.value_or(false),
            .bpname = record.name.value_or(""),
            .isHolding = record.isHolding.value_or(false),
            .useHolding = record.useHolding.value_or(false)};
}

CharacterAssetPtr CharacterItem::addAsset(const AssetRecord& record)
{
    return addAsset(fieldsOf(record, m_objectId));
}

CharacterAssetPtr CharacterItem::addAsset(CharacterAssetFields fields)
{
    auto self = std::static_pointer_cast<CharacterItem>(shared_from_this());
    auto layer = std::make_shared<CharacterAsset>(std::move(fields), self);
    // The layer's position in both m_assets and m_unreported, which grow together. The listener
    // captures this number, not the layer. The flag starts false, so a load event before
    // loadAssets counts for nothing.
    const std::size_t index = m_assets.size();
    m_assets.push_back(layer);
    m_unreported.push_back(false);
    layer->addEventListener(CharacterAsset::LOAD_COMPLETE, *this, LAYER_REPORT_KEY,
                            [this, index](Event&) { layerReported(index); });
    if (layer->isMask()) {
        // Only its picture is used, as the mask of other layers; the layer itself starts hidden.
        m_maskAsset = layer;
        // Zero scale also makes CharacterLayerPicker pass the layer over.
        layer->setScale(0);
    }
    processHands(layer);
    return layer;
}

// A layer may land in both lists; the second loop of the show methods then decides, so it is
// visible with empty hands and hidden with holding ones.
void CharacterItem::processHands(const CharacterAssetPtr& layer)
{
    if (layer->bpname() == EMPTY_HANDS_NAME || layer->bpname() == EMPTY_TORSO_NAME) m_emptyHands.push_back(layer);
    if (layer->isHolding()) {
        m_holdingHands.push_back(layer);
        layer->setVisible(false);
    }
    if (layer->useHolding()) m_useHoldingHands = true;
}

void CharacterItem::showEmptyHands()
{
    for (const auto& layer : m_holdingHands) layer->setVisible(false);
    for (const auto& layer : m_emptyHands) layer->setVisible(true);
}

void CharacterItem::showHoldingHands()
{
    for (const auto& layer : m_holdingHands) layer->setVisible(true);
    for (const auto& layer : m_emptyHands) layer->setVisible(false);
}

template <class Action>
void CharacterItem::forGroup(const std::optional<int>& tintGroup, Action action) const
{
    for (const auto& layer : m_assets)
        if (layer->sharesTintGroup(tintGroup)) action(*layer);
}

void CharacterItem::groupColor(const std::optional<int>& tintGroup, int color)
{
    forGroup(tintGroup, [color](CharacterAsset& layer) { layer.changeColor(color); });
}

void CharacterItem::groupUnColor(const std::optional<int>& tintGroup)
{
    // Skin can be coloured through groupColor but keeps that colour here.
    if (isSkin()) return;
    forGroup(tintGroup, [](CharacterAsset& layer) { layer.unColorize(); });
}

void CharacterItem::unColorize()
{
    if (isSkin()) return;
    for (const auto& layer : m_assets) layer->unColorize();
}

void CharacterItem::loadAssets()
{
    // Counted before any layer loads: a layer may report from inside its own load.
    m_unreported.assign(m_assets.size(), true);
    m_unreportedCount = m_assets.size();
    // Iterates a copy, so a listener that adds a layer during loading cannot invalidate the loop.
    // With no layers nothing reports and no completion is sent.
    const auto layers = m_assets;
    for (const auto& layer : layers) layer->load();
}

void CharacterItem::layerReported(std::size_t index)
{
    // Each layer counts once per loadAssets: with three layers, a second report from the first
    // leaves the count at 2.
    if (index >= m_unreported.size() || !m_unreported[index]) return;
    m_unreported[index] = false;
    if (--m_unreportedCount > 0) return;
    Event complete(CharacterAsset::LOAD_COMPLETE);
    dispatchEvent(complete);
    AssetManager::instance().assetLoaded(std::static_pointer_cast<CharacterItem>(shared_from_this()), m_bodypart);
}

}  // namespace qm
