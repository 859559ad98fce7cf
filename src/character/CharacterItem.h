#pragma once

#include "character/CharacterAsset.h"
#include "character/CharacterAssetFields.h"
#include "platform/display/DisplayObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct AssetRecord;

// One wearable object of the catalogue: groups its picture layers, knows its mask layer and which of its layers
// are the empty and the holding hands, and recolours its layers by tint group. Never shown itself.
class CharacterItem : public DisplayObject {
public:
    static inline const std::string BODIES = "bodies";
    static inline const std::string SKIN = "skin";
    static inline const std::string UNDERWEAR = "underwear";

    CharacterItem() = default;
    ~CharacterItem() override;

    int bodyTypeId() const { return m_bodyTypeId; }
    void setBodyTypeId(int value) { m_bodyTypeId = value; }
    const std::string& category() const { return m_category; }
    const std::string& bodypart() const { return m_bodypart; }
    int objectId() const { return m_objectId; }
    // The index in its slot; the underwear item carries its body type index.
    int id() const { return m_id; }
    int categoryId() const { return m_categoryId; }
    bool locked() const { return m_locked; }
    void setLocked(bool value) { m_locked = value; }
    bool useHoldingHands() const { return m_useHoldingHands; }
    bool isSkin() const { return m_bodypart == SKIN; }

    const CharacterAssetPtr& maskAsset() const { return m_maskAsset; }
    const std::vector<CharacterAssetPtr>& assets() const { return m_assets; }
    const std::vector<CharacterAssetPtr>& holdingHands() const { return m_holdingHands; }
    const std::vector<CharacterAssetPtr>& emptyHands() const { return m_emptyHands; }

    void config(std::string category, std::string bodypart, int objectId, int id, int categoryId,
                bool locked = false);

    // The item must be held by a shared pointer: its layers keep a weak link back to it.
    CharacterAssetPtr addAsset(const AssetRecord& record);
    CharacterAssetPtr addAsset(CharacterAssetFields fields);
    void processHands(const CharacterAssetPtr& layer);

    void showEmptyHands();
    void showHoldingHands();

    void groupColor(const std::optional<int>& tintGroup, int color);
    void groupUnColor(const std::optional<int>& tintGroup);
    void unColorize();

    // Loads every layer; once each has reported, sends CharacterAsset::LOAD_COMPLETE and tells the catalogue.
    void loadAssets();

private:
    static CharacterAssetFields fieldsOf(const AssetRecord& record, int objectId);
    void layerReported(std::size_t index);
    template <class Action>
    void forGroup(const std::optional<int>& tintGroup, Action action) const;

    int m_bodyTypeId = 0;
    std::string m_category;
    std::string m_bodypart;
    int m_objectId = -1;
    int m_id = -1;
    int m_categoryId = 0;
    bool m_locked = false;
    bool m_useHoldingHands = false;
    CharacterAssetPtr m_maskAsset;
    std::vector<CharacterAssetPtr> m_assets;
    std::vector<CharacterAssetPtr> m_holdingHands;
    std::vector<CharacterAssetPtr> m_emptyHands;
    // Which layers have not reported since the last loadAssets.
    std::vector<bool> m_unreported;
    std::size_t m_unreportedCount = 0;
};

using CharacterItemPtr = std::shared_ptr<CharacterItem>;

}  // namespace qm
