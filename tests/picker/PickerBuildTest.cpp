/*
 * Tests how the picker is built over many frames and what stands on the stage afterwards, in each
 * of the three environments. The first test counts frames, progress reports and completions; the
 * second checks the page stacks against the model. The last sends real clicks to prove that
 * neither the chooser nor the toolbar is covered by another layer.
 */
#include "PickerScenario.h"

#include "core/catalogue/AssetManager.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "picker/NonPickerCategory.h"
#include "picker/PickerUI.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class PickerBuildTest : public PickerScenario, public ::testing::WithParamInterface<std::string> {
protected:
    PickerBuildTest() : PickerScenario(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Environments, PickerBuildTest,
                         ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE, Model::MOBILE_APP));

TEST_P(PickerBuildTest, MakesOnePagePerFrameReportingFromFortyToNinetyPercentThenCompletesOnce)
{
    const int pages = pageCount();
    const int bodyTypes = bodyTypeCount();
    ASSERT_EQ(pages, 8);
    addPicker();
    int frames = 0;
    // The limit of 200 frames makes a build that never ends fail the test instead of hanging it.
    // It has to stay above the expected count, which for four body types is 8 * 4 + 4 = 36.
    while (!m_picker->isBuilt() && frames < 200) {
        m_harness.advanceFrames(1);
        ++frames;
    }
    // The first page at once, one frame per page, one per body type to count it and one to complete.
    EXPECT_EQ(frames, pages * bodyTypes + bodyTypes);
    ASSERT_EQ(m_progress->fractions.size(), static_cast<std::size_t>(pages * bodyTypes));
    EXPECT_GT(m_progress->fractions.front(), 0.4);
    EXPECT_DOUBLE_EQ(m_progress->fractions.back(), 0.9);
    // Each page adds an equal share of the half between 0.4 and 0.9. With 32 pages the first
    // report is 0.4 + 0.5 / 32 = 0.415625 and the last is 0.9.
    for (std::size_t k = 0; k < m_progress->fractions.size(); ++k)
        EXPECT_DOUBLE_EQ(m_progress->fractions[k], 0.4 + 0.5 * double(k + 1) / (pages * bodyTypes)) << k;
    EXPECT_EQ(m_creationCompletes, 1);
    // The extra two seconds would let a second completion show itself.
    m_harness.advance(2000);
    EXPECT_EQ(m_creationCompletes, 1);
}

TEST_P(PickerBuildTest, EveryStackEndsWithTheSaveSharePageAndEveryPageIsInTheModel)
{
    build();
    ASSERT_EQ(static_cast<int>(m_picker->categories().size()), bodyTypeCount());
    for (int bodyType = 0; bodyType < bodyTypeCount(); ++bodyType) {
        const auto& stack = m_picker->categories()[static_cast<std::size_t>(bodyType)];
        ASSERT_EQ(static_cast<int>(stack.size()), pageCount());
        // The cast gives null for a page of another type, so this checks the kind of the last page
        // and not just that it exists.
        EXPECT_NE(std::dynamic_pointer_cast<NonPickerCategory>(stack.back()), nullptr);
        for (int page = 0; page < pageCount(); ++page)
            EXPECT_EQ(Model::instance().getCategory(bodyType, page), stack[static_cast<std::size_t>(page)]);
    }
    EXPECT_EQ(Model::instance().character().get(), &avatar(0));
    EXPECT_TRUE(m_picker->visible());
    EXPECT_TRUE(m_picker->chooser()->visible());
}

// A toolbar put into the builder while it builds stays on top; the press catcher lies under everything.
TEST_P(PickerBuildTest, TheCatcherCoversNeitherTheBodyChooserNorTheToolbar)
{
    addPicker();
    auto toolbar = std::make_shared<PickerUI>();
    m_picker->addChild(toolbar);
    build();
    EXPECT_EQ(m_picker->getChildIndex(m_picker->pressCatcher().get()), 0);
    EXPECT_EQ(m_picker->getChildIndex(m_picker->characters().get()), 1);
    EXPECT_EQ(m_picker->getChildIndex(toolbar.get()), m_picker->numChildren() - 1);
    settleSlides();
    m_picker->onBodySelect(0);
    CharacterEvent start(CharacterEvent::BEGIN);
    m_harness.stage().dispatchEvent(start);
    settleSlides();

    const auto& tiles = m_picker->chooser()->carousel()->tiles();
    // The click below needs a second tile, so the test stops here if there is none.
    ASSERT_GE(tiles.size(), 2u);
    heard.clear();
    m_harness.click(*tiles[1]);
    EXPECT_EQ(Model::instance().bodyTypeId(), 1) << "a tap on a chooser tile reaches it";
    settleSlides();

    m_picker->setCategory(3);
    settleSlides();
    m_picker->nextItem();
    settleSlides();
    // The tap on the chooser made body type 1 current, so its avatar is the one whose queue
    // changes. The step to another hair item comes first so that there is a state to undo; on an
    // empty queue the click could not make it smaller.
    const auto before = avatar(1).undoQueue().size();
    ASSERT_GT(before, 0u);
    m_harness.click(*toolbar->undoBtn());
    EXPECT_LT(avatar(1).undoQueue().size(), before) << "a tap on undo reaches the toolbar";
}

}  // namespace
}  // namespace qm
