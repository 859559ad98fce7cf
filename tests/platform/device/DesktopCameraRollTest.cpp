/*
 * Saves small pictures through DesktopCameraRoll into a temporary folder and looks at the files
 * that result. Answers arrive through the shared Clock, so the add helper moves it on by one frame
 * and returns what came. The tests cover file names, content, names already taken, a folder that
 * can't be made and a roll destroyed before its answer.
 */
#include "platform/device/DesktopCameraRoll.h"
#include "platform/device/FakePrivateStorage.h"
#include "platform/display/BitmapData.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>

namespace qm {

namespace {

namespace fs = std::filesystem;

class DesktopCameraRollTest : public ::testing::Test {
protected:
    // The Clock is shared by the whole program, so it is reset before and after each test to keep
    // waiting calls from reaching the next one.
    DesktopCameraRollTest() { Clock::reset(); }
    ~DesktopCameraRollTest() override { Clock::reset(); }

    static std::shared_ptr<BitmapData> picture() { return std::make_shared<BitmapData>(30, 20, false, 0xFF3366CCu); }
    // Adds the picture and waits for the answer, which never comes inside the call.
    std::optional<bool> add(DesktopCameraRoll& roll)
    {
        // Stays empty until the callback runs, so a comparison with true or false also fails when
        // no answer came at all.
        std::optional<bool> answer;
        roll.addBitmap(*picture(), [&answer](bool saved) { answer = saved; });
        EXPECT_EQ(answer, std::nullopt);
        Clock::instance().advanceFrames(1);
        return answer;
    }
    std::vector<std::string> files(const std::string& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order; sorting makes front() and comparisons
        // dependable.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Two levels below the temporary folder, so a successful save also shows that missing parent
    // folders are made.
    std::string folder() const { return m_storage.folder() + "/Pictures/Quillmoor"; }

    FakePrivateStorage m_storage;
};

// A file that can't be opened gives an empty vector, not an error.
std::vector<std::uint8_t> bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(DesktopCameraRollTest, ByDefaultPicturesGoToAQuillmoorFolderInPictures)
{
    DesktopCameraRoll roll;
    EXPECT_TRUE(roll.supportsAddBitmap());
    // The last part alone is compared, since what stands before it depends on the user's machine.
    EXPECT_EQ(fs::path(roll.folder()).filename(), DesktopCameraRoll::FOLDER_NAME);
}

TEST_F(DesktopCameraRollTest, EachPictureIsANewPngWithATimeName)
{
    DesktopCameraRoll roll(folder());
    EXPECT_EQ(add(roll), true);
    EXPECT_EQ(add(roll), true);
    const std::vector<std::string> names = files(folder());
    ASSERT_EQ(names.size(), 2u);
    const std::regex name("Quillmoor-[0-9]{8}-[0-9]{6}-[0-9]{3}\\.png");
    for (const std::string& file : names) {
        EXPECT_TRUE(std::regex_match(file, name)) << file;
        const auto saved = BitmapData::fromEncoded(bytesOf(folder() + "/" + file));
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->width(), 30);
        // PNG is lossless, so the pixel has to come back exactly as it was filled.
        EXPECT_EQ(saved->getPixel32(4, 4), 0xFF3366CCu);
    }
}

TEST_F(DesktopCameraRollTest, APictureNeverReplacesAFileThatIsThere)
{
    DesktopCameraRoll roll(folder());
    ASSERT_EQ(add(roll), true);
    const std::string first = files(folder()).front();
    // The next names of the same second are taken already.
    const std::string sameSecond = first.substr(0, first.size() - std::string("000.png").size());
    // Cutting "000.png" off leaves everything up to the last dash: a name ending in
    // "-123456-000.png" gives a prefix ending in "-123456-".
    const std::vector<std::string> taken = {sameSecond + "001.png", sameSecond + "002.png"};
    for (const std::string& name : taken) std::ofstream(folder() + "/" + name) << "keep";
    ASSERT_EQ(add(roll), true);
    // The first picture, the two planted files and the new picture. The count also holds if the
    // second has passed and the new name never met the planted ones.
    EXPECT_EQ(files(folder()).size(), 4u);
    for (const std::string& name : taken) {
        EXPECT_EQ(bytesOf(folder() + "/" + name), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'})) << name;
    }
}

TEST_F(DesktopCameraRollTest, AFolderThatCannotBeMadeAnswersFailureAndSaysSoOnce)
{
    // A plain file takes the place of the parent folder, so no folder can be made beneath it.
    std::ofstream(m_storage.folder() + "/Pictures") << "a file";
    DesktopCameraRoll roll(folder());
    testing::internal::CaptureStderr();
    EXPECT_EQ(add(roll), false);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(DesktopCameraRollTest, WithoutAPicturesFolderPicturesAreNotTaken)
{
    DesktopCameraRoll roll(std::string{});
    EXPECT_FALSE(roll.supportsAddBitmap());
}

TEST_F(DesktopCameraRollTest, AnAnswerForARollThatIsGoneIsDropped)
{
    bool answered = false;
    {
        DesktopCameraRoll roll(folder());
        roll.addBitmap(*picture(), [&answered](bool) { answered = true; });
    }
    // One frame more than the add helper needs for an answer, after the inner block has destroyed
    // the roll.
    Clock::instance().advanceFrames(2);
    EXPECT_FALSE(answered);
}

}  // namespace qm
