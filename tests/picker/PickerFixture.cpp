/*
 * Sets up the stage, fonts, configuration and picture transport that the carousel and paginator
 * tests share, and supplies made-up tile records. Listeners on the stage turn the events of
 * interest into short strings in heard, in the order they arrive, so a test can compare a whole
 * sequence at once. Picture requests stay open until a test answers or fails them by index.
 */
#include "PickerFixture.h"

#include "core/device/FontBank.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/ColorEvent.h"
#include "core/model/Model.h"
#include "platform/media/ArtLibrary.h"
#include "platform/text/FontRegistry.h"
#include "support/ShippedWardrobe.h"

#include <algorithm>
#include <cstdio>

namespace qm {

PickerFixture::PickerFixture(int width, int height) : m_harness(width, height), m_fake(FakeTransport::install())
{
    ArtLibrary::instance().setRoot(QM_DATA_DIR);
    FontRegistry::instance().registerFontFile(std::string(QM_DATA_DIR) + "/fonts/OpenSans-ExtraBold.ttf");
    useEnvironment(Model::FLAG_SHIP);
    listenToBus();
}

// Tests may call this again to change the environment half way. A carousel made afterwards then
// works under the new one.
void PickerFixture::useEnvironment(const std::string& environment)
{
    Model& model = Model::instance();
    model.setEnvironment(environment);
    const auto config = ShippedWardrobe::readXml("app_config.xml");
    model.setAppConfigXML(config);
    // The font bank gets a node inside this document, so the document has to stay alive for as
    // long as the node is read.
    FontBank::instance().setXmlRoot(config->document_element().child("fonts"));
}

void PickerFixture::listenToBus()
{
    Stage& bus = m_harness.stage();
    bus.addEventListener(CharacterEvent::SET_ITEM, m_listener, "set", [this](Event& e) {
        const auto& chosen = dynamic_cast<CharacterEvent&>(e);
        heard.push_back("setItem " + chosen.bodypart() + " " + std::to_string(chosen.itemId()) +
                        (chosen.select() ? " wear" : " remove"));
    });
    // The lambda copies the type, because the loop's reference is gone by the time an event
    // arrives.
    for (const std::string& type : {CategoryEvent::NEXT_ITEM, CategoryEvent::PREV_ITEM})
        bus.addEventListener(type, m_listener, type, [this, type](Event&) { heard.push_back(type); });
    for (const std::string& type : {CategoryEvent::GRID_MODE, CategoryEvent::STRIP_MODE})
        bus.addEventListener(type, m_listener, type, [this, type](Event& e) {
            heard.push_back(type + " " + std::to_string(dynamic_cast<CategoryEvent&>(e).category()));
        });
    bus.addEventListener(ColorEvent::CHANGE_COLOR, m_listener, "colour", [this](Event& e) {
        // The longest text is 0x with eight digits and the closing zero, 11 characters, so 16 are
        // enough. Shorter colours are padded to six digits.
        char text[16];
        std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(dynamic_cast<ColorEvent&>(e).color()));
        heard.push_back(std::string("changeColor ") + text);
    });
}

ThumbRecord PickerFixture::record(int position, const std::string& bodypart, bool isLocked)
{
    ThumbRecord made;
    made.objectId = 1000 + position;
    made.id = position;
    // Five digits are kept, so position 7 gives QTEST10007. The names stay distinct for positions
    // 0 to 89999.
    made.fileBase = "QTEST" + std::to_string(10000 + position).substr(0, 5);
    made.url = "https://pictures.example/thumbs/" + made.fileBase + ".png";
    made.category = "hair";
    made.bodypart = bodypart;
    made.carouselPosition = position;
    // The colour carries the position too, so a logged 0x100002 points to tile 2.
    made.color = 0x100000u + static_cast<std::uint32_t>(position);
    made.isLocked = isLocked;
    made.name = "ITEM " + std::to_string(position);
    made.label = isLocked ? "SHARE TO UNLOCK" : made.name;
    return made;
}

std::vector<ThumbRecord> PickerFixture::records(int count, const std::string& bodypart,
                                                const std::vector<int>& lockedPositions)
{
    std::vector<ThumbRecord> made;
    for (int position = 0; position < count; ++position) {
        // A locked position outside the count matches no record and has no effect.
        const bool locked = std::ranges::find(lockedPositions, position) != lockedPositions.end();
        made.push_back(record(position, bodypart, locked));
    }
    return made;
}

CarouselPtr PickerFixture::makeCarousel(const std::string& type, const std::vector<ThumbRecord>& tiles,
                                        int categoryId, bool togglable)
{
    auto carousel = std::make_shared<Carousel>(type);
    m_harness.stage().addChild(carousel);
    carousel->setCategoryId(categoryId);
    carousel->setStripBaseX(STRIP_X);
    carousel->setStripBaseY(STRIP_Y);
    carousel->setGridBaseX(GRID_X);
    carousel->setGridBaseY(GRID_Y);
    carousel->setGridRows(3);
    carousel->setGridCols(4);
    carousel->config(togglable);
    // Each record is copied, so the caller's list keeps its own category. Only the category is
    // replaced by the carousel's type; the body part stays, which lets one carousel mix hats and
    // hair.
    for (ThumbRecord tile : tiles) {
        tile.category = type;
        carousel->prepTile(tile);
    }
    return carousel;
}

std::vector<std::uint8_t> PickerFixture::thumbnailPng(std::uint32_t argb)
{
    return BitmapData(50, 50, true, argb).encodePng();
}

void PickerFixture::answer(std::size_t index)
{
    m_fake->request(index).reply(200, thumbnailPng(), "image/png");
    // The reply takes effect in the picker as frames run, so one frame is advanced before the test
    // looks at the result.
    m_harness.advanceFrames(1);
}

void PickerFixture::fail(std::size_t index)
{
    // The 404 stands for a missing picture, and its body is plain text instead of an image.
    m_fake->request(index).reply(404, std::string_view("missing"));
    m_harness.advanceFrames(1);
}

void PickerFixture::settle()
{
    // One second of stage time passes here. Tests that compare a tile's x exactly depend on it,
    // since a tile in mid-glide equals neither its start nor its end.
    m_harness.advance(1000);
}

}  // namespace qm
