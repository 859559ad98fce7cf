/*
 * Runs the shell against a fake device and compares the gallery that the MobileData singleton
 * shows with the bytes left in m_devices->saveFile. A save passes through the bridge, which builds
 * the new list and has it written to the device, so a test can look at both ends. The fake file
 * outlives the shell: restart() starts a new run over the same bytes, which is how the tests prove
 * what a later run reads. Failures are set up on the fake before the save they should hit, and the
 * message on stderr is captured around that step.
 */
#include "core/gallery/SavedList.h"
#include "platform/device/FakeSaveFile.h"
#include "platform/device/SaveFileRecord.h"
#include "shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace qm {

namespace {

// The device gallery through the shell: what the save dialog and the gallery do with the bridge, and what
// the save file then holds.
class ShellSaveFileTest : public ShellFixture {
protected:
    // The name goes into the markup unescaped, so it must hold no quote, ampersand or angle
    // bracket. A pugi document cannot be copied, so it leaves here by move.
    static pugi::xml_document character(const std::string& name)
    {
        pugi::xml_document document;
        document.load_string(("<character name=\"" + name + "\" bodytype=\"0\"/>").c_str());
        return document;
    }
    // As a save flow does: it starts from the list now shown.
    static bool save(const std::string& name)
    {
        MobileData& bridge = MobileData::instance();
        // On a first run currentXML() is null and that null is handed on as the base; the save
        // must still succeed and give a list of one. On a second save the base already holds
        // "Pip", so "Wren" is added behind it.
        bridge.setFromDeviceXML(bridge.currentXML());
        return bridge.toSaveXML(character(name));
    }
    static std::vector<std::string> names(const MobileData::Document& list)
    {
        std::vector<std::string> found;
        // A missing gallery and one without avatars both come out as an empty vector, so a test
        // that must tell them apart has to check the document for null first.
        if (!list) return found;
        for (const pugi::xml_node& item : SavedList::items(*list)) found.emplace_back(item.attribute("name").value());
        return found;
    }
    std::optional<std::string> fileText() const
    {
        // Gives nullopt when no file has been written and also when the bytes do not decode, so a
        // comparison with a text fails in both cases.
        const auto& bytes = m_devices->saveFile.bytes();
        return bytes ? SaveFileRecord::decode(*bytes) : std::nullopt;
    }
};

}  // namespace

TEST_F(ShellSaveFileTest, TheFirstRunHasNoGalleryAndItsFirstSaveMakesTheFileTheNextRunReads)
{
    start();
    EXPECT_EQ(MobileData::instance().currentXML(), nullptr);
    EXPECT_EQ(MobileData::instance().fromDeviceXML(), nullptr);
    EXPECT_FALSE(m_devices->saveFile.bytes().has_value());

    EXPECT_TRUE(save("Pip"));
    EXPECT_EQ(fileText(), "<characters><character name=\"Pip\" bodytype=\"0\"/></characters>");

    restart();
    // m_bridgeAtLoad holds what the bridge offered at the moment the main module was loaded, so a
    // list that arrived later would fail here.
    EXPECT_TRUE(m_bridgeAtLoad.hasSavedList) << "the gallery is read before the main module starts";
    EXPECT_EQ(names(MobileData::instance().currentXML()), std::vector<std::string>{"Pip"});
    // Compares the documents by identity, not by content: after a start, the base for the next
    // save and the list on show are one document.
    EXPECT_EQ(MobileData::instance().fromDeviceXML(), MobileData::instance().currentXML());
}

TEST_F(ShellSaveFileTest, EverySaveRewritesTheWholeListAsTheFilesOneRecord)
{
    start();
    ASSERT_TRUE(save("Pip"));
    ASSERT_TRUE(save("Wren"));
    const std::string expected = "<characters><character name=\"Pip\" bodytype=\"0\"/>"
                                 "<character name=\"Wren\" bodytype=\"0\"/></characters>";
    // Compares the raw bytes, because decoding the text could hide a leftover of the first,
    // shorter list behind the new record.
    EXPECT_EQ(m_devices->saveFile.bytes(), SaveFileRecord::encode(expected)) << "one record, nothing after it";
    restart();
    EXPECT_EQ(names(MobileData::instance().currentXML()), (std::vector<std::string>{"Pip", "Wren"}));
}

TEST_F(ShellSaveFileTest, AfterDeletingEveryAvatarTheNextRunReadsAnEmptyGallery)
{
    start();
    ASSERT_TRUE(save("Pip"));
    // toSaveXMLData takes the whole new list, where toSaveXML takes one character to add; a delete
    // therefore passes what remains, here nothing.
    EXPECT_TRUE(MobileData::instance().toSaveXMLData(SavedList::empty()));
    EXPECT_EQ(fileText(), "<characters/>");
    restart();
    ASSERT_NE(MobileData::instance().currentXML(), nullptr) << "a gallery without avatars, not a missing one";
    EXPECT_TRUE(names(MobileData::instance().currentXML()).empty());
}

TEST_F(ShellSaveFileTest, AFailedWriteIsReportedAsAFailedSaveAndSaysSo)
{
    start();
    // The start has already gone through, so the failure hits the save alone.
    m_devices->saveFile.setFailing(true);
    testing::internal::CaptureStderr();
    const bool saved = save("Pip");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    // The failed write must leave no file at all, not an empty or partial one.
    EXPECT_FALSE(m_devices->saveFile.bytes().has_value());
    EXPECT_NE(said.find("quillmoor"), std::string::npos) << said;
}

TEST_F(ShellSaveFileTest, AFailedWriteAfterADeleteShowsTheGalleryTheDeviceStillHoldsAndSaysSo)
{
    start();
    ASSERT_TRUE(save("Pip"));
    // A copy of the bytes, so that a later change to the fake file cannot change the value it is
    // compared with.
    const auto before = m_devices->saveFile.bytes();
    const MobileData::Document shown = MobileData::instance().currentXML();
    const MobileData::Document base = MobileData::instance().fromDeviceXML();
    m_devices->saveFile.setFailing(true);
    testing::internal::CaptureStderr();
    const bool written = MobileData::instance().toSaveXMLData(SavedList::empty());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    // The very document shown before must be back. The list without "Pip" was never stored, and
    // showing it would promise a delete that the next run undoes.
    EXPECT_EQ(MobileData::instance().currentXML(), shown);
    EXPECT_EQ(names(shown), std::vector<std::string>{"Pip"});
    // The base has to go back along with the shown list, or the next save would start from a list
    // the device does not hold.
    EXPECT_EQ(MobileData::instance().fromDeviceXML(), base);
    EXPECT_EQ(m_devices->saveFile.bytes(), before);
    EXPECT_NE(said.find("put back"), std::string::npos) << said;
}

TEST_F(ShellSaveFileTest, AnUnreadableFileGivesAnEmptyGalleryAndIsKeptAsideBeforeTheFirstSave)
{
    // Bytes that the start must fail to read. They go in before start(), since the file is read
    // during start-up.
    const std::vector<std::uint8_t> broken = {0x0A, 0x0B, 0x01, 0x0B, 'v', 'a'};
    m_devices->saveFile.setBytes(broken);
    start();
    EXPECT_EQ(MobileData::instance().currentXML(), nullptr);
    EXPECT_TRUE(save("Pip"));
    // The save would otherwise overwrite the old file, so its bytes must be found unchanged in the
    // copy put aside.
    EXPECT_EQ(m_devices->saveFile.keptAside(), broken);
    EXPECT_EQ(names(MobileData::instance().currentXML()), std::vector<std::string>{"Pip"});
}

TEST_F(ShellSaveFileTest, AnUnreadableFileIsToldToTheGalleryWithWhereItIsKept)
{
    using Kind = MobileData::StorageNotice::Kind;
    m_devices->saveFile.setBytes(std::vector<std::uint8_t>{'h', 'i'});
    start();
    EXPECT_EQ(MobileData::instance().storageNotice().kind, Kind::UnreadableFile);
    // Until the first save the unreadable file still lies in its own place, so the notice names
    // that place. The save moves it aside, and the notice then keeps its kind but names the new
    // place.
    EXPECT_EQ(MobileData::instance().storageNotice().file, FakeSaveFile::LOCATION);
    EXPECT_TRUE(save("Pip"));
    EXPECT_EQ(MobileData::instance().storageNotice().kind, Kind::UnreadableFile);
    EXPECT_EQ(MobileData::instance().storageNotice().file, FakeSaveFile::KEPT_ASIDE_AS);

    // The save has put a readable file in place, so the new run has nothing to report.
    restart();
    EXPECT_EQ(MobileData::instance().storageNotice().kind, Kind::None);
}

TEST_F(ShellSaveFileTest, WithoutADeviceStorageTheCreatorRunsAndEverySaveFailsAsTheGalleryIsTold)
{
    DeviceServices services = m_devices->services();
    // Both services are taken away before the shell is made, because it receives them in its
    // constructor.
    services.storage = nullptr;
    services.saveFile = nullptr;
    m_shell = std::make_shared<QuillmoorAvatar_air>(services, StartOptions{.browser = "mobileApp"});
    // The capture opens before the shell joins the stage, so a warning given anywhere between that
    // and the running state is caught.
    testing::internal::CaptureStderr();
    stage().addChild(m_shell);
    ASSERT_TRUE(runUntilRunning());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("without its gallery"), std::string::npos) << said;
    EXPECT_EQ(MobileData::instance().storageNotice().kind, MobileData::StorageNotice::Kind::NoStorage);
    EXPECT_EQ(MobileData::instance().currentXML(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(save("Pip"));
    // Ends the capture and drops the text; it only keeps the expected error out of the test
    // output.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(MobileData::instance().currentXML(), nullptr);
}

TEST_F(ShellSaveFileTest, ASaveAfterTheShellHasGoneWritesNothing)
{
    start();
    // A copy of the function is taken while the shell is alive, as a caller might hold one past
    // the shell's end.
    const MobileData::DeviceSaveFunction saveFunction = MobileData::instance().deviceSaveFunction();
    // The stage and m_shell each hold the shell, so both have to let go before it is destroyed.
    stage().removeChild(m_shell.get());
    m_shell.reset();
    // The copied function must notice that its shell is gone and report failure instead of
    // reaching into it.
    EXPECT_FALSE(saveFunction());
    EXPECT_EQ(m_devices->saveFile.writes(), 0);
}

}  // namespace qm
