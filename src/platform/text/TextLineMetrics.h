#pragma once

namespace qm {

// The measures of one laid-out line, in pixels; x is the line's left edge inside the text area (after
// alignment), leading the space that follows the line.
struct TextLineMetrics {
    double x = 0;
    double width = 0;
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

}  // namespace qm
