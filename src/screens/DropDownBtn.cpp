#include "screens/DropDownBtn.h"

#include "core/catalogue/AssetManager.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "platform/tween/Tweener.h"
#include "screens/ScrimDimmer.h"
#include "widgets/FrameArt.h"
#include "widgets/TextLook.h"

#include <algorithm>
#include <charconv>

namespace qm {

namespace {

// The face lies this far in from the menu's origin; the looks are this much larger than the face.
constexpr double FACE_OFFSET = 2;
// On the phone layouts the panel hangs this far below the face and keeps this far from the stage's sides.
constexpr double PANEL_GAP = 8;
// Entries keep this far from the panel's sides.
constexpr double ENTRY_INSET = 6;
// Room above the list when rolled up and below it when open.
constexpr double LIST_MARGIN = 12;

struct EntryLook {
    int fontSize;
    double vSpace;
};

EntryLook entryLook(bool flagShip)
{
    return flagShip ? EntryLook{13, 2} : EntryLook{29, 6};
}

// The chapter's id, or NO_ID when it is missing, empty or not a whole number.
int chapterId(const pugi::xml_node& chapter)
{
    const std::string_view text = chapter.attribute("id").value();
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return DropDownBtn::NO_ID;
    return id;
}

ArtSymbolPtr art(const std::string& name)
{
    ArtSymbolPtr symbol = ArtLibrary::instance().create(name);
    return symbol ? symbol : std::make_shared<ArtSymbol>();
}

}  // namespace

DropDownBtn::DropDownBtn()
    : m_face(std::make_shared<Sprite>()), m_faceArt(art(FACE_ART)), m_hitArea(std::make_shared<Sprite>()),
      m_panel(art(PANEL_ART)), m_list(std::make_shared<Sprite>()), m_mask(art(MASK_ART))
{
    m_face->addChild(m_faceArt);
    m_face->setPosition(FACE_OFFSET, FACE_OFFSET);
    for (const DisplayObjectPtr& piece : std::initializer_list<DisplayObjectPtr>{m_panel, m_list, m_mask}) {
        piece->setVisible(false);
        addChild(piece);
    }
    m_list->setMask(m_mask);
    m_hitArea->setUseHandCursor(true);
    addChild(m_hitArea);
    addEventListener(Event::ADDED_TO_STAGE, this, &DropDownBtn::onAddedToStage);
    addEventListener(MouseEvent::ROLL_OVER, this, &DropDownBtn::onRollOver);
    addEventListener(MouseEvent::ROLL_OUT, this, &DropDownBtn::onRollOut);
    m_hitArea->addEventListener(MouseEvent::CLICK, this, &DropDownBtn::onHitAreaClick);
}

DropDownBtn::~DropDownBtn() = default;

void DropDownBtn::setSubItems(const pugi::xml_node& chapterList)
{
    m_list->removeChildren();
    m_entries.clear();
    const EntryLook look = entryLook(onFlagShip());
    for (const pugi::xml_node& chapter : chapterList.children("chapter")) {
        auto entry = std::make_shared<SubNavBtn>();
        entry->setFontSize(look.fontSize);
        entry->setVSpace(look.vSpace);
        entry->setId(chapterId(chapter));
        entry->setBtnTitle(chapter.attribute("name").value());
        const int id = entry->id();
        entry->addEventListener(MouseEvent::CLICK, *this, "entry" + std::to_string(m_entries.size()),
                                [this, id](Event&) { choose(id); });
        m_list->addChild(entry);
        m_entries.push_back(std::move(entry));
    }
}

void DropDownBtn::setBtnTitle(const std::string& title)
{
    m_title = title;
    drawFace();
    layOutMenu();
    m_hitArea->graphics().clear();
    m_hitArea->graphics().beginFill(0x000000, 0);
    m_hitArea->graphics().drawRect(FACE_OFFSET, FACE_OFFSET, m_borderWidth, m_borderHeight);
    m_hitArea->graphics().endFill();
    showLooks();
}

void DropDownBtn::selected(int pageId)
{
    m_selectedId = pageId;
    for (const SubNavBtnPtr& entry : m_entries) entry->setSelected(entry->id() == pageId);
    hide();
    m_afterSelection = true;
    m_list->setMouseChildren(false);
}

// A tap that opens the menu again while it still rolls up after a page change takes the end of the roll-up
// over: the entries answer at once.
void DropDownBtn::show()
{
    m_open = true;
    stopMotion();
    releaseEntries();
    fadeLooks(1, LOOK_SECONDS, ease::outExpo);
    if (onFlagShip()) {
        moveList(m_borderHeight + 4, m_borderHeight + 4 + m_listHeight + LIST_MARGIN, ease::outExpo);
    } else {
        moveList(m_panel->y() + ENTRY_INSET, m_listHeight + 28, ease::outExpo);
        if (ScrimDimmer* bar = dimmer()) bar->showScrimBG(DIM_SECONDS, ease::outExpo);
    }
    for (const DisplayObjectPtr& piece : std::initializer_list<DisplayObjectPtr>{m_panel, m_list, m_mask})
        piece->setVisible(true);
}

void DropDownBtn::hide()
{
    m_open = false;
    stopMotion();
    fadeLooks(0, ROLL_SECONDS, ease::inExpo);
    moveList(m_rolledUpY, 0, ease::inExpo);
    if (!onFlagShip())
        if (ScrimDimmer* bar = dimmer()) bar->hideScrimBG(DIM_SECONDS, ease::inExpo);
    m_closeEnd = Tweener::instance().delayedCall(*this, ROLL_SECONDS, [this] { endClose(); });
}

bool DropDownBtn::onFlagShip() const
{
    return Model::instance().environment() == Model::FLAG_SHIP;
}

double DropDownBtn::stageWidth() const
{
    const Stage* onStage = stage();
    return onStage ? onStage->stageWidth() : 0;
}

// The label is centred on a face of the configured width, or the face fits the label.
void DropDownBtn::drawFace()
{
    if (m_label) m_face->removeChild(m_label.get());
    m_label = TextLook::makeText(m_title, LABEL_SIZE, TextLook::WHITE, "left");
    m_face->addChild(m_label);
    const double labelWidth = m_label->width();
    if (m_sizeObject.width > 0) {
        m_borderWidth = m_sizeObject.width;
        m_label->setX(roundHalfUp(m_borderWidth / 2 - labelWidth / 2));
    } else {
        m_label->setX(m_sizeObject.hspace);
        m_borderWidth = roundHalfUp(labelWidth + 2 * m_sizeObject.hspace);
    }
    m_label->setY(m_sizeObject.vspace);
    m_borderHeight = roundHalfUp(2 * m_sizeObject.vspace + m_label->textHeight() - 1);
    FrameArt::fit(*m_faceArt, m_borderWidth, m_borderHeight);
}

// On "flagShip" the panel lies behind the button and grows down from it; on the phone layouts it hangs below
// the button across the stage.
void DropDownBtn::layOutMenu()
{
    double panelWidth = m_borderWidth + 4;
    if (onFlagShip()) {
        m_panel->setPosition(0, 0);
    } else {
        const double width = stageWidth();
        panelWidth = width - 2 * PANEL_GAP;
        const double x = m_sizeObject.justify == "right" ? PANEL_GAP - roundHalfUp(width / 2) : 4;
        m_panel->setPosition(x, FACE_OFFSET + m_borderHeight + PANEL_GAP);
    }
    m_panel->setWidth(panelWidth);

    m_listHeight = 0;
    for (const SubNavBtnPtr& entry : m_entries) {
        entry->setBtnWidth(panelWidth - 2 * ENTRY_INSET);
        entry->setPosition(0, m_listHeight);
        m_listHeight += entry->entryHeight();
    }
    m_rolledUpY = m_panel->y() - LIST_MARGIN - m_listHeight;
    m_list->setPosition(m_panel->x() + ENTRY_INSET, m_rolledUpY);
    m_panel->setHeight(0);

    m_mask->setPosition(m_panel->x(), std::max(m_borderHeight + 2, m_panel->y() + 2));
    m_mask->setWidth(panelWidth);
    m_mask->setHeight(m_borderHeight + 2 + m_listHeight + LIST_MARGIN);
}

BitmapPtr DropDownBtn::drawLook(bool highlighted)
{
    if (const auto bg = m_faceArt->getChildByName("bg"))
        bg->setColorTransform(highlighted ? ColorTransform::tint(TextLook::HIGHLIGHT) : ColorTransform{});
    m_label->setColorTransform(highlighted ? ColorTransform::tint(TextLook::DARK) : ColorTransform{});
    m_label->setFilters(highlighted ? std::vector<std::shared_ptr<Filter>>{}
                                    : std::vector<std::shared_ptr<Filter>>{TextLook::outline()});
    auto pixels = std::make_shared<BitmapData>(static_cast<int>(m_borderWidth + FACE_OFFSET),
                                               static_cast<int>(m_borderHeight + FACE_OFFSET), true, 0x00000000);
    pixels->draw(*m_face, Matrix::translation(FACE_OFFSET, FACE_OFFSET), nullptr, true);
    return std::make_shared<Bitmap>(std::move(pixels), Bitmap::PixelSnapping::AUTO, true);
}

// The looks lie over the list, so the list unrolls from under the button.
void DropDownBtn::showLooks()
{
    for (const BitmapPtr& look : {m_normal, m_highlight}) {
        if (!look) continue;
        Tweener::instance().killTweensOf(*look);
        removeChild(look.get());
    }
    m_normal = drawLook(false);
    m_highlight = drawLook(true);
    m_highlight->setAlpha(0);
    m_highlight->setVisible(false);
    const int below = getChildIndex(m_hitArea.get());
    addChildAt(m_normal, below);
    addChildAt(m_highlight, below + 1);
}

void DropDownBtn::stopMotion()
{
    Tweener& tweens = Tweener::instance();
    for (const DisplayObjectPtr& piece : std::initializer_list<DisplayObjectPtr>{m_normal, m_highlight, m_list, m_panel})
        if (piece) tweens.killTweensOf(*piece);
    m_closeEnd.cancel();
}

void DropDownBtn::moveList(double listY, double panelHeight, Ease ease)
{
    Tweener& tweens = Tweener::instance();
    tweens.to(*m_list, ROLL_SECONDS, {.y = listY}, ease);
    tweens.to(*m_panel, ROLL_SECONDS, {.height = panelHeight}, ease);
}

void DropDownBtn::fadeLooks(double highlightAlpha, double seconds, Ease ease)
{
    if (!m_normal) return;
    Tweener& tweens = Tweener::instance();
    tweens.to(*m_normal, seconds, {.alphaWithVisibility = 1 - highlightAlpha}, ease);
    tweens.to(*m_highlight, seconds, {.alphaWithVisibility = highlightAlpha}, ease);
}

void DropDownBtn::endClose()
{
    for (const DisplayObjectPtr& piece : std::initializer_list<DisplayObjectPtr>{m_panel, m_list, m_mask})
        piece->setVisible(false);
    releaseEntries();
}

void DropDownBtn::releaseEntries()
{
    m_afterSelection = false;
    m_list->setMouseChildren(true);
}

ScrimDimmer* DropDownBtn::dimmer() const
{
    return dynamic_cast<ScrimDimmer*>(parent());
}

// Page ids ask the picker for the page; ids outside its pages do nothing, as a chapter without an id does.
void DropDownBtn::choose(int id)
{
    if (id == START_OVER_ID) {
        CharacterEvent startOver(CharacterEvent::START_OVER);
        announce(startOver);
        return;
    }
    if (id < ACTION_IDS) {
        if (!isPage(id)) return;
        CategoryEvent change(CategoryEvent::CHANGE_CATEGORY, id);
        announce(change);
        return;
    }
    if (id == ACTION_IDS) return;
    const std::string request = id == FACEBOOK_SHARE_ID ? SaveShareEvent::FACEBOOK_SHARE
                                : id == CAMERA_ROLL_ID  ? SaveShareEvent::CAMERAROLL_SNAPSHOT_REQUEST
                                : id == EMAIL_ID        ? SaveShareEvent::EMAIL_REQUEST
                                                        : std::string();
    if (!request.empty()) {
        SaveShareEvent share(request);
        announce(share);
    }
    hide();
}

bool DropDownBtn::isPage(int id) const
{
    return id >= 0 && static_cast<std::size_t>(id) < AssetManager::instance().categoriesOrdered().size();
}

void DropDownBtn::announce(Event& event)
{
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

void DropDownBtn::onAddedToStage(Event&)
{
    stage()->addEventListener(MouseEvent::MOUSE_DOWN, this, &DropDownBtn::onStagePress);
}

void DropDownBtn::onRollOver(MouseEvent&)
{
    m_pointerOver = true;
    Model::instance().playSound("dropDownFlick");
    if (onFlagShip() && !m_afterSelection) show();
}

void DropDownBtn::onRollOut(MouseEvent&)
{
    m_pointerOver = false;
    if (onFlagShip() && !m_afterSelection) hide();
}

// On "flagShip" the pointer opens and closes the menu; a click there only brings it to the front (the bar does).
void DropDownBtn::onHitAreaClick(MouseEvent&)
{
    if (onFlagShip()) return;
    if (m_open)
        hide();
    else
        show();
}

// A press that was not on the menu closes it; a closed menu is left as it is, its roll-up already timed.
void DropDownBtn::onStagePress(MouseEvent&)
{
    if (onFlagShip() || m_pointerOver || !m_open) return;
    hide();
}

}  // namespace qm
