/*
 * Builds a picture by running a recipe's steps one after another over a transparent canvas. Each
 * step asks for one or two named groups; a group is cut out of the template, rendered at full
 * canvas size and cached, so later steps and later recipes on the same painter reuse it. Since all
 * groups share one canvas, they line up without any offsets.
 */
#include "SvgLayerPainter.h"

#include "OutlineRing.h"

#include <QPainter>
#include <QSvgRenderer>

#include <pugixml.hpp>

#include <sstream>

namespace qm {

namespace {

// The template with only the top-level groups marked `name`, so each group renders alone on the
// shared canvas.
bool selectGroup(const std::string& svg, const std::string& name, std::string& out, bool& found, std::string& error)
{
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(svg.data(), svg.size());
    if (!parsed) {
        error = std::string("art template is not well-formed: ") + parsed.description();
        return false;
    }
    pugi::xml_node root = doc.document_element();
    found = false;
    for (pugi::xml_node child = root.first_child(); child;) {
        // Fetched before the child may be removed, since a removed node can no longer lead to its
        // sibling.
        const pugi::xml_node next = child.next_sibling();
        const pugi::xml_attribute mark = child.attribute("layer");
        // Children without a mark, such as shared definitions, stay in every selection; marks on
        // deeper nodes are not looked at.
        if (mark) {
            if (name == mark.value()) {
                found = true;
                child.remove_attribute(mark);
            } else {
                root.remove_child(child);
            }
        }
        child = next;
    }
    std::ostringstream stream;
    doc.save(stream, "", pugi::format_raw);
    out = stream.str();
    return true;
}

QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawOver(QImage& target, const QImage& picture)
{
    QPainter painter(&target);
    painter.drawImage(0, 0, picture);
}

}  // namespace

SvgLayerPainter::SvgLayerPainter(std::string svg, QSize size, double outlineWidth, QColor outlineColor)
    : m_svg(std::move(svg)), m_size(size), m_outlineWidth(outlineWidth), m_outlineColor(outlineColor)
{
}

// The pointer refers into m_groups and stays valid while other groups are added, because std::map
// does not move its elements. On failure it is null, with `error` set and nothing cached.
const QImage* SvgLayerPainter::group(const std::string& name, std::string& error)
{
    const auto cached = m_groups.find(name);
    if (cached != m_groups.end())
        return &cached->second;
    std::string selected;
    bool found = false;
    if (!selectGroup(m_svg, name, selected, found, error))
        return nullptr;
    if (!found) {
        error = "no group marked layer=\"" + name + "\"";
        return nullptr;
    }
    QSvgRenderer renderer(QByteArray::fromStdString(selected));
    if (!renderer.isValid()) {
        error = "art template does not render";
        return nullptr;
    }
    QImage image = blank(m_size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(m_size)));
    // Painting has to end before the image is moved into the cache.
    painter.end();
    return &m_groups.emplace(name, std::move(image)).first->second;
}

bool SvgLayerPainter::step(const std::string& token, QImage& out, std::string& error)
{
    // Tested first, so the rest of the token is read as a group and a colour.
    // "outline:fill:#ff0000" leaves "fill:#ff0000", which splits at the colon into group "fill"
    // and its own colour; without a colon the painter's default applies.
    if (token.rfind("outline:", 0) == 0) {
        std::string source = token.substr(8);
        QColor color = m_outlineColor;
        const auto colon = source.find(':');
        if (colon != std::string::npos) {
            color = QColor(QString::fromStdString(source.substr(colon + 1)));
            source = source.substr(0, colon);
        }
        const QImage* silhouette = group(source, error);
        if (!silhouette)
            return false;
        drawOver(out, OutlineRing::make(*silhouette, m_outlineWidth, color));
        return true;
    }
    if (token[0] == '-') {
        const QImage* hole = group(token.substr(1), error);
        if (!hole)
            return false;
        QPainter painter(&out);
        // Takes away alpha in proportion to the hole's alpha. Only what earlier steps drew is
        // affected; later steps can paint over the gap.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.drawImage(0, 0, *hole);
        return true;
    }
    const auto at = token.find('@');
    const QImage* picture = group(token.substr(0, at), error);
    if (!picture)
        return false;
    if (at == std::string::npos) {
        drawOver(out, *picture);
        return true;
    }
    const QImage* clip = group(token.substr(at + 1), error);
    if (!clip)
        return false;
    // Clipping works on a copy, as the cached group must stay whole for other steps.
    QImage clipped = *picture;
    QPainter painter(&clipped);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, *clip);
    painter.end();
    drawOver(out, clipped);
    return true;
}

bool SvgLayerPainter::paint(const std::string& recipe, QImage& out, std::string& error)
{
    // An empty recipe therefore succeeds with a fully transparent picture, while a failing step
    // leaves `out` with the steps before it.
    out = blank(m_size);
    std::istringstream steps(recipe);
    std::string token;
    while (steps >> token) {
        if (!step(token, out, error)) {
            error = "step '" + token + "': " + error;
            return false;
        }
    }
    return true;
}

}  // namespace qm
