/*
 * Runs the wallpaper feature from the size button to the saved file, with the compositor and its
 * dialog talking through events on the stage. SetUp opens the compositor and serves its pictures;
 * a test then starts a build by a click or by buildWallpaper(), and deliver() answers the requests
 * so that the build can end. Results are read from the recorded completion event and from the
 * dialog's state. Until deliver() runs the build stays in progress, which is what the progress and
 * cancel checks rely on.
 */
#include "ShareFixture.h"

#include "platform/display/BitmapData.h"
#include "platform/net/UrlLoader.h"

#include <filesystem>
#include <fstream>

namespace qm {
namespace {

class WallpaperTest : public ShareFixture {
protected:
    void SetUp() override
    {
        ShareFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the rest
        // would go on with a fixture that was not set up.
        if (IsSkipped()) return;
        open(BackgroundScrim::WALLPAPER);
        deliver();
        harness().advance(400);
    }

    // Gives null both when no completion was sent and when the last one carries no picture, as
    // after a failed build. Decoding the event's bytes checks the same data that the dialog offers
    // for saving.
    BitmapDataPtr builtPicture() const
    {
        const SaveShareEvent* done = lastReply(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE);
        if (!done || !done->data().imgData) return nullptr;
        return BitmapData::fromEncoded(*done->data().imgData);
    }

    // The background of the carousel's choice at size k, decoded from the shipped file.
    static BitmapDataPtr shippedBackground(const std::string& file)
    {
        std::ifstream in(std::string(QM_DATA_DIR) + "/images/backgrounds/" + file, std::ios::binary);
        return BitmapData::fromEncoded({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    }
};

// The index of a size button, which is also the argument of buildWallpaper(), with the pixel size
// the wallpaper must then have.
struct SizeCase {
    int size;
    int width;
    int height;
};

class WallpaperSizes : public WallpaperTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WallpaperSizes, TheAvatarStandsWhereTheCopyStoodAtTheBackgroundsOwnSize)
{
    const SizeCase c = GetParam();
    harness().click(*m_scrim->buttons(BackgroundScrim::WALLPAPER).at(static_cast<std::size_t>(c.size)));
    EXPECT_EQ(repliesOf(SaveShareEvent::WALLPAPER_SNAPSHOT_REQUEST), 1);
    EXPECT_TRUE(m_dialog->visible());
    EXPECT_TRUE(m_dialog->loaderBar()->isPlaying());
    // While the build runs there is nothing to save, so the save button is both disabled and
    // hidden, and cancel is the button on offer.
    EXPECT_TRUE(m_dialog->button(AssembleWallpaperScrim::SAVE_BUTTON)->disable());
    EXPECT_FALSE(m_dialog->button(AssembleWallpaperScrim::SAVE_BUTTON)->visible());
    EXPECT_TRUE(m_dialog->button(AssembleWallpaperScrim::CANCEL_BUTTON)->visible());
    // One picture of the progress state is enough, so only the first size pays for the extra wait.
    if (c.size == 0) {
        harness().advance(400);
        saveShot("wallpaper_dialog_progress.png");
    }
    deliver();
    ASSERT_EQ(repliesOf(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE), 1);
    const SaveShareEvent* done = lastReply(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE);
    const std::string dim = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(done->data().dim, dim);
    EXPECT_EQ(m_dialog->fileName(), "QuillmoorWallpaper_" + dim + ".png");
    EXPECT_FALSE(m_dialog->loaderBar()->isPlaying());
    EXPECT_EQ(UrlLoader::activeLoadCount(), 0u) << "nothing of the build is left loading";

    const auto picture = builtPicture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), c.width);
    EXPECT_EQ(picture->height(), c.height);
    const auto plain = shippedBackground("meadow_" + dim + ".jpg");
    ASSERT_TRUE(plain);
    // The avatar covers the centre; a corner far from it is the background itself.
    EXPECT_NE(picture->getPixel32(c.width / 2, c.height / 2), plain->getPixel32(c.width / 2, c.height / 2));
    // Exact equality is possible because the background is drawn at its own size and PNG is
    // lossless. Any rescaling or shift of the background would most likely change these pixels.
    EXPECT_EQ(picture->getPixel32(3, 3), plain->getPixel32(3, 3));
    EXPECT_EQ(picture->getPixel32(c.width / 2, 2), plain->getPixel32(c.width / 2, 2));

    if (c.size == 2) {
        std::ofstream(StageHarness::outputPath("wallpaper_" + dim + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(done->data().imgData->data()),
                   static_cast<std::streamsize>(done->data().imgData->size()));
    }
}

INSTANTIATE_TEST_SUITE_P(ConfiguredSizes, WallpaperSizes,
                         ::testing::Values(SizeCase{0, 800, 600}, SizeCase{1, 1280, 1024}, SizeCase{2, 1920, 1080}));

TEST_F(WallpaperTest, ACopyDraggedRightIsCutAtTheWallpapersEdge)
{
    // The move must come before the build starts, as the wallpaper takes the avatar's place from
    // the copy in the window. Column 798 is two pixels inside the 800 pixel edge, so it shows the
    // part of the avatar that is left after the cut.
    m_scrim->charBitmap()->setX(390);
    m_scrim->buildWallpaper(0);
    deliver();
    const auto picture = builtPicture();
    ASSERT_TRUE(picture);
    const auto plain = shippedBackground("meadow_800x600.jpg");
    EXPECT_EQ(picture->getPixel32(400, 300), plain->getPixel32(400, 300)) << "the avatar left the middle";
    EXPECT_NE(picture->getPixel32(798, 300), plain->getPixel32(798, 300)) << "its left half is at the right edge";
}

// A background is essential, unlike a layer: without it the build ends in an error. The completion
// event is sent all the same, with no picture and the status "error", and that is what moves the
// dialog from progress to the notice.
TEST_F(WallpaperTest, AFailingBackgroundEndsInANoticeWithOnlyTheCloseButton)
{
    m_scrim->buildWallpaper(1);
    // Size 1 is the 1280 x 1024 background, so the match hits the one the build needs while the
    // other pictures still arrive.
    deliver([](const std::string& url) { return url.find("meadow_1280") != std::string::npos ? 500 : 200; });
    harness().advance(400);
    const SaveShareEvent* done = lastReply(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE);
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->data().imgData);
    EXPECT_EQ(done->data().status, "error");
    EXPECT_EQ(m_dialog->message(), "SORRY, THE WALLPAPER COULD NOT BE MADE.");
    EXPECT_FALSE(m_dialog->button(AssembleWallpaperScrim::SAVE_BUTTON)->visible());
    EXPECT_FALSE(m_dialog->button(AssembleWallpaperScrim::CANCEL_BUTTON)->visible());
    EXPECT_TRUE(m_dialog->button(DialogFrame::CLOSE_BUTTON)->visible());
    EXPECT_FALSE(m_dialog->loaderBar()->visible());
    EXPECT_EQ(UrlLoader::activeLoadCount(), 0u) << "the background's retries went with the build";
    saveShot("wallpaper_dialog_failed.png");
    harness().click(*m_dialog->button(DialogFrame::CLOSE_BUTTON));
    EXPECT_EQ(repliesOf(SaveShareEvent::HIDE_BG_SCRIM), 1);
}

TEST_F(WallpaperTest, ABuildThatEndsWhileTheDialogIsHiddenLeavesTheNextBuildAtTheIntro)
{
    // The events are sent by hand and no build runs, so the test alone decides when the completion
    // arrives.
    SaveShareEvent request(SaveShareEvent::WALLPAPER_SNAPSHOT_REQUEST);
    stage().dispatchEvent(request);
    harness().advance(400);
    const std::string intro = m_dialog->message();
    ASSERT_FALSE(intro.empty());
    harness().click(*m_dialog->button(AssembleWallpaperScrim::CANCEL_BUTTON));
    harness().advance(400);
    ASSERT_FALSE(m_dialog->visible());
    // This reaches the dialog after cancel has hidden it. If the dialog kept the finished state,
    // the next request would open with the save button instead of the intro and the loader bar.
    SaveShareEvent done(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE,
                        {.imgData = std::make_shared<const std::vector<std::uint8_t>>(4, 1), .dim = "1x1"});
    stage().dispatchEvent(done);
    stage().dispatchEvent(request);
    harness().advance(400);
    EXPECT_EQ(m_dialog->message(), intro);
    EXPECT_TRUE(m_dialog->loaderBar()->visible());
    EXPECT_TRUE(m_dialog->button(AssembleWallpaperScrim::CANCEL_BUTTON)->visible());
    EXPECT_FALSE(m_dialog->button(AssembleWallpaperScrim::SAVE_BUTTON)->visible());
}

TEST_F(WallpaperTest, AFailingLayerIsLeftOutAndReportsOnlyOnce)
{
    m_scrim->buildWallpaper(0);
    int shirtFailures = 0;
    deliver([&shirtFailures](const std::string& url) {
        // Addresses with "/FS/" are still served, so only the other shirt pictures fail. The count
        // proves that at least one such picture was asked for; without it the test could pass with
        // no failure at all.
        const bool shirt = url.find("Q0SH") != std::string::npos && url.find("/FS/") == std::string::npos;
        shirtFailures += shirt ? 1 : 0;
        return shirt ? 404 : 200;
    });
    EXPECT_GE(shirtFailures, 1);
    // A lost layer does not stop the build, and a layer that fails must not finish it a second
    // time.
    EXPECT_EQ(repliesOf(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE), 1) << "composited and announced once";
    EXPECT_TRUE(builtPicture());
    EXPECT_EQ(UrlLoader::activeLoadCount(), 0u);
}

TEST_F(WallpaperTest, CancelStopsTheBuildAndTheNextRequestGetsOnlyItsOwnPicture)
{
    // Nothing is delivered before the cancel, so the build still has a request open when it is
    // stopped.
    m_scrim->buildWallpaper(0);
    harness().click(*m_dialog->button(AssembleWallpaperScrim::CANCEL_BUTTON));
    EXPECT_EQ(repliesOf(SaveShareEvent::HIDE_BG_SCRIM), 1);
    EXPECT_FALSE(m_scrim->isOpen());
    // The load count is read after one more frame, which gives the stopped build time to let go of
    // its request.
    harness().advanceFrames(1);
    EXPECT_EQ(UrlLoader::activeLoadCount(), 0u) << "the stopped build's request was given up";
    deliver();
    harness().advance(400);
    EXPECT_EQ(repliesOf(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE), 0);
    EXPECT_FALSE(m_dialog->visible());

    open(BackgroundScrim::WALLPAPER);
    m_scrim->buildWallpaper(0);
    // The second call replaces a build that is still waiting. Were the first left running,
    // deliver() would finish both and two completions would be recorded, the first of them for
    // 800x600.
    m_scrim->buildWallpaper(2);
    deliver();
    ASSERT_EQ(repliesOf(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE), 1) << "the abandoned build says nothing";
    EXPECT_EQ(lastReply(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE)->data().dim, "1920x1080");
}

TEST_F(WallpaperTest, SaveOffersTheBytesUnderTheDefaultNameAndClosesTheCompositor)
{
    m_scrim->buildWallpaper(0);
    deliver();
    harness().advance(400);
    saveShot("wallpaper_dialog_done.png");
    const std::string target = StageHarness::outputPath("saved_wallpaper.png");
    // A file left by an earlier run could satisfy the size check below even if nothing was saved
    // now.
    std::filesystem::remove(target);
    // The answer to the save dialog has to be set before the click, because the outcome is read
    // straight after it.
    m_saver->choose(target);
    harness().click(*m_dialog->button(AssembleWallpaperScrim::SAVE_BUTTON));
    ASSERT_EQ(m_saver->offers().size(), 1u);
    EXPECT_EQ(m_saver->offers()[0].defaultName, "QuillmoorWallpaper_800x600.png");
    EXPECT_EQ(m_saver->offers()[0].bytes, m_dialog->imgData());
    EXPECT_EQ(m_saver->results()[0].outcome, FileSaver::Outcome::Saved);
    EXPECT_EQ(std::filesystem::file_size(target), m_dialog->imgData()->size());
    EXPECT_EQ(repliesOf(SaveShareEvent::HIDE_BG_SCRIM), 1);
    harness().advance(400);
    EXPECT_FALSE(m_dialog->visible());
}

}  // namespace
}  // namespace qm
