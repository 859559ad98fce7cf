#include "support/StageHarness.h"

#include "support/StageHarnessResets.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Renderer.h"
#include "platform/time/Clock.h"

#include <filesystem>
#include <fstream>

namespace qm {

StageHarness::StageHarness(int width, int height)
{
    StageHarnessResets::runAll();
    m_stage = std::make_shared<Stage>(width, height);
    m_input = std::make_unique<InputDispatcher>(*m_stage);
}

StageHarness::~StageHarness() = default;

void StageHarness::press(double x, double y)
{
    m_input->pointerDown(x, y);
}

void StageHarness::move(double x, double y)
{
    m_input->pointerMove(x, y);
}

void StageHarness::release(double x, double y)
{
    m_input->pointerUp(x, y);
}

void StageHarness::click(double x, double y)
{
    press(x, y);
    release(x, y);
}

void StageHarness::click(const DisplayObject& node)
{
    const Rectangle bounds = node.getBounds(nullptr);
    click(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
}

void StageHarness::releaseOutside()
{
    releaseOutside(m_input->pointer().x, m_input->pointer().y);
}

void StageHarness::releaseOutside(double x, double y)
{
    m_input->pointerUpOutside(x, y);
}

void StageHarness::swipe(const Point& from, const Point& to, int frames)
{
    press(from.x, from.y);
    for (int frame = 1; frame <= frames; ++frame) {
        const double t = static_cast<double>(frame) / frames;
        advanceFrames(1);
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    release(to.x, to.y);
}

bool StageHarness::keyDown(int keyCode, std::uint32_t charCode)
{
    return m_input->keyDown(keyCode, charCode);
}

bool StageHarness::keyUp(int keyCode, std::uint32_t charCode)
{
    return m_input->keyUp(keyCode, charCode);
}

bool StageHarness::pressKey(int keyCode, std::uint32_t charCode)
{
    const bool downPrevented = keyDown(keyCode, charCode);
    const bool upPrevented = keyUp(keyCode, charCode);
    return downPrevented || upPrevented;
}

bool StageHarness::pressShifted(int keyCode)
{
    const bool downPrevented = m_input->keyDown(keyCode, 0, false, true);
    const bool upPrevented = m_input->keyUp(keyCode, 0, false, true);
    return downPrevented || upPrevented;
}

void StageHarness::typeText(const std::string& utf8)
{
    m_input->textInput(utf8);
}

void StageHarness::advance(double ms)
{
    Clock::instance().advance(ms);
}

void StageHarness::advanceFrames(int frames)
{
    Clock::instance().advanceFrames(frames);
}

std::shared_ptr<BitmapData> StageHarness::snapshot() const
{
    auto frame = std::make_shared<BitmapData>(m_stage->stageWidth(), m_stage->stageHeight());
    Renderer renderer;
    renderer.render(*m_stage, *frame);
    return frame;
}

bool StageHarness::savePng(const std::string& path) const
{
    const std::vector<std::uint8_t> png = snapshot()->encodePng();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && out.good();
}

std::string StageHarness::outputPath(const std::string& fileName)
{
    const std::filesystem::path dir = std::filesystem::path(QM_TEST_BINARY_DIR) / "test-output";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return (dir / fileName).string();
}

}  // namespace qm
