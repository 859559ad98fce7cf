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

    static int opaquePixels(const BitmapData& picture, int top = 0, int bottom = CANVAS_HEIGHT)
    {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.getPixel32(x, y) >> 24 > 0) ++count;
        return count;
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

TEST_F(ShippedCharacterTest, EachBodyTypeByDefault)
{
    std::vector<BitmapDataPtr> characters;
    const int bodyTypes = static_cast<int>(AssetManager::instance().getBodyAssets().size());
    ASSERT_EQ(bodyTypes, 4);
    for (int bodyType = 0; bodyType < bodyTypes; ++bodyType) {
        characters.push_back(compose(bodyType, defaults(bodyType)));
        EXPECT_GT(opaquePixels(*characters.back()), 5000) << "body type " << bodyType;
        EXPECT_EQ(m_builder->characterAssets().size(), 9u) << "five body layers, underwear, skin, two face layers";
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
    EXPECT_LT(opaquePixels(*capped, 0, 60), opaquePixels(*bare, 0, 60)) << "the puff above the cap is cut";
    saveSheet("character-cap-over-hair.png", {bare, capped});
}

}  // namespace
}  // namespace qm
