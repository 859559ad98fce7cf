/*
 * Checks the layer records that the catalogue makes from character data: their fields, names and z
 * values, and when a record is shared instead of made anew. The helpers build the expected records
 * by hand. A layer's z value is the number in the data plus a random fraction, and several tests
 * replace the random source to make that fraction known. load() comes before other calls on the
 * catalogue, and parseAll() before the asset arrays are read.
 */
#include "core/catalogue/CatalogueFixture.h"

#include "core/util/XmlValue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

using AssetRecords = CatalogueFixture;

// Sets the fields that items and bodies have in common. What is not set keeps the record's
// default, so a comparison also shows that the parser left it alone.
AssetRecord layer(int objectId, int assetId, const std::string& file, const std::string& bodypart, double zIndex)
{
    AssetRecord record;
    record.objectId = objectId;
    record.assetId = assetId;
    record.fileBase = file;
    record.url = std::string(CatalogueFixture::BASE_URL) + "FS/" + file + "_FS.png";
    record.bodypart = bodypart;
    record.zIndex = zIndex;
    return record;
}

// The tests fill this by position, so the order of the members matters: {true, true, false, true,
// 0, 0, ...} is a locked mask layer that uses holding and cannot be tinted.
struct ItemFlags {
    bool useHolding, isMask, isTintable, isLocked;
    int tintGroup;
    std::uint32_t color;
    std::string name;
};

AssetRecord itemLayer(AssetRecord record, const ItemFlags& flags)
{
    record.isHolding = false;
    record.useHolding = flags.useHolding;
    record.isMask = flags.isMask;
    record.isTintable = flags.isTintable;
    record.isLocked = flags.isLocked;
    record.tintGroup = flags.tintGroup;
    record.color = flags.color;
    record.name = flags.name;
    return record;
}

// Does not touch isMask or color, so a body layer that took either from the data would differ from
// the expected record.
AssetRecord bodyLayer(AssetRecord record, bool isHolding, bool isTintable, int tintGroup, const std::string& name)
{
    record.category = "bodies";
    record.isHolding = isHolding;
    record.useHolding = false;
    record.isTintable = isTintable;
    record.tintGroup = tintGroup;
    record.name = name;
    return record;
}

// Copies the records out of their pointers, because comparing the groups themselves would compare
// addresses and not fields.
std::vector<AssetRecord> values(const AssetGroup& group)
{
    std::vector<AssetRecord> records;
    for (const AssetRecordPtr& record : group) records.push_back(*record);
    return records;
}

TEST_F(AssetRecords, ItemLayersCarryEveryFieldOfTheData)
{
    load();
    parseAll();
    const auto& clothes = catalogue().getAssetArray(0, "clothes");
    ASSERT_EQ(clothes.size(), 3u);
    // Named, locked, with colours, a mask layer and a holding layer.
    EXPECT_EQ(values(clothes[0]),
              (std::vector<AssetRecord>{
                  itemLayer(layer(120, 1200, "AlphaCap00", "hats", 64.25),
                            {false, false, true, true, 2, 0xE0603F, "STRIPED CAP0"}),
                  itemLayer(layer(120, 1201, "AlphaCap01", "hats", 64.75),
                            {true, true, false, true, 0, 0, "STRIPED CAP1"}),
              }));
    // Unnamed: its layers are named by position; missing attributes read as false and 0.
    EXPECT_EQ(values(clothes[1]),
              (std::vector<AssetRecord>{
                  itemLayer(layer(121, 1210, "AlphaHat00", "hats", 65.25),
                            {false, false, false, false, 0, 0x00FF00, "0"}),
                  itemLayer(layer(121, 1211, "AlphaHat01", "hats", 66.25), {false, false, false, false, 0, 0, "1"}),
              }));
    // Any lock text but "0" and "false" locks.
    EXPECT_EQ(values(clothes[2]),
              (std::vector<AssetRecord>{
                  itemLayer(layer(130, 1300, "AlphaPant0", "pants", 16.25),
                            {false, false, false, true, 0, 0x3B5D9C, "JEANS0"}),
              }));
}

TEST_F(AssetRecords, BodyLayersCarryTheBodyFieldsOnly)
{
    load();
    parseAll();
    const auto& bodies = catalogue().getAssetArray(1, "bodies");
    ASSERT_EQ(bodies.size(), 2u);
    // Holding hands only for a hands layer whose hh is exactly "1"; the mask and the colour are not read.
    EXPECT_EQ(values(bodies[0]),
              (std::vector<AssetRecord>{
                  bodyLayer(layer(100, 1000, "AlphaTorso", "bodies", 20.25), false, true, 3, "TORSO"),
                  bodyLayer(layer(100, 1001, "AlphaHands", "bodies", 46.25), false, true, 0, "HANDS"),
                  bodyLayer(layer(100, 1002, "AlphaHoldH", "bodies", 21.25), true, false, 0, "HOLDINGHANDS"),
                  bodyLayer(layer(100, 1003, "AlphaLegs0", "bodies", 10.25), false, false, 0, "ALPHA BODY3"),
              }));
}

TEST_F(AssetRecords, UnderwearIsTheFirstLayerOfTheFirstUnderwearWithANewFractionEachTime)
{
    load();
    double fraction = 0.5;
    // The source reads fraction by reference, so assigning to it below changes the next draw: 14 +
    // 0.5 = 14.5, then 14 + 0.125 = 14.125. The first record keeps its 14.5, as the second call
    // makes a new one.
    catalogue().setRandomSource([&fraction] { return fraction; });
    AssetRecord expected = layer(110, 1100, "AlphaBrief", "underwear", 14.5);
    // For underwear, id is the index of the body type.
    expected.id = 0;
    const AssetRecordPtr first = catalogue().getUnderwear(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, expected);

    fraction = 0.125;
    const AssetRecordPtr second = catalogue().getUnderwear(0);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->zIndex, 14.125);
    EXPECT_EQ(first->zIndex, 14.5);

    ASSERT_TRUE(catalogue().getUnderwear(1));
    EXPECT_EQ(catalogue().getUnderwear(1)->id, 1);
    EXPECT_EQ(catalogue().getUnderwear(2), nullptr);
    EXPECT_EQ(catalogue().getUnderwear(-1), nullptr);
}

TEST_F(AssetRecords, EqualZLayersKeepOneRandomOrderForTheRun)
{
    load(R"(<quillmoor><bodyType name="A" id="1">
        <bodyPart name="bodies"><object id="1" thumb="BodyThumb0"><asset file="BodyLayer0" z="1"/></object></bodyPart>
        <bodyPart name="underwear"><object id="2" thumb="UnderThumb"><asset file="UnderLayer" z="1"/></object></bodyPart>
        <bodyPart name="hats"><object id="3" thumb="HatThumb00">
          <asset file="HatLayer00" z="52"/><asset file="HatLayer01" z="52"/><asset file="HatLayer02" z="52"/>
        </object></bodyPart>
      </bodyType></quillmoor>)");
    // The body's one layer draws first, then the hat's three.
    const std::vector<double> draws = {0.3, 0.9, 0.1, 0.5};
    // The hat's layers get z 52.9, 52.1 and 52.5, so from back to front they run 1, 2, 0. The
    // remainder lets the list start over if more values are drawn.
    std::size_t next = 0;
    catalogue().setRandomSource([&] { return draws[next++ % draws.size()]; });
    parseAll();
    const AssetGroup& hat = catalogue().getAssetArray(0, "clothes").at(0);
    ASSERT_EQ(hat.size(), 3u);
    EXPECT_GT(hat[0]->zIndex, hat[2]->zIndex);
    EXPECT_GT(hat[2]->zIndex, hat[1]->zIndex);
    for (const AssetRecordPtr& record : hat) EXPECT_EQ(std::floor(record->zIndex), 52);
    // Asking again gives the same records, so no new fractions are drawn and the layers do not
    // change places.
    EXPECT_EQ(catalogue().getAssetArray(0, "clothes").at(0), hat);
}

TEST_F(AssetRecords, RandomFractionsStayInsideZeroToOne)
{
    load();
    // The second number is the exact z expected, except that 15 marks a draw too large to keep,
    // where z only has to stay below 15. A layer at 15 would mix with those of the next whole z. A
    // draw that is negative or not a number counts as 0.
    const std::vector<std::pair<double, double>> cases = {
        {1.0, 15}, {7.5, 15}, {-0.5, 14}, {std::nan(""), 14}, {0.999, 14.999}};
    for (const auto& [drawn, expectedAtMost] : cases) {
        // The init capture is needed because C++17 does not let a lambda capture a structured
        // binding by its plain name.
        catalogue().setRandomSource([drawn = drawn] { return drawn; });
        const double z = catalogue().getUnderwear(0)->zIndex;
        EXPECT_GE(z, 14) << drawn;
        EXPECT_LT(z, 15) << drawn;
        if (expectedAtMost < 15) {
            EXPECT_DOUBLE_EQ(z, expectedAtMost) << drawn;
        }
    }
}

// Shorter text is read as a smaller number, so "ff" is 0x0000FF. Seven digits, a letter outside a
// to f, a sign or a 0x prefix give 0, which cannot be told from black.
TEST(CharacterDataColour, SixHexadecimalDigitsWithoutPrefix)
{
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"e0603f", 0xE0603Fu}, {"E0603F", 0xE0603Fu}, {"00ff00", 0x00FF00u}, {"ff", 0xFFu}, {"", 0u},
        {"1234567", 0u},       {"zz0000", 0u},        {"-1", 0u},           {"0x373737", 0u},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(XmlValue::characterDataColor(text), expected) << text;
}

TEST_F(AssetRecords, RecordsAreMadeOnceAndShared)
{
    load();
    parseAll();
    // The checks below compare pointers, so equal copies would not pass: the body page and
    // getBodyAssets must hand out the very same record.
    const AssetRecordPtr first = catalogue().getAssetArray(0, "clothes").at(0).at(0);
    EXPECT_EQ(catalogue().getAssetArray(0, "clothes").at(0).at(0), first);
    EXPECT_EQ(catalogue().getBodyAssets().at(0).at(0), catalogue().getAssetArray(0, "bodies").at(0).at(0));
}

}  // namespace
}  // namespace qm
