/*
 * Takes the builder through its pages in three environments and checks on the stage that the
 * titles keep clear of the bar's buttons and of each other. A title is measured from its opaque
 * pixels, so blank margins in its bitmap do not count. Both helpers read positions as they stand
 * at that moment, so the test lets each page change settle before it measures.
 */
#include "picker/PickerPage.h"
#include "platform/display/BitmapData.h"
#include "screens/AvatarCreatorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qm {
namespace {

// The builder with its top bar: the title of every page stands clear of the bar's buttons, with the smaller
// title of the page after it below.
class BuilderTitles : public AvatarCreatorFixture, public ::testing::WithParamInterface<std::string> {
protected:
    BuilderTitles() : AvatarCreatorFixture(GetParam()) {}

    // The places of the bar's buttons on the stage.
    std::vector<Rectangle> buttons() const
    {
        const AvatarCreatorUI& bar = *creator().topBar();
        // The navigation button must exist and is measured by its hit area; the other four may be
        // null and are then left out.
        std::vector<Rectangle> places{bar.nav()->hitArea()->getBounds(nullptr)};
        for (const BasicBtnPtr& button : {bar.save(), bar.help(), bar.sound(), bar.startOver()})
            if (button) places.push_back(button->getBounds(nullptr));
        return places;
    }

    // The rectangle on the stage of the title's drawn letters, with their 2-pixel outline.
    Rectangle titleOf(int page) const
    {
        const auto& stack = creator().picker()->categories().front();
        const BitmapPtr& picture = stack.at(static_cast<std::size_t>(page))->title()->bitmap();
        if (!picture) return {};
        const BitmapData& pixels = *picture->bitmapData();
        // The limits start inside out, so the first opaque pixel sets all four. With no such pixel
        // right and bottom stay -1, and the size comes out negative.
        int left = pixels.width(), top = pixels.height(), right = -1, bottom = -1;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (pixels.getPixel32(x, y) >> 24) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    // Rows are scanned downwards, so the latest hit is also the lowest and needs
                    // no comparison.
                    bottom = y;
                }
        const Point from = picture->localToGlobal({left - OUTLINE, top - OUTLINE});
        // The 1 turns the index of the last pixel into its far edge: letters in columns 3 to 10
        // give 1 to 13, which is eight columns plus 2 on each side.
        const Point to = picture->localToGlobal({right + 1 + OUTLINE, bottom + 1 + OUTLINE});
        return {from.x, from.y, to.x - from.x, to.y - from.y};
    }

    static constexpr double OUTLINE = 2;
};

INSTANTIATE_TEST_SUITE_P(Environments, BuilderTitles,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

TEST_P(BuilderTitles, EveryPageTitleStandsClearOfTheTopBarAboveTheNextPagesTitle)
{
    arriveAtStart();
    begin();
    settle();
    const int pages = static_cast<int>(creator().picker()->categories().front().size());
    for (int page = 0; page < pages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        creator().picker()->setCategory(page);
        settle();
        const Rectangle title = titleOf(page);
        ASSERT_FALSE(title.isEmpty());
        for (const Rectangle& button : buttons()) EXPECT_TRUE(title.intersected(button).isEmpty()) << "clear of the bar";
        // The last page has no title after it, and asking for one would index past the stack.
        if (page + 1 == pages) continue;
        EXPECT_GE(titleOf(page + 1).y, title.y + title.height) << "the next page's title lies under the current one";
    }
}

}  // namespace
}  // namespace qm
