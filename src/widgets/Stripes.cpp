/*
 * Draws one slanted band into a shape and stamps that shape across the bitmap at equal steps.
 * bandFor gives the band's corners, or nothing for an unknown direction, which ends the drawing
 * early.
 */
#include "widgets/Stripes.h"

#include "platform/display/Shape.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace qm {

namespace {

// One band across a bitmap of height h, starting at x 0.
std::optional<std::vector<Point>> bandFor(const std::string& direction, double h, double w)
{
    // With h 10 and w 4 the corners are (0, 10), (4, 10), (14, 0) and (10, 0).
    if (direction == "forward" || direction == "up") return std::vector<Point>{{0, h}, {w, h}, {h + w, 0}, {h, 0}};
    if (direction == "back" || direction == "down") return std::vector<Point>{{w, 0}, {0, 0}, {h, h}, {h + w, h}};
    return std::nullopt;
}

}  // namespace

Stripes::Stripes(int width, int height) : Bitmap(std::make_shared<BitmapData>(width, height, true, 0x00000000)) {}

Stripes::~Stripes() = default;

void Stripes::drawStripes(const std::string& direction, double spacing, double stripeWidth, std::uint32_t color,
                          double alpha)
{
    const BitmapData& pixels = *bitmapData();
    const double h = pixels.height();
    const auto band = bandFor(direction, h, stripeWidth);
    if (!band) return;
    Shape stamp;
    stamp.graphics().beginFill(color, alpha);
    stamp.graphics().drawPolygon(*band);
    stamp.graphics().endFill();
    // A step that does not move forward would never end.
    const double step = std::max(spacing + stripeWidth, 1.0);
    // A band leans sideways by the bitmap's height, so stamping starts that far left of the edge.
    // With height 20 and a step of 24 the offsets are -20, 4, 28 and so on.
    for (double offset = -h; offset < pixels.width() + h; offset += step)
        bitmapData()->draw(stamp, Matrix::translation(offset, 0), nullptr, true);
}

}  // namespace qm
