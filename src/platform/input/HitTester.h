#pragma once

#include "platform/display/Matrix.h"

#include <optional>

namespace qm {

class DisplayObject;
class Stage;

// Finds the node that takes the pointer at a stage point. Hidden nodes and masks are skipped with their
// subtrees, clip rectangles and masks cut hits (a masked node misses where its mask has no drawing, as it is not
// drawn there), alpha is ignored. A node with mouseEnabled off passes the pointer through
// (its children may still take it); mouseChildren off makes the container the target for its whole subtree;
// a Sprite's hitArea stands in for the sprite's own drawing, works while hidden and is never a target itself.
class HitTester {
public:
    // The top-most node taking the pointer at `stagePoint`, or the stage when none does.
    static DisplayObject* targetAt(Stage& stage, const Point& stagePoint);
    // Whether the point lies within the stage's width and height.
    static bool isOnStage(const Stage& stage, const Point& p);

private:
    static DisplayObject* targetIn(DisplayObject& node, const Matrix& world, const Point& p);
    // Whether the point lies on the node's shape or its subtree's, whatever the pointer flags. A stand-in (a hit
    // area or a mask, which shape another node) counts while hidden and while it masks.
    static bool covers(const DisplayObject& node, const Matrix& world, const Point& p, bool standIn);
    static bool ownShapeHit(const DisplayObject& node, const Point& local, const Point& p);
    // The point in the node's space, when the node is open to hits there (shown, not a mask, inside its clip and
    // its mask's drawing).
    static std::optional<Point> openLocal(const DisplayObject& node, const Matrix& world, const Point& p,
                                          bool standIn);
    static bool maskAdmits(const DisplayObject& node, const Point& p);
    static bool isHitAreaOf(const DisplayObject& child, const DisplayObject& parent);
};

}  // namespace qm
