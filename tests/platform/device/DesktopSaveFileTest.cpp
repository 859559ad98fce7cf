/*
 * Saves lists of names through DesktopSaveFile and reads them back as the next start of the
 * program would. A save replaces the whole file by way of a temporary one, so the tests look at
 * the bytes, the names of the files left in the folder and the state a new reader reports.
 * Unreadable files have to survive under another name, and failed saves have to leave the old list
 * in place. Faults are brought about with planted files and folders or through SystemCallFaults.
 * Captured error output shows what is logged.
 */
#include "SaveFileFixture.h"
#include "SystemCallFaults.h"

#include <algorithm>
#include <sys/stat.h>

namespace qm {

namespace {

class DesktopSaveFileTest : public SaveFileFixture {
protected:
    // A fresh start of the program: a new reader of the same folder.
    DeviceSaveFile::Reading restart()
    {
        // The new object takes nothing over from the old one, so what read() returns comes from
        // the disk alone.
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
    // Reading on a first run must not create the file.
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
    // The whole file is compared, so a save that appended to the old record or left part of it
    // behind would fail.
    EXPECT_EQ(fileBytes(savePath()), *SaveFileRecord::encode(listOf({"Ann", "Bob"})));
    EXPECT_EQ(filesInStorage(), (std::vector<std::string>{DeviceSaveFile::FILE_NAME}));
    EXPECT_EQ(namesIn(restart()), (Names{"Ann", "Bob"}));
}

TEST_F(DesktopSaveFileTest, AfterDeletingEveryAvatarTheFileHoldsTheEmptyListAndReadsBackEmpty)
{
    ASSERT_TRUE(save({"Ann"}));
    ASSERT_TRUE(m_file->write("<characters/>"));
    // The list text is 13 characters long, so the record is 12 bytes longer than its text.
    EXPECT_EQ(fileBytes(savePath()).size(), 25u);
    const DeviceSaveFile::Reading next = restart();
    // An empty list is a successful read; it must not be mistaken for the Missing state of a first
    // run.
    EXPECT_EQ(next.state, DeviceSaveFile::State::Read);
    EXPECT_TRUE(namesIn(next).empty());
}

TEST_F(DesktopSaveFileTest, TheFileIsTheUsersAlone)
{
    ASSERT_TRUE(save({"Ann"}));
    struct stat info {};
    ASSERT_EQ(::stat(savePath().c_str(), &info), 0);
    // The mask leaves the nine permission bits, and 0600 lets the owner read and write and gives
    // nobody else access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DesktopSaveFileTest, AnUnreadableFileStartsAnEmptyGalleryAndIsKeptAsideBeforeTheFirstSave)
{
    const Bytes cutShort = [] {
        Bytes bytes = *SaveFileRecord::encode(listOf({"Ann"}));
        // Five bytes short, so the record no longer holds all it was written with.
        bytes.resize(bytes.size() - 5);
        return bytes;
    }();
    // Two kinds of damage are covered: records that are incomplete or no record at all, and whole
    // records whose text is broken XML or has the wrong root element.
    for (const Bytes& unreadable : {cutShort, *SaveFileRecord::encode("<characters><character"),
                                    *SaveFileRecord::encode("<gallery/>"), Bytes{'h', 'i'}}) {
        // The pass before left two files behind, which would upset the count below.
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        putFile(savePath(), unreadable);
        // Keeps the expected message out of the test output. GoogleTest allows one capture of a
        // stream at a time, so it has to end before the next one begins.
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
        // rfind with position 0 asks whether the name starts with this text; what follows the
        // suffix is left open.
        EXPECT_EQ(files[1].rfind(DeviceSaveFile::FILE_NAME + DesktopSaveFile::ASIDE_SUFFIX, 0), 0u) << files[1];
        EXPECT_EQ(fileBytes(folder() + "/" + files[1]), unreadable);
        EXPECT_EQ(namesIn(restart()), (Names{"Cy"}));
        ASSERT_TRUE(save({"Cy", "Di"}));
        EXPECT_EQ(filesInStorage().size(), 2u) << "only the first save keeps the old file aside";
    }
}

// Where the unreadable file went, as the gallery names it: the file itself until a save keeps it aside.
TEST_F(DesktopSaveFileTest, TheUnreadableFileIsNamedWhereItIsKept)
{
    putFile(savePath(), {'h', 'i'});
    testing::internal::CaptureStderr();
    restart();
    testing::internal::GetCapturedStderr();
    // Until a save needs the name, the unreadable file stays where it was found.
    EXPECT_EQ(m_file->unreadableKeptAt(), savePath());
    ASSERT_TRUE(save({"Cy"}));
    const std::vector<std::string> files = filesInStorage();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(m_file->unreadableKeptAt(), folder() + "/" + files[1]);
    EXPECT_EQ(fileBytes(m_file->unreadableKeptAt()), (Bytes{'h', 'i'}));
    restart();
    EXPECT_EQ(m_file->unreadableKeptAt(), "") << "the next start reads the new file well";
}

// Keeping the unreadable file aside never stops a save: a file that has gone needs nothing kept, and where no
// hard link can be made the file is copied.
TEST_F(DesktopSaveFileTest, AnUnreadableFileThatCannotBeLinkedOrHasGoneNeverStopsTheSaves)
{
    const Bytes unreadable = {'h', 'i'};
    // With the file gone there is nothing to keep and one file results; with links refused, the
    // copy makes two.
    for (const bool gone : {true, false}) {
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        putFile(savePath(), unreadable);
        testing::internal::CaptureStderr();
        // The reader has to see the unreadable file before it is deleted or links are refused, as
        // the save acts on what that read found.
        restart();
        testing::internal::GetCapturedStderr();
        ScopedSystemCallFaults faults;
        if (gone) std::filesystem::remove(savePath());
        else SystemCallFaults::refuseLinks(true);

        testing::internal::CaptureStderr();
        EXPECT_TRUE(save({"Cy"})) << (gone ? "gone" : "no links");
        EXPECT_TRUE(save({"Cy", "Di"}));
        // Both saves succeed, so neither way round the missing link may be reported as an error.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        const std::vector<std::string> files = filesInStorage();
        ASSERT_EQ(files.size(), gone ? 1u : 2u);
        EXPECT_EQ(files[0], DeviceSaveFile::FILE_NAME);
        if (!gone) {
            EXPECT_EQ(fileBytes(folder() + "/" + files[1]), unreadable);
            struct stat info {};
            ASSERT_EQ(::stat((folder() + "/" + files[1]).c_str(), &info), 0);
            // A copy is a new file with a mode of its own, so it is held to the same 0600 as the
            // save file.
            EXPECT_EQ(info.st_mode & 0777, 0600u);
            EXPECT_EQ(info.st_nlink, 1u) << "a copy, not a link";
        }
        EXPECT_EQ(m_file->unreadableKeptAt(), gone ? "" : folder() + "/" + files[1]);
        EXPECT_EQ(namesIn(restart()), (Names{"Cy", "Di"}));
    }
}

// Once the new file has its name the device holds the new list, whatever the folder's flush says afterwards.
TEST_F(DesktopSaveFileTest, ASaveWhoseFolderDoesNotFlushAfterTheRenameIsSavedAndSaysSo)
{
    ASSERT_TRUE(save({"Ann"}));
    ScopedSystemCallFaults faults;
    SystemCallFaults::failFolderFlushes(true);
    testing::internal::CaptureStderr();
    const bool written = save({"Ann", "Bob"});
    const std::string said = testing::internal::GetCapturedStderr();
    // The fault ends before the restart, so the check of the list runs under normal conditions.
    SystemCallFaults::failFolderFlushes(false);
    EXPECT_TRUE(written);
    EXPECT_NE(said.find("not flushed"), std::string::npos) << said;
    // The log may mention the flush but must not claim that the save failed, as the new list is
    // already in place.
    EXPECT_EQ(said.find("was not written"), std::string::npos) << said;
    EXPECT_EQ(namesIn(restart()), (Names{"Ann", "Bob"}));
}

TEST_F(DesktopSaveFileTest, ATemporaryFileLeftByAKilledSaveIsRemovedAtStart)
{
    // The case without a save file comes first, because the second pass leaves one in the folder.
    for (const bool withFile : {false, true}) {
        if (withFile) {
            ASSERT_TRUE(save({"Ann"}));
        }
        putFile(savePath() + DesktopSaveFile::TEMPORARY_SUFFIX, {'x'});
        restart();
        EXPECT_EQ(std::filesystem::exists(savePath() + DesktopSaveFile::TEMPORARY_SUFFIX), false) << withFile;
        // Clearing up takes the temporary file alone: a save file that was there stays, and none
        // is made where there was none.
        EXPECT_EQ(std::filesystem::exists(savePath()), withFile);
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
    // One line break means one message.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("device save file"), std::string::npos);
    EXPECT_EQ(said.find("Bob"), std::string::npos) << "the list itself is not logged";
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
}

TEST_F(DesktopSaveFileTest, AFolderThatIsGoneFailsTheSave)
{
    // The save doesn't create its folder, so a missing one makes the write fail.
    DesktopSaveFile file(folder() + "/missing");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.write(listOf({"Ann"})));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("device save file"), std::string::npos);
}

TEST_F(DesktopSaveFileTest, TextThatDoesNotReadBackAsAListIsNeverWritten)
{
    ASSERT_TRUE(save({"Ann"}));
    // The first text lacks its closing tag, the second has another root element and the third is
    // empty.
    for (const std::string& text : {std::string("<characters><character name=\"x\"/>"), std::string("<gallery/>"),
                                    std::string()}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(m_file->write(text)) << text;
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    }
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
    // Refused text leaves neither a temporary file nor one kept aside.
    EXPECT_EQ(filesInStorage(), (std::vector<std::string>{DeviceSaveFile::FILE_NAME}));
}

TEST_F(DesktopSaveFileTest, ATemporaryFileLeftByAnInterruptedSaveDoesNotBlockTheNext)
{
    // Planted after m_file was made and with no read in between, so the write itself has to cope
    // with the leftover. Unlike the directory in the failed write above, a plain file can be
    // replaced.
    putFile(savePath() + DesktopSaveFile::TEMPORARY_SUFFIX, {'x'});
    ASSERT_TRUE(save({"Ann"}));
    EXPECT_EQ(filesInStorage(), (std::vector<std::string>{DeviceSaveFile::FILE_NAME}));
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
}

}  // namespace qm
