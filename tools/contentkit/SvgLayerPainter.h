#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <map>
#include <string>

namespace qm {

// Paints one layer picture from an art template whose top-level groups carry a `layer` word, by a
// recipe of space-separated steps drawn in order:
//   "fill"          the groups marked fill;
//   "shade@fill"    the groups marked shade, kept only where the fill groups cover (shading, patterns);
//   "outline:fill"  an even cartoon outline inside the edge of the fill groups (optional ":#rrggbb");
//   "-hole"         erases what the groups marked hole cover (cut-outs of mask pictures).
class SvgLayerPainter {
public:
    SvgLayerPainter(std::string svg, QSize size, double outlineWidth, QColor outlineColor);

    // False with `error` set when the template is not well-formed or a step names no group.
    bool paint(const std::string& recipe, QImage& out, std::string& error);

private:
    bool step(const std::string& token, QImage& out, std::string& error);
    const QImage* group(const std::string& name, std::string& error);

    std::string m_svg;
    QSize m_size;
    double m_outlineWidth;
    QColor m_outlineColor;
    std::map<std::string, QImage> m_groups;
};

}  // namespace qm
