/*
 * Checks how bytes offered for saving get a file name, reach the disk and report their outcome. An
 * offer cleans the suggested name, lets the dialog (here a fake) pick a path and answers through a
 * callback with saved, failed or cancelled. The fake takes the place of the shared saver, so the
 * fixture resets that after each test. The folder tests redirect the home variables to see where
 * the real dialog would open.
 */
#include "platform/device/FakeFileSaver.h"
#include "platform/device/QtFileSaver.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace qm {
namespace {

struct NameCase {
    const char* given;
    const char* offered;
};

class SanitisedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(SanitisedNames, KeepOnlyABareFileName)
{
    EXPECT_EQ(FileSaver::sanitisedName(GetParam().given), GetParam().offered);
}

// Separators, colons and control characters are dropped, not replaced, and leading dots go too.
// "../../etc/passwd" without its slashes is "....etcpasswd", and without the leading dots
// "etcpasswd". Dots further in stay, so the extension survives; a name with nothing left becomes
// "download".
INSTANTIATE_TEST_SUITE_P(Names, SanitisedNames,
                         ::testing::Values(NameCase{"QuillmoorWallpaper_800x600.png", "QuillmoorWallpaper_800x600.png"},
                                           NameCase{"../../etc/passwd", "etcpasswd"},
                                           NameCase{"/tmp/x.png", "tmpx.png"}, NameCase{"a\\b:c.png", "abc.png"},
                                           NameCase{"..hidden.png", "hidden.png"},
                                           NameCase{"bad\nname\x01.png", "badname.png"},
                                           NameCase{"...", "download"}, NameCase{"", "download"}));

class FileSaverTest : public ::testing::Test {
protected:
    // An installed fake would otherwise still be what instance() returns in the next test.
    void TearDown() override { FileSaver::reset(); }
    std::shared_ptr<const std::vector<std::uint8_t>> m_bytes =
        std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4});
};

TEST_F(FileSaverTest, AWriteReplacesTheTargetWholeAndLeavesNoTemporaryFile)
{
    const std::filesystem::path folder = StageHarness::outputPath("saver");
    // Leftovers of an earlier run would spoil the count of files at the end.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto target = folder / "picture.png";
    // The old text is longer than the four new bytes, so overwriting it in place would leave a
    // tail and a larger size.
    std::ofstream(target) << "old content that is longer";
    const auto result = FileSaver::writeAtomically(target.string(), *m_bytes);
    EXPECT_EQ(result.outcome, FileSaver::Outcome::Saved);
    EXPECT_EQ(std::filesystem::file_size(target), 4u);
    // The one entry left is the target itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST_F(FileSaverTest, AFailedWriteIsReportedAndCreatesNothing)
{
    auto saver = FakeFileSaver::install();
    const std::string target = StageHarness::outputPath("saver_missing") + "/no/such/folder/picture.png";
    // Sets the path the fake dialog answers with; its folders do not exist, so the write has to
    // fail.
    saver->choose(target);
    std::vector<FileSaver::Result> told;
    FileSaver::instance().offer(m_bytes, "picture.png", [&told](const auto& result) { told.push_back(result); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].outcome, FileSaver::Outcome::Failed);
    EXPECT_FALSE(told[0].message.empty());
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(FileSaverTest, ACancelledDialogWritesNothing)
{
    // No path is chosen for the fake, which it answers as a cancelled dialog.
    auto saver = FakeFileSaver::install();
    std::vector<FileSaver::Result> told;
    FileSaver::instance().offer(m_bytes, "../picture.png", [&told](const auto& result) { told.push_back(result); });
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].outcome, FileSaver::Outcome::Cancelled);
    // The dialog is given the cleaned name, not the "../picture.png" that was offered.
    EXPECT_EQ(saver->offers()[0].defaultName, "picture.png");
}

// A home folder of the test's own, with no user-dirs file to name other folders.
class SaveDialogFolderTest : public ::testing::Test {
protected:
    SaveDialogFolderTest()
    {
        // Emptied for each test, so the Pictures folder made by one test is not there for the
        // next.
        std::filesystem::remove_all(m_home);
        std::filesystem::create_directories(m_home);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied before setenv runs, as that may invalidate the pointer. An empty
            // optional marks a variable that was not set, which the destructor removes again
            // instead of leaving it empty.
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", m_home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_home / ".config").c_str(), 1);
    }
    ~SaveDialogFolderTest() override
    {
        for (const auto& [name, value] : m_saved) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }

    // Absolute, so the home folder does not depend on the working directory. Both members are
    // ready before the constructor body uses them.
    const std::filesystem::path m_home = std::filesystem::absolute(StageHarness::outputPath("saver_home"));
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(SaveDialogFolderTest, OpensInThePicturesFolderWhereThereIsOne)
{
    std::filesystem::create_directories(m_home / "Pictures");
    EXPECT_EQ(QtFileSaver::startPath("../QuillmoorWallpaper_800x600.png"),
              (m_home / "Pictures" / "QuillmoorWallpaper_800x600.png").string());
}

TEST_F(SaveDialogFolderTest, OpensInTheHomeFolderWithoutAPicturesFolder)
{
    EXPECT_EQ(QtFileSaver::startPath("QuillmoorWallpaper_800x600.png"),
              (m_home / "QuillmoorWallpaper_800x600.png").string());
}

}  // namespace
}  // namespace qm
