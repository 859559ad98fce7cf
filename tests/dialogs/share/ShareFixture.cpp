/*
 * Builds the common scene for the share panel tests: shipped content, a fake transport and file
 * saver, a dressed avatar, and the two panels on the stage. Requests stay open until deliver()
 * answers them from the shipped image files. open() and close() steer the panel by stage events,
 * and the share events listed in SetUp() are recorded for the tests to count and read.
 */
#include "ShareFixture.h"

#include "platform/device/FileSaver.h"
#include "platform/display/BitmapData.h"
#include "support/ShippedWardrobe.h"

#include <fstream>
#include <iterator>

namespace qm {

namespace {

// Bounds deliver(), since an answer can lead to new requests.
constexpr int MAX_ROUNDS = 40;

// Turns an address below BASE_URL into the bytes of the matching image file. Another address, or a
// file that cannot be opened, gives no bytes.
std::vector<std::uint8_t> shippedFile(const std::string& url)
{
    const std::string prefix = ShareFixture::BASE_URL;
    if (url.rfind(prefix, 0) != 0) return {};
    std::ifstream file(std::string(QM_DATA_DIR) + "/images/" + url.substr(prefix.size()), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

void ShareFixture::SetUp()
{
    if (!ShippedWardrobe::available()) GTEST_SKIP() << "no shipped content at " << QM_DATA_DIR;
    // The fake transport has to be in place before the first request, or deliver() would not find
    // it.
    m_fake = FakeTransport::install();
    m_saver = FakeFileSaver::install();
    ASSERT_TRUE(ShippedWardrobe::load(Model::FLAG_SHIP, BASE_URL));
    auto config = shippedConfig();
    // The preview is laid out for a panel of scale 1 on the big screen.
    config->document_element().child("picker").child("character").child("img").child("pos").child(
        Model::FLAG_SHIP.c_str()).attribute("scale").set_value("1");
    Model::instance().setAppConfigXML(config);
    m_builder = std::make_shared<CharacterBuilder>();
    stage().addChild(m_builder);
    m_avatar = std::make_shared<Character>();
    m_avatar->setBuilder(m_builder);
    m_avatar->config(0);
    m_avatar->setDefaultBody();
    m_avatar->addCharacterItem("shirts", "shirts", 0, true);
    m_avatar->listenForAssetLoads();
    deliver();
    // The avatar is redrawn once its pictures are in and handed to the model before the panels are
    // made, so the panel has a finished figure to copy.
    m_avatar->refreshBitmap();
    Model::instance().setCharacter(m_avatar);
    m_scrim = addToStage(std::make_shared<BackgroundScrim>());
    m_dialog = addToStage(std::make_shared<AssembleWallpaperScrim>());
    for (const auto& type : {SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE,
                             SaveShareEvent::EMAIL_REQUEST, SaveShareEvent::FACEBOOK_SHARE,
                             SaveShareEvent::WALLPAPER_SNAPSHOT_REQUEST, SaveShareEvent::WALLPAPER_SNAPSHOT_COMPLETE,
                             SaveShareEvent::HIDE_BG_SCRIM})
        stage().addEventListener(type, m_owner, type, [this](Event& event) {
            m_replies.push_back(dynamic_cast<SaveShareEvent&>(event));
        });
}

Model::Document ShareFixture::shippedConfig()
{
    auto config = shipped("app_config.xml");
    config->document_element().child("imageBasePath").child(Model::FLAG_SHIP.c_str()).text().set(BASE_URL);
    return config;
}

// Also runs after a skipped set-up.
void ShareFixture::TearDown() { FileSaver::reset(); }

void ShareFixture::deliver(const Answer& answer)
{
    for (int round = 0; round < MAX_ROUNDS; ++round) {
        bool answered = false;
        // The count is read again on each pass, so a request sent by a reply is answered in the
        // same round.
        for (std::size_t i = 0; i < m_fake->requestCount(); ++i) {
            FakeRequest& request = m_fake->request(i);
            if (!request.isOpen()) continue;
            // Without an answer function every request succeeds.
            const int status = answer ? answer(request.request().url) : 200;
            if (status == 200)
                request.reply(200, shippedFile(request.request().url), "image/jpeg");
            else
                request.reply(status, "no picture");
            answered = true;
        }
        // One frame runs even when nothing was open, so work that waits for a frame still happens
        // before the return.
        harness().advanceFrames(1);
        if (!answered) return;
    }
}

void ShareFixture::open(const std::string& type)
{
    SaveShareEvent show(SaveShareEvent::SHOW_BG_SCRIM, {.type = type});
    stage().dispatchEvent(show);
}

void ShareFixture::close()
{
    SaveShareEvent hide(SaveShareEvent::HIDE_BG_SCRIM);
    stage().dispatchEvent(hide);
}

int ShareFixture::repliesOf(const std::string& type) const
{
    int count = 0;
    for (const auto& reply : m_replies) count += reply.type() == type ? 1 : 0;
    return count;
}

const SaveShareEvent* ShareFixture::lastReply(const std::string& type) const
{
    // Searches from the newest backwards. The pointer leads into m_replies, so it holds only until
    // the next event is recorded; null means none of this type came.
    for (auto it = m_replies.rbegin(); it != m_replies.rend(); ++it)
        if (it->type() == type) return &*it;
    return nullptr;
}

Point ShareFixture::centreOf(const DisplayObject& node)
{
    // Stage coordinates, as the harness pointer calls expect.
    const Rectangle bounds = node.getBounds(&stage());
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

std::string ShareFixture::saveShot(const std::string& name)
{
    const std::string path = StageHarness::outputPath(name);
    EXPECT_TRUE(harness().savePng(path));
    return path;
}

}  // namespace qm
