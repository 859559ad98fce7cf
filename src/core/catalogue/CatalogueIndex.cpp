/*
 * Turns the character data's body types into lists of checked objects and links the objects that
 * are the same item. The constructor reads body types in document order, down through parts to
 * objects, and a helper fills each object or refuses it. Ids gather in a set per body type and
 * join the shared set only if that body type is kept. A second pass then files the kept objects by
 * body part and name, and both lookups go from an object id to that key and on to the ids under
 * it.
 */
#include "core/catalogue/CatalogueIndex.h"

#include "core/catalogue/PictureAddresses.h"
#include "core/util/XmlValue.h"

#include <iostream>

namespace qm {

namespace {

void reportSkipped(const std::string& where, const std::string& what)
{
    std::cerr << "quillmoor: character data: " << where << ": " << what << "\n";
}

std::string quoted(const char* text)
{
    return "\"" + std::string(text) + "\"";
}

std::string objectPlace(const std::string& where, int objectId)
{
    return where + ", object " + std::to_string(objectId);
}

}  // namespace

CatalogueIndex::CatalogueIndex(const pugi::xml_document& document)
{
    for (const pugi::xml_node& node : document.document_element().children("bodyType"))
        m_bodyTypes.push_back(readBodyType(node));
    // Runs last because it files objects by their body type's position; a body type left empty has
    // no parts and adds nothing.
    indexItems();
}

void CatalogueIndex::indexItems()
{
    for (std::size_t bodyType = 0; bodyType < m_bodyTypes.size(); ++bodyType) {
        for (const auto& [bodypart, objects] : m_bodyTypes[bodyType].parts) {
            for (const CatalogueObject& object : objects) {
                ItemKey key{bodypart, object.node.attribute("name").value()};
                // With "Cap" in part "Hats" as object 12 on body type 0 and 57 on body type 2, the
                // list becomes (0,12), (2,57). The key is needed here before the next line moves
                // it away.
                m_items[key].emplace_back(static_cast<int>(bodyType), object.objectId);
                m_itemOfObject.emplace(object.objectId, std::move(key));
            }
        }
    }
}

std::vector<int> CatalogueIndex::sameItemIds(int objectId) const
{
    const auto item = m_itemOfObject.find(objectId);
    if (item == m_itemOfObject.end()) return {objectId};
    std::vector<int> ids;
    // `at` finds the key because both maps are filled in the same step.
    for (const auto& [bodyType, id] : m_items.at(item->second)) ids.push_back(id);
    return ids;
}

std::optional<int> CatalogueIndex::sameItemOn(int objectId, int bodyTypeIndex) const
{
    const auto item = m_itemOfObject.find(objectId);
    if (item == m_itemOfObject.end()) return std::nullopt;
    // If a body type has two objects of this name in the part, the first one read is returned.
    for (const auto& [bodyType, id] : m_items.at(item->second))
        if (bodyType == bodyTypeIndex) return id;
    return std::nullopt;
}

CatalogueBodyType CatalogueIndex::readBodyType(const pugi::xml_node& node)
{
    const std::string where = "body type " + quoted(node.attribute("name").value());
    CatalogueBodyType bodyType;
    bodyType.node = node;
    std::set<int> bodyTypeIds;
    for (const pugi::xml_node& part : node.children("bodyPart")) {
        const std::string name = part.attribute("name").value();
        if (bodyType.parts.count(name) != 0) continue;  // only the first part of a name is ever read
        bodyType.parts.emplace(name, readPart(part, where + ", body part " + quoted(name.c_str()), bodyTypeIds));
    }
    for (const std::string& required : {CatalogueBodyType::BODIES, CatalogueBodyType::UNDERWEAR}) {
        if (bodyType.part(required) == nullptr) {
            reportSkipped(where, "no usable object in body part " + quoted(required.c_str()) +
                                     "; body type left empty, the later ones keep their index");
            // The return below skips the merge, so ids seen in this body type stay free for later
            // ones.
            bodyType.parts.clear();
            return bodyType;
        }
    }
    // No id is lost in the merge, as each was checked against both sets before it was taken.
    m_objectIds.merge(bodyTypeIds);
    return bodyType;
}

std::vector<CatalogueObject> CatalogueIndex::readPart(const pugi::xml_node& part, const std::string& where,
                                                      std::set<int>& bodyTypeIds) const
{
    // Underwear is worn under everything and never offered as a tile.
    const bool shownAsTiles = part.attribute("name").value() != CatalogueBodyType::UNDERWEAR;
    std::vector<CatalogueObject> objects;
    for (const pugi::xml_node& node : part.children("object")) {
        CatalogueObject object;
        if (!readObject(node, where, bodyTypeIds, object)) continue;
        if (shownAsTiles) readThumb(node, objectPlace(where, object.objectId), object);
        // An id is taken only once its object is accepted: if object 7 has no layers and is
        // skipped, a later object 7 can still be kept.
        bodyTypeIds.insert(object.objectId);
        objects.push_back(std::move(object));
    }
    return objects;
}

void CatalogueIndex::readThumb(const pugi::xml_node& node, const std::string& where, CatalogueObject& object)
{
    // A missing attribute reads as an empty text, which fails the length check and is reported
    // too.
    const char* thumb = node.attribute("thumb").value();
    if (PictureAddresses::isPictureId(thumb))
        object.thumb = thumb;
    else
        reportSkipped(where, "thumbnail id " + quoted(thumb) + " is not 10 letters or digits; tile without thumbnail");
}

// On false the object may be partly filled, so the caller must discard it.
bool CatalogueIndex::readObject(const pugi::xml_node& node, const std::string& where,
                                const std::set<int>& bodyTypeIds, CatalogueObject& object) const
{
    object.node = node;
    object.objectId = XmlValue::toInt(node.attribute("id").value());
    const std::string objectWhere = objectPlace(where, object.objectId);
    if (m_objectIds.count(object.objectId) != 0 || bodyTypeIds.count(object.objectId) != 0) {
        reportSkipped(objectWhere, "the object id is used before; object skipped");
        return false;
    }
    // A skipped layer leaves no gap: if the second of three assets is refused, the third takes
    // position 1, which also shows in generated layer names.
    for (const pugi::xml_node& asset : node.children("asset")) {
        const char* file = asset.attribute("file").value();
        if (PictureAddresses::isPictureId(file))
            object.layers.push_back(asset);
        else
            reportSkipped(objectWhere, "picture id " + quoted(file) + " is not 10 letters or digits; layer skipped");
    }
    if (object.layers.empty()) {
        reportSkipped(objectWhere, "no layers; object skipped");
        return false;
    }
    return true;
}

}  // namespace qm
