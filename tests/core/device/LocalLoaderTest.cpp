/*
 * Runs LocalLoader against asset bundles on disk and checks loading order, lookup by name, and
 * what happens when a bundle is missing or damaged. The fixture writes small bundles at the paths
 * the loader reads, makes a loader, and then moves the clock by running frames, because loading
 * goes on across later ticks. Completion shows only through the callback, which the tests count,
 * so a failed load is seen as a count that stays at 0. The last two tests work on the shipped data
 * instead, with the resource root pointed at it.
 */
#include "core/device/DeviceFixture.h"

#include "core/device/AssetBundle.h"
#include "core/device/LocalLoader.h"
#include "platform/display/Bitmap.h"
#include "platform/net/UrlLoader.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <iterator>
#include <memory>

namespace qm {
namespace {

// Each bundle has its own colour channel, so one pixel tells which bundle a picture came from. The
// alpha is FF in all three, so none equals the 0 that colourOf gives for a null picture.
constexpr std::uint32_t FIRST = 0xFF110000;
constexpr std::uint32_t SECOND = 0xFF002200;
constexpr std::uint32_t THIRD = 0xFF000033;

// Gives the path relative to the resource root. It is used both to write the bundles and to look
// for the path in error texts. The index is not checked, so it must be below BUNDLES.size().
std::string bundlePath(std::size_t index)
{
    return std::string(LocalLoader::BUNDLES[index]) + std::string(LocalLoader::BUNDLE_EXTENSION);
}

// Three small bundles: "ASSET_BOTH000000" in the first and the third, one name only in the second.
class LocalLoaderTest : public DeviceFixture {
protected:
    // The test framework calls only the most derived SetUp, so the base one has to be called by
    // hand, and before the first file is written.
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // The shared name is 2x2 here and 4x4 in the third bundle, so the size as well as the
        // colour shows which one was fetched.
        writeBundle(0, {{"ASSET_BOTH000000", solidPng(2, 2, FIRST)}, {"ASSET_ONLYFIRST0", solidPng(1, 1, FIRST)}});
        writeBundle(1, {{"ASSET_ONLYSECOND", solidPng(1, 1, SECOND)}});
        writeBundle(2, {{"ASSET_BOTH000000", solidPng(4, 4, THIRD)}});
    }

    void writeBundle(std::size_t index, const std::vector<BundleEntry>& entries) const
    {
        writeFile(bundlePath(index), bundleBytes(entries));
    }

    // Makes the loader and runs the clock until its callback ran (or long enough to show that it never will).
    std::shared_ptr<LocalLoader> loadAll()
    {
        auto loader = std::make_shared<LocalLoader>([this] { ++m_completions; });
        // The result of the wait is dropped, so callers must check isComplete themselves. The
        // count is not set back either: a second call in the same test would find the condition
        // already true.
        runFramesUntil([this] { return m_completions > 0; });
        return loader;
    }

    static std::uint32_t colourOf(const std::shared_ptr<Bitmap>& picture)
    {
        return picture ? picture->bitmapData()->getPixel32(0, 0) : 0;
    }

    // Starts at 0 for each test, since the framework builds a new fixture object every time.
    int m_completions = 0;
};

TEST_F(LocalLoaderTest, LoadsTheThreeBundlesInOrderThenCallsBackOnceOnALaterTick)
{
    std::vector<std::size_t> indexAtCompletion;
    // Declared before the callback is made, because the callback reads it by reference. If the
    // callback ran inside the constructor, this pointer would still be null there.
    std::shared_ptr<LocalLoader> loader;
    loader = std::make_shared<LocalLoader>([&] {
        ++m_completions;
        indexAtCompletion.push_back(loader->loadingIndex());
    });
    EXPECT_EQ(m_completions, 0) << "the callback never runs inside the creation";
    EXPECT_EQ(loader->loadingIndex(), 0u);

    // The first load has started by the time the constructor returns, and the other two wait for
    // their turn.
    EXPECT_EQ(UrlLoader::activeLoadCount(), 1u) << "one bundle at a time";

    ASSERT_TRUE(runFramesUntil([&] { return m_completions > 0; }));
    // Frames beyond the completion give a second callback the chance to show up in the count.
    runFrames(10);

    EXPECT_EQ(m_completions, 1);
    // The index has moved past the last bundle (2) when the callback runs, so 3 means that all are
    // done.
    EXPECT_EQ(indexAtCompletion, std::vector<std::size_t>{3});
    EXPECT_TRUE(loader->isComplete());
    EXPECT_EQ(loader->error(), "");
}

TEST_F(LocalLoaderTest, TheLastBundleHoldingANameWins)
{
    const std::shared_ptr<LocalLoader> loader = loadAll();
    ASSERT_TRUE(loader->isComplete());

    const std::shared_ptr<Bitmap> both = loader->fetchAsset("ASSET_BOTH000000");
    EXPECT_EQ(colourOf(both), THIRD);
    // colourOf accepts null, but the next line dereferences the picture, so the test has to stop
    // here if there is none.
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->bitmapData()->width(), 4);
    EXPECT_EQ(colourOf(loader->fetchAsset("ASSET_ONLYFIRST0")), FIRST);
    EXPECT_EQ(colourOf(loader->fetchAsset("ASSET_ONLYSECOND")), SECOND);
}

TEST_F(LocalLoaderTest, EveryFetchIsANewDisplayObject)
{
    const std::shared_ptr<LocalLoader> loader = loadAll();
    // Both pictures are held at once, so a freed and reused address cannot make two objects look
    // like one.
    const std::shared_ptr<Bitmap> first = loader->fetchAsset("ASSET_ONLYSECOND");
    const std::shared_ptr<Bitmap> second = loader->fetchAsset("ASSET_ONLYSECOND");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
}

TEST_F(LocalLoaderTest, NamesAreNeverPaths)
{
    // Pictures lying next to the bundles, where a name read as a path would reach.
    writeFile("images/ASSET_LOOSE00000.png", solidPng(1, 1, FIRST));
    writeFile("secret.png", solidPng(1, 1, FIRST));
    const std::shared_ptr<LocalLoader> loader = loadAll();
    ASSERT_TRUE(loader->isComplete());

    for (const char* name : {"ASSET_LOOSE00000", "ASSET_../secret", "ASSET_../../secret.png", "../secret.png",
                             "images/ASSET_LOOSE00000.png", "ASSET_NOSUCHNAME", ""}) {
        EXPECT_EQ(loader->fetchAsset(name), nullptr) << name;
    }
}

TEST_F(LocalLoaderTest, BeforeTheBundlesHaveLoadedNothingIsFound)
{
    // No frame is run, so the bundles are still loading when the name is asked for.
    LocalLoader loader([this] { ++m_completions; });
    EXPECT_EQ(loader.fetchAsset("ASSET_BOTH000000"), nullptr);
}

// One way to spoil one bundle: delete it if missing is set, otherwise cut it short. The name
// becomes part of the test name, so it must be unique and made of letters, digits or underscores.
struct BrokenBundleCase {
    const char* name;
    std::size_t index;
    bool missing;
};

class LocalLoaderBrokenBundle : public LocalLoaderTest, public ::testing::WithParamInterface<BrokenBundleCase> {};

TEST_P(LocalLoaderBrokenBundle, StopsThereWithoutCallingBack)
{
    const BrokenBundleCase& broken = GetParam();
    if (broken.missing) {
        // SetUp has already written three good bundles, so only the one at this index is spoiled.
        std::filesystem::remove(m_root / bundlePath(broken.index));
    } else {
        std::vector<std::uint8_t> bytes = bundleBytes({{"ASSET_BOTH000000", solidPng(2, 2, FIRST)}});
        // The file can still be opened and starts like a good bundle, but its last 5 bytes are
        // gone.
        bytes.resize(bytes.size() - 5);
        writeFile(bundlePath(broken.index), bytes);
    }

    // Capturing starts before the loader exists and ends before the checks, so it holds what was
    // reported during the load.
    testing::internal::CaptureStderr();
    const std::shared_ptr<LocalLoader> loader = loadAll();
    const std::string diagnostics = testing::internal::GetCapturedStderr();

    EXPECT_EQ(m_completions, 0);
    EXPECT_FALSE(loader->isComplete());
    // The index stays on the broken bundle: for ThirdTruncated it is 2, after bundles 0 and 1 went
    // through.
    EXPECT_EQ(loader->loadingIndex(), broken.index);
    EXPECT_NE(loader->error().find(bundlePath(broken.index)), std::string::npos) << loader->error();
    EXPECT_NE(diagnostics.find(loader->error()), std::string::npos) << diagnostics;
}

INSTANTIATE_TEST_SUITE_P(Bundles, LocalLoaderBrokenBundle,
                         ::testing::Values(BrokenBundleCase{"FirstMissing", 0, true},
                                           BrokenBundleCase{"SecondMissing", 1, true},
                                           BrokenBundleCase{"ThirdTruncated", 2, false},
                                           BrokenBundleCase{"FirstTruncated", 0, false}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(LocalLoaderTest, ALoaderThatGoesAwayIsNeverCalledBack)
{
    auto loader = std::make_shared<LocalLoader>([this] { ++m_completions; });
    // Dropped while its first load is under way. The counter belongs to the fixture and is still
    // alive, so a late callback would be counted.
    loader.reset();
    runFrames(20);
    EXPECT_EQ(m_completions, 0);
}

// The shipped bundles: every layer picture and thumbnail of the shipped catalogue is found as "ASSET_" + its
// id, at the device sizes.
class LocalLoaderShippedTest : public DeviceFixture {
protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        // Set after the base SetUp, so that nothing done there can replace it.
        UrlLoader::setResourceRoot(QM_DATA_DIR);
    }
};

TEST_F(LocalLoaderShippedTest, FindsEveryPictureOfTheCatalogue)
{
    int completions = 0;
    const auto loader = std::make_shared<LocalLoader>([&completions] { ++completions; });
    // A failed load shows only as a callback that does not come, so the loader's own error is
    // printed with the failure.
    ASSERT_TRUE(runFramesUntil([&completions] { return completions > 0; }, 120)) << loader->error();

    pugi::xml_document catalogue;
    ASSERT_TRUE(catalogue.load_file((std::string(QM_DATA_DIR) + "/xml/character_data.xml").c_str()));
    int layers = 0;
    int thumbs = 0;
    for (const pugi::xpath_node& file : catalogue.select_nodes("//asset/@file")) {
        const std::string id = file.attribute().value();
        const std::shared_ptr<Bitmap> picture = loader->fetchAsset("ASSET_" + id);
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_EQ(picture->bitmapData()->width(), 150) << id;
        EXPECT_EQ(picture->bitmapData()->height(), 240) << id;
        ++layers;
    }
    for (const pugi::xpath_node& thumb : catalogue.select_nodes("//object/@thumb")) {
        const std::string id = thumb.attribute().value();
        const std::shared_ptr<Bitmap> picture = loader->fetchAsset("ASSET_" + id);
        ASSERT_NE(picture, nullptr) << id;
        EXPECT_EQ(picture->bitmapData()->width(), 50) << id;
        ++thumbs;
    }
    // Without these lower bounds the test would pass with nothing checked if the XPath queries
    // matched no nodes.
    EXPECT_GT(layers, 100);
    EXPECT_GT(thumbs, 50);
}

TEST_F(LocalLoaderShippedTest, TheShippedContentHoldsANameInTheFirstAndTheThirdBundle)
{
    // Reads the bundles directly, because a fetch through the loader does not tell which bundle
    // answered.
    std::vector<std::shared_ptr<const AssetBundle>> bundles;
    for (std::size_t index = 0; index < LocalLoader::BUNDLES.size(); ++index) {
        std::ifstream file(std::string(QM_DATA_DIR) + "/" + bundlePath(index), std::ios::binary);
        AssetBundle::Reading reading =
            AssetBundle::fromBytes({std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
        ASSERT_TRUE(reading.ok()) << bundlePath(index) << ": " << reading.error;
        bundles.push_back(reading.bundle);
    }
    // The name is in bundles 0 and 2, so the rule that the last bundle wins decides which picture
    // is shown for real content.
    EXPECT_TRUE(bundles[0]->has("ASSET_Q0BD00L000"));
    EXPECT_FALSE(bundles[1]->has("ASSET_Q0BD00L000"));
    EXPECT_TRUE(bundles[2]->has("ASSET_Q0BD00L000"));
}

}  // namespace
}  // namespace qm
