/*
 * Finds the node under a stage point by walking the tree from the last child to the first, so
 * later siblings win, and falls back to the stage itself. targetIn picks the node to report, while
 * covers only tells whether a subtree has something at the point. Both pass through openLocal,
 * which rules out hidden, clipped and masked nodes. The point stays in stage coordinates all the
 * way down; the matrix is what grows with each level.
 */
#include "platform/input/HitTester.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace qm {

// Hit testing only reads the tree (no listener runs), so children are walked in place.
DisplayObject* HitTester::targetAt(Stage& stage, const Point& stagePoint)
{
    // Outside the window nothing is shown, so nothing there can be pointed at.
    if (!isOnStage(stage, stagePoint)) return &stage;
    const Matrix world = stage.matrix();
    const std::vector<DisplayObjectPtr>& children = stage.children();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (DisplayObject* hit = targetIn(**child, world * (*child)->matrix(), stagePoint)) return hit;
    }
    return &stage;
}

bool HitTester::isOnStage(const Stage& stage, const Point& p)
{
    // The right and bottom edges are outside: at width 800, x = 799.5 is on the stage and 800 is
    // not.
    return p.x >= 0 && p.y >= 0 && p.x < stage.stageWidth() && p.y < stage.stageHeight();
}

DisplayObject* HitTester::targetIn(DisplayObject& node, const Matrix& world, const Point& p)
{
    const std::optional<Point> local = openLocal(node, world, p, false);
    if (!local) return nullptr;
    auto* container = dynamic_cast<DisplayObjectContainer*>(&node);
    if (container && container->mouseChildren()) {
        const std::vector<DisplayObjectPtr>& children = container->children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            // A child serving as its parent's hit area is not a target itself; it counts through
            // ownShapeHit, as the parent.
            if (isHitAreaOf(**child, node)) continue;
            if (DisplayObject* hit = targetIn(**child, world * (*child)->matrix(), p)) return hit;
        }
        // Reached when no child was hit. With the mouse disabled the container gives null, so
        // siblings before it are still tried, though its children could have been hit.
        return node.mouseEnabled() && ownShapeHit(node, *local, p) ? &node : nullptr;
    }
    // With mouseChildren off, a hit anywhere in the subtree reports this node, whatever the
    // descendants' own mouse settings.
    return node.mouseEnabled() && covers(node, world, p, false) ? &node : nullptr;
}

bool HitTester::covers(const DisplayObject& node, const Matrix& world, const Point& p, bool standIn)
{
    const std::optional<Point> local = openLocal(node, world, p, standIn);
    if (!local) return false;
    if (ownShapeHit(node, *local, p)) return true;
    const auto* container = dynamic_cast<const DisplayObjectContainer*>(&node);
    if (!container) return false;
    for (const DisplayObjectPtr& child : container->children()) {
        if (isHitAreaOf(*child, node)) continue;
        if (covers(*child, world * child->matrix(), p, false)) return true;
    }
    return false;
}

bool HitTester::ownShapeHit(const DisplayObject& node, const Point& local, const Point& p)
{
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    const DisplayObject* area = sprite ? sprite->hitArea() : nullptr;
    if (!area) return node.hitTestContent(local);
    // The hit area replaces the node's own content, not its children. It may sit elsewhere in the
    // tree, so its own full matrix is used with the stage point.
    return covers(*area, area->concatenatedMatrix(), p, true);
}

std::optional<Point> HitTester::openLocal(const DisplayObject& node, const Matrix& world, const Point& p,
                                          bool standIn)
{
    // A node standing in as a mask or hit area counts even when invisible; without the exemption a
    // mask would rule itself out here.
    if (!standIn && (!node.visible() || node.isMaskOfAnother())) return std::nullopt;
    const std::optional<Matrix> inverse = world.inverted();
    // A matrix without an inverse, such as one with a scale of 0, leaves no local point to test.
    if (!inverse) return std::nullopt;
    const Point local = inverse->map(p);
    // The clip rectangle is in the node's own space, hence the local point; the mask below has its
    // own matrix and takes the stage point.
    if (node.clipRect() && !node.clipRect()->contains(local.x, local.y)) return std::nullopt;
    if (!maskAdmits(node, p)) return std::nullopt;
    return local;
}

bool HitTester::maskAdmits(const DisplayObject& node, const Point& p)
{
    const DisplayObject* mask = node.mask();
    return !mask || covers(*mask, mask->concatenatedMatrix(), p, true);
}

bool HitTester::isHitAreaOf(const DisplayObject& child, const DisplayObject& parent)
{
    const auto* sprite = dynamic_cast<const Sprite*>(&parent);
    return sprite && sprite->hitArea() == &child;
}

}  // namespace qm
