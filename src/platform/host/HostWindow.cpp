#include "platform/host/HostWindow.h"

#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataImage.h"
#include "platform/host/BrowserKeyCode.h"
#include "platform/time/Clock.h"

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// After a stall (a suspended laptop, a debugger) the clock resumes instead of replaying every missed frame.
constexpr double MAX_STEP_MS = 250;
// One notch of a wheel is 120 eighths of a degree and scrolls three lines, as in a browser.
constexpr int ANGLE_PER_LINE = 40;

bool isTypedText(const QString& text)
{
    return !text.isEmpty() &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

}  // namespace

HostWindow::HostWindow(int stageWidth, int stageHeight)
    : m_stage(std::make_shared<Stage>(stageWidth, stageHeight)),
      m_input(std::make_unique<InputDispatcher>(*m_stage)),
      m_frame(std::make_shared<BitmapData>(stageWidth, stageHeight, false)),
      m_clockSerial(Clock::instance().serial())
{
    const QSize size(stageWidth, stageHeight);
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
    m_input->setCursorHandler([this](bool hand) { setCursor(hand ? Qt::PointingHandCursor : Qt::ArrowCursor); });
    Clock::instance().setRenderStep([this] {
        if (drawFrame()) update();
    });
    m_ticker.setSingleShot(true);
    m_ticker.setTimerType(Qt::PreciseTimer);
    connect(&m_ticker, &QTimer::timeout, this, &HostWindow::tick);
}

HostWindow::~HostWindow()
{
    if (Clock::instance().serial() == m_clockSerial) Clock::instance().setRenderStep({});
}

void HostWindow::start()
{
    m_realTime.start();
    m_lastRealMs = 0;
    scheduleTick();
}

void HostWindow::tick()
{
    const double realMs = static_cast<double>(m_realTime.nsecsElapsed()) / 1e6;
    Clock::instance().advance(std::min(realMs - m_lastRealMs, MAX_STEP_MS));
    m_lastRealMs = realMs;
    scheduleTick();
}

void HostWindow::scheduleTick()
{
    const Clock& clock = Clock::instance();
    const double untilFrame = static_cast<double>(clock.frameCount() + 1) * Clock::FRAME_MS - clock.now();
    m_ticker.start(std::max(1, static_cast<int>(std::ceil(untilFrame))));
}

bool HostWindow::drawFrame()
{
    if (!m_renderer.render(*m_stage, *m_frame, devicePixelRatio())) return false;
    ++m_framesDrawn;
    return true;
}

void HostWindow::paintEvent(QPaintEvent*)
{
    // The first exposure, or a move to a screen of another density, comes before the next frame tick.
    drawFrame();
    ++m_paintCount;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, m_stage->stageWidth(), m_stage->stageHeight()), BitmapDataImage::image(*m_frame));
}

bool HostWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
        if (!m_input->isPointerDown()) m_input->pointerLeave();
        break;
    case QEvent::InputMethodQuery:
        answerInputMethodQuery(static_cast<QInputMethodQueryEvent&>(*event));
        return true;
    case QEvent::InputMethod: {
        const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!text.isEmpty()) m_input->textInput(text.toStdString());
        event->accept();
        return true;
    }
    default: break;
    }
    return QRasterWindow::event(event);
}

void HostWindow::answerInputMethodQuery(QInputMethodQueryEvent& query) const
{
    if (query.queries() & Qt::ImEnabled) query.setValue(Qt::ImEnabled, true);
    if (query.queries() & Qt::ImHints) query.setValue(Qt::ImHints, static_cast<int>(Qt::ImhNone));
    query.accept();
}

void HostWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    // Keeps the moves and the release coming while the button is held outside the window.
    setMouseGrabEnabled(true);
    m_input->pointerDown(event->position().x(), event->position().y());
}

void HostWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_input->pointerMove(event->position().x(), event->position().y());
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setMouseGrabEnabled(false);
    m_input->pointerUp(event->position().x(), event->position().y());
}

void HostWindow::wheelEvent(QWheelEvent* event)
{
    // Fine-grained wheels and touch pads report parts of a notch; whole lines are sent as they add up.
    m_wheelAngle += event->angleDelta().y();
    const int lines = m_wheelAngle / ANGLE_PER_LINE;
    m_wheelAngle -= lines * ANGLE_PER_LINE;
    if (lines != 0) m_input->wheel(event->position().x(), event->position().y(), lines);
}

void HostWindow::touchEvent(QTouchEvent* event)
{
    if (event->type() == QEvent::TouchCancel) {
        if (m_input->isPointerDown()) m_input->pointerUpOutside(m_input->pointer().x, m_input->pointer().y);
    }
    for (const QEventPoint& point : event->points()) {
        // The window is the scene: its coordinates are the stage's.
        const QPointF at = point.scenePosition();
        switch (point.state()) {
        case QEventPoint::Pressed: m_input->touchBegin(point.id(), at.x(), at.y()); break;
        case QEventPoint::Updated: m_input->touchMove(point.id(), at.x(), at.y()); break;
        case QEventPoint::Released: m_input->touchEnd(point.id(), at.x(), at.y()); break;
        default: break;
        }
    }
    // Accepted touches are not turned into mouse events as well.
    event->accept();
}

void HostWindow::keyPressEvent(QKeyEvent* event)
{
    sendKey(*event, true);
}

void HostWindow::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats its key-down only, as in a browser.
    if (!event->isAutoRepeat()) sendKey(*event, false);
}

void HostWindow::sendKey(const QKeyEvent& event, bool down)
{
    const int code = BrowserKeyCode::fromQtKey(event.key());
    const QString text = event.text();
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    const std::uint32_t charCode = text.isEmpty() ? 0 : text.toUcs4().value(0);
    if (code != 0) {
        if (down) {
            m_input->keyDown(code, charCode, ctrl, shift);
        } else {
            m_input->keyUp(code, charCode, ctrl, shift);
        }
    }
    if (down && !ctrl && isTypedText(text)) m_input->textInput(text.toStdString());
}

}  // namespace qm
