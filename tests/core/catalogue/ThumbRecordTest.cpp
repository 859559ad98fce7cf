#include "core/catalogue/CatalogueFixture.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using ThumbRecords = CatalogueFixture;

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

std::vector<ThumbRecord> values(const std::vector<ThumbRecordPtr>& tiles)
{
    std::vector<ThumbRecord> records;
    for (const ThumbRecordPtr& record : tiles) records.push_back(*record);
    return records;
}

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
    EXPECT_EQ(values(catalogue().getThumbArray(1, "clothes")),
              (std::vector<ThumbRecord>{
                  tile(230, 0, "BetaKiltTh", "clothes", "pants", 0, 0x2F6F4F, true, "KILT", std::nullopt),
                  tile(231, 1, "BetaShorts", "clothes", "pants", 1, 0, false, "SHORTS", "SHORTS"),
              }));
}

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
    catalogue().setAppConfig(ConfigReader());
    parseAll();
    EXPECT_EQ(catalogue().getThumbArray(0, "clothes").at(0)->label, std::nullopt);
    EXPECT_EQ(catalogue().getThumbArray(0, "clothes").at(1)->label, "");
}

}  // namespace
}  // namespace qm
