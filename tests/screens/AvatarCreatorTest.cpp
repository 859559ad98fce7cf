/*
 * Takes the screen controller through its flows in three environments and checks which panels
 * show, where they stand and what is sent. Most tests let the start screen arrive, send the events
 * that the screens would send, let the slides settle and compare the description of the shown
 * panels. Others stop in the middle of a slide, because many rules are about what happens at once
 * and what waits for the arrival. Where characters are dressed, the pictures have to be delivered
 * by hand before the result can be read.
 */
#include "character/CharacterItem.h"
#include "character/CharacterXml.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CarouselEvent.h"
#include "core/model/UnlockDialog.h"
#include "core/tracking/Tracking.h"
#include "core/device/MobileData.h"
#include "dialogs/SaveAskScrim.h"
#include "dialogs/UnlockScrim.h"
#include "screens/AvatarCreatorFixture.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

// Stands in for the real unlock dialog and counts how often the list is asked for.
class RecordingUnlockDialog : public UnlockDialog {
public:
    void getUnlockedList() override { ++asked; }
    int asked = 0;
};

class AvatarCreatorTest : public AvatarCreatorFixture, public ::testing::WithParamInterface<std::string> {
protected:
    AvatarCreatorTest() : AvatarCreatorFixture(GetParam())
    {
        // Listens on the stage from before the pages are built, so the count covers the whole run.
        // m_listener is the owner of the registration.
        stage().addEventListener(CarouselEvent::DESELECT_ALL, m_listener, "deselect", [this](Event&) { ++m_deselects; });
    }

    bool onDevice() const { return GetParam() == Model::MOBILE_APP; }

    // Goes into the builder and waits until it stands still: 2000 ms cover the builder's wait of
    // 500 and the slide of 1100.
    void intoBuilder()
    {
        begin();
        settle();
    }
    // Turns to a page of the builder and waits 400 ms, by which time the toolbar's fade has ended.
    void pageTo(int page)
    {
        category(CategoryEvent::SET_CATEGORY, page);
        harness().advance(400);
    }
    // The share page is the last one in the first list of categories. The list must not be empty,
    // or this gives -1.
    int sharePage() const { return static_cast<int>(creator().picker()->categories().front().size()) - 1; }

    ListenerOwner m_listener;
    int m_deselects = 0;
};

INSTANTIATE_TEST_SUITE_P(Environments, AvatarCreatorTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace

TEST_P(AvatarCreatorTest, BeforeThePagesAreBuiltNoPanelShowsAndTheRunHasOneCompositor)
{
    // A second controller beside the fixture's, whose pages are already built. No frame runs after
    // its init, so its own pages are still missing.
    auto early = std::make_shared<AvatarCreator>();
    const auto compositor = Model::instance().characterBuilder();
    EXPECT_NE(compositor, nullptr);
    stage().addChild(early);
    early->init();
    EXPECT_EQ(early->startScreen(), nullptr);
    // The randomiser is left out because it may be visible; it is out of sight by its place below
    // the stage instead.
    for (int i = 0; i < early->numChildren(); ++i)
        if (early->getChildAt(i) != early->randomizer()) {
            EXPECT_FALSE(early->getChildAt(i)->visible()) << i;
        }
    EXPECT_EQ(early->randomizer()->y(), stage().stageHeight()) << "the randomiser waits below the stage";
}

TEST_P(AvatarCreatorTest, TheIntroSlidesTheStartScreenInOnTopThenBringsInTheSamplesAndTheFirstBodyType)
{
    ASSERT_NE(creator().startScreen(), nullptr);
    EXPECT_EQ(creator().getChildAt(creator().numChildren() - 1), creator().startScreen()) << "above every panel";
    // The slide has been started, but no frame has moved the screen yet.
    EXPECT_EQ(creator().startScreen()->y(), stage().stageHeight());
    // Just past the middle of the 1100 ms slide, so the screen must be on its way, neither below
    // the stage nor in place.
    harness().advance(600);
    EXPECT_GT(creator().startScreen()->y(), 0);
    EXPECT_LT(creator().startScreen()->y(), stage().stageHeight());
    EXPECT_EQ(creator().startScreen()->samples()[0], nullptr) << "the samples wait for the arrival";
    // Another body type made live meanwhile: the arrival is what brings the first one back.
    creator().picker()->onBodySelect(2);
    harness().advance(600);
    // The toolbar's place adds to that of the picker it belongs to: both are one stage height
    // down, which makes 2.
    EXPECT_EQ(showing(), "picker@1 toolbar@2 randomizer@1 start@0");
    EXPECT_EQ(creator().startScreen()->samples()[0] != nullptr, onFlagShip());
    EXPECT_EQ(creator().picker()->bodyTypeId(), 0);
    EXPECT_EQ(Model::instance().bodyTypeId(), 0);
}

// The start screen's buttons answer from the moment they come onto the stage, while the screen still slides in.
// A flow left from there takes the intro's slide over; the samples then come when the screen first arrives.
TEST_P(AvatarCreatorTest, AButtonClickedWhileTheStartScreenSlidesInStartsItsFlowAndTheSamplesComeAtTheFirstArrival)
{
    const StartScreen& screen = *creator().startScreen();
    const BasicBtn& random = *screen.randomizerButton();
    // Tells whether the middle of the button has come above the lower edge of the stage, which is
    // where a click would hit it.
    const auto centreOnStage = [&] {
        const Rectangle bounds = random.getBounds(nullptr);
        return bounds.y + bounds.height / 2 < stage().stageHeight();
    };
    // Steps single frames to catch the earliest moment at which a click can hit. The limit of 200
    // keeps a button that never comes from hanging the test, and the assertion after the loop
    // reports that case.
    for (int frame = 0; frame < 200 && !centreOnStage(); ++frame) harness().advanceFrames(1);
    ASSERT_TRUE(centreOnStage());
    ASSERT_GT(screen.y(), 0) << "the screen is still sliding in";
    savePng("start-screen-sliding-in-" + GetParam() + ".png");
    click(random);
    EXPECT_EQ(sent(), (std::vector<std::string>{CategoryEvent::RANDOM + " -1"}));
    settle();
    EXPECT_EQ(onStage(), withFlagShipBar("backdrop randomizer@0{bar}"));
    EXPECT_EQ(screen.samples()[0], nullptr) << "the intro never arrived";
    // The samples were still owed, as the random flow took over the intro's slide. This first real
    // arrival on the start screen has to bring them in.
    startOver();
    settle();
    EXPECT_EQ(showing(), "start@0");
    EXPECT_EQ(screen.samples()[0] != nullptr, onFlagShip());
}

TEST_P(AvatarCreatorTest, ASecondAnnouncementOfBuiltPagesAndASecondInitBuildNothingMore)
{
    arriveAtStart();
    // Holds the screen itself, so that a rebuilt one would be noticed even if the number of
    // children stayed the same.
    const StartScreenPtr first = creator().startScreen();
    const int children = creator().numChildren();
    category(CategoryEvent::CREATION_COMPLETE);
    creator().init();
    settle();
    EXPECT_EQ(creator().startScreen(), first);
    EXPECT_EQ(creator().numChildren(), children);
    EXPECT_EQ(showing(), "picker@1 toolbar@2 randomizer@1 start@0");
}

TEST_P(AvatarCreatorTest, TheStartAndRandomiserPageViewsAreSentOnTheWebEachTimeASlideInStarts)
{
    // Counts the tracking requests sent so far for one page, at most one for each request.
    const auto views = [this](const std::string& page) {
        // The colons of the page name are percent-encoded in the address, hence %3A.
        const std::string name = "pageName=quillmoor%3Aavatar%3A" + page;
        int count = 0;
        for (std::size_t i = 0; i < transport().requestCount(); ++i) {
            const std::string& url = transport().request(i).request().url;
            const std::size_t at = url.find(name);
            const std::size_t end = at + name.size();
            // The name has to end at the end of the address or at the next parameter, so a longer
            // page name with the same beginning is not counted.
            count += at != std::string::npos && (end == url.size() || url[end] == '&') ? 1 : 0;
        }
        return count;
    };
    // The device sends no page views at all, so doubling this number further down keeps 0 there
    // and gives 2 on the web.
    const int expected = onDevice() ? 0 : 1;
    EXPECT_EQ(views("start"), expected) << "the intro's slide starts as soon as the pages are built, and counts";
    category(CategoryEvent::RANDOM, -1);
    EXPECT_EQ(views("randomizer"), expected) << "sent as the slide starts";
    settle();
    category(CategoryEvent::RANDOM_COMPLETE);
    EXPECT_EQ(views("start"), 2 * expected);
    settle();
    category(CategoryEvent::RANDOM, -1);
    EXPECT_EQ(views("randomizer"), 2 * expected);
}

TEST_P(AvatarCreatorTest, TheUnlockListIsAskedForAtTheFirstArrivalInTheBuilderWhileSignedInAndNeverAgain)
{
    auto unlock = std::make_shared<RecordingUnlockDialog>();
    // Put in before the builder is first reached, so that every request for the list lands in the
    // counter.
    Model::instance().setUnlockScrimRef(unlock);
    arriveAtStart();
    intoBuilder();
    EXPECT_EQ(unlock->asked, 0) << "signed out";
    EXPECT_FALSE(creator().unlockListRequested());

    // The signed-out visit must not have used up the single request: after signing in, the next
    // arrival still makes it.
    Model::instance().setLoggedIn(true);
    beginEditing();
    EXPECT_EQ(unlock->asked, 0) << "only once the builder has arrived";
    settle();
    EXPECT_EQ(unlock->asked, 1);
    // Leaves the builder and arrives a second time, still signed in; the count has to stay at 1.
    startOver();
    settle();
    intoBuilder();
    EXPECT_EQ(unlock->asked, 1);
}

TEST_P(AvatarCreatorTest, ANewerStartOfTheBuilderRestartsItsWait)
{
    arriveAtStart();
    begin();
    harness().advance(300);
    beginEditing();
    // 700 ms after the first start and 400 after the second. The first wait of 500 would be over,
    // while the restarted one lasts until 800, so the start screen has not moved yet.
    harness().advance(400);
    EXPECT_EQ(creator().startScreen()->y(), 0) << "the first wait would have ended by now";
    // The remaining 100 ms of the wait, then the whole slide.
    harness().advance(100 + SLIDE_MS);
    EXPECT_EQ(showing(), "backdrop picker@0 toolbar@0 topbar@0");
}

TEST_P(AvatarCreatorTest, OnFlagShipTheTopBarStaysOnTheStageElsewhereItLeavesWithTheBuilder)
{
    const AvatarCreatorUI& bar = *creator().topBar();
    // The place of the bar in stage heights: -1 is above the stage, 0 on it and 1 below it.
    const auto place = [&bar, this] { return bar.y() / stage().stageHeight(); };
    arriveAtStart();
    EXPECT_FALSE(bar.visible());
    EXPECT_EQ(place(), onFlagShip() ? 0 : 1);

    intoBuilder();
    EXPECT_TRUE(bar.visible());
    EXPECT_EQ(place(), 0);
    EXPECT_TRUE(bar.save()->visible()) << "the flow buttons";

    category(CategoryEvent::EDIT_AVATAR, 0);
    // On the flagship the bar remains in view during the change, so its buttons must switch at
    // once. Elsewhere the bar leaves upwards together with the builder.
    if (onFlagShip()) {
        EXPECT_FALSE(bar.save()->visible()) << "the scrim buttons at once";
    }
    settle();
    EXPECT_EQ(bar.visible(), onFlagShip());
    EXPECT_EQ(place(), onFlagShip() ? 0 : -1);

    startOver();
    settle();
    EXPECT_FALSE(bar.visible());
    // Elsewhere the bar is back below the stage, ready to come in from there with the next visit
    // to the builder.
    EXPECT_EQ(place(), onFlagShip() ? 0 : 1);

    category(CategoryEvent::RANDOM, -1);
    EXPECT_EQ(bar.visible(), onFlagShip()) << "elsewhere hidden at once";
    if (onFlagShip()) {
        EXPECT_FALSE(bar.save()->visible()) << "the scrim buttons";
    }
    settle();
    EXPECT_EQ(place(), onFlagShip() ? 0 : 1);
}

TEST_P(AvatarCreatorTest, TheFlowButtonsGoAtOnceWhenAScreenOpensOverTheBuilderAndComeBackOnceItHasLeft)
{
    arriveAtStart();
    intoBuilder();
    const AvatarCreatorUI& bar = *creator().topBar();
    saveShare(SaveShareEvent::SHOW_BG_SCRIM);
    EXPECT_FALSE(bar.save()->visible());
    settle();
    saveShare(SaveShareEvent::HIDE_BG_SCRIM);
    // Stops 200 ms before the end of the slide, while the compositor panel is still leaving.
    harness().advance(SLIDE_MS - 200);
    EXPECT_FALSE(bar.save()->visible()) << "not before the compositor panel has left";
    settle();
    EXPECT_TRUE(bar.save()->visible());
    EXPECT_EQ(bar.save()->alpha(), 1);
}

TEST_P(AvatarCreatorTest, TheCompositorsBackButtonIsClearOfTheTopBarAndLeadsBackIntoTheBuilder)
{
    arriveAtStart();
    intoBuilder();
    saveShare(SaveShareEvent::SHOW_BG_SCRIM);
    settle();
    // The click goes to the button's place on the stage rather than to the button itself, so a top
    // bar lying over it would take the click and the test would fail.
    const Rectangle back = creator().backgroundScrim()->closeBtn()->getBounds(&stage());
    harness().click(back.x + back.width / 2, back.y + back.height / 2);
    settle();
    EXPECT_EQ(showing(), "backdrop picker@0 toolbar@0 topbar@0") << "the builder, not the start screen";
}

TEST_P(AvatarCreatorTest, TheToolbarFadesOutOnTheSharePageAndBackInOnAnyOther)
{
    arriveAtStart();
    intoBuilder();
    pageTo(sharePage());
    EXPECT_FALSE(creator().toolbar()->visible());
    EXPECT_EQ(creator().toolbar()->alpha(), 0);
    // Leaving the share page has to restore both: visible alone would leave a toolbar with alpha
    // 0.
    pageTo(2);
    EXPECT_TRUE(creator().toolbar()->visible());
    EXPECT_EQ(creator().toolbar()->alpha(), 1);
}

// The compositor opens from the share page: coming back there, the toolbar stays out of sight and out of reach.
TEST_P(AvatarCreatorTest, BackFromTheCompositorOnTheSharePageTheToolbarStaysHiddenUntilAnotherPage)
{
    arriveAtStart();
    intoBuilder();
    pageTo(sharePage());
    saveShare(SaveShareEvent::SHOW_BG_SCRIM);
    settle();
    saveShare(SaveShareEvent::HIDE_BG_SCRIM);
    settle();
    ASSERT_TRUE(creator().picker()->visible());
    EXPECT_FALSE(creator().toolbar()->visible());
    const Rectangle undo = creator().toolbar()->undoBtn()->getBounds(nullptr);
    // Tests the spot where the undo button would be. Walking up through the parents finds the
    // toolbar whichever of its parts was hit; hitting nothing passes as well.
    const DisplayObject* hit = harness().input().hitTest(undo.x + undo.width / 2, undo.y + undo.height / 2);
    for (; hit; hit = hit->parent()) EXPECT_NE(hit, creator().toolbar().get()) << "no button of the toolbar takes clicks";
    pageTo(2);
    EXPECT_TRUE(creator().toolbar()->visible());
    EXPECT_EQ(creator().toolbar()->alpha(), 1);
}

TEST_P(AvatarCreatorTest, AFadeOfTheToolbarStillRunningDoesNotBringItBackOnceAScreenOverTheBuilderHidIt)
{
    arriveAtStart();
    intoBuilder();
    pageTo(sharePage());
    saveShare(SaveShareEvent::SHOW_BG_SCRIM);
    // The slide that hides the builder ends at 1100 ms. The page change therefore starts a fade-in
    // 100 ms before that, and the fade is still running when the toolbar is hidden.
    harness().advance(1000);
    category(CategoryEvent::SET_CATEGORY, 2);
    settle();
    EXPECT_FALSE(creator().toolbar()->visible());
    EXPECT_FALSE(creator().picker()->visible());
}

TEST_P(AvatarCreatorTest, StartOverOnTheStartScreenKeepsItInPlaceAndRunsItsArrivalAgain)
{
    arriveAtStart();
    startOver();
    // Too early for the arrival: although the screen has no way to go, the slide takes its full
    // 1100 ms, and the deselection comes only after it. The intro's arrival has sent none.
    harness().advance(600);
    EXPECT_EQ(creator().startScreen()->y(), 0) << "it slides to where it is";
    EXPECT_EQ(m_deselects, 0);
    settle();
    EXPECT_EQ(m_deselects, 1);
    // Once more, to show that each start-over brings its own arrival and not just the first.
    startOver();
    settle();
    EXPECT_EQ(m_deselects, 2);
    EXPECT_EQ(showing(), "start@0");
}

TEST_P(AvatarCreatorTest, StartOverTakesTheColoursOffEveryItemButSkin)
{
    arriveAtStart();
    intoBuilder();
    // Layers have no bitmap until their pictures arrive, and the loop below passes over layers
    // without one.
    deliverPictures();
    settle();
    std::vector<CharacterAssetPtr> coloured;
    for (const auto& item : AssetManager::instance().characterItems()) {
        // Skin is left out because starting over does not take its colour off.
        if (item->isSkin()) continue;
        for (const auto& layer : item->assets()) {
            if (!layer->isTintable() || !layer->img() || !layer->img()->bitmapData()) continue;
            layer->changeColor(0xFF0000);
            coloured.push_back(layer);
        }
    }
    // Without this, a run that coloured nothing would pass the final loop without checking
    // anything.
    ASSERT_FALSE(coloured.empty()) << "the builder's avatar has tintable layers";
    startOver();
    settle();
    for (const auto& layer : coloured) EXPECT_EQ(layer->color(), CharacterAsset::NO_COLOR);
}

TEST_P(AvatarCreatorTest, StartOverFromTheColourScreenClosesIt)
{
    arriveAtStart();
    intoBuilder();
    deliverPictures();
    creator().colorScreen()->activate();
    settle();
    EXPECT_EQ(showing(), "backdrop colour@0 topbar@0");
    ASSERT_TRUE(creator().colorScreen()->isActive());
    startOver();
    // The screen must be closed at once, before the slide back to the start has run.
    EXPECT_FALSE(creator().colorScreen()->isActive());
    settle();
    EXPECT_EQ(onStage(), "start@0");
}

TEST_P(AvatarCreatorTest, AfterEditingFromTheRandomiserShakesNoLongerRandomise)
{
    // Makes shakes count in all three environments, so that the randomiser's silence at the end
    // comes from its being inactive.
    MobileData::instance().setAccelerometerSupported(true);
    arriveAtStart();
    category(CategoryEvent::RANDOM, -1);
    // Lets the randomiser arrive and start its first dressing, whose pictures are then delivered.
    harness().advance(SLIDE_MS + 900);
    deliverPictures();
    settle();
    harness().click(*creator().randomizer()->button(Randomizer::EDIT_BUTTON));
    settle();
    const double x = creator().randomizer()->avatar()->x();
    // The event that reports a shake. An active randomiser would answer it by dressing its avatar
    // anew.
    category(CategoryEvent::ACCELEROMETER_UPDATE);
    settle();
    EXPECT_EQ(creator().randomizer()->avatar()->x(), x);
    EXPECT_FALSE(creator().randomizer()->isActive());
}

TEST_P(AvatarCreatorTest, NothingIsHandedOverBeforeTheFirstRandomAvatarAndTheBuilderDressesACopyOfIt)
{
    arriveAtStart();
    category(CategoryEvent::RANDOM, -1);
    harness().advance(SLIDE_MS + 100);
    // Drops the event that opened the randomiser. The checks below count from here: nothing for
    // the early click, then exactly one event for the hand-over.
    clearSent();
    MouseEvent early(MouseEvent::CLICK, false, 0, 0);
    // Dispatched straight to the button, so that its own handler has to refuse, whatever a click
    // on the stage would hit.
    creator().randomizer()->button(Randomizer::EDIT_BUTTON)->dispatchEvent(early);
    EXPECT_TRUE(sent().empty()) << "no random avatar kept yet";

    harness().advance(900);
    deliverPictures();
    settle();
    // Kept as text, so that a later change to the randomiser's document cannot change the value it
    // is compared with.
    const std::string kept = CharacterXml::text(creator().randomizer()->keptXML().element());
    click(*creator().randomizer()->button(Randomizer::EDIT_BUTTON));
    settle();
    ASSERT_EQ(sent().size(), 1u);
    const PickerPtr& picker = creator().picker();
    // Reads the builder's avatar of the body type that is live at the time of the call, as the
    // body type is the index into the list.
    const auto builderXml = [&picker] {
        const auto& avatar = picker->characters()->characters()[static_cast<std::size_t>(picker->bodyTypeId())];
        return CharacterXml::text(avatar->characterData()->document_element());
    };
    const std::string handedOver = builderXml();
    harness().pressKey(KeyboardEvent::RIGHT);
    deliverPictures();
    settle();
    // Makes sure that the key really changed the builder's avatar; otherwise the comparison below
    // would prove nothing about a copy.
    ASSERT_NE(builderXml(), handedOver) << "the builder dressed its avatar";
    EXPECT_EQ(CharacterXml::text(creator().randomizer()->keptXML().element()), kept)
        << "dressing in the builder leaves the randomiser's avatar as it was";
}

// Keys typed while a dialog is up, with no field to take them, are not the builder's moves: with the dialog
// gone they are again.
TEST_P(AvatarCreatorTest, WhileADialogIsShownTheBuilderTakesNoKeys)
{
    arriveAtStart();
    intoBuilder();
    const std::vector<std::shared_ptr<DialogFrame>> dialogs = {std::make_shared<SaveAskScrim>(),
                                                               std::make_shared<UnlockScrim>()};
    for (const auto& dialog : dialogs) {
        // Names the dialog in a failure message, as both go through the same checks.
        SCOPED_TRACE(dialog->look().section);
        stage().addChild(dialog);
        dialog->show();
        harness().advance(300);
        for (const int code : {KeyboardEvent::S, KeyboardEvent::D, KeyboardEvent::W, KeyboardEvent::A})
            harness().pressKey(code);
        settle();
        // The builder opens on category 0 with body type 0, and both must still stand after the
        // keys.
        EXPECT_EQ(creator().picker()->category(), 0);
        EXPECT_EQ(Model::instance().bodyTypeId(), 0);
        dialog->hide();
        settle();
    }
    // Shows that the key does move the builder when no dialog is up, to the next body type.
    harness().pressKey(KeyboardEvent::D);
    EXPECT_EQ(Model::instance().bodyTypeId(), 1) << "keys move the builder again once the dialogs are gone";
}

TEST_P(AvatarCreatorTest, PicturesOfADressingLeftByAStartOverNeverSlideInOverTheNextVisitsDressing)
{
    // The test needs pictures that are still under way when the randomiser is left, and the device
    // has none.
    if (onDevice()) GTEST_SKIP() << "on the device every picture comes at once from the bundles";
    arriveAtStart();
    category(CategoryEvent::RANDOM, -1);
    harness().advance(SLIDE_MS + 900);
    ASSERT_GT(openPictureRequests(), 0) << "the first dressing waits for its pictures";
    // Goes back to the start screen with the pictures of the first dressing still open.
    category(CategoryEvent::RANDOM_COMPLETE);
    settle();
    category(CategoryEvent::RANDOM, -1);
    harness().advance(SLIDE_MS + 200);
    // Answers the open requests while the second dressing is sliding the old avatar out, at a
    // moment when a late picture of the first visit could start the slide in.
    deliverPictures();
    harness().advance(300);
    EXPECT_LT(creator().randomizer()->avatar()->x(), 0) << "the new dressing is still sliding out, not in";
    harness().advance(500);
    deliverPictures();
    settle();
    // After the new pictures have come, the avatar must stand in the middle of the stage, so the
    // ignored ones have not blocked the dressing either.
    EXPECT_EQ(creator().randomizer()->avatar()->x(), stage().stageWidth() / 2.0);
    EXPECT_EQ(showing(), withFlagShipBar("backdrop randomizer@0{bar}"));
}

}  // namespace qm
