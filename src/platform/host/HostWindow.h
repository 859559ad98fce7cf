#pragma once

#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"

#include <QElapsedTimer>
#include <QRasterWindow>
#include <QTimer>

#include <cstdint>
#include <memory>

class QInputMethodQueryEvent;
class QKeyEvent;

namespace qm {

class BitmapData;

// The window that shows one stage at the stage's size: it drives the clock with real time, paints the frames
// in which something changed (at the screen's pixel density) and feeds the stage's input dispatcher the
// pointer, touch, wheel, keys and typed or composed text. Platform-internal; the program reaches it through
// HostApplication.
class HostWindow : public QRasterWindow {
public:
    HostWindow(int stageWidth, int stageHeight);
    ~HostWindow() override;

    Stage& stage() const { return *m_stage; }
    InputDispatcher& input() const { return *m_input; }
    // The last frame drawn, at the stage size times the pixel density.
    const BitmapData& frame() const { return *m_frame; }
    // Frames drawn because something had changed, and paints of the window.
    int framesDrawn() const { return m_framesDrawn; }
    int paintCount() const { return m_paintCount; }

    // Starts feeding real time to the clock, one step per frame. Until then time only moves when someone
    // advances the clock (tests).
    void start();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void tick();
    void scheduleTick();
    // Draws the stage if it changed; true when a new frame was drawn.
    bool drawFrame();
    void sendKey(const QKeyEvent& event, bool down);
    void answerInputMethodQuery(QInputMethodQueryEvent& query) const;

    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<InputDispatcher> m_input;
    Renderer m_renderer;
    std::shared_ptr<BitmapData> m_frame;
    std::uint64_t m_clockSerial;
    QTimer m_ticker;
    QElapsedTimer m_realTime;
    double m_lastRealMs = 0;
    int m_wheelAngle = 0;
    int m_framesDrawn = 0;
    int m_paintCount = 0;
};

}  // namespace qm
