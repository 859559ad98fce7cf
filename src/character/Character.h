#pragma once

#include "character/CharacterBuilder.h"
#include "character/CharacterItem.h"
#include "character/CharacterPictureWait.h"
#include "character/CharacterTile.h"
#include "character/CharacterUndoQueue.h"
#include "character/CharacterXml.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class Event;

// One avatar as the user sees it: a single picture of the composed character with its bottom centre at the
// avatar's origin. It owns its character XML and its undo states, changes them through the shared compositor,
// waits for the pictures of its layers and redraws when they are there, answers the save and picture requests
// routed to it, and can serve as a tile of a wrap-around strip.
class Character : public Sprite {
public:
    static inline const std::string LOAD_COMPLETE = "loadComplete";
    static constexpr double DEFAULT_MOVE_SECONDS = 0.8;
    // A configured tile reaches its slot through its own move, in one tick.
    static constexpr double CONFIG_MOVE_SECONDS = 0.001;
    static constexpr std::uint32_t GLOW_COLOR = 0x000000;
    static constexpr double GLOW_ALPHA = 0.25;
    static constexpr double GLOW_BLUR = 32;
    static constexpr double GLOW_STRENGTH = 1;
    static constexpr int GLOW_QUALITY = 1;

    using Document = CharacterXml::Document;

    Character();
    ~Character() override;

    void config(int id, double spacing = 0, double carouselWidth = 0);

    int id() const { return m_id; }
    void setId(int value) { m_id = value; }
    int bodyTypeId() const { return m_bodyTypeId; }
    void setBodyTypeId(int value) { m_bodyTypeId = value; }

    // The current state. Setting it does not redraw (refreshBitmap does) and leaves the undo states as they
    // are; the undo then goes back to the newest of them.
    const Document& characterData() const { return m_characterData; }
    void setCharacterData(Document data);
    // Earlier states, newest last.
    const std::vector<Document>& undoQueue() const { return m_undoQueue.states(); }
    // Forgets the earlier states: an avatar opened for editing starts a history of its own.
    void clearUndo() { m_undoQueue.clear(); }
    // The picture shown now, replaced whole by every refresh.
    const BitmapPtr& snapshot() const { return m_snapshot; }

    // The shared compositor; set before the first operation that builds.
    const CharacterBuilderPtr& builder() const { return m_builder; }
    void setBuilder(CharacterBuilderPtr builder) { m_builder = std::move(builder); }

    // Runs once, when the next wait for pictures ends (the owner binds any argument into it).
    void setAllAssetsLoadComplete(std::function<void()> callback) { m_allAssetsLoadComplete = std::move(callback); }
    bool hasAllAssetsLoadComplete() const { return static_cast<bool>(m_allAssetsLoadComplete); }

    // An item kept by an owner for a later refresh.
    const CharacterItemPtr& extraItem() const { return m_extraItem; }
    void setExtraItem(CharacterItemPtr item) { m_extraItem = std::move(item); }
    // Recorded for an owner; not used here.
    double destinationScale() const { return m_destinationScale; }
    void setDestinationScale(double value) { m_destinationScale = value; }

    // Wearing and taking off (an undo state is kept with pushUndo). The picture is not redrawn: the caller
    // waits for the pictures or refreshes.
    void addCharacterItem(const std::string& category, const std::string& bodypart, int index, bool silent = false,
                          bool pushUndo = true);
    void removeCharacterItem(const std::string& category, const std::string& bodypart, int index,
                             bool silent = false, bool pushUndo = true);
    // Back to the state shown before the last change; with nothing to go back to, only tells the undo control.
    void undo();
    // The default body of the avatar's body type, whose state is the one undo state.
    void setDefaultBody();
    void randomize(int bodyType = -1, double accessoryProbability = 1);

    void listenForAssetLoads();
    bool isWaitingForPictures() const { return m_pictureWait.isWaiting(); }
    // While the compositor is held (the colour screen is open) the redraw waits for its release.
    void refreshBitmap(bool silent = true, const CharacterItemPtr& extraItem = nullptr);
    // Builds the current state and places the item in it directly; nothing is drawn.
    void setCharacterItemDirect(const CharacterItemPtr& item);

    // Keeps the name without the characters that could break the character XML or the saved list, and
    // answers with a copy of the named state.
    void save(const std::string& name);
    void getCameraRollSnapShot();
    void getEmailSnapShot();
    void getFaceBookSnapShot();

    // Ends every wait, move and callback; the avatar is not used afterwards.
    void destroy();

    // Tile of a strip.
    double carouselPosition() const { return m_tile.carouselPosition(); }
    void setCarouselPosition(double value) { m_tile.setCarouselPosition(value); }
    double baseX() const { return m_tile.baseX(); }
    void setBaseX(double value) { m_tile.setBaseX(value); }
    double baseY() const { return m_tile.baseY(); }
    void setBaseY(double value) { m_tile.setBaseY(value); }
    double offset() const { return m_tile.offset(); }
    void setOffset(double value) { m_tile.setOffset(value); }
    void setCarouselWidth(double width) { m_tile.setCarouselWidth(width); }
    double targetX() const { return m_tile.targetX(); }
    void moveBy(double steps, double seconds = DEFAULT_MOVE_SECONDS) { m_tile.moveBy(steps, seconds); }
    void checkX() { m_tile.checkX(); }
    void startChecking() { m_tile.startChecking(); }
    void stopChecking() { m_tile.stopChecking(); }

private:
    static std::string undoCategoryOf(const Document& state);
    static void setUndoCategory(const Document& state, const std::string& category);
    static int pageOf(const std::string& category);
    static pugi::xml_node xmlOf(const Document& state);
    pugi::xml_node currentXml() const;

    void wearSilently(const std::string& category, const std::string& bodypart, int index);
    void picturesArrived();
    void replaceSnapshot(BitmapPtr picture);
    void sendOnStage(Event& event);
    void sendSnapshot(const std::string& type);
    void sendUndoAvailable();

    int m_id = 0;
    int m_bodyTypeId = 0;
    Document m_characterData;
    CharacterUndoQueue m_undoQueue;
    BitmapPtr m_snapshot;
    CharacterBuilderPtr m_builder;
    std::function<void()> m_allAssetsLoadComplete;
    CharacterItemPtr m_extraItem;
    double m_destinationScale = 1;
    CharacterPictureWait m_pictureWait;
    CharacterTile m_tile;
};

using CharacterPtr = std::shared_ptr<Character>;

}  // namespace qm
