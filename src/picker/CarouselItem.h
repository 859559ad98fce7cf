#pragma once

#include "character/CharacterTile.h"
#include "core/catalogue/ThumbRecord.h"
#include "picker/CarouselItemLabel.h"
#include "platform/display/Bitmap.h"
#include "platform/media/ArtSymbol.h"
#include "platform/net/LoadHandle.h"

#include <cstdint>
#include <string>

namespace qm {

class Event;
class KeyboardEvent;
class MouseEvent;

// One thumbnail tile of a carousel: the item's picture with a padlock, a highlight and a remove mark, moving
// along the carousel's circular strip (wrapping at its ends, shown only near its centre), flying into a grid
// cell and back, loading its own thumbnail and unlocking itself when the user's unlocked list arrives. The
// carousel decides what is selected and when tiles move; the tile carries out the moves and the looks.
class CarouselItem : public ArtSymbol {
public:
    static inline const std::string ART = "CarouselItem";
    static inline const std::string LOAD_COMPLETE = "loadComplete";
    // The thumbnail did not arrive; the tile may be asked again while loadsLeft().
    static inline const std::string LOAD_FAILED = "loadFailed";
    static inline const std::string DEVICE_ASSET_PREFIX = "ASSET_";
    static constexpr double VISIBLE_HALF_WIDTH = 190;
    static constexpr double STEP_SECONDS = 0.2;
    static constexpr double STEP_EASE_SEVERITY = 2;
    static constexpr double FLIGHT_SECONDS = 0.5;
    static constexpr int MAX_LOAD_STARTS = 4;
    static constexpr double CAPTION_RISE = 20;
    static constexpr double OVER_FADE_SECONDS = 0.1;
    static constexpr double EFFECTS_OFF_ALPHA = 0.5;

    CarouselItem();
    ~CarouselItem() override;

    // Once, after the strip and grid bases are set: takes the record's fields, places the tile at its strip
    // place and turns its listeners on.
    void config(const ThumbRecord& record, double spacing, double stripWidth);

    int id() const { return m_record.id; }
    int objectId() const { return m_record.objectId; }
    const std::string& category() const { return m_record.category; }
    const std::string& bodypart() const { return m_record.bodypart; }
    int carouselPosition() const { return m_record.carouselPosition; }
    const std::string& fileBase() const { return m_record.fileBase; }
    const std::string& url() const { return m_record.url; }
    std::uint32_t color() const { return m_record.color; }
    // The record's label (for a locked item its unlock hint) until the item is unlocked, then its name.
    const std::string& displayName() const { return m_displayName; }

    // Strip geometry.
    double baseX() const { return m_strip.baseX(); }
    void setBaseX(double value) { m_strip.setBaseX(value); }
    double baseY() const { return m_strip.baseY(); }
    void setBaseY(double value) { m_strip.setBaseY(value); }
    double gridBaseX() const { return m_gridBaseX; }
    void setGridBaseX(double value) { m_gridBaseX = value; }
    double gridBaseY() const { return m_gridBaseY; }
    void setGridBaseY(double value) { m_gridBaseY = value; }
    double spacing() const { return m_strip.spacing(); }
    double minX() const { return m_strip.minX(); }
    double maxX() const { return m_strip.maxX(); }
    // Places the tile at its strip place on a strip of this width; for tiles on the strip.
    void setStripWidth(double width);
    // The goal of the current strip move, and the strip place remembered while in the grid.
    double newX() const { return m_strip.targetX(); }
    double homeX() const { return m_homeX; }
    double homeY() const { return m_homeY; }

    // n places along the strip (positive to the right); 0 seconds at once. In the grid only the remembered
    // place moves, kept on the strip.
    void moveBy(int places, double seconds = STEP_SECONDS);
    // The wrap at the strip's ends and the window near its centre.
    void checkX();
    // Flies into the grid cell (shown only for grid page 0) or back to the remembered strip place.
    void setGridMode(int row, int col, int page = 0);
    void setStripMode();
    bool gridMode() const { return m_gridMode; }
    int page() const { return m_page; }

    // Asks for the thumbnail; answers with LOAD_COMPLETE or LOAD_FAILED on the tile (a tile with nothing to
    // load completes at once; one whose request is still out answers when it ends).
    void load();
    // Takes a ready picture, unless the tile has one.
    void setImage(const BitmapPtr& picture);
    const BitmapPtr& picture() const { return m_picture; }
    bool loadsLeft() const;
    int loadStarts() const { return m_loadStarts; }

    // Looks.
    void highlight(bool removeMark = false);
    void unHighlight();
    void lock();
    void unLock();
    bool locked() const;
    void setLocked(bool value);
    bool enableEffects() const { return m_effects; }
    void setEnableEffects(bool value);
    bool selected() const { return m_selected; }
    void setSelected(bool value) { m_selected = value; }

    DisplayObject* overPart() const { return m_over.get(); }
    DisplayObject* lockPart() const { return m_lock.get(); }
    DisplayObject* removePart() const { return m_remove.get(); }
    const CarouselItemLabelPtr& caption() const { return m_caption; }

private:
    void listenOnStage();
    double wrapOnStrip(double x) const;
    void landFlight();
    void setUpPicture(const BitmapPtr& picture);
    void pictureArrived(const BitmapPtr& picture);
    void report(const std::string& type);
    void setOverAlpha(double alpha, double seconds);
    void rollOutLook();

    void onAddedToStage(Event& event);
    void onRollOver(MouseEvent& event);
    void onRollOut(MouseEvent& event);
    void onKeyDown(KeyboardEvent& event);
    void onDeselectAll(Event& event);
    void onUnlockedItems(Event& event);

    ThumbRecord m_record;
    std::string m_displayName;
    CharacterTile m_strip;
    double m_gridBaseX = 0;
    double m_gridBaseY = 0;
    double m_homeX = 0;
    double m_homeY = 0;
    int m_page = 0;
    bool m_gridMode = false;
    bool m_flying = false;
    bool m_selected = false;
    bool m_effects = false;
    int m_loadStarts = 0;
    LoadHandle m_request;
    BitmapPtr m_picture;
    DisplayObjectPtr m_out;
    DisplayObjectPtr m_over;
    DisplayObjectPtr m_hitArea;
    DisplayObjectPtr m_imgMask;
    DisplayObjectPtr m_lock;
    DisplayObjectPtr m_remove;
    CarouselItemLabelPtr m_caption;
};

using CarouselItemPtr = std::shared_ptr<CarouselItem>;

}  // namespace qm
