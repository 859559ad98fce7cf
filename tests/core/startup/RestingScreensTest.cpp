#include "support/RestingScreenTour.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

std::string pngName(std::string screen)
{
    for (char& c : screen)
        if (c == ' ') c = '-';
    return "resting-" + screen + ".png";
}

// The program waiting for the user redraws nothing: no busy bar of a hidden dialog, no stripes of a screen
// that is not up, nothing that cannot be seen keeps the frames coming.
TEST(RestingScreens, NoFrameIsDrawnWhileTheProgramWaitsForTheUser)
{
    RestingScreenTour tour;
    const auto rests = tour.run([&tour](const std::string& screen) {
        EXPECT_TRUE(tour.savePng(StageHarness::outputPath(pngName(screen)))) << screen;
    });
    ASSERT_EQ(rests.size(), 9u);
    for (const RestingScreenTour::Rest& rest : rests) {
        EXPECT_TRUE(rest.reached) << rest.screen;
        EXPECT_EQ(rest.framesDrawn, 0) << rest.screen << " redraws at rest";
    }
}

}  // namespace
}  // namespace qm
