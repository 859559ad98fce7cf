/*
 * Redraws a whole frame only when the record of the previous one no longer matches. The record,
 * m_last, holds the target, its change stamp, the scale and the masks that the pass used;
 * frameIsCurrent compares it with the present state, and render replaces it after each drawing.
 */
#include "platform/display/Renderer.h"

#include "platform/display/BitmapDataImage.h"
#include "platform/display/RenderPass.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>

namespace qm {

// The target is kept for its address alone and is not read through this pointer.
struct Renderer::LastFrame {
    const BitmapData* target = nullptr;
    std::uint64_t targetStamp = 0;
    double scale = 1;
    std::vector<NodeRenderCache::MaskUse> masks;
};

Renderer::Renderer() : m_last(std::make_unique<LastFrame>()) {}

Renderer::~Renderer() = default;

bool Renderer::frameIsCurrent(const Stage& stage, const BitmapData& target, double scale) const
{
    if (stage.isRenderDirty() || m_last->target != &target || m_last->targetStamp != target.changeStamp() ||
        m_last->scale != scale) {
        return false;
    }
    // A mask may live outside the stage's tree or inside a hidden branch, so neither its changes nor the moves
    // of its ancestors need reach the stage.
    const Matrix base = Matrix::scaling(scale, scale);
    const std::optional<Matrix> stageInverse = stage.concatenatedMatrix().inverted();
    // One mask that is gone, is marked dirty, cannot be placed or lands elsewhere than recorded
    // makes the frame outdated.
    return std::none_of(m_last->masks.begin(), m_last->masks.end(), [&](const NodeRenderCache::MaskUse& use) {
        const auto mask = use.mask.lock();
        if (!mask || mask->isRenderDirty()) return true;
        const auto device = RenderPass::maskDevice(*mask, stage, base, stageInverse);
        return !device || !(*device == use.device);
    });
}

bool Renderer::render(Stage& stage, BitmapData& target, double scale)
{
    if (frameIsCurrent(stage, target, scale)) return false;
    QImage& image = BitmapDataImage::mutableImage(target);
    const QSize size(static_cast<int>(std::lround(stage.stageWidth() * scale)),
                     static_cast<int>(std::lround(stage.stageHeight() * scale)));
    // Sizes are rounded to the nearest pixel: a width of 333 at scale 1.5 is 499.5 and becomes
    // 500. A new image has undefined pixels until the fill below.
    if (image.size() != size) image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(qPremultiply(0xFF000000u | stage.color()));
    RenderPass pass(image, image.rect(), stage, Matrix::scaling(scale, scale), true, false);
    pass.run({});
    // The stamp recorded next is read after the pass, so it stands for the bitmap as this drawing
    // left it.
    stage.markRendered();
    *m_last = LastFrame{&target, target.changeStamp(), scale, pass.masksUsed()};
    return true;
}

void Renderer::forgetFrame()
{
    // Enough on its own: frameIsCurrent compares this with the address of a real bitmap, which is
    // never null.
    m_last->target = nullptr;
}

}  // namespace qm
