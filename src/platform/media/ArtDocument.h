#pragma once

#include "platform/display/Rectangle.h"

#include <QImage>
#include <QSvgRenderer>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// One art symbol's SVG file, parsed once: its top-level elements with their bounds, and their pictures, each
// rasterised once per device scale and shared by every instance of the symbol. Internal to the art library.
class ArtDocument {
public:
    struct Element {
        // The SVG id of a top-level element; empty for an element without one.
        std::string name;
        // Where the element lies in the symbol's coordinates (SVG user units, which are pixels).
        Rectangle bounds;
    };

    // Reads an SVG file; nullptr with `error` set when it is missing, not a drawing, or has an element reaching
    // beyond a million units from the origin.
    static std::shared_ptr<ArtDocument> load(const std::string& path, std::string& error);

    const std::vector<Element>& elements() const { return m_elements; }

    // The element's picture at about `scale` device pixels per unit, and the scale it was made at (the next
    // cached step up, so that one picture serves a range of scales; less where that would make a side longer
    // than 4096 pixels). A null picture when there is nothing to draw.
    std::pair<const QImage*, double> picture(std::size_t element, double scale);
    // Alpha of the element's own-size picture at a point of the element's coordinates (0 outside).
    int alphaAt(std::size_t element, double x, double y);

    std::size_t rasterisedCount() const { return m_cache.size(); }
    int largestPictureSide() const;

private:
    ArtDocument() = default;

    bool parse(const std::string& bytes, std::string& error);
    const QImage& rasterise(std::size_t element, int step);

    QSvgRenderer m_renderer;
    std::vector<Element> m_elements;
    // The SVG ids the renderer knows the elements by (generated for elements without one).
    std::vector<std::string> m_renderIds;
    std::map<std::pair<std::size_t, int>, QImage> m_cache;
};

}  // namespace qm
