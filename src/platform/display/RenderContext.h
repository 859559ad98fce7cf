#pragma once

#include <QPainter>

namespace qm {

// What a node's renderContent paints with: a painter already set to the node's own coordinates. Internal to
// the platform (it is the one place where a Qt type meets the display tree).
class RenderContext {
public:
    RenderContext(QPainter& painter, bool smoothing) : m_painter(painter), m_smoothing(smoothing) {}

    QPainter& painter() const { return m_painter; }
    // Whether bitmaps are resampled with filtering when transformed.
    bool smoothing() const { return m_smoothing; }

private:
    QPainter& m_painter;
    bool m_smoothing;
};

}  // namespace qm
