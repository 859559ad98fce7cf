#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweener.h"

#include <gtest/gtest.h>

#include <memory>

namespace qm {

// Tween engine tests start on a fresh clock and engine, with a node to tween.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }

    static void resetAll()
    {
        Clock::reset();
        Tweener::reset();
    }

    static Tweener& tweener() { return Tweener::instance(); }
    static Clock& clock() { return Clock::instance(); }
    static void runFrames(int frames) { clock().advanceFrames(frames); }

    std::shared_ptr<DisplayObject> m_node = std::make_shared<DisplayObject>();
};

}  // namespace qm
