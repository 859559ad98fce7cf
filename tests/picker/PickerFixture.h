#pragma once

#include "core/catalogue/ThumbRecord.h"
#include "picker/Carousel.h"
#include "platform/display/BitmapData.h"
#include "platform/net/FakeTransport.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qm {

// A stage with the shipped art, face and configuration in the test's environment, pictures answered through the
// fake transport, and a log of what the carousels say on the bus.
class PickerFixture : public ::testing::Test {
public:
    static constexpr double STRIP_X = 300;
    static constexpr double STRIP_Y = 200;
    static constexpr double GRID_X = 100;
    static constexpr double GRID_Y = 60;

    // What the bus heard: "setItem hair 3 wear" / "setItem hair 3 remove", "nextItem", "prevItem",
    // "changeColor 0x112233", "gridModeEngaged 4", "stripModeEngaged 4".
    std::vector<std::string> heard;

protected:
    explicit PickerFixture(int width = StageHarness::DEFAULT_WIDTH, int height = StageHarness::DEFAULT_HEIGHT);

    void useEnvironment(const std::string& environment);

    // A tile record of position `position`: object id 1000 + position, a web thumbnail, the label "ITEM <n>".
    static ThumbRecord record(int position, const std::string& bodypart = "hair", bool isLocked = false);
    static std::vector<ThumbRecord> records(int count, const std::string& bodypart = "hair",
                                            const std::vector<int>& lockedPositions = {});
    // A carousel on the stage with the fixture's geometry (3 x 4 grid), configured and filled.
    CarouselPtr makeCarousel(const std::string& type, const std::vector<ThumbRecord>& tiles, int categoryId = 3,
                             bool togglable = false);

    // Answers the open request `index` with a small thumbnail, or fails it, and lets the answer arrive.
    void answer(std::size_t index);
    void fail(std::size_t index);
    static std::vector<std::uint8_t> thumbnailPng(std::uint32_t argb = 0xFF3377CC);

    // Lets the clock run long enough for every glide and flight to end.
    void settle();

    StageHarness m_harness;
    std::shared_ptr<FakeTransport> m_fake;

private:
    void listenToBus();
    ListenerOwner m_listener;
};

}  // namespace qm
