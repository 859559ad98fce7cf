#include "ContactSheet.h"
#include "PngFile.h"

#include <QImage>

#include <gtest/gtest.h>

namespace qm {
namespace {

// Outfits chosen to show every rule on the sheet: a held balloon with a masked shirt and a cap over
// a quiff, two tint groups, a skirt and a wizard hat, a watch (not held), a cape and a crown.
const std::vector<ContactSheet::Outfit> kOutfits = {
    {{"skin", 0}, {"expression", 0}},
    {{"skin", 1}, {"expression", 0}, {"hair", 0}, {"shirts", 0}, {"pants", 0}, {"hats", 0}, {"hand accessory", 0}},
    {{"skin", 2}, {"expression", 1}, {"hair", 1}, {"shirts", 1}, {"pants", 1}, {"neck accessory", 0}, {"eye accessory", 0}, {"back", 0}},
    {{"skin", 3}, {"expression", 2}, {"hair", 2}, {"shirts", 2}, {"pants", 6}, {"hats", 3}, {"hand accessory", 2}, {"mouth accessory", 0}},
    {{"skin", 0}, {"expression", 3}, {"hair", 4}, {"shirts", 3}, {"pants", 4}, {"facial hair", 0}, {"chest accessory", 0},
     {"eye accessory", 2}, {"hand accessory", 1}},
    {{"skin", 1}, {"expression", 0}, {"hair", 5}, {"shirts", 4}, {"pants", 9}, {"hats", 4}, {"back", 1}, {"neck accessory", 1},
     {"hand accessory", 4}},
};

TEST(ContactSheet, EveryBodyTypeSheetShowsEveryLayer)
{
    ContactSheet sheet(QM_DATA_DIR);
    std::string error;
    ASSERT_TRUE(sheet.load(error)) << error;
    ASSERT_EQ(sheet.bodyTypeCount(), 4);
    for (int b = 0; b < sheet.bodyTypeCount(); ++b) {
        std::vector<std::string> empty;
        const QImage image = sheet.sheet(b, kOutfits, empty);
        EXPECT_TRUE(empty.empty()) << "body type " << b << ": " << empty.front();
        const QString path = QString("%1/contact-%2.png").arg(QM_TEST_BINARY_DIR).arg(b);
        ASSERT_TRUE(PngFile::write(path, image));
        EXPECT_EQ(QImage(path).size(), image.size());
    }
}

TEST(ContactSheet, HoldingAnItemRaisesTheArm)
{
    ContactSheet sheet(QM_DATA_DIR);
    std::string error;
    ASSERT_TRUE(sheet.load(error)) << error;
    const QImage empty = sheet.dress(0, {{"skin", 0}, {"expression", 0}, {"hand accessory", 1}});
    const QImage holding = sheet.dress(0, {{"skin", 0}, {"expression", 0}, {"hand accessory", 0}});
    // Where the left hand hangs without a held item, nothing remains once the balloon is held.
    EXPECT_GT(qAlpha(empty.pixel(60, 228)), 200);
    EXPECT_EQ(qAlpha(holding.pixel(60, 228)), 0);
}

}  // namespace
}  // namespace qm
