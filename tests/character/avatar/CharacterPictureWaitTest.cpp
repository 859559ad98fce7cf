/*
 * Pins down when a wait for pictures ends and in which order its end is told. Most tests go
 * through the avatar: setDefaultBody or listenForAssetLoads starts a wait, the fake transport
 * answers the requests, and a shared log records the "loadComplete" event and the callback as they
 * happen. The event has to come before the callback, and each wait may end only once. The last two
 * tests drive a CharacterPictureWait directly with layers made by hand.
 */
#include "AvatarFixture.h"

#include "character/CharacterPictureWait.h"
#include "core/model/Model.h"

namespace qm {
namespace {

// Waits for pictures: what the avatar sends and calls, and when.
class PictureWaits : public AvatarFixture {
protected:
    void SetUp() override
    {
        AvatarFixture::SetUp();
        // After a skip there is no avatar to listen to.
        if (IsSkipped()) return;
        m_avatar->addEventListener(Character::LOAD_COMPLETE, m_owner, "log",
                                   [this](Event&) { m_log.push_back("loadComplete"); });
    }

    // The callback writes to the same log as the listener, so one comparison checks both the
    // number of calls and their order.
    void expectCallback() { m_avatar->setAllAssetsLoadComplete([this] { m_log.push_back("callback"); }); }
    std::size_t openRequests() const
    {
        std::size_t open = 0;
        for (std::size_t i = 0; i < m_fake->requestCount(); ++i) open += m_fake->request(i).isOpen() ? 1 : 0;
        return open;
    }

    ListenerOwner m_owner;
    std::vector<std::string> m_log;
};

TEST_F(PictureWaits, OnTheWebTheWaitEndsWhenTheLastPictureHasComeThenTheAvatarRedraws)
{
    expectCallback();
    m_avatar->setDefaultBody();
    EXPECT_TRUE(m_avatar->isWaitingForPictures());
    const std::size_t asked = openRequests();
    // With a single request there would be no state between "some have come" and "the last has
    // come" to look at.
    ASSERT_GT(asked, 1u);
    EXPECT_EQ(m_avatar->snapshot()->bitmapData()->width(), 1) << "nothing to show before the pictures";

    // Every picture but the last.
    FakeRequest& last = m_fake->request(m_fake->requestCount() - 1);
    // The last request is told apart by its address in memory and left open, which must keep the
    // whole wait open.
    for (std::size_t i = 0; i < m_fake->requestCount(); ++i) {
        FakeRequest& request = m_fake->request(i);
        if (&request != &last) request.reply(200, shippedPicture(request), "image/png");
    }
    m_harness->advanceFrames(1);
    EXPECT_EQ(m_log, std::vector<std::string>{}) << "one layer has not reported";
    EXPECT_TRUE(m_avatar->isWaitingForPictures());

    loadAllPictures();
    EXPECT_EQ(m_log, (std::vector<std::string>{"loadComplete", "callback"}));
    EXPECT_FALSE(m_avatar->isWaitingForPictures());
    EXPECT_FALSE(m_avatar->hasAllAssetsLoadComplete()) << "the callback runs once";
    const auto& picture = *m_avatar->snapshot()->bitmapData();
    EXPECT_EQ(picture.width(), 200);
    EXPECT_EQ(picture.height(), 320);
}

// A failure counts as a layer's report just as a picture does; otherwise one broken picture would
// keep the avatar waiting for good. The four further rounds answer whatever is asked for again,
// and the log must not grow.
TEST_F(PictureWaits, FailedPicturesStillEndTheWaitOnce)
{
    expectCallback();
    m_avatar->setDefaultBody();
    deliverPictures(500);
    EXPECT_EQ(m_log, (std::vector<std::string>{"loadComplete", "callback"}));
    for (int attempt = 0; attempt < 4; ++attempt) deliverPictures(500);
    EXPECT_EQ(m_log, (std::vector<std::string>{"loadComplete", "callback"})) << "later attempts are not heard";
}

TEST_F(PictureWaits, WithEveryPictureThereTheWaitEndsAtOnce)
{
    m_avatar->setDefaultBody();
    loadAllPictures();
    // The first load has already logged its own "loadComplete", which would be mistaken for the
    // one expected below.
    m_log.clear();
    const auto before = m_avatar->snapshot();
    expectCallback();
    m_avatar->listenForAssetLoads();
    // No frame is advanced after listenForAssetLoads, so the end must have come inside that call.
    EXPECT_EQ(m_log, (std::vector<std::string>{"loadComplete", "callback"}));
    EXPECT_NE(m_avatar->snapshot(), before) << "redrawn";
    EXPECT_EQ(openRequests(), 0u) << "nothing is asked for again";
}

TEST_F(PictureWaits, ANewWaitReplacesTheRunningOne)
{
    m_avatar->setDefaultBody();
    m_avatar->addCharacterItem("hair", "hair", 1, true);
    expectCallback();
    // setDefaultBody already started a wait that is still open. If that one were left running
    // beside the new one, "loadComplete" would be logged twice.
    m_avatar->listenForAssetLoads();
    loadAllPictures();
    EXPECT_EQ(m_log, (std::vector<std::string>{"loadComplete", "callback"})) << "one end, of the new wait";
}

TEST_F(PictureWaits, TheCallbackMaySetTheCallbackOfTheNextWait)
{
    m_avatar->setDefaultBody();
    // The callback sets its successor and starts the next wait while it is itself still running.
    // An avatar that cleared its callback after the call, and not before, would wipe out "second".
    m_avatar->setAllAssetsLoadComplete([this] {
        m_log.push_back("first");
        m_avatar->addCharacterItem("hair", "hair", 1, true);
        m_avatar->setAllAssetsLoadComplete([this] { m_log.push_back("second"); });
        m_avatar->listenForAssetLoads();
    });
    loadAllPictures();
    EXPECT_EQ(m_log, (std::vector<std::string>{"loadComplete", "first", "loadComplete", "second"}));
}

TEST_F(PictureWaits, ALoadCompleteListenerMaySetTheCallbackOfTheNextWait)
{
    m_avatar->setDefaultBody();
    // The listener runs between the end of the wait and the callback step. A callback set here
    // belongs to the next wait, so the ending wait must settle what it will call before it sends
    // the event. That is why the first end logs "loadComplete" alone and "next" follows only the
    // second.
    m_avatar->addEventListener(Character::LOAD_COMPLETE, m_owner, "again", [this](Event&) {
        if (m_avatar->hasAllAssetsLoadComplete()) return;
        m_avatar->setAllAssetsLoadComplete([this] { m_log.push_back("next"); });
    });
    loadAllPictures();
    EXPECT_TRUE(m_avatar->hasAllAssetsLoadComplete()) << "kept for the next wait";
    m_avatar->listenForAssetLoads();
    EXPECT_EQ(m_log, (std::vector<std::string>{"loadComplete", "loadComplete", "next"}));
}

TEST_F(PictureWaits, OnTheDeviceTheWaitEndsAtOnceWithThePicturesFromTheBundles)
{
    restart(Model::MOBILE_APP);
    if (IsSkipped()) return;
    // The restart made a new avatar, and the listener added in SetUp went with the old one.
    m_avatar->addEventListener(Character::LOAD_COMPLETE, m_owner, "log",
                               [this](Event&) { m_log.push_back("loadComplete"); });
    expectCallback();
    m_avatar->setDefaultBody();
    EXPECT_EQ(m_log, (std::vector<std::string>{"loadComplete", "callback"}));
    EXPECT_FALSE(m_avatar->isWaitingForPictures());
    // Nothing went through the transport, so the end cannot have depended on a reply.
    EXPECT_EQ(m_fake->requestCount(), 0u);
    const auto& picture = *m_avatar->snapshot()->bitmapData();
    EXPECT_EQ(picture.width(), 150);
    EXPECT_EQ(picture.height(), 240);
}

// Layers made by hand: one that has no address (it reports inside its load) and one that waits for the web.
TEST_F(PictureWaits, ALayerReportingInsideItsLoadDoesNotEndTheWaitEarly)
{
    auto item = std::make_shared<CharacterItem>();
    item->config("hair", "hair", 1, 0, 0);
    const auto silent = item->addAsset(CharacterAssetFields{.fileBase = "Q0HR00L000"});
    const auto remote = item->addAsset(
        CharacterAssetFields{.url = std::string(BASE_URL) + "FS/Q0HR00L000_FS.png", .fileBase = "Q0HR00L000"});
    CharacterPictureWait wait;
    int ended = 0;
    // The silent layer reports while the wait is still starting its layers. If layers were counted
    // one at a time as they start, the count would go from 1 to 0 there and end the wait before
    // the remote layer was included. Counted up front it goes from 2 to 1, the pending value
    // checked below.
    wait.start({silent, remote}, false, [&ended] { ++ended; });
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(wait.isWaiting());
    EXPECT_EQ(wait.pending(), 1);
    loadAllPictures();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(wait.isWaiting());
}

TEST_F(PictureWaits, AStoppedWaitNeverEnds)
{
    auto item = std::make_shared<CharacterItem>();
    item->config("hair", "hair", 1, 0, 0);
    const auto remote = item->addAsset(
        CharacterAssetFields{.url = std::string(BASE_URL) + "FS/Q0HR00L000_FS.png", .fileBase = "Q0HR00L000"});
    CharacterPictureWait wait;
    int ended = 0;
    wait.start({remote}, false, [&ended] { ++ended; });
    // The request is already out and its picture still arrives; the layer's report must no longer
    // reach the wait.
    wait.stop();
    loadAllPictures();
    EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace qm
