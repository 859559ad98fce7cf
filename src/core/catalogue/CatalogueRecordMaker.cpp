/*
 * Builds the immutable, shared records for layers and tiles from objects that the index has
 * already checked. Layer records start from one common base with ids, address and z value, and
 * each kind of layer then adds its own flags and name. Tiles likewise start from a common
 * thumbnail and colour. Locked item tiles also ask the index for the item's ids on other body
 * types to find a hint in the configuration. The picture addresses follow whatever environment and
 * base URL are set when a record is made.
 */
#include "core/catalogue/CatalogueRecordMaker.h"

#include "core/util/XmlValue.h"
#include "platform/text/TextCase.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

std::string attributeText(const pugi::xml_node& node, const char* name)
{
    return node.attribute(name).value();
}

// Keeps the sum below the next whole number, where adding a fraction just under 1 would round up to it.
double withFraction(double z, double fraction)
{
    const double sum = z + fraction;
    // With z 4 and a fraction so near 1 that the sum rounds to 5, the result is the largest double
    // below 5. A layer of z 4 thus stays below one of z 5, whatever fractions they draw.
    return sum < z + 1 ? sum : std::nextafter(z + 1, z);
}

// The comparison is exact, so the name must already be in upper case.
bool isHandsLayer(const std::string& upperName)
{
    return upperName == "HANDS" || upperName == "HOLDINGHANDS";
}

}  // namespace

// Only references are stored, so all four arguments must outlive the maker. A lambda passed
// directly as `fraction` would become a temporary std::function that is gone once the statement
// ends.
CatalogueRecordMaker::CatalogueRecordMaker(const PictureAddresses& addresses, const ConfigReader& config,
                                           const CatalogueIndex& index, const std::function<double()>& fraction)
    : m_addresses(addresses), m_config(config), m_index(index), m_fraction(fraction)
{
}

AssetRecord CatalogueRecordMaker::layerBase(const CatalogueObject& object, const pugi::xml_node& asset,
                                            std::string bodypart) const
{
    AssetRecord record;
    record.objectId = object.objectId;
    record.assetId = XmlValue::toInt(asset.attribute("id").value());
    record.fileBase = attributeText(asset, "file");
    // The index let this id through as letters and digits only, so it goes into the address
    // without another check.
    record.url = m_addresses.layerUrl(record.fileBase);
    record.bodypart = std::move(bodypart);
    // Each call draws a new fraction, so two records made from the same asset can differ in z.
    record.zIndex = withFraction(XmlValue::toNumber(asset.attribute("z").value()), m_fraction());
    return record;
}

std::string CatalogueRecordMaker::layerName(const CatalogueObject& object, std::size_t position)
{
    // The position counts kept layers from 0: the second layer of "Scarf" is named "SCARF1".
    return TextCase::upper(attributeText(object.node, "name") + std::to_string(position));
}

AssetGroup CatalogueRecordMaker::itemLayers(const CatalogueObject& object, const std::string& bodypart) const
{
    AssetGroup group;
    // The lock belongs to the object, so it is read once and given to all its layers.
    const bool locked = XmlValue::characterDataFlag(object.node.attribute("locked").value());
    for (std::size_t position = 0; position < object.layers.size(); ++position) {
        const pugi::xml_node& asset = object.layers[position];
        AssetRecord record = layerBase(object, asset, bodypart);
        record.isHolding = false;
        record.useHolding = XmlValue::characterDataFlag(asset.attribute("hh").value());
        record.isMask = XmlValue::characterDataFlag(asset.attribute("mask").value());
        record.isTintable = XmlValue::characterDataFlag(asset.attribute("tintable").value());
        record.isLocked = locked;
        record.tintGroup = XmlValue::toInt(asset.attribute("tg").value());
        record.color = XmlValue::characterDataColor(asset.attribute("color").value());
        record.name = layerName(object, position);
        group.push_back(std::make_shared<const AssetRecord>(std::move(record)));
    }
    return group;
}

AssetGroup CatalogueRecordMaker::bodyLayers(const CatalogueObject& body) const
{
    AssetGroup group;
    for (std::size_t position = 0; position < body.layers.size(); ++position) {
        const pugi::xml_node& asset = body.layers[position];
        AssetRecord record = layerBase(body, asset, CatalogueBodyType::BODIES);
        const std::string assetName = TextCase::upper(attributeText(asset, "name"));
        record.category = CatalogueBodyType::BODIES;
        // On a body, "hh" marks a hands layer as the holding one and is ignored for other layers;
        // on an item the same attribute sets `useHolding` instead.
        record.isHolding = isHandsLayer(assetName) && XmlValue::bodyLayerHoldingFlag(asset.attribute("hh").value());
        record.useHolding = false;
        record.isTintable = XmlValue::characterDataFlag(asset.attribute("tintable").value());
        record.tintGroup = XmlValue::toInt(asset.attribute("tg").value());
        // A layer named "Torso" becomes "TORSO"; an unnamed third layer of the object "Base"
        // becomes "BASE2".
        record.name = assetName.empty() ? layerName(body, position) : assetName;
        group.push_back(std::make_shared<const AssetRecord>(std::move(record)));
    }
    return group;
}

AssetRecordPtr CatalogueRecordMaker::underwear(const CatalogueObject& underwear, int bodyTypeIndex) const
{
    // Uses only the first layer, which exists because the index refuses objects without layers.
    AssetRecord record = layerBase(underwear, underwear.layers.front(), CatalogueBodyType::UNDERWEAR);
    record.id = bodyTypeIndex;
    return std::make_shared<const AssetRecord>(std::move(record));
}

ThumbRecord CatalogueRecordMaker::tileBase(const CatalogueObject& object) const
{
    ThumbRecord tile;
    tile.fileBase = object.thumb;
    // Without this test an empty id would still give an address, ending in "thumbs/.png".
    if (!tile.fileBase.empty()) tile.url = m_addresses.thumbUrl(tile.fileBase);
    // The first layer's colour stands for the whole object.
    tile.color = XmlValue::characterDataColor(object.layers.front().attribute("color").value());
    return tile;
}

ThumbRecordPtr CatalogueRecordMaker::itemTile(const CatalogueObject& object, int id, int carouselPosition,
                                              const std::string& category, const std::string& bodypart) const
{
    ThumbRecord tile = tileBase(object);
    tile.objectId = object.objectId;
    tile.id = id;
    tile.category = category;
    tile.bodypart = bodypart;
    tile.carouselPosition = carouselPosition;
    tile.isLocked = XmlValue::characterDataFlag(object.node.attribute("locked").value());
    tile.name = TextCase::upper(attributeText(object.node, "name"));
    tile.label = tile.isLocked ? unlockHint(object.objectId) : tile.name;
    return std::make_shared<const ThumbRecord>(std::move(tile));
}

ThumbRecordPtr CatalogueRecordMaker::bodyTile(const CatalogueBodyType& bodyType, int bodyTypeIndex,
                                              int carouselPosition) const
{
    // The picture and colour come from the body object, while the id, lock and name below come
    // from the body type element. The body type must be one the index did not leave empty.
    ThumbRecord tile = tileBase(bodyType.body());
    tile.objectId = XmlValue::toInt(bodyType.node.attribute("id").value());
    tile.id = bodyTypeIndex;
    tile.category = CatalogueBodyType::BODIES;
    tile.bodypart = CatalogueBodyType::BODIES;
    tile.carouselPosition = carouselPosition;
    tile.isLocked = XmlValue::characterDataFlag(bodyType.node.attribute("locked").value());
    tile.name = TextCase::upper(attributeText(bodyType.node, "name"));
    tile.label = tile.name;
    return std::make_shared<const ThumbRecord>(std::move(tile));
}

std::optional<std::string> CatalogueRecordMaker::unlockHint(int objectId) const
{
    // A hint written for one body type serves them all: if the item is object 12 on one and 57 on
    // another, an action for 57 also labels the tile of 12.
    const std::vector<int> sameItem = m_index.sameItemIds(objectId);
    // The first matching action in document order wins. One without a `txt` child still ends the
    // search, with an empty text rather than none.
    for (const pugi::xml_node& action : m_config.node("unlockScrim").children("action")) {
        const int actionId = XmlValue::toInt(action.attribute("objid").value());
        if (std::find(sameItem.begin(), sameItem.end(), actionId) != sameItem.end())
            return TextCase::upper(action.child("txt").text().get());
    }
    return std::nullopt;
}

}  // namespace qm
