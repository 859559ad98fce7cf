#pragma once

#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qm {

class BitmapData;

// A fresh world for one test: process-wide state reset (StageHarnessResets), a stage of the chosen size with its
// input dispatcher, pointer and key injection through the real hit testing, the virtual clock, and the stage
// saved as a PNG.
class StageHarness {
public:
    static constexpr int DEFAULT_WIDTH = 990;
    static constexpr int DEFAULT_HEIGHT = 600;

    explicit StageHarness(int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT);
    ~StageHarness();
    StageHarness(const StageHarness&) = delete;
    StageHarness& operator=(const StageHarness&) = delete;

    Stage& stage() const { return *m_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return m_stage; }
    InputDispatcher& input() const { return *m_input; }

    // Pointer, in stage coordinates.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void click(double x, double y);
    // A click at the centre of the node's bounds on the stage.
    void click(const DisplayObject& node);
    // The button goes up outside the window, at the last pointer position or at the given one.
    void releaseOutside();
    void releaseOutside(double x, double y);
    // Press, then one pointer step per frame along a straight line (`frames` frames), then release at the end.
    void swipe(const Point& from, const Point& to, int frames);

    // Keys; return whether a listener prevented the default action.
    bool keyDown(int keyCode, std::uint32_t charCode = 0);
    bool keyUp(int keyCode, std::uint32_t charCode = 0);
    // Down then up.
    bool pressKey(int keyCode, std::uint32_t charCode = 0);
    // Down then up with Shift held.
    bool pressShifted(int keyCode);
    void typeText(const std::string& utf8);

    void advance(double ms);
    void advanceFrames(int frames);

    // The stage as drawn now, at its own size.
    std::shared_ptr<BitmapData> snapshot() const;
    // Writes snapshot() as a PNG; false when the file cannot be written.
    bool savePng(const std::string& path) const;
    // A path for a test's output file inside the build folder (its folder is made when missing).
    static std::string outputPath(const std::string& fileName);

private:
    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<InputDispatcher> m_input;
};

}  // namespace qm
