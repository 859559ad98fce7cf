/*
 * Tests the row of page numbers: where the numbers stand, which one has the current colour, how
 * page requests wrap, and when a page change is announced. The fixture puts a paginator on the
 * stage and logs the page carried by each PAGE_CHANGE event as text. Pages count from 1, while
 * numbers() counts from 0.
 */
#include "PickerFixture.h"

#include "core/events/DataEvent.h"
#include "picker/Paginator.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class PaginatorTest : public PickerFixture {
protected:
    std::shared_ptr<Paginator> makePaginator(int pages)
    {
        auto paginator = std::make_shared<Paginator>();
        paginator->setTitle("PAGE");
        m_harness.stage().addChild(paginator);
        paginator->setPosition(100, 100);
        paginator->config(pages);
        // The listener is added after config, so the log holds only what is announced after the
        // set-up.
        paginator->addEventListener(Paginator::PAGE_CHANGE, m_owner, "log",
                                    [this](Event& e) { m_pages.push_back(dynamic_cast<DataEvent&>(e).data()); });
        return paginator;
    }

    // The tint each number ends with: true for the current colour.
    std::vector<bool> whiteNumbers(const Paginator& paginator)
    {
        // The tint is compared exactly below, so time has to pass first for a colour change to
        // end.
        m_harness.advance(200);
        std::vector<bool> white;
        for (const auto& holder : paginator.numbers())
            white.push_back(holder->getChildAt(0)->colorTransform() == ColorTransform::tint(Paginator::CURRENT));
        return white;
    }

    ListenerOwner m_owner;
    std::vector<std::string> m_pages;
};

TEST_F(PaginatorTest, NumbersFollowTheLeadingTextFiveUnitsApartAndTheFirstIsCurrent)
{
    const auto paginator = makePaginator(3);
    ASSERT_EQ(paginator->numbers().size(), 3u);
    // The first number starts one gap after the text, and each next one starts a gap after the end
    // of the one before it. The widths are read from the objects, so the test does not depend on
    // the font's measures.
    double x = paginator->labelText()->width() + Paginator::GAP;
    for (const auto& holder : paginator->numbers()) {
        EXPECT_DOUBLE_EQ(holder->x(), x);
        EXPECT_TRUE(holder->useHandCursor());
        // With mouseChildren off, a click on the digits counts as a click on the holder.
        EXPECT_FALSE(holder->mouseChildren());
        x += holder->width() + Paginator::GAP;
    }
    EXPECT_EQ(whiteNumbers(*paginator), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(m_pages.empty());
}

// Asking for 4 of three pages shows 1, and asking for 0 shows 3; 2 and 3 are in range and stay as
// they are.
struct WrapCase {
    int asked;
    int shown;
};

class PaginatorWrapTest : public PaginatorTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(PaginatorWrapTest, PagesWrapAtBothEnds)
{
    const auto paginator = makePaginator(3);
    paginator->changePage(GetParam().asked);
    EXPECT_EQ(paginator->currentPage(), GetParam().shown);
    // One request makes one announcement, and it names the page after wrapping, not the number
    // asked for.
    EXPECT_EQ(m_pages, std::vector<std::string>{std::to_string(GetParam().shown)});
    std::vector<bool> expected(3, false);
    expected[static_cast<std::size_t>(GetParam().shown - 1)] = true;
    EXPECT_EQ(whiteNumbers(*paginator), expected);
}

INSTANTIATE_TEST_SUITE_P(ThreePages, PaginatorWrapTest,
                         ::testing::Values(WrapCase{4, 1}, WrapCase{0, 3}, WrapCase{2, 2}, WrapCase{3, 3}));

// Zero pages and one page behave alike: no numbers are made, and even a request for page 1 stays
// silent.
TEST_F(PaginatorTest, WithFewerThanTwoPagesNothingIsAnnounced)
{
    for (int pages : {0, 1}) {
        const auto paginator = makePaginator(pages);
        paginator->changePage(1);
        EXPECT_TRUE(paginator->numbers().empty());
    }
    EXPECT_TRUE(m_pages.empty());
}

TEST_F(PaginatorTest, OnlyTheFirstConfigurationCounts)
{
    const auto paginator = makePaginator(3);
    paginator->config(4);
    EXPECT_EQ(paginator->pages(), 3);
    // A second config that added its numbers to the first would show up here as more than three.
    EXPECT_EQ(paginator->numbers().size(), 3u);
}

TEST_F(PaginatorTest, AClickOnANumberOrTheCurrentPageAgainAnnouncesIt)
{
    const auto paginator = makePaginator(3);
    m_harness.click(*paginator->numbers()[1]);
    // Page 2 is already current from the click, and it is announced all the same, hence two equal
    // entries.
    paginator->changePage(2);
    EXPECT_EQ(m_pages, (std::vector<std::string>{"2", "2"}));
    EXPECT_EQ(whiteNumbers(*paginator), (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace qm
