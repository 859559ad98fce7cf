#include "character/CharacterBuilder.h"
#include "character/CharacterXml.h"
#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr int CANVAS_WIDTH = 200;
constexpr int CANVAS_HEIGHT = 320;
constexpr std::uint32_t SHEET_BACKGROUND = 0xFFE8EEF4;

// A slot of the shipped site data and an item index in it.
struct Wear {
    const char* category;
    const char* bodypart;
    int index;
};

// The shipped catalogue with its wardrobe, the compositor on the stage, and pictures from the install directory.
class ShippedCharacterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShippedWardrobe::load(Model::FLAG_SHIP, "images/"));
        m_harness.stage().addChild(m_builder);
    }

    // What an avatar does with its default body: the body, its underwear, a skin tone and the first expression.
    static std::vector<Wear> defaults(int bodyType, int skin = 0)
    {
        return {{"bodies", "bodies", bodyType}, {"underwear", "underwear", 0}, {"skin", "skin", skin},
                {"expression", "expression", 0}};
    }

    // Wears the items through the compositor, then builds the written XML once its pictures have arrived.
    BitmapDataPtr compose(int bodyType, const std::vector<Wear>& items)
    {
        auto xml = CharacterXml::newCharacter(bodyType);
        for (const Wear& each : items)
            xml = m_builder->addCharacterItem(*xml, bodyType, each.category, each.bodypart, each.index, true);
        m_builder->buildFromXML(*xml, true);
        const auto& layers = m_builder->characterAssets();
        for (int frame = 0; frame < 60; ++frame) {
            if (std::all_of(layers.begin(), layers.end(), [](const auto& layer) { return layer->loaded(); })) break;
            m_harness.advanceFrames(1);
        }
        for (const auto& layer : layers) EXPECT_TRUE(layer->loaded()) << layer->fileBase();
        m_builder->buildFromXML(*xml, true);
        auto picture = std::make_shared<BitmapData>(CANVAS_WIDTH, CANVAS_HEIGHT, true, 0);
        picture->draw(*m_builder);
        return picture;
    }

    static std::uint32_t alphaAt(const BitmapData& picture, int x, int y) { return picture.getPixel32(x, y) >> 24; }

    // The colour at a point where the picture is fully covered, without its alpha.
    static std::uint32_t colourAt(const BitmapData& picture, int x, int y)
    {
        const std::uint32_t pixel = picture.getPixel32(x, y);
        EXPECT_EQ(pixel >> 24, 0xFFu) << "nothing fully covers (" << x << ", " << y << ")";
        return pixel & 0xFFFFFF;
    }

    static bool isInk(std::uint32_t colour)
    {
        return (colour >> 16 & 0xFF) < 0x40 && (colour >> 8 & 0xFF) < 0x40 && (colour & 0xFF) < 0x60;
    }

    // The characters side by side on a light backdrop.
    static void saveSheet(const std::string& name, const std::vector<BitmapDataPtr>& characters)
    {
        BitmapData sheet(CANVAS_WIDTH * static_cast<int>(characters.size()), CANVAS_HEIGHT, true, SHEET_BACKGROUND);
        for (std::size_t i = 0; i < characters.size(); ++i)
            sheet.draw(*characters[i], Matrix::translation(CANVAS_WIDTH * static_cast<double>(i), 0), true);
        const auto bytes = sheet.encodePng();
        std::ofstream out(StageHarness::outputPath(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << name;
    }

    StageHarness m_harness;
    CharacterBuilderPtr m_builder = std::make_shared<CharacterBuilder>();
};

// Each body type stands on the shared canvas at its own measures: the top of the head at the head's centre
// less its radius (100 - 46, 68 - 34, 86 - 42, 70 - 37), the feet on y 306.
TEST_F(ShippedCharacterTest, EachBodyTypeByDefault)
{
    constexpr int HEAD_TOP[] = {54, 34, 44, 33};
    constexpr int HEAD_CENTRE[] = {100, 68, 86, 70};
    constexpr std::uint32_t PEACH_HEAD = 0xF8D3AB;
    std::vector<BitmapDataPtr> characters;
    const int bodyTypes = static_cast<int>(AssetManager::instance().getBodyAssets().size());
    ASSERT_EQ(bodyTypes, 4);
    for (int bodyType = 0; bodyType < bodyTypes; ++bodyType) {
        characters.push_back(compose(bodyType, defaults(bodyType)));
        const BitmapData& figure = *characters.back();
        EXPECT_EQ(m_builder->characterAssets().size(), 9u) << "five body layers, underwear, skin, two face layers";
        EXPECT_EQ(alphaAt(figure, 100, HEAD_TOP[bodyType] - 1), 0u) << "above the head, body type " << bodyType;
        EXPECT_GT(alphaAt(figure, 100, HEAD_TOP[bodyType] + 2), 200u) << "the head's top, body type " << bodyType;
        EXPECT_EQ(colourAt(figure, 100, HEAD_CENTRE[bodyType]), PEACH_HEAD) << "the face, body type " << bodyType;
        EXPECT_GT(alphaAt(figure, 80, 300), 200u) << "a foot, body type " << bodyType;
        EXPECT_EQ(alphaAt(figure, 80, 311), 0u) << "below the feet, body type " << bodyType;
        EXPECT_EQ(alphaAt(figure, 2, 2), 0u) << "the canvas around the figure is clear";
    }
    saveSheet("character-bodies.png", characters);
}

TEST_F(ShippedCharacterTest, EachSkinTone)
{
    std::vector<BitmapDataPtr> characters;
    for (int skin = 0; skin < 4; ++skin) characters.push_back(compose(1, defaults(1, skin)));
    for (int skin = 1; skin < 4; ++skin)
        EXPECT_NE(characters[0]->getPixel32(85, 150), characters[static_cast<std::size_t>(skin)]->getPixel32(85, 150))
            << "the torso takes tone " << skin;
    saveSheet("character-skin-tones.png", characters);
}

TEST_F(ShippedCharacterTest, AFullyDressedCharacterAndOneHoldingAnItemInAMaskedShirt)
{
    auto dressed = defaults(0, 1);
    const std::vector<Wear> outfit = {{"hair", "hair", 1},
                                      {"shirts", "shirts", 2},
                                      {"pants", "pants", 0},
                                      {"accessories", "back", 1},
                                      {"accessories", "mouth accessory", 0},
                                      {"accessories", "chest accessory", 1},
                                      {"accessories", "hats", 1},
                                      {"accessories", "facial hair", 0},
                                      {"accessories", "eye accessory", 0},
                                      {"accessories", "neck accessory", 0},
                                      {"accessories", "hand accessory", 1}};
    dressed.insert(dressed.end(), outfit.begin(), outfit.end());
    const auto full = compose(0, dressed);
    EXPECT_EQ(CharacterXml::characterOf(*CharacterXml::parse(m_builder->generateXML(0))).select_nodes("object").size(),
              dressed.size());

    auto holding = defaults(2, 2);
    holding.push_back({"shirts", "shirts", 0});
    holding.push_back({"pants", "pants", 1});
    holding.push_back({"accessories", "hand accessory", 0});
    const auto held = compose(2, holding);
    EXPECT_FALSE(m_builder->characterShirtMasks().empty()) << "the balloon is held, the tee is clipped";

    holding.back() = {"accessories", "hand accessory", 1};
    const auto notHeld = compose(2, holding);
    EXPECT_TRUE(m_builder->characterShirtMasks().empty());

    // The raised arm holds the balloon up by the head; with the wristwatch it hangs by the hip.
    EXPECT_GT(alphaAt(*held, 20, 96), 200u) << "the raised hand";
    EXPECT_EQ(alphaAt(*notHeld, 20, 96), 0u);
    EXPECT_EQ(alphaAt(*held, 40, 222), 0u);
    EXPECT_GT(alphaAt(*notHeld, 40, 222), 200u) << "the hanging hand";
    // Where the tee's left sleeve ends, its outline is drawn over the hanging arm's shoulder; held, the
    // sleeve's end is cut and the raised arm's skin shows in its place.
    const std::uint32_t raisedArm = colourAt(*held, 24, 124);
    EXPECT_EQ(colourAt(*held, 58, 150), raisedArm) << "the arm shows where the sleeve is cut";
    EXPECT_TRUE(isInk(colourAt(*notHeld, 58, 150))) << "the sleeve's outline";
    EXPECT_EQ(alphaAt(*held, 56, 155), 0u) << "the rest of the sleeve's end is gone";
    EXPECT_TRUE(isInk(colourAt(*notHeld, 56, 155)));
    EXPECT_EQ(colourAt(*held, 100, 200), colourAt(*notHeld, 100, 200)) << "the tee's front stays";
    saveSheet("character-dressed.png", {full, held, notHeld});
}

TEST_F(ShippedCharacterTest, ACapOverTheTallHair)
{
    auto hair = defaults(3, 3);
    hair.push_back({"hair", "hair", 5});
    const auto bare = compose(3, hair);
    hair.push_back({"accessories", "hats", 0});
    const auto capped = compose(3, hair);

    EXPECT_EQ(m_builder->characterHairMasks().size(), 3u) << "one mask copy per layer of the curly puff";
    constexpr std::uint32_t PUFF = 0x3A2418;
    constexpr std::uint32_t CAP = 0xE0603F;
    EXPECT_EQ(colourAt(*bare, 100, 16), PUFF);
    EXPECT_EQ(alphaAt(*capped, 100, 16), 0u) << "the puff above the cap is cut";
    EXPECT_EQ(colourAt(*bare, 80, 44), PUFF);
    EXPECT_EQ(colourAt(*capped, 80, 44), CAP) << "the cap is drawn over the hair";
    EXPECT_EQ(colourAt(*capped, 50, 64), PUFF) << "the puff below the cap stays";
    saveSheet("character-cap-over-hair.png", {bare, capped});
}

}  // namespace
}  // namespace qm
