/*
 * Lays out the shipped accessories as a full carousel, once per environment, and saves a picture
 * of the strip and one of the grid. The test loads the catalogue, selects the environment, builds
 * the carousel, lets thumbnails load and chooses a tile before it checks and saves. Three
 * neighbouring tiles carry the special cases: m_locked is the locked one, the next is chosen, and
 * the one after has its thumbnail address replaced.
 */
#include "PickerFixture.h"

#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "support/ShippedWardrobe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

// An environment together with the stage size it is drawn at; the settings turn that size into
// positions.
struct SheetCase {
    const char* environment;
    int width;
    int height;
};

// The shipped catalogue in a carousel placed as an item page places it, on the strip and in the grid, with a
// locked tile, the chosen tile and one whose thumbnail never came; written to the build folder for a look.
class CarouselSheetTest : public PickerFixture, public ::testing::WithParamInterface<SheetCase> {
protected:
    // The stage size has to be known when the base fixture is constructed. GoogleTest sets the
    // parameter before it creates the fixture, so GetParam can be used here.
    CarouselSheetTest() : PickerFixture(GetParam().width, GetParam().height) {}

    // Needs the catalogue loaded and the environment selected beforehand, since both the
    // thumbnails and the settings are read here.
    CarouselPtr makeShippedCarousel(const std::string& type)
    {
        auto backdrop = std::make_shared<Shape>();
        backdrop->graphics().beginFill(0x4A6FA5);
        backdrop->graphics().drawRect(0, 0, GetParam().width, GetParam().height);
        backdrop->graphics().endFill();
        m_harness.stage().addChild(backdrop);

        auto carousel = std::make_shared<Carousel>(type);
        m_harness.stage().addChild(carousel);
        const ConfigReader settings = Model::instance().appConfig();
        const LayoutRecord strip = settings.attributes("picker/category/carousel/<env>/strip");
        const LayoutRecord grid = settings.attributes("picker/category/carousel/<env>/grid");
        const double scale = strip.number("scale");
        const double width = GetParam().width;
        const double height = GetParam().height;
        carousel->setScale(scale);
        carousel->setCategoryId(AssetManager::instance().categoryIds().at(type));
        // The settings give fractions of the stage, while these bases are in the carousel's own
        // scaled coordinates. At a scale of 1.5, for instance, half of 990 is 495, stored as 330
        // and drawn at 495 again.
        carousel->setStripBaseX(strip.number("xPos") * width / scale);
        carousel->setStripBaseY(strip.number("yPos") * height / scale);
        // Rounded in stage pixels before dividing by the scale, so that the scaled grid starts on
        // a whole pixel. Rounding after the division would lose that.
        carousel->setGridBaseX(roundHalfUp(grid.number("xPos") * width) / scale);
        carousel->setGridBaseY(roundHalfUp(grid.number("yPos") * height) / scale);
        carousel->setGridRows(grid.integer("rows"));
        carousel->setGridCols(grid.integer("cols"));
        carousel->config(true);
        const auto& shipped = AssetManager::instance().getThumbArray(0, type);
        // The first locked tile with a hint text; without a hint there would be no caption to
        // show.
        const auto locked = std::find_if(shipped.begin(), shipped.end(), [](const auto& tile) {
            return tile->isLocked && tile->label && !tile->label->empty();
        });
        m_locked = locked == shipped.end() ? -1 : (*locked)->carouselPosition;
        for (const auto& record : shipped) {
            // A copy, so replacing the address below leaves the shared catalogue record as it was.
            ThumbRecord tile = *record;
            // The tile after the chosen one has a thumbnail that never arrives.
            if (tile.carouselPosition == m_locked + 2) tile.url = "images/thumbs/missing.png";
            carousel->prepTile(tile);
        }
        return carousel;
    }

    void loadEverything(Carousel& carousel)
    {
        carousel.loadAssets();
        for (int frame = 0; frame < 60; ++frame) m_harness.advanceFrames(1);
    }

    // Rolls over the first locked tile shown, so its caption shows where the environment has captions.
    void pointAtLockedTile(const Carousel& carousel)
    {
        // The tile's origin is its centre. Converting it to stage coordinates takes in the scale
        // and the current strip or grid place, so call this once the tile has come to rest. It
        // needs m_locked to be a valid position.
        const Point centre = carousel.tiles()[static_cast<std::size_t>(m_locked)]->localToGlobal({0, 0});
        m_harness.move(centre.x, centre.y);
        m_harness.advance(400);
    }

    // Position of the locked tile, also used as an index into tiles(); -1 when none was found,
    // which the test asserts against before using it.
    int m_locked = -1;

    void save(const std::string& mode)
    {
        // Gives names such as picker-carousel-flagShip-strip.png, so the environments and modes do
        // not overwrite each other. A failed assertion here leaves only this helper, and the test
        // carries on.
        const std::string path =
            StageHarness::outputPath(std::string("picker-carousel-") + GetParam().environment + "-" + mode + ".png");
        ASSERT_TRUE(m_harness.savePng(path)) << path;
    }
};

TEST_P(CarouselSheetTest, TheShippedCatalogueOnTheStripAndInTheGrid)
{
    ASSERT_TRUE(ShippedWardrobe::load(GetParam().environment));
    useEnvironment(GetParam().environment);
    const auto carousel = makeShippedCarousel("accessories");
    ASSERT_GE(m_locked, 0) << "the shipped accessories include a locked one with a hint";
    const auto chosen = static_cast<std::size_t>(m_locked + 1);
    // The tile after the chosen one is read too, so the carousel must reach at least that far.
    ASSERT_GT(carousel->tiles().size(), chosen + 1);
    loadEverything(*carousel);
    // setItem is given no tile, so the chosen one is brought to the centre first.
    carousel->moveItemToCenter(static_cast<int>(chosen), true);
    carousel->setItem();
    settle();

    EXPECT_TRUE(carousel->tiles()[chosen]->selected());
    const bool device = std::string(GetParam().environment) == Model::MOBILE_APP;
    // Both sides are true on the web, where the replaced address yields no picture. Both are false
    // on the device, where the tile has its picture in spite of that address.
    EXPECT_EQ(carousel->tiles()[chosen + 1]->picture() == nullptr, !device) << "the missing thumbnail on the web";
    EXPECT_TRUE(carousel->tiles()[chosen]->picture());
    pointAtLockedTile(*carousel);
    save("strip");

    carousel->engageGridMode();
    settle();
    EXPECT_TRUE(carousel->paginator()->visible());
    // Tiles count pages from 0 and the paginator from 1, hence the + 1.
    carousel->paginator()->changePage(carousel->tiles()[chosen]->page() + 1);
    pointAtLockedTile(*carousel);
    save("grid");
}

// The environment becomes the suffix of the test's name, and GoogleTest takes only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Environments, CarouselSheetTest,
                         ::testing::Values(SheetCase{"flagShip", 990, 600}, SheetCase{"mobileSite", 480, 800},
                                           SheetCase{"mobileApp", 480, 800}),
                         [](const auto& named) { return std::string(named.param.environment); });

}  // namespace
}  // namespace qm
