/*
 * Runs the start-up build for three environments with the shipped data and a fake transport, then
 * checks the module's children, the references left in the model and the way from the start screen
 * into the builder. Each entry of BUILDS pairs an environment with the children expected there.
 * The fixture fills the shared instances and adds an empty module to the stage; each test then
 * calls build before it looks at anything.
 */
#include "app/StartupTable.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "core/startup/StartupBuild.h"
#include "dialogs/AssembleWallpaperScrim.h"
#include "dialogs/EmailScrim.h"
#include "dialogs/FacebookScrim.h"
#include "dialogs/ForumAvatarScrim.h"
#include "dialogs/HelpScrimFlagShip.h"
#include "dialogs/LoginScrim.h"
#include "dialogs/SaveAskScrim.h"
#include "dialogs/SaveScrim.h"
#include "dialogs/SaveToCameraRollScrim.h"
#include "dialogs/UnlockScrim.h"
#include "picker/Picker.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/FakeTransport.h"
#include "platform/text/FontRegistry.h"
#include "screens/AvatarCreator.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qm {
namespace {

using Kind = std::function<bool(const DisplayObjectPtr&)>;

// Makes a check that is true for a Component or a class derived from it, so one table can test for
// unrelated classes. A null node gives false.
template <typename Component>
Kind kind()
{
    return [](const DisplayObjectPtr& node) { return std::dynamic_pointer_cast<Component>(node) != nullptr; };
}

// The name beside each type check is there for the failure messages.
struct BuildCase {
    std::string environment;
    // The main module's children after the build, bottom first.
    std::vector<std::pair<std::string, Kind>> stacking;
};

// GoogleTest finds this function by argument-dependent lookup and prints the environment in place
// of the struct's bytes.
void PrintTo(const BuildCase& build, std::ostream* out)
{
    *out << build.environment;
}

// Order matters, as a position here is compared with a child index. The mobile app has no
// UnlockScrim but has SaveToCameraRollScrim before SaveScrim, and only the flagship list ends with
// the help dialog.
const BuildCase BUILDS[] = {
    {Model::FLAG_SHIP,
     {{"AvatarCreator", kind<AvatarCreator>()},
      {"AssembleWallpaperScrim", kind<AssembleWallpaperScrim>()},
      {"FacebookScrim", kind<FacebookScrim>()},
      {"ForumAvatarScrim", kind<ForumAvatarScrim>()},
      {"UnlockScrim", kind<UnlockScrim>()},
      {"SaveAskScrim", kind<SaveAskScrim>()},
      {"LoginScrim", kind<LoginScrim>()},
      {"SaveScrim", kind<SaveScrim>()},
      {"EmailScrim", kind<EmailScrim>()},
      {"HelpScrimFlagShip", kind<HelpScrimFlagShip>()}}},
    {Model::MOBILE_SITE,
     {{"AvatarCreator", kind<AvatarCreator>()},
      {"AssembleWallpaperScrim", kind<AssembleWallpaperScrim>()},
      {"FacebookScrim", kind<FacebookScrim>()},
      {"ForumAvatarScrim", kind<ForumAvatarScrim>()},
      {"UnlockScrim", kind<UnlockScrim>()},
      {"SaveAskScrim", kind<SaveAskScrim>()},
      {"LoginScrim", kind<LoginScrim>()},
      {"SaveScrim", kind<SaveScrim>()},
      {"EmailScrim", kind<EmailScrim>()}}},
    {Model::MOBILE_APP,
     {{"AvatarCreator", kind<AvatarCreator>()},
      {"AssembleWallpaperScrim", kind<AssembleWallpaperScrim>()},
      {"FacebookScrim", kind<FacebookScrim>()},
      {"ForumAvatarScrim", kind<ForumAvatarScrim>()},
      {"SaveAskScrim", kind<SaveAskScrim>()},
      {"LoginScrim", kind<LoginScrim>()},
      {"SaveToCameraRollScrim", kind<SaveToCameraRollScrim>()},
      {"SaveScrim", kind<SaveScrim>()},
      {"EmailScrim", kind<EmailScrim>()}}},
};

// The build step with the shipped content, as start-up runs it once the catalogue is parsed.
class StartupTableTest : public ::testing::TestWithParam<BuildCase> {
protected:
    // The harness gets 990 and 600 for the flagship, 480 and 800 for the other two environments.
    StartupTableTest()
        : m_harness(onFlagShip() ? 990 : 480, onFlagShip() ? 600 : 800), m_fake(FakeTransport::install())
    {
        // The content goes in through shared instances and not as arguments of the build, so it
        // has to be in place before a test calls build.
        ArtLibrary::instance().setRoot(QM_DATA_DIR);
        FontRegistry::instance().registerFontFile(std::string(QM_DATA_DIR) + "/fonts/OpenSans-ExtraBold.ttf");
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failed load is
        // recorded and the set-up goes on.
        EXPECT_TRUE(ShippedWardrobe::load(GetParam().environment, {}, false));
        Model::instance().setAppConfigXML(ShippedWardrobe::readXml("app_config.xml"));
        Model::instance().setSiteDataXML(ShippedWardrobe::readXml("site_data.xml"));
        m_module = std::make_shared<Sprite>();
        m_harness.stage().addChild(m_module);
        // Counts the BEGIN events heard at the stage, which tells a test whether character
        // building has started.
        m_harness.stage().addEventListener(CharacterEvent::BEGIN, m_listener, "begin", [this](Event&) { ++m_begun; });
    }

    static bool onFlagShip() { return GetParam().environment == Model::FLAG_SHIP; }

    void build() { StartupBuild::run(StartupTable::entries(), GetParam().environment, *m_module); }

    // Call only after build. The cast is unchecked and relies on AvatarCreator being first in each
    // list of BUILDS.
    AvatarCreator& controller() const { return static_cast<AvatarCreator&>(*m_module->getChildAt(0)); }

    // Members are destroyed in reverse order, so the listener owner goes before the module
    // pointer, and the harness with its stage goes last.
    StageHarness m_harness;
    std::shared_ptr<FakeTransport> m_fake;
    std::shared_ptr<Sprite> m_module;
    ListenerOwner m_listener;
    int m_begun = 0;
};

INSTANTIATE_TEST_SUITE_P(Environments, StartupTableTest, ::testing::ValuesIn(BUILDS));

TEST_P(StartupTableTest, TheScreenControllerLiesUnderEveryDialogOfTheEnvironmentInTheirStackingOrder)
{
    build();
    const auto& stacking = GetParam().stacking;
    // Fatal on purpose: the loop below uses the list's length to index the children.
    ASSERT_EQ(m_module->numChildren(), static_cast<int>(stacking.size()));
    for (std::size_t i = 0; i < stacking.size(); ++i)
        EXPECT_TRUE(stacking[i].second(m_module->getChildAt(static_cast<int>(i))))
            << stacking[i].first << " at " << i;
    // Starts at 1 because child 0 is the controller, which is no dialog.
    for (int i = 1; i < m_module->numChildren(); ++i)
        EXPECT_FALSE(m_module->getChildAt(i)->visible()) << "every dialog starts hidden, " << stacking[i].first;
}

TEST_P(StartupTableTest, TheControllerIsInitialisedWithItsPanelsAndTheModelKnowsTheCompositorAndTheDialogs)
{
    build();
    Model& model = Model::instance();
    EXPECT_NE(model.characterBuilder(), nullptr) << "the controller makes the one compositor";
    EXPECT_NE(controller().picker(), nullptr);
    EXPECT_NE(controller().randomizer(), nullptr);
    EXPECT_NE(controller().backgroundScrim(), nullptr);
    EXPECT_EQ(model.colorPickerScrim(), controller().colorScreen());
    // Without UnlockScrim below it, LoginScrim moves down one place, to index 5 in the mobile app.
    EXPECT_EQ(model.loginScrimRef(), std::dynamic_pointer_cast<LoginScrim>(m_module->getChildAt(
                                         GetParam().environment == Model::MOBILE_APP ? 5 : 6)));
    // Compares two booleans: the reference must be set where the list has an UnlockScrim, and null
    // in the mobile app.
    EXPECT_EQ(model.unlockScrimRef() != nullptr, GetParam().environment != Model::MOBILE_APP);
}

TEST_P(StartupTableTest, OnceThePagesAreBuiltTheStartScreenComesInAndItsNewAvatarButtonOpensABuilderThatTakesKeys)
{
    build();
    const PickerPtr& picker = controller().picker();
    // Advances one frame at a time and gives up after 200, so a build that never ends fails the
    // assertion below and does not hang the test.
    for (int frame = 0; frame < 200 && !picker->isBuilt(); ++frame) m_harness.advanceFrames(1);
    ASSERT_TRUE(picker->isBuilt());
    m_harness.advance(1500);
    ASSERT_NE(controller().startScreen(), nullptr);
    EXPECT_EQ(controller().startScreen()->y(), 0);
    EXPECT_EQ(m_begun, 0) << "nothing starts before the user asks";

    m_harness.click(*controller().startScreen()->newAvatarButton());
    m_harness.advance(2000);
    EXPECT_EQ(m_begun, 1);
    EXPECT_EQ(picker->y(), 0);
    EXPECT_TRUE(picker->visible());
    // The key is pressed only once the picker is in place; category 1 shows that the press reached
    // it.
    m_harness.pressKey(KeyboardEvent::S);
    EXPECT_EQ(picker->category(), 1);
}

}  // namespace
}  // namespace qm
