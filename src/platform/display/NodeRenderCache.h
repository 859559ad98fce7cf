#pragma once

#include "platform/display/ColorTransform.h"
#include "platform/display/Matrix.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qm {

class DisplayObject;

// What the renderer keeps in a node's render-cache slot between frames.
struct NodeRenderCache {
    // A mask that a rendering depended on, as it was then (device matrix in the target's pixels).
    struct MaskUse {
        std::weak_ptr<DisplayObject> mask;
        std::uint64_t stamp = 0;
        Matrix device;
    };

    // The finished offscreen rendering of a node with filters, a mask or group opacity.
    struct Layer {
        QImage image;
        QRect area;
        Matrix device;
        ColorTransform colorTransform;
        std::vector<MaskUse> masks;
    };

    // A bitmap's pixels passed through a colour transform.
    struct Recoloured {
        QImage image;
        std::uint64_t sourceStamp = 0;
        ColorTransform colorTransform;
    };

    std::optional<Layer> layer;
    std::optional<Recoloured> recoloured;
    // Set anew whenever this node, used as a mask, is found changed.
    std::uint64_t maskStamp = 0;

    static NodeRenderCache& of(DisplayObject& node);
    // A value never handed out before (shared by mask stamps and bitmap change stamps).
    static std::uint64_t nextStamp();
};

}  // namespace qm
