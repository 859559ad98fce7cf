/*
 * Runs the build step with the shipped wardrobe in three environments and checks what it puts on
 * the module. The fixture takes the place of the earlier start-up steps: it provides art, font,
 * catalogue and configuration, then puts an empty sprite on the stage for StartupBuild::run() to
 * fill. One test looks at the children right after that call, the other lets frames pass until the
 * picker is built and then presses a key.
 */
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "core/startup/StartupBuild.h"
#include "dialogs/SaveAskScrim.h"
#include "picker/Picker.h"
#include "picker/PickerUI.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/net/FakeTransport.h"
#include "platform/text/FontRegistry.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// The build step with the shipped content, as start-up runs it once the catalogue is parsed.
class StartupBuildTest : public ::testing::TestWithParam<std::string> {
protected:
    StartupBuildTest()
        : m_harness(GetParam() == Model::FLAG_SHIP ? 990 : 480, GetParam() == Model::FLAG_SHIP ? 600 : 800),
          m_fake(FakeTransport::install())
    {
        ArtLibrary::instance().setRoot(QM_DATA_DIR);
        FontRegistry::instance().registerFontFile(std::string(QM_DATA_DIR) + "/fonts/OpenSans-ExtraBold.ttf");
        EXPECT_TRUE(ShippedWardrobe::load(GetParam(), {}, false));
        Model::instance().setAppConfigXML(ShippedWardrobe::readXml("app_config.xml"));
        m_module = std::make_shared<Sprite>();
        m_harness.stage().addChild(m_module);
        // Listening starts before the build, so a BEGIN event sent at any time during it is
        // counted.
        m_harness.stage().addEventListener(CharacterEvent::BEGIN, m_listener, "begin", [this](Event&) { ++m_begun; });
    }

    // Members are destroyed in reverse order, so the harness with its stage outlives the
    // transport, module and listener declared after it.
    StageHarness m_harness;
    std::shared_ptr<FakeTransport> m_fake;
    std::shared_ptr<Sprite> m_module;
    ListenerOwner m_listener;
    int m_begun = 0;
};

INSTANTIATE_TEST_SUITE_P(Environments, StartupBuildTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

TEST_P(StartupBuildTest, TheBuilderComesFirstWithItsToolbarAndTheAskToSavePromptInItsPlaceAmongTheDialogs)
{
    StartupBuild::run(StartupBuild::standardEntries(), GetParam(), *m_module);
    ASSERT_EQ(m_module->numChildren(), 2);
    const auto picker = std::dynamic_pointer_cast<Picker>(m_module->getChildAt(0));
    ASSERT_NE(picker, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SaveAskScrim>(m_module->getChildAt(1)), nullptr);
    EXPECT_NE(Model::instance().characterBuilder(), nullptr) << "the one compositor is made with the builder";
    // The last child is drawn on top, so this also says that the toolbar covers the rest of the
    // picker.
    EXPECT_NE(std::dynamic_pointer_cast<PickerUI>(picker->getChildAt(picker->numChildren() - 1)), nullptr);
}

TEST_P(StartupBuildTest, OnceBuiltTheBuilderOpensForANewAvatarAndTakesKeys)
{
    StartupBuild::run(StartupBuild::standardEntries(), GetParam(), *m_module);
    const auto picker = std::dynamic_pointer_cast<Picker>(m_module->getChildAt(0));
    // The picker finishes over several frames. The loop gives it at most 100, and the assertion
    // after it tells a finished build from a loop that ran out.
    for (int frame = 0; frame < 100 && !picker->isBuilt(); ++frame) m_harness.advanceFrames(1);
    ASSERT_TRUE(picker->isBuilt());
    EXPECT_EQ(m_begun, 1);
    m_harness.advance(1000);
    m_harness.pressKey(KeyboardEvent::S);
    EXPECT_EQ(picker->category(), 1);
    EXPECT_NE(std::dynamic_pointer_cast<PickerUI>(picker->getChildAt(picker->numChildren() - 1)), nullptr)
        << "the toolbar stays above the pages";
}

}  // namespace
}  // namespace qm
