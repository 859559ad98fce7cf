/*
 * Tests how a layer gets its picture, by two routes. Over the fake transport a test answers each
 * request by hand and then advances a frame for the answer to take effect; on the device the
 * picture comes from bundles before load returns. The checks rest mainly on the number of requests
 * sent and the number of LOAD_COMPLETE reports, which follow failed attempts as well as successful
 * ones.
 */
#include "LayerFixture.h"

#include "core/catalogue/AssetManager.h"
#include "core/device/LocalLoader.h"
#include "core/model/Model.h"
#include "platform/net/UrlLoader.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class CharacterAssetLoadTest : public LayerFixture {};

TEST_F(CharacterAssetLoadTest, APictureArrivesOnALaterTickAndIsSetUp)
{
    const auto layer = makeLayer({.isTintable = true});
    layer->load();
    ASSERT_EQ(m_fake->requestCount(), 1u);
    EXPECT_EQ(m_fake->last().request().url, URL);
    // The reply alone changes nothing on the layer: it stays unloaded and silent until the next
    // frame.
    m_fake->last().reply(200, picture(4, 4, 0xFF808080)->encodePng(), "image/png");
    EXPECT_EQ(reportsOf(*layer), 0);
    EXPECT_FALSE(layer->loaded());

    m_harness.advanceFrames(1);

    EXPECT_TRUE(layer->loaded());
    EXPECT_EQ(reportsOf(*layer), 1);
    ASSERT_TRUE(layer->img());
    EXPECT_EQ(layer->getChildAt(0), layer->img());
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_TRUE(layer->visible());
    EXPECT_TRUE(layer->img()->smoothing()) << "smoothed on flagShip";
    // This test asks for no display size, and the display copy is then one opaque black pixel, not
    // a copy of the 4 by 4 picture.
    EXPECT_EQ(layer->displayImg()->bitmapData()->width(), 1);
    EXPECT_EQ(layer->displayImg()->bitmapData()->getPixel32(0, 0), 0xFF000000u);
}

TEST_F(CharacterAssetLoadTest, PicturesAreNotSmoothedOnTheMobileSite)
{
    // Set before the layer is made, so the environment holds for both its creation and its
    // loading.
    Model::instance().setEnvironment(Model::MOBILE_SITE);
    const auto layer = makeLayer();
    loadWith(layer, picture(2, 2, 0xFF808080));
    EXPECT_FALSE(layer->img()->smoothing());
}

TEST_F(CharacterAssetLoadTest, ALoadWhileAnAttemptIsInFlightStartsNoOther)
{
    const auto layer = makeLayer();
    // Nothing answers this request, so the attempt is still open when the second call comes.
    layer->load();
    layer->load();
    EXPECT_EQ(m_fake->requestCount(), 1u);
    EXPECT_TRUE(layer->isLoading());
}

TEST_F(CharacterAssetLoadTest, ALoadWithThePictureThereRunsTheSetupAgainAtOnce)
{
    const auto layer = makeLayer();
    loadWith(layer, picture(2, 2, 0xFF808080));
    // No frame is advanced after this call, so the second report has to come from within load
    // itself.
    layer->load();
    EXPECT_EQ(reportsOf(*layer), 2);
    EXPECT_EQ(m_fake->requestCount(), 1u);
}

// One way for an attempt to fail, as an action on the pending request.
struct FailureCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the case list capture nothing.
    void (*answer)(FakeRequest&);
};

class FailedAttemptTest : public CharacterAssetLoadTest, public ::testing::WithParamInterface<FailureCase> {};

// After each of the first three failures the layer sends the next request by itself. After the
// fourth it stops and its attempt count returns to 0, which lets a later load begin again.
TEST_P(FailedAttemptTest, FourFailuresReportFourTimesAndTheNextLoadStartsAFreshSeries)
{
    const auto layer = makeLayer();
    layer->load();
    for (int attempt = 1; attempt <= CharacterAsset::MAX_LOAD_ATTEMPTS; ++attempt) {
        // load is called once before the loop, so at attempt 3 the second and third requests must
        // have come from the layer's own retries.
        ASSERT_EQ(m_fake->requestCount(), static_cast<std::size_t>(attempt));
        GetParam().answer(m_fake->last());
        m_harness.advanceFrames(1);
        EXPECT_EQ(reportsOf(*layer), attempt);
        EXPECT_FALSE(layer->loaded());
    }
    // The loop runs to MAX_LOAD_ATTEMPTS, while the literal 4 pins its value: changing the
    // constant fails here.
    EXPECT_EQ(m_fake->requestCount(), 4u) << "no fifth attempt";
    EXPECT_FALSE(layer->isLoading());
    EXPECT_EQ(layer->loadAttempts(), 0);

    layer->load();
    EXPECT_EQ(m_fake->requestCount(), 5u);
    m_fake->last().reply(200, picture(2, 2, 0xFF808080)->encodePng(), "image/png");
    m_harness.advanceFrames(1);
    EXPECT_TRUE(layer->loaded());
    // Four failures and one success make five reports.
    EXPECT_EQ(reportsOf(*layer), 5);
}

// The cases fail at different stages: the connection, the status code, and a 200 answer whose body
// is no picture despite its declared type.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedAttemptTest,
    ::testing::Values(FailureCase{"ioError", [](FakeRequest& r) { r.fail(LoadError::io("lost")); }},
                      FailureCase{"notFound", [](FakeRequest& r) { r.reply(404, "missing"); }},
                      FailureCase{"notAPicture",
                                  [](FakeRequest& r) { r.reply(200, "<html>oops</html>", "image/png"); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CharacterAssetLoadTest, ALayerWithoutAnAddressReportsAtOnce)
{
    // The fields carry a file base but no url, so there is nothing to request. The report still
    // comes, so that whoever waits for it can go on.
    const auto layer = m_item->addAsset(CharacterAssetFields{.fileBase = "Q0HR00L000"});
    int reports = 0;
    ListenerOwner owner;
    layer->addEventListener(CharacterAsset::LOAD_COMPLETE, owner, "n", [&reports](Event&) { ++reports; });
    layer->load();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(m_fake->requestCount(), 0u);
}

TEST_F(CharacterAssetLoadTest, AnItemReportsOnceEveryLayerHasReportedAndIsRecordedAsLoaded)
{
    const auto first = makeLayer({.url = "https://pictures.example/FS/A000000000_FS.png"});
    const auto second = makeLayer({.url = "https://pictures.example/FS/B000000000_FS.png"});
    int itemReports = 0;
    ListenerOwner owner;
    m_item->addEventListener(CharacterAsset::LOAD_COMPLETE, owner, "n", [&itemReports](Event&) { ++itemReports; });

    m_item->loadAssets();
    ASSERT_EQ(m_fake->requestCount(), 2u);
    m_fake->request(0).reply(200, picture(2, 2, 0xFF808080)->encodePng(), "image/png");
    m_harness.advanceFrames(1);
    EXPECT_EQ(itemReports, 0);
    // One failure is enough: the item does not wait for the layer's further attempts.
    m_fake->request(1).fail(LoadError::io("lost"));
    m_harness.advanceFrames(1);

    EXPECT_EQ(itemReports, 1) << "a failed attempt counts as the layer's report";
    const auto& loaded = AssetManager::instance().loadedItems("hair");
    // The item is listed once, even though one of its layers has no picture.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded.front(), m_item);
}

// --- the device -------------------------------------------------------------------------------------------

class DeviceLoadTest : public LayerFixture {
protected:
    // The base set-up runs first, so the environment chosen here is the one that stands for the
    // tests.
    void SetUp() override
    {
        LayerFixture::SetUp();
        Model::instance().setEnvironment(Model::MOBILE_APP);
        UrlLoader::setResourceRoot(QM_DATA_DIR);
        auto bundles = std::make_shared<LocalLoader>([] {});
        // Waits at most 100 frames for the bundles. The fatal check after the loop then keeps the
        // test body from running without them.
        for (int frame = 0; frame < 100 && !bundles->isComplete(); ++frame) m_harness.advanceFrames(1);
        ASSERT_TRUE(bundles->isComplete()) << bundles->error();
        // Handed over only when complete, because the tests expect load to find its picture
        // without waiting.
        AssetManager::instance().setLocalLoader(bundles);
    }
};

TEST_F(DeviceLoadTest, APictureFromTheBundlesIsThereWhenLoadReturns)
{
    const auto layer = makeLayer({.fileBase = "Q1HR00L000"});
    layer->load();
    EXPECT_TRUE(layer->loaded());
    EXPECT_EQ(reportsOf(*layer), 1);
    ASSERT_TRUE(layer->img());
    EXPECT_EQ(layer->img()->bitmapData()->width(), 150);
    EXPECT_EQ(layer->img()->bitmapData()->height(), 240);
    EXPECT_FALSE(layer->img()->smoothing());
    EXPECT_EQ(m_fake->requestCount(), 0u);

    // Held for comparison: a second load must keep this very bitmap, not put an equal one in its
    // place.
    const auto picture = layer->img();
    layer->load();
    EXPECT_EQ(layer->img(), picture) << "later loads keep the picture and run the setup again";
    EXPECT_EQ(reportsOf(*layer), 2);
}

// Here a missing picture is an outcome and not a failure to retry: the layer reports once, counts
// as loaded, has no children and lets hit tests through.
TEST_F(DeviceLoadTest, APictureTheBundlesLackLeavesTheLayerLoadedAndEmpty)
{
    const auto missing = makeLayer({.fileBase = "Q9ZZ99L900"});
    const auto present = makeLayer({.fileBase = "Q0BD00L000"});
    missing->load();
    present->load();

    EXPECT_TRUE(missing->loaded());
    EXPECT_FALSE(missing->img());
    EXPECT_EQ(reportsOf(*missing), 1);
    EXPECT_TRUE(missing->isTransparent(10, 10));
    EXPECT_EQ(missing->numChildren(), 0);
    EXPECT_TRUE(present->img()) << "the other layers are not affected";
}

}  // namespace
}  // namespace qm
