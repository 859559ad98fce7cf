/*
 * Checks how BasicBtn looks and behaves, by reading the pixels of its off and over bitmaps and by
 * driving pointer and clock through the stage harness. A test gets its button from placedButton,
 * which sets the style, then the title, and then puts the button on the stage. Fades are checked
 * by advancing the harness a given number of milliseconds and reading the alpha of both looks.
 * Environment and mute live in the shared Model, so a test that depends on the environment sets it
 * before the button is built.
 */
#include "platform/input/MouseEvent.h"
#include "widgets/BasicBtn.h"
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace qm {
namespace {

const SizeObject DARK_STYLE{.vspace = 6, .hspace = 10, .fontSize = 20, .color = 0x373737};
const SizeObject SOUND_STYLE{.vspace = 6, .hspace = 10, .fontSize = 20, .color = 0x2f7fd1, .icon = "Audio_btn_icon"};

// Compares red, green and blue one by one, each allowed to differ by up to and including the
// tolerance, and also requires full opacity. With tolerance 12, 0xFF3A3737 is near 0x373737
// because red differs by 3, while 0x80373737 is not, because its alpha is not 0xFF.
bool near(std::uint32_t argb, std::uint32_t rgb, int tolerance)
{
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((argb >> shift) & 0xFF);
        const int b = static_cast<int>((rgb >> shift) & 0xFF);
        if (std::abs(a - b) > tolerance) return false;
    }
    return ((argb >> 24) & 0xFF) == 0xFF;
}

// How many pixels of the label's box are close to `rgb`.
int labelPixelsNear(const BasicBtn& button, const BitmapData& look, std::uint32_t rgb)
{
    // The label's position is used directly as a pixel position in the look, so this holds only
    // while label and bitmap share the same origin.
    const TextField& label = *button.label();
    int count = 0;
    for (int y = static_cast<int>(label.y()); y < static_cast<int>(label.y() + label.height()); ++y)
        for (int x = static_cast<int>(label.x()); x < static_cast<int>(label.x() + label.width()); ++x)
            if (near(look.getPixel32(x, y), rgb, 24)) ++count;
    return count;
}

class BasicBtnLookTest : public WidgetFixture {
protected:
    BasicBtnPtr placedButton(const SizeObject& style, const std::string& title)
    {
        auto made = std::make_shared<BasicBtn>();
        made->setSizeObject(style);
        made->setBtnTitle(title);
        return addToStage(made, 100, 100);
    }

    // Aims at the middle of the button, taking its position as the top left corner. The away point
    // (5, 5) is clear of a button placed at (100, 100).
    void pointAt(const BasicBtn& button) { harness().move(button.x() + button.width() / 2, button.y() + button.height() / 2); }
    void pointAway() { harness().move(5, 5); }

    // The frame colour where neither label nor gloss lies: at the left inside edge, half way down.
    static std::uint32_t frameColour(const BitmapData& look) { return look.getPixel32(4, look.height() / 2); }
};

TEST_F(BasicBtnLookTest, OffLookIsTheRecordColourWithAWhiteLabelAndOverLookIsYellowWithADarkLabel)
{
    const BasicBtnPtr button = placedButton(DARK_STYLE, "WWWW");
    const BitmapData& off = *button->offLook()->bitmapData();
    const BitmapData& over = *button->overLook()->bitmapData();
    EXPECT_TRUE(near(frameColour(off), 0x373737, 12)) << std::hex << frameColour(off);
    EXPECT_TRUE(near(frameColour(over), 0xFFCC00, 12)) << std::hex << frameColour(over);
    // The counts use a tolerance of 24, far less than the distance from either label colour to its
    // frame: white and 0x37 are 200 apart, and 0x373736 differs from the yellow by 200 in red.
    // Frame pixels are therefore not counted as label pixels.
    EXPECT_GT(labelPixelsNear(*button, off, 0xFFFFFF), 20);
    EXPECT_EQ(labelPixelsNear(*button, over, 0xFFFFFF), 0);
    EXPECT_GT(labelPixelsNear(*button, over, 0x373736), 20);
}

TEST_F(BasicBtnLookTest, OnlyTheTwoLooksAreShownAndTheOverLookStartsHidden)
{
    const BasicBtnPtr button = placedButton(DARK_STYLE, "DONE");
    // The label and the icon are reached through accessors but are not children: they are seen
    // only as part of the two bitmaps.
    ASSERT_EQ(button->numChildren(), 2);
    EXPECT_EQ(button->getChildAt(0), button->offLook());
    EXPECT_EQ(button->getChildAt(1), button->overLook());
    EXPECT_TRUE(button->offLook()->visible());
    EXPECT_FALSE(button->overLook()->visible());
    EXPECT_EQ(button->overLook()->alpha(), 0);
    EXPECT_TRUE(button->useHandCursor());
    EXPECT_FALSE(button->mouseChildren());
}

struct FadeCase {
    const char* environment;
    bool fadesIn;
};

class BasicBtnFadeTest : public BasicBtnLookTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(BasicBtnFadeTest, OverFadesInOnFlagShipOnlyAndOutEverywhereInAFifthOfASecond)
{
    Model::instance().setEnvironment(GetParam().environment);
    const BasicBtnPtr button = placedButton(DARK_STYLE, "DONE");
    Bitmap& off = *button->offLook();
    Bitmap& over = *button->overLook();

    pointAt(*button);
    // Where there is no fade, the clock is not advanced at all, so the over look has to be
    // complete as soon as the pointer arrives.
    if (GetParam().fadesIn) {
        harness().advance(100);
        // The two looks cross-fade over 200 ms, so at 100 ms both stand near 0.5. The further 120
        // ms bring the total to 220, past the end, where exact values can be expected.
        EXPECT_NEAR(over.alpha(), 0.5, 0.1);
        EXPECT_NEAR(off.alpha(), 0.5, 0.1);
        harness().advance(120);
    }
    EXPECT_EQ(over.alpha(), 1);
    EXPECT_TRUE(over.visible());
    EXPECT_FALSE(off.visible());

    pointAway();
    // The way out fades in each environment, so this half of the test has no condition.
    harness().advance(100);
    EXPECT_NEAR(over.alpha(), 0.5, 0.1);
    EXPECT_NEAR(off.alpha(), 0.5, 0.1);
    harness().advance(120);
    EXPECT_EQ(off.alpha(), 1);
    EXPECT_TRUE(off.visible());
    EXPECT_FALSE(over.visible());
}

INSTANTIATE_TEST_SUITE_P(Environments, BasicBtnFadeTest,
                         ::testing::Values(FadeCase{"flagShip", true}, FadeCase{"mobileSite", false},
                                           FadeCase{"mobileApp", false}),
                         [](const auto& tested) { return std::string(tested.param.environment); });

TEST_F(BasicBtnLookTest, SoundSwitchTogglesTheMuteAndItsIconFrame)
{
    const BasicBtnPtr button = placedButton(SOUND_STYLE, "SOUND");
    ASSERT_TRUE(button->isSoundSwitch());
    EXPECT_EQ(button->icon()->currentFrame(), 1);
    // The encoded picture is kept as a value before the click, so it can be compared later even if
    // the button replaces its bitmap.
    const auto unmutedLook = button->offLook()->bitmapData()->encodePng();

    harness().click(*button);
    EXPECT_TRUE(Model::instance().mute());
    EXPECT_EQ(button->icon()->currentFrame(), 2);
    EXPECT_NE(button->offLook()->bitmapData()->encodePng(), unmutedLook);
    EXPECT_TRUE(button->offLook()->visible()) << "a click renders again, which shows the off look";
    EXPECT_FALSE(button->overLook()->visible());

    harness().click(*button);
    EXPECT_FALSE(Model::instance().mute());
    EXPECT_EQ(button->icon()->currentFrame(), 1);
    // An equal encoding shows that two clicks bring back the same picture, icon included.
    EXPECT_EQ(button->offLook()->bitmapData()->encodePng(), unmutedLook);
}

TEST_F(BasicBtnLookTest, OnlyTheClickThatTurnsTheSoundOnIsHeard)
{
    const BasicBtnPtr button = placedButton(SOUND_STYLE, "SOUND");
    harness().click(*button);
    // This pins the order inside a click: the mute is switched before the sound is asked for. The
    // first click mutes and so silences itself, the second unmutes and is heard. The reverse order
    // would sound on the first click and not on the second.
    EXPECT_TRUE(playedLabels().empty());
    harness().click(*button);
    EXPECT_EQ(playedLabels(), std::vector<std::string>{"btnClick"});
}

TEST_F(BasicBtnLookTest, AnOrdinaryButtonClicksAudiblyAndNeverSoundsOnRollOver)
{
    const BasicBtnPtr button = placedButton(DARK_STYLE, "DONE");
    int ownerClicks = 0;
    button->addEventListener(MouseEvent::CLICK, *button, "owner", [&](Event&) { ++ownerClicks; });
    pointAt(*button);
    // 300 ms outlast the 200 ms fade, so a sound played at its start or its end would have been
    // recorded by now.
    harness().advance(300);
    EXPECT_TRUE(playedLabels().empty());
    harness().click(*button);
    EXPECT_EQ(playedLabels(), std::vector<std::string>{"btnClick"});
    EXPECT_EQ(ownerClicks, 1);
    EXPECT_FALSE(Model::instance().mute());
}

TEST_F(BasicBtnLookTest, DisabledButtonIsDimmedAndTakesNoPointer)
{
    const BasicBtnPtr button = placedButton(DARK_STYLE, "DONE");
    int ownerClicks = 0;
    button->addEventListener(MouseEvent::CLICK, *button, "owner", [&](Event&) { ++ownerClicks; });

    button->setDisable(true);
    EXPECT_EQ(button->alpha(), BasicBtn::DISABLED_ALPHA);
    // The click is sent while the button is disabled and must not reach the owner's listener. The
    // same listener counts one click after enabling, which proves that it was attached all along.
    harness().click(*button);
    EXPECT_EQ(ownerClicks, 0);

    button->setDisable(false);
    EXPECT_EQ(button->alpha(), 1);
    harness().click(*button);
    EXPECT_EQ(ownerClicks, 1);
}

}  // namespace
}  // namespace qm
