/*
 * Turns the site data and the character data into tables of layer groups and tiles for each body
 * type. Both inputs have to be set before configCategoryData, which fixes the step total from them
 * and hands runParseStep to m_parse. Even steps fill m_assetTables and odd ones m_thumbTables for
 * the same pair of body type and category, with m_parseBodyType and m_parseCategory as their
 * shared cursor. The document hears of progress after each step and of the end once. Item
 * registration and the lists of loaded items and tiles work beside these tables.
 */
#include "core/catalogue/AssetManager.h"

#include "core/catalogue/CatalogueRecordMaker.h"
#include "core/util/SingletonSlot.h"
#include "core/util/XmlValue.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <random>

namespace qm {

// Defined here and private to the class, so other code cannot make one even though the constructor
// that takes it is public.
class AssetManager::ConstructionToken {};

namespace {

// Library generators may return exactly 1 from a canonical draw, and an injected source may return anything.
double heldInsideUnitInterval(double value)
{
    // The negated test also catches NaN, which fails every comparison; it becomes 0 like a
    // negative value. Values of 1 or more become the largest double below 1.
    if (!(value >= 0)) return 0;
    return std::min(value, std::nextafter(1.0, 0.0));
}

std::function<double()> systemRandomFraction()
{
    // The engine lives inside the lambda and moves on with each draw, which is why the lambda has
    // to be mutable.
    return [engine = std::mt19937_64(std::random_device{}())]() mutable {
        return std::generate_canonical<double, 53>(engine);
    };
}

pugi::xml_node firstElement(const pugi::xml_node& document)
{
    return document.find_child([](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
}

void reportParseProblem(const char* what)
{
    std::cerr << "quillmoor: catalogue: " << what << "\n";
}

}  // namespace

AssetManager::AssetManager(const ConstructionToken&)
{
    setRandomSource(systemRandomFraction());
}

AssetManager& AssetManager::instance()
{
    return SingletonSlot<AssetManager>::instance(ConstructionToken{});
}

void AssetManager::reset()
{
    SingletonSlot<AssetManager>::reset();
}

void AssetManager::setRandomSource(std::function<double()> source)
{
    // The limits are wrapped around the source here, so the system source and an injected one are
    // held alike. An empty source is accepted at this point and throws std::bad_function_call at
    // the first draw.
    m_randomFraction = [source = std::move(source)]() { return heldInsideUnitInterval(source()); };
}

void AssetManager::setSiteDataXML(const pugi::xml_node& siteData)
{
    // The step total and the cursor rest on m_categoriesOrdered, so the list must not change under
    // a running parse.
    if (m_parseStarted) {
        reportParseProblem("the site data cannot change once the parse has begun");
        return;
    }
    m_categories.clear();
    m_categoriesOrdered.clear();
    m_categoryIds.clear();
    const pugi::xml_node root = siteData.type() == pugi::node_document ? firstElement(siteData) : siteData;
    const pugi::xml_node picker = root.child("picker");
    int position = 0;
    for (const pugi::xml_node& category : picker.children("category")) {
        const std::string type = category.attribute("type").value();
        // A type listed again replaces the earlier body part list instead of extending it.
        std::vector<std::string>& bodyParts = m_categories[type];
        bodyParts.clear();
        for (const pugi::xml_node& bodyPart : category.children("bodyPart"))
            bodyParts.emplace_back(bodyPart.attribute("name").value());
        m_categoriesOrdered.push_back(type);
        m_categoryIds[type] = position++;
    }
    // These types follow the picker's in the page order and get no id. Their empty entry in
    // m_categories still matters: the parse visits them too, and its at() lookups would throw
    // without one.
    for (const pugi::xml_node& category : picker.children("nonPickerCategory")) {
        const std::string type = category.attribute("type").value();
        m_categories[type].clear();
        m_categoriesOrdered.push_back(type);
    }
}

void AssetManager::setCharacterAssetXML(std::shared_ptr<const pugi::xml_document> document)
{
    if (m_parseStarted) {
        reportParseProblem("the character data cannot change once the parse has begun");
        return;
    }
    // The document is kept along with the index because pugixml nodes are only handles into the
    // document's memory. A null document gives an empty index.
    m_characterAssetXML = std::move(document);
    m_index = m_characterAssetXML ? CatalogueIndex(*m_characterAssetXML) : CatalogueIndex();
}

void AssetManager::configCategoryData()
{
    if (m_parseStarted) {
        reportParseProblem("the parse runs only once");
        return;
    }
    // Set before the empty check, so a catalogue with nothing to parse also counts as begun and
    // later calls are refused.
    m_parseStarted = true;
    m_parseStepsTotal = 2 * m_index.size() * static_cast<int>(m_categoriesOrdered.size());
    // Without this exit the first step would read a category or body type that does not exist, and
    // the progress would divide by 0. assetsParsed is still called, so start-up goes on with an
    // empty catalogue.
    if (m_parseStepsTotal == 0) {
        reportParseProblem("no body types or no categories; the catalogue is empty");
        if (const auto document = m_document.lock()) document->assetsParsed();
        return;
    }
    m_parse.start(*this, [this] { return runParseStep(); });
}

bool AssetManager::runParseStep()
{
    // The parity of the steps done picks the table: with 2 body types and 3 categories there are
    // 12 steps, and steps 0 and 1 fill the assets, then the tiles, of the first pair.
    if (m_parseStepsDone % 2 == 0) {
        runAssetStep();
    } else {
        runThumbStep();
    }
    reportProgress();
    if (m_parseStepsDone < m_parseStepsTotal) return true;
    if (const auto document = m_document.lock()) document->assetsParsed();
    return false;
}

void AssetManager::runAssetStep()
{
    // The first category of a body type has to append its tables before the assignment below can
    // index them.
    if (m_parseCategory == 0) beginBodyType(m_parseBodyType);
    ++m_parseStepsDone;
    const std::string& category = m_categoriesOrdered[m_parseCategory];
    m_assetTables[static_cast<std::size_t>(m_parseBodyType)][category] = makeLayerGroups(m_parseBodyType, category);
}

void AssetManager::runThumbStep()
{
    ++m_parseStepsDone;
    const std::string& category = m_categoriesOrdered[m_parseCategory];
    m_thumbTables[static_cast<std::size_t>(m_parseBodyType)][category] = makeTiles(m_parseBodyType, category);
    // Only the tile step moves the cursor, as it completes the pair. With 3 categories, the sixth
    // step wraps the category to 0 and goes on to body type 1. After the last step the cursor
    // stays on the last pair.
    if (m_parseStepsDone < m_parseStepsTotal && ++m_parseCategory == m_categoriesOrdered.size()) {
        m_parseCategory = 0;
        ++m_parseBodyType;
    }
}

// Appends to three lists, so it must run once for each body type, in index order, to keep their
// positions equal to the body type index.
void AssetManager::beginBodyType(int bodyTypeIndex)
{
    const CatalogueBodyType& bodyType = m_index.bodyTypes()[static_cast<std::size_t>(bodyTypeIndex)];
    m_bodyTypesOrdered.emplace_back(bodyType.node.attribute("name").value());
    m_assetTables.emplace_back();
    m_thumbTables.emplace_back();
}

void AssetManager::reportProgress() const
{
    // The factor 0.5 comes first, so the division is done in double: 3 of 12 steps give 0.125.
    if (const auto document = m_document.lock())
        document->updateProgress(0.5 * m_parseStepsDone / m_parseStepsTotal);
}

// Made anew for each use, from the addresses and configuration set at that moment.
CatalogueRecordMaker AssetManager::recordMaker() const
{
    return CatalogueRecordMaker(m_addresses, m_appConfig, m_index, m_randomFraction);
}

bool AssetManager::isUsable(int bodyTypeIndex) const
{
    return bodyTypeIndex >= 0 && bodyTypeIndex < m_index.size() &&
           m_index.bodyTypes()[static_cast<std::size_t>(bodyTypeIndex)].isUsable();
}

// Every body type's body page offers the bodies of all body types, one group at each body type's index; a
// body type that cannot be worn has an empty group there.
std::vector<AssetGroup> AssetManager::makeBodyGroups(const CatalogueRecordMaker& maker)
{
    const auto& bodyTypes = m_index.bodyTypes();
    // This runs again for each body type's body page, while the names are wanted once. With 3 body
    // types, appending every time would leave 9 names.
    const bool namesKnown = m_bodyTypeNames.size() == bodyTypes.size();
    std::vector<AssetGroup> groups;
    for (const CatalogueBodyType& bodyType : bodyTypes) {
        const bool usable = bodyType.isUsable();
        groups.push_back(usable ? maker.bodyLayers(bodyType.body()) : AssetGroup());
        if (!namesKnown) m_bodyTypeNames.emplace_back(usable ? bodyType.body().node.attribute("name").value() : "");
    }
    return groups;
}

std::vector<AssetGroup> AssetManager::makeLayerGroups(int bodyTypeIndex, const std::string& category)
{
    const CatalogueRecordMaker maker = recordMaker();
    std::vector<AssetGroup> groups;
    const CatalogueBodyType& bodyType = m_index.bodyTypes()[static_cast<std::size_t>(bodyTypeIndex)];
    for (const std::string& bodypart : m_categories.at(category)) {
        if (category == CatalogueBodyType::BODIES) {
            std::vector<AssetGroup> bodies = makeBodyGroups(maker);
            groups.insert(groups.end(), bodies.begin(), bodies.end());
            continue;
        }
        const auto* objects = bodyType.part(bodypart);
        if (objects == nullptr) continue;
        // Groups of all body parts run on in one flat list: after 3 objects of one part, the first
        // object of the next part is group 3. makeTiles walks the same parts in the same order, so
        // an item's carousel position equals its group index here.
        for (const CatalogueObject& object : *objects) groups.push_back(maker.itemLayers(object, bodypart));
    }
    return groups;
}

std::vector<ThumbRecordPtr> AssetManager::makeTiles(int bodyTypeIndex, const std::string& category) const
{
    const CatalogueRecordMaker maker = recordMaker();
    std::vector<ThumbRecordPtr> tiles;
    const auto& bodyTypes = m_index.bodyTypes();
    // The body tiles do not depend on bodyTypeIndex. If the middle one of 3 body types cannot be
    // worn, the tiles have ids 0 and 2 at positions 0 and 1.
    if (category == CatalogueBodyType::BODIES) {
        // A body type that cannot be worn is not offered; the others keep their index as the tile's id.
        for (std::size_t j = 0; j < bodyTypes.size(); ++j) {
            if (!bodyTypes[j].isUsable()) continue;
            const int carouselPosition = static_cast<int>(tiles.size());
            tiles.push_back(maker.bodyTile(bodyTypes[j], static_cast<int>(j), carouselPosition));
        }
        return tiles;
    }
    int carouselPosition = 0;
    for (const std::string& bodypart : m_categories.at(category)) {
        const auto* objects = bodyTypes[static_cast<std::size_t>(bodyTypeIndex)].part(bodypart);
        if (objects == nullptr) continue;
        // The object index starts again at 0 for each body part while the carousel position runs
        // on: for parts of 3 and 2 objects, the last tile has index 1 and position 4.
        for (std::size_t j = 0; j < objects->size(); ++j)
            tiles.push_back(maker.itemTile((*objects)[j], static_cast<int>(j), carouselPosition++, category, bodypart));
    }
    return tiles;
}

const std::vector<AssetGroup>& AssetManager::getAssetArray(int bodyTypeIndex, const std::string& category) const
{
    // A static empty list lets a miss return a reference that outlives the call. A body type the
    // parse has not reached yet is a miss too, as the table list grows during the parse.
    static const std::vector<AssetGroup> none;
    if (bodyTypeIndex < 0 || bodyTypeIndex >= static_cast<int>(m_assetTables.size())) return none;
    const AssetTable& table = m_assetTables[static_cast<std::size_t>(bodyTypeIndex)];
    const auto found = table.find(category);
    return found == table.end() ? none : found->second;
}

const std::vector<ThumbRecordPtr>& AssetManager::getThumbArray(int bodyTypeIndex, const std::string& category) const
{
    static const std::vector<ThumbRecordPtr> none;
    if (bodyTypeIndex < 0 || bodyTypeIndex >= static_cast<int>(m_thumbTables.size())) return none;
    const ThumbTable& table = m_thumbTables[static_cast<std::size_t>(bodyTypeIndex)];
    const auto found = table.find(category);
    return found == table.end() ? none : found->second;
}

std::vector<AssetGroup> AssetManager::getBodyAssets() const
{
    std::vector<AssetGroup> bodies;
    for (int b = 0; b < static_cast<int>(m_assetTables.size()); ++b) {
        const std::vector<AssetGroup>& groups = getAssetArray(b, CatalogueBodyType::BODIES);
        bodies.push_back(groups.empty() || !isUsable(b) ? AssetGroup() : groups.front());
    }
    return bodies;
}

AssetRecordPtr AssetManager::getUnderwear(int bodyTypeIndex)
{
    // Has to come before underwear(), whose at() throws for a body type without that part.
    if (!isUsable(bodyTypeIndex)) return nullptr;
    const CatalogueBodyType& bodyType = m_index.bodyTypes()[static_cast<std::size_t>(bodyTypeIndex)];
    return recordMaker().underwear(bodyType.underwear(), bodyTypeIndex);
}

bool AssetManager::addCharacterItem(int bodyTypeIndex, CharacterItemRegistry::ItemPtr item,
                                    const CharacterItemSlot& slot)
{
    // The registry must first be brought past unusable body types, which have no items that would
    // move it on.
    skipUnusableBefore(bodyTypeIndex);
    return m_registry.addCharacterItem(bodyTypeIndex, std::move(item), slot);
}

bool AssetManager::keepCharacterItemPlace(int bodyTypeIndex, const CharacterItemSlot& slot)
{
    skipUnusableBefore(bodyTypeIndex);
    return m_registry.keepPlace(bodyTypeIndex, slot);
}

// A body type that cannot be worn registers nothing of its own.
void AssetManager::skipUnusableBefore(int bodyTypeIndex)
{
    // With the count at 1 and items arriving for body type 2, an unusable body type 1 is skipped;
    // a usable one stops the loop, so it is not passed over silently. The size test is needed
    // because isUsable is also false beyond the end, where the loop would go on skipping up to
    // bodyTypeIndex.
    while (m_registry.bodyTypeCount() < bodyTypeIndex && m_registry.bodyTypeCount() < m_index.size() &&
           !isUsable(m_registry.bodyTypeCount()))
        m_registry.skipBodyType();
}

const CharacterItemRegistry::ItemsByCategory& AssetManager::getCharacterItems(int bodyTypeIndex) const
{
    return m_registry.getCharacterItems(bodyTypeIndex);
}

CharacterItemRegistry::ItemPtr AssetManager::getObjectById(int objectId) const
{
    return m_registry.getObjectById(objectId);
}

CharacterItemRegistry::ItemList AssetManager::sameItems(int objectId) const
{
    CharacterItemRegistry::ItemList items;
    // Ids with no registered object are left out, so the list can be shorter than that of
    // sameItemIds.
    for (const int id : m_index.sameItemIds(objectId))
        if (CharacterItemRegistry::ItemPtr item = m_registry.getObjectById(id)) items.push_back(std::move(item));
    return items;
}

CharacterItemRegistry::ItemPtr AssetManager::sameItemOn(int objectId, int bodyTypeIndex) const
{
    const std::optional<int> id = m_index.sameItemOn(objectId, bodyTypeIndex);
    // Null also when the counterpart exists in the index but has no object in the registry.
    return id ? m_registry.getObjectById(*id) : nullptr;
}

void AssetManager::setBodyTypeById(int pos)
{
    // Cleared first, so an unknown pos does not leave the previous choice standing. The match is
    // on the `pos` attribute, not on the index, and the first match wins.
    m_bodyType.clear();
    for (const CatalogueBodyType& bodyType : m_index.bodyTypes()) {
        if (XmlValue::toInt(bodyType.node.attribute("pos").value()) == pos) {
            m_bodyType = bodyType.node.attribute("name").value();
            return;
        }
    }
}

namespace {

// An item reports every time its layers finish loading (each time it is worn), so the lists hold each once.
template <class List, class Entry>
void appendOnce(List& list, Entry entry)
{
    // Shared pointers compare by the object they point to, so two separate objects with equal
    // contents are both kept. The order is that of the first report.
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(std::move(entry));
}

}  // namespace

void AssetManager::assetLoaded(CharacterItemRegistry::ItemPtr item, const std::string& bodypart)
{
    // The brackets create the body part's list at its first report; loadedItems looks up with
    // find, so asking about an unknown part adds nothing.
    appendOnce(m_loadedItems[bodypart], std::move(item));
}

void AssetManager::thumbLoaded(std::shared_ptr<CarouselItem> tile, const std::string& bodypart)
{
    appendOnce(m_loadedThumbs[bodypart], std::move(tile));
}

const CharacterItemRegistry::ItemList& AssetManager::loadedItems(const std::string& bodypart) const
{
    static const CharacterItemRegistry::ItemList none;
    const auto found = m_loadedItems.find(bodypart);
    return found == m_loadedItems.end() ? none : found->second;
}

const std::vector<std::shared_ptr<CarouselItem>>& AssetManager::loadedThumbs(const std::string& bodypart) const
{
    static const std::vector<std::shared_ptr<CarouselItem>> none;
    const auto found = m_loadedThumbs.find(bodypart);
    return found == m_loadedThumbs.end() ? none : found->second;
}

// m_parseStarted stays set as well, so the existing tables go on serving and no second parse can
// begin.
void AssetManager::startOver()
{
    m_bodyType.clear();
    m_loadedItems.clear();
    m_loadedThumbs.clear();
}

}  // namespace qm
