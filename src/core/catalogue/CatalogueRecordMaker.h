#pragma once

#include "core/catalogue/AssetRecord.h"
#include "core/catalogue/CatalogueBodyType.h"
#include "core/catalogue/CatalogueIndex.h"
#include "core/startup/ConfigReader.h"
#include "core/catalogue/PictureAddresses.h"
#include "core/catalogue/ThumbRecord.h"

#include <functional>
#include <optional>
#include <string>

namespace qm {

// Makes the catalogue's records from checked character data: the layers of an item, a body and an
// underwear, and the tiles of an item and a body type, with their picture addresses, the random part of
// their z values and the unlock hints of locked items.
class CatalogueRecordMaker {
public:
    // `fraction` gives a number in [0, 1) at each call. All four are read, never kept beyond the maker.
    CatalogueRecordMaker(const PictureAddresses& addresses, const ConfigReader& config, const CatalogueIndex& index,
                         const std::function<double()>& fraction);

    AssetGroup itemLayers(const CatalogueObject& object, const std::string& bodypart) const;
    AssetGroup bodyLayers(const CatalogueObject& body) const;
    AssetRecordPtr underwear(const CatalogueObject& underwear, int bodyTypeIndex) const;

    ThumbRecordPtr itemTile(const CatalogueObject& object, int id, int carouselPosition, const std::string& category,
                            const std::string& bodypart) const;
    // `carouselPosition`: the body type index, unless a body type before it cannot be worn and has no tile.
    ThumbRecordPtr bodyTile(const CatalogueBodyType& bodyType, int bodyTypeIndex, int carouselPosition) const;

private:
    // The fields every layer record has.
    AssetRecord layerBase(const CatalogueObject& object, const pugi::xml_node& asset, std::string bodypart) const;
    static std::string layerName(const CatalogueObject& object, std::size_t position);
    ThumbRecord tileBase(const CatalogueObject& object) const;
    // The text of the `unlockScrim` action for the object, or for the same item on another body type, in upper
    // case; none when nothing is configured.
    std::optional<std::string> unlockHint(int objectId) const;

    const PictureAddresses& m_addresses;
    const ConfigReader& m_config;
    const CatalogueIndex& m_index;
    const std::function<double()>& m_fraction;
};

}  // namespace qm
