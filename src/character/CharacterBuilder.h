#pragma once

#include "character/CharacterAsset.h"
#include "character/CharacterItem.h"
#include "character/CharacterXml.h"
#include "character/CompositorHold.h"
#include "character/RandomCharacter.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class CharacterLayerPicker;

// The one compositor of the run: turns character XML into a stack of the shared picture layers ordered by
// z, one item per slot, with the category rules, the skin tone, each layer's colour, the hat mask over the
// hair, the shirt mask and the holding hands of a held item; wears and takes off items on character XML.
// It is never shown outside the colour screen; avatars take pictures of it.
class CharacterBuilder : public Sprite {
public:
    static inline const std::string EXPRESSION = "expression";
    static inline const std::string HAIR = "hair";
    static inline const std::string SHIRTS = "shirts";
    static inline const std::string PANTS = "pants";
    static inline const std::string HATS = "hats";
    static inline const std::string HAND_ACCESSORY = "hand accessory";
    // Only on this body type do shirts and pants take the underwear off.
    static constexpr int UNDERWEAR_RULE_BODY_TYPE = 2;

    // A copy of a mask picture (its own node over the mask's pixels) and the layer it clips.
    struct LayerMask {
        CharacterAssetPtr layer;
        BitmapPtr copy;
    };

    CharacterBuilder();
    ~CharacterBuilder() override;

    // Clears and builds the avatar the XML describes; unless silent, tells the carousels what it placed.
    void buildFromXML(const pugi::xml_node& xml, bool silent = false);
    // Wears (select) or takes off one catalogue item in the current build, with the category rules.
    void setCharacterItem(int bodyTypeId, const std::string& category, const std::string& bodypart, int index,
                          bool select = true);
    // Builds the XML, wears or takes off the item, and returns the new character XML of the result.
    CharacterXml::Document addCharacterItem(const pugi::xml_node& xml, int bodyTypeId, const std::string& category,
                                            const std::string& bodypart, int index, bool silent = false);
    CharacterXml::Document removeCharacterItem(const pugi::xml_node& xml, int bodyTypeId,
                                               const std::string& category, const std::string& bodypart, int index,
                                               bool silent = false);
    void clear();

    // The character XML of the current build, as text and as a document of its own.
    std::string generateXML(int bodyTypeId, const std::string& name = "") const;
    CharacterXml::Document makeXML(int bodyTypeId, const std::string& name = "") const;

    // A random character of the body type (below 0: a random body type), as new character XML; the build is
    // left holding it.
    CharacterXml::Document randomize(int bodyType, double accessoryProbability = 1);
    // Where the random characters' draws come from (tests give a seeded source).
    void setRandomSource(RandomCharacter::Source source) { m_random.setSource(std::move(source)); }
    // Builds the XML (and places the extra item directly) and takes a picture of the result, the caller's.
    BitmapPtr getSnapshot(const pugi::xml_node& xml, bool silent = false,
                          const CharacterItemPtr& extraItem = nullptr);
    // Places the item into the current build without the category rules.
    void setCharacterItemDirect(const CharacterItemPtr& item);
    // Pointer picking of the colour target; stays on once turned on.
    void enableMouse();

    // The layers placed now, in ascending z; the children are these, then the mask copies.
    const std::vector<CharacterAssetPtr>& characterAssets() const { return m_build; }
    const std::vector<LayerMask>& characterHairMasks() const { return m_hairMasks; }
    const std::vector<LayerMask>& characterShirtMasks() const { return m_shirtMasks; }

    // The layer the colour screen recolours: the last layer of the item placed last outside the expression,
    // body and skin categories.
    CharacterAssetPtr colorTarget() const { return m_colorTarget.lock(); }
    void setColorTarget(const CharacterAssetPtr& layer) { m_colorTarget = layer; }

    // Held by the colour screen while it is open; avatars wait with their redraws until it lets go.
    CompositorHold& hold() { return m_hold; }
    const CompositorHold& hold() const { return m_hold; }

private:
    using Marks = std::vector<CharacterAssetPtr>;

    static CharacterItemPtr itemAt(int bodyTypeId, const std::string& category, const std::string& bodypart,
                                   int index);
    static std::optional<int> indexOf(int bodyTypeId, const std::string& category, const std::string& bodypart,
                                      int objectId);
    static CharacterXmlAsset xmlAssetOf(const CharacterAsset& layer);

    void forgetRemembered();
    void placeObject(int bodyTypeId, const pugi::xml_node& object, bool silent);
    void remember(const CharacterItemPtr& item, const std::string& category, const std::string& bodypart);
    void applySkinTone(int bodyTypeId, const pugi::xml_node& skinObject);
    void applyColors(const CharacterItem& item, const pugi::xml_node& object);
    void settleHands();
    void applyHairMask();
    void applyShirtMask();
    void clip(const CharacterAssetPtr& layer, const CharacterAsset& mask, std::vector<LayerMask>& masks);
    void releaseMasks(std::vector<LayerMask>& masks);
    void releaseMaskOf(const CharacterAsset& layer);
    void notifyCarouselsCleared(int bodyTypeId);
    void notifyCarousel(int bodyTypeId, const std::string& category, const std::string& bodypart, int index,
                        int objectId);

    void applyCategoryRules(int bodyTypeId, const std::string& category, const CharacterItem& item, bool select,
                            Marks& marks);
    void targetLastLayerOf(const CharacterItem& item);
    void markSlot(const std::string& bodypart, const CharacterItemPtr& item, bool select, Marks& marks) const;
    void wear(CharacterItem& item);
    void takeOut(const Marks& marks);
    bool inBuild(const CharacterAsset& layer) const;
    bool slotInBuild(const std::string& bodypart) const;
    CharacterXml::Document changedXML(const pugi::xml_node& xml, int bodyTypeId, const std::string& category,
                                      const std::string& bodypart, int index, bool silent, bool select);

    std::vector<CharacterAssetPtr> m_build;
    std::vector<LayerMask> m_hairMasks;
    std::vector<LayerMask> m_shirtMasks;
    CharacterItemPtr m_body;
    CharacterItemPtr m_hand;
    CharacterItemPtr m_shirt;
    CharacterItemPtr m_hat;
    CharacterItemPtr m_hair;
    std::weak_ptr<CharacterAsset> m_colorTarget;
    RandomCharacter m_random;
    std::unique_ptr<CharacterLayerPicker> m_layerPicker;
    CompositorHold m_hold;
};

using CharacterBuilderPtr = std::shared_ptr<CharacterBuilder>;

}  // namespace qm
