#include "platform/media/ArtDocument.h"

#include <QPainter>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace qm {

namespace {

// Scales are cached in quarter steps of a doubling, so that a tweened scale reuses a handful of pictures.
constexpr int STEPS_PER_DOUBLING = 4;
constexpr int MIN_STEP = -4 * STEPS_PER_DOUBLING;
constexpr int MAX_STEP = 4 * STEPS_PER_DOUBLING;
// Keeps a symbol drawn at an absurd scale, or an absurdly large symbol at any scale, from taking all memory.
constexpr double MAX_PICTURE_SIDE = 4096;
// Far beyond any drawn symbol; an element reaching further is refused, so that no position or size taken from
// the file can overflow the display tree's or the painter's arithmetic.
constexpr double MAX_COORDINATE = 1'000'000;

const std::set<std::string, std::less<>> RENDERED_ELEMENTS = {
    "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon", "text", "image", "use", "switch",
};

std::string_view localName(const pugi::xml_node& node)
{
    const std::string_view name = node.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

double stepScale(int step)
{
    return std::exp2(static_cast<double>(step) / STEPS_PER_DOUBLING);
}

double longerSide(const Rectangle& bounds)
{
    return std::max(bounds.width, bounds.height);
}

// The smallest cached step at or above `scale` that keeps the picture within the size limit.
int stepFor(double scale, const Rectangle& bounds)
{
    int step = static_cast<int>(std::ceil(std::log2(scale) * STEPS_PER_DOUBLING - 1e-9));
    step = std::clamp(step, MIN_STEP, MAX_STEP);
    while (step > MIN_STEP && longerSide(bounds) * stepScale(step) > MAX_PICTURE_SIDE) --step;
    return step;
}

// The scale a step's picture is made at: the step's own, less where even the smallest step would exceed the
// size limit.
double pictureScale(int step, const Rectangle& bounds)
{
    const double side = longerSide(bounds);
    return side * stepScale(step) > MAX_PICTURE_SIDE ? MAX_PICTURE_SIDE / side : stepScale(step);
}

int pictureSide(double extent)
{
    return static_cast<int>(std::min(std::ceil(extent), MAX_PICTURE_SIDE));
}

bool isWithinReach(const QRectF& box)
{
    return std::abs(box.left()) <= MAX_COORDINATE && std::abs(box.right()) <= MAX_COORDINATE &&
           std::abs(box.top()) <= MAX_COORDINATE && std::abs(box.bottom()) <= MAX_COORDINATE;
}

bool readFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::set<std::string> allIds(const pugi::xml_document& document)
{
    std::set<std::string> ids;
    for (const pugi::xpath_node& found : document.select_nodes("//@id")) ids.insert(found.attribute().value());
    return ids;
}

std::string freshId(std::set<std::string>& taken)
{
    for (std::size_t n = taken.size();; ++n) {
        std::string id = "qm-art-element-" + std::to_string(n);
        if (taken.insert(id).second) return id;
    }
}

}  // namespace

std::shared_ptr<ArtDocument> ArtDocument::load(const std::string& path, std::string& error)
{
    std::string bytes;
    if (!readFile(path, bytes)) {
        error = "cannot read " + path;
        return nullptr;
    }
    std::shared_ptr<ArtDocument> document(new ArtDocument);
    if (!document->parse(bytes, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    return document;
}

bool ArtDocument::parse(const std::string& bytes, std::string& error)
{
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(bytes.data(), bytes.size());
    const pugi::xml_node root = xml.document_element();
    if (!parsed || localName(root) != "svg") {
        error = parsed ? "not an SVG document" : std::string("not well-formed: ") + parsed.description();
        return false;
    }
    // The renderer draws single elements by id only, so every top-level element without a usable id of
    // its own gets a generated one; its name stays empty.
    std::set<std::string> taken = allIds(xml);
    std::set<std::string> used;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element || !RENDERED_ELEMENTS.contains(localName(child))) continue;
        const std::string name = child.attribute("id").value();
        std::string renderId = name;
        if (renderId.empty() || !used.insert(renderId).second) {
            renderId = freshId(taken);
            child.remove_attribute("id");
            child.append_attribute("id") = renderId.c_str();
        }
        m_elements.push_back({name, {}});
        m_renderIds.push_back(renderId);
    }
    std::ostringstream out;
    xml.save(out, "", pugi::format_raw);
    const std::string text = out.str();
    if (!m_renderer.load(QByteArray(text.data(), static_cast<qsizetype>(text.size()))) || !m_renderer.isValid()) {
        error = "the SVG renderer refused it";
        return false;
    }
    for (std::size_t i = 0; i < m_elements.size(); ++i) {
        const QString id = QString::fromStdString(m_renderIds[i]);
        const QRectF box = m_renderer.transformForElement(id).mapRect(m_renderer.boundsOnElement(id));
        if (!isWithinReach(box)) {
            error = "an element reaches beyond " + std::to_string(static_cast<int>(MAX_COORDINATE)) + " units";
            return false;
        }
        m_elements[i].bounds = {box.x(), box.y(), box.width(), box.height()};
    }
    return true;
}

std::pair<const QImage*, double> ArtDocument::picture(std::size_t element, double scale)
{
    const Rectangle& bounds = m_elements.at(element).bounds;
    const int step = stepFor(scale, bounds);
    return {&rasterise(element, step), pictureScale(step, bounds)};
}

int ArtDocument::alphaAt(std::size_t element, double x, double y)
{
    const auto [image, madeAt] = picture(element, 1);
    const double px = std::floor(x * madeAt);
    const double py = std::floor(y * madeAt);
    if (!(px >= 0 && px < image->width() && py >= 0 && py < image->height())) return 0;
    return qAlpha(image->pixel(static_cast<int>(px), static_cast<int>(py)));
}

int ArtDocument::largestPictureSide() const
{
    int side = 0;
    for (const auto& [key, image] : m_cache) side = std::max({side, image.width(), image.height()});
    return side;
}

const QImage& ArtDocument::rasterise(std::size_t element, int step)
{
    const auto key = std::make_pair(element, step);
    if (const auto found = m_cache.find(key); found != m_cache.end()) return found->second;
    const Rectangle& bounds = m_elements.at(element).bounds;
    const double scale = pictureScale(step, bounds);
    QImage image;
    if (!bounds.isEmpty()) {
        const QSizeF size(bounds.width * scale, bounds.height * scale);
        image = QImage(pictureSide(size.width()), pictureSide(size.height()), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        m_renderer.render(&painter, QString::fromStdString(m_renderIds[element]), QRectF(QPointF(0, 0), size));
    }
    return m_cache.emplace(key, std::move(image)).first->second;
}

}  // namespace qm
