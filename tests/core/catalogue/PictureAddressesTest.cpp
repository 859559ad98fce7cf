/*
 * Checks how picture addresses are put together from base address, environment folder, id and
 * suffix, and which ids are accepted. The first test goes through a full catalogue parse to see
 * the addresses on the records; the others use PictureAddresses directly, without the fixture.
 */
#include "core/catalogue/CatalogueFixture.h"

#include "core/catalogue/PictureAddresses.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

using PictureAddressing = CatalogueFixture;

struct EnvironmentCase {
    std::string environment;
    std::string layerUrl;
};

TEST_F(PictureAddressing, LayerPicturesDependOnTheEnvironmentThumbnailsDoNot)
{
    const std::vector<EnvironmentCase> cases = {
        {"flagShip", "https://pictures.example/FS/AlphaCap00_FS.png"},
        {"mobileSite", "https://pictures.example/FS/AlphaCap00_FS.png"},
        {"mobileApp", "https://pictures.example/MA/AlphaCap00_MA.png"},
        {"elsewhere", "https://pictures.example/AlphaCap00.png"},
    };
    for (const EnvironmentCase& item : cases) {
        // A catalogue parses only once, so each environment needs a fresh one. The log stays the
        // same across the rounds, which parseAll() allows for.
        AssetManager::reset();
        load(CHARACTER_DATA, SITE_DATA, item.environment);
        parseAll();
        EXPECT_EQ(catalogue().getAssetArray(0, "clothes").at(0).at(0)->url, item.layerUrl) << item.environment;
        EXPECT_EQ(catalogue().getThumbArray(0, "clothes").at(0)->url, "https://pictures.example/thumbs/AlphaCapTh.png")
            << item.environment;
    }
}

TEST(PictureAddresses, FolderAndSuffixFollowTheEnvironment)
{
    PictureAddresses addresses;
    addresses.setBaseUrl("images/");
    addresses.setEnvironment("flagShip");
    // The slashes come from the base and the folder, the underscore from the suffix: images/, FS/,
    // the id, _FS, then .png.
    EXPECT_EQ(addresses.layerUrl("Evp65lRcfo"), "images/FS/Evp65lRcfo_FS.png");
    addresses.setEnvironment("mobileApp");
    EXPECT_EQ(addresses.folder(), "MA/");
    EXPECT_EQ(addresses.suffix(), "_MA");
    addresses.setEnvironment("unknown");
    EXPECT_EQ(addresses.folder(), "");
    EXPECT_EQ(addresses.suffix(), "");
    EXPECT_EQ(addresses.environment(), "unknown");
}

TEST(PictureAddresses, DevicePicturesAreNamedByTheirId)
{
    EXPECT_EQ(PictureAddresses::devicePictureName("Evp65lRcfo"), "ASSET_Evp65lRcfo");
}

TEST(PictureAddresses, APictureIdIsTenLettersOrDigits)
{
    // Refused entries of the right length, such as ../../etc0, single out the character rule from
    // the length rule. The last entry is ten characters but 11 bytes, as its accented letter takes
    // two in UTF-8.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Evp65lRcfo", true}, {"0123456789", true}, {"Evp65lRcf", false}, {"Evp65lRcfoo", false},
        {"../../etc0", false}, {"Evp65 Rcfo", false}, {"Evp65_Rcfo", false}, {"", false},
        {"Evp65lRcf\xC3\xA9", false},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PictureAddresses::isPictureId(text), expected) << text;
}

}  // namespace
}  // namespace qm
