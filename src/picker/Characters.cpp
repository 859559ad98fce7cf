/*
 * Builds the avatar row and moves it in answer to stage events. Being added to the stage triggers
 * setUp, which measures the spacing, places the floor and window art and starts listening; config
 * then makes the avatars from that spacing, so it has to come later. Item steps move each avatar
 * along the strip, while page events slide the whole row aside or back, depending on whether the
 * current page is a grid.
 */
#include "picker/Characters.h"

#include "character/CharacterWardrobe.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "core/model/Model.h"
#include "picker/PickerPage.h"
#include "platform/display/Stage.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"

namespace qm {

namespace {

const std::string AVATAR = "picker/character/img";
const std::string FLOOR = "picker/character/floor";
const std::string WINDOW = "picker/character/mask";

void slide(DisplayObject& node, double x, double y)
{
    TweenProperties goal;
    goal.x = x;
    goal.y = y;
    Tweener::instance().to(node, Characters::ASIDE_SECONDS, goal, ease::inOutExpo);
}

}  // namespace

Characters::Characters(double avatarScale) : m_avatarScale(avatarScale)
{
    // Added before the floor, window and avatars, so the builder starts out at the bottom of the
    // child list.
    if (const auto& builder = Model::instance().characterBuilder()) addChild(builder);
    addEventListener(Event::ADDED_TO_STAGE, this, &Characters::onAddedToStage);
}

Characters::~Characters() = default;

void Characters::onAddedToStage(Event&)
{
    // The flag keeps a second arrival on the stage from adding another floor, window and set of
    // listeners.
    if (!m_setUp) setUp();
}

void Characters::setUp()
{
    m_setUp = true;
    Stage& bus = *stage();
    const double width = bus.stageWidth();
    const double height = bus.stageHeight();
    const ConfigReader settings = Model::instance().appConfig();
    m_spacing = settings.layout(AVATAR).number("spacing") * width;

    m_floor = ArtLibrary::instance().create(FLOOR_ART);
    m_window = ArtLibrary::instance().create(WINDOW_ART);
    // An empty symbol takes the place of missing art, so the placing below and floorIndex have an
    // object to work with.
    if (!m_floor) m_floor = std::make_shared<ArtSymbol>();
    if (!m_window) m_window = std::make_shared<ArtSymbol>();
    const LayoutRecord floorPlace = settings.layout(FLOOR);
    m_floor->setPosition(floorPlace.pixels("xPos", width), floorPlace.pixels("yPos", height));
    m_floor->setScale(floorPlace.number("scale"));
    const LayoutRecord windowPlace = settings.layout(WINDOW);
    m_window->setPosition(windowPlace.pixels("xPos", width), windowPlace.pixels("yPos", height));
    // Kept because followPage moves the window up and down from this height and must find its way
    // back.
    m_windowBaseY = m_window->y();
    m_window->setWidth(windowPlace.number("width") * width);
    m_window->setHeight(windowPlace.number("height") * height);
    m_window->setMouseEnabled(false);
    m_window->setMouseChildren(false);
    addChild(m_floor);
    addChild(m_window);

    bus.addEventListener(CategoryEvent::NEXT_ITEM, this, &Characters::onNextItem);
    bus.addEventListener(CategoryEvent::PREV_ITEM, this, &Characters::onPrevItem);
    for (const std::string& type : {CategoryEvent::SET_CATEGORY, CategoryEvent::GRID_MODE, CategoryEvent::STRIP_MODE})
        bus.addEventListener(type, this, &Characters::onPageEvent);
    bus.addEventListener(EditCharacterEvent::BEGIN_EDITING, this, &Characters::onBeginEditing);
}

void Characters::config(const std::string&)
{
    const int count = static_cast<int>(AssetManager::instance().getBodyAssets().size());
    for (int bodyTypeId = 0; bodyTypeId < count; ++bodyTypeId) {
        m_characters.push_back(makeAvatar(bodyTypeId));
        CharacterWardrobe::makeUnderwear(bodyTypeId);
    }
    for (const auto& avatar : m_characters) {
        // Each avatar learns the full strip width before it is first moved: four body types at a
        // spacing of 300 make 1200.
        avatar->setCarouselWidth(count * m_spacing);
        avatar->moveBy(0, 0);
        avatar->checkX();
    }
}

CharacterPtr Characters::makeAvatar(int bodyTypeId)
{
    auto avatar = std::make_shared<Character>();
    avatar->setScale(m_avatarScale);
    // Each new avatar goes straight above the floor and pushes the earlier ones up, so the first
    // made ends up highest among them, with the window still on top. The base position set next is
    // read from the row, so setBaseX and setBaseY must be called before config.
    addChildAt(avatar, floorIndex() + 1);
    avatar->setBaseX(m_baseX);
    avatar->setBaseY(m_baseY);
    avatar->setBodyTypeId(bodyTypeId);
    avatar->config(bodyTypeId, m_spacing, (bodyTypeId + 1) * m_spacing / 2);
    avatar->setBuilder(Model::instance().characterBuilder());
    return avatar;
}

int Characters::floorIndex() const
{
    // Without a floor this is the last index, so makeAvatar's + 1 appends the avatar at the end.
    return m_floor ? getChildIndex(m_floor.get()) : numChildren() - 1;
}

// Each avatar in turn goes directly above the floor: the stacking the row was made with, the window on top.
void Characters::putAvatarsBeneathWindow()
{
    for (const auto& avatar : m_characters) setChildIndex(avatar.get(), floorIndex() + 1);
}

void Characters::bringToTop(const CharacterPtr& avatar)
{
    if (avatar && avatar->parent() == this) setChildIndex(avatar.get(), numChildren() - 1);
}

void Characters::step(const CategoryEvent& event, double places)
{
    // Only an unhurried step on "flagShip" glides for 0.8 seconds; otherwise the duration is 0.
    const bool glides = !event.quick() && Model::instance().environment() == Model::FLAG_SHIP;
    for (const auto& avatar : m_characters) avatar->moveBy(places, glides ? STEP_SECONDS : 0);
}

void Characters::onNextItem(CategoryEvent& event)
{
    step(event, -1);
}

void Characters::onPrevItem(CategoryEvent& event)
{
    step(event, 1);
}

void Characters::followPage(int page)
{
    const Model& model = Model::instance();
    // If the lookup gives no picker page, the cast leaves this null and the row goes to its normal
    // place.
    const auto current = std::dynamic_pointer_cast<PickerPage>(model.getCategory(model.bodyTypeId(), page));
    const bool aside = current && current->gridMode();
    // The window is a child of the row, so it moves the opposite way to cancel the row's own
    // slide. With an upY of -50 and a base y of 100, the row goes to -50 and the window to 150,
    // which is still 100 on the stage. Both slides share one duration and easing, so they cancel
    // along the way as well.
    if (m_window) slide(*m_window, aside ? -m_leftX : 0, aside ? m_windowBaseY - m_upY : m_windowBaseY);
    slide(*this, aside ? m_leftX : 0, aside ? m_upY : 0);
}

void Characters::onPageEvent(CategoryEvent& event)
{
    followPage(event.category());
}

// A body type the row does not have is left alone: it would make the model name an avatar that is not there.
void Characters::onBeginEditing(EditCharacterEvent& event)
{
    if (event.bodyTypeId() < 0 || event.bodyTypeId() >= static_cast<int>(m_characters.size())) return;
    // Must come before followPage, which looks the page up in the stack of the model's current
    // body type.
    Model::instance().setBodyTypeId(event.bodyTypeId());
    followPage(event.category());
}

}  // namespace qm
