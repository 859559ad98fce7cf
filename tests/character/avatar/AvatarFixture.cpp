/*
 * Builds a stage with one avatar and a compositor over the shipped catalogue, and plays the
 * picture server for it. A restart tears the old world down and sets up a new one in a fixed
 * order: harness, transport, catalogue, compositor, avatar, log. Tests then trigger requests on
 * the avatar and answer them in rounds from files on disk. The static helpers read object ids and
 * the undo category back out of the character XML.
 */
#include "AvatarFixture.h"

#include "character/CharacterXml.h"
#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "support/ShippedWardrobe.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace qm {

namespace {

constexpr int MAX_PICTURE_ROUNDS = 20;

// Maps an address to a file: BASE_URL followed by "FS/a.png" reads images/FS/a.png under
// QM_DATA_DIR. An address with another beginning, or a file that cannot be opened, gives an empty
// list of bytes.
std::vector<std::uint8_t> shippedFile(const std::string& url)
{
    const std::string prefix = AvatarFixture::BASE_URL;
    if (url.rfind(prefix, 0) != 0) return {};
    std::ifstream file(std::string(QM_DATA_DIR) + "/images/" + url.substr(prefix.size()), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

AvatarBusLog::AvatarBusLog(Stage& bus)
{
    for (const auto& type : {CharacterEvent::UNDO_AVAILABLE, CharacterEvent::UNDO_UNAVAILABLE})
        bus.addEventListener(type, *this, type, [this](Event& event) { entries.push_back(event.type()); });
    bus.addEventListener(CategoryEvent::CHANGE_CATEGORY, *this, "page", [this](Event& event) {
        const auto& page = dynamic_cast<CategoryEvent&>(event);
        entries.push_back(event.type() + " " + std::to_string(page.category()) + (page.quick() ? " quick" : ""));
    });
}

void AvatarFixture::SetUp()
{
    restart(Model::FLAG_SHIP);
}

void AvatarFixture::restart(const std::string& environment)
{
    // The avatar, the compositor and the log are tied to the old harness's stage, so they are let
    // go before it.
    m_avatar.reset();
    m_builder.reset();
    m_bus.reset();
    m_harness.reset();
    m_harness = std::make_unique<StageHarness>();
    // The skip returns from this method only. Callers go on with no avatar or compositor, so they
    // have to ask IsSkipped() before using them.
    if (!ShippedWardrobe::available()) GTEST_SKIP() << "no shipped content at " << QM_DATA_DIR;
    m_fake = FakeTransport::install();
    ASSERT_TRUE(ShippedWardrobe::load(environment, environment == Model::MOBILE_APP ? "" : BASE_URL));
    m_builder = std::make_shared<CharacterBuilder>();
    m_harness->stage().addChild(m_builder);
    m_avatar = std::make_shared<Character>();
    m_harness->stage().addChild(m_avatar);
    m_avatar->setBuilder(m_builder);
    m_avatar->config(0);
    // The log is attached last, so it holds nothing that was sent while the avatar was being set
    // up.
    m_bus = std::make_unique<AvatarBusLog>(m_harness->stage());
}

void AvatarFixture::deliverPictures(int status)
{
    // The count is read again at each step, so a request added during the loop is answered in the
    // same pass.
    for (std::size_t i = 0; i < m_fake->requestCount(); ++i) {
        FakeRequest& request = m_fake->request(i);
        if (!request.isOpen()) continue;
        if (status == 200)
            request.reply(200, shippedPicture(request), "image/png");
        else
            request.reply(status, "no picture");
    }
    m_harness->advanceFrames(1);
}

std::vector<std::uint8_t> AvatarFixture::shippedPicture(const FakeRequest& request)
{
    return shippedFile(request.request().url);
}

void AvatarFixture::loadAllPictures()
{
    // One delivery can lead to new requests, hence the rounds. Success needs a look that finds
    // nothing open, so at most 19 deliveries can come before it; endless retries end as a test
    // failure instead of a hang.
    for (int round = 0; round < MAX_PICTURE_ROUNDS; ++round) {
        const bool open = [this] {
            for (std::size_t i = 0; i < m_fake->requestCount(); ++i)
                if (m_fake->request(i).isOpen()) return true;
            return false;
        }();
        if (!open) return;
        deliverPictures();
    }
    ADD_FAILURE() << "pictures keep being asked for";
}

std::set<int> AvatarFixture::objectsOf(const Character::Document& state)
{
    std::set<int> ids;
    // No state counts as a character without objects.
    if (!state) return ids;
    for (const auto& object : CharacterXml::characterOf(*state).children(CharacterXml::OBJECT))
        ids.insert(object.attribute("id").as_int());
    return ids;
}

int AvatarFixture::objectIdOf(const std::string& category, const std::string& bodypart, int index)
{
    const auto& items = AssetManager::instance().getCharacterItems(0).at(category).at(bodypart);
    return items.at(static_cast<std::size_t>(index))->objectId();
}

std::string AvatarFixture::undoCategoryOf(const Character::Document& state)
{
    // Without an undo node pugixml yields a null node, and the result is an empty string. Unlike
    // in objectsOf, the state must not be null here.
    return CharacterXml::characterOf(*state).child(CharacterXml::UNDO).attribute("category").value();
}

int AvatarFixture::pageOf(const std::string& category)
{
    return AssetManager::instance().categoryIds().at(category);
}

}  // namespace qm
