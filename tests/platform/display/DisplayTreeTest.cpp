/*
 * Checks geometry, parent links and change tracking in a display tree without drawing a pixel.
 * Leaves of known size are placed in plain containers, transformed, and their points, bounds and
 * indices compared with values worked out by hand. Later cases follow what travels through the
 * tree: stage notices down to a leaf, and redraw marks up to an ancestor.
 */
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qm {
namespace {

// A leaf with a fixed content rectangle, enough to check transforms and bounds.
class Box : public DisplayObject {
public:
    Box(double w, double h) : m_rect{0, 0, w, h} {}
    Rectangle contentBounds() const override { return m_rect; }

private:
    Rectangle m_rect;
};

std::shared_ptr<DisplayObjectContainer> container()
{
    return std::make_shared<DisplayObjectContainer>();
}

TEST(DisplayTree, TransformIsTranslateRotateScale)
{
    auto box = std::make_shared<Box>(10, 10);
    box->setPosition(100, 50);
    box->setRotation(90);
    box->setScaleX(2);
    // Scaling comes first and moving last: (1, 0) doubles to (2, 0), the quarter turn with y
    // pointing down makes it (0, 2), and the position brings it to (100, 52). Another order gives
    // another point.
    const Point p = box->localToGlobal({1, 0});
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 52, 1e-9);
}

TEST(DisplayTree, NegativeScaleMirrorsAndBoundsStayPositive)
{
    auto parent = container();
    auto box = std::make_shared<Box>(20, 10);
    parent->addChild(box);
    box->setScaleX(-1);
    box->setX(30);
    // Mirroring maps x from 0..20 to -20..0, and the position of 30 shifts that to 10..30, so the
    // left edge is 10, not 30.
    const Rectangle b = box->getBounds(parent.get());
    EXPECT_EQ(b, (Rectangle{10, 0, 20, 10}));
    EXPECT_DOUBLE_EQ(box->width(), 20);
}

TEST(DisplayTree, GlobalToLocalInvertsNestedTransforms)
{
    auto outer = container();
    auto inner = container();
    outer->addChild(inner);
    outer->setPosition(10, 20);
    outer->setScale(2);
    inner->setRotation(30);
    inner->setX(5);
    const Point local{3, 4};
    const Point back = inner->globalToLocal(inner->localToGlobal(local));
    EXPECT_NEAR(back.x, 3, 1e-9);
    EXPECT_NEAR(back.y, 4, 1e-9);
}

TEST(DisplayTree, SetWidthScalesToParentSpaceSize)
{
    auto parent = container();
    auto box = std::make_shared<Box>(40, 10);
    parent->addChild(box);
    box->setWidth(100);
    box->setHeight(5);
    EXPECT_DOUBLE_EQ(box->scaleX(), 2.5);
    EXPECT_DOUBLE_EQ(box->scaleY(), 0.5);
    EXPECT_DOUBLE_EQ(box->width(), 100);
}

TEST(DisplayTree, ContainerBoundsUniteChildrenAndSkipZeroScale)
{
    auto parent = container();
    auto a = std::make_shared<Box>(10, 10);
    auto b = std::make_shared<Box>(10, 10);
    auto flat = std::make_shared<Box>(500, 500);
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(flat);
    b->setPosition(30, 40);
    // At its full size this child would stretch the union to 500 by 500; without it, `b` sets the
    // far corner at 30 + 10 and 40 + 10.
    flat->setScale(0);
    EXPECT_EQ(parent->getBounds(parent.get()), (Rectangle{0, 0, 40, 50}));
}

TEST(DisplayTree, ChildOrderAndReparenting)
{
    auto p1 = container();
    auto p2 = container();
    auto a = std::make_shared<Box>(1, 1);
    auto b = std::make_shared<Box>(1, 1);
    a->setName("a");
    p1->addChild(a);
    p1->addChild(b);
    EXPECT_EQ(p1->getChildIndex(a.get()), 0);
    p1->setChildIndex(a.get(), 1);
    EXPECT_EQ(p1->getChildAt(1), a);
    // Adding to a new parent also takes the child out of the old one, so the later removal from
    // `p1` finds nothing and returns null.
    p2->addChild(a);
    EXPECT_EQ(p1->numChildren(), 1);
    EXPECT_EQ(a->parent(), p2.get());
    EXPECT_EQ(p2->getChildByName("a"), a);
    EXPECT_EQ(p1->removeChild(a.get()), nullptr);
}

TEST(DisplayTree, RefusesToAddAnAncestor)
{
    auto outer = container();
    auto inner = container();
    outer->addChild(inner);
    // Accepting this would close a loop of parents, so the call returns null and leaves `outer`
    // without a parent.
    EXPECT_EQ(inner->addChild(outer), nullptr);
    EXPECT_EQ(outer->parent(), nullptr);
}

TEST(DisplayTree, StageNoticesReachTheWholeSubtree)
{
    Stage stage(100, 100);
    auto panel = container();
    auto leaf = std::make_shared<Box>(1, 1);
    panel->addChild(leaf);
    int addedToStage = 0;
    int removedFromStage = 0;
    ListenerOwner owner;
    leaf->addEventListener(Event::ADDED_TO_STAGE, owner, "added", [&](Event&) { ++addedToStage; });
    leaf->addEventListener(Event::REMOVED_FROM_STAGE, owner, "removed", [&](Event&) { ++removedFromStage; });
    stage.addChild(panel);
    EXPECT_EQ(addedToStage, 1);
    EXPECT_EQ(leaf->stage(), &stage);
    stage.removeChild(panel.get());
    EXPECT_EQ(removedFromStage, 1);
    EXPECT_EQ(leaf->stage(), nullptr);
}

TEST(DisplayTree, MaskIsForgottenWhenItGoesAway)
{
    auto masked = std::make_shared<Box>(10, 10);
    auto mask = std::make_shared<Box>(5, 5);
    masked->setMask(mask);
    EXPECT_EQ(masked->mask(), mask.get());
    EXPECT_TRUE(mask->isMaskOfAnother());
    // This drops the last owner. The masked object does not keep its mask alive, so its pointer
    // must turn null instead of dangling.
    mask.reset();
    EXPECT_EQ(masked->mask(), nullptr);
}

TEST(DisplayTree, ChangesMarkAncestorsForRedraw)
{
    auto outer = container();
    auto leaf = std::make_shared<Box>(1, 1);
    outer->addChild(leaf);
    outer->markRendered();
    leaf->markRendered();
    leaf->setAlpha(0.5);
    EXPECT_TRUE(outer->isRenderDirty());
    outer->markRendered();
    // Setting the value it already has is no change, so the freshly cleared ancestor stays clean.
    leaf->setAlpha(0.5);
    EXPECT_FALSE(outer->isRenderDirty());
}

}  // namespace
}  // namespace qm
