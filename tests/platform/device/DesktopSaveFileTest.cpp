#include "SaveFileFixture.h"

#include <algorithm>
#include <sys/stat.h>

namespace qm {

namespace {

class DesktopSaveFileTest : public SaveFileFixture {
protected:
    // A fresh start of the program: a new reader of the same folder.
    DeviceSaveFile::Reading restart()
    {
        m_file = std::make_unique<DesktopSaveFile>(folder());
        return m_file->read();
    }
    bool save(const Names& names) { return m_file->write(listOf(names)); }

    std::unique_ptr<DesktopSaveFile> m_file = std::make_unique<DesktopSaveFile>(folder());
};

}  // namespace

TEST_F(DesktopSaveFileTest, FirstRunHasNoFileAndTheFirstSaveMakesItForTheNextStart)
{
    EXPECT_EQ(m_file->read().state, DeviceSaveFile::State::Missing);
    EXPECT_TRUE(filesInStorage().empty());
    ASSERT_TRUE(save({"Ann"}));
    const DeviceSaveFile::Reading next = restart();
    EXPECT_EQ(next.state, DeviceSaveFile::State::Read);
    EXPECT_EQ(namesIn(next), (Names{"Ann"}));
}

TEST_F(DesktopSaveFileTest, TheFileHoldsExactlyTheOneRecordOfTheLastSave)
{
    ASSERT_TRUE(save({"Ann"}));
    ASSERT_TRUE(save({"Ann", "Bob"}));
    EXPECT_EQ(fileBytes(savePath()), *SaveFileRecord::encode(listOf({"Ann", "Bob"})));
    EXPECT_EQ(filesInStorage(), (std::vector<std::string>{DeviceSaveFile::FILE_NAME}));
    EXPECT_EQ(namesIn(restart()), (Names{"Ann", "Bob"}));
}

TEST_F(DesktopSaveFileTest, AfterDeletingEveryAvatarTheFileHoldsTheEmptyListAndReadsBackEmpty)
{
    ASSERT_TRUE(save({"Ann"}));
    ASSERT_TRUE(m_file->write("<characters/>"));
    EXPECT_EQ(fileBytes(savePath()).size(), 25u);
    const DeviceSaveFile::Reading next = restart();
    EXPECT_EQ(next.state, DeviceSaveFile::State::Read);
    EXPECT_TRUE(namesIn(next).empty());
}

TEST_F(DesktopSaveFileTest, TheFileIsTheUsersAlone)
{
    ASSERT_TRUE(save({"Ann"}));
    struct stat info {};
    ASSERT_EQ(::stat(savePath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DesktopSaveFileTest, AnUnreadableFileStartsAnEmptyGalleryAndIsKeptAsideBeforeTheFirstSave)
{
    const Bytes cutShort = [] {
        Bytes bytes = *SaveFileRecord::encode(listOf({"Ann"}));
        bytes.resize(bytes.size() - 5);
        return bytes;
    }();
    for (const Bytes& unreadable : {cutShort, *SaveFileRecord::encode("<characters><character"),
                                    *SaveFileRecord::encode("<gallery/>"), Bytes{'h', 'i'}}) {
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        putFile(savePath(), unreadable);
        testing::internal::CaptureStderr();
        const DeviceSaveFile::Reading reading = restart();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(reading.state, DeviceSaveFile::State::Unreadable);
        EXPECT_EQ(reading.list, nullptr);
        EXPECT_EQ(fileBytes(savePath()), unreadable) << "reading changes nothing";

        ASSERT_TRUE(save({"Cy"}));
        const std::vector<std::string> files = filesInStorage();
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], DeviceSaveFile::FILE_NAME);
        EXPECT_EQ(files[1].rfind(DeviceSaveFile::FILE_NAME + DesktopSaveFile::ASIDE_SUFFIX, 0), 0u) << files[1];
        EXPECT_EQ(fileBytes(folder() + "/" + files[1]), unreadable);
        EXPECT_EQ(namesIn(restart()), (Names{"Cy"}));
        ASSERT_TRUE(save({"Cy", "Di"}));
        EXPECT_EQ(filesInStorage().size(), 2u) << "only the first save keeps the old file aside";
    }
}

TEST_F(DesktopSaveFileTest, AFailedWriteAnswersFalseSaysSoOnceAndLeavesTheOldList)
{
    ASSERT_TRUE(save({"Ann"}));
    // Something that is not a file stands where the new list would be written first.
    std::filesystem::create_directory(savePath() + DesktopSaveFile::TEMPORARY_SUFFIX);
    testing::internal::CaptureStderr();
    const bool written = save({"Ann", "Bob"});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("device save file"), std::string::npos);
    EXPECT_EQ(said.find("Bob"), std::string::npos) << "the list itself is not logged";
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
}

TEST_F(DesktopSaveFileTest, AFolderThatIsGoneFailsTheSave)
{
    DesktopSaveFile file(folder() + "/missing");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.write(listOf({"Ann"})));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("device save file"), std::string::npos);
}

TEST_F(DesktopSaveFileTest, TextThatDoesNotReadBackAsAListIsNeverWritten)
{
    ASSERT_TRUE(save({"Ann"}));
    for (const std::string& text : {std::string("<characters><character name=\"x\"/>"), std::string("<gallery/>"),
                                    std::string()}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_file->write(text)) << text;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    }
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
    EXPECT_EQ(filesInStorage(), (std::vector<std::string>{DeviceSaveFile::FILE_NAME}));
}

TEST_F(DesktopSaveFileTest, ATemporaryFileLeftByAnInterruptedSaveDoesNotBlockTheNext)
{
    putFile(savePath() + DesktopSaveFile::TEMPORARY_SUFFIX, {'x'});
    ASSERT_TRUE(save({"Ann"}));
    EXPECT_EQ(filesInStorage(), (std::vector<std::string>{DeviceSaveFile::FILE_NAME}));
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
}

}  // namespace qm
