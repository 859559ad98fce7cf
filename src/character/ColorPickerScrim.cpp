/*
 * Lays the colour screen out once, when it first reaches a stage, and then runs it through
 * openings that activate starts and deactivate ends. Opening builds the current avatar in the
 * shared compositor, remembers its layers, takes the compositor's hold and moves the compositor
 * into the holder. While the pointer is down on the palette, samples go straight to the
 * compositor's colour target, so the layers carry the colours until closing copies them into the
 * avatar's XML. Closing then releases the hold, and m_active keeps a second close from writing
 * again.
 */
#include "character/ColorPickerScrim.h"

#include "character/CharacterBuilder.h"
#include "character/CharacterXml.h"
#include "core/events/CharacterEvent.h"
#include "core/events/ColorEvent.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/UrlLoader.h"
#include "widgets/NoiseBackdrop.h"
#include "widgets/TextLook.h"

namespace qm {

namespace {

// A missing id reads as -1, not 0, so an incomplete asset element is not taken for a layer whose
// id is 0.
bool sameLayer(const CharacterAsset& layer, const pugi::xml_node& asset)
{
    return asset.attribute("objectId").as_int(-1) == layer.objectId() && asset.attribute("id").as_int(-1) == layer.id();
}

// The avatar's own state with the colours of the layers as they are now, each found by its object and layer
// id, and an empty undo category: nothing else of the state changes, whatever the compositor built last.
CharacterXml::Document withLayerColors(const pugi::xml_node& own, const std::vector<CharacterAssetPtr>& layers)
{
    // The changes go into a copy; the avatar's present document stays as it is for anyone still
    // holding it.
    auto document = std::make_shared<pugi::xml_document>();
    document->append_copy(CharacterXml::characterOf(own));
    const pugi::xml_node character = CharacterXml::characterOf(*document);
    character.child(CharacterXml::UNDO).attribute("category").set_value("");
    for (auto object : character.children(CharacterXml::OBJECT)) {
        for (auto asset : object.children(CharacterXml::ASSET)) {
            for (const auto& layer : layers) {
                if (!sameLayer(*layer, asset)) continue;
                asset.attribute("color").set_value(CharacterXml::colorText(layer->color()).c_str());
                // Ids are expected to name one layer; if two layers share them, the first in the
                // list gives the colour.
                break;
            }
        }
    }
    return document;
}

}  // namespace

std::shared_ptr<ColorPickerScrim> ColorPickerScrim::create()
{
    auto screen = std::make_shared<ColorPickerScrim>();
    Model::instance().setColorPickerScrim(screen);
    return screen;
}

// Only names and the listener are set here. The layout needs the stage's size, so the rest waits
// for build.
ColorPickerScrim::ColorPickerScrim()
{
    m_holder->setName("holder");
    m_palette->setName("palette");
    addEventListener(Event::ADDED_TO_STAGE, this, &ColorPickerScrim::onAdded);
}

ColorPickerScrim::~ColorPickerScrim() = default;

// Asked for anew at each use, because a click on another piece changes the target. Null without a
// compositor or a target, so callers check it.
CharacterAssetPtr ColorPickerScrim::currentAsset() const
{
    const auto& builder = Model::instance().characterBuilder();
    return builder ? builder->colorTarget() : nullptr;
}

bool ColorPickerScrim::onFlagShip() const
{
    return Model::instance().environment() == Model::FLAG_SHIP;
}

double ColorPickerScrim::stageWidth() const
{
    return stage() ? stage()->stageWidth() : 0;
}

double ColorPickerScrim::stageHeight() const
{
    return stage() ? stage()->stageHeight() : 0;
}

void ColorPickerScrim::sendOnStage(const std::string& type)
{
    ColorEvent event(type);
    // Off the stage there is no bus, and the event is dropped.
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

// Set-up

void ColorPickerScrim::onAdded(Event&)
{
    if (!m_built) build();
}

// The order matters: the config section and the art must be there before the parts that read them,
// and the order of the addChild calls sets what lies on top. Sizes are taken from the stage once,
// here.
void ColorPickerScrim::build()
{
    m_built = true;
    m_config = Model::instance().appConfig().section(SECTION);
    ArtLibrary::instance().build(*this, ART);
    stage()->addEventListener(CharacterEvent::START_OVER, this, &ColorPickerScrim::onStartOver);
    if (DisplayObject* cover = background()) {
        cover->setWidth(stageWidth());
        cover->setHeight(stageHeight());
        cover->setUseHandCursor(false);
    }
    addNoise();
    // One full stage height down puts the screen's top at the stage's lower edge, out of view
    // until it is slid in.
    setY(stageHeight());
    addFloor();
    addChild(m_holder);
    addPalette();
    addCloseButton();
    addHeaders();
    addDoneButton();
    addResetButton();
}

void ColorPickerScrim::addNoise()
{
    // Directly above index 0 when the art has a background, at the very bottom when it has none.
    addChildAt(NoiseBackdrop::make(static_cast<int>(stageWidth()), static_cast<int>(stageHeight())),
               background() ? 1 : 0);
}

void ColorPickerScrim::addFloor()
{
    m_floor = ArtLibrary::instance().create(FLOOR_ART);
    if (!m_floor) return;
    const LayoutRecord pos = Model::instance().appConfig().layout("picker/character/floor");
    // Positions in this record are fractions of the stage: xPos 0.5 on a stage 1000 wide gives
    // 500, and the flagship shift of -200 makes it 300.
    const double x = pos.number("xPos") * stageWidth();
    const double y = pos.number("yPos") * stageHeight();
    if (onFlagShip())
        m_floor->setPosition(x + FLOOR_SHIFT_X_FLAGSHIP, y + FLOOR_SHIFT_Y_FLAGSHIP);
    else
        m_floor->setPosition(x, y + FLOOR_SHIFT_Y_ELSEWHERE);
    m_floor->setScale(pos.number("scale") + FLOOR_SCALE_EXTRA);
    m_floor->setMouseEnabled(false);
    // Index 1 pushes up what is there. With a background that is the noise, so the floor ends up
    // beneath it; without one the noise is at 0 and the floor lies over it.
    addChildAt(m_floor, 1);
}

void ColorPickerScrim::addPalette()
{
    addChild(m_palette);
    if (DisplayObject* frame = colorFrame()) {
        // Over the palette, but the palette takes the pointer.
        addChild(frame->shared_from_this());
        frame->setMouseEnabled(false);
    }
    m_palette->addEventListener(MouseEvent::MOUSE_DOWN, this, &ColorPickerScrim::onPaletteDown);
    m_palette->addEventListener(MouseEvent::MOUSE_UP, this, &ColorPickerScrim::stopSampling);
    m_palette->addEventListener(MouseEvent::ROLL_OUT, this, &ColorPickerScrim::stopSampling);
    // Listened for on the whole screen, not just the palette; onMove ignores moves unless a press
    // on the palette has started sampling.
    addEventListener(MouseEvent::MOUSE_MOVE, this, &ColorPickerScrim::onMove);
    UrlLoader::loadPicture(*this, UrlRequest::get(PALETTE_PICTURE),
                           [this](const BitmapDataPtr& picture) { paletteArrived(picture); });
}

// Until this runs, sample has no pixels and does nothing. The copy has the picture's own size,
// whatever scale the palette is shown at. Palette and reset button are placed again because their
// positions depend on the picture's size.
void ColorPickerScrim::paletteArrived(const BitmapDataPtr& picture)
{
    m_palette->setBitmapData(picture);
    m_paletteCopy = std::make_shared<BitmapData>(picture->width(), picture->height(), true, 0x00000000);
    m_paletteCopy->draw(*m_palette);
    placePalette();
    placeResetButton();
}

void ColorPickerScrim::placePalette()
{
    const LayoutRecord pos = m_config.layout("palette");
    const double y = pos.number("yPos") * stageHeight();
    std::vector<DisplayObject*> placed{m_palette.get()};
    if (DisplayObject* frame = colorFrame()) placed.push_back(frame);
    for (DisplayObject* part : placed) {
        if (onFlagShip()) {
            part->setPosition(pos.number("xPos") * stageWidth(), y);
            part->setScaleX(pos.number("scaleX"));
            part->setScaleY(pos.number("scaleY"));
        } else {
            // The frame is placed by the palette's width too, not its own, so both share one left
            // edge: a palette 280 wide on a stage of 320 puts both at 20.
            part->setPosition(roundHalfUp(stageWidth() / 2 - m_palette->width() / 2), y);
        }
    }
}

// The name is both the config record for style and label and, for the callers here, the layout
// key. A width of 0 keeps the configured one.
BasicBtnPtr ColorPickerScrim::makeButton(const std::string& name, double width)
{
    SizeObject style = m_config.sizeObject(name);
    if (width > 0) style.width = width;
    auto button = std::make_shared<BasicBtn>();
    button->setSizeObject(style);
    button->setBtnTitle(style.label);
    addChild(button);
    return button;
}

void ColorPickerScrim::addCloseButton()
{
    const LayoutRecord pos = m_config.layout(CLOSE_BUTTON);
    if (onFlagShip()) {
        m_closeBtn = makeButton(CLOSE_BUTTON);
        // Here xPos is a distance from the right edge, not a fraction: stage 1000, xPos 20 and a
        // button 80 wide give 900.
        m_closeBtn->setPosition(stageWidth() - pos.number("xPos") - m_closeBtn->width(), pos.number("yPos"));
    } else {
        // Elsewhere the button spans the stage less an edge on both sides: 308 wide at x 6 on a
        // stage of 320.
        m_closeBtn = makeButton(CLOSE_BUTTON, stageWidth() - 2 * EDGE);
        m_closeBtn->setPosition(EDGE, EDGE);
    }
    m_closeBtn->addEventListener(MouseEvent::CLICK, *this, CLOSE_BUTTON, [this](Event&) { close(); });
}

void ColorPickerScrim::addHeaders()
{
    const LayoutRecord pos = m_config.layout("header");
    m_header = TextLook::makeText(m_config.text("header/title"), pos.number("fontSize"), TextLook::WHITE, "center");
    m_header->setFilters({TextLook::outline()});
    const double headerY = roundHalfUp(pos.number("yPos") * stageHeight());
    m_header->setPosition(roundHalfUp((stageWidth() - m_header->width()) / 2), headerY);
    addChild(m_header);
    if (!onFlagShip()) return;
    m_subHeader = TextLook::makeText(m_config.text("subHeader/<env>"), SUB_HEADER_SIZE, TextLook::WHITE, "center");
    m_subHeader->setFilters({TextLook::outline()});
    m_subHeader->setPosition(roundHalfUp((stageWidth() - m_subHeader->width()) / 2),
                             headerY + m_header->textHeight() - SUB_HEADER_RISE);
    addChild(m_subHeader);
}

void ColorPickerScrim::addDoneButton()
{
    if (!onFlagShip()) return;
    m_doneBtn = makeButton(DONE_BUTTON);
    const LayoutRecord pos = m_config.layout(DONE_BUTTON);
    // In this record xPos marks the button's middle, hence the half width taken off.
    m_doneBtn->setPosition(roundHalfUp(pos.number("xPos") * stageWidth() - m_doneBtn->width() / 2),
                           roundHalfUp(pos.number("yPos") * stageHeight()));
    m_doneBtn->addEventListener(MouseEvent::CLICK, *this, DONE_BUTTON, [this](Event&) { close(); });
}

void ColorPickerScrim::addResetButton()
{
    m_resetBtn = onFlagShip() ? makeButton(RESET_BUTTON) : makeButton(RESET_BUTTON, stageWidth() - 2 * EDGE);
    // A first placing only: on the flagship the button hangs below the palette, whose height is
    // known once its picture has come.
    placeResetButton();
    m_resetBtn->addEventListener(MouseEvent::CLICK, *this, RESET_BUTTON, [this](Event&) { resetColor(); });
}

void ColorPickerScrim::placeResetButton()
{
    if (onFlagShip())
        m_resetBtn->setPosition(m_palette->x(), m_palette->y() + m_palette->height() + RESET_GAP);
    else
        m_resetBtn->setPosition(EDGE, roundHalfUp(stageHeight() - m_resetBtn->height() - EDGE));
}

// Opening and closing

void ColorPickerScrim::activate()
{
    // Set before anything can return early, so that deactivate always ends what was started here.
    // Without a compositor the screen still opens, with no avatar or layers to write back.
    m_active = true;
    sendOnStage(ColorEvent::SHOW_COLORIZE_SCRIM);
    const auto& builder = Model::instance().characterBuilder();
    if (!builder) return;
    builder->enableMouse();
    const LayoutRecord pos = m_config.layout("character");
    m_holder->setScale(pos.number("scale"));
    const auto avatar = Model::instance().character();
    m_avatar = avatar;
    // The state is held for the whole build: the carousels told of it may replace the avatar's state.
    const Character::Document state = avatar ? avatar->characterData() : nullptr;
    if (state) builder->buildFromXML(*state, false);
    else builder->clear();
    // Taken right after the build, while the compositor's layers are those of this avatar; the
    // hold that follows keeps deferred redraws from replacing them.
    m_layers = builder->characterAssets();
    builder->hold().take();
    // The piece the palette colours is marked from the opening on; a click on another moves the mark.
    if (const auto target = currentAsset()) target->highlight();
    showCompositor();
    m_holder->setPosition(pos.number("xPos") * stageWidth(), pos.number("yPos") * stageHeight());
}

void ColorPickerScrim::showCompositor()
{
    const auto& builder = Model::instance().characterBuilder();
    builder->setAlpha(1);
    builder->setVisible(true);
    m_holder->addChild(builder);
    // The centring waits a frame and then measures the compositor's width.
    m_centring = Clock::instance().nextFrame(*this, [this] { centreCompositor(); });
}

void ColorPickerScrim::centreCompositor()
{
    const auto& builder = Model::instance().characterBuilder();
    // Within that frame another part may have moved the compositor elsewhere, so its parent is
    // checked first. A width of 200 gives x -100, which puts its middle on the holder's origin.
    if (builder && builder->parent() == m_holder.get()) builder->setPosition(-builder->width() / 2, 0);
}

void ColorPickerScrim::close()
{
    sendOnStage(ColorEvent::HIDE_COLORIZE_SCRIM);
    deactivate();
}

void ColorPickerScrim::onStartOver(Event&)
{
    deactivate();
}

// Reached from close, from a start over and from outside, in any order; only the first call after
// an opening finds m_active set and writes. Sampling ends too, so a press still held does not
// colour on.
void ColorPickerScrim::deactivate()
{
    if (m_active) writeColorsBack();
    m_active = false;
    m_sampling = false;
}

void ColorPickerScrim::writeColorsBack()
{
    const auto& builder = Model::instance().characterBuilder();
    // The screen does not keep the avatar alive. If it is gone its colours are dropped, but the
    // layers and the hold are still let go.
    const auto avatar = m_avatar.lock();
    if (avatar && avatar->characterData())
        avatar->setCharacterData(withLayerColors(*avatar->characterData(), m_layers));
    for (const auto& layer : m_layers)
        if (layer) layer->unHighlight();
    m_layers.clear();
    m_avatar.reset();
    // The release runs waiting redraws at once, inside this call, so the layers and the avatar are
    // let go before it. The avatar's bitmap is refreshed last, when the hold no longer stands.
    if (builder) builder->hold().release();
    if (avatar) avatar->refreshBitmap(true);
}

// Sampling, picking and reset

void ColorPickerScrim::onPaletteDown(MouseEvent& event)
{
    m_sampling = true;
    // Sampled on the press itself, so a click without a move colours as well.
    sample(event);
}

void ColorPickerScrim::onMove(MouseEvent& event)
{
    if (m_sampling) sample(event);
}

void ColorPickerScrim::stopSampling(MouseEvent&)
{
    m_sampling = false;
}

void ColorPickerScrim::sample(const MouseEvent& event)
{
    if (!m_paletteCopy) return;
    // Stage coordinates are turned into the palette's own, which undoes its position and scale:
    // with the palette at x 100, scaleX 2 and its parents at 0, stage x 150 reads pixel 25.
    const Point local = m_palette->globalToLocal({event.stageX(), event.stageY()});
    // The mask drops the alpha byte: 0xFF3366CC becomes 0x3366CC.
    const int color = static_cast<int>(m_paletteCopy->getPixel32(local.x, local.y) & 0xFFFFFF);
    if (const auto target = currentAsset()) target->groupColor(color);
}

void ColorPickerScrim::resetColor()
{
    if (const auto target = currentAsset()) target->groupUnColor();
}

}  // namespace qm
