/*
 * Lays out the whole builder in each environment and checks by pixels and bounds that avatar, page
 * and menu find room beside each other. A test calls begin() first, then openPage(), which also
 * waits for the page to settle, and then measures; the sheets it saves are for the eye and are not
 * compared with anything. Body type 0 is taken as the current avatar throughout, and bounds are
 * compared in stage coordinates.
 */
#include "PickerScenario.h"

#include "core/model/Model.h"
#include "picker/NonPickerCategory.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qm {
namespace {

constexpr std::uint32_t BACKDROP = 0xFF4A6FA5;
constexpr int HAIR = 3;
constexpr int ACCESSORIES = 6;

// The builder with the shipped content: a dressed avatar on a strip page, a grid page and the save page,
// written to the build folder for a look.
class BuilderSheetTest : public PickerScenario, public ::testing::WithParamInterface<std::string> {
protected:
    BuilderSheetTest() : PickerScenario(GetParam())
    {
        // The backdrop gives empty places one known colour, so a pixel that differs from it must
        // have been drawn on. It goes on the stage before begin(), so that what begin() adds lies
        // above it. The fill takes a colour without alpha, hence the mask, while getPixel32
        // returns it with alpha.
        auto backdrop = std::make_shared<Shape>();
        backdrop->graphics().beginFill(BACKDROP & 0xFFFFFF);
        backdrop->graphics().drawRect(0, 0, widthFor(GetParam()), heightFor(GetParam()));
        backdrop->graphics().endFill();
        m_harness.stage().addChild(backdrop);
    }

    void openPage(int page)
    {
        m_picker->setCategory(page);
        // The page change is animated; measuring before it has run out would catch parts on their
        // way.
        for (int frame = 0; frame < 120; ++frame) m_harness.advanceFrames(1);
    }

    std::string save(const std::string& what)
    {
        // The environment is part of the name, so the three runs of a test do not overwrite each
        // other's pictures.
        const std::string path = StageHarness::outputPath("builder-" + GetParam() + "-" + what + ".png");
        EXPECT_TRUE(m_harness.savePng(path));
        return path;
    }

    // The body types other than the current one whose avatars change some pixel of the stage: the stage is
    // drawn with and without each of them.
    std::vector<int> otherAvatarsSeen()
    {
        // One avatar is hidden at a time and the drawing compared with the full one. An avatar
        // that is covered, transparent or off the stage changes no pixel and so does not count as
        // seen.
        std::vector<int> seen;
        const auto withAll = m_harness.snapshot();
        for (int bodyType = 1; bodyType < bodyTypeCount(); ++bodyType) {
            Character& other = avatar(bodyType);
            other.setVisible(false);
            const auto without = m_harness.snapshot();
            other.setVisible(true);
            if (!samePixels(*withAll, *without)) seen.push_back(bodyType);
        }
        return seen;
    }

    static bool samePixels(const BitmapData& first, const BitmapData& second)
    {
        // Both pictures must have the same size, since the loops follow the first one's bounds.
        // The first difference ends the search.
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                if (first.getPixel32(x, y) != second.getPixel32(x, y)) return false;
        return true;
    }

    // Whether the rectangle lies wholly on the stage.
    bool onStage(const Rectangle& box) const
    {
        // A box that just touches an edge still counts as being on the stage.
        return box.x >= 0 && box.y >= 0 && box.x + box.width <= widthFor(GetParam()) &&
               box.y + box.height <= heightFor(GetParam());
    }
};

INSTANTIATE_TEST_SUITE_P(Environments, BuilderSheetTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

TEST_P(BuilderSheetTest, ADressedAvatarStandsInTheRowOverItsPageAndCarousel)
{
    begin();
    openPage(HAIR);
    m_picker->nextItem();
    for (int frame = 0; frame < 120; ++frame) m_harness.advanceFrames(1);
    save("hair");
    const Character& dressed = avatar(0);
    ASSERT_NE(dressed.snapshot(), nullptr);
    // The height is in scaled units, so it is divided by the scale before use as a local
    // coordinate. With a height of 300 at scale 0.5, the local height is 600 and the point lies
    // 300 above the avatar's origin.
    const Point middle = dressed.localToGlobal({0, -dressed.height() / dressed.scaleY() / 2});
    EXPECT_NE(m_harness.snapshot()->getPixel32(static_cast<int>(middle.x), static_cast<int>(middle.y)), BACKDROP)
        << "the avatar is drawn";
    // The cast is unchecked, so it relies on the opened page being a Category; the save page below
    // is a NonPickerCategory instead.
    const auto& page = static_cast<Category&>(*m_picker->currentPage());
    EXPECT_TRUE(onStage(page.title()->getBounds(nullptr)));
    EXPECT_FALSE(worn(dressed, "hair").empty());
}

TEST_P(BuilderSheetTest, AGridPageShowsItsGridBesideTheRow)
{
    begin();
    openPage(ACCESSORIES);
    save("accessories");
    const auto& page = static_cast<Category&>(*m_picker->currentPage());
    EXPECT_TRUE(page.carousel()->gridMode());
    EXPECT_TRUE(onStage(page.title()->getBounds(nullptr)));
    EXPECT_EQ(otherAvatarsSeen(), std::vector<int>{}) << "no other body type stands behind the grid";
}

// The name of a pick in the grid is read where the avatar stands, not under or behind the grid's tiles.
TEST_P(BuilderSheetTest, TheNameOfAGridPickStandsUnderItsAvatarClearOfTheTiles)
{
    begin();
    openPage(ACCESSORIES);
    const auto& page = static_cast<Category&>(*m_picker->currentPage());
    const auto& tiles = page.carousel()->tiles();
    // A locked tile might not give a pick, so the first tile that is both shown and unlocked is
    // clicked.
    const auto shown = std::find_if(tiles.begin(), tiles.end(), [](const CarouselItemPtr& tile) {
        return tile->visible() && !tile->locked();
    });
    ASSERT_NE(shown, tiles.end());
    m_harness.click(**shown);
    for (int frame = 0; frame < 120; ++frame) m_harness.advanceFrames(1);
    save("accessories-picked");
    const Rectangle label = page.label()->getBounds(nullptr);
    // This has to come first: an empty label overlaps nothing and would pass the tile checks below
    // without proving anything.
    ASSERT_FALSE(label.isEmpty()) << "the pick has a name";
    for (const CarouselItemPtr& tile : tiles) {
        if (!tile->visible()) continue;
        EXPECT_TRUE(label.intersected(tile->overPart()->getBounds(nullptr)).isEmpty()) << "clear of the tiles";
    }
    const Rectangle body = avatar(0).getBounds(nullptr);
    // Only the horizontal middle is compared, so a name wider than the avatar is still accepted as
    // long as it is centred within the avatar's width.
    const double middle = label.x + label.width / 2;
    EXPECT_GT(middle, body.x);
    EXPECT_LT(middle, body.x + body.width) << "under its avatar";
    EXPECT_TRUE(onStage(label));
}

TEST_P(BuilderSheetTest, TheSavePageShowsItsMenuOnTheStage)
{
    begin();
    // The save page is the last one, so its index follows from the page count and not from a fixed
    // number.
    openPage(pageCount() - 1);
    save("save");
    const auto& page = static_cast<NonPickerCategory&>(*m_picker->currentPage());
    ASSERT_NE(page.menu(), nullptr);
    EXPECT_TRUE(onStage(page.menu()->getBounds(nullptr)));
    EXPECT_TRUE(onStage(page.title()->getBounds(nullptr)));
    EXPECT_EQ(otherAvatarsSeen(), std::vector<int>{}) << "the avatar being saved stands alone";
    EXPECT_TRUE(avatar(0).getBounds(nullptr).intersected(page.menu()->getBounds(nullptr)).isEmpty())
        << "beside the menu";
}

}  // namespace
}  // namespace qm
