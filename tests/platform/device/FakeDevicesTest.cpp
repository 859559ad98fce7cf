/*
 * Drives fake device services through what a program does with a device: saving the character
 * list, saving pictures and asking what the device supports. The fixture holds one fake device,
 * and a restart is a second fake save file that takes over the bytes of the first, so a list
 * passes from text through the record and back to names. The last two tests build the desktop
 * services on real folders, once where the storage can be made and once where it cannot.
 */
#include "SaveFileFixture.h"

#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/FakeDeviceServices.h"
#include "platform/display/BitmapData.h"

#include <fstream>

namespace qm {

namespace {

class FakeDevicesTest : public SaveFileFixture {
protected:
    // The next start of the program on the same device.
    DeviceSaveFile::Reading restart()
    {
        // A fresh object gets nothing but the stored bytes, so whatever the old one remembers
        // cannot help the read.
        FakeSaveFile next;
        next.setBytes(m_device.saveFile.bytes());
        return next.read();
    }
    bool save(const Names& names) { return m_device.saveFile.write(listOf(names)); }

    FakeDeviceServices m_device;
};

}  // namespace

TEST_F(FakeDevicesTest, FirstRunSaveRestartDeleteAllAndTwoSavesOneRecord)
{
    EXPECT_EQ(m_device.saveFile.read().state, DeviceSaveFile::State::Missing);
    ASSERT_TRUE(save({"Ann"}));
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
    ASSERT_TRUE(save({"Ann", "Bob"}));
    // The file equals the encoding of the last list alone, so a second save replaces the record
    // instead of adding one behind it.
    EXPECT_EQ(m_device.saveFile.bytes(), SaveFileRecord::encode(listOf({"Ann", "Bob"})));
    // Deleting every character is itself a save: the file then reads as Read with no names, which
    // differs from the Missing of a first run.
    ASSERT_TRUE(m_device.saveFile.write("<characters/>"));
    const DeviceSaveFile::Reading afterDelete = restart();
    EXPECT_EQ(afterDelete.state, DeviceSaveFile::State::Read);
    EXPECT_TRUE(namesIn(afterDelete).empty());
    // Counts the writes of Ann, of Ann with Bob, and of the empty list; reading in between adds
    // nothing.
    EXPECT_EQ(m_device.saveFile.writes(), 3);
}

TEST_F(FakeDevicesTest, AFailingDeviceAnswersFalseAndKeepsTheOldList)
{
    ASSERT_TRUE(save({"Ann"}));
    m_device.saveFile.setFailing(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save({"Ann", "Bob"}));
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    // The restart works from the bytes left on the failing device, so a half-done write would show
    // up here.
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
}

TEST_F(FakeDevicesTest, AnUnreadableFileIsKeptAsideAtTheFirstSave)
{
    // The first two bytes of a record with the rest missing, which decoding refuses.
    const Bytes unreadable = {0x0a, 0x0b};
    m_device.saveFile.setBytes(unreadable);
    testing::internal::CaptureStderr();
    EXPECT_EQ(m_device.saveFile.read().state, DeviceSaveFile::State::Unreadable);
    // The text is not checked, but the call is needed to end the capture.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(save({"Ann"}));
    EXPECT_EQ(m_device.saveFile.keptAside(), unreadable);
    EXPECT_EQ(namesIn(restart()), (Names{"Ann"}));
}

TEST_F(FakeDevicesTest, TheCameraRollAnswersEachRequestInTheOrderItFinishesThem)
{
    const BitmapData picture(4, 4, false, 0xFF00FF00u);
    std::vector<std::string> answers;
    for (const char* request : {"first", "second", "third"}) {
        // The callback holds a reference to the answers, so that vector must outlive the waiting
        // requests.
        m_device.cameraRoll.addBitmap(picture, [&answers, request](bool saved) {
            answers.push_back(std::string(request) + (saved ? " saved" : " failed"));
        });
    }
    EXPECT_TRUE(answers.empty());
    // The index counts the requests still waiting, not those ever made. Finishing 1 takes "second"
    // and leaves first and third; finishing 0 takes "first", and 0 again then means "third".
    m_device.cameraRoll.finish(1, true);
    m_device.cameraRoll.finish(0, false);
    m_device.cameraRoll.finish(0, true);
    EXPECT_EQ(answers, (std::vector<std::string>{"second saved", "first failed", "third saved"}));
    EXPECT_EQ(m_device.cameraRoll.saved().size(), 2u);
}

TEST_F(FakeDevicesTest, ADeviceWithoutAnAccelerometerOrACameraRollForPictures)
{
    FakeDeviceServices bare(false, false);
    EXPECT_FALSE(bare.services().accelerometer->isSupported());
    EXPECT_FALSE(bare.services().cameraRoll->supportsAddBitmap());
    EXPECT_TRUE(m_device.services().accelerometer->isSupported());
    EXPECT_TRUE(m_device.services().cameraRoll->supportsAddBitmap());
}

TEST_F(FakeDevicesTest, TheDesktopServicesKeepTheSaveFileInTheChosenStorage)
{
    std::string error;
    // Nothing here makes the data folder beforehand, yet the save file must be found in it after
    // the write.
    const DesktopDeviceServices::Options options = {
        .dataDirectory = folder() + "/data", .pictureFolder = folder() + "/pictures", .secureStoreName = "test"};
    const auto desktop = DesktopDeviceServices::create(options, error);
    ASSERT_TRUE(desktop) << error;
    const DeviceServices services = desktop->services();
    ASSERT_TRUE(services.saveFile->write(listOf({"Ann"})));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder() + "/data/" + DeviceSaveFile::FILE_NAME));
    EXPECT_TRUE(services.accelerometer->isSupported());
    EXPECT_TRUE(services.cameraRoll->supportsAddBitmap());
}

// The program runs without its device gallery rather than not at all.
TEST_F(FakeDevicesTest, DesktopServicesWithoutAStorageAreMadeWithoutTheSaveFileAndSayWhy)
{
    // A plain file stands where a parent folder is needed, so no folder can be made below it,
    // whatever rights the test runs with.
    std::ofstream(folder() + "/a-file") << "x";
    std::string error;
    const auto made = DesktopDeviceServices::create({.dataDirectory = folder() + "/a-file/data"}, error);
    // A filled error does not mean a null result: the caller gets the object and must check the
    // storage and save file pointers before use.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->services().storage, nullptr);
    EXPECT_EQ(made->services().saveFile, nullptr);
    EXPECT_NE(made->services().hardwareKeys, nullptr);
    EXPECT_NE(error.find(folder() + "/a-file/data"), std::string::npos) << error;
}

}  // namespace qm
