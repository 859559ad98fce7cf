/*
 * Drives single CarouselItem tiles on a test stage and checks where they sit on the wrapping strip
 * and in the grid, how a thumbnail load starts, repeats and reports, and how light, lock, caption
 * and remove mark respond. Many tests build a tile with makeTile, act on it directly or through
 * the pointer and stage events, then call settle before reading resting values. Requests land in
 * m_fake, where answer and fail close them by index. The last test measures the shipped thumbnails
 * pixel by pixel on a drawn tile.
 */
#include "PickerFixture.h"

#include "core/events/CarouselEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "picker/CarouselItem.h"
#include "platform/display/Stage.h"
#include "platform/display/BitmapData.h"
#include "platform/net/PictureDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <variant>
#include <vector>

namespace qm {
namespace {

// Base of the plain and the parameterised tile tests. Its strip is eight places of 55 each, so
// expected positions can be worked out by hand.
class CarouselItemTest : public PickerFixture {
protected:
    static constexpr int STRIP_TILES = 8;
    // 8 * 55 = 440. A tile leaving one end of the strip comes back 440 away, so two positions that
    // differ by 440 are the same strip place.
    static constexpr double STRIP_WIDTH = STRIP_TILES * 55.0;

    // A tile of an eight-tile strip, on the stage at its strip place.
    CarouselItemPtr makeTile(int position, bool isLocked = false, const std::string& bodypart = "hair")
    {
        auto tile = std::make_shared<CarouselItem>();
        tile->setBaseX(STRIP_X);
        tile->setBaseY(STRIP_Y);
        tile->setGridBaseX(GRID_X);
        tile->setGridBaseY(GRID_Y);
        // The base places are set before config, and unHighlight runs once the tile is on the
        // stage. No frame is advanced here, so tests that read resting values call settle first.
        tile->config(record(position, bodypart, isLocked), 55, STRIP_WIDTH);
        m_harness.stage().addChild(tile);
        tile->unHighlight();
        return tile;
    }

    // Counts of the tile's load reports.
    struct Reports {
        int complete = 0;
        int failed = 0;
    };
    // Counts only reports sent after this call, so call it before load. The listeners share
    // ownership of the counters, which therefore stay valid for as long as a listener can still
    // run.
    std::shared_ptr<Reports> watch(CarouselItem& tile)
    {
        auto reports = std::make_shared<Reports>();
        tile.addEventListener(CarouselItem::LOAD_COMPLETE, m_owner, "c", [reports](Event&) { ++reports->complete; });
        tile.addEventListener(CarouselItem::LOAD_FAILED, m_owner, "f", [reports](Event&) { ++reports->failed; });
        return reports;
    }

    // Owner passed with the listeners that watch adds. As a member of the derived fixture it is
    // destroyed before anything PickerFixture holds, m_harness included.
    ListenerOwner m_owner;
};

// Strip position handed to makeTile, with the x and the visibility expected once the tile rests.
struct StripPlaceCase {
    int position;
    double x;
    bool visible;
};

class StripPlaceTest : public CarouselItemTest, public ::testing::WithParamInterface<StripPlaceCase> {};

// Eight tiles: the centre and three each side are shown; the tile on the right end stays there, hidden.
TEST_P(StripPlaceTest, ATileSitsOnItsWrappedStripPlaceAndShowsOnlyNearTheCentre)
{
    const auto tile = makeTile(GetParam().position);
    settle();
    EXPECT_DOUBLE_EQ(tile->x(), GetParam().x);
    EXPECT_DOUBLE_EQ(tile->y(), STRIP_Y);
    EXPECT_EQ(tile->visible(), GetParam().visible);
}

// Place 0 is at 300 and each place adds 55, so position 3 rests at 465. Position 5 would be at 575
// and wraps to 575 - 440 = 135; position 7 would be at 685 and wraps to 245. Position 4 stays at
// 520, four places from the centre and thus hidden.
INSTANTIATE_TEST_SUITE_P(EightTiles, StripPlaceTest,
                         ::testing::Values(StripPlaceCase{0, 300, true}, StripPlaceCase{3, 465, true},
                                           StripPlaceCase{4, 520, false}, StripPlaceCase{5, 135, true},
                                           StripPlaceCase{7, 245, true}));

TEST_F(CarouselItemTest, AGlidePastTheRightEndComesInFromTheLeftAndEndsOneStripWidthLeftOfItsGoal)
{
    const auto tile = makeTile(3);
    settle();
    tile->moveBy(2);
    bool wrapped = false;
    // Frames are advanced one at a time so that the bounds are checked all through the glide. The
    // tile starts at 465 and moves right, so it can only be seen left of STRIP_X after wrapping.
    for (int frame = 0; frame < 20; ++frame) {
        m_harness.advanceFrames(1);
        wrapped = wrapped || tile->x() < STRIP_X;
        EXPECT_GE(tile->x(), tile->minX());
        EXPECT_LE(tile->x(), tile->maxX());
    }
    EXPECT_TRUE(wrapped);
    // The goal was 465 + 110 = 575; one strip width less is 135, and newX has to agree with that
    // wrapped value.
    EXPECT_DOUBLE_EQ(tile->x(), 465 + 110 - STRIP_WIDTH);
    EXPECT_DOUBLE_EQ(tile->newX(), tile->x());
    EXPECT_TRUE(tile->visible());
}

TEST_F(CarouselItemTest, AGridFlightMidGlideRemembersTheGlidesGoalAndComesBackToIt)
{
    const auto tile = makeTile(1);
    settle();
    tile->moveBy(-1);
    m_harness.advanceFrames(3);
    // Guards the setup: had the glide already ended after three frames, the rest would no longer
    // test a change of mode in mid-glide.
    ASSERT_NE(tile->x(), STRIP_X) << "still gliding";

    // Row 1, column 2, page 0: the cell checked below is two tile widths right of and one below
    // the grid base. The remembered strip place must be the glide's goal, not the x it had
    // reached.
    tile->setGridMode(1, 2, 0);
    EXPECT_DOUBLE_EQ(tile->homeX(), STRIP_X);
    settle();
    EXPECT_DOUBLE_EQ(tile->x(), GRID_X + 2 * 55);
    EXPECT_DOUBLE_EQ(tile->y(), GRID_Y + 55);

    tile->setStripMode();
    settle();
    EXPECT_DOUBLE_EQ(tile->x(), STRIP_X);
    EXPECT_DOUBLE_EQ(tile->y(), STRIP_Y);
    EXPECT_TRUE(tile->visible());
}

TEST_F(CarouselItemTest, MovesInTheGridKeepTheRememberedPlaceOnTheStrip)
{
    const auto tile = makeTile(2);
    settle();
    tile->setGridMode(0, 2, 1);
    EXPECT_FALSE(tile->visible()) << "a tile of a later grid page";
    // The moves add up to 25 - 1 - 17 = 7 places. From position 2 that is 9, which wraps to 1,
    // hence STRIP_X + 55. Steps longer than the whole strip check that the wrap copes with several
    // turns.
    tile->moveBy(STRIP_TILES * 3 + 1);
    tile->moveBy(-1);
    tile->moveBy(-STRIP_TILES * 2 - 1);
    settle();
    EXPECT_DOUBLE_EQ(tile->x(), GRID_X + 2 * 55) << "stays in its cell";
    EXPECT_DOUBLE_EQ(tile->homeX(), STRIP_X + 55);

    tile->setStripMode();
    for (int frame = 0; frame < 40; ++frame) m_harness.advanceFrames(1);
    EXPECT_DOUBLE_EQ(tile->x(), STRIP_X + 55);
    // With 0 as second argument the tile arrives at once, so x is read without advancing a frame.
    tile->moveBy(-1, 0);
    EXPECT_DOUBLE_EQ(tile->x(), STRIP_X) << "strip moves go on from the remembered place";
}

TEST_F(CarouselItemTest, AWebThumbnailLoadsOnceAndIsCentredMaskedAndPutAboveTheFace)
{
    const auto tile = makeTile(0);
    const auto reports = watch(*tile);
    tile->load();
    // The second call comes while the first request is open; it must neither send another request
    // nor report completion.
    tile->load();
    ASSERT_EQ(m_fake->requestCount(), 1u) << "one request at a time";
    EXPECT_EQ(reports->complete, 0);
    answer(0);

    EXPECT_EQ(reports->complete, 1);
    ASSERT_TRUE(tile->picture());
    // Index 1 puts the picture directly above the bottom child. Its offset of -25 is half of a 50
    // pixel picture, which centres it on the tile's origin.
    EXPECT_EQ(tile->getChildIndex(tile->picture().get()), 1);
    EXPECT_DOUBLE_EQ(tile->picture()->x(), -25);
    EXPECT_DOUBLE_EQ(tile->picture()->y(), -25);
    EXPECT_EQ(tile->picture()->mask(), tile->getChildByName("imgMask").get());

    tile->load();
    EXPECT_EQ(m_fake->requestCount(), 1u);
    EXPECT_EQ(reports->complete, 2) << "a loaded tile completes at once";
}

TEST_F(CarouselItemTest, AFailedThumbnailReportsAFailureAndMayBeAskedAgainUpToFourStarts)
{
    const auto tile = makeTile(0);
    const auto reports = watch(*tile);
    // Each round uses up one start and ends in one failure. After the fourth, loadsLeft turns
    // false, and a further load reports failure without a request, so whoever waits for the report
    // is still told.
    for (int start = 1; start <= CarouselItem::MAX_LOAD_STARTS; ++start) {
        tile->load();
        ASSERT_EQ(m_fake->requestCount(), static_cast<std::size_t>(start));
        fail(m_fake->requestCount() - 1);
        EXPECT_EQ(reports->failed, start);
    }
    EXPECT_FALSE(tile->loadsLeft());
    tile->load();
    EXPECT_EQ(m_fake->requestCount(), 4u);
    EXPECT_EQ(reports->failed, 5) << "no more starts: a failure at once";
    EXPECT_EQ(reports->complete, 0) << "never reported as loaded";
    EXPECT_FALSE(tile->picture());
}

TEST_F(CarouselItemTest, AThumbnailArrivingAfterAGivenPictureIsNotStackedOnIt)
{
    const auto tile = makeTile(0);
    const auto reports = watch(*tile);
    tile->load();
    const auto given = std::make_shared<Bitmap>(std::make_shared<BitmapData>(50, 50));
    // The picture is given while the request is still open. The late answer has to leave the
    // picture and the child count alone, and the two arrivals together produce a single completion
    // report.
    tile->setImage(given);
    const int children = tile->numChildren();
    answer(0);
    EXPECT_EQ(tile->picture(), given);
    EXPECT_EQ(tile->numChildren(), children);
    EXPECT_EQ(reports->complete, 1);
}

TEST_F(CarouselItemTest, AnAddressOfAnotherSchemeIsNeverRequestedAndReportsAFailure)
{
    auto tile = std::make_shared<CarouselItem>();
    ThumbRecord foreign = record(0);
    foreign.url = "ftp://pictures.example/thumbs/QTEST10000.png";
    tile->config(foreign, 55, 55);
    const auto reports = watch(*tile);
    // One frame is advanced before the counts are read, so the test holds whether the refusal is
    // reported inside load or a frame later.
    tile->load();
    m_harness.advanceFrames(1);
    EXPECT_EQ(m_fake->requestCount(), 0u);
    EXPECT_EQ(reports->failed, 1);
    EXPECT_EQ(reports->complete, 0);
    EXPECT_FALSE(tile->picture());
}

TEST_F(CarouselItemTest, ATileWithoutAnAddressCompletesAtOnceAndTakesAGivenPictureOnce)
{
    auto tile = std::make_shared<CarouselItem>();
    ThumbRecord background = record(0);
    background.url.clear();
    tile->config(background, 55, 55);
    const auto reports = watch(*tile);
    tile->load();
    EXPECT_EQ(reports->complete, 1);
    EXPECT_EQ(m_fake->requestCount(), 0u);

    const auto first = std::make_shared<Bitmap>(std::make_shared<BitmapData>(40, 30));
    // The first picture stays and the second is ignored. A 40 by 30 picture is centred at -20,
    // -15, and setImage adds no completion report to the one from load.
    tile->setImage(first);
    tile->setImage(std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10)));
    EXPECT_EQ(tile->picture(), first);
    EXPECT_DOUBLE_EQ(first->x(), -20);
    EXPECT_DOUBLE_EQ(first->y(), -15);
    EXPECT_EQ(reports->complete, 1);
}

TEST_F(CarouselItemTest, OnTheDeviceAMissingPackedPictureStillCompletesAtOnce)
{
    useEnvironment(Model::MOBILE_APP);
    const auto tile = makeTile(0);
    const auto reports = watch(*tile);
    // The picture is absent, yet completion is reported inside load, without a frame or a request;
    // a caller waiting for this tile can go on.
    tile->load();
    EXPECT_EQ(reports->complete, 1);
    EXPECT_EQ(m_fake->requestCount(), 0u);
    EXPECT_FALSE(tile->picture());
}

TEST_F(CarouselItemTest, ANewTileRestsUnlitWithTheHandCursor)
{
    // Built by hand because makeTile calls unHighlight: here config and the stage alone must bring
    // the tile to its unlit state.
    auto tile = std::make_shared<CarouselItem>();
    tile->config(record(0), 55, STRIP_WIDTH);
    m_harness.stage().addChild(tile);
    settle();
    EXPECT_DOUBLE_EQ(tile->overPart()->alpha(), 0);
    EXPECT_TRUE(tile->enableEffects());
    EXPECT_TRUE(tile->useHandCursor());
    EXPECT_FALSE(tile->lockPart()->visible());
    EXPECT_FALSE(tile->removePart()->visible());
}

TEST_F(CarouselItemTest, TheSelectedLookShowsTheRemoveMarkOnlyWhenAskedAndTheNormalLookClearsIt)
{
    const auto tile = makeTile(0);
    // makeTile has just called unHighlight and no frame has passed. The look is therefore checked
    // twice: at once, and again after settle, when a fade begun earlier has had time to run out.
    tile->highlight(true);
    EXPECT_TRUE(tile->removePart()->visible());
    EXPECT_DOUBLE_EQ(tile->overPart()->alpha(), 1);
    settle();
    EXPECT_DOUBLE_EQ(tile->overPart()->alpha(), 1) << "the effects-off fade does not undo it";
    tile->highlight(false);
    EXPECT_FALSE(tile->removePart()->visible());
    tile->unHighlight();
    settle();
    EXPECT_FALSE(tile->removePart()->visible());
    EXPECT_DOUBLE_EQ(tile->overPart()->alpha(), 0);
}

TEST_F(CarouselItemTest, ALockedTileRestsWithItsPadlockLightsUpAndShowsItsHintOnTheFlagShip)
{
    const auto tile = makeTile(0, true);
    settle();
    EXPECT_TRUE(tile->locked());
    EXPECT_DOUBLE_EQ(tile->overPart()->alpha(), 0);
    EXPECT_TRUE(tile->mouseEnabled());
    EXPECT_FALSE(tile->mouseChildren());

    // Position 0 rests on STRIP_X, STRIP_Y, so this puts the pointer on the tile's centre. The
    // light is read at once, while the caption is read only after settle.
    m_harness.move(STRIP_X, STRIP_Y);
    EXPECT_DOUBLE_EQ(tile->overPart()->alpha(), 1);
    settle();
    EXPECT_TRUE(tile->caption()->visible());
    EXPECT_DOUBLE_EQ(tile->caption()->alpha(), 1);
    EXPECT_EQ(tile->caption()->title(), "SHARE TO UNLOCK");

    // The pointer stays where it is, so the key press alone has to put out the light and hide the
    // caption.
    m_harness.keyDown(65);
    settle();
    EXPECT_DOUBLE_EQ(tile->overPart()->alpha(), 0);
    EXPECT_FALSE(tile->caption()->visible());
}

TEST_F(CarouselItemTest, NoCaptionShowsOffTheFlagShip)
{
    useEnvironment(Model::MOBILE_SITE);
    const auto tile = makeTile(0, true);
    settle();
    // The same move over a locked tile as in the test above; only the environment differs.
    m_harness.move(STRIP_X, STRIP_Y);
    settle();
    EXPECT_FALSE(tile->caption()->visible());
}

// The environment to run in and the alpha the light layer should rest at after a click.
struct RollOverCase {
    std::string environment;
    double overAlpha;
};

class RollOverLookTest : public CarouselItemTest, public ::testing::WithParamInterface<RollOverCase> {};

// A tap on the device is a roll-over that no roll-out follows: the tile it left must not stay lit.
TEST_P(RollOverLookTest, ThePointerLightsATileOnlyWhereThereIsAPointer)
{
    useEnvironment(GetParam().environment);
    const auto tile = makeTile(0);
    settle();
    m_harness.click(STRIP_X, STRIP_Y);
    settle();
    EXPECT_DOUBLE_EQ(tile->overPart()->alpha(), GetParam().overAlpha);
}

INSTANTIATE_TEST_SUITE_P(Environments, RollOverLookTest,
                         ::testing::Values(RollOverCase{Model::FLAG_SHIP, 1}, RollOverCase{Model::MOBILE_SITE, 1},
                                           RollOverCase{Model::MOBILE_APP, 0}));

TEST_F(CarouselItemTest, TheUnlockedListUnlocksMatchingTilesEmptiesTheirCaptionsAndGivesThemTheirNames)
{
    const auto locked = makeTile(1, true);
    const auto neverLocked = makeTile(2);
    const auto other = makeTile(3, true);
    // The event below carries just its type, so the list has to be in the model before it is
    // dispatched. Entries 1001 and 1002 match the tiles at positions 1 and 2; the tile at position
    // 3 is not listed and keeps its lock and hint, whatever is made of the malformed 10x2.
    Model::instance().setUnlockedItems(std::vector<std::string>{"1001", "10x2", "1002", ""});
    Event arrived(SaveShareEvent::UNLOCKED_ITEMS_LIST_COMPLETE);
    m_harness.stage().dispatchEvent(arrived);

    EXPECT_FALSE(locked->locked());
    EXPECT_TRUE(locked->mouseChildren());
    EXPECT_EQ(locked->caption()->title(), "");
    EXPECT_EQ(locked->displayName(), "ITEM 1");
    EXPECT_EQ(neverLocked->caption()->title(), "");
    EXPECT_TRUE(other->locked());
    EXPECT_EQ(other->caption()->title(), "SHARE TO UNLOCK");
}

TEST_F(CarouselItemTest, DeselectAllLeavesBodyTilesMarked)
{
    const auto body = makeTile(0, false, "bodies");
    const auto hair = makeTile(1);
    for (const auto& tile : {body, hair}) {
        tile->highlight(true);
        tile->setSelected(true);
    }
    // Both tiles were lit and selected the same way, so the body part given to makeTile is all
    // that decides which one keeps its mark.
    CarouselEvent reset(CarouselEvent::DESELECT_ALL);
    m_harness.stage().dispatchEvent(reset);
    settle();
    EXPECT_TRUE(body->selected());
    EXPECT_DOUBLE_EQ(body->overPart()->alpha(), 1);
    EXPECT_FALSE(hair->selected());
    EXPECT_DOUBLE_EQ(hair->overPart()->alpha(), 0);
    EXPECT_FALSE(hair->removePart()->visible());
}

}  // namespace
namespace {

// Perceived brightness from 0 to 255, with green weighted most and alpha ignored. The weights add
// up to 1, so white gives 255 and pure green about 150.
double luminance(std::uint32_t argb)
{
    return 0.299 * ((argb >> 16) & 0xFF) + 0.587 * ((argb >> 8) & 0xFF) + 0.114 * (argb & 0xFF);
}

// Reads the whole file as bytes and decodes it. When the decoder's result holds something other
// than a bitmap, this gives nullptr, which the caller asserts on.
BitmapDataPtr shippedThumbnail(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto decoded = PictureDecoder::decode(bytes, 1024);
    return std::holds_alternative<BitmapDataPtr>(decoded) ? std::get<BitmapDataPtr>(decoded) : nullptr;
}

}  // namespace

// A thumbnail reads when its shape's edge does: across the edge, from just inside to the plain tile a few pixels
// out, the drawn tile steps clearly in brightness somewhere, for dark hair and trousers as for pale pieces.
TEST_F(CarouselItemTest, EveryShippedThumbnailStandsOutFromItsTile)
{
    // Points are judged only while the outer end of their walk stays within 18 pixels of the
    // tile's centre on both axes. Each walk is 6 pixels long, and a picture needs at least 10 such
    // points to be judged.
    constexpr int NEAR_CENTRE = 18;
    constexpr int FAR = 6;
    constexpr int MIN_EDGES = 10;
    int checked = 0;
    // Any entry of the folder that does not decode to a bitmap ends the test here, so the folder
    // may hold nothing but pictures.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QM_DATA_DIR) + "/images/thumbs")) {
        const BitmapDataPtr picture = shippedThumbnail(entry.path());
        ASSERT_NE(picture, nullptr) << entry.path();
        const auto tile = makeTile(0);
        tile->setImage(std::make_shared<Bitmap>(picture));
        settle();
        const BitmapDataPtr drawn = m_harness.snapshot();
        // The tile is taken off after its snapshot; otherwise the next thumbnails would be drawn
        // over the earlier ones.
        m_harness.stage().removeChild(tile.get());
        // Stage position of the picture's top left corner, following the tile's centring: a
        // picture 50 wide with the tile at 300 starts at 275. It turns picture coordinates into
        // snapshot coordinates in drawnAt.
        const int left = static_cast<int>(STRIP_X) - static_cast<int>(std::lround(picture->width() / 2.0));
        const int top = static_cast<int>(STRIP_Y) - static_cast<int>(std::lround(picture->height() / 2.0));
        const auto alpha = [&](int x, int y) { return picture->getPixel32(x, y) >> 24; };
        const auto drawnAt = [&](int x, int y) { return luminance(drawn->getPixel32(left + x, top + y)); };
        int edges = 0;
        int readable = 0;
        for (int y = 0; y < picture->height(); ++y) {
            for (int x = 0; x < picture->width(); ++x) {
                // Only nearly opaque pixels can be the inner side of an edge. Each is tried in
                // four directions, so a corner pixel may count more than once.
                if (alpha(x, y) < 200) continue;
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    bool plainOutside = true;
                    // All six pixels outward must be nearly transparent, which skips gaps narrower
                    // than that. Near the border the walk leaves the picture, so this relies on
                    // getPixel32 accepting such coordinates.
                    for (int step = 1; step <= FAR; ++step) plainOutside = plainOutside && alpha(x + step * dx, y + step * dy) < 20;
                    const double farX = left + x + FAR * dx - STRIP_X;
                    const double farY = top + y + FAR * dy - STRIP_Y;
                    if (!plainOutside || std::abs(farX) > NEAR_CENTRE || std::abs(farY) > NEAR_CENTRE) continue;
                    ++edges;
                    // The range covers the inner pixel and the six outside it, so an outline or
                    // shadow drawn between the shape and the plain tile counts as the step.
                    // Brightness 120 inside, 50 in a shadow and 130 on the tile gives 80 and
                    // passes.
                    double lowest = drawnAt(x, y);
                    double highest = lowest;
                    for (int step = 1; step <= FAR; ++step) {
                        lowest = std::min(lowest, drawnAt(x + step * dx, y + step * dy));
                        highest = std::max(highest, drawnAt(x + step * dx, y + step * dy));
                    }
                    if (highest - lowest >= 60) ++readable;
                }
            }
        }
        // A few edge points are a hole inside the shape, not its outline.
        if (edges < MIN_EDGES) continue;
        // Nine edge points in ten must be readable; with 10 points, one may fall short.
        EXPECT_GE(static_cast<double>(readable) / edges, 0.9) << entry.path().filename();
        ++checked;
    }
    // Keeps the test from passing emptily when nearly all pictures were skipped for having too few
    // edges.
    EXPECT_GT(checked, 100) << "a good share of the thumbnails have an edge near the tile's middle";
}

}  // namespace qm
