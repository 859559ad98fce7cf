/*
 * Checks that a picture bundle is read correctly from memory and that damaged ones are refused.
 * Bytes made by bundleBytes go through AssetBundle::fromBytes, whose Reading holds either a bundle
 * or an error text. Reading checks the header and index, while picture data is decoded on create,
 * so a bad picture spoils its own entry and not the bundle. The corrupt cases alter or replace the
 * bytes of a sound bundle and look for the reason in the error.
 */
#include "core/device/DeviceFixture.h"

#include "core/device/AssetBundle.h"
#include "platform/display/Bitmap.h"
#include "platform/net/UrlLoader.h"
#include "support/EncodedPictures.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

// Colours are ARGB with full alpha, as getPixel32 returns them. The EncodedPictures helpers are
// given RGB without alpha, so 0x0000FF there reads back as BLUE.
constexpr std::uint32_t RED = 0xFFFF0000;
constexpr std::uint32_t BLUE = 0xFF0000FF;

// The two pictures differ in size and colour, so a mix-up of entries shows in the checks.
std::vector<BundleEntry> twoPictures()
{
    return {{"ASSET_Q0BD00L000", solidPng(3, 2, RED)}, {"ASSET_Q0BD00TH00", solidPng(2, 2, BLUE)}};
}

// Overwrites bytes in place, lowest first: value 2 at width 4 becomes 02 00 00 00. The vector does
// not grow, so at + width must stay within it.
void putLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the first index entry's fields lie in a bundle made by bundleBytes.
constexpr std::size_t FIRST_ENTRY = 16;
// The entry starts after 8 bytes of magic, 4 of version and 4 of count. A 2-byte name length and
// the 16-character name follow, which puts the offset at 16 + 2 + 16 = 34 and the length field 8
// bytes later, at 42.
std::size_t firstOffsetField() { return FIRST_ENTRY + 2 + std::string("ASSET_Q0BD00L000").size(); }

TEST(AssetBundle, FindsEachPictureByItsName)
{
    const AssetBundle::Reading reading = AssetBundle::fromBytes(bundleBytes(twoPictures()));
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.bundle->size(), 2u);

    const std::shared_ptr<Bitmap> layer = reading.bundle->create("ASSET_Q0BD00L000");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->bitmapData()->width(), 3);
    // Column 2 of row 1 is the last pixel of the 3 x 2 picture, so a picture with rows or columns
    // missing would not pass.
    EXPECT_EQ(layer->bitmapData()->getPixel32(2, 1), RED);
    const std::shared_ptr<Bitmap> thumb = reading.bundle->create("ASSET_Q0BD00TH00");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->bitmapData()->getPixel32(0, 0), BLUE);
}

// Two creations from one entry must share no pixels: a write to the first picture must not show in
// the second.
TEST(AssetBundle, EachCreationIsANewPictureOfItsOwn)
{
    const AssetBundle::Reading reading = AssetBundle::fromBytes(bundleBytes(twoPictures()));
    ASSERT_TRUE(reading.ok());
    const std::shared_ptr<Bitmap> first = reading.bundle->create("ASSET_Q0BD00L000");
    const std::shared_ptr<Bitmap> second = reading.bundle->create("ASSET_Q0BD00L000");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    first->bitmapData()->setPixel32(0, 0, BLUE);
    EXPECT_EQ(second->bitmapData()->getPixel32(0, 0), RED);
}

TEST(AssetBundle, NamesThatAreNotInTheIndexGiveNothing)
{
    const AssetBundle::Reading reading = AssetBundle::fromBytes(bundleBytes(twoPictures()));
    ASSERT_TRUE(reading.ok());
    // Names must match exactly. The list holds a bare prefix, a name one character short, one in
    // lower case, some with paths and one with a file ending; has and create must agree on all of
    // them.
    for (const char* name : {"", "ASSET_", "ASSET_Q0BD00L00", "asset_q0bd00l000", "ASSET_../ASSET_Q0BD00L000",
                             "../images/AssetDump1.qmb", "ASSET_Q0BD00L000.png"}) {
        EXPECT_FALSE(reading.bundle->has(name)) << name;
        EXPECT_EQ(reading.bundle->create(name), nullptr) << name;
    }
}

// The broken entry is still found by has, as its index entry is sound. Only create, which decodes
// the bytes, returns null for it.
TEST(AssetBundle, AnEntryThatIsNotAPictureGivesNothingAndSparesTheOthers)
{
    const AssetBundle::Reading reading =
        AssetBundle::fromBytes(bundleBytes({{"ASSET_BROKEN0000", {'n', 'o', 't', ' ', 'p', 'n', 'g'}},
                                            {"ASSET_Q0BD00L000", solidPng(1, 1, RED)}}));
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_TRUE(reading.bundle->has("ASSET_BROKEN0000"));
    EXPECT_EQ(reading.bundle->create("ASSET_BROKEN0000"), nullptr);
    EXPECT_NE(reading.bundle->create("ASSET_Q0BD00L000"), nullptr);
}

// Entries are decoded as downloaded pictures are: any format the decoder knows, no side beyond the download
// limit. The oversized entry is a small file that would decode, into a picture of 7000 x 4500.
TEST(AssetBundle, EntriesDecodeUnderTheLimitsOfDownloadedPictures)
{
    constexpr int limit = UrlLoader::MAX_PICTURE_SIDE;
    // The pair at limit + 1 and at limit, each one pixel high, fixes the boundary: the limit
    // itself is allowed. The GIF shows that entries need not be PNG.
    const AssetBundle::Reading reading =
        AssetBundle::fromBytes(bundleBytes({{"ASSET_HUGE000000", EncodedPictures::bmp(7000, 4500, 0xFF0000)},
                                            {"ASSET_WIDE000000", EncodedPictures::bmp(limit + 1, 1, 0xFF0000)},
                                            {"ASSET_ATLIMIT000", EncodedPictures::bmp(limit, 1, 0x0000FF)},
                                            {"ASSET_GIF0000000", EncodedPictures::gif(3, 2, 0xFF0000)}}));
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.bundle->create("ASSET_HUGE000000"), nullptr);
    EXPECT_EQ(reading.bundle->create("ASSET_WIDE000000"), nullptr);
    const std::shared_ptr<Bitmap> atLimit = reading.bundle->create("ASSET_ATLIMIT000");
    ASSERT_NE(atLimit, nullptr);
    EXPECT_EQ(atLimit->bitmapData()->width(), limit);
    EXPECT_EQ(atLimit->bitmapData()->getPixel32(limit - 1, 0), BLUE);
    const std::shared_ptr<Bitmap> gif = reading.bundle->create("ASSET_GIF0000000");
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->bitmapData()->width(), 3);
    EXPECT_EQ(gif->bitmapData()->getPixel32(2, 1), RED);
}

// With no entries the file is just the 16-byte header, and a count of 0 is valid.
TEST(AssetBundle, AnEmptyBundleIsABundle)
{
    const AssetBundle::Reading reading = AssetBundle::fromBytes(bundleBytes({}));
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.bundle->size(), 0u);
}

// Tries each length from 0 to one byte short of the whole, so the cut falls in the header, the
// index and the picture data in turn. Losing the last byte alone is enough, because the last
// picture ends exactly where the file ends.
TEST(AssetBundle, EveryTruncationIsRefused)
{
    const std::vector<std::uint8_t> whole = bundleBytes(twoPictures());
    for (std::size_t length = 0; length < whole.size(); ++length) {
        const AssetBundle::Reading reading =
            AssetBundle::fromBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(length)));
        EXPECT_FALSE(reading.ok()) << "cut to " << length << " of " << whole.size() << " bytes";
        EXPECT_NE(reading.error, "") << length;
    }
}

// One way to damage a bundle: damage may patch the bytes or replace them altogether, and why is a
// fragment that the error text must contain.
struct CorruptCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    const char* why;
};

class AssetBundleCorrupt : public ::testing::TestWithParam<CorruptCase> {};

// A refusal means a null bundle together with a reason, so callers can rely on either one.
TEST_P(AssetBundleCorrupt, IsRefusedWithTheReason)
{
    std::vector<std::uint8_t> bytes = bundleBytes(twoPictures());
    GetParam().damage(bytes);
    const AssetBundle::Reading reading = AssetBundle::fromBytes(bytes);
    EXPECT_FALSE(reading.ok());
    EXPECT_EQ(reading.bundle, nullptr);
    EXPECT_NE(reading.error.find(GetParam().why), std::string::npos) << reading.error;
}

// Patches aim at fixed places: version at 8, count at 12, first name length at 16. With a count of
// 3, the third entry is read from the first picture's data, whose PNG signature starts 89 50 and
// so gives a name length of 0x5089 = 20617, far past the end. An offset equal to the file size
// fails because the entry still has bytes to read. Cases about names build a new bundle instead,
// since a name of another length moves the offsets.
INSTANTIATE_TEST_SUITE_P(
    Damage, AssetBundleCorrupt,
    ::testing::Values(
        CorruptCase{"OtherMagic", [](auto& bytes) { bytes[0] = 'X'; }, "magic"},
        CorruptCase{"OtherVersion", [](auto& bytes) { putLittleEndian(bytes, 8, 2, 4); }, "version"},
        CorruptCase{"CountBeyondTheFile", [](auto& bytes) { putLittleEndian(bytes, 12, 0xFFFFFFFF, 4); },
                    "index runs past the end"},
        CorruptCase{"CountOneTooMany", [](auto& bytes) { putLittleEndian(bytes, 12, 3, 4); },
                    "index runs past the end"},
        CorruptCase{"NameLengthBeyondTheFile",
                    [](auto& bytes) { putLittleEndian(bytes, FIRST_ENTRY, 0xFFFF, 2); }, "index runs past the end"},
        CorruptCase{"OffsetBeyondTheFile",
                    [](auto& bytes) { putLittleEndian(bytes, firstOffsetField(), bytes.size(), 8); },
                    "entry runs past the end"},
        CorruptCase{"LengthBeyondTheFile",
                    [](auto& bytes) { putLittleEndian(bytes, firstOffsetField() + 8, bytes.size(), 8); },
                    "entry runs past the end"},
        CorruptCase{"OffsetAndLengthWrapAround",
                    [](auto& bytes) {
                        // Added in 64 bits, 0xFFFFFFFFFFFFFFF0 + 0x20 wraps round to 0x10, which
                        // lies inside the file. A bounds check that merely compares offset +
                        // length with the file size would accept this entry.
                        putLittleEndian(bytes, firstOffsetField(), 0xFFFFFFFFFFFFFFF0ull, 8);
                        putLittleEndian(bytes, firstOffsetField() + 8, 0x20, 8);
                    },
                    "entry runs past the end"},
        CorruptCase{"NameTwice",
                    [](auto& bytes) { bytes = bundleBytes({{"ASSET_A", solidPng(1, 1, RED)}, {"ASSET_A", {1}}}); },
                    "appears twice"},
        CorruptCase{"NameWithAPath",
                    [](auto& bytes) { bytes = bundleBytes({{"ASSET_../../x", solidPng(1, 1, RED)}}); },
                    "letters, digits"},
        CorruptCase{"EmptyName", [](auto& bytes) { bytes = bundleBytes({{"", solidPng(1, 1, RED)}}); },
                    "letters, digits"}),
    [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
}  // namespace qm
