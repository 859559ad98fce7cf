/*
 * Checks how a carousel works through its thumbnails: loadAssets starts up to three chains, and
 * each takes the next tile in the queue when its current one arrives or fails. The tests answer or
 * fail recorded requests in a chosen order and compare the addresses asked for so far. The index
 * given to answer and fail is that of the request, which differs from the tile's position once a
 * tile is asked for again.
 */
#include "PickerFixture.h"

#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "support/ShippedWardrobe.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class CarouselLoadTest : public PickerFixture {
protected:
    // Addresses in the order they were asked for, repeats included, so a second try shows up as a
    // second entry.
    std::vector<std::string> requestedUrls() const
    {
        std::vector<std::string> urls;
        for (std::size_t index = 0; index < m_fake->requestCount(); ++index)
            urls.push_back(m_fake->request(index).request().url);
        return urls;
    }

    static std::vector<std::string> urlsOf(const std::vector<int>& positions)
    {
        std::vector<std::string> urls;
        for (int position : positions) urls.push_back(record(position).url);
        return urls;
    }
};

TEST_F(CarouselLoadTest, ThreeChainsLoadTheTilesInOrderEachGoingOnWhenItsTileArrives)
{
    const auto carousel = makeCarousel("hair", records(5));
    carousel->loadAssets();
    EXPECT_EQ(requestedUrls(), urlsOf({0, 1, 2}));
    // Request 1 is answered first, so the second chain is the one to fetch tile 3; tile 4 follows
    // once request 0 is answered.
    answer(1);
    EXPECT_EQ(requestedUrls(), urlsOf({0, 1, 2, 3}));
    answer(0);
    answer(2);
    answer(3);
    answer(4);
    EXPECT_EQ(m_fake->requestCount(), 5u);
    for (const auto& tile : carousel->tiles()) EXPECT_TRUE(tile->picture()) << tile->carouselPosition();
}

TEST_F(CarouselLoadTest, ASlowThumbnailHoldsOnlyItsOwnChain)
{
    const auto carousel = makeCarousel("hair", records(6));
    carousel->loadAssets();
    // Request 0 stays open. The other two chains fetch tiles 3, 4 and 5 between them, and the last
    // answer finds the queue empty.
    answer(1);
    answer(2);
    answer(3);
    answer(4);
    EXPECT_EQ(requestedUrls(), urlsOf({0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(m_fake->request(0).isOpen());
}

TEST_F(CarouselLoadTest, AFailedThumbnailLetsItsChainGoOnAndIsTriedAgainWhileStartsRemain)
{
    const auto carousel = makeCarousel("hair", records(2));
    carousel->loadAssets();
    fail(0);
    EXPECT_EQ(requestedUrls(), urlsOf({0, 1, 0})) << "the chain went on with the failed tile queued again";
    answer(1);
    // Fails requests 2, 3 and 4, all for tile 0. With request 0 that makes four starts, so the
    // last failure queues nothing more.
    for (std::size_t attempt = 2; attempt < 5; ++attempt) fail(m_fake->requestCount() - 1);
    EXPECT_EQ(requestedUrls(), urlsOf({0, 1, 0, 0, 0}));
    EXPECT_EQ(carousel->tiles()[0]->loadStarts(), CarouselItem::MAX_LOAD_STARTS);
    EXPECT_FALSE(carousel->tiles()[0]->picture());
    EXPECT_TRUE(carousel->tiles()[1]->picture());
    carousel->loadAssets();
    EXPECT_EQ(m_fake->requestCount(), 5u) << "nothing left to ask";
}

TEST_F(CarouselLoadTest, AHiddenCarouselStopsItsChainsUntilTheNextLoad)
{
    const auto carousel = makeCarousel("hair", records(5));
    carousel->loadAssets();
    carousel->setVisible(false);
    // Both answers arrive while the carousel is hidden, so no chain moves on and the count stays
    // at three. The later loadAssets asks for tiles 3 and 4 but not again for tile 2, whose
    // request is still open.
    answer(0);
    answer(1);
    EXPECT_EQ(m_fake->requestCount(), 3u);
    carousel->setVisible(true);
    carousel->loadAssets();
    EXPECT_EQ(requestedUrls(), urlsOf({0, 1, 2, 3, 4}));
}

TEST_F(CarouselLoadTest, OnTheDeviceTheFirstChainEmptiesTheQueueAtOnceFromThePackedPictures)
{
    ASSERT_TRUE(ShippedWardrobe::load(Model::MOBILE_APP));
    useEnvironment(Model::MOBILE_APP);
    std::vector<ThumbRecord> shipped;
    for (const auto& tile : AssetManager::instance().getThumbArray(0, "hair")) shipped.push_back(*tile);
    // More tiles than chains, so filling them all takes a chain that goes on to further tiles. The
    // pictures are checked without advancing a frame.
    ASSERT_GT(shipped.size(), 3u);
    const auto carousel = makeCarousel("hair", shipped);
    carousel->loadAssets();
    EXPECT_EQ(m_fake->requestCount(), 0u);
    for (const auto& tile : carousel->tiles()) EXPECT_TRUE(tile->picture()) << tile->fileBase();
}

TEST_F(CarouselLoadTest, AGivenPictureGoesToItsTileOnlyWhenItHasNone)
{
    const auto carousel = makeCarousel("", records(2));
    const auto given = std::make_shared<Bitmap>(std::make_shared<BitmapData>(50, 50));
    carousel->setCarouselItemImage(1, given);
    carousel->setCarouselItemImage(1, std::make_shared<Bitmap>(std::make_shared<BitmapData>(50, 50)));
    // Position 7 lies beyond the two tiles and must be ignored.
    carousel->setCarouselItemImage(7, given);
    EXPECT_EQ(carousel->tiles()[1]->picture(), given);
    EXPECT_FALSE(carousel->tiles()[0]->picture());
}

}  // namespace
}  // namespace qm
