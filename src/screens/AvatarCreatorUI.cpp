/*
 * Builds the top bar from the configuration and turns its clicks into events on the stage's bus.
 * It changes no screen itself: AvatarCreator hears the start over event, moves the panels and
 * calls back uiStartOver(), and it switches the flow pieces (drop-down, save button, shade) on and
 * off as screens come and go. Page changes return through onSetCategory(), so the drop-down
 * follows them whoever sent them.
 */
#include "screens/AvatarCreatorUI.h"

#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"

namespace qm {

namespace {

// Half-width buttons are this much narrower than half the stage, and the right one starts this far past the
// centre on the phone layouts, so the two keep apart.
constexpr double HALF_WIDTH_GAP = 8;
constexpr double RIGHT_HALF_OFFSET = 2;

}  // namespace

AvatarCreatorUI::AvatarCreatorUI() = default;

AvatarCreatorUI::~AvatarCreatorUI() = default;

// Needs the bar to be on the stage already, since stage() is used unchecked; AvatarCreator adds
// the bar before calling this.
void AvatarCreatorUI::init()
{
    const Stage& onStage = *stage();
    if (!onFlagShip()) {
        m_shade = ArtLibrary::instance().create(SHADE_ART);
        if (m_shade) {
            m_shade->setWidth(onStage.stageWidth());
            addChild(m_shade);
        }
    }
    m_cover = ArtLibrary::instance().create(COVER_ART);
    // An empty symbol replaces missing art, so after init() m_cover is always set.
    if (!m_cover) m_cover = std::make_shared<ArtSymbol>();
    // The cover is tinted black and stays invisible until showScrimBG() fades it in. It is added
    // before the drop-down and the buttons, so it lies beneath them.
    m_cover->setColorTransform(ColorTransform::tint(0x000000));
    m_cover->setAlpha(0);
    m_cover->setVisible(false);
    addChild(m_cover);

    m_nav = std::make_shared<DropDownBtn>();
    m_nav->setName("nav");
    addChild(m_nav);
    // The drop-down's entries come from the site data, under "nav" in the child named after the
    // environment; without site data none are set.
    const Model& model = Model::instance();
    if (const auto& siteData = model.siteDataXML())
        m_nav->setSubItems(siteData->document_element().child("nav").child(model.environment().c_str()));
    m_nav->addEventListener(MouseEvent::CLICK, this, &AvatarCreatorUI::onNavClick);
    m_save = addButton("save");
    m_save->addEventListener(MouseEvent::CLICK, this, &AvatarCreatorUI::onSaveClick);
    // Elsewhere these three pointers stay null, and buttons() leaves them out.
    if (onFlagShip()) {
        m_help = addButton("help");
        m_help->addEventListener(MouseEvent::CLICK, this, &AvatarCreatorUI::onHelpClick);
        m_sound = addButton("sound");
        m_startOver = addButton("startOver");
        m_startOver->addEventListener(MouseEvent::CLICK, this, &AvatarCreatorUI::onStartOverClick);
    }

    stage()->addEventListener(CategoryEvent::SET_CATEGORY, this, &AvatarCreatorUI::onSetCategory);

    layOut(*m_nav, "nav");
    for (const BasicBtnPtr& button : buttons()) layOut(*button, button->name());
}

// Fades the flow pieces in together with their visibility, taking over whatever fade still runs on
// them.
void AvatarCreatorUI::setupFlowButtonFunctons()
{
    for (DisplayObject* piece : flowPieces())
        Tweener::instance().to(*piece, FLOW_FADE_SECONDS, {.alphaWithVisibility = 1});
}

// A zero-length tween, so that a fade-in still running gives the pieces up at once.
void AvatarCreatorUI::setupScrimButtonFunctons()
{
    for (DisplayObject* piece : flowPieces()) Tweener::instance().to(*piece, 0, {.alphaWithVisibility = 0});
}

void AvatarCreatorUI::showScrimBG(double seconds, Ease ease)
{
    if (!m_cover || !stage()) return;
    // The size is taken anew at each call, so the cover fits the stage as it is now.
    m_cover->setPosition(0, 0);
    m_cover->setWidth(stage()->stageWidth());
    m_cover->setHeight(stage()->stageHeight());
    Tweener::instance().to(*m_cover, seconds, {.alphaWithVisibility = COVER_ALPHA}, ease);
}

void AvatarCreatorUI::hideScrimBG(double seconds, Ease ease)
{
    if (m_cover) Tweener::instance().to(*m_cover, seconds, {.alphaWithVisibility = 0}, ease);
}

// Announces nothing. AvatarCreator calls this while handling a start over, so sending that event
// from here would start the handling again without end.
void AvatarCreatorUI::uiStartOver()
{
    AssetManager::instance().startOver();
}

void AvatarCreatorUI::startOverClickHandler()
{
    CharacterEvent startOver(CharacterEvent::START_OVER);
    announce(startOver);
}

bool AvatarCreatorUI::onFlagShip() const
{
    return Model::instance().environment() == Model::FLAG_SHIP;
}

BasicBtnPtr AvatarCreatorUI::addButton(const std::string& name)
{
    auto button = std::make_shared<BasicBtn>();
    button->setName(name);
    addChild(button);
    return button;
}

// Places one button from its configuration. On a stage 640 wide a "width" of 0.5 gives 320. A
// button that fits its text takes 320 as its width, and any other gets 320 - 8 = 312. A right-hand
// button of the second kind ignores xPos and starts at 320, or at 322 away from "flagShip".
template <class Button>
void AvatarCreatorUI::layOut(Button& button, const std::string& name)
{
    const ConfigReader settings = Model::instance().appConfig().section(CONFIG_SECTION);
    const LayoutRecord place = settings.layout(name);
    SizeObject style = settings.sizeObject(name);
    const double stageWidth = stage()->stageWidth();
    const double width = roundHalfUp(stageWidth * place.number("width"));
    const bool fitsText = place.text("relative") == "text";
    const bool right = style.justify == "right";
    style.width = fitsText ? width : width - HALF_WIDTH_GAP;
    // Size and title are set before x is worked out, because a right-aligned text button is placed
    // by its resulting width: on a stage 640 wide, with xPos 10 and a width of 90, x is 640 - 10 -
    // 90 = 540.
    button.setSizeObject(style);
    button.setBtnTitle(style.label);
    double x = place.number("xPos");
    if (right && fitsText) x = stageWidth - x - button.width();
    if (right && !fitsText) x = roundHalfUp(stageWidth / 2) + (onFlagShip() ? 0 : RIGHT_HALF_OFFSET);
    button.setPosition(x, place.number("yPos"));
}

// The drop-down is of another type and is not among these, which is why init() lays it out
// separately.
std::vector<BasicBtnPtr> AvatarCreatorUI::buttons() const
{
    std::vector<BasicBtnPtr> made;
    for (const BasicBtnPtr& button : {m_save, m_help, m_sound, m_startOver})
        if (button) made.push_back(button);
    return made;
}

// Gives bare pointers for immediate use; pieces that were not made, such as the shade on
// "flagShip", are left out.
std::vector<DisplayObject*> AvatarCreatorUI::flowPieces() const
{
    std::vector<DisplayObject*> pieces;
    for (DisplayObject* piece : {static_cast<DisplayObject*>(m_nav.get()), static_cast<DisplayObject*>(m_save.get()),
                                 static_cast<DisplayObject*>(m_shade.get())})
        if (piece) pieces.push_back(piece);
    return pieces;
}

// Off the stage there is no bus, and the event is dropped.
void AvatarCreatorUI::announce(Event& event)
{
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

void AvatarCreatorUI::onNavClick(MouseEvent&)
{
    // The last index is the top of the stack, so the drop-down lies over the cover and the other
    // buttons.
    setChildIndex(m_nav.get(), numChildren() - 1);
}

// The event also comes back to this bar: onSetCategory() then selects the page in the drop-down,
// just as for a change made elsewhere.
void AvatarCreatorUI::onSaveClick(MouseEvent&)
{
    CategoryEvent saveShare(CategoryEvent::SET_CATEGORY, SAVE_SHARE_PAGE);
    announce(saveShare);
}

void AvatarCreatorUI::onHelpClick(MouseEvent&)
{
    SaveShareEvent help(SaveShareEvent::HELPSCEEN_SHOW);
    announce(help);
}

void AvatarCreatorUI::onStartOverClick(MouseEvent&)
{
    startOverClickHandler();
}

// Page -2 from any sender is a start over.
void AvatarCreatorUI::onSetCategory(CategoryEvent& event)
{
    if (event.category() == DropDownBtn::START_OVER_ID) {
        // Returns before the selection below, so the drop-down is never asked to select page -2.
        startOverClickHandler();
        return;
    }
    if (m_nav) m_nav->selected(event.category());
}

}  // namespace qm
