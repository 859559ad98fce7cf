#include "character/Character.h"

#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Stage.h"

namespace qm {

namespace {

BitmapPtr emptySnapshot()
{
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(1, 1, true, 0));
}

}  // namespace

Character::Character() : m_tile(*this)
{
    setMouseChildren(false);
    replaceSnapshot(emptySnapshot());
}

Character::~Character() = default;

void Character::config(int id, double spacing, double carouselWidth)
{
    m_id = id;
    m_bodyTypeId = id;
    m_tile.setCarouselPosition(id);
    m_tile.setSpacing(spacing);
    m_tile.setCarouselWidth(carouselWidth);
    if (spacing > 0) moveBy(0, CONFIG_MOVE_SECONDS);
    setCharacterData(CharacterXml::newCharacter(m_bodyTypeId));
    if (Model::instance().environment() != Model::MOBILE_APP)
        setFilters({std::make_shared<GlowFilter>(GLOW_COLOR, GLOW_ALPHA, GLOW_BLUR, GLOW_BLUR, GLOW_STRENGTH,
                                                 GLOW_QUALITY)});
}

void Character::setCharacterData(Document data)
{
    m_characterData = std::move(data);
    m_undoQueue.currentChanged();
}

pugi::xml_node Character::xmlOf(const Document& state)
{
    return state ? CharacterXml::characterOf(*state) : pugi::xml_node();
}

pugi::xml_node Character::currentXml() const
{
    return xmlOf(m_characterData);
}

// Undo states

std::string Character::undoCategoryOf(const Document& state)
{
    if (!state) return {};
    return CharacterXml::characterOf(*state).child(CharacterXml::UNDO).attribute("category").value();
}

void Character::setUndoCategory(const Document& state, const std::string& category)
{
    pugi::xml_node character = CharacterXml::characterOf(*state);
    pugi::xml_node undo = character.child(CharacterXml::UNDO);
    if (!undo) undo = character.prepend_child(CharacterXml::UNDO);
    pugi::xml_attribute attribute = undo.attribute("category");
    if (!attribute) attribute = undo.append_attribute("category");
    attribute.set_value(CharacterXml::xmlSafe(category).c_str());
}

// The empty category and a category without a page go to the first page.
int Character::pageOf(const std::string& category)
{
    const auto& pages = AssetManager::instance().categoryIds();
    const auto page = pages.find(category);
    return page == pages.end() ? 0 : page->second;
}

void Character::addCharacterItem(const std::string& category, const std::string& bodypart, int index, bool silent,
                                 bool pushUndo)
{
    if (!m_builder) return;
    // Held for the whole build: the listeners told of it may give the avatar a new state.
    const Document before = m_characterData;
    Document after = m_builder->addCharacterItem(xmlOf(before), m_bodyTypeId, category, bodypart, index, silent);
    m_characterData = after;
    if (!pushUndo) {
        m_undoQueue.currentChanged();
        return;
    }
    // The kept state and the current one are one document: a later change of the current state (a name
    // given by a save) is in the kept state too.
    setUndoCategory(after, category);
    m_undoQueue.recordWear(before, after);
    sendUndoAvailable();
}

void Character::removeCharacterItem(const std::string& category, const std::string& bodypart, int index,
                                    bool silent, bool pushUndo)
{
    if (!m_builder) return;
    // Held for the whole build, as a wear holds its state.
    const Document before = m_characterData;
    if (pushUndo) {
        m_undoQueue.recordRemoval(before);
        sendUndoAvailable();
    } else {
        m_undoQueue.currentChanged();
    }
    m_characterData = m_builder->removeCharacterItem(xmlOf(before), m_bodyTypeId, category, bodypart, index, silent);
}

void Character::undo()
{
    if (m_undoQueue.empty()) {
        CharacterEvent unavailable(CharacterEvent::UNDO_UNAVAILABLE);
        sendOnStage(unavailable);
        return;
    }
    Document taken = m_undoQueue.undo();
    const std::string category = undoCategoryOf(taken);
    if (category != undoCategoryOf(m_characterData)) {
        CategoryEvent toPage(CategoryEvent::CHANGE_CATEGORY, pageOf(category), true);
        sendOnStage(toPage);
    }
    m_characterData = std::move(taken);
    // Not silent: the carousels follow the restored items.
    refreshBitmap(false);
}

void Character::setDefaultBody()
{
    if (!m_builder) return;
    m_builder->clear();
    m_characterData = CharacterXml::defaultBody(m_bodyTypeId);
    wearSilently(CharacterBuilder::EXPRESSION, CharacterBuilder::EXPRESSION, 0);
    wearSilently(CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR, 0);
    wearSilently(CharacterItem::SKIN, CharacterItem::SKIN, 0);
    // The states on the way to the default body were never shown: the queue starts with the default body.
    m_undoQueue.clear();
    addCharacterItem(CharacterItem::BODIES, CharacterItem::BODIES, m_bodyTypeId, true, true);
    listenForAssetLoads();
    refreshBitmap();
}

void Character::wearSilently(const std::string& category, const std::string& bodypart, int index)
{
    addCharacterItem(category, bodypart, index, true, false);
}

void Character::randomize(int bodyType, double accessoryProbability)
{
    if (!m_builder) return;
    setCharacterData(m_builder->randomize(bodyType, accessoryProbability));
    m_bodyTypeId = CharacterXml::readBodyType(currentXml());
    refreshBitmap(true);
    listenForAssetLoads();
}

void Character::setCharacterItemDirect(const CharacterItemPtr& item)
{
    if (!m_builder) return;
    m_builder->buildFromXML(currentXml(), true);
    m_builder->setCharacterItemDirect(item);
}

// Pictures

void Character::listenForAssetLoads()
{
    static const std::vector<CharacterAssetPtr> noLayers;
    const bool onDevice = Model::instance().environment() == Model::MOBILE_APP;
    m_pictureWait.start(m_builder ? m_builder->characterAssets() : noLayers, onDevice, [this] { picturesArrived(); });
}

void Character::picturesArrived()
{
    // An owner dropping the avatar from its callback must not pull it away under the rest of this.
    const auto keepAlive = weak_from_this().lock();
    // Taken out before anything runs: the listeners and the callback may set the callback of a new wait.
    auto callback = std::move(m_allAssetsLoadComplete);
    m_allAssetsLoadComplete = {};
    Event loaded(LOAD_COMPLETE);
    dispatchEvent(loaded);
    if (callback) callback();
    refreshBitmap(true);
}

void Character::refreshBitmap(bool silent, const CharacterItemPtr& extraItem)
{
    if (!m_builder) return;
    if (m_builder->hold().isHeld()) {
        m_builder->hold().defer(*this, [this, silent, extraItem] { refreshBitmap(silent, extraItem); });
        return;
    }
    m_builder->clear();
    // Held for the whole build, as a wear holds its state: the carousels told of it may replace the state.
    const Document shown = m_characterData;
    replaceSnapshot(shown ? m_builder->getSnapshot(*shown, silent, extraItem) : emptySnapshot());
}

void Character::replaceSnapshot(BitmapPtr picture)
{
    if (m_snapshot) removeChild(m_snapshot.get());
    m_snapshot = std::move(picture);
    addChild(m_snapshot);
    m_snapshot->setPosition(-m_snapshot->width() / 2, -m_snapshot->height());
}

// Save and the picture replies

// Without a state there is nothing to store; the reply still comes, so the save dialog does not wait for ever.
void Character::save(const std::string& name)
{
    SaveShareData data;
    if (pugi::xml_node character = currentXml()) {
        pugi::xml_attribute attribute = character.attribute("name");
        if (!attribute) attribute = character.prepend_attribute("name");
        attribute.set_value(CharacterXml::saveName(name).c_str());
        // The receiver stores it in a saved list: a copy, so that later changes of the avatar stay out of it.
        data.xmlData = SharedXml::copyOf(character);
    }
    SaveShareEvent reply(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, std::move(data));
    sendOnStage(reply);
}

void Character::getCameraRollSnapShot()
{
    sendSnapshot(SaveShareEvent::CAMERAROLL_SNAPSHOT_COMPLETE);
}

// On the big screen the share pictures come from the background compositor instead.
void Character::getEmailSnapShot()
{
    if (Model::instance().environment() != Model::FLAG_SHIP) sendSnapshot(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE);
}

void Character::getFaceBookSnapShot()
{
    if (Model::instance().environment() != Model::FLAG_SHIP)
        sendSnapshot(SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE);
}

// The avatar's own bitmap, not a copy: the next refresh makes a new one and leaves this to its holder.
void Character::sendSnapshot(const std::string& type)
{
    SaveShareEvent reply(type, {.bmpData = m_snapshot->bitmapData()});
    sendOnStage(reply);
}

void Character::sendUndoAvailable()
{
    CharacterEvent available(CharacterEvent::UNDO_AVAILABLE);
    sendOnStage(available);
}

void Character::sendOnStage(Event& event)
{
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

void Character::destroy()
{
    m_pictureWait.stop();
    m_tile.stop();
    m_allAssetsLoadComplete = {};
    m_extraItem.reset();
    m_builder.reset();
}

}  // namespace qm
