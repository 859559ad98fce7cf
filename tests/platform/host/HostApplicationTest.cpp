/*
 * Runs the host application's entry point with made-up command lines and checks the exit code and
 * what it printed. Each run captures both output streams, so a test can tell an error message from
 * ordinary output.
 */
#include "platform/host/HostApplication.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

struct RunResult {
    int exitCode;
    std::string out;
    std::string err;
};

// Takes the arguments without the program name, which is put in front as in a real argv.
RunResult runWith(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "quillmoor");
    std::vector<char*> argv;
    // These pointers reach into the strings themselves, so the arguments must not be changed or
    // resized from here on.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    // A real argv ends with a null pointer that argc does not count, hence the count below comes
    // from the arguments.
    argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int exitCode = HostApplication::run(static_cast<int>(arguments.size()), argv.data());
    std::string err = ::testing::internal::GetCapturedStderr();
    return {exitCode, ::testing::internal::GetCapturedStdout(), std::move(err)};
}

// Only the paths that end before a window opens can run inside a test program.
TEST(HostApplication, BadArgumentsEndTheProgramWithCodeTwoAndAMessage)
{
    struct BadCase {
        std::vector<std::string> arguments;
        std::string messagePart;
    };
    // The last two cases differ in kind: one path does not exist, the other exists but is a file.
    const std::vector<BadCase> cases = {
        {{"--browser=desktop"}, "unknown --browser value \"desktop\""},
        {{"--stage", "big"}, "--stage needs WIDTHxHEIGHT"},
        {{"--root", "/no/such/quillmoor/folder"}, "--root: \"/no/such/quillmoor/folder\" is not a folder"},
        {{"--root", QM_SOURCE_DIR "/CMakeLists.txt"}, "--root: \"" QM_SOURCE_DIR "/CMakeLists.txt\" is not a folder"},
    };
    for (const BadCase& c : cases) {
        const RunResult result = runWith(c.arguments);
        EXPECT_EQ(result.exitCode, HostApplication::BAD_ARGUMENTS) << c.messagePart;
        EXPECT_NE(result.err.find("quillmoor: " + c.messagePart), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("usage:"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

TEST(HostApplication, HelpPrintsTheUsageAndEndsWell)
{
    const RunResult result = runWith({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("--browser=flagShip|mobileSite|mobileApp"), std::string::npos);
    EXPECT_TRUE(result.err.empty());
}

}  // namespace
}  // namespace qm
