#pragma once

#include <memory>

namespace qm {

class BitmapData;
class Stage;

// Draws a stage into a bitmap, frame after frame, on the CPU. A frame in which nothing changed costs next to
// nothing and leaves the bitmap as it is; otherwise the whole frame is drawn again, but the offscreen
// renderings of nodes with filters, masks or group opacity are kept and reused while their subtree, their
// mask and their transform (up to a move by whole pixels) stay the same.
//
// Usage (host and tests): one Renderer per stage and target, `if (renderer.render(stage, frame)) show(frame);`
class Renderer {
public:
    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Draws the stage (background colour, then the tree) into `target`, which is made stage size times
    // `scale` first if it is not. Returns false, without touching `target`, when nothing changed since this
    // renderer's last frame into the same bitmap.
    bool render(Stage& stage, BitmapData& target, double scale = 1);

    // Makes the next render draw the frame even when nothing changed (the kept layers stay).
    void forgetFrame();

private:
    struct LastFrame;
    bool frameIsCurrent(const Stage& stage, const BitmapData& target, double scale) const;

    std::unique_ptr<LastFrame> m_last;
};

}  // namespace qm
