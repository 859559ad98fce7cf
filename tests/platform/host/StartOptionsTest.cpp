/*
 * Checks how an argument list becomes start options or a refusal with a message. Table rows are
 * parsed one at a time with a fresh error string: accepted rows compare the resulting fields,
 * refused rows look for a fragment of the message. Success is told by the returned optional
 * holding a value, and the error text explains its absence.
 */
#include "platform/host/StartOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Each row states all five results, so a row that sets one option also shows that the others keep
// their defaults.
struct GoodCase {
    std::vector<std::string> arguments;
    std::string browser;
    std::string localAppConfig;
    std::string root;
    int stageWidth;
    int stageHeight;
};

TEST(StartOptions, ReadsTheStartParametersAndTheStage)
{
    // The default stage follows the browser: 990 x 600 for flagShip, 480 x 800 for the two mobile
    // values. A given size wins even when it stands first, so 320X480 before --browser=mobileApp
    // stays 320 x 480. The row with 1x4096 touches both ends of the accepted range.
    const std::vector<GoodCase> cases = {
        {{}, "flagShip", "", "", 990, 600},
        {{"--browser=mobileSite"}, "mobileSite", "", "", 480, 800},
        {{"--browser=mobileApp"}, "mobileApp", "", "", 480, 800},
        {{"--browser", "flagShip"}, "flagShip", "", "", 990, 600},
        // A blank parameter is the default, as on a web page that passes it empty.
        {{"--browser="}, "flagShip", "", "", 990, 600},
        {{"--localAppConfig=xml/other.xml"}, "flagShip", "xml/other.xml", "", 990, 600},
        {{"--localAppConfig", "http://127.0.0.1:8080/c.xml?a=b"}, "flagShip", "http://127.0.0.1:8080/c.xml?a=b", "",
         990, 600},
        {{"--root", "/opt/quillmoor"}, "flagShip", "", "/opt/quillmoor", 990, 600},
        {{"--root=/tmp/a b"}, "flagShip", "", "/tmp/a b", 990, 600},
        {{"--stage", "1280x720"}, "flagShip", "", "", 1280, 720},
        {{"--stage=320X480", "--browser=mobileApp"}, "mobileApp", "", "", 320, 480},
        {{"--browser=mobileSite", "--stage", "1x4096"}, "mobileSite", "", "", 1, 4096},
        // The last of a repeated option counts.
        {{"--browser=mobileApp", "--browser=flagShip"}, "flagShip", "", "", 990, 600},
    };
    for (const GoodCase& c : cases) {
        std::string error;
        const std::optional<StartOptions> options = StartOptions::parse(c.arguments, error);
        const std::string label = ::testing::PrintToString(c.arguments);
        // The checks below read through the optional, so an empty one has to end the test here.
        ASSERT_TRUE(options.has_value()) << label << ": " << error;
        EXPECT_EQ(options->browser, c.browser) << label;
        EXPECT_EQ(options->localAppConfig, c.localAppConfig) << label;
        EXPECT_EQ(options->root, c.root) << label;
        EXPECT_EQ(options->stageWidth, c.stageWidth) << label;
        EXPECT_EQ(options->stageHeight, c.stageHeight) << label;
        EXPECT_FALSE(options->helpRequested) << label;
        EXPECT_TRUE(options->screenshotPath.empty()) << label;
    }
}

// Only a fragment of the message is compared, so the rest of its wording may change without
// breaking a row.
struct BadCase {
    std::vector<std::string> arguments;
    std::string messagePart;
};

TEST(StartOptions, PictureMemoryIsInMiBWithTheCachesBudgetAsDefault)
{
    // The expected default is worked out from the cache's own constants, so a new budget needs no
    // edit here. The values 1 and 65536 are the ends of the accepted range.
    const std::vector<std::pair<std::vector<std::string>, std::size_t>> cases = {
        {{}, DecodedPictureCache::DEFAULT_BUDGET / DecodedPictureCache::MIB},
        {{"--picture-memory=96"}, 96},
        {{"--picture-memory", "1"}, 1},
        {{"--picture-memory=65536"}, 65536},
    };
    for (const auto& [arguments, mib] : cases) {
        std::string error;
        const std::optional<StartOptions> options = StartOptions::parse(arguments, error);
        ASSERT_TRUE(options.has_value()) << ::testing::PrintToString(arguments) << ": " << error;
        EXPECT_EQ(options->pictureMemoryMiB, mib) << ::testing::PrintToString(arguments);
    }
    EXPECT_NE(StartOptions::usage().find("--picture-memory"), std::string::npos);
}

TEST(StartOptions, RefusesWhatItDoesNotUnderstandWithAClearMessage)
{
    // A value must fit as a whole: a leading space, a minus sign and a trailing px or MB are
    // refused, not trimmed. 4097 and 65537 lie one past their limits, and 99999999999 does not fit
    // in 32 bits. A missing --browser value is refused although a blank one means the default,
    // while --root and --data-dir refuse both. One unknown argument refuses the whole list, even
    // after a valid option.
    const std::vector<BadCase> cases = {
        {{"--browser=web"}, "unknown --browser value \"web\""},
        {{"--browser=FlagShip"}, "unknown --browser value \"FlagShip\""},
        {{"--browser"}, "--browser needs a value"},
        {{"--root"}, "--root needs a value"},
        {{"--root="}, "--root needs a value"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--stage", "990"}, "--stage needs WIDTHxHEIGHT"},
        {{"--stage=0x600"}, "not \"0x600\""},
        {{"--stage=990x-600"}, "not \"990x-600\""},
        {{"--stage=4097x600"}, "from 1 to 4096"},
        {{"--stage= 990x600"}, "not \" 990x600\""},
        {{"--stage=990x600px"}, "not \"990x600px\""},
        {{"--stage=x"}, "not \"x\""},
        {{"--stage=99999999999x1"}, "not \"99999999999x1\""},
        {{"--picture-memory"}, "--picture-memory needs a value"},
        {{"--picture-memory=0"}, "from 1 to 65536"},
        {{"--picture-memory=65537"}, "not \"65537\""},
        {{"--picture-memory=-5"}, "not \"-5\""},
        {{"--picture-memory=48MB"}, "not \"48MB\""},
        {{"--picture-memory="}, "not \"\""},
        {{"--fullscreen"}, "unknown argument \"--fullscreen\""},
        {{"mobileApp"}, "unknown argument \"mobileApp\""},
        {{"--browser=mobileApp", "-platform", "xcb"}, "unknown argument \"-platform\""},
    };
    for (const BadCase& c : cases) {
        std::string error;
        const std::optional<StartOptions> options = StartOptions::parse(c.arguments, error);
        const std::string label = ::testing::PrintToString(c.arguments);
        EXPECT_FALSE(options.has_value()) << label;
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << label << ": " << error;
    }
}

TEST(StartOptions, TheDataFolderIsEmptyUntilGivenInEitherForm)
{
    // The option is tried on both sides of --browser, and the space in one path shows that an
    // argument is taken whole.
    const struct {
        std::vector<std::string> arguments;
        std::string dataDir;
    } cases[] = {{{"--browser=mobileApp"}, ""},
                 {{"--browser=mobileApp", "--data-dir", "/tmp/q data"}, "/tmp/q data"},
                 {{"--data-dir=/srv/quillmoor", "--browser=mobileApp"}, "/srv/quillmoor"}};
    for (const auto& c : cases) {
        std::string error;
        const std::optional<StartOptions> options = StartOptions::parse(c.arguments, error);
        ASSERT_TRUE(options.has_value()) << error;
        EXPECT_EQ(options->dataDir, c.dataDir) << ::testing::PrintToString(c.arguments);
        EXPECT_EQ(options->browser, "mobileApp");
    }
}

TEST(StartOptions, HelpAndTheScreenshotAreSeparateRequests)
{
    std::string error;
    // A request for help is a successful parse with a flag set, so a caller cannot recognise it by
    // an empty optional.
    const auto help = StartOptions::parse({"--help"}, error);
    ASSERT_TRUE(help.has_value());
    EXPECT_TRUE(help->helpRequested);
    const auto shot = StartOptions::parse({"--screenshot", "/tmp/shot.png"}, error);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->screenshotPath, "/tmp/shot.png");
    EXPECT_NE(StartOptions::usage().find("--stage"), std::string::npos);
}

}  // namespace
}  // namespace qm
