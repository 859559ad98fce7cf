/*
 * Builds its panel once, on first reaching the stage, and is then opened and closed by two stage
 * events. Opening sets the mode, which decides the window's width and buttons, and takes a fresh
 * copy of the avatar; the first opening also fills the carousel and starts loading the backgrounds
 * one after another. Insert positions in the holder rely on a fixed order: hit area at 0,
 * backgrounds from 1, then the avatar copy. Results leave as stage events: a share button arms a
 * single snapshot answer, a wallpaper button starts a build whose result is sent on.
 */
#include "dialogs/BackgroundScrim.h"

#include "character/Character.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "platform/tween/Tweener.h"
#include "widgets/CategoryTitle.h"
#include "widgets/NoiseBackdrop.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Without a catalogue this is an empty node. pugixml lets an empty node be searched like any
// other, so callers then simply find no backgrounds.
pugi::xml_node backgroundsNode()
{
    const auto& data = AssetManager::instance().characterAssetXML();
    return data ? data->document_element().child("backgrounds") : pugi::xml_node();
}

// Counts from 0 in document order. An index out of range, negative included, gives an empty node,
// whose attributes read as empty text.
pugi::xml_node nth(const char* element, int index)
{
    int at = 0;
    for (const auto& node : backgroundsNode().children(element))
        if (at++ == index) return node;
    return {};
}

double panelScaleOf(const ConfigReader& config)
{
    const double scale = config.attributes("picker/character/img/pos/<env>").number("scale");
    // Sizes are divided by this scale, so a missing, zero or negative one counts as 1.
    return scale > 0 ? scale : 1;
}

}  // namespace

BackgroundScrim::BackgroundScrim()
{
    // The layout needs the stage's size, so building waits until there is a stage.
    addEventListener(Event::ADDED_TO_STAGE, this, &BackgroundScrim::onAdded);
}

BackgroundScrim::~BackgroundScrim() = default;

void BackgroundScrim::onAdded(Event& event)
{
    (void)event;
    // Being added to the stage again must not make a second set of children and listeners.
    if (!m_built) build();
}

void BackgroundScrim::build()
{
    m_built = true;
    // Read before anything else, because every build step below takes its places and texts from
    // it.
    m_config = Model::instance().appConfig();
    buildBackdrop();
    m_frame = std::make_shared<Shape>();
    addChild(m_frame);
    m_bgHolder = std::make_shared<Sprite>();
    addChild(m_bgHolder);
    auto title = std::make_shared<CategoryTitle>();
    title->setText(m_config.text(SECTION + "/header/title"));
    const LayoutRecord heading = m_config.attributes(SECTION + "/header/pos/<env>");
    title->setPosition(heading.number("xPos") * stage()->stageWidth(), heading.number("yPos") * stage()->stageHeight());
    addChild(title);
    buildCarousel();
    buildArrows();
    buildCloseButton();
    buildZoomer();
    // Applied last; steps that must match the stage's edges divide by the same scale beforehand.
    setScale(panelScaleOf(m_config));
    stage()->addEventListener(SaveShareEvent::SHOW_BG_SCRIM, this, &BackgroundScrim::open);
    stage()->addEventListener(SaveShareEvent::HIDE_BG_SCRIM, this, &BackgroundScrim::close);
}

// The backdrop covers the stage whatever the panel's scale.
void BackgroundScrim::buildBackdrop()
{
    // On a stage 990 wide with a panel scale of 1.5 the backdrop is made 660 wide, which the scale
    // brings back to 990.
    const double panelScale = panelScaleOf(m_config);
    const double width = stage()->stageWidth() / panelScale;
    const double height = stage()->stageHeight() / panelScale;
    ArtLibrary::instance().build(*this, "BackgroundScrim");
    if (const auto backdrop = getChildByName("BG")) {
        backdrop->setWidth(width);
        backdrop->setHeight(height);
    }
    addChild(NoiseBackdrop::make(static_cast<int>(width), static_cast<int>(height)));
}

void BackgroundScrim::buildZoomer()
{
    // A zoom of 0 would leave nothing to place or build; the range starts a little above it.
    const LayoutRecord zoom = m_config.attributes(SECTION + "/zoomer");
    const double minZoom = std::max(MIN_ZOOM, zoom.number("minScale"));
    // The upper end is never below the lower one: a minScale of 0.5 with a maxScale of 0.2 gives
    // the range 0.5 to 0.5.
    m_zoomer = std::make_shared<Zoomer>(minZoom, std::max(minZoom, zoom.number("maxScale")));
    m_bgHolder->addChild(m_zoomer);
    m_bgHolder->addEventListener(MouseEvent::ROLL_OVER, *this, "over", [this](Event&) {
        if (!m_open) return;
        // Raised to the top of the holder each time, so that neither the avatar copy nor a
        // background covers the bar.
        m_bgHolder->setChildIndex(m_zoomer.get(), m_bgHolder->numChildren() - 1);
        m_zoomer->show();
    });
    m_bgHolder->addEventListener(MouseEvent::ROLL_OUT, *this, "out", [this](Event&) {
        if (m_open) m_zoomer->hide();
    });
}

// Placed as a category page places its carousel: the bases are in the scaled carousel's own units.
void BackgroundScrim::buildCarousel()
{
    const double width = stage()->stageWidth();
    const double height = stage()->stageHeight();
    const ConfigReader placing = m_config.section("picker/category/carousel/<env>");
    const LayoutRecord strip = placing.attributes("strip");
    const LayoutRecord grid = placing.attributes("grid");
    const double stripScale = strip.number("scale") > 0 ? strip.number("scale") : 1;
    m_carousel = std::make_shared<Carousel>("");
    m_carousel->setCategoryId(-1);
    // The carousel's own scale multiplies the base again: 0.1 of a stage 1000 wide at scale 0.5 is
    // set as 200 and lands at 100. The grid below is rounded to whole units before the division,
    // so it is the scaled position that comes out whole.
    m_carousel->setStripBaseX(strip.number("xPos") * width / stripScale);
    m_carousel->setStripBaseY(strip.number("yPos") * height / stripScale);
    m_carousel->setGridBaseX(std::round(grid.number("xPos") * width) / stripScale);
    m_carousel->setGridBaseY(std::round(grid.number("yPos") * height) / stripScale);
    m_carousel->setGridRows(grid.integer("rows"));
    m_carousel->setGridCols(grid.integer("cols"));
    m_carousel->setScale(stripScale);
    addChild(m_carousel);
}

// An arrow without a configured place is left out rather than dropped at the corner.
void BackgroundScrim::buildArrows()
{
    const double width = stage()->stageWidth();
    const double height = stage()->stageHeight();
    for (const auto& [name, rotation] : {std::pair{"nextBtn", -90.0}, std::pair{"prevBtn", 90.0}}) {
        const LayoutRecord place = m_config.attributes(std::string("picker/category/") + name + "/pos/<env>");
        // Both arrows are the same symbol, turned a quarter one way or the other.
        auto arrow = place.isEmpty() ? nullptr : ArtLibrary::instance().create("ArrowButton");
        if (!arrow) continue;
        arrow->setRotation(rotation);
        arrow->setPosition(place.number("xPos") * width, place.number("yPos") * height);
        if (place.number("scale") > 0) arrow->setScale(place.number("scale"));
        arrow->setUseHandCursor(true);
        // Worked out here and captured by value, so each click handler keeps its own direction
        // after the loop has moved on.
        const bool next = std::string(name) == "nextBtn";
        arrow->addEventListener(MouseEvent::CLICK, *this, name, [this, next](Event&) {
            next ? m_carousel->nextItem() : m_carousel->prevItem();
        });
        addChild(arrow);
    }
}

void BackgroundScrim::buildCloseButton()
{
    m_closeBtn = std::make_shared<BasicBtn>();
    SizeObject style = m_config.sizeObject(SECTION + "/closeBtn");
    const bool flagShip = m_config.environment() == Model::FLAG_SHIP;
    // Off the flagship the button is a bar along the top: 12 less than the stage's width, placed
    // at 6, which leaves 6 on either side at a panel scale of 1.
    if (!flagShip) style.width = stage()->stageWidth() - 12;
    m_closeBtn->setSizeObject(style);
    m_closeBtn->setBtnTitle(m_config.text(SECTION + "/closeBtn/title"));
    const LayoutRecord place = m_config.layout(SECTION + "/closeBtn");
    // Measured from the right edge of the stage as the scaled panel sees it; the panel is scaled only after
    // its children are made.
    if (flagShip)
        m_closeBtn->setPosition(stage()->stageWidth() / panelScaleOf(m_config) - place.number("xPos") -
                                    m_closeBtn->width(),
                                place.number("yPos"));
    else
        m_closeBtn->setPosition(6, 6);
    // The click does not call close() itself. It sends the hide event to the stage, where this
    // panel and any other listener receive it alike.
    m_closeBtn->addEventListener(MouseEvent::CLICK, *this, "close", [this](Event&) {
        SaveShareEvent hide(SaveShareEvent::HIDE_BG_SCRIM);
        send(hide);
    });
    addChild(m_closeBtn);
}

BasicBtnPtr BackgroundScrim::modeButton(const pugi::xml_node& element)
{
    const LayoutRecord record(element);
    const double width = stage()->stageWidth();
    SizeObject style;
    // The width and both positions are fractions of the stage, while the height is taken as it
    // stands: a width of 0.25 on a stage 1000 wide gives 250.
    style.width = record.number("width") * width;
    style.height = record.number("height");
    style.vspace = 7;
    style.fontSize = record.integer("fontSize");
    style.color = record.color("color");
    style.label = element.child("title").text().get();
    auto button = std::make_shared<BasicBtn>();
    button->setSizeObject(style);
    button->setBtnTitle(style.label);
    button->setPosition(record.number("xPos") * width, record.number("yPos") * stage()->stageHeight());
    return button;
}

std::vector<BasicBtnPtr> BackgroundScrim::buttons(const std::string& mode) const
{
    // Looked up with find, so asking for a mode that was never opened gives an empty list and adds
    // no entry.
    const auto found = m_modeButtons.find(mode);
    return found == m_modeButtons.end() ? std::vector<BasicBtnPtr>{} : found->second;
}

BGImagePtr BackgroundScrim::background(int index) const
{
    const auto found = m_backgrounds.find(index);
    return found == m_backgrounds.end() ? nullptr : found->second;
}

void BackgroundScrim::open(SaveShareEvent& event)
{
    // A show event without a type opens the e-mail mode.
    m_mode = event.data().type.value_or(EMAIL);
    if (!m_firstOpened) {
        m_firstOpened = true;
        // The carousel comes first, because filling it sets the count that ends the loading; with
        // a count of 0 nothing would be requested.
        fillCarousel();
        loadNextBackground();
    }
    m_open = true;
    stage()->addEventListener(KeyboardEvent::KEY_UP, this, &BackgroundScrim::onKeyUp);
    stage()->addEventListener(CharacterEvent::SET_ITEM, *this, "select", [this](Event&) { showSelected(); });
    // This sets m_windowWidth, which the avatar copy, the zoom bar and the backgrounds below are
    // all placed by.
    layOutWindow();
    showButtons();
    takeAvatarCopy();
    m_zoomer->setSize(m_windowWidth, WINDOW_HEIGHT);
    m_zoomer->setPosition(0, WINDOW_HEIGHT - m_zoomer->zoomerHeight());
    // Opening has just replaced the avatar copy, so the bar must be pointed at the new one.
    m_zoomer->setZoomSprite(m_charBitmap);
    // A fade left over from the last time would otherwise go on changing the alpha set below. The
    // bar stays hidden until the pointer enters the window.
    Tweener::instance().killTweensOf(*m_zoomer);
    m_zoomer->setAlpha(0);
    m_zoomer->setVisible(false);
    // Backgrounds that arrived under another mode were fitted to its width, 290 or 390, and need
    // centring again.
    for (const auto& [index, picture] : m_backgrounds) picture->fitTo(m_windowWidth, WINDOW_HEIGHT);
    showSelected();
}

void BackgroundScrim::close(SaveShareEvent& event)
{
    (void)event;
    m_open = false;
    // The panel goes away, so a build still running could never be seen: it stops here.
    m_wallpaper.reset();
    if (!stage()) return;
    // Takes back what open() added, so keys pressed elsewhere do not turn the carousel of a closed
    // panel.
    stage()->removeEventListener(KeyboardEvent::KEY_UP, this, &BackgroundScrim::onKeyUp);
    stage()->removeEventListener(CharacterEvent::SET_ITEM, *this, "select");
    Tweener::instance().killTweensOf(*m_zoomer);
    m_zoomer->setAlpha(0);
    m_zoomer->setVisible(false);
}

void BackgroundScrim::fillCarousel()
{
    m_carousel->config(false);
    m_backgroundCount = static_cast<int>(std::distance(backgroundsNode().children("background").begin(),
                                                       backgroundsNode().children("background").end()));
    // One index serves as tile id, carousel position, key in m_backgrounds and place in the
    // catalogue. The tiles are made at once without pictures; backgroundArrived() supplies each
    // image later.
    for (int index = 0; index < m_backgroundCount; ++index) {
        ThumbRecord tile;
        tile.id = index;
        tile.objectId = index;
        tile.carouselPosition = index;
        m_carousel->prepTile(tile);
    }
}

// The frame is a shape of its own just under the holder, so the backdrop never covers it.
void BackgroundScrim::layOutWindow()
{
    m_windowWidth = m_mode == WALLPAPER ? WALLPAPER_WIDTH : SHARE_WIDTH;
    // In wallpaper mode the window runs from 495 - 195 = 300, and the black frame from 298 with a
    // width of 394; the share window starts at 350.
    const double left = CENTRE_X - m_windowWidth / 2;
    Graphics& frame = m_frame->graphics();
    frame.clear();
    frame.beginFill(0x000000);
    frame.drawRect(left - FRAME_BORDER, WINDOW_TOP - FRAME_BORDER, m_windowWidth + 2 * FRAME_BORDER,
                   WINDOW_HEIGHT + 2 * FRAME_BORDER);
    frame.endFill();
    m_bgHolder->setPosition(left, WINDOW_TOP);
    m_bgHolder->setClipRect(Rectangle{0, 0, m_windowWidth, WINDOW_HEIGHT});
    // The old area has to go first, or a second opening would leave two shapes below the
    // backgrounds and shift the positions that inserts count on.
    if (auto* old = m_bgHolder->hitArea()) m_bgHolder->removeChild(old);
    auto area = std::make_shared<Shape>();
    area->graphics().beginFill(0x000000, 0);
    area->graphics().drawRect(0, 0, m_windowWidth, WINDOW_HEIGHT);
    area->graphics().endFill();
    // The area only gives the holder a shape to be hit on; it stays out of sight and out of the
    // share picture.
    area->setVisible(false);
    m_bgHolder->addChildAt(area, 0);
    m_bgHolder->setHitArea(area);
}

void BackgroundScrim::showButtons()
{
    // Takes the buttons of every mode off the panel before adding those of the current one. Each
    // mode's buttons are kept after they are made, so reopening reuses them with their listeners.
    for (const auto& [mode, list] : m_modeButtons)
        for (const auto& button : list)
            if (button->parent()) removeChild(button.get());
    auto& list = m_modeButtons[m_mode];
    if (list.empty()) list = makeButtons(m_mode);
    for (const auto& button : list) addChild(button);
}

std::vector<BasicBtnPtr> BackgroundScrim::makeButtons(const std::string& mode)
{
    std::vector<BasicBtnPtr> list;
    // Any mode other than these two gets the wallpaper buttons.
    if (mode == EMAIL || mode == FACEBOOK) {
        const bool email = mode == EMAIL;
        list.push_back(modeButton(m_config.node(SECTION + (email ? "/emailBtn" : "/facebookBtn"))));
        list.back()->addEventListener(MouseEvent::CLICK, *this, mode, [this, email](Event&) {
            // Armed before the request goes out, so a listener that asks for the snapshot during
            // that very dispatch already finds someone to answer.
            arm(email ? SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST : SaveShareEvent::FACEBOOK_SNAPSHOT_REQUEST,
                email ? SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE : SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE);
            SaveShareEvent request(email ? SaveShareEvent::EMAIL_REQUEST : SaveShareEvent::FACEBOOK_SHARE);
            send(request);
        });
        return list;
    }
    int size = 0;
    for (const auto& node : m_config.node(SECTION + "/wallpaperBtns").children("btn")) {
        list.push_back(modeButton(node));
        list.back()->setId(size);
        // The button's place among the "btn" elements, captured by value, picks the "size" element
        // of the same place in the catalogue: the third button builds with the third size.
        list.back()->addEventListener(MouseEvent::CLICK, *this, "wallpaper", [this, size](Event&) { buildWallpaper(size); });
        ++size;
    }
    return list;
}

void BackgroundScrim::takeAvatarCopy()
{
    if (m_charBitmap) m_bgHolder->removeChild(m_charBitmap.get());
    // Made even when there is no avatar or snapshot, so the zoom bar, dragging and measures() have
    // a sprite to work on. A new sprite also drops the place and zoom of the last opening.
    m_charBitmap = std::make_shared<Sprite>();
    const auto avatar = Model::instance().character();
    const auto& snapshot = avatar ? avatar->snapshot() : nullptr;
    if (snapshot && snapshot->bitmapData()) {
        // A clone, so the copy keeps the look the avatar had on opening, whatever is later drawn
        // into the snapshot.
        auto copy = std::make_shared<Bitmap>(snapshot->bitmapData()->clone());
        copy->setSmoothing(true);
        // Puts the picture's centre on the sprite's origin, so the copy zooms about its middle and
        // its position is that of its centre: 200 by 300 pixels are placed at -100, -150.
        copy->setPosition(-copy->bitmapData()->width() / 2.0, -copy->bitmapData()->height() / 2.0);
        m_charBitmap->addChild(copy);
    }
    m_charBitmap->setPosition(m_windowWidth / 2, WINDOW_HEIGHT / 2);
    m_charBitmap->setFilters({std::make_shared<GlowFilter>(0x000000, 0.1, 32, 32, 1, 1)});
    m_charBitmap->setUseHandCursor(true);
    m_charBitmap->addEventListener(MouseEvent::MOUSE_DOWN, *this, "drag", [this](Event&) { startCopyDrag(); });
    // Above the hit area and all the backgrounds: with three loaded, that is position 4.
    m_bgHolder->addChildAt(m_charBitmap, static_cast<int>(m_backgrounds.size()) + 1);
}

void BackgroundScrim::startCopyDrag()
{
    auto* input = stage() ? InputDispatcher::forStage(*stage()) : nullptr;
    if (!input) return;
    input->startDrag(*m_charBitmap);
    // Listened for on the stage, because the button may be released when the pointer is no longer
    // over the copy. The listener removes itself after one release.
    stage()->addEventListener(MouseEvent::MOUSE_UP, *this, "dragEnd", [this](Event&) {
        // Something else may have become the dragged node by then; only a drag of this copy is
        // ended.
        if (auto* dispatcher = InputDispatcher::forStage(*stage());
            dispatcher && dispatcher->draggedNode() == m_charBitmap.get())
            dispatcher->stopDrag();
        stage()->removeEventListener(MouseEvent::MOUSE_UP, *this, "dragEnd");
    });
}

void BackgroundScrim::onKeyUp(KeyboardEvent& event)
{
    if (event.keyCode() == KeyboardEvent::A || event.keyCode() == KeyboardEvent::LEFT) m_carousel->prevItem();
    if (event.keyCode() == KeyboardEvent::D || event.keyCode() == KeyboardEvent::RIGHT) m_carousel->nextItem();
}

void BackgroundScrim::showSelected()
{
    // If the selected background has not arrived, the others still fade out and none is shown;
    // backgroundArrived() calls this again when it comes.
    for (const auto& [index, picture] : m_backgrounds)
        index == m_carousel->selectedPos() ? picture->fadeIn() : picture->fadeOut();
}

std::string BackgroundScrim::backgroundFile(int index) const { return nth("background", index).attribute("file").value(); }

std::string BackgroundScrim::backgroundUrl(int index, int size) const
{
    // An index out of range adds empty text rather than failing. Size 0 is the one loaded for the
    // window, and wallpaper builds pass the size of their button.
    return m_config.address("imageBasePath/<env>") + m_config.address(SECTION + "/assetLocation") +
           backgroundFile(index) + nth("size", size).attribute("suffix").value();
}

void BackgroundScrim::loadNextBackground()
{
    if (m_nextBackground >= m_backgroundCount) return;
    // The counter moves on before the request, and both outcomes lead back here, so a failed
    // picture is skipped and not tried again. With three backgrounds the requests are 0, 1 and 2,
    // one at a time.
    const int index = m_nextBackground++;
    UrlLoader::loadPicture(
        *this, UrlRequest::get(backgroundUrl(index, 0)),
        [this, index](const BitmapDataPtr& picture) { backgroundArrived(index, picture); },
        [this](const LoadError&) { loadNextBackground(); });
}

// Stored by index, so a background that failed shifts no other; a picture without pixels is passed over.
void BackgroundScrim::backgroundArrived(int index, const BitmapDataPtr& picture)
{
    if (picture && picture->width() > 0 && picture->height() > 0) {
        auto shown = std::make_shared<BGImage>(index, picture);
        auto thumb = std::make_shared<BitmapData>(THUMB_SIZE, THUMB_SIZE, false, 0xFFFFFFFF);
        // Fitted by height and drawn from the left: a picture of 400 by 200 shrinks to 100 by 50,
        // of which the left half shows. One narrower than it is high leaves white at the right.
        const double scale = static_cast<double>(THUMB_SIZE) / picture->height();
        thumb->draw(*picture, Matrix::scaling(scale, scale), true);
        m_carousel->setCarouselItemImage(index, std::make_shared<Bitmap>(thumb));
        shown->fitTo(m_windowWidth, WINDOW_HEIGHT);
        shown->setAlpha(0);
        shown->setVisible(false);
        // Just above the hit area and below the backgrounds already there. Their order among
        // themselves does not matter, since only the selected one is faded in.
        m_bgHolder->addChildAt(shown, 1);
        // Must be read before the picture is stored; the storing in turn comes before the
        // selection, so that showSelected() can find the picture.
        const bool first = m_backgrounds.empty();
        m_backgrounds[index] = shown;
        if (first) m_carousel->setItem();
        if (m_open) showSelected();
    }
    loadNextBackground();
}

void BackgroundScrim::arm(const std::string& request, const std::string& reply)
{
    // The request type is also the listener's name, by which answerSnapshot() removes it. Both
    // strings are captured by value because the answer can come after this call has returned.
    stage()->addEventListener(request, *this, request, [this, request, reply](Event&) { answerSnapshot(request, reply); });
}

void BackgroundScrim::answerSnapshot(const std::string& request, const std::string& reply)
{
    // Each click earns one answer: the listener goes before the reply is sent, so a further
    // request is not answered until a button arms it again.
    stage()->removeEventListener(request, *this, request);
    SaveShareEvent answer(reply, {.bmpData = sharePicture()});
    send(answer);
}

BitmapDataPtr BackgroundScrim::sharePicture()
{
    // Filled with opaque black, which remains wherever no background covers the window.
    auto picture = std::make_shared<BitmapData>(static_cast<int>(m_windowWidth), static_cast<int>(WINDOW_HEIGHT),
                                                false, 0xFF000000);
    // The pointer may be over the window at this moment, so the bar is put back to the state it
    // had, not simply shown.
    const bool barShown = m_zoomer->visible();
    m_zoomer->setVisible(false);
    picture->draw(*m_bgHolder, {}, nullptr, true);
    m_zoomer->setVisible(barShown);
    return picture;
}

WallpaperMeasures BackgroundScrim::measures() const
{
    WallpaperMeasures measured;
    // Everything is a fraction of the window, so that it can be carried over to a picture of any
    // size. The position is the copy's centre: untouched, it gives 0.5 and 0.5.
    measured.relX = m_charBitmap->x() / m_windowWidth;
    measured.relY = m_charBitmap->y() / WINDOW_HEIGHT;
    const Rectangle shown = m_charBitmap->numChildren() > 0
                                ? m_charBitmap->getChildAt(0)->getBounds(m_charBitmap.get())
                                : Rectangle{};
    // The bounds are in the copy's own units, before its zoom, hence the factor: 200 wide at a
    // scale of 0.5 in a window of 390 gives 100 / 390, about 0.26. An empty copy gives 0.
    measured.relW = shown.width * m_charBitmap->scaleX() / m_windowWidth;
    measured.relH = shown.height * m_charBitmap->scaleY() / WINDOW_HEIGHT;
    return measured;
}

void BackgroundScrim::buildWallpaper(int size)
{
    // Sent before the build starts, since the wallpaper dialog ignores a completion that reaches
    // it while it is not shown.
    SaveShareEvent request(SaveShareEvent::WALLPAPER_SNAPSHOT_REQUEST);
    send(request);
    const auto avatar = Model::instance().character();
    const auto& data = avatar ? avatar->characterData() : nullptr;
    const int chosen = m_carousel->selectedPos();
    // Replaces any earlier build. The measures are taken now, so dragging the copy afterwards does
    // not change this wallpaper.
    m_wallpaper = std::make_unique<WallpaperBuild>(data ? data->document_element() : pugi::xml_node(),
                                                   m_config.address("imageBasePath/<env>"),
                                                   backgroundUrl(chosen, size), backgroundFile(chosen), measures());
    m_wallpaper->start([this](const WallpaperBuild::Result& result) { wallpaperDone(result); });
}

void BackgroundScrim::wallpaperDone(const WallpaperBuild::Result& result)
{
    SaveShareData reply;
    if (result.png) {
        reply.imgData = result.png;
        reply.dim = result.dim;
        reply.status = "success";
    } else {
        // imgData stays empty here, and that is what the wallpaper dialog takes as failure; it
        // does not read the status.
        reply.status = "error";
    }
    SaveShareEvent complete(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE, reply);
    send(complete);
}

void BackgroundScrim::send(Event& event)
{
    // Off the stage there is nobody to hear the event, so it is dropped.
    if (Stage* onStage = stage()) onStage->dispatchEvent(event);
}

}  // namespace qm
