/*
 * Checks the bitmap an avatar draws of itself: its size and position, what a refresh replaces, and
 * how the environment changes replies, smoothing and glow. Most tests dress the avatar, load its
 * pictures and read the snapshot directly. The environment tests call restart for every row and
 * must then set the body, and where needed the listeners, anew. Replies pass through m_replies,
 * which replyTo empties before each request.
 */
#include "AvatarFixture.h"

#include "core/model/Model.h"
#include "core/events/SaveShareEvent.h"

#include <optional>

namespace qm {
namespace {

class CharacterSnapshots : public AvatarFixture {
protected:
    void dressAndLoad()
    {
        // The items are put on before loading starts, so that loadAllPictures has the pictures of
        // the body and the shirt to deliver.
        m_avatar->setDefaultBody();
        m_avatar->addCharacterItem("shirts", "shirts", 0, true);
        m_avatar->listenForAssetLoads();
        loadAllPictures();
    }

    // Records the picture replies sent on the stage, checking that each carries the avatar's own bitmap.
    void listenForReplies()
    {
        // Called once per restart, and registers on the stage the harness has at that moment.
        // Assigning the new owner destroys the one from the previous row.
        m_owner = std::make_unique<ListenerOwner>();
        for (const auto& replyType :
             {SaveShareEvent::CAMERAROLL_SNAPSHOT_COMPLETE, SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE,
              SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE}) {
            m_harness->stage().addEventListener(replyType, *m_owner, "reply", [this](Event& event) {
                m_replies.push_back(event.type());
                // Runs while the request is still sending its event. It compares the bitmap
                // objects rather than their pixels, so an equal copy would fail.
                EXPECT_EQ(dynamic_cast<SaveShareEvent&>(event).data().bmpData, m_avatar->snapshot()->bitmapData());
            });
        }
    }

    // The type of the one reply the call sent, if any.
    std::optional<std::string> replyTo(void (Character::*request)())
    {
        m_replies.clear();
        ((*m_avatar).*request)();
        // Zero replies are allowed here because some environments send none; the caller tells the
        // cases apart by the empty optional.
        EXPECT_LE(m_replies.size(), 1u);
        return m_replies.empty() ? std::nullopt : std::optional<std::string>(m_replies.front());
    }

    std::unique_ptr<ListenerOwner> m_owner;
    std::vector<std::string> m_replies;
};

TEST_F(CharacterSnapshots, ANewAvatarShowsAnEmptyPicture)
{
    const auto& picture = *m_avatar->snapshot()->bitmapData();
    EXPECT_EQ(picture.width(), 1);
    EXPECT_EQ(picture.height(), 1);
    // Zero includes the alpha byte, so the single pixel is fully transparent.
    EXPECT_EQ(picture.getPixel32(0, 0), 0u);
    EXPECT_FALSE(m_avatar->mouseChildren());
}

TEST_F(CharacterSnapshots, ThePictureIsTheComposedCharacterAtScaleOneWithItsBottomCentreAtTheOrigin)
{
    // Set before the picture is made. If this scale counted, the 200 x 320 picture would come out
    // as 100 x 160.
    m_avatar->setScale(0.5);
    dressAndLoad();
    const auto& snapshot = *m_avatar->snapshot();
    EXPECT_EQ(snapshot.bitmapData()->width(), 200) << "the avatar's own scale does not count";
    EXPECT_EQ(snapshot.bitmapData()->height(), 320);
    // Half the width to the left and the full height up: -200 / 2 = -100 and -320, which puts the
    // picture's bottom centre at the avatar's origin.
    EXPECT_DOUBLE_EQ(snapshot.x(), -100);
    EXPECT_DOUBLE_EQ(snapshot.y(), -320);
    EXPECT_EQ(snapshot.parent(), m_avatar.get());
    EXPECT_EQ(m_avatar->numChildren(), 1) << "the old picture is gone";
    // The shift leaves the top byte, the alpha, so this asks for a nearly opaque pixel (above 200
    // of 255) whatever its colour.
    EXPECT_GT(snapshot.bitmapData()->getPixel32(100, 200) >> 24, 200u) << "the shirt at the belly";
}

TEST_F(CharacterSnapshots, TheSnapshotIsTheAvatarsOwnAndANewRefreshLeavesTheOldOneToItsHolder)
{
    dressAndLoad();
    // Holding the bitmap across the refresh lets the test see both that the avatar has moved on to
    // another object and that the old pixels were not drawn over.
    const auto held = m_avatar->snapshot()->bitmapData();
    const auto pixel = held->getPixel32(100, 200);
    m_avatar->addCharacterItem("shirts", "shirts", 1, true);
    m_avatar->refreshBitmap();
    EXPECT_NE(m_avatar->snapshot()->bitmapData(), held);
    EXPECT_EQ(held->getPixel32(100, 200), pixel) << "the old picture no longer follows the build";
}

TEST_F(CharacterSnapshots, AHighlightedLayerShowsNoGlowInThePicture)
{
    dressAndLoad();
    const auto plain = m_avatar->snapshot()->bitmapData()->encodePng();
    // Every layer is highlighted, then the picture is redrawn. Comparing the encoded bytes catches
    // even a faint glow at the edge of one layer.
    for (const auto& layer : m_builder->characterAssets()) layer->highlight();
    m_avatar->refreshBitmap();
    EXPECT_EQ(m_avatar->snapshot()->bitmapData()->encodePng(), plain);
}

TEST_F(CharacterSnapshots, TheRepliesPerEnvironment)
{
    const struct {
        const char* environment;
        // An empty optional means that the request must send nothing, as for e-mail and Facebook
        // on flagShip; the camera roll request replies in all three environments.
        std::optional<std::string> email;
        std::optional<std::string> facebook;
    } cases[] = {
        {"flagShip", std::nullopt, std::nullopt},
        {"mobileSite", SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE},
        {"mobileApp", SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE},
    };
    for (const auto& row : cases) {
        restart(row.environment);
        if (IsSkipped()) return;
        m_avatar->setDefaultBody();
        // Has to follow restart, since listeners registered for the previous row would not prove
        // anything about this one.
        listenForReplies();
        EXPECT_EQ(replyTo(&Character::getCameraRollSnapShot), SaveShareEvent::CAMERAROLL_SNAPSHOT_COMPLETE)
            << row.environment;
        EXPECT_EQ(replyTo(&Character::getEmailSnapShot), row.email) << row.environment;
        EXPECT_EQ(replyTo(&Character::getFaceBookSnapShot), row.facebook) << row.environment;
    }
}

TEST_F(CharacterSnapshots, SmoothedOnTheBigScreenAndOnWholePixelsElsewhere)
{
    const struct {
        const char* environment;
        bool smoothing;
        Bitmap::PixelSnapping snapping;
        bool glow;
    } cases[] = {
        {"flagShip", true, Bitmap::PixelSnapping::NEVER, true},
        {"mobileSite", false, Bitmap::PixelSnapping::AUTO, true},
        {"mobileApp", false, Bitmap::PixelSnapping::AUTO, false},
    };
    for (const auto& row : cases) {
        restart(row.environment);
        if (IsSkipped()) return;
        m_avatar->setDefaultBody();
        EXPECT_EQ(m_avatar->snapshot()->smoothing(), row.smoothing) << row.environment;
        EXPECT_EQ(m_avatar->snapshot()->pixelSnapping(), row.snapping) << row.environment;
        // The filter list holds the glow alone or nothing, so its size tells whether the glow is
        // on: one on flagShip and mobileSite, none on mobileApp.
        EXPECT_EQ(m_avatar->filters().size(), row.glow ? 1u : 0u) << "the soft outer glow, " << row.environment;
    }
}

}  // namespace
}  // namespace qm
