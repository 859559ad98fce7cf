/*
 * Takes the shell through start-up on a test stage and checks the order of its steps, what the
 * main module finds when it is loaded, and when the loading art goes away. start(false) leaves the
 * shell at its first step, while a plain start() carries it on to Running. The fixture records
 * what the module was given in m_moduleBrowser, m_moduleAppConfig and m_bridgeAtLoad, and
 * m_noMainModule makes its creation fail. The bridge and the Facebook manager are singletons, so a
 * test that starts more than one shell must reset them in between.
 */
#include "core/tracking/Tracking.h"
#include "platform/display/BitmapData.h"
#include "shell/ShellFixture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>

namespace qm {

namespace {

class ShellStartTest : public ShellFixture {};

// Gives null when the shell has no art, so callers that may meet that case assert the result
// before they use it.
DisplayObjectPtr artPart(const QuillmoorAvatar_air& shell, const std::string& name)
{
    return shell.art() ? shell.art()->getChildByName(name) : nullptr;
}

}  // namespace

TEST_F(ShellStartTest, StartsInOrderAndLoadsTheMainModuleAsThePhoneVersionLast)
{
    // Without running on, the test can see what is set up at once and what has to wait for the
    // configuration.
    start(false);
    const MobileData& bridge = MobileData::instance();
    EXPECT_EQ(m_shell->step(), QuillmoorAvatar_air::Step::LoadingConfiguration);
    EXPECT_TRUE(bridge.accelerometerSupported()) << "set at once, before the configuration";
    EXPECT_TRUE(devices().accelerometer.isListenedTo());
    // The configuration and the save function must both be absent here; the same two are found in
    // place once the module loads.
    EXPECT_EQ(bridge.appConfigXML(), nullptr);
    EXPECT_FALSE(bridge.deviceSaveFunction());

    ASSERT_TRUE(runUntilRunning());
    ASSERT_NE(bridge.appConfigXML(), nullptr);
    EXPECT_EQ(Tracking::instance().appConfigXML(), bridge.appConfigXML()) << "the same document in both";
    EXPECT_EQ(m_moduleBrowser, "mobileApp");
    // These flags were recorded as the module loaded. Checking the bridge now would also pass if a
    // value had come too late for the module.
    EXPECT_TRUE(m_bridgeAtLoad.hasConfiguration);
    EXPECT_TRUE(m_bridgeAtLoad.hasSaveFunction);
    EXPECT_TRUE(m_bridgeAtLoad.facebookOnDisplay) << "the Facebook client is on the display before the module";
    EXPECT_EQ(FacebookManagerAndroid::instance()->parent(), m_shell.get());
}

TEST_F(ShellStartTest, TheShellReadsTheConfigurationTheCommandLineNamesForTheMainModule)
{
    pugi::xml_document config;
    ASSERT_TRUE(config.load_file(QM_DATA_DIR "/xml/app_config.xml"));
    // An attribute that marks this copy, so that finding it in the bridge proves the file at
    // `path` was read and not the usual one.
    config.document_element().append_attribute("chosenOnTheCommandLine") = "yes";
    const std::string path =
        (std::filesystem::temp_directory_path() / "quillmoor-shell-start-config.xml").string();
    ASSERT_TRUE(config.save_file(path.c_str()));

    start(true, {.browser = "mobileApp", .localAppConfig = path});
    // start(true) has finished with the file by now. Removing it before the first ASSERT means a
    // failing check leaves nothing behind.
    std::filesystem::remove(path);

    ASSERT_EQ(m_shell->step(), QuillmoorAvatar_air::Step::Running);
    // The module is given the same path as the shell, so both work from one configuration.
    EXPECT_EQ(m_moduleAppConfig, path);
    ASSERT_NE(MobileData::instance().appConfigXML(), nullptr);
    EXPECT_STREQ(MobileData::instance().appConfigXML()->document_element().attribute("chosenOnTheCommandLine").value(),
                 "yes");
}

TEST_F(ShellStartTest, TheMainModuleLiesAboveTheLoadingArtAndTheShellIsClippedToTheStage)
{
    start();
    ASSERT_NE(m_shell->art(), nullptr);
    ASSERT_NE(m_shell->mainModule(), nullptr);
    // Index 0 is the bottom of the display list and numChildren() - 1 the top, so whatever else
    // the shell adds lies between the art and the module.
    EXPECT_EQ(m_shell->getChildIndex(m_shell->art().get()), 0);
    EXPECT_EQ(m_shell->getChildIndex(m_shell->mainModule().get()), m_shell->numChildren() - 1);
    ASSERT_TRUE(m_shell->clipRect().has_value());
    EXPECT_EQ(m_shell->clipRect()->width, WIDTH);
    EXPECT_EQ(m_shell->clipRect()->height, HEIGHT);
    const DisplayObjectPtr footer = artPart(*m_shell, QuillmoorAvatar_air::FOOTER);
    ASSERT_NE(footer, nullptr);
    // The footer's top edge sits 30 above the bottom of the stage.
    EXPECT_EQ(footer->y(), HEIGHT - 30);
}

TEST_F(ShellStartTest, TheLoadingArtStaysUntilTheFirstDepartureFromTheStartScreenAndNeverComesBack)
{
    const std::vector<std::string> departures = {CharacterEvent::BEGIN, CategoryEvent::EDIT_AVATAR,
                                                 CategoryEvent::RANDOM};
    // Art that has gone never returns, so one shell can test just one event as the first
    // departure; each event gets a shell of its own.
    for (const std::string& first : departures) {
        start();
        // A few frames in the running state show that time alone does not take the art away.
        m_harness.advanceFrames(5);
        for (const std::string& name : {QuillmoorAvatar_air::LOADING_SCREEN, QuillmoorAvatar_air::FOOTER}) {
            ASSERT_NE(artPart(*m_shell, name), nullptr);
            EXPECT_TRUE(artPart(*m_shell, name)->visible()) << name << " before " << first;
        }
        Event leave(first);
        stage().dispatchEvent(leave);
        // Going back to the start screen is the moment at which the art might wrongly return. The
        // departures that follow cover a handler that toggles the art instead of hiding it.
        CharacterEvent backAtStart(CharacterEvent::START_OVER);
        stage().dispatchEvent(backAtStart);
        for (const std::string& again : departures) {
            Event later(again);
            stage().dispatchEvent(later);
        }
        for (const std::string& name : {QuillmoorAvatar_air::LOADING_SCREEN, QuillmoorAvatar_air::FOOTER})
            EXPECT_FALSE(artPart(*m_shell, name)->visible()) << name << " after " << first;
        // Clears away this round's shell and the singletons it filled, so that the next start()
        // does not meet the old bridge or Facebook client.
        stage().removeChild(m_shell.get());
        m_shell.reset();
        MobileData::reset();
        FacebookManagerAndroid::reset();
    }
}

TEST_F(ShellStartTest, WithoutItsConfigurationStartUpStopsWithTheLoadingArtUp)
{
    // Set before the start, so that the configuration is looked for in a folder that does not
    // exist.
    UrlLoader::setResourceRoot(std::string(QM_TEST_BINARY_DIR) + "/no-such-install-directory");
    testing::internal::CaptureStderr();
    start(false);
    // Runs a fixed number of frames, because a shell that stops would never satisfy a wait for
    // Running.
    m_harness.advanceFrames(ENOUGH_FRAMES);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_shell->step(), QuillmoorAvatar_air::Step::Stopped);
    EXPECT_NE(said.find("xml/app_config.xml"), std::string::npos) << said;
    // nullopt means the module was never asked for, which differs from being asked for with an
    // empty browser name.
    EXPECT_EQ(m_moduleBrowser, std::nullopt);
    EXPECT_EQ(MobileData::instance().appConfigXML(), nullptr);
    EXPECT_FALSE(MobileData::instance().deviceSaveFunction());
}

TEST_F(ShellStartTest, AMainModuleThatCannotBeMadeLeavesTheLoadingArtAndSaysSo)
{
    // Has to be set before the start, as the module is made during it.
    m_noMainModule = true;
    testing::internal::CaptureStderr();
    start(false);
    m_harness.advanceFrames(ENOUGH_FRAMES);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_shell->step(), QuillmoorAvatar_air::Step::Stopped);
    EXPECT_NE(said.find("main module"), std::string::npos) << said;
    EXPECT_TRUE(artPart(*m_shell, QuillmoorAvatar_air::LOADING_SCREEN)->visible());
}

TEST_F(ShellStartTest, TheStageAsShownBeforeTheMainModuleStarts)
{
    // Keeps the module from covering the loading art, so that the picture can be sampled.
    m_noMainModule = true;
    start(false);
    m_harness.advanceFrames(ENOUGH_FRAMES);
    EXPECT_TRUE(m_harness.savePng(StageHarness::outputPath("shell_loading.png")));
    const auto shown = m_harness.snapshot();
    // The footer begins at HEIGHT - 30, so HEIGHT - 5 falls inside it and HEIGHT - 40 lies 10
    // pixels above its top edge.
    EXPECT_EQ(shown->getPixel32(5, HEIGHT - 5), 0xFF2B2233u) << "the footer along the bottom edge";
    EXPECT_NE(shown->getPixel32(5, HEIGHT - 40), 0xFF2B2233u) << "the loading picture above it";
}

}  // namespace qm
