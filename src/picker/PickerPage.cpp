/*
 * Places a page of a vertical stack and its title, and moves both when the current page changes.
 * configPage() must run first, with the page on the stage: it stores the sizes that the later
 * moves multiply by and makes the title they tween. Finger drags, the spring back and page slides
 * all drive the same y, so m_sliding lets a running slide shut the other two out.
 */
#include "picker/PickerPage.h"

#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/Stage.h"
#include "platform/tween/Tweener.h"

namespace qm {

namespace {

const std::string PAGE = "picker/category";
const std::string TITLE = "picker/category/title";

}  // namespace

PickerPage::PickerPage(int id, std::string type) : m_id(id), m_type(std::move(type)) {}

PickerPage::~PickerPage() = default;

void PickerPage::configPage(const std::string& titleText)
{
    const Stage& onStage = *stage();
    m_stageWidth = onStage.stageWidth();
    m_stageHeight = onStage.stageHeight();
    const ConfigReader settings = Model::instance().appConfig();
    m_pageHeight = settings.layout(PAGE).pixels("height", m_stageHeight);
    // The rest place while page 0 is current: with a height of 800, page 2 starts at 1600.
    setY(m_pageHeight * m_id);

    m_title = std::make_shared<CategoryTitle>();
    const LayoutRecord start = settings.layout(TITLE, CURRENT_PLACE);
    m_title->setPosition(start.pixels("xPos", m_stageWidth), start.pixels("yPos", m_stageHeight));
    m_title->setScale(start.number("scale"));
    m_title->setText(titleText);
    addChild(m_title);
}

// Taking the slide over would also drop what the page does on arrival (its thumbnails, the centred item).
void PickerPage::fingerCategory(double pressY, double pointerY)
{
    if (m_sliding) return;
    // A spring back still running from resetPos() would go on writing y against the finger.
    Tweener::instance().killTweensOf(*this, TweenProperties::Y);
    setY(followShare() * (pointerY - pressY));
}

void PickerPage::resetPos()
{
    if (m_sliding) return;
    TweenProperties rest;
    // Zero is the rest place of the current page alone.
    rest.y = 0;
    Tweener::instance().to(*this, RESET_SECONDS, rest, ease::inOutExpo);
}

void PickerPage::setTextPosition(int place)
{
    const LayoutRecord spot = Model::instance().appConfig().layout(TITLE, place);
    TweenProperties goal;
    goal.y = spot.pixels("yPos", m_stageHeight);
    goal.scaleX = goal.scaleY = spot.number("scale");
    goal.alphaWithVisibility = spot.number("fade");
    Tweener::instance().to(*m_title, SLIDE_SECONDS, goal, ease::inOutExpo);
}

int PickerPage::placeFor(int page) const
{
    if (page == m_id) return CURRENT_PLACE;
    return page > m_id ? ABOVE_PLACE : BELOW_PLACE;
}

void PickerPage::slideFor(int page, double seconds, std::function<void()> onArrive)
{
    TweenProperties rest;
    // With a height of 800 and page 1 current, page 2 rests at 800 and page 0 at -800.
    rest.y = m_pageHeight * (m_id - page);
    m_sliding = seconds > 0;
    Tweener::instance().to(*this, seconds, rest, ease::inOutExpo, 0, [this, arrive = std::move(onArrive)] {
        m_sliding = false;
        if (arrive) arrive();
    });
}

}  // namespace qm
