/*
 * Turns character XML into a stack of picture layers and writes such a stack back as XML.
 * buildFromXML() empties the stack and places the objects in document order, each one worn,
 * coloured and then remembered, so that hands and masks can be settled between items. m_build
 * holds the worn layers in drawing order, and its layers are also this node's children. The
 * builder holds one character at a time: snapshots, changes and random characters each start by
 * clearing the last one. Layers belong to catalogue items that avatars share, so masks are taken
 * off them when they leave.
 */
#include "character/CharacterBuilder.h"

#include "character/CharacterDirectPlacement.h"
#include "character/CharacterLayerPicker.h"
#include "character/CharacterSnapshot.h"
#include "character/CharacterXmlText.h"
#include "core/model/Model.h"
#include "core/catalogue/AssetManager.h"
#include "core/util/XmlValue.h"
#include "core/events/CarouselEvent.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace qm {

namespace {

// Compares by identity: two layers with equal fields are still different layers.
bool holds(const std::vector<CharacterAssetPtr>& layers, const CharacterAsset& layer)
{
    return std::any_of(layers.begin(), layers.end(), [&layer](const auto& each) { return each.get() == &layer; });
}

// The underwear rule and the slot rule can both pick the same layer; listing it once means
// takeOut() handles it once.
void markOnce(std::vector<CharacterAssetPtr>& marks, const CharacterAssetPtr& layer)
{
    if (!holds(marks, *layer)) marks.push_back(layer);
}

}  // namespace

CharacterBuilder::CharacterBuilder()
{
    // The builder is a workplace, not something to look at: avatars show the picture taken from
    // it.
    setVisible(false);
}

// Defined here, where CharacterLayerPicker is a complete type, as deleting through a unique_ptr
// requires.
CharacterBuilder::~CharacterBuilder() = default;

// Catalogue lookups: whatever the XML names, a missing entry is skipped, never reached.

CharacterItemPtr CharacterBuilder::itemAt(int bodyTypeId, const std::string& category, const std::string& bodypart,
                                          int index)
{
    const auto& categories = AssetManager::instance().getCharacterItems(bodyTypeId);
    const auto slots = categories.find(category);
    if (slots == categories.end()) return nullptr;
    const auto items = slots->second.find(bodypart);
    // The range is checked on the signed index, before the cast would turn a negative one into a
    // huge position.
    if (items == slots->second.end() || index < 0 || index >= static_cast<int>(items->second.size()))
        return nullptr;
    return items->second[static_cast<std::size_t>(index)];
}

std::optional<int> CharacterBuilder::indexOf(int bodyTypeId, const std::string& category,
                                             const std::string& bodypart, int objectId)
{
    // Answers with the position in the slot's list, not the object id: in a slot with the ids 7
    // and 12, id 12 gives 1.
    const auto& categories = AssetManager::instance().getCharacterItems(bodyTypeId);
    const auto slots = categories.find(category);
    if (slots == categories.end()) return std::nullopt;
    const auto items = slots->second.find(bodypart);
    // An empty slot leaves here, before the expression fallback, so the 0 given there always names
    // an existing entry.
    if (items == slots->second.end() || items->second.empty()) return std::nullopt;
    const auto& list = items->second;
    const auto found =
        std::find_if(list.begin(), list.end(), [objectId](const auto& item) { return item && item->objectId() == objectId; });
    if (found != list.end()) return static_cast<int>(found - list.begin());
    // An expression the slot lacks falls back to the first one: every avatar has a face.
    if (bodypart == EXPRESSION) return 0;
    return std::nullopt;
}

// Building from XML

void CharacterBuilder::buildFromXML(const pugi::xml_node& xml, bool silent)
{
    // Clearing comes before the checks, so XML without objects, or with an unknown body type,
    // leaves an empty build instead of the previous character.
    clear();
    forgetRemembered();
    const pugi::xml_node character = CharacterXml::characterOf(xml);
    if (!character.child(CharacterXml::OBJECT)) return;
    const int bodyTypeId = CharacterXml::readBodyType(character);
    // A body type the catalogue does not have builds nothing.
    if (AssetManager::instance().getCharacterItems(bodyTypeId).empty()) return;
    // The clearing notice goes out before any object is placed, so it cannot wipe out the
    // selections announced for those objects.
    if (!silent) notifyCarouselsCleared(bodyTypeId);
    for (const auto& object : character.children(CharacterXml::OBJECT)) placeObject(bodyTypeId, object, silent);
}

void CharacterBuilder::forgetRemembered()
{
    // Items remembered from the previous character would otherwise set the hands and masks of this
    // one as soon as its first matching object arrives.
    m_body.reset();
    m_hand.reset();
    m_shirt.reset();
    m_hat.reset();
    m_hair.reset();
}

void CharacterBuilder::placeObject(int bodyTypeId, const pugi::xml_node& object, bool silent)
{
    const std::string category = object.attribute("category").value();
    const std::string bodypart = object.attribute("bodypart").value();
    const int objectId = XmlValue::toInt(object.attribute("id").value());
    const auto index = indexOf(bodyTypeId, category, bodypart, objectId);
    if (!index) return;
    // The item is worn before it is coloured, because wearing calls loadAssets() on it. A tintable
    // layer whose picture is still on its way stores its colour, and its setup() applies it later.
    setCharacterItem(bodyTypeId, category, bodypart, *index, true);
    const auto item = itemAt(bodyTypeId, category, bodypart, *index);
    // A skin object's colour goes to the body's layers instead of its own. Colours written in a
    // body object are passed over, so the skin object alone decides the tone.
    if (category == CharacterItem::SKIN)
        applySkinTone(bodyTypeId, object);
    else if (category != CharacterItem::BODIES)
        applyColors(*item, object);
    remember(item, category, bodypart);
    if (!silent) notifyCarousel(bodyTypeId, category, bodypart, *index, objectId);
}

void CharacterBuilder::remember(const CharacterItemPtr& item, const std::string& category,
                                const std::string& bodypart)
{
    // Objects can come in either order, so each half of a pair checks for the other: the hair mask
    // is applied when the second of hat and hair arrives, and the shirt mask when the second of
    // shirt and held item does.
    if (category == CharacterItem::BODIES) {
        m_body = item;
        settleHands();
    }
    if (bodypart == HAND_ACCESSORY) {
        m_hand = item;
        settleHands();
        if (m_shirt) applyShirtMask();
    }
    if (bodypart == SHIRTS) {
        m_shirt = item;
        if (m_hand) applyShirtMask();
    }
    if (bodypart == HATS) {
        m_hat = item;
        if (m_hair) applyHairMask();
    }
    if (bodypart == HAIR) {
        m_hair = item;
        if (m_hat) applyHairMask();
    }
}

void CharacterBuilder::applySkinTone(int bodyTypeId, const pugi::xml_node& skinObject)
{
    // The body is looked up at the index equal to the body type id, so body type 2 takes the third
    // entry of the bodies slot. It comes from the catalogue, not the build, so the skin object may
    // precede the body object.
    const auto body = itemAt(bodyTypeId, CharacterItem::BODIES, CharacterItem::BODIES, bodyTypeId);
    if (!body) return;
    // The tone is read from the skin object's first asset. pugixml answers a missing child or
    // attribute with an empty one, not a null pointer, so the chain needs no checks.
    const int tone = CharacterXml::readColor(skinObject.child(CharacterXml::ASSET).attribute("color").value());
    for (const auto& layer : body->assets()) layer->colorize(tone);
}

// An object's colours go to the layers of its own item only: an asset naming a layer of another object (the
// head's id inside the hair) changes nothing. A layer that a later object takes out loses its colour then.
void CharacterBuilder::applyColors(const CharacterItem& item, const pugi::xml_node& object)
{
    const auto& layers = item.assets();
    for (const auto& asset : object.children(CharacterXml::ASSET)) {
        const int id = XmlValue::toInt(asset.attribute("id").value());
        const auto layer =
            std::find_if(layers.begin(), layers.end(), [id](const auto& each) { return each->id() == id; });
        if (layer == layers.end()) continue;
        const int color = CharacterXml::readColor(asset.attribute("color").value());
        // Clearing has to be explicit: the layer may still carry a colour from an earlier build,
        // since clear() leaves colours alone and changeColor() ignores 0.
        if (color > 0)
            (*layer)->changeColor(color);
        else
            (*layer)->unColorize();
    }
}

// A held item needs the holding hands; without one (or before the body comes) the body shows empty hands.
void CharacterBuilder::settleHands()
{
    if (!m_body) return;
    if (m_hand && m_hand->useHoldingHands())
        m_body->showHoldingHands();
    else
        m_body->showEmptyHands();
}

void CharacterBuilder::applyHairMask()
{
    // Needs both m_hat and m_hair. Copies from an earlier hat or hair go first, so a hat without a
    // mask leaves the hair whole.
    releaseMasks(m_hairMasks);
    const auto& mask = m_hat->maskAsset();
    if (!mask) return;
    // The mask layer itself is not to be seen; it only lends its pixels to the copies made in
    // clip().
    mask->setVisible(false);
    // Until the hat's mask picture arrives the hair stays whole; the avatar builds again once it has.
    if (!mask->img()) return;
    for (const auto& layer : m_hair->assets()) clip(layer, *mask, m_hairMasks);
}

void CharacterBuilder::applyShirtMask()
{
    // Needs both m_shirt and m_hand. The shirt is clipped only for an item held with the holding
    // hands; any other hand item takes the clipping off again.
    const auto& mask = m_shirt->maskAsset();
    if (mask) mask->setVisible(false);
    if (m_hand->useHoldingHands()) {
        // Existing copies are kept, since clipping again would add a second copy for each layer.
        // Replacing the shirt does not get stuck here: takeOut() has by then released the old
        // shirt's copies and emptied the list.
        if (!mask || !mask->img() || !m_shirtMasks.empty()) return;
        for (const auto& layer : m_shirt->assets())
            if (layer != mask) clip(layer, *mask, m_shirtMasks);
        return;
    }
    for (const auto& layer : m_shirt->assets()) layer->setMask(nullptr);
    releaseMasks(m_shirtMasks);
}

// Each clipped layer gets a mask node of its own; the pixels are the mask picture's, shared rather than
// duplicated, since nothing ever draws into a loaded picture.
void CharacterBuilder::clip(const CharacterAssetPtr& layer, const CharacterAsset& mask, std::vector<LayerMask>& masks)
{
    auto copy = std::make_shared<Bitmap>(mask.img()->bitmapData());
    copy->setVisible(false);
    // The copy becomes a child of this node, beside the layers it clips, and stays there until
    // releaseMasks() removes it.
    addChild(copy);
    layer->setMask(copy);
    masks.push_back({layer, std::move(copy)});
}

// A released copy clips nothing any more: the layer it clipped lets go of it first.
void CharacterBuilder::releaseMasks(std::vector<LayerMask>& masks)
{
    for (const auto& [layer, copy] : masks) {
        // The layer is freed only if it still uses this very copy, so a mask set on it since then
        // is left in place.
        if (layer->mask() == copy.get()) layer->setMask(nullptr);
        removeChild(copy.get());
    }
    masks.clear();
}

void CharacterBuilder::releaseMaskOf(const CharacterAsset& layer)
{
    for (auto* masks : {&m_hairMasks, &m_shirtMasks}) {
        std::vector<LayerMask> others;
        std::vector<LayerMask> own;
        // Splits the list into this layer's entries, which are released, and the rest, which are
        // kept in their order; the mask copies of other layers stay in use.
        for (auto& entry : *masks) (entry.layer.get() == &layer ? own : others).push_back(std::move(entry));
        releaseMasks(own);
        *masks = std::move(others);
    }
}

void CharacterBuilder::notifyCarouselsCleared(int bodyTypeId)
{
    // Without a stage there is nobody to tell, and the build goes on without notices.
    if (Stage* bus = stage()) {
        CarouselEvent notice(CarouselEvent::CLEAR_CAROUSEL_ITEMS, bodyTypeId);
        bus->dispatchEvent(notice);
    }
}

void CharacterBuilder::notifyCarousel(int bodyTypeId, const std::string& category, const std::string& bodypart,
                                      int index, int objectId)
{
    Stage* bus = stage();
    if (!bus) return;
    const auto& pages = AssetManager::instance().categoryIds();
    const auto page = pages.find(category);
    // A category without a page id is announced as page 0.
    CarouselEvent notice(CarouselEvent::SET_CAROUSEL_ITEM, bodyTypeId, page == pages.end() ? 0 : page->second,
                         bodypart, index, objectId);
    bus->dispatchEvent(notice);
}

// Placing one item

void CharacterBuilder::setCharacterItem(int bodyTypeId, const std::string& category, const std::string& bodypart,
                                        int index, bool select)
{
    const auto item = itemAt(bodyTypeId, category, bodypart, index);
    if (!item) return;
    // Layers to remove are first collected and taken out only after the new ones are in, so
    // m_build does not change while markSlot() walks through it. Sorting comes before reindexing,
    // which brings the children into line with m_build.
    Marks marks;
    applyCategoryRules(bodyTypeId, category, *item, select, marks);
    markSlot(bodypart, item, select, marks);
    if (select) wear(*item);
    CharacterDirectPlacement::sortByZ(m_build);
    takeOut(marks);
    CharacterDirectPlacement::reindex(*this, m_build);
}

void CharacterBuilder::applyCategoryRules(int bodyTypeId, const std::string& category, const CharacterItem& item,
                                          bool select, Marks& marks)
{
    // Expressions, bodies and skins take no part in the underwear rule and do not become the
    // colour target.
    if (category == EXPRESSION || category == CharacterItem::BODIES || category == CharacterItem::SKIN) return;
    const bool underwearRule = bodyTypeId == UNDERWEAR_RULE_BODY_TYPE && (category == SHIRTS || category == PANTS);
    if (!underwearRule) {
        targetLastLayerOf(item);
        return;
    }
    if (select) {
        // Wearing a shirt or pants makes the underwear give way: its first layer is marked if it
        // is in the build.
        const auto underwear = itemAt(bodyTypeId, CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR, 0);
        if (underwear && !underwear->assets().empty() && inBuild(*underwear->assets().front()))
            markOnce(marks, underwear->assets().front());
        targetLastLayerOf(item);
        return;
    }
    // Taking off the last of shirt and pants puts the underwear back on.
    if (!slotInBuild(category == SHIRTS ? PANTS : SHIRTS))
        setCharacterItem(bodyTypeId, CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR, 0, true);
}

void CharacterBuilder::targetLastLayerOf(const CharacterItem& item)
{
    // An item without layers leaves the previous target as it is.
    if (!item.assets().empty()) m_colorTarget = item.assets().back();
}

// Wearing replaces whatever else fills the slot; taking off takes out only the item's own layers, so taking
// off an item that is not worn changes nothing.
void CharacterBuilder::markSlot(const std::string& bodypart, const CharacterItemPtr& item, bool select,
                                Marks& marks) const
{
    for (auto layer = m_build.rbegin(); layer != m_build.rend(); ++layer) {
        const CharacterItem* owner = (*layer)->owner();
        // One comparison serves both directions. With select true it skips the item's own layers
        // and marks the others in the slot; with select false it skips the others and marks its
        // own. Layers whose item is gone are left alone.
        if (!owner || (owner == item.get()) == select || owner->bodypart() != bodypart) continue;
        markOnce(marks, *layer);
    }
}

void CharacterBuilder::wear(CharacterItem& item)
{
    item.loadAssets();
    for (const auto& layer : item.assets()) {
        // Wearing an item twice adds nothing, though its assets are asked to load again.
        if (inBuild(*layer)) continue;
        addChild(layer);
        m_build.push_back(layer);
    }
}

void CharacterBuilder::takeOut(const Marks& marks)
{
    for (const auto& layer : marks) {
        // The layer goes back to the catalogue's shared item, so its tint and mask come off first;
        // otherwise they would show on the next avatar that wears it. The marks hold shares of
        // their own, which keeps the layer valid through the erase.
        layer->unColorize();
        releaseMaskOf(*layer);
        layer->setMask(nullptr);
        removeChild(layer.get());
        m_build.erase(std::remove(m_build.begin(), m_build.end(), layer), m_build.end());
    }
}

bool CharacterBuilder::inBuild(const CharacterAsset& layer) const
{
    return holds(m_build, layer);
}

bool CharacterBuilder::slotInBuild(const std::string& bodypart) const
{
    return std::any_of(m_build.begin(), m_build.end(), [&bodypart](const auto& layer) {
        const CharacterItem* owner = layer->owner();
        return owner && owner->bodypart() == bodypart;
    });
}

// Wearing and taking off on XML

CharacterXml::Document CharacterBuilder::addCharacterItem(const pugi::xml_node& xml, int bodyTypeId,
                                                          const std::string& category, const std::string& bodypart,
                                                          int index, bool silent)
{
    return changedXML(xml, bodyTypeId, category, bodypart, index, silent, true);
}

CharacterXml::Document CharacterBuilder::removeCharacterItem(const pugi::xml_node& xml, int bodyTypeId,
                                                             const std::string& category,
                                                             const std::string& bodypart, int index, bool silent)
{
    return changedXML(xml, bodyTypeId, category, bodypart, index, silent, false);
}

CharacterXml::Document CharacterBuilder::changedXML(const pugi::xml_node& xml, int bodyTypeId,
                                                    const std::string& category, const std::string& bodypart,
                                                    int index, bool silent, bool select)
{
    // Read before building: the XML may belong to a document the build's listeners replace.
    const std::string name = CharacterXml::characterOf(xml).attribute("name").value();
    buildFromXML(xml, silent);
    // Placed after the whole build, so the change meets the slots as the XML filled them. Hands
    // and masks are not settled for the new item here; that happens when the returned XML is
    // built.
    setCharacterItem(bodyTypeId, category, bodypart, index, select);
    return makeXML(bodyTypeId, name);
}

void CharacterBuilder::clear()
{
    // Layers outlive the build, so each must let go of its mask before the copies are dropped. The
    // copies are removed one by one before the remaining children go.
    for (const auto& layer : m_build) layer->setMask(nullptr);
    m_build.clear();
    releaseMasks(m_hairMasks);
    releaseMasks(m_shirtMasks);
    removeChildren();
}

// Writing

CharacterXmlAsset CharacterBuilder::xmlAssetOf(const CharacterAsset& layer)
{
    const CharacterItem* owner = layer.owner();
    // Designated initializers must follow the order in which CharacterXmlAsset declares its
    // members, so a new field goes in at its declared place.
    return {.bodypart = owner ? owner->bodypart() : std::string(),
            .name = layer.bpname().empty() ? std::string(CharacterXml::UNNAMED_LAYER) : layer.bpname(),
            .objectId = layer.objectId(),
            .id = layer.id(),
            .color = layer.color(),
            .z = layer.zIndex(),
            .file = layer.fileBase(),
            .isMask = layer.isMask(),
            .isHolding = layer.isHolding(),
            .useHolding = layer.useHolding()};
}

// Written as text, the form of nearly every use; the document is read back from it.
CharacterXml::Document CharacterBuilder::makeXML(int bodyTypeId, const std::string& name) const
{
    return CharacterXml::parse(generateXML(bodyTypeId, name));
}

std::string CharacterBuilder::generateXML(int bodyTypeId, const std::string& name) const
{
    CharacterXmlText text(name, bodyTypeId);
    std::vector<const CharacterItem*> written;
    for (const auto& layer : m_build) {
        const CharacterItem* item = layer->owner();
        // An item is written once, at its first layer in the build: hair with layers before and
        // behind the head gives one object. A layer whose item is gone is left out.
        if (!item || std::find(written.begin(), written.end(), item) != written.end()) continue;
        written.push_back(item);
        text.appendObject(item->objectId(), item->category(), item->bodypart());
        // Writes all the item's layers, including any that are not in the build, such as one
        // removed on its own.
        for (const auto& each : item->assets()) text.appendAsset(xmlAssetOf(*each));
    }
    return text.take();
}

// Random characters, pictures, direct placement and pointer picking

CharacterXml::Document CharacterBuilder::randomize(int bodyType, double accessoryProbability)
{
    clear();
    auto& catalogue = AssetManager::instance();
    const int bodyTypeId = m_random.drawBodyType(bodyType, RandomCharacter::usableBodyTypes(catalogue));
    // The wears are drawn as one list before the first is placed. If two fall into the same slot,
    // the later one replaces the earlier, as with any wearing.
    for (const auto& wear : m_random.drawWears(catalogue, bodyTypeId, accessoryProbability))
        setCharacterItem(bodyTypeId, wear.category, wear.bodypart, wear.index);
    return makeXML(bodyTypeId);
}

BitmapPtr CharacterBuilder::getSnapshot(const pugi::xml_node& xml, bool silent, const CharacterItemPtr& extraItem)
{
    buildFromXML(xml, silent);
    // The extra item goes in after the XML's objects and before the picture is taken. It shows in
    // the picture but is not added to the XML passed in.
    if (extraItem) setCharacterItemDirect(extraItem);
    return CharacterSnapshot::take(*this, m_build, Model::instance().environment());
}

// A layer taken out lets go of its mask copy, as one taken out by the category rules does.
void CharacterBuilder::setCharacterItemDirect(const CharacterItemPtr& item)
{
    if (!item) return;
    for (const auto& layer : CharacterDirectPlacement(m_build, *this).place(*item)) releaseMaskOf(*layer);
}

void CharacterBuilder::enableMouse()
{
    // The picker is made on the first call and kept, so enabling again does not create a second
    // one.
    if (!m_layerPicker) m_layerPicker = std::make_unique<CharacterLayerPicker>(*this);
}

}  // namespace qm
