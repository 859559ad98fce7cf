#include "picker/CarouselItem.h"

#include "core/catalogue/AssetManager.h"
#include "core/device/LocalLoader.h"
#include "core/events/CarouselEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

std::shared_ptr<GlowFilter> thumbnailShadow()
{
    return std::make_shared<GlowFilter>(0x000000, 0.35, 10, 10, 2, 1);
}

// A hard dark line around the picture: pale pieces read on the light tile as dark ones do.
std::shared_ptr<GlowFilter> thumbnailOutline()
{
    return std::make_shared<GlowFilter>(0x2b2233, 1, 3, 3, 6, 1);
}

}  // namespace

CarouselItem::CarouselItem() : m_strip(*this)
{
    ArtLibrary::instance().build(*this, ART);
    m_out = getChildByName("out");
    m_over = getChildByName("over");
    m_hitArea = getChildByName("hitArea_mc");
    m_imgMask = getChildByName("imgMask");
    m_lock = getChildByName("lock_mc");
    m_remove = getChildByName("remove_mc");
    // The mask shapes the picture and is never drawn itself.
    if (m_imgMask) m_imgMask->setVisible(false);
    if (m_over) m_over->setAlpha(0);
    if (m_lock) m_lock->setVisible(false);
    if (m_remove) m_remove->setVisible(false);
    m_strip.setEaseSeverity(STEP_EASE_SEVERITY);
    m_strip.setVisibleHalfWidth(VISIBLE_HALF_WIDTH);
    // Effects start on with the highlight at rest.
    m_effects = true;
    setUseHandCursor(true);
}

CarouselItem::~CarouselItem() = default;

void CarouselItem::config(const ThumbRecord& record, double spacing, double stripWidth)
{
    m_record = record;
    m_strip.setSpacing(spacing);
    m_strip.setCarouselPosition(record.carouselPosition);
    setStripWidth(stripWidth);
    if (record.isLocked) lock();
    m_displayName = record.label.value_or(std::string{});
    m_caption = std::make_shared<CarouselItemLabel>();
    m_caption->setTitle(m_displayName);
    m_caption->setY(-CAPTION_RISE);
    addChild(m_caption);
    moveBy(0, 0);
    if (m_hitArea) {
        m_hitArea->setAlpha(0);
        m_hitArea->setMouseEnabled(false);
        addChild(m_hitArea);
        setHitArea(m_hitArea);
    }
    addEventListener(Event::ADDED_TO_STAGE, this, &CarouselItem::onAddedToStage);
    addEventListener(MouseEvent::ROLL_OVER, this, &CarouselItem::onRollOver);
    addEventListener(MouseEvent::ROLL_OUT, this, &CarouselItem::onRollOut);
    if (stage()) listenOnStage();
}

void CarouselItem::listenOnStage()
{
    Stage* onStage = stage();
    onStage->addEventListener(KeyboardEvent::KEY_DOWN, this, &CarouselItem::onKeyDown);
    onStage->addEventListener(CarouselEvent::DESELECT_ALL, this, &CarouselItem::onDeselectAll);
    onStage->addEventListener(SaveShareEvent::UNLOCKED_ITEMS_LIST_COMPLETE, this, &CarouselItem::onUnlockedItems);
}

void CarouselItem::onAddedToStage(Event&)
{
    listenOnStage();
}

void CarouselItem::setStripWidth(double width)
{
    m_strip.setCarouselWidth(width);
    moveBy(0);
}

void CarouselItem::moveBy(int places, double seconds)
{
    if (m_gridMode) {
        m_homeX = wrapOnStrip(m_homeX + places * spacing());
        m_strip.setTargetX(m_homeX);
        return;
    }
    landFlight();
    m_strip.moveBy(places, seconds);
}

void CarouselItem::checkX()
{
    m_strip.checkX();
}

// The strip is a circle: every place has one spot between its ends (a spot exactly on an end stays there).
double CarouselItem::wrapOnStrip(double x) const
{
    const double width = maxX() - minX();
    if (width <= 0) return x;
    if (x > maxX()) return x - std::ceil((x - maxX()) / width) * width;
    if (x < minX()) return x + std::ceil((minX() - x) / width) * width;
    return x;
}

void CarouselItem::setGridMode(int row, int col, int page)
{
    m_gridMode = true;
    m_strip.stop();
    m_page = page;
    setVisible(page == 0);
    // The strip place is where the strip move was going, not where a glide happens to be.
    m_homeX = wrapOnStrip(m_strip.targetX());
    m_homeY = baseY();
    m_strip.setTargetX(m_homeX);
    m_flying = true;
    TweenProperties flight{.x = m_gridBaseX + col * spacing(), .y = m_gridBaseY + row * spacing()};
    flight.bezier = {Point{baseX(), baseY()}};
    Tweener::instance().to(*this, FLIGHT_SECONDS, flight, ease::inOutExpo, 0, [this] { m_flying = false; });
}

void CarouselItem::setStripMode()
{
    m_gridMode = false;
    m_flying = true;
    TweenProperties flight{.x = m_homeX, .y = m_homeY};
    flight.bezier = {Point{baseX(), baseY()}};
    // The goal is a place on the strip already, so the window rule alone follows the flight; the wrap would
    // fight the flight's own path.
    Tweener::instance().to(
        *this, FLIGHT_SECONDS, flight, ease::inOutExpo, 0,
        [this] {
            m_flying = false;
            checkX();
        },
        [this] { m_strip.updateVisibility(); });
}

// A strip move during the flight back starts from the strip place.
void CarouselItem::landFlight()
{
    if (!m_flying || m_gridMode) return;
    Tweener::instance().killTweensOf(*this, TweenProperties::X | TweenProperties::Y);
    m_flying = false;
    setPosition(m_homeX, m_homeY);
}

void CarouselItem::load()
{
    if (Model::instance().environment() == Model::MOBILE_APP) {
        const auto& bundles = AssetManager::instance().localLoader();
        if (!m_picture && bundles) {
            if (auto found = bundles->fetchAsset(DEVICE_ASSET_PREFIX + m_record.fileBase)) setUpPicture(found);
        }
        report(LOAD_COMPLETE);
        return;
    }
    if (m_request.isPending()) return;
    if (m_record.url.empty() || m_picture) {
        report(LOAD_COMPLETE);
        return;
    }
    if (!loadsLeft()) {
        report(LOAD_FAILED);
        return;
    }
    ++m_loadStarts;
    m_request = UrlLoader::loadPicture(
        *this, UrlRequest::get(m_record.url),
        [this](const std::shared_ptr<BitmapData>& data) { pictureArrived(std::make_shared<Bitmap>(data)); },
        [this](const LoadError&) { report(LOAD_FAILED); });
}

bool CarouselItem::loadsLeft() const
{
    return !m_picture && !m_record.url.empty() && m_loadStarts < MAX_LOAD_STARTS;
}

void CarouselItem::pictureArrived(const BitmapPtr& picture)
{
    if (!m_picture) setUpPicture(picture);
    report(LOAD_COMPLETE);
}

void CarouselItem::setImage(const BitmapPtr& picture)
{
    if (!m_picture && picture) setUpPicture(picture);
}

void CarouselItem::setUpPicture(const BitmapPtr& picture)
{
    m_picture = picture;
    m_picture->setFilters({thumbnailOutline(), thumbnailShadow()});
    m_picture->setPosition(roundHalfUp(-m_picture->width() / 2), roundHalfUp(-m_picture->height() / 2));
    if (m_imgMask) m_picture->setMask(m_imgMask);
    addChildAt(m_picture, numChildren() > 0 ? 1 : 0);
    AssetManager::instance().thumbLoaded(std::static_pointer_cast<CarouselItem>(shared_from_this()),
                                         m_record.bodypart + "Thumbs");
}

void CarouselItem::report(const std::string& type)
{
    Event done(type);
    dispatchEvent(done);
}

void CarouselItem::setOverAlpha(double alpha, double seconds)
{
    if (m_over) Tweener::instance().to(*m_over, seconds, {.alpha = alpha});
}

void CarouselItem::setEnableEffects(bool value)
{
    if (value == m_effects) return;
    m_effects = value;
    if (value) {
        setUseHandCursor(true);
        setMouseEnabled(true);
    }
    setOverAlpha(value ? 1 : EFFECTS_OFF_ALPHA, OVER_FADE_SECONDS);
}

void CarouselItem::highlight(bool removeMark)
{
    if (m_remove) m_remove->setVisible(removeMark);
    setEnableEffects(false);
    setOverAlpha(1, 0);
}

void CarouselItem::unHighlight()
{
    if (m_remove) m_remove->setVisible(false);
    setEnableEffects(true);
    rollOutLook();
}

void CarouselItem::rollOutLook()
{
    setOverAlpha(0, 0);
    if (m_caption) m_caption->hide();
}

void CarouselItem::lock()
{
    if (m_lock) m_lock->setVisible(true);
    setUseHandCursor(false);
    setMouseEnabled(false);
    setMouseChildren(false);
    setEnableEffects(false);
}

void CarouselItem::unLock()
{
    if (m_lock) m_lock->setVisible(false);
    setEnableEffects(true);
    setUseHandCursor(true);
    setMouseEnabled(true);
    setMouseChildren(true);
}

bool CarouselItem::locked() const
{
    return m_lock && m_lock->visible();
}

void CarouselItem::setLocked(bool value)
{
    if (value)
        lock();
    else
        unLock();
    // An unlocked item goes by its own name; its caption (the unlock hint) has nothing more to say.
    if (!value) m_displayName = m_record.name;
    if (m_caption) m_caption->setTitle({});
}

// A touch reports a roll-over at every tap and no roll-out until the next one lands elsewhere, so on the device
// the highlight would stay on the last tapped tile beside the selected one.
void CarouselItem::onRollOver(MouseEvent&)
{
    if (!m_effects) return;
    Model& model = Model::instance();
    if (model.environment() != Model::MOBILE_APP) setOverAlpha(1, 0);
    if (model.environment() == Model::FLAG_SHIP && m_caption) m_caption->show();
    model.playSound("arrowOver");
}

void CarouselItem::onRollOut(MouseEvent&)
{
    if (m_effects) rollOutLook();
}

void CarouselItem::onKeyDown(KeyboardEvent&)
{
    if (m_effects) rollOutLook();
}

void CarouselItem::onDeselectAll(Event&)
{
    if (m_record.bodypart == "bodies") return;
    m_selected = false;
    unHighlight();
}

// An unlock opens the item on every body type, whichever body type's id the list names.
void CarouselItem::onUnlockedItems(Event&)
{
    const Model& model = Model::instance();
    const std::vector<int> sameItem = AssetManager::instance().sameItemIds(m_record.objectId);
    if (std::any_of(sameItem.begin(), sameItem.end(), [&model](int id) { return model.isUnlocked(id); }))
        setLocked(false);
}

}  // namespace qm
