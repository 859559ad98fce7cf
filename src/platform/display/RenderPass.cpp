/*
 * Paints a display tree into an image by walking it from the root, handing the combined matrix,
 * colour and opacity down from parent to child. Nodes that can be painted directly go straight to
 * the painter; those with filters, a mask or a shared fade are first drawn into a layer of their
 * own, which is then painted as one picture. With caching on, a layer stays with its node and is
 * reused while nothing it depends on has changed, the masks used inside it included. Cached
 * positions have m_offset added, so that they can be compared between frames.
 */
#include "platform/display/RenderPass.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/BitmapDataImage.h"
#include "platform/display/BitmapPainter.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Filter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/PixelEffects.h"
#include "platform/display/RenderContext.h"
#include "platform/display/Shape.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qm {

namespace {

QTransform toTransform(const Matrix& m)
{
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// Rounds outwards, so that partly covered pixels count: x = 1.2 with width 2 ends at 3.2 and gives
// pixels 1 to 3.
QRect toPixels(const Rectangle& r)
{
    if (r.isEmpty()) return {};
    return QRectF(r.x, r.y, r.width, r.height).toAlignedRect();
}

// The translation stands on the left and so acts after `m`: `by` is in device pixels and is not
// scaled or rotated by `m`.
Matrix shifted(const Matrix& m, const QPoint& by)
{
    return Matrix::translation(by.x(), by.y()) * m;
}

// Margins add up because each filter works on the result of the one before: 3 and 4 pixels reach
// 7.
int filterMargin(const DisplayObject& node)
{
    int margin = 0;
    for (const auto& filter : node.filters()) margin += PixelEffects::margin(*filter);
    return margin;
}

Rectangle grown(const Rectangle& r, double by)
{
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

bool keepsClear(const ColorTransform& color)
{
    return (color.apply(0) >> 24) == 0;
}

// Whether the filters leave transparent black as it is, so that the clear parts of a drawing need no layer.
bool keepsClear(const std::vector<std::shared_ptr<Filter>>& filters)
{
    // A filter of a kind not named here counts as changing clear pixels, which costs a larger
    // layer but loses nothing. An empty list keeps them clear.
    return std::all_of(filters.begin(), filters.end(), [](const std::shared_ptr<Filter>& filter) {
        if (dynamic_cast<const GlowFilter*>(filter.get())) return true;
        const auto* matrix = dynamic_cast<const ColorMatrixFilter*>(filter.get());
        return matrix && (matrix->apply(0) >> 24) == 0;
    });
}

// Bounds of what the node's own content draws, in the frame's pixels. With its colours known (`color`), a
// bitmap counts only its visible pixels, grown by a source pixel for smoothing and two frame pixels for
// snapping, as long as its colours keep clear pixels clear. `target`'s own pixels are never scanned: they are
// being drawn.
Rectangle contentDeviceBounds(const DisplayObject& node, const Matrix& device, const ColorTransform* color,
                              const QImage& target)
{
    const Rectangle content = node.contentBounds();
    if (content.isEmpty()) return {};
    const Rectangle full = device.mapRect(content);
    const auto* bitmap = dynamic_cast<const Bitmap*>(&node);
    if (!color || !bitmap || !keepsClear(*color)) return full;
    const BitmapData& data = *bitmap->bitmapData();
    if (&BitmapDataImage::image(data) == &target) return full;
    const Rectangle visible = data.visibleBounds();
    if (visible.isEmpty()) return {};
    // The inner growth is in bitmap pixels and scales with the node, the outer one does not. At
    // scale 3, visible pixels 10 to 14 become 9 to 15, then 27 to 45, then 25 to 47. The last step
    // keeps the growth inside the whole bitmap.
    return grown(device.mapRect(grown(visible, 1)), 2).intersected(full);
}

// Bounds of what the node draws, in the frame's pixels, filters included; tight around the visible pixels of
// bitmaps when `color` (the node's colours) is given.
Rectangle deviceBounds(const DisplayObject& node, const Matrix& device, std::optional<ColorTransform> color,
                       const QImage& target)
{
    // Such a filter can make clear pixels show, so full bounds are needed. Dropping the colour
    // here drops it for the whole subtree, since children get theirs from it.
    if (color && !keepsClear(node.filters())) color.reset();
    Rectangle bounds = contentDeviceBounds(node, device, color ? &*color : nullptr, target);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&node)) {
        for (const DisplayObjectPtr& child : container->children()) {
            if (!child->visible() || child->isMaskOfAnother()) continue;
            std::optional<ColorTransform> childColor;
            if (color) childColor = color->concat(child->colorTransform());
            bounds = bounds.united(deviceBounds(*child, device * child->matrix(), childColor, target));
        }
    }
    // The clip comes before the margin, as in buildLayer, where filters run on content already
    // clipped. A glow may therefore reach outside the clip: a width of 100 with margin 4 gives
    // 108.
    if (node.clipRect()) bounds = bounds.intersected(device.mapRect(*node.clipRect()));
    const int margin = filterMargin(node);
    if (margin > 0 && !bounds.isEmpty()) bounds = grown(bounds, margin);
    return bounds;
}

// Whether the node holds more than one thing that draws, so that a partial alpha must fade them as one.
int drawingParts(const DisplayObject& node, int enough)
{
    // Counting stops once `enough` is reached, and children get only the number still lacking, so
    // a large tree is not walked to its end. The result tells whether there are enough parts, not
    // how many there are.
    int parts = node.contentBounds().isEmpty() ? 0 : 1;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&node)) {
        for (const DisplayObjectPtr& child : container->children()) {
            if (parts >= enough) break;
            if (child->visible() && !child->isMaskOfAnother()) parts += drawingParts(*child, enough - parts);
        }
    }
    return parts;
}

// Two overlapping opaque parts painted singly at alpha 0.5 would cover 0.75 where they overlap;
// through a layer they cover 0.5 throughout. A single part needs no layer, as the painter's
// opacity gives the same result.
bool needsLayer(const DisplayObject& node)
{
    return !node.filters().empty() || node.mask() || (node.alpha() < 1 && drawingParts(node, 2) > 1);
}

// The tolerance absorbs rounding from multiplied matrices: 2.9999999 counts as whole, 3.001 does
// not.
bool isWhole(double value)
{
    return std::abs(value - std::round(value)) < 1e-6;
}

// Marks hidden descendants too, which renderChild leaves unmarked when it skips them.
void markSubtreeRendered(DisplayObject& node)
{
    node.markRendered();
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&node)) {
        for (const DisplayObjectPtr& child : container->children()) markSubtreeRendered(*child);
    }
}

// Under a colour that keeps clear pixels clear only the visible pixels are copied and recoloured.
const QImage& recolouredPixels(const Bitmap& bitmap, const ColorTransform& color)
{
    // The cache slot is the renderer's scratch space, not part of the node's state.
    NodeRenderCache& cache = NodeRenderCache::of(const_cast<Bitmap&>(bitmap));
    const BitmapData& data = *bitmap.bitmapData();
    // The copy is redone when the bitmap's stamp or the colour differs from what it was made with.
    // Only one colour is kept per bitmap node.
    if (!cache.recoloured || cache.recoloured->sourceStamp != data.changeStamp() ||
        cache.recoloured->colorTransform != color) {
        const QImage& picture = BitmapDataImage::image(data);
        const bool clearStays = keepsClear(color);
        const QRect area = clearStays ? BitmapPainter::visiblePixels(data) : picture.rect();
        QImage image = clearStays ? BitmapDataImage::visiblePart(picture, area) : picture.copy();
        PixelEffects::applyColorTransform(image, color, area);
        cache.recoloured = NodeRenderCache::Recoloured{std::move(image), data.changeStamp(), color};
    }
    // The reference points into the node's cache and holds until the entry is next replaced, so
    // paint with it at once.
    return cache.recoloured->image;
}

}  // namespace

RenderPass::RenderPass(QImage& target, const QRect& area, const DisplayObject& root, const Matrix& base,
                       bool useCache, bool smoothing)
    : m_target(target),
      m_area(area),
      m_root(root),
      m_base(base),
      m_rootInverse(root.concatenatedMatrix().inverted()),
      m_useCache(useCache),
      m_smoothing(smoothing)
{
    // The bottom collector stays for the whole pass and so gathers the masks used at any depth.
    m_collectors.push_back(&m_masksUsed);
}

// With caching off, kept layers, mask stamps and rendered marks are left alone, so drawing a
// subtree on the side does not disturb a later cached pass.
void RenderPass::drawSubtree(QImage& target, const QRect& area, const DisplayObject& source, const Matrix& matrix,
                             const ColorTransform& colorTransform, bool smoothing)
{
    RenderPass pass(target, area, source, matrix, false, smoothing);
    pass.run(colorTransform);
}

// Starts below the steps that apply a node's own settings: the root's matrix, alpha, clip, filters
// and mask are not used, and m_base and `colorTransform` stand in for its place and colour.
void RenderPass::run(const ColorTransform& colorTransform)
{
    QPainter painter(&m_target);
    painter.setClipRect(m_area);
    renderUnclipped(m_root, painter, m_base, colorTransform, 1);
}

void RenderPass::renderChild(DisplayObject& node, QPainter& painter, const Matrix& parentDevice,
                             const ColorTransform& parentColor, double parentOpacity)
{
    // A node serving as a mask is not drawn in its place in the tree; applyMask draws it through
    // renderResolved, which does not make this check.
    if (!node.visible() || node.isMaskOfAnother() || node.alpha() <= 0) return;
    renderResolved(node, painter, parentDevice * node.matrix(), parentColor.concat(node.colorTransform()),
                   parentOpacity * node.alpha());
    // Marked after drawing, because reusableLayer asks for the node's dirty state on the way.
    if (m_useCache) node.markRendered();
}

void RenderPass::renderResolved(DisplayObject& node, QPainter& painter, const Matrix& device,
                                const ColorTransform& color, double opacity)
{
    if (needsLayer(node)) {
        renderLayered(node, painter, device, color, opacity);
    } else {
        renderBody(node, painter, device, color, opacity);
    }
}

void RenderPass::renderBody(const DisplayObject& node, QPainter& painter, const Matrix& device,
                            const ColorTransform& color, double opacity)
{
    const auto& clip = node.clipRect();
    if (!clip) {
        renderUnclipped(node, painter, device, color, opacity);
        return;
    }
    painter.save();
    // The clip rectangle is read in the painter's current coordinates, so the transform must be
    // set first; a rotated node then gets a rotated clip. Intersecting keeps the clips of outer
    // nodes, and restore() lifts this one before the next sibling.
    painter.setTransform(toTransform(device));
    painter.setClipRect(QRectF(clip->x, clip->y, clip->width, clip->height), Qt::IntersectClip);
    renderUnclipped(node, painter, device, color, opacity);
    painter.restore();
}

void RenderPass::renderUnclipped(const DisplayObject& node, QPainter& painter, const Matrix& device,
                                 const ColorTransform& color, double opacity)
{
    renderContent(node, painter, device, color, opacity);
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&node)) {
        for (const DisplayObjectPtr& child : container->children()) renderChild(*child, painter, device, color, opacity);
    }
}

void RenderPass::renderContent(const DisplayObject& node, QPainter& painter, const Matrix& device,
                               const ColorTransform& color, double opacity)
{
    if (node.contentBounds().isEmpty()) return;
    // Transform and opacity are set afresh for each content, since the painter is shared and still
    // holds those of the node drawn before.
    painter.setTransform(toTransform(device));
    painter.setOpacity(opacity);
    RenderContext context(painter, m_smoothing);
    if (color.isIdentity()) {
        node.renderContent(context);
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&node)) {
        BitmapPainter::paint(*bitmap, painter, recolouredPixels(*bitmap, color), m_smoothing, keepsClear(color));
    } else if (const auto* shape = dynamic_cast<const Shape*>(&node)) {
        shape->graphics().render(context, color);
    } else {
        renderRecolouredContent(node, painter, device, color, opacity);
    }
}

void RenderPass::renderRecolouredContent(const DisplayObject& node, QPainter& painter, const Matrix& device,
                                         const ColorTransform& color, double opacity)
{
    // Fallback for content that cannot take a colour itself: it is drawn plainly into a layer,
    // recoloured there and then painted. Only the part inside the frame is made.
    const QRect area = toPixels(device.mapRect(node.contentBounds())).intersected(m_area);
    if (area.isEmpty()) return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(0);
    {
        // This painter must end before the layer's pixels are changed directly, hence the inner
        // block.
        QPainter layerPainter(&layer);
        layerPainter.setTransform(toTransform(shifted(device, -area.topLeft())));
        RenderContext context(layerPainter, m_smoothing);
        node.renderContent(context);
    }
    PixelEffects::applyColorTransform(layer, color);
    painter.resetTransform();
    painter.setOpacity(opacity);
    painter.drawImage(area.topLeft(), layer);
}

void RenderPass::renderLayered(DisplayObject& node, QPainter& painter, const Matrix& device,
                               const ColorTransform& color, double opacity)
{
    const int margin = filterMargin(node);
    // The frame is widened by the margin because content just outside it can still throw a glow
    // into it.
    const QRect area = toPixels(deviceBounds(node, device, color, m_target))
                           .intersected(m_area.adjusted(-margin, -margin, margin, margin));
    NodeRenderCache* cache = m_useCache ? &NodeRenderCache::of(node) : nullptr;
    if (area.isEmpty()) {
        if (cache) cache->layer.reset();
        return;
    }
    QPoint shift;
    // Matrix and area are compared with m_offset added, so a layer is still found when an
    // enclosing layer has begun at another pixel.
    const Layer* layer =
        cache ? reusableLayer(node, shifted(device, m_offset), color, area.translated(m_offset), shift) : nullptr;
    std::optional<Layer> fresh;
    if (layer) {
        // A reused layer does not run applyMask, so its masks are reported here, moved along with
        // it. Without this an enclosing layer would not notice when one of them changes.
        for (const MaskUse& use : layer->masks) noteMaskUse({use.mask, use.stamp, shifted(use.device, shift)});
    } else {
        fresh = buildLayer(node, device, color, area);
        if (cache) cache->layer = std::move(fresh);
        // With a cache, `fresh` has been moved from and the layer must be read from the cache.
        layer = cache ? &*cache->layer : &*fresh;
    }
    painter.resetTransform();
    painter.setOpacity(opacity);
    painter.drawImage(area.topLeft(), layer->image);
}

const RenderPass::Layer* RenderPass::reusableLayer(DisplayObject& node, const Matrix& absoluteDevice,
                                                   const ColorTransform& color, const QRect& absoluteArea,
                                                   QPoint& shift) const
{
    const NodeRenderCache& cache = NodeRenderCache::of(node);
    if (node.isContentDirty() || !cache.layer) return nullptr;
    const Layer& layer = *cache.layer;
    const Matrix& was = layer.device;
    // A node moved from tx 10.25 to 13.25 has dx = 3 and keeps its pixels; at 13.5 dx is 3.25, and
    // edges would fall differently on the pixel grid.
    const double dx = absoluteDevice.tx - was.tx;
    const double dy = absoluteDevice.ty - was.ty;
    // Moving by whole pixels keeps the layer's pixels; any other change of the transform redraws it.
    if (absoluteDevice.a != was.a || absoluteDevice.b != was.b || absoluteDevice.c != was.c ||
        absoluteDevice.d != was.d || !isWhole(dx) || !isWhole(dy)) {
        return nullptr;
    }
    shift = QPoint(static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)));
    // The area also differs when the frame cuts off another part than before, and then the kept
    // image lacks pixels or has too many. `shift` has meaning only when a layer is returned.
    if (layer.area.translated(shift) != absoluteArea || layer.colorTransform != color) return nullptr;
    for (const MaskUse& use : layer.masks) {
        const auto mask = use.mask.lock();
        // The dirty state alone is not enough: a mask may have changed and been drawn again since
        // this layer was built, and then only its stamp tells.
        if (!mask || mask->isRenderDirty() || NodeRenderCache::of(*mask).maskStamp != use.stamp) return nullptr;
        const auto device = maskDevice(*mask);
        // The mask must have moved by the same whole pixels as the layer, or it would now cut
        // elsewhere.
        if (!device || !(*device == shifted(use.device, shift))) return nullptr;
    }
    return &layer;
}

RenderPass::Layer RenderPass::buildLayer(DisplayObject& node, const Matrix& device, const ColorTransform& color,
                                         const QRect& area)
{
    Layer layer{QImage(area.size(), QImage::Format_ARGB32_Premultiplied), area.translated(m_offset),
                shifted(device, m_offset), color, {}};
    layer.image.fill(0);
    // From here until the pop, masks used by this node or inside its subtree are recorded in the
    // layer. The pop must come before the return, as the collector points into a local.
    m_collectors.push_back(&layer.masks);
    inFrame(area, [&] {
        QPainter layerPainter(&layer.image);
        // Drawn at full opacity; renderLayered applies the opacity when it paints the layer, so
        // the kept pixels do not depend on it.
        renderBody(node, layerPainter, shifted(device, -area.topLeft()), color, 1);
    });
    for (const auto& filter : node.filters()) PixelEffects::apply(layer.image, *filter);
    // The mask comes after the filters and so cuts their glow as well.
    if (DisplayObject* mask = node.mask()) applyMask(layer.image, *mask, area);
    m_collectors.pop_back();
    return layer;
}

void RenderPass::applyMask(QImage& layer, DisplayObject& mask, const QRect& area)
{
    // A mask that (through other masks) masks itself is left out rather than drawn without end.
    if (std::find(m_activeMasks.begin(), m_activeMasks.end(), &mask) != m_activeMasks.end()) return;
    NodeRenderCache& cache = NodeRenderCache::of(mask);
    // Must precede noteMaskUse, which records the stamp, and markSubtreeRendered at the end. Zero
    // means that the mask has no stamp yet.
    if (m_useCache && (mask.isRenderDirty() || cache.maskStamp == 0)) cache.maskStamp = NodeRenderCache::nextStamp();
    const auto device = maskDevice(mask);
    noteMaskUse({mask.weak_from_this(), cache.maskStamp, device.value_or(Matrix{})});
    QImage coverage(layer.size(), QImage::Format_ARGB32_Premultiplied);
    coverage.fill(0);
    // Without a position the coverage stays clear, and the layer is wiped completely.
    if (device) {
        m_activeMasks.push_back(&mask);
        inFrame(area, [&] {
            QPainter maskPainter(&coverage);
            // maskDevice gives a position free of m_offset's shift, which is taken off here for
            // the current frame. The mask's own colour and alpha count, those of its parents do
            // not.
            renderResolved(mask, maskPainter, shifted(*device, -m_offset), mask.colorTransform(), mask.alpha());
        });
        m_activeMasks.pop_back();
        if (m_useCache) markSubtreeRendered(mask);
    }
    PixelEffects::applyCoverage(layer, coverage);
}

std::optional<Matrix> RenderPass::maskDevice(const DisplayObject& mask) const
{
    return maskDevice(mask, m_root, m_base, m_rootInverse);
}

std::optional<Matrix> RenderPass::maskDevice(const DisplayObject& mask, const DisplayObject& root, const Matrix& base,
                                             const std::optional<Matrix>& rootInverse)
{
    if (&mask == &root) return base;
    Matrix toRoot = mask.matrix();
    for (const DisplayObject* node = mask.parent(); node; node = node->parent()) {
        // `toRoot` leaves out the root's own matrix, because `base` takes its place. This path
        // needs no inverse and so works for a root that has none.
        if (node == &root) return base * toRoot;
        toRoot = node->matrix() * toRoot;
    }
    if (!rootInverse) return std::nullopt;
    // For a mask outside the root's subtree: up to the top of the tree, back down into the root's
    // coordinates, then into the frame.
    return base * *rootInverse * mask.concatenatedMatrix();
}

void RenderPass::noteMaskUse(const MaskUse& use)
{
    // Goes to all open collectors, not just the innermost: a layer around a masked one holds its
    // pixels too and must be rebuilt when that mask changes.
    for (std::vector<MaskUse>* collector : m_collectors) collector->push_back(use);
}

}  // namespace qm
