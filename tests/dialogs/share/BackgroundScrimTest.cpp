/*
 * Exercises the background panel with faked network replies and real shipped pictures. A test
 * opens a mode through a stage event, delivers the pictures that the panel has asked for, and lets
 * the fades run. It then clicks, drags or presses keys and reads either the panel's state or the
 * share events that the fixture recorded. Delivery has to follow opening, since opening is what
 * sends the requests.
 */
#include "ShareFixture.h"

#include "character/CharacterXml.h"
#include "core/model/Model.h"
#include "platform/display/BitmapData.h"

#include <cmath>
#include <fstream>

namespace qm {
namespace {

class BackgroundScrimTest : public ShareFixture {
protected:
    // Opens in the mode and lets every background arrive.
    void openLoaded(const std::string& type)
    {
        // Opening sends the requests, delivery answers them, and the extra time lets the first
        // background fade in.
        open(type);
        deliver();
        harness().advance(200);
    }

    void clickButtonOf(const std::string& mode, std::size_t index = 0)
    {
        const auto list = m_scrim->buttons(mode);
        // Stops the helper before an index past the end of the list is used.
        ASSERT_GT(list.size(), index);
        harness().click(*list[index]);
    }

    BackgroundScrimPtr rebuiltWithScale(const char* scale);
};

TEST_F(BackgroundScrimTest, PlacesTheAvatarCopyAtTheWindowCentreOverTheFirstBackground)
{
    openLoaded(BackgroundScrim::EMAIL);
    EXPECT_TRUE(m_scrim->isOpen());
    // The square window is 290 wide on a stage of 990, so it starts at (990 - 290) / 2 = 350. The
    // copy stands at half the window, 145.
    EXPECT_EQ(m_scrim->bgHolder()->x(), 350);
    EXPECT_EQ(m_scrim->bgHolder()->y(), 154);
    EXPECT_EQ(m_scrim->charBitmap()->x(), 145);
    EXPECT_EQ(m_scrim->charBitmap()->y(), 145);
    EXPECT_DOUBLE_EQ(m_scrim->charBitmap()->scaleX(), m_scrim->zoomer()->scale());
    ASSERT_TRUE(m_scrim->background(0));
    EXPECT_EQ(m_scrim->background(0)->alpha(), 1);
    EXPECT_FALSE(m_scrim->background(1)->visible());
    EXPECT_EQ(m_scrim->carousel()->categoryId(), -1);
    EXPECT_EQ(m_scrim->background(0)->height(), 290);
    // The black frame shows two pixels around the window.
    const auto shot = harness().snapshot();
    // The window covers x 350 to 639. Pixel 349 is therefore the frame just left of it, and 641
    // the second frame pixel on the right.
    EXPECT_EQ(shot->getPixel32(349, 300), 0xFF000000u);
    EXPECT_EQ(shot->getPixel32(641, 300), 0xFF000000u);
    saveShot("compositor_email.png");
}

TEST_F(BackgroundScrimTest, DraggingMovesTheCopyWithoutBoundsAndReleaseEndsIt)
{
    openLoaded(BackgroundScrim::FACEBOOK);
    const Point grip = centreOf(*m_scrim->charBitmap());
    harness().press(grip.x, grip.y);
    harness().move(grip.x + 200, grip.y - 30);
    harness().advanceFrames(1);
    // The copy moves by the pointer's offset from the grip. At 345 it is already past the 290 wide
    // window, and nothing holds it back.
    EXPECT_NEAR(m_scrim->charBitmap()->x(), 145 + 200, 1e-9);
    EXPECT_NEAR(m_scrim->charBitmap()->y(), 145 - 30, 1e-9);
    harness().releaseOutside(grip.x + 400, grip.y);
    // A move after the release must have no effect, even though the release happened outside.
    harness().move(grip.x, grip.y);
    harness().advanceFrames(1);
    EXPECT_NEAR(m_scrim->charBitmap()->x(), 145 + 400, 1e-9) << "the copy stays where it was let go";
}

TEST_F(BackgroundScrimTest, ZoomButtonsScaleTheCopyToExactlyTheLimits)
{
    openLoaded(BackgroundScrim::WALLPAPER);
    // The zoom bar shows only with the pointer over the window, so the pointer goes there first
    // and the bar gets time to appear.
    harness().move(495, 420);
    harness().advance(400);
    EXPECT_TRUE(m_scrim->zoomer()->visible()) << "the bar shows while the pointer is over the window";
    // The last child is drawn on top, so no background or copy can cover the bar.
    EXPECT_EQ(m_scrim->bgHolder()->getChildIndex(m_scrim->zoomer().get()), m_scrim->bgHolder()->numChildren() - 1);
    // More clicks than the range needs. The exact comparison holds only if the scale is set to the
    // limit itself and not left at a sum of steps near it.
    for (int i = 0; i < 30; ++i) harness().click(*m_scrim->zoomer()->plusBtn());
    EXPECT_EQ(m_scrim->charBitmap()->scaleX(), 1.6);
    for (int i = 0; i < 30; ++i) harness().click(*m_scrim->zoomer()->minusBtn());
    EXPECT_EQ(m_scrim->charBitmap()->scaleX(), 0.4);
    for (int i = 0; i < 4; ++i) harness().click(*m_scrim->zoomer()->plusBtn());
    harness().move(495, 420);
    saveShot("compositor_wallpaper_zoom_bar.png");
    // Above the window, which starts at y 154, so the bar has to go away.
    harness().move(495, 20);
    harness().advance(400);
    EXPECT_FALSE(m_scrim->zoomer()->visible());
}

TEST_F(BackgroundScrimTest, EachSharePictureIsAnsweredOncePerClickAndIsTheOpaqueWindow)
{
    openLoaded(BackgroundScrim::EMAIL);
    // A snapshot request on its own is ignored; a click on the mode's button has to come first.
    SaveShareEvent unasked(SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST);
    stage().dispatchEvent(unasked);
    EXPECT_EQ(repliesOf(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE), 0) << "no click, no answer";

    clickButtonOf(BackgroundScrim::EMAIL);
    EXPECT_EQ(repliesOf(SaveShareEvent::EMAIL_REQUEST), 1);
    // One click allows one answer: the first request uses it up and the second gets nothing.
    for (int i = 0; i < 2; ++i) {
        SaveShareEvent request(SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST);
        stage().dispatchEvent(request);
    }
    ASSERT_EQ(repliesOf(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE), 1);
    const auto picture = lastReply(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE)->data().bmpData;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 290);
    EXPECT_EQ(picture->height(), 290);
    EXPECT_FALSE(picture->transparent());
    const auto png = picture->encodePng();
    std::ofstream(StageHarness::outputPath("share_picture_email.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The copy stands in the middle and differs from the plain background there.
    const auto plain = m_scrim->background(0)->bm()->bitmapData();
    // Maps a window point back to the unscaled picture. A picture of 870 by 580 is shown at scale
    // 0.5, 435 wide, with x at -72. The window point (145, 145) then lies at ((145 + 72) / 0.5,
    // 145 / 0.5) = (434, 290) in the picture.
    const double scale = 290.0 / plain->height();
    const double left = -m_scrim->background(0)->x();
    EXPECT_NE(picture->getPixel32(145, 145), plain->getPixel32((145 + left) / scale, 145 / scale));
    // The top byte is alpha, so the corner is fully opaque.
    EXPECT_EQ(picture->getPixel32(2, 2) >> 24, 0xFFu);

    // A Facebook click armed before a close is still answered once afterwards.
    open(BackgroundScrim::FACEBOOK);
    clickButtonOf(BackgroundScrim::FACEBOOK);
    close();
    SaveShareEvent later(SaveShareEvent::FACEBOOK_SNAPSHOT_REQUEST);
    stage().dispatchEvent(later);
    EXPECT_EQ(repliesOf(SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE), 1);
    EXPECT_EQ(lastReply(SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE)->data().bmpData->width(), 290);
}

TEST_F(BackgroundScrimTest, OpenedBeforeAnyPictureTheShareIsTheCopyOverBlack)
{
    open(BackgroundScrim::FACEBOOK);
    // Nothing has been delivered yet, so there is no background to draw.
    const auto picture = m_scrim->sharePicture();
    EXPECT_EQ(picture->getPixel32(1, 1), 0xFF000000u);
    EXPECT_NE(picture->getPixel32(145, 145), 0xFF000000u);
}

TEST_F(BackgroundScrimTest, KeysStepTheBackgroundsOnReleaseOnlyWhileOpen)
{
    openLoaded(BackgroundScrim::EMAIL);
    // Key 68 steps forward and 37 steps back. Holding a key down changes nothing until it is
    // released.
    harness().keyDown(68);
    EXPECT_EQ(m_scrim->carousel()->selectedPos(), 0);
    harness().keyUp(68);
    EXPECT_EQ(m_scrim->carousel()->selectedPos(), 1);
    harness().advance(200);
    EXPECT_EQ(m_scrim->background(1)->alpha(), 1);
    EXPECT_FALSE(m_scrim->background(0)->visible());
    harness().pressKey(37);
    EXPECT_EQ(m_scrim->carousel()->selectedPos(), 0);
    close();
    harness().pressKey(39);
    harness().pressKey(65);
    EXPECT_EQ(m_scrim->carousel()->selectedPos(), 0);
}

TEST_F(BackgroundScrimTest, AFailedBackgroundShiftsNoOtherAndTheRestStillLoad)
{
    open(BackgroundScrim::EMAIL);
    // Fails the pictures with "night_" in their address and serves the rest.
    deliver([](const std::string& url) { return url.find("night_") != std::string::npos ? 404 : 200; });
    EXPECT_TRUE(m_scrim->background(0));
    // The failed picture leaves its slot empty. The later ones keep their own index and id, so
    // position and picture still match.
    EXPECT_FALSE(m_scrim->background(1));
    ASSERT_TRUE(m_scrim->background(2));
    EXPECT_EQ(m_scrim->background(2)->id(), 2);
    // The empty slot 1 still counts as a position, so reaching 2 takes two steps.
    harness().pressKey(68);
    harness().pressKey(68);
    harness().advance(200);
    EXPECT_EQ(m_scrim->carousel()->selectedPos(), 2);
    EXPECT_EQ(m_scrim->background(2)->alpha(), 1);
    // Opening again loads nothing twice.
    const std::size_t requests = m_fake->requestCount();
    close();
    open(BackgroundScrim::EMAIL);
    deliver();
    // The count includes requests already answered, so an equal number means that reopening sent
    // none.
    EXPECT_EQ(m_fake->requestCount(), requests);
}

TEST_F(BackgroundScrimTest, BackgroundsNeverDressTheAvatar)
{
    // The character document is compared as text, so any item added, removed or changed by opening
    // or stepping would show.
    const std::string before = CharacterXml::text(m_avatar->characterData()->document_element());
    const int bodyType = Model::instance().bodyTypeId();
    openLoaded(BackgroundScrim::EMAIL);
    harness().pressKey(68);
    EXPECT_EQ(CharacterXml::text(m_avatar->characterData()->document_element()), before);
    EXPECT_EQ(Model::instance().bodyTypeId(), bodyType);
}

TEST_F(BackgroundScrimTest, SwitchingToTheSquareWindowRefitsEveryBackground)
{
    openLoaded(BackgroundScrim::WALLPAPER);
    // The wallpaper window is 390 wide and starts at (990 - 390) / 2 = 300.
    EXPECT_EQ(m_scrim->windowWidth(), 390);
    EXPECT_EQ(m_scrim->bgHolder()->x(), 300);
    saveShot("compositor_wallpaper.png");
    close();
    open(BackgroundScrim::EMAIL);
    // Nothing is delivered after the switch, so these are the pictures that were first fitted to
    // the wider window.
    for (int index = 0; index < 4; ++index) {
        const auto picture = m_scrim->background(index);
        ASSERT_TRUE(picture);
        const double shown = picture->bm()->bitmapData()->width() * picture->scaleX();
        // Centred, with the fraction cut towards zero: a picture shown 515 wide gives (290 - 515)
        // / 2 = -112.5 and stands at -112, where rounding down would give -113.
        EXPECT_EQ(picture->x(), std::trunc((290 - shown) / 2));
        EXPECT_EQ(picture->y(), 0);
    }
    harness().advance(200);
    saveShot("compositor_email_after_wallpaper.png");
    close();
    openLoaded(BackgroundScrim::FACEBOOK);
    saveShot("compositor_facebook.png");
}

TEST_F(BackgroundScrimTest, AZeroMinimumZoomStillLeavesACopyToPlaceAndBuild)
{
    auto config = shipped("app_config.xml");
    config->document_element().child("imageBasePath").child("flagShip").text().set(BASE_URL);
    config->document_element().child("backgroundScrim").child("zoomer").attribute("minScale").set_value("0");
    // The configuration must be set before the new panel is made. The old panel leaves the stage
    // so that only one answers the share events.
    Model::instance().setAppConfigXML(config);
    stage().removeChild(m_scrim.get());
    m_scrim = addToStage(std::make_shared<BackgroundScrim>());
    openLoaded(BackgroundScrim::WALLPAPER);
    for (int i = 0; i < 30; ++i) m_scrim->zoomer()->minus();
    // The panel's own lower limit replaces the configured 0, at which the copy would have no size.
    EXPECT_EQ(m_scrim->charBitmap()->scaleX(), BackgroundScrim::MIN_ZOOM);
    m_scrim->buildWallpaper(0);
    deliver();
    const SaveShareEvent* done = lastReply(SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE);
    // lastReply() gives null if the wallpaper never completed, so this check guards the reads
    // below.
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->data().imgData);
    EXPECT_EQ(done->data().dim, "800x600");
}

// A panel made afresh over a configuration whose panel scale on the big screen is SCALE (none: as shipped).
BackgroundScrimPtr BackgroundScrimTest::rebuiltWithScale(const char* scale)
{
    stage().removeChild(m_scrim.get());
    auto config = shippedConfig();
    // The fixture sets this scale to 1 for the other tests; with null the value of the shipped
    // configuration stays in force.
    if (scale)
        config->document_element().child("picker").child("character").child("img").child("pos").child(
            Model::FLAG_SHIP.c_str()).attribute("scale").set_value(scale);
    Model::instance().setAppConfigXML(config);
    m_scrim = addToStage(std::make_shared<BackgroundScrim>());
    return m_scrim;
}

TEST_F(BackgroundScrimTest, TheConfiguredScaleScalesTheWholePanelAndTheBackdropStillCoversTheStage)
{
    rebuiltWithScale("1.4");
    EXPECT_EQ(m_scrim->scaleX(), 1.4);
    const auto backdrop = m_scrim->getChildByName("BG");
    ASSERT_TRUE(backdrop);
    // The backdrop is scaled along with the panel, so at 1.4 it must be about 707 panel pixels
    // wide to span the 990 of the stage.
    EXPECT_NEAR(backdrop->getBounds(&stage()).width, 990, 1e-6);
    EXPECT_NEAR(backdrop->getBounds(&stage()).height, 600, 1e-6);
}

TEST_F(BackgroundScrimTest, TheBackButtonStandsAtItsPlaceFromTheTopRightCornerAtEveryPanelScale)
{
    for (const char* scale : {"1", "1.4", "0.8"}) {
        SCOPED_TRACE(scale);
        rebuiltWithScale(scale);
        // The offsets grow with the panel: an xPos of 20 at scale 1.4 puts the button's right edge
        // at 990 - 28 = 962.
        const double panelScale = std::stod(scale);
        const LayoutRecord place = Model::instance().appConfig().layout("backgroundScrim/closeBtn");
        // A missing or zero offset would let the corner check pass without testing anything.
        ASSERT_GT(place.number("xPos"), 0);
        const Rectangle back = m_scrim->closeBtn()->getBounds(&stage());
        // Configured in panel pixels from the right edge and from the top.
        EXPECT_NEAR(back.x + back.width, 990 - place.number("xPos") * panelScale, 1e-6);
        EXPECT_NEAR(back.y, place.number("yPos") * panelScale, 1e-6);
        EXPECT_GT(back.width, 0);
    }
}

TEST_F(BackgroundScrimTest, TheShippedPanelLiesOnTheStageWithItsPreviewsCentred)
{
    rebuiltWithScale(nullptr);
    const Rectangle onStage{0, 0, 990, 600};
    for (const auto& type : {BackgroundScrim::EMAIL, BackgroundScrim::WALLPAPER}) {
        SCOPED_TRACE(type);
        openLoaded(type);
        const Rectangle window = m_scrim->frame()->getBounds(&stage());
        // Both modes centre on 495, half the stage, although their windows are 290 and 390 wide.
        EXPECT_NEAR(window.x + window.width / 2, 495, 1e-6);
        EXPECT_NEAR(window.y, 152, 1e-6);
        // The casts give the parts one common type, which a braced list in a range loop needs.
        for (const DisplayObject* part : {static_cast<const DisplayObject*>(m_scrim->closeBtn().get()),
                                          static_cast<const DisplayObject*>(m_scrim->carousel().get()),
                                          static_cast<const DisplayObject*>(m_scrim->frame().get())}) {
            const Rectangle bounds = part->getBounds(&stage());
            EXPECT_GT(bounds.width, 0);
            // Cutting the bounds to the stage leaves them unchanged only if the part lies wholly
            // on it.
            EXPECT_EQ(onStage.intersected(bounds), bounds)
                << bounds.x << "," << bounds.y << " " << bounds.width << "x" << bounds.height;
        }
        for (const auto& button : m_scrim->buttons(type)) {
            const Rectangle bounds = button->getBounds(&stage());
            EXPECT_EQ(onStage.intersected(bounds), bounds);
        }
        close();
    }
    openLoaded(BackgroundScrim::WALLPAPER);
    saveShot("compositor_wallpaper_shipped.png");
}

}  // namespace
}  // namespace qm
