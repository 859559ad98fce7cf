#include "StartupFixture.h"

#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/model/Model.h"
#include "core/util/SteppedWork.h"
#include "platform/display/ListenerOwner.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

namespace qm {
namespace {

using Step = QuillmoorAvatar::Step;

constexpr double STEP_MS = 0.5;
// With one reading of the work clock a step and one a frame's batch, this many steps fit in a frame.
constexpr int STEPS_A_FRAME = 16;

// The catalogue parse and the page building on a work clock on which every step costs half a millisecond.
class StartupPaceTest : public StartupFixture {
protected:
    void SetUp() override
    {
        m_signInReply = SIGNED_OUT;
        start(Model::FLAG_SHIP);
        SteppedWork::setWorkClock([this] { return m_workMs += STEP_MS; });
        harness().stage().addEventListener(CategoryEvent::CREATION_COMPLETE, m_listener, "built", [this](Event&) {
            m_builtAtFrame = Clock::instance().frameCount();
        });
    }

    double m_workMs = 0;
    ListenerOwner m_listener;
    std::uint64_t m_builtAtFrame = 0;
};

TEST_F(StartupPaceTest, StepsShareEachFramesBudgetWhileTheProgressStillCountsUpFrameByFrame)
{
    ASSERT_TRUE(runUntilStep(Step::ParsingCatalogue));
    const std::uint64_t parseBegan = Clock::instance().frameCount();
    const int parseSteps = AssetManager::instance().parseStepsTotal();
    std::set<std::string> progressSeen;
    ASSERT_TRUE(runUntil([&] {
        if (module().progressText()) progressSeen.insert(module().progressText()->text());
        return m_builtAtFrame != 0;
    }));
    const int bodyTypes = static_cast<int>(AssetManager::instance().bodyTypesOrdered().size());
    const int pages = static_cast<int>(AssetManager::instance().getCategoryData().size());
    // A page at a time, a step to go on to each next body type, and the completion.
    const int pageSteps = pages * bodyTypes + bodyTypes + 1;
    const auto frames = static_cast<int>(m_builtAtFrame - parseBegan);
    const int steps = parseSteps + pageSteps;
    EXPECT_LE(frames, static_cast<int>(std::ceil(static_cast<double>(steps) / STEPS_A_FRAME)) + 1)
        << steps << " steps";
    EXPECT_GE(frames, steps / STEPS_A_FRAME - 1) << "no frame runs past its budget";
    EXPECT_GE(progressSeen.size(), 3u) << "the percentage still moves between frames";
}

}  // namespace
}  // namespace qm
