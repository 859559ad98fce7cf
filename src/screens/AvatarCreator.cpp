/*
 * Runs the creator's screen changes as a set of event handlers on the stage's bus. init() builds
 * the panels and then registers the handlers; a handler makes the panels it needs visible, starts
 * their slides through moveToPosition(), and leaves hiding and follow-up work to the callback of
 * one slide. All slides have the same delay and length, so that one arrival marks the end of the
 * whole change. A newer flow that moves the same panel takes its slide over, and the older flow's
 * callback is then dropped.
 */
#include "screens/AvatarCreator.h"

#include "character/CharacterBuilder.h"
#include "character/CharacterItem.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CarouselEvent.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/ColorEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/model/UnlockDialog.h"
#include "core/tracking/Tracking.h"
#include "platform/display/Stage.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"

namespace qm {

AvatarCreator::AvatarCreator()
{
    Model::instance().setCharacterBuilder(std::make_shared<CharacterBuilder>());
}

AvatarCreator::~AvatarCreator() = default;

bool AvatarCreator::onFlagShip() const
{
    return Model::instance().environment() == Model::FLAG_SHIP;
}

// Does nothing off the stage or on a second call. listen() comes last because the handlers use the
// panels built here without checking them; the start screen alone is still missing then, and
// show(), hide() and moveToPosition() skip a null panel.
void AvatarCreator::init()
{
    if (m_initialised || !stage()) return;
    m_initialised = true;
    buildBackdrop();
    buildPicker();
    m_gallery = std::make_shared<AvatarEditor>();
    addPanel(m_gallery, false);
    m_randomizer = std::make_shared<Randomizer>();
    addPanel(m_randomizer, true);
    m_backgroundScrim = std::make_shared<BackgroundScrim>();
    addPanel(m_backgroundScrim, false);
    m_colorScreen = ColorPickerScrim::create();
    addPanel(m_colorScreen, false);
    buildTopBar();
    listen();
}

void AvatarCreator::buildBackdrop()
{
    m_backdrop = ArtLibrary::instance().create(onFlagShip() ? SITE_BACKDROP_ART : MOBILE_BACKDROP_ART);
    // Without the art m_backdrop stays null, which show() and hide() accept.
    if (!m_backdrop) return;
    // Away from "flagShip" the art is stretched to fill the stage; there it keeps its own size.
    if (!onFlagShip()) {
        m_backdrop->setWidth(stage()->stageWidth());
        m_backdrop->setHeight(stage()->stageHeight());
    }
    m_backdrop->setVisible(false);
    addChild(m_backdrop);
}

void AvatarCreator::buildPicker()
{
    m_picker = std::make_shared<Picker>();
    addPanel(m_picker, false);
    m_toolbar = std::make_shared<PickerUI>();
    // The toolbar is a child of the picker, so its y adds to the picker's. On a stage 800 high
    // both start at 800, which puts the toolbar at 1600; with both at ON_STAGE it sits at 0. Flows
    // therefore have to move the two together.
    m_toolbar->setY(BELOW * stage()->stageHeight());
    m_toolbar->setVisible(false);
    m_picker->addChild(m_toolbar);
}

void AvatarCreator::buildTopBar()
{
    m_topBar = std::make_shared<AvatarCreatorUI>();
    addChild(m_topBar);
    m_topBar->init();
    m_topBar->setVisible(false);
    // On "flagShip" the bar never moves: it is only shown and hidden.
    if (!onFlagShip()) m_topBar->setY(BELOW * stage()->stageHeight());
}

void AvatarCreator::addPanel(const DisplayObjectPtr& panel, bool shown)
{
    // The height comes from this container's stage, as the panel itself is not on it yet.
    panel->setY(BELOW * stage()->stageHeight());
    panel->setVisible(shown);
    addChild(panel);
}

void AvatarCreator::listen()
{
    Stage& bus = *stage();
    bus.addEventListener(CategoryEvent::CREATION_COMPLETE, this, &AvatarCreator::onCreationComplete);
    bus.addEventListener(CharacterEvent::BEGIN, this, &AvatarCreator::onBegin);
    bus.addEventListener(EditCharacterEvent::BEGIN_EDITING, this, &AvatarCreator::onBegin);
    bus.addEventListener(CategoryEvent::EDIT_AVATAR, this, &AvatarCreator::onEditAvatar);
    bus.addEventListener(CategoryEvent::RANDOM, this, &AvatarCreator::onRandom);
    bus.addEventListener(CharacterEvent::START_OVER, this, &AvatarCreator::onStartOver);
    bus.addEventListener(CategoryEvent::RANDOM_COMPLETE, this, &AvatarCreator::onStartOver);
    bus.addEventListener(SaveShareEvent::SHOW_BG_SCRIM, this, &AvatarCreator::onShowBackgroundScrim);
    bus.addEventListener(SaveShareEvent::HIDE_BG_SCRIM, this, &AvatarCreator::onHideBackgroundScrim);
    bus.addEventListener(ColorEvent::SHOW_COLORIZE_SCRIM, this, &AvatarCreator::onShowColorScreen);
    bus.addEventListener(ColorEvent::HIDE_COLORIZE_SCRIM, this, &AvatarCreator::onHideColorScreen);
    bus.addEventListener(CategoryEvent::SET_CATEGORY, this, &AvatarCreator::onSetCategory);
}

// The goal is the position times the stage height: on a stage 800 high ABOVE is -800, ON_STAGE 0
// and BELOW 800. Just y is tweened, so a fade on the same panel runs on beside the slide. With a
// null panel or off the stage nothing moves and onComplete is never called, so work that must
// happen in any case does not belong in the callback.
void AvatarCreator::moveToPosition(DisplayObject* panel, int position, std::function<void()> onComplete)
{
    if (!panel || !stage()) return;
    trackArrival(panel, position);
    const double goal = position * stage()->stageHeight();
    std::function<void()> arrived;
    if (onComplete) {
        // The steps passed in hold a bare `this`; the weak pointer keeps them from running once
        // the container is gone. It also means the container must be owned by a shared pointer, or
        // the check fails and no step ever runs.
        arrived = [self = weak_from_this(), step = std::move(onComplete)] {
            if (!self.expired()) step();
        };
    }
    Tweener::instance().to(*panel, SLIDE_SECONDS, TweenProperties{.y = goal}, ease::inOutExpo, SLIDE_DELAY_SECONDS,
                           std::move(arrived));
}

void AvatarCreator::moveAll(std::initializer_list<DisplayObject*> panels, int position)
{
    for (DisplayObject* panel : panels) moveToPosition(panel, position);
}

// Counts the page view when the slide is asked for, not when it ends, so a slide that is later
// taken over has been counted already. The start screen and the randomiser are the two panels
// counted, and in the MOBILE_APP environment neither is.
void AvatarCreator::trackArrival(const DisplayObject* panel, int position) const
{
    if (position != ON_STAGE || Model::instance().environment() == Model::MOBILE_APP) return;
    if (panel == m_startScreen.get()) Tracking::instance().trackPageView(START_PAGE_VIEW);
    if (panel == m_randomizer.get()) Tracking::instance().trackPageView(RANDOMIZER_PAGE_VIEW);
}

void AvatarCreator::show(std::initializer_list<DisplayObject*> panels)
{
    for (DisplayObject* panel : panels)
        if (panel) panel->setVisible(true);
}

void AvatarCreator::hide(std::initializer_list<DisplayObject*> panels)
{
    // A fade still running would otherwise bring the panel back once it ends.
    for (DisplayObject* panel : panels) {
        if (!panel) continue;
        // Just the alpha channel is stopped: a slide of the panel goes on unseen and still runs
        // its callback.
        Tweener::instance().killTweensOf(*panel, TweenProperties::ALPHA);
        panel->setVisible(false);
    }
}

// --- the intro ----------------------------------------------------------------------------------------------

void AvatarCreator::onCreationComplete(Event&)
{
    // Stops listening first, so that a repeated announcement cannot build a second start screen.
    stage()->removeEventListener(CategoryEvent::CREATION_COMPLETE, this, &AvatarCreator::onCreationComplete);
    m_startScreen = std::make_shared<StartScreen>();
    m_startScreen->setY(BELOW * stage()->stageHeight());
    addChild(m_startScreen);
    m_startScreen->init();
    // The slide starts at once: the pages are built, and every frame of waiting is a frame of start-up.
    moveToPosition(m_startScreen.get(), ON_STAGE, [this] {
        m_startScreen->setupChars();
        m_picker->onBodySelect(0);
    });
}

// --- into the builder ---------------------------------------------------------------------------------------

void AvatarCreator::onBegin(Event&)
{
    // The top bar's pieces begin to fade in now, while the builder itself waits for half a second.
    m_topBar->setupFlowButtonFunctons();
    // A newer start restarts the wait; a start over in the meantime cancels it (the builder would come in
    // over the start screen with its editing turned off).
    m_builderWait.cancel();
    // callLater() counts in milliseconds: 0.5 seconds become 500.
    m_builderWait = Clock::instance().callLater(*this, BUILDER_WAIT_SECONDS * 1000, [this] { slideInBuilder(); });
}

void AvatarCreator::slideInBuilder()
{
    hide({m_backgroundScrim.get()});
    show({m_picker.get(), m_toolbar.get(), m_backdrop.get(), m_topBar.get()});
    // The gallery is put on the stage first, so that it leaves downwards from there even if it was
    // parked above or below.
    m_gallery->setY(0);
    // The panels being left stay visible until this slide ends; arrivedInBuilder() then hides
    // them.
    moveToPosition(m_startScreen.get(), ABOVE, [this] { arrivedInBuilder(); });
    moveAll({m_picker.get(), m_toolbar.get(), m_topBar.get()}, ON_STAGE);
    moveAll({m_gallery.get(), m_randomizer.get(), m_backgroundScrim.get()}, BELOW);
}

void AvatarCreator::arrivedInBuilder()
{
    hide({m_gallery.get(), m_startScreen.get(), m_randomizer.get()});
    Model& model = Model::instance();
    const std::shared_ptr<UnlockDialog> unlock = model.unlockScrimRef();
    // The list is asked for once in the life of this container. The flag is set after these
    // checks, so a user who logs in later still gets the list on the next arrival in the builder.
    if (!model.loggedIn() || m_unlockListRequested || !unlock) return;
    m_unlockListRequested = true;
    unlock->getUnlockedList();
}

// --- gallery and randomiser ---------------------------------------------------------------------------------

void AvatarCreator::onEditAvatar(Event&)
{
    show({m_gallery.get(), m_backdrop.get(), m_topBar.get()});
    moveToPosition(m_gallery.get(), ON_STAGE);
    moveToPosition(m_randomizer.get(), ABOVE);
    moveToPosition(m_picker.get(), BELOW);
    moveToPosition(m_toolbar.get(), BELOW);
    // On "flagShip" the bar stays, with its flow pieces turned off below; elsewhere the whole bar
    // slides out and is hidden on arrival.
    moveToPosition(m_topBar.get(), onFlagShip() ? ON_STAGE : ABOVE);
    if (onFlagShip()) m_topBar->setupScrimButtonFunctons();
    moveToPosition(m_startScreen.get(), ABOVE, [this] {
        hide({m_picker.get(), m_toolbar.get(), m_startScreen.get(), m_randomizer.get()});
        if (!onFlagShip()) hide({m_topBar.get()});
    });
}

void AvatarCreator::onRandom(Event&)
{
    m_randomizer->activate();
    show({m_randomizer.get(), m_backdrop.get()});
    if (onFlagShip()) {
        moveToPosition(m_topBar.get(), ON_STAGE);
        show({m_topBar.get()});
        m_topBar->setupScrimButtonFunctons();
    } else {
        hide({m_topBar.get()});
    }
    moveToPosition(m_startScreen.get(), ABOVE);
    // The callback hangs on the randomiser's own slide, so a start over during it, which sends the
    // randomiser BELOW, also keeps randomize() from running.
    moveToPosition(m_randomizer.get(), ON_STAGE, [this] {
        m_randomizer->randomize();
        hide({m_picker.get(), m_toolbar.get(), m_startScreen.get()});
    });
}

// --- start over ---------------------------------------------------------------------------------------------

void AvatarCreator::onStartOver(Event&)
{
    m_builderWait.cancel();
    show({m_startScreen.get()});
    m_randomizer->deactivate();
    // The panels are hidden and the items reset in backAtStart(), after the slide, so the old
    // screen stays whole while it moves out. If another flow moves the start screen first, that
    // clean-up does not run.
    moveToPosition(m_startScreen.get(), ON_STAGE, [this] { backAtStart(); });
    moveAll({m_colorScreen.get(), m_picker.get(), m_toolbar.get(), m_randomizer.get(), m_gallery.get(),
             m_backgroundScrim.get()},
            BELOW);
    if (!onFlagShip()) {
        moveToPosition(m_topBar.get(), BELOW);
        if (m_colorScreen->isActive()) m_colorScreen->deactivate();
    }
    // Resets the catalogue's state at once, without waiting for the slide.
    m_topBar->uiStartOver();
}

// A flow started while the intro still slid in took the intro's arrival over: the samples come at this
// arrival then (they are made once).
void AvatarCreator::backAtStart()
{
    CarouselEvent deselect(CarouselEvent::DESELECT_ALL);
    stage()->dispatchEvent(deselect);
    hide({m_gallery.get(), m_randomizer.get(), m_picker.get(), m_toolbar.get(), m_backdrop.get(), m_topBar.get(),
          m_backgroundScrim.get()});
    // Skin items are left out and keep their colour.
    for (const auto& item : AssetManager::instance().characterItems())
        if (!item->isSkin()) item->unColorize();
    m_startScreen->setupChars();
}

// --- screens opened from the builder ------------------------------------------------------------------------

void AvatarCreator::onShowBackgroundScrim(Event&)
{
    openOverBuilder(m_backgroundScrim.get());
}

void AvatarCreator::onHideBackgroundScrim(Event&)
{
    closeIntoBuilder(m_backgroundScrim.get());
}

void AvatarCreator::onShowColorScreen(Event&)
{
    openOverBuilder(m_colorScreen.get());
}

void AvatarCreator::onHideColorScreen(Event&)
{
    closeIntoBuilder(m_colorScreen.get());
}

// Shared by the compositor panel and the colour screen. The builder moves up and is hidden once
// the screen covers it; the bar's flow pieces go at once, so they cannot be used meanwhile.
void AvatarCreator::openOverBuilder(DisplayObject* screen)
{
    show({screen});
    m_topBar->setupScrimButtonFunctons();
    moveToPosition(screen, ON_STAGE, [this] { hide({m_picker.get(), m_toolbar.get()}); });
    moveToPosition(m_picker.get(), ABOVE);
    moveToPosition(m_toolbar.get(), ABOVE);
}

// The toolbar comes back as the page shows it: on the save and share page it stays hidden, out of reach.
void AvatarCreator::closeIntoBuilder(DisplayObject* screen)
{
    show({m_picker.get()});
    // The picker still knows its page while hidden, so the toolbar's state is worked out anew from
    // it and set directly, without a fade.
    const double alpha = toolbarAlpha(m_picker->category());
    m_toolbar->setAlpha(alpha);
    m_toolbar->setVisible(alpha > 0);
    moveToPosition(screen, BELOW, [this] { backInBuilder(); });
    moveToPosition(m_picker.get(), ON_STAGE);
    moveToPosition(m_toolbar.get(), ON_STAGE);
}

// The bar's flow pieces come back after the screen has left. Opening the same screen again during
// its way out takes the slide over, and they stay off.
void AvatarCreator::backInBuilder()
{
    hide({m_backgroundScrim.get()});
    m_topBar->setupFlowButtonFunctons();
}

void AvatarCreator::onSetCategory(CategoryEvent& event)
{
    // Before the picker has pages there is no last page to compare with, so the toolbar is left as
    // it is.
    if (!m_picker->isBuilt() || m_picker->categories().empty()) return;
    // A newer page change takes over a fade still running, so quick changes end in the state of
    // the last one.
    Tweener::instance().to(*m_toolbar, TOOLBAR_FADE_SECONDS,
                           TweenProperties{.alphaWithVisibility = toolbarAlpha(event.category())});
}

// The first stack's size gives the number of pages, and the last of them hides the toolbar: with 7
// pages, page 6 gives 0 and pages 0 to 5 give 1. Without stacks the answer is 1.
double AvatarCreator::toolbarAlpha(int page) const
{
    const auto& stacks = m_picker->categories();
    return !stacks.empty() && page == static_cast<int>(stacks.front().size()) - 1 ? 0.0 : 1.0;
}

}  // namespace qm
