/*
 * Dresses twelve random characters from the shipped content, checks a few pixels of each picture
 * and pastes them into one PNG sheet. One builder with a seeded source serves all the avatars.
 * Each avatar is configured, randomized and then stepped frame by frame until its pictures are
 * complete, and only then is its snapshot taken. The test is skipped when the shipped content is
 * not available.
 */
#include "character/Character.h"
#include "character/CharacterBuilder.h"
#include "core/model/Model.h"
#include "platform/display/BitmapData.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace qm {
namespace {

constexpr int COLUMNS = 6;
constexpr int ROWS = 2;
// A cell is a 200 by 320 picture with a margin of 5 pixels on each side.
constexpr int CELL_WIDTH = 210;
constexpr int CELL_HEIGHT = 330;
constexpr int MAX_WAIT_FRAMES = 600;
constexpr std::uint32_t SHEET_BACKGROUND = 0xFFE8EEF4;

// The centre of the head of each body type on the shared canvas; the feet of all stand on y 306.
constexpr int HEAD_CENTRE[] = {100, 68, 86, 70};

std::uint32_t alphaAt(const BitmapData& picture, int x, int y)
{
    return picture.getPixel32(x, y) >> 24;
}

// A dozen random characters of the shipped catalogue, each drawn by an avatar once its pictures have come,
// side by side in one PNG of the build folder for a person to look at.
TEST(RandomCharacterSheet, ADozenRandomCharactersFromTheShippedCatalogue)
{
    StageHarness harness;
    if (!ShippedWardrobe::available()) GTEST_SKIP() << "no shipped content at " << QM_DATA_DIR;
    ASSERT_TRUE(ShippedWardrobe::load(Model::FLAG_SHIP));
    auto builder = std::make_shared<CharacterBuilder>();
    harness.stage().addChild(builder);
    builder->setRandomSource(RandomCharacter::seeded(12));

    std::set<std::vector<std::uint8_t>> looks;
    BitmapData sheet(COLUMNS * CELL_WIDTH, ROWS * CELL_HEIGHT, true, SHEET_BACKGROUND);
    for (int i = 0; i < COLUMNS * ROWS; ++i) {
        auto avatar = std::make_shared<Character>();
        harness.stage().addChild(avatar);
        avatar->setBuilder(builder);
        avatar->config(300);
        bool complete = false;
        avatar->setAllAssetsLoadComplete([&complete] { complete = true; });
        avatar->randomize(-1, 1);
        // Loading goes on while the stage's frames advance, so the loop steps them one at a time
        // and stops at completion or after 600 frames. Without the limit, a picture that never
        // came would hang the test.
        for (int frame = 0; frame < MAX_WAIT_FRAMES && !complete; ++frame) harness.advanceFrames(1);
        ASSERT_TRUE(complete) << "character " << i << " never got its pictures";

        const BitmapData& picture = *avatar->snapshot()->bitmapData();
        EXPECT_EQ(picture.width(), 200);
        EXPECT_EQ(picture.height(), 320);
        EXPECT_FALSE(avatar->isWaitingForPictures()) << "character " << i;
        const int bodyType = avatar->bodyTypeId();
        // bodyType indexes HEAD_CENTRE below, so its range is asserted and not just expected.
        ASSERT_GE(bodyType, 0);
        ASSERT_LT(bodyType, 4);
        EXPECT_GT(alphaAt(picture, 100, HEAD_CENTRE[bodyType]), 200u) << "character " << i << " has its head";
        EXPECT_GT(alphaAt(picture, 80, 300), 200u) << "character " << i << " stands on its feet";
        EXPECT_EQ(alphaAt(picture, 2, 2), 0u) << "character " << i << " leaves the canvas around it clear";
        // Identical pictures collapse into one entry, which makes the final size a count of
        // different looks.
        looks.insert(picture.encodePng());
        // Character 7 goes to column 7 % 6 = 1 and row 7 / 6 = 1, so its corner lies at x 215, y
        // 335.
        sheet.draw(picture, Matrix::translation((i % COLUMNS) * CELL_WIDTH + 5, (i / COLUMNS) * CELL_HEIGHT + 5));
        harness.stage().removeChild(avatar.get());
    }
    EXPECT_EQ(looks.size(), static_cast<std::size_t>(COLUMNS * ROWS)) << "no two characters look alike";
    const auto png = sheet.encodePng();
    std::ofstream file(StageHarness::outputPath("random_characters.png"), std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(file.good());
}

}  // namespace
}  // namespace qm
