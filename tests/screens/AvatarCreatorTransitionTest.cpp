/*
 * Drives the avatar creator from one screen to another in three environments and compares the
 * settled stage, written as text, with what the table expects. A table row gives a starting
 * screen, an act and the text expected once the act has run its course. The fixture first reaches
 * the starting screen at rest, then the act fires an event or clicks a button, and settle() has to
 * run before the stage is read. A second test over the same rows cuts in with a start over at
 * several moments, and the double-click tests press buttons while an earlier press is still being
 * carried out.
 */
#include "platform/input/KeyboardEvent.h"
#include "screens/AvatarCreatorFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace qm {

namespace {

enum class Screen { Start, Builder, Randomiser, Gallery, Compositor, Colour };

// What shows once a screen has settled ("{bar}": the top bar, there on "flagShip" only).
const std::string START = "start@0";
// No "{bar}" here: the builder has its top bar in every environment tested, so this text can be
// compared without withFlagShipBar().
const std::string BUILDER = "backdrop picker@0 toolbar@0 topbar@0";
const std::string RANDOMISER = "backdrop randomizer@0{bar}";
const std::string GALLERY = "backdrop gallery@0{bar}";
const std::string COMPOSITOR = "backdrop compositor@0 topbar@0";
const std::string COLOUR = "backdrop colour@0 topbar@0";

class TransitionFixture : public AvatarCreatorFixture {
public:
    using AvatarCreatorFixture::AvatarCreatorFixture;

    // Goes back to the start screen first, so a test can call it again in a loop. Start returns
    // early because nothing has been set moving, Randomiser because enterRandomiser() has already
    // settled; the other cases share the settle() at the end.
    void reach(Screen screen)
    {
        arriveAtStart();
        switch (screen) {
        case Screen::Start: return;
        case Screen::Builder: begin(); break;
        case Screen::Randomiser: enterRandomiser(); return;
        case Screen::Gallery: category(CategoryEvent::EDIT_AVATAR, 0); break;
        // The compositor and the colour screen are opened from the builder, so both go through
        // intoBuilderThen().
        case Screen::Compositor: intoBuilderThen([this] { saveShare(SaveShareEvent::SHOW_BG_SCRIM); }); break;
        case Screen::Colour: intoBuilderThen([this] { creator().colorScreen()->activate(); }); break;
        }
        settle();
    }

    void enterRandomiser()
    {
        category(CategoryEvent::RANDOM, -1);
        // The slides get their full length and 900 ms more before the pictures are delivered;
        // settle() comes last, so the screen is at rest with its pictures in.
        harness().advance(SLIDE_MS + 900);
        deliverPictures();
        settle();
    }

    // Runs open once the builder is at rest and does not settle afterwards; reach() does that for
    // its callers.
    void intoBuilderThen(const std::function<void()>& open)
    {
        begin();
        settle();
        open();
    }

    void clickRandomiser(const std::string& button) { harness().click(*creator().randomizer()->button(button)); }
};

struct Transition {
    const char* name;
    Screen from;
    // Takes the fixture as an argument because the table is built before any test object exists.
    std::function<void(TransitionFixture&)> act;
    std::string settled;
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Transition& transition, std::ostream* out)
{
    *out << transition.name;
}

// The parameter is a pair of environment and table row, in that order; Combine() below and
// nameOf() depend on the same order.
class Transitions : public TransitionFixture,
                    public ::testing::WithParamInterface<std::tuple<std::string, Transition>> {
protected:
    Transitions() : TransitionFixture(std::get<0>(GetParam())) {}
    const Transition& transition() const { return std::get<1>(GetParam()); }
};

using Act = std::function<void(TransitionFixture&)>;

// The acts do not settle or advance the clock. The caller decides how much time passes next, which
// lets the start-over test cut in part way.
const Act sendBegin = [](TransitionFixture& f) { f.begin(); };
const Act sendBeginEditing = [](TransitionFixture& f) { f.beginEditing(); };
const Act sendStartOver = [](TransitionFixture& f) { f.startOver(); };
const Act sendEditAvatar = [](TransitionFixture& f) { f.category(CategoryEvent::EDIT_AVATAR, 0); };
const Act sendRandom = [](TransitionFixture& f) { f.category(CategoryEvent::RANDOM, -1); };
const Act clickNewAvatar = [](TransitionFixture& f) { f.click(*f.creator().startScreen()->newAvatarButton()); };
const Act clickRandomiserButton = [](TransitionFixture& f) { f.click(*f.creator().startScreen()->randomizerButton()); };
const Act openCompositor = [](TransitionFixture& f) { f.saveShare(SaveShareEvent::SHOW_BG_SCRIM); };
const Act closeCompositor = [](TransitionFixture& f) { f.saveShare(SaveShareEvent::HIDE_BG_SCRIM); };
const Act openColour = [](TransitionFixture& f) { f.creator().colorScreen()->activate(); };
const Act closeColour = [](TransitionFixture& f) {
    // Done and close both close the screen; the phones have close only.
    const ColorPickerScrim& screen = *f.creator().colorScreen();
    f.click(screen.doneBtn() ? *screen.doneBtn() : *screen.closeBtn());
};
const Act clickEdit = [](TransitionFixture& f) { f.clickRandomiser(Randomizer::EDIT_BUTTON); };
const Act clickGalleryClose = [](TransitionFixture& f) { f.click(*f.creator().gallery()->closeBtn()); };
const Act clickClose = [](TransitionFixture& f) { f.clickRandomiser(Randomizer::CLOSE_BUTTON); };

// The table copies the acts and the screen texts when it is initialised, so they must stay defined
// above it in this file. Its 21 rows in three environments make 63 runs of each test below.
const Transition TRANSITIONS[] = {
    {"StartToBuilderByTheNewAvatarButton", Screen::Start, clickNewAvatar, BUILDER},
    {"StartToBuilderByBegin", Screen::Start, sendBegin, BUILDER},
    {"StartToRandomiserByItsButton", Screen::Start, clickRandomiserButton, RANDOMISER},
    {"StartToRandomiser", Screen::Start, sendRandom, RANDOMISER},
    {"StartToGallery", Screen::Start, sendEditAvatar, GALLERY},
    {"StartToStart", Screen::Start, sendStartOver, START},
    {"BuilderToCompositor", Screen::Builder, openCompositor, COMPOSITOR},
    {"BuilderToColourScreen", Screen::Builder, openColour, COLOUR},
    {"BuilderToGallery", Screen::Builder, sendEditAvatar, GALLERY},
    {"BuilderToBuilder", Screen::Builder, sendBeginEditing, BUILDER},
    {"BuilderToStart", Screen::Builder, sendStartOver, START},
    {"RandomiserToBuilderByEdit", Screen::Randomiser, clickEdit, BUILDER},
    {"RandomiserToStartByClose", Screen::Randomiser, clickClose, START},
    {"RandomiserToStart", Screen::Randomiser, sendStartOver, START},
    {"GalleryToBuilder", Screen::Gallery, sendBeginEditing, BUILDER},
    {"GalleryToStart", Screen::Gallery, sendStartOver, START},
    {"GalleryToStartByClose", Screen::Gallery, clickGalleryClose, START},
    {"CompositorToBuilder", Screen::Compositor, closeCompositor, BUILDER},
    {"CompositorToStart", Screen::Compositor, sendStartOver, START},
    // The colour screen is left shown below the stage, out of sight.
    {"ColourScreenToBuilder", Screen::Colour, closeColour, "backdrop picker@0 toolbar@0 colour@1 topbar@0"},
    {"ColourScreenToStart", Screen::Colour, sendStartOver, "colour@1 " + START},
};

// GoogleTest accepts letters, digits and underscores in these names and wants them unique within
// the suite, so a new row needs a name of its own without spaces or dashes.
std::string nameOf(const ::testing::TestParamInfo<std::tuple<std::string, Transition>>& info)
{
    return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, Transitions,
                         ::testing::Combine(::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP),
                                            ::testing::ValuesIn(TRANSITIONS)),
                         nameOf);

}  // namespace

TEST_P(Transitions, EachScreenSettlesOnTheScreenTheEventLeadsTo)
{
    reach(transition().from);
    transition().act(*this);
    settle();
    EXPECT_EQ(showing(), withFlagShipBar(transition().settled));
}

// Start over at every moment of the way: at once, inside the slides' first delay, inside the builder's wait,
// halfway and at the very end of the slides. The start screen always settles, and a new avatar then opens a
// builder that answers keys.
TEST_P(Transitions, StartOverDuringTheTransitionAlwaysSettlesOnTheStartScreenFromWhichTheBuilderStillWorks)
{
    // The six passes share one fixture, so each ends by starting over and settling before the next
    // reach().
    for (const double after : {0.0, 50.0, 300.0, 700.0, 1050.0, 1550.0}) {
        SCOPED_TRACE("start over " + std::to_string(static_cast<int>(after)) + " ms after the event");
        reach(transition().from);
        transition().act(*this);
        harness().advance(after);
        startOver();
        settle();
        // Here onStage() is compared, not showing(): a colour screen parked below the stage is
        // listed by showing() as colour@1, as the last table row expects, and would not match the
        // plain start screen.
        EXPECT_EQ(onStage(), START);

        harness().click(*creator().startScreen()->newAvatarButton());
        settle();
        EXPECT_EQ(onStage(), BUILDER);
        // The page is read before the key press, so the check holds whatever page the builder
        // opens on.
        const int page = creator().picker()->category();
        harness().pressKey(KeyboardEvent::S);
        EXPECT_EQ(creator().picker()->category(), page + 1) << "the builder takes keys";
        startOver();
        settle();
    }
}

class DoubleClicks : public TransitionFixture, public ::testing::WithParamInterface<std::string> {
protected:
    DoubleClicks() : TransitionFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Environments, DoubleClicks,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

TEST_P(DoubleClicks, ASecondClickOfAStartScreenButtonDuringTheShowDelaysStartsNothingMore)
{
    // Both accessors must have the same signature, or the two pairs would differ in type and the
    // braced list would not compile.
    for (const auto& [button, expected] :
         {std::pair{&StartScreen::newAvatarButton, BUILDER}, std::pair{&StartScreen::randomizerButton, RANDOMISER}}) {
        reach(Screen::Start);
        // Drops what was recorded on the way here, so the count below covers the clicks alone.
        clearSent();
        const BasicBtnPtr& pressed = (creator().startScreen().get()->*button)();
        harness().click(*pressed);
        // The steps add up: the extra clicks fall 50, 250 and 700 ms after the first one.
        for (const double later : {50.0, 200.0, 450.0}) {
            harness().advance(later);
            harness().click(*pressed);
        }
        harness().advance(SLIDE_MS);
        deliverPictures();
        settle();
        EXPECT_EQ(sent().size(), 1u) << "one flow started";
        EXPECT_EQ(showing(), withFlagShipBar(expected));
        startOver();
        settle();
    }
}

TEST_P(DoubleClicks, ASecondClickOfTheRandomisersEditButtonHandsTheAvatarOverOnce)
{
    reach(Screen::Randomiser);
    clearSent();
    clickRandomiser(Randomizer::EDIT_BUTTON);
    harness().advance(50);
    clickRandomiser(Randomizer::EDIT_BUTTON);
    harness().advance(400);
    // Save is pressed 450 ms after the first Edit click, when the avatar has been handed over, and
    // must add no second entry.
    clickRandomiser(Randomizer::SAVE_BUTTON);
    settle();
    // An assertion that stops the test, since the next line reads the first entry.
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0], "beginEditing 1 body " + std::to_string(creator().randomizer()->avatar()->bodyTypeId()));
    EXPECT_EQ(showing(), BUILDER);
}

TEST_P(DoubleClicks, TheRandomButtonCannotBePressedAgainOnceTheBusyOverlayIsOnItsWay)
{
    reach(Screen::Randomiser);
    const RandomizerPtr& screen = creator().randomizer();
    clickRandomiser(Randomizer::RANDOM_BUTTON);
    EXPECT_TRUE(screen->busyOverlay()->visible()) << "the overlay takes the pointer before it fades in";
    harness().advance(50);
    // Had these clicks got through, Edit would have led to the builder and Close to the start
    // screen, so still finding the randomiser proves they were blocked.
    clickRandomiser(Randomizer::EDIT_BUTTON);
    clickRandomiser(Randomizer::CLOSE_BUTTON);
    settle();
    EXPECT_EQ(showing(), withFlagShipBar(RANDOMISER)) << "the clicks under the overlay did nothing";
}

}  // namespace qm
