/*
 * Builds wallpapers from hand-made characters and reads single pixels back to see which layers
 * survive the compositing. A test lists flat-coloured layers, build() turns them into character
 * XML plus a table of pictures by address, and the fake transport serves that table while frames
 * advance until the build calls back. The resulting PNG is decoded again, so the tests look at the
 * encoded output. A layer is opaque only in its own band of rows, so the colour found at a row
 * tells what lies on top there.
 */
#include "character/CharacterXml.h"
#include "core/model/Model.h"
#include "dialogs/WallpaperBuild.h"
#include "platform/display/BitmapData.h"
#include "platform/net/FakeTransport.h"
#include "support/EncodedPictures.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr const char* BASE = "https://pictures.example/full/";
constexpr const char* BACKGROUND = "https://pictures.example/bg/grey_78x58.png";
constexpr std::uint32_t GREY = 0xFF808080;
constexpr int CANVAS_W = 40;
constexpr int CANVAS_H = 64;

// One layer of the hand-made character: its picture is opaque only in rows [top, bottom) of the full canvas.
struct Layer {
    const char* bodypart;
    int objectId;
    // build() joins this to BASE and ".png" to form the address the picture is served under, so
    // two layers with the same file would both get the later one's picture.
    const char* file;
    double z;
    std::uint32_t rgb;
    int top = 0;
    int bottom = CANVAS_H;
    const char* name = "null";
    bool isMask = false;
    bool isHolding = false;
    bool useHolding = false;
    int color = 0;
};

// The composite of full-size layers over a 39:29 background, built through the real loading chain with the
// fake transport; the avatar copy stands centred and fills the window's height, so canvas row r lands at
// wallpaper row r * 58 / 64 and the layers sit in columns 21..56.
class WallpaperRulesTest : public ::testing::Test {
protected:
    // Returns null when no result arrives within 40 rounds or when the result carries no PNG, so
    // callers assert the pointer before they read pixels.
    BitmapDataPtr build(const std::vector<Layer>& layers)
    {
        // The local keeps the document alive while the build runs, since pugixml nodes are handles
        // into it.
        auto document = CharacterXml::makeCharacter("", 0);
        auto character = document->document_element();
        std::map<std::string, BitmapDataPtr> pictures;
        pugi::xml_node object;
        int objectId = -1;
        for (const Layer& layer : layers) {
            // Neighbouring layers with the same id go into one object, so the layers of an object
            // must be listed together. The ids 1, 1, 1, 2 of body(true) give two objects.
            if (layer.objectId != objectId) {
                object = CharacterXml::appendObject(character, layer.objectId, layer.bodypart, layer.bodypart);
                objectId = layer.objectId;
            }
            CharacterXmlAsset asset;
            asset.bodypart = layer.bodypart;
            asset.name = layer.name;
            asset.objectId = layer.objectId;
            asset.z = layer.z;
            asset.file = layer.file;
            asset.color = layer.color;
            asset.isMask = layer.isMask;
            asset.isHolding = layer.isHolding;
            asset.useHolding = layer.useHolding;
            CharacterXml::appendAsset(object, asset);
            auto picture = std::make_shared<BitmapData>(CANVAS_W, CANVAS_H, true, 0);
            picture->fillRect({0, static_cast<double>(layer.top), CANVAS_W, static_cast<double>(layer.bottom - layer.top)},
                              layer.rgb);
            pictures[std::string(BASE) + layer.file + ".png"] = picture;
        }
        // The background already has the size of the finished wallpaper, so a pixel that no layer
        // covers stays exactly GREY.
        pictures[BACKGROUND] = std::make_shared<BitmapData>(78, 58, false, GREY);
        WallpaperBuild wallpaper(character, BASE, BACKGROUND, "grey", WallpaperMeasures{0.5, 0.5, 0.5, 1});
        std::optional<WallpaperBuild::Result> result;
        wallpaper.start([&result](const WallpaperBuild::Result& done) { result = done; });
        for (int round = 0; round < 40 && !result; ++round) {
            // The request count is read again on each pass, so a request opened by a reply is
            // answered in the same round.
            for (std::size_t i = 0; i < m_fake->requestCount(); ++i) {
                FakeRequest& request = m_fake->request(i);
                if (!request.isOpen()) continue;
                const auto found = pictures.find(request.request().url);
                // An address outside the table gets a 404, so a wrongly formed one shows up as a
                // missing layer or background.
                if (found == pictures.end())
                    request.reply(404, "none");
                else
                    request.reply(200, found->second->encodePng(), "image/png");
            }
            m_harness.advanceFrames(1);
        }
        if (!result || !result->png) return nullptr;
        return BitmapData::fromEncoded(*result->png);
    }

    // Runs a build whose every request gets the reply; the result, if it came.
    std::optional<WallpaperBuild::Result> runWith(const std::string& backgroundUrl, const std::vector<std::uint8_t>& reply)
    {
        WallpaperBuild wallpaper(CharacterXml::makeCharacter("", 0)->document_element(), BASE, backgroundUrl,
                                 "background", WallpaperMeasures{});
        std::optional<WallpaperBuild::Result> result;
        wallpaper.start([&result](const WallpaperBuild::Result& done) { result = done; });
        for (int round = 0; round < 10 && !result; ++round) {
            // The status is 200 whatever the bytes are, so a failure here comes from the content
            // and not from the transport.
            for (std::size_t i = 0; i < m_fake->requestCount(); ++i)
                if (m_fake->request(i).isOpen()) m_fake->request(i).reply(200, reply, "image/gif");
            m_harness.advanceFrames(1);
        }
        return result;
    }

    // The wallpaper pixel in the middle of canvas row `row`.
    static std::uint32_t atRow(const BitmapDataPtr& picture, int row) { return picture->getPixel32(39, row * 58 / 64); }

    StageHarness m_harness;
    std::shared_ptr<FakeTransport> m_fake = FakeTransport::install();
};

std::vector<Layer> body(bool holdingAccessory)
{
    // Each layer has a band of 16 rows to itself, so rows 8, 24, 40 and 56 each fall in the middle
    // of one band and no layer can hide another.
    std::vector<Layer> layers = {
        {"bodies", 1, "WPHANDS001", 1, 0xFFFF0000, 0, 16, "HANDS"},
        {"bodies", 1, "WPTORSO001", 2, 0xFF00FF00, 16, 32, "TORSO"},
        {"bodies", 1, "WPHOLD0001", 3, 0xFF0000FF, 32, 48, "HOLDINGHANDS", false, true},
    };
    if (holdingAccessory)
        layers.push_back({"hand accessory", 2, "WPSWORD001", 4, 0xFFFFFF00, 48, 64, "SWORD", false, false, true});
    return layers;
}

TEST_F(WallpaperRulesTest, AHeldItemSwapsTheEmptyHandsForTheHoldingHands)
{
    const auto empty = build(body(false));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->width(), 78);
    EXPECT_EQ(empty->height(), 58);
    // Canvas row 8 is read at wallpaper row 8 * 58 / 64 = 7, well inside the red band, which ends
    // near row 14.
    EXPECT_EQ(atRow(empty, 8), 0xFFFF0000u);
    EXPECT_EQ(atRow(empty, 24), 0xFF00FF00u);
    EXPECT_EQ(atRow(empty, 40), GREY) << "no holding hands without a held item";
    EXPECT_EQ(empty->getPixel32(5, 5), GREY);

    const auto holding = build(body(true));
    ASSERT_TRUE(holding);
    EXPECT_EQ(atRow(holding, 8), GREY) << "the empty hands are gone";
    EXPECT_EQ(atRow(holding, 24), GREY) << "and so is the torso";
    EXPECT_EQ(atRow(holding, 40), 0xFF0000FFu);
    EXPECT_EQ(atRow(holding, 56), 0xFFFFFF00u);
}

// The full-size address is passed in whole and must not be altered by the environment. A changed
// address would miss the table, get a 404 and leave row 8 grey.
TEST_F(WallpaperRulesTest, FullSizeLayersLoadFromTheirAddressInEveryEnvironment)
{
    for (const std::string& environment : {Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP}) {
        Model::instance().setEnvironment(environment);
        const auto picture = build(body(false));
        ASSERT_TRUE(picture) << environment;
        EXPECT_EQ(atRow(picture, 8), 0xFFFF0000u) << environment;
        EXPECT_EQ(picture->getPixel32(5, 5), GREY) << environment;
    }
}

// The mask is opaque in rows 32 to 63 and the hat in rows 0 to 7. Row 20 lies outside both, so it
// shows whether the hair was cut. At row 50 the hair's purple, not the mask's white, must appear:
// the mask shapes the hair but is not drawn, although its z is higher.
TEST_F(WallpaperRulesTest, TheHatMaskCutsTheHairAlsoWhenTheHatLiesAboveIt)
{
    const auto picture = build({
        {"hair", 3, "WPHAIR0001", 10, 0xFF800080},
        {"hats", 4, "WPHATMSK01", 20, 0xFFFFFFFF, 32, 64, "MASK", true},
        {"hats", 4, "WPHAT00001", 21, 0xFF00FFFF, 0, 8, "HAT"},
    });
    ASSERT_TRUE(picture);
    EXPECT_EQ(atRow(picture, 4), 0xFF00FFFFu) << "the hat itself shows";
    EXPECT_EQ(atRow(picture, 20), GREY) << "the hair is cut where the mask is clear";
    EXPECT_EQ(atRow(picture, 50), 0xFF800080u) << "and kept where it is opaque";
}

// The same shirt and mask are built twice and the held item is the sole difference. The mask is
// opaque in rows 0 to 31, so row 50 keeps the shirt in the first build and loses it in the second,
// while row 20 keeps it.
TEST_F(WallpaperRulesTest, TheShirtIsMaskedOnlyWhileAnItemIsHeld)
{
    const std::vector<Layer> shirt = {
        {"shirts", 5, "WPSHIRT001", 30, 0xFFFF8000},
        {"shirts", 5, "WPSHRTMSK1", 31, 0xFFFFFFFF, 0, 32, "MASK", true},
    };
    const auto loose = build(shirt);
    ASSERT_TRUE(loose);
    EXPECT_EQ(atRow(loose, 50), 0xFFFF8000u);
    std::vector<Layer> held = shirt;
    // The sword covers only rows 60 to 63, so it cannot colour the rows that are read, 20 and 50.
    held.push_back({"hand accessory", 2, "WPSWORD001", 4, 0xFFFFFF00, 60, 64, "SWORD", false, false, true});
    const auto masked = build(held);
    ASSERT_TRUE(masked);
    EXPECT_EQ(atRow(masked, 20), 0xFFFF8000u);
    EXPECT_EQ(atRow(masked, 50), GREY) << "the shirt mask cuts the shirt";
}

// Both pictures are white and the body lies above the skin, so the pixel read belongs to the body
// and any change in it comes from the tone. The two orders must agree, which fails if the tone
// reaches only objects that follow the skin.
TEST_F(WallpaperRulesTest, TheSkinToneColoursTheBodyWhicheverObjectComesFirst)
{
    const Layer skin{"skin", 9, "WPSKIN0001", 0, 0xFFFFFFFF, 0, 64, "null", false, false, false, 0x8B5A2B};
    const Layer bodyLayer{"bodies", 1, "WPBODY0001", 1, 0xFFFFFFFF};
    const auto plain = build({bodyLayer});
    const auto skinFirst = build({skin, bodyLayer});
    const auto skinLast = build({bodyLayer, skin});
    ASSERT_TRUE(plain && skinFirst && skinLast);
    EXPECT_NE(atRow(skinFirst, 32), atRow(plain, 32));
    EXPECT_EQ(atRow(skinFirst, 32), atRow(skinLast, 32));
}

// The second reply is a GIF header claiming 30000 x 30000 pixels, 900 million in all, with no
// pixel data behind it. In both cases the build must still call back, with no PNG and an empty
// size, so that its owner is not left waiting.
TEST_F(WallpaperRulesTest, ABackgroundThatIsNoPictureOrClaimsAHugeOneGivesNoWallpaper)
{
    for (const auto& reply : {std::vector<std::uint8_t>{'n', 'o', 'p', 'e'},
                              EncodedPictures::gif(30000, 30000, 0x808080, EncodedPictures::Pixels::LeftOut)}) {
        const auto result = runWith("https://pictures.example/bg/strange.gif", reply);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->png) << "never a 0x0 picture";
        EXPECT_TRUE(result->dim.empty());
    }
}

}  // namespace
}  // namespace qm
