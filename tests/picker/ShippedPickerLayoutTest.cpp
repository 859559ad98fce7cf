/*
 * Checks the real picker configuration instead of code, once for each environment. Every test
 * selects its environment, reads the settings through the Model and looks for values the picker
 * can't do without.
 */
#include "PickerFixture.h"

#include "core/model/Model.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class ShippedPickerLayoutTest : public PickerFixture, public ::testing::WithParamInterface<std::string> {};

// The item pages divide by the strip scale and the grid pages by rows x columns.
TEST_P(ShippedPickerLayoutTest, TheCarouselPlacementHasAPositiveScaleAndAtLeastOneRowAndColumn)
{
    useEnvironment(GetParam());
    const ConfigReader settings = Model::instance().appConfig();
    // The path is passed with <env> as written; the test doesn't put the environment's name in by
    // itself.
    const LayoutRecord strip = settings.attributes("picker/category/carousel/<env>/strip");
    const LayoutRecord grid = settings.attributes("picker/category/carousel/<env>/grid");
    EXPECT_GT(strip.number("scale"), 0);
    EXPECT_GE(grid.integer("rows"), 1);
    EXPECT_GE(grid.integer("cols"), 1);
    // Asks just whether the positions are present, so no particular value is required of them.
    for (const char* key : {"xPos", "yPos"}) {
        EXPECT_TRUE(strip.isSet(key)) << key;
        EXPECT_TRUE(grid.isSet(key)) << key;
    }
}

TEST_P(ShippedPickerLayoutTest, EveryCarouselAndToolbarControlHasATitleAndAPlace)
{
    useEnvironment(GetParam());
    const ConfigReader settings = Model::instance().appConfig();
    // Adding a control to this list is enough to have its title and place checked in all
    // environments.
    for (const char* control : {"viewAllBtn", "closeBtn", "paginator", "undoBtn", "randomBtn", "colorBtn"}) {
        const std::string path = std::string("picker/category/") + control;
        EXPECT_FALSE(settings.text(path + "/title").empty()) << path;
        EXPECT_TRUE(settings.layout(path).isSet("xPos")) << path;
        EXPECT_TRUE(settings.layout(path).isSet("yPos")) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, ShippedPickerLayoutTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

}  // namespace
}  // namespace qm
