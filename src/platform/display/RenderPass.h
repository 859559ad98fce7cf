#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"
#include "platform/display/NodeRenderCache.h"

#include <QImage>
#include <QPainter>

#include <optional>
#include <vector>

namespace qm {

class DisplayObject;

// One drawing of a subtree into an image. The root is drawn in its own coordinates mapped by `base`: its own
// transform, alpha, visibility, colour transform, filters, mask and clip do not apply; every descendant's do.
// Nodes with filters, a mask or group opacity are drawn into layers and composited. With the cache on, the
// layers of unchanged nodes are kept between passes and nodes are marked rendered.
class RenderPass {
public:
    RenderPass(QImage& target, const QRect& area, const DisplayObject& root, const Matrix& base, bool useCache,
               bool smoothing);

    void run(const ColorTransform& colorTransform);
    // The masks the drawing depended on (including those inside reused layers).
    const std::vector<NodeRenderCache::MaskUse>& masksUsed() const { return m_masksUsed; }

    // Where a mask lands in the target's pixels when `root` is drawn through `base` (`rootInverse` undoes the
    // root's own concatenated transform); none when it cannot be placed.
    static std::optional<Matrix> maskDevice(const DisplayObject& mask, const DisplayObject& root, const Matrix& base,
                                            const std::optional<Matrix>& rootInverse);

    // The drawing of BitmapData::draw: no cache, nothing in the tree changes.
    static void drawSubtree(QImage& target, const QRect& area, const DisplayObject& source, const Matrix& matrix,
                            const ColorTransform& colorTransform, bool smoothing);

private:
    using Layer = NodeRenderCache::Layer;
    using MaskUse = NodeRenderCache::MaskUse;

    void renderChild(DisplayObject& node, QPainter& painter, const Matrix& parentDevice,
                     const ColorTransform& parentColor, double parentOpacity);
    void renderResolved(DisplayObject& node, QPainter& painter, const Matrix& device, const ColorTransform& color,
                        double opacity);
    void renderBody(const DisplayObject& node, QPainter& painter, const Matrix& device, const ColorTransform& color,
                    double opacity);
    // Content and children, without the node's own clip.
    void renderUnclipped(const DisplayObject& node, QPainter& painter, const Matrix& device,
                         const ColorTransform& color, double opacity);
    void renderContent(const DisplayObject& node, QPainter& painter, const Matrix& device,
                       const ColorTransform& color, double opacity);
    void renderRecolouredContent(const DisplayObject& node, QPainter& painter, const Matrix& device,
                                 const ColorTransform& color, double opacity);
    void renderLayered(DisplayObject& node, QPainter& painter, const Matrix& device, const ColorTransform& color,
                       double opacity);

    const Layer* reusableLayer(DisplayObject& node, const Matrix& absoluteDevice, const ColorTransform& color,
                               const QRect& absoluteArea, QPoint& shift) const;
    Layer buildLayer(DisplayObject& node, const Matrix& device, const ColorTransform& color, const QRect& area);
    void applyMask(QImage& layer, DisplayObject& mask, const QRect& area);
    std::optional<Matrix> maskDevice(const DisplayObject& mask) const;
    void noteMaskUse(const MaskUse& use);
    // Runs `draw` with `area` (in the current frame's pixels) as the frame: a layer's own pixels.
    template <class F>
    void inFrame(const QRect& area, F&& draw)
    {
        const QPoint outerOffset = m_offset;
        const QRect outerArea = m_area;
        m_offset += area.topLeft();
        m_area = QRect(QPoint(0, 0), area.size());
        draw();
        m_offset = outerOffset;
        m_area = outerArea;
    }

    QImage& m_target;
    // The area that is drawn, and where the current frame (target or layer) sits in the target's pixels.
    QRect m_area;
    QPoint m_offset;
    const DisplayObject& m_root;
    Matrix m_base;
    std::optional<Matrix> m_rootInverse;
    bool m_useCache;
    bool m_smoothing;
    std::vector<MaskUse> m_masksUsed;
    // The mask lists of the layers being built, innermost last; each mask used goes into all of them.
    std::vector<std::vector<MaskUse>*> m_collectors;
    std::vector<const DisplayObject*> m_activeMasks;
};

}  // namespace qm
