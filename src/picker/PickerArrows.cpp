/*
 * Makes the four arrow buttons of the builder from layout records and switches them as the page
 * changes. build() must run before the other calls, which use the buttons unchecked. The flag ship
 * and the other environments differ in how the next-page arrow goes away and in the rollover time.
 */
#include "picker/PickerArrows.h"

#include "core/model/Model.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/Tweener.h"

namespace qm {

namespace {

const std::string NEXT_PAGE = "picker/nextBtn";
const std::string PREV_PAGE = "picker/prevBtn";
const std::string NEXT_ITEM = "picker/category/nextBtn";
const std::string PREV_ITEM = "picker/category/prevBtn";

// The art points down, towards the next page.
constexpr double AS_DRAWN = 0;
// Half a turn makes the downward art point up, to the previous page.
constexpr double TURNED_OVER = 180;
constexpr double QUARTER_BACK = -90;
constexpr double QUARTER = 90;

bool onFlagShip()
{
    return Model::instance().environment() == Model::FLAG_SHIP;
}

}  // namespace

void PickerArrows::build(DisplayObjectContainer& parent, double stageWidth, double stageHeight)
{
    m_nextPage = make(parent, NEXT_PAGE, 1, AS_DRAWN, stageWidth, stageHeight);
    m_prevPage = make(parent, PREV_PAGE, -1, TURNED_OVER, stageWidth, stageHeight);
    m_nextItem = make(parent, NEXT_ITEM, -1, QUARTER_BACK, stageWidth, stageHeight);
    m_prevItem = make(parent, PREV_ITEM, 1, QUARTER, stageWidth, stageHeight);
}

EasyButtonPtr PickerArrows::make(DisplayObjectContainer& parent, const std::string& controlPath, double scaleX,
                                 double rotation, double stageWidth, double stageHeight)
{
    auto arrow = std::make_shared<EasyButton>();
    const LayoutRecord place = Model::instance().appConfig().layout(controlPath);
    const double scale = place.number("scale");
    arrow->setPosition(place.pixels("xPos", stageWidth), place.pixels("yPos", stageHeight));
    // The sign in scaleX only mirrors the art: -1 with a layout scale of 0.5 gives -0.5 across and
    // 0.5 down.
    arrow->setScaleX(scaleX * scale);
    arrow->setScaleY(scale);
    arrow->setRotation(rotation);
    if (!onFlagShip()) arrow->setRolloverTime(0);
    parent.addChild(arrow);
    return arrow;
}

void PickerArrows::showNextPage(bool enabled)
{
    // On the flag ship the arrow stays in place and only its effects change; elsewhere it fades,
    // and its visibility follows the alpha.
    if (onFlagShip()) {
        m_nextPage->setEnableEffects(enabled);
        return;
    }
    TweenProperties goal;
    goal.alphaWithVisibility = enabled ? 1 : 0;
    Tweener::instance().to(*m_nextPage, FADE_SECONDS, goal);
}

void PickerArrows::enablePrevPage(bool enabled)
{
    m_prevPage->setEnableEffects(enabled);
}

void PickerArrows::showItemArrows(bool shown)
{
    // Takes effect at once, without a fade.
    m_nextItem->setVisible(shown);
    m_prevItem->setVisible(shown);
}

}  // namespace qm
