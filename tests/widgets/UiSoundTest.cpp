/*
 * Checks which sound requests to the model end up as a played file. Each case sets environment and
 * mute, asks once for a label, and compares what the recording output of the fixture has written
 * down.
 */
#include "widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// The model's sound requests reach the sound bank, which plays the shipped files.
struct SoundCase {
    // Environment, mute and label are the input; heard tells whether the label is expected in the
    // recording, which is otherwise empty.
    const char* environment;
    bool muted;
    const char* label;
    bool heard;
};

class UiSoundTest : public WidgetFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(UiSoundTest, ModelPlaysThroughTheBankOnlyUnmutedOnFlagShipAndNeverAnOverSound)
{
    const SoundCase& sound = GetParam();
    Model::instance().setEnvironment(sound.environment);
    Model::instance().setMute(sound.muted);
    Model::instance().playSound(sound.label);
    EXPECT_EQ(playedLabels(), sound.heard ? std::vector<std::string>{sound.label} : std::vector<std::string>{});
}

// The silent rows differ from the first row in a single column, so a failing row points at the
// rule that broke: mute, kind of sound or environment. A new rule is best added in the same way.
INSTANTIATE_TEST_SUITE_P(Rules, UiSoundTest,
                         ::testing::Values(SoundCase{"flagShip", false, "btnClick", true},
                                           SoundCase{"flagShip", false, "dropDownFlick", true},
                                           SoundCase{"flagShip", true, "btnClick", false},
                                           SoundCase{"flagShip", false, "btnOver", false},
                                           SoundCase{"flagShip", false, "arrowOver", false},
                                           SoundCase{"mobileSite", false, "btnClick", false},
                                           SoundCase{"mobileApp", false, "btnClick", false}));

}  // namespace
}  // namespace qm
