/*
 * Checks the tile records that the catalogue derives from its XML: numbering, lock state, names
 * and labels. Tests load a document, replace the configuration where they need another one, and
 * then call parseAll before they read tiles. Expected tiles come from tile(), and values() turns
 * the catalogue's pointers into records so that whole lists can be compared by content.
 */
#include "core/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using ThumbRecords = CatalogueFixture;

// Builds an expected tile. The address is derived from the thumb name, with no environment ending.
// A label of nullopt means no label and is not the same as an empty one.
ThumbRecord tile(int objectId, int id, const std::string& thumb, const std::string& category,
                 const std::string& bodypart, int carouselPosition, std::uint32_t color, bool isLocked,
                 const std::string& name,
                 std::optional<std::string> label)
{
    ThumbRecord record;
    record.objectId = objectId;
    record.id = id;
    record.url = std::string(CatalogueFixture::BASE_URL) + "thumbs/" + thumb + ".png";
    record.fileBase = thumb;
    record.category = category;
    record.bodypart = bodypart;
    record.carouselPosition = carouselPosition;
    record.color = color;
    record.isLocked = isLocked;
    record.name = name;
    record.label = std::move(label);
    return record;
}

// Copies the records out of their pointers, since comparing vectors of pointers would compare
// addresses and not contents.
std::vector<ThumbRecord> values(const std::vector<ThumbRecordPtr>& tiles)
{
    std::vector<ThumbRecord> records;
    for (const ThumbRecordPtr& record : tiles) records.push_back(*record);
    return records;
}

// The id restarts with each body part while the position runs on: the hats have ids 0 and 1 at
// positions 0 and 1, then the first pants have id 0 at position 2.
TEST_F(ThumbRecords, ItemTilesCountWithinTheirBodyPartAndAcrossTheCategory)
{
    load();
    parseAll();
    // A locked item shows its first configured unlock hint, or no label when it has none.
    EXPECT_EQ(values(catalogue().getThumbArray(0, "clothes")),
              (std::vector<ThumbRecord>{
                  tile(120, 0, "AlphaCapTh", "clothes", "hats", 0, 0xE0603F, true, "STRIPED CAP",
                       "EMAIL A FRIEND TO UNLOCK"),
                  tile(121, 1, "AlphaHatTh", "clothes", "hats", 1, 0x00FF00, false, "", ""),
                  tile(130, 0, "AlphaJeans", "clothes", "pants", 2, 0x3B5D9C, true, "JEANS", std::nullopt),
              }));
    // With no hat tiles on this body type, the pants start at position 0.
    EXPECT_EQ(values(catalogue().getThumbArray(1, "clothes")),
              (std::vector<ThumbRecord>{
                  tile(230, 0, "BetaKiltTh", "clothes", "pants", 0, 0x2F6F4F, true, "KILT", std::nullopt),
                  tile(231, 1, "BetaShorts", "clothes", "pants", 1, 0, false, "SHORTS", "SHORTS"),
              }));
}

// Both body types list the same two tiles, and a tile's id and position are the index of the body
// type it stands for. The locked BETA keeps its name as label.
TEST_F(ThumbRecords, BodyTilesStandForTheBodyTypes)
{
    load();
    parseAll();
    const std::vector<ThumbRecord> expected = {
        tile(900, 0, "AlphaBodTh", "bodies", "bodies", 0, 0xFFCC00, false, "ALPHA", "ALPHA"),
        tile(901, 1, "BetaBodyTh", "bodies", "bodies", 1, 0xABCDEF, true, "BETA", "BETA"),
    };
    EXPECT_EQ(values(catalogue().getThumbArray(0, "bodies")), expected);
    EXPECT_EQ(values(catalogue().getThumbArray(1, "bodies")), expected);
}

TEST_F(ThumbRecords, WithoutConfigurationLockedItemsHaveNoLabel)
{
    load();
    // Must stand between load and parseAll: it puts an empty configuration in place before the
    // labels are worked out.
    catalogue().setAppConfig(ConfigReader());
    parseAll();
    EXPECT_EQ(catalogue().getThumbArray(0, "clothes").at(0)->label, std::nullopt);
    EXPECT_EQ(catalogue().getThumbArray(0, "clothes").at(1)->label, "");
}

TEST_F(ThumbRecords, NamesLabelsAndHintsAreUpperCasedInEveryScript)
{
    // Accented letters take more than one byte in UTF-8, and the sharp s turns into two letters,
    // so upper-casing must work on characters and may change the length: Straßenhut becomes
    // STRASSENHUT.
    const char* const data = R"(<quillmoor>
      <bodyType name="Élan" id="900" pos="0">
        <bodyPart name="bodies"><object name="corps" id="100" thumb="AlphaBodTh">
          <asset id="1000" file="AlphaTorso" z="20" name="épaule"/></object></bodyPart>
        <bodyPart name="underwear"><object id="110"><asset id="1100" file="AlphaBrief" z="14"/></object></bodyPart>
        <bodyPart name="hats">
          <object name="béret" id="120" thumb="AlphaCapTh"><asset id="1200" file="AlphaCap00" z="64"/></object>
          <object name="Straßenhut" id="121" thumb="AlphaHatTh" locked="1"><asset id="1210" file="AlphaHat00" z="65"/></object>
        </bodyPart>
      </bodyType></quillmoor>)";
    load(data);
    // Gives a hint to 121, the locked hat. 120 is not locked, so its label is its own name.
    catalogue().setAppConfig(ConfigReader(
        parseXml(R"(<data><unlockScrim><action objid="121"><txt>Écris à un ami</txt></action></unlockScrim></data>)"),
        "flagShip"));
    parseAll();

    const auto& hats = catalogue().getThumbArray(0, "clothes");
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(hats.size(), 2u);
    EXPECT_EQ(hats[0]->name, "BÉRET");
    EXPECT_EQ(hats[0]->label, "BÉRET");
    EXPECT_EQ(hats[1]->name, "STRASSENHUT");
    EXPECT_EQ(hats[1]->label, "ÉCRIS À UN AMI");
    // The tile takes the name of the body type, Élan, and not that of the body object, corps.
    EXPECT_EQ(catalogue().getThumbArray(0, "bodies").at(0)->name, "ÉLAN");
    // A layer without a name gets the object's name plus its position, while the body layer below
    // has a name of its own and keeps it without a number.
    EXPECT_EQ(catalogue().getAssetArray(0, "clothes").at(0).at(0)->name, "BÉRET0");
    EXPECT_EQ(catalogue().getAssetArray(0, "bodies").at(0).at(0)->name, "ÉPAULE");
}

}  // namespace
}  // namespace qm
