#include "screens/AvatarEditor.h"

#include "core/device/MobileData.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/events/EditCharacterEvent.h"
#include "core/gallery/SavedList.h"
#include "core/model/Model.h"
#include "core/util/PixelRound.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"
#include "widgets/NoiseBackdrop.h"
#include "widgets/TextLook.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

const std::string ARROW_KEY = "arrow";
const std::string TURN_KEY = "turn";

}  // namespace

AvatarEditor::AvatarEditor()
{
    addEventListener(Event::ADDED_TO_STAGE, this, &AvatarEditor::onAdded);
}

AvatarEditor::~AvatarEditor()
{
    m_ring.clear();
}

bool AvatarEditor::onDevice() const
{
    return Model::instance().environment() == Model::MOBILE_APP;
}

double AvatarEditor::stageWidth() const
{
    return stage() ? stage()->stageWidth() : 0;
}

double AvatarEditor::stageHeight() const
{
    return stage() ? stage()->stageHeight() : 0;
}

void AvatarEditor::sendOnStage(Event& event)
{
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

// Building, once

void AvatarEditor::onAdded(Event&)
{
    if (!m_built) build();
}

void AvatarEditor::build()
{
    m_built = true;
    m_config = Model::instance().appConfig();
    addBackground();
    addLabelAndTitle();
    addArrows();
    addCloseButton();
    addDeleteAndEditButtons();
    addNotice();
    const LayoutRecord ring = m_config.layout("editor/character/img");
    m_basePoint = {std::round(ring.number("xPos") * stageWidth()), std::round(ring.number("yPos") * stageHeight())};
    m_placement.basePoint = m_basePoint;
    m_placement.scale = m_config.layout("picker/character/img").number("scale");
    listenOnStage();
    showEmpty();
}

void AvatarEditor::addBackground()
{
    if (ArtSymbolPtr background = ArtLibrary::instance().create(BACKGROUND_ART)) {
        background->setWidth(stageWidth());
        background->setHeight(stageHeight());
        addChild(background);
    }
    addChild(NoiseBackdrop::make(static_cast<int>(stageWidth()), static_cast<int>(stageHeight())));
    m_placement.depth = numChildren();
}

void AvatarEditor::addLabelAndTitle()
{
    const LayoutRecord place = m_config.layout("editor/itemlabel");
    m_label = std::make_shared<CharacterItemLabel>();
    m_label->setTitle({});
    m_label->setPosition(place.number("xPos") * stageWidth(), place.number("yPos") * stageHeight());
    m_nameScale = place.number("scale");
    m_label->setScale(m_nameScale);
    m_label->setLeftX(place.number("leftX") * stageWidth());
    m_label->setRightX(place.number("rightX") * stageWidth());
    m_label->setHomeValues();
    addChild(m_label);

    const LayoutRecord titlePlace = m_config.layout("editor/title", 0);
    m_title = std::make_shared<CategoryTitle>();
    m_title->setText(m_config.text("editor/title/title"));
    m_title->setPosition(titlePlace.number("xPos") * stageWidth(), titlePlace.number("yPos") * stageHeight());
    m_title->setScale(titlePlace.number("scale"));
    addChild(m_title);
}

void AvatarEditor::addArrows()
{
    m_next = makeArrow("picker/category/nextBtn", NEXT_ROTATION);
    m_previous = makeArrow("picker/category/prevBtn", PREVIOUS_ROTATION);
}

EasyButtonPtr AvatarEditor::makeArrow(const std::string& path, double rotation)
{
    const LayoutRecord place = m_config.layout(path);
    auto arrow = std::make_shared<EasyButton>();
    arrow->setPosition(place.number("xPos") * stageWidth(), place.number("yPos") * stageHeight());
    arrow->setScale(place.number("scale"));
    arrow->setRotation(rotation);
    addChild(arrow);
    return arrow;
}

BasicBtnPtr AvatarEditor::makeButton(const ConfigReader& section, const std::string& name, double width)
{
    SizeObject style = section.sizeObject(name);
    style.width = width;
    auto button = std::make_shared<BasicBtn>();
    button->setSizeObject(style);
    button->setBtnTitle(style.label);
    addChild(button);
    return button;
}

void AvatarEditor::addCloseButton()
{
    const SizeObject style = m_config.sizeObject(CLOSE_BUTTON);
    if (Model::instance().environment() == Model::FLAG_SHIP) {
        const LayoutRecord place = m_config.layout(CLOSE_BUTTON);
        m_closeBtn = makeButton(m_config, CLOSE_BUTTON, style.width);
        m_closeBtn->setPosition(stageWidth() - place.number("xPos") - m_closeBtn->width(), place.number("yPos"));
    } else {
        m_closeBtn = makeButton(m_config, CLOSE_BUTTON, stageWidth() - 2 * EDGE);
        m_closeBtn->setPosition(EDGE, EDGE);
    }
    m_closeBtn->addEventListener(MouseEvent::CLICK, *this, CLOSE_BUTTON, [this](Event&) { close(); });
}

void AvatarEditor::addDeleteAndEditButtons()
{
    const ConfigReader section = m_config.section(SECTION);
    const auto widthOf = [&](const std::string& name) {
        return static_cast<double>(section.layout(name).pixels("width", stageWidth()));
    };
    m_deleteBtn = makeButton(section, DELETE_BUTTON, widthOf(DELETE_BUTTON));
    if (Model::instance().environment() == Model::FLAG_SHIP) {
        m_editBtn = makeButton(section, EDIT_BUTTON, widthOf(EDIT_BUTTON));
        for (const auto& [button, name] : {std::pair{m_deleteBtn, DELETE_BUTTON}, std::pair{m_editBtn, EDIT_BUTTON}}) {
            const LayoutRecord place = section.layout(name);
            button->setPosition(place.number("xPos") * stageWidth(), place.number("yPos") * stageHeight());
        }
    } else {
        m_deleteBtn->setPosition(EDGE, roundHalfUp(stageHeight() - EDGE - m_deleteBtn->height()));
        m_editBtn = makeButton(section, EDIT_BUTTON, stageWidth() - 2 * EDGE);
        m_editBtn->setPosition(EDGE, m_deleteBtn->y() - EDIT_GAP - m_editBtn->height());
    }
    m_deleteBtn->addEventListener(MouseEvent::CLICK, *this, DELETE_BUTTON, [this](Event&) { deleteCurrent(); });
    m_editBtn->addEventListener(MouseEvent::CLICK, *this, EDIT_BUTTON, [this](Event&) { edit(); });
}

void AvatarEditor::addNotice()
{
    m_notice = makeNotice(DELETE_FAILED, m_config.section(SECTION).text(DELETE_FAILED + "/txt"));
    m_notice->setVisible(false);
}

// Centred across the stage at the height the configuration's entry gives.
TextFieldPtr AvatarEditor::makeNotice(const std::string& entry, const std::string& text)
{
    const LayoutRecord place = m_config.section(SECTION).layout(entry);
    TextFieldPtr notice = TextLook::makeText(text, place.number("fontSize"), TextLook::WHITE, "center");
    TextFormat centred = notice->textFormatAt(0);
    centred.align = TextFormatAlign::Center;
    notice->setTextFormat(centred);
    notice->setFilters({TextLook::outline()});
    notice->setPosition(roundHalfUp((stageWidth() - notice->width()) / 2),
                        roundHalfUp(place.number("yPos") * stageHeight()));
    notice->setMouseEnabled(false);
    addChild(notice);
    return notice;
}

// Told again at every filling: the first save moves an unreadable file aside, and the notice then names
// where it went.
void AvatarEditor::showStorageNotice()
{
    using Kind = MobileData::StorageNotice::Kind;
    if (m_storageNotice) removeChild(m_storageNotice.get());
    m_storageNotice = nullptr;
    const MobileData::StorageNotice& told = MobileData::instance().storageNotice();
    if (!onDevice() || told.kind == Kind::None) return;
    const std::string& entry = told.kind == Kind::UnreadableFile ? UNREADABLE_FILE : NO_STORAGE;
    const std::string text = m_config.section(SECTION).text(entry + "/txt");
    m_storageNotice = makeNotice(entry, told.file.empty() ? text : text + "\n" + told.file);
}

void AvatarEditor::listenOnStage()
{
    Stage& bus = *stage();
    bus.addEventListener(CategoryEvent::EDIT_AVATAR, this, &AvatarEditor::onOpen);
    bus.addEventListener(CharacterEvent::BEGIN, this, &AvatarEditor::onLeave);
    bus.addEventListener(EditCharacterEvent::BEGIN_EDITING, this, &AvatarEditor::onLeave);
    bus.addEventListener(CharacterEvent::START_OVER, this, &AvatarEditor::onStartOver);
}

// Opening and leaving

void AvatarEditor::onOpen(Event&)
{
    m_currentIndex = 0;
    m_notice->setVisible(false);
    listenForTurns(true);
    armArrows(true);
    const bool hasList = static_cast<bool>(onDevice() ? MobileData::instance().currentXML()
                                                      : Model::instance().currentXML());
    if (hasList || onDevice()) fill();
    else waitForList();
}

// The login dialog tells when its fetch of the list has ended. When no fetch is on its way (the last one
// failed before the gallery opened) the gallery asks for one itself, or it would wait for good.
void AvatarEditor::waitForList()
{
    m_waiting = true;
    showEmpty();
    stage()->addEventListener(EditCharacterEvent::CHARACTER_DATA_LOADED, this, &AvatarEditor::onListLoaded);
    Model& model = Model::instance();
    if (!model.loggedIn() || model.galleryState() == WebGallery::FetchState::Fetching) return;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    model.getCharacterXMLFromWeb(model.qmLoginId(), [self](const std::string&) {
        auto gallery = std::static_pointer_cast<AvatarEditor>(self.lock());
        if (gallery && gallery->m_waiting) gallery->fill();
    });
}

void AvatarEditor::onListLoaded(Event&)
{
    fill();
}

void AvatarEditor::onLeave(Event&)
{
    listenForTurns(false);
}

void AvatarEditor::onStartOver(Event& event)
{
    onLeave(event);
    armArrows(false);
}

void AvatarEditor::armArrows(bool armed)
{
    for (const auto& [arrow, step] : {std::pair{m_next, 1}, std::pair{m_previous, -1}}) {
        if (armed) arrow->addEventListener(MouseEvent::CLICK, *this, ARROW_KEY, [this, delta = step](Event&) { turn(delta); });
        else arrow->removeEventListener(MouseEvent::CLICK, *this, ARROW_KEY);
    }
}

void AvatarEditor::listenForTurns(bool listening)
{
    Stage& bus = *stage();
    if (!listening) {
        bus.removeEventListener(KeyboardEvent::KEY_UP, this, &AvatarEditor::onKeyUp);
        bus.removeEventListener(MouseEvent::MOUSE_DOWN, this, &AvatarEditor::onPress);
        bus.removeEventListener(MouseEvent::MOUSE_UP, this, &AvatarEditor::onRelease);
        return;
    }
    bus.addEventListener(KeyboardEvent::KEY_UP, this, &AvatarEditor::onKeyUp);
    if (!onDevice()) return;
    bus.addEventListener(MouseEvent::MOUSE_DOWN, this, &AvatarEditor::onPress);
    bus.addEventListener(MouseEvent::MOUSE_UP, this, &AvatarEditor::onRelease);
}

// Filling

void AvatarEditor::fill()
{
    m_next->setRolloverTime(0);
    m_previous->setRolloverTime(0);
    m_currentIndex = 0;
    m_ring.clear();
    m_waiting = false;
    stage()->removeEventListener(EditCharacterEvent::CHARACTER_DATA_LOADED, this, &AvatarEditor::onListLoaded);
    m_list = onDevice() ? MobileData::instance().currentXML() : Model::instance().currentXML();
    m_entries = m_list ? SavedList::items(*m_list) : std::vector<pugi::xml_node>{};
    m_ring.build(*this, m_entries, m_placement);
    showName();
    updateControls();
    showStorageNotice();
}

// While waiting, and before the first opening: no avatars, no name, nothing to press.
void AvatarEditor::showEmpty()
{
    m_ring.clear();
    m_list = nullptr;
    m_entries.clear();
    showName();
    updateControls();
}

// The name is set as plain text: a saved name is the user's (or the site's) text, never markup.
void AvatarEditor::showName()
{
    const auto index = static_cast<std::size_t>(m_currentIndex);
    const std::string name = index < m_entries.size() ? m_entries[index].attribute("name").value() : "";
    m_label->setScale(m_nameScale);
    m_label->setText(name.empty() ? name : " " + name + " ");
    fitName(name);
}

// A name too wide for the room between the arrows is drawn smaller, down to a share of its size, and past that
// cut with an ellipsis; the saved list keeps it whole.
void AvatarEditor::fitName(std::string name)
{
    const double room = nameRoom();
    if (m_label->width() <= room) return;
    m_label->setScale(std::max(MIN_NAME_SHARE, room / m_label->width()) * m_nameScale);
    while (m_label->width() > room && !name.empty()) {
        dropLastCharacter(name);
        m_label->setText(" " + name + ELLIPSIS + " ");
    }
}

// The label is centred on its own x, so the nearer arrow gives the room on both sides.
double AvatarEditor::nameRoom() const
{
    const Rectangle before = m_previous->getBounds(this);
    const Rectangle after = m_next->getBounds(this);
    const double half = std::min(m_label->x() - (before.x + before.width), after.x - m_label->x()) - NAME_GAP;
    return std::max(0.0, 2 * half);
}

void AvatarEditor::dropLastCharacter(std::string& text)
{
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// An entry shown blank (a body type the catalogue does not have) cannot go to the builder; it can be deleted.
void AvatarEditor::updateControls()
{
    const bool hasAvatar = !m_ring.empty();
    m_deleteBtn->setDisable(!hasAvatar);
    m_editBtn->setDisable(!m_ring.bodyTypeAt(static_cast<std::size_t>(m_currentIndex)).has_value());
    const bool turns = m_ring.size() > 1;
    for (const EasyButtonPtr& arrow : {m_next, m_previous}) {
        arrow->setVisible(turns);
        arrow->setEnableEffects(turns);
    }
}

// Turning

// With one avatar or none there is nothing to turn to: the keys and swipes, heard from the opening on, do
// nothing then.
void AvatarEditor::turn(int step)
{
    const int count = static_cast<int>(m_ring.size());
    if (count <= 1) return;
    m_currentIndex = (m_currentIndex + step + count) % count;
    showName();
    updateControls();
    m_ring.drawAround(static_cast<std::size_t>(m_currentIndex));
    m_ring.slide(-step);
}

void AvatarEditor::onKeyUp(KeyboardEvent& event)
{
    const int key = event.keyCode();
    if (key == KeyboardEvent::A || key == KeyboardEvent::LEFT) turn(-1);
    else if (key == KeyboardEvent::D || key == KeyboardEvent::RIGHT) turn(1);
}

void AvatarEditor::onPress(MouseEvent& event)
{
    m_pressPoint = {event.stageX(), event.stageY()};
}

void AvatarEditor::onRelease(MouseEvent& event)
{
    const double dx = event.stageX() - m_pressPoint.x;
    const double dy = event.stageY() - m_pressPoint.y;
    if (std::abs(dx) <= SWIPE_MIN_DX || std::abs(dy) >= SWIPE_MAX_DY) return;
    if (event.stageY() >= SWIPE_AREA * stageHeight()) return;
    turn(dx < 0 ? 1 : -1);
}

// Edit, delete, close

// The builder gets a copy of the entry, and the flow's base becomes the list shown, so the save that ends the
// editing adds to every avatar saved now and brings back none deleted.
void AvatarEditor::edit()
{
    const auto index = static_cast<std::size_t>(m_currentIndex);
    const std::optional<int> bodyType = m_ring.bodyTypeAt(index);
    if (!m_list || !bodyType || index >= m_entries.size()) return;
    copyBase();
    EditCharacterEvent editing(EditCharacterEvent::BEGIN_EDITING, *bodyType, SharedXml::copyOf(m_entries[index]),
                               EDIT_CATEGORY);
    sendOnStage(editing);
}

void AvatarEditor::copyBase() const
{
    if (onDevice()) MobileData::instance().setFromDeviceXML(m_list);
    else Model::instance().setFromWebXML(m_list);
}

// No confirmation is asked; a click that follows a deletion within the lock-out is ignored instead, so a double
// click deletes one avatar.
void AvatarEditor::deleteCurrent()
{
    if (!m_list || m_ring.empty() || m_deleteLock.isPending()) return;
    m_deleteLock = Clock::instance().callLater(*this, DELETE_LOCK_MS, [] {});
    m_notice->setVisible(false);
    const Document remaining = SavedList::without(*m_list, static_cast<std::size_t>(m_currentIndex));
    if (onDevice()) deleteOnDevice(remaining);
    else deleteOnWeb(remaining);
}

// The device puts its lists back when the write fails, so the refill shows what the device holds.
void AvatarEditor::deleteOnDevice(const Document& remaining)
{
    const bool written = MobileData::instance().toSaveXMLData(remaining);
    fill();
    if (!written) m_notice->setVisible(true);
}

// Shown at once; when the site does not take it the model puts its lists back, and so does the gallery.
void AvatarEditor::deleteOnWeb(const Document& remaining)
{
    std::weak_ptr<DisplayObject> self = weak_from_this();
    Model::instance().toSaveXMLData(remaining, [self, remaining](const std::string&) {
        if (auto gallery = std::static_pointer_cast<AvatarEditor>(self.lock())) gallery->deletionFailed(remaining);
    });
    fill();
}

void AvatarEditor::deletionFailed(const Document& remaining)
{
    if (m_list != remaining) return;
    fill();
    m_notice->setVisible(true);
}

void AvatarEditor::close()
{
    CharacterEvent startOver(CharacterEvent::START_OVER);
    sendOnStage(startOver);
}

}  // namespace qm
