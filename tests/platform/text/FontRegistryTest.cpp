/*
 * Puts font faces into the registry from a file or from raw bytes and checks the family names it
 * reports, its answer to bad input and the face that unknown names fall back to. The fixture has
 * registered one face, Open Sans Extrabold, before a test body runs, so family counts start at
 * one. Tests that need an empty registry call reset() first. The rendering tests draw the same
 * words under two formats and compare the bitmaps, which ties the registry's choice to what
 * appears on screen.
 */
#include "TextFixture.h"

#include <fstream>
#include <iterator>

namespace qm {
namespace {

using FontRegistryTest = TextFixture;

// A file that cannot be opened gives an empty vector and no exception. The registry refuses empty
// data, so a missing face shows up as a failed registration with its error text.
std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(FontRegistryTest, RegisteringAFileGivesItsFamily)
{
    EXPECT_EQ(family(), "Open Sans Extrabold");
    EXPECT_EQ(FontRegistry::instance().families(), std::vector<std::string>{"Open Sans Extrabold"});
}

TEST_F(FontRegistryTest, FamiliesAreFoundWithoutRegardToCase)
{
    EXPECT_TRUE(FontRegistry::instance().hasFamily("Open Sans Extrabold"));
    EXPECT_TRUE(FontRegistry::instance().hasFamily("open sans EXTRABOLD"));
    EXPECT_FALSE(FontRegistry::instance().hasFamily("DejaVu Sans"));
}

TEST_F(FontRegistryTest, RegisteringBytesWorksLikeAFile)
{
    const FontRegistration registration = FontRegistry::instance().registerFontData(fileBytes(REGULAR_PATH));
    ASSERT_TRUE(registration.ok()) << registration.error;
    EXPECT_EQ(registration.family, "Open Sans");
    EXPECT_TRUE(FontRegistry::instance().hasFamily("Open Sans"));
}

TEST_F(FontRegistryTest, TheSameFaceTwiceIsRegisteredOnce)
{
    // The fixture has registered this face already. The repeat still succeeds and names the same
    // family, and the count stays at one.
    const FontRegistration again = FontRegistry::instance().registerFontFile(EXTRA_BOLD_PATH);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.family, family());
    EXPECT_EQ(FontRegistry::instance().families().size(), 1u);
}

TEST_F(FontRegistryTest, BadInputIsRefusedWithAReason)
{
    const FontRegistration missing = FontRegistry::instance().registerFontFile("/nonexistent/face.ttf");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("/nonexistent/face.ttf"), std::string::npos);
    EXPECT_FALSE(FontRegistry::instance().registerFontData({}).ok());
    EXPECT_FALSE(FontRegistry::instance().registerFontData({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}).ok());
    // Three refusals leave just the face from the fixture, so a failed registration adds nothing.
    EXPECT_EQ(FontRegistry::instance().families().size(), 1u);
}

TEST_F(FontRegistryTest, TheFallbackIsTheFirstRegisteredFace)
{
    // The regular face comes second, after the fixture's, so it must not take over as fallback.
    ASSERT_TRUE(FontRegistry::instance().registerFontFile(REGULAR_PATH).ok());
    EXPECT_EQ(FontRegistry::instance().fallbackFamily(), family());
}

TEST_F(FontRegistryTest, WithNothingRegisteredTheBundledDefaultIsTheFallback)
{
    FontRegistry::reset();
    EXPECT_EQ(FontRegistry::instance().fallbackFamily(), "Open Sans");
    // The default stands in, but it is not a registered family.
    EXPECT_FALSE(FontRegistry::instance().hasFamily("Open Sans"));
    EXPECT_TRUE(FontRegistry::instance().families().empty());
}

// Text in an unknown family, or in a family the machine has but nobody registered, is drawn with the
// fallback face, pixel for pixel.
class FallbackRenderTest : public TextFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(FallbackRenderTest, UnregisteredFamiliesDrawWithTheFallbackFace)
{
    TextFormat fallback = format(24);
    // The two formats differ in the font name alone, so a differing pixel can come only from the
    // choice of face.
    TextFormat other = fallback;
    other.font = GetParam();
    const auto expected = render(field("Quillmoor 42", fallback), 220, 40);
    const auto actual = render(field("Quillmoor 42", other), 220, 40);
    EXPECT_TRUE(samePixels(*expected, *actual));
    // Two blank bitmaps would match as well, so this asks for ink too.
    EXPECT_GT(inkColumns(*actual).second, 100);
}

INSTANTIATE_TEST_SUITE_P(Families, FallbackRenderTest,
                         ::testing::Values("No Such Family", "", "DejaVu Sans", "Open Sans Semibold"),
                         TextFixture::row<std::string>);

TEST_F(FontRegistryTest, TheBundledDefaultDrawsLikeTheRegisteredRegularFace)
{
    FontRegistry::reset();
    TextFormat unknown;
    unknown.font = "No Such Family";
    unknown.size = 24;
    // Drawn while the registry is still empty. Registering the regular face first would leave the
    // bundled default untested.
    const auto withDefault = render(field("Quillmoor", unknown), 160, 40);
    ASSERT_TRUE(FontRegistry::instance().registerFontFile(REGULAR_PATH).ok());
    TextFormat regular = unknown;
    regular.font = "Open Sans";
    const auto withRegular = render(field("Quillmoor", regular), 160, 40);
    EXPECT_TRUE(samePixels(*withDefault, *withRegular));
}

TEST_F(FontRegistryTest, EachRegisteredFaceDrawsDifferently)
{
    ASSERT_TRUE(FontRegistry::instance().registerFontFile(REGULAR_PATH).ok());
    TextFormat regular = format(24);
    regular.font = "Open Sans";
    const auto extraBold = render(field("Quillmoor", format(24)), 160, 40);
    const auto plain = render(field("Quillmoor", regular), 160, 40);
    // If a registered name were ignored in favour of the fallback, both bitmaps would be equal.
    EXPECT_FALSE(samePixels(*extraBold, *plain));
}

}  // namespace
}  // namespace qm
