/*
 * Saves the current avatar under a typed name and shows how it went. The save button sends a
 * request over the stage, the character XML comes back during that same dispatch, and the
 * environment then decides between the device, which answers at once, and the site, which answers
 * later through callbacks on the model. Closing leads to onReset, which reports a success, opens a
 * gallery that was asked for earlier and readies the input for the next opening.
 */
#include "dialogs/SaveScrim.h"

#include "character/Character.h"
#include "core/device/MobileData.h"
#include "core/events/CategoryEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/tracking/Tracking.h"
#include "dialogs/UnlockAction.h"
#include "platform/display/Stage.h"

#include <cmath>
#include <utility>

namespace qm {

namespace {

// Adding and removing the answer listener must use the same key, or the removal would miss it.
const std::string ANSWER_KEY = "saveScrimAnswer";

}  // namespace

SaveScrim::SaveScrim()
    : DialogFrame({.section = SECTION,
                   .messageSize = 30,
                   .messageColor = TextLook::HIGHLIGHT,
                   .buttons = {CLOSE_BUTTON, SAVE_BUTTON},
                   .marginOffFlagShip = 6})
{
}

SaveScrim::~SaveScrim() = default;

void SaveScrim::buildRows()
{
    const double size = inputFontSize(SAVE_INPUT);
    m_input = addInput(SAVE_INPUT, size, size);
}

void SaveScrim::onBuilt()
{
    stage()->addEventListener(SaveShareEvent::SAVE_DATA, *this, "saveScrimOpen", [this](Event&) { show(); });
}

double SaveScrim::verticalPadding() const
{
    return onFlagShip() ? margin() : 3 * margin();
}

double SaveScrim::rowsHeight() const
{
    const double m = margin();
    // The input is hidden after a success, and its row then gives up its height. Off the flag
    // ship, with a margin of 6 and an input 30 high, the rows shrink from 60 to 12.
    if (onFlagShip()) return m_input->visible() ? m_input->inputHeight() + m : 0;
    return m_input->visible() ? m_input->inputHeight() + 5 * m : 2 * m;
}

void SaveScrim::layOutRows(const Rectangle& panel, double top)
{
    const double titleWidth = m_input->titleWidth();
    if (onFlagShip()) {
        // Title, gap and input are centred as one block: 80 + 10 + 210 = 300 in a panel of 400
        // starts 50 from the panel's left edge.
        const double pairWidth = titleWidth + FLAG_SHIP_TITLE_GAP + m_input->inputWidth();
        m_input->setPosition(std::round(panel.x + (panel.width - pairWidth) / 2), top);
        m_input->layOut(titleWidth + FLAG_SHIP_TITLE_GAP);
        return;
    }
    // The title stands as far inside the panel's left edge as the input does inside its right edge, clear of
    // the panel's rim.
    const double titleLeft = panel.x + MOBILE_INSET;
    const double inputLeft = titleLeft + titleWidth + MOBILE_INSET;
    // The input fills what the title leaves: in a panel 300 wide at x 0 with a title of 60 it
    // starts at 84 and is 204 wide, ending at 288, which is 12 short of the edge.
    m_input->setInputWidth(panel.x + panel.width - MOBILE_INSET - inputLeft);
    m_input->setPosition(titleLeft, top);
    m_input->layOut(inputLeft - titleLeft);
}

void SaveScrim::onButton(const std::string& name)
{
    if (name == CLOSE_BUTTON) hide();
    else if (name == SAVE_BUTTON) save();
}

void SaveScrim::save()
{
    if (!m_input->validate()) return;
    setMessage(configText("actionMessage"));
    const std::shared_ptr<Character> avatar = Model::instance().character();
    // The body type comes from the avatar itself; the model's value stands in only when there is
    // no avatar.
    SaveShareEvent request(SaveShareEvent::SAVE_REQUEST_XML,
                           {.characterName = m_input->text(),
                            .bodyTypeId = avatar ? avatar->bodyTypeId() : Model::instance().bodyTypeId()});
    // Disabled before asking, because the answer arrives inside askForCharacter and a failure
    // there enables the button again; disabling it afterwards would leave it locked.
    button(SAVE_BUTTON)->setDisable(true);
    // No builder to answer (it has left, as after a start over): the save cannot happen, and says so.
    if (!askForCharacter(request)) failed();
}

// The builder answers inside the request, so no answer by its end means that none will ever come; no listener
// is left behind to take a later one.
bool SaveScrim::askForCharacter(SaveShareEvent& request)
{
    Stage* bus = stage();
    if (!bus) return false;
    // The listener holds a reference to this local, so it must be removed before the method
    // returns.
    bool answered = false;
    bus->addEventListener(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, *this, ANSWER_KEY, [this, &answered](Event& event) {
        // Only the first answer of a dispatch starts a save; a second one is ignored.
        if (std::exchange(answered, true)) return;
        onCharacterXml(static_cast<SaveShareEvent&>(event));
    });
    bus->dispatchEvent(request);
    bus->removeEventListener(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, *this, ANSWER_KEY);
    return answered;
}

void SaveScrim::onCharacterXml(SaveShareEvent& event)
{
    // An answer without an element still counts as an answer, so the failure is shown from here
    // and not a second time by save().
    const pugi::xml_node character = event.data().xmlData.element();
    if (!character) {
        failed();
        return;
    }
    if (Model::instance().environment() == Model::MOBILE_APP) saveOnDevice(character);
    else saveOnSite(character);
}

void SaveScrim::saveOnDevice(const pugi::xml_node& character)
{
    // The device reports its result directly, so no save number is needed, and the page view is
    // tracked only after a success.
    if (!MobileData::instance().toSaveXML(character)) {
        showFailure(DEVICE_FAIL_MESSAGE);
        return;
    }
    succeeded();
    Tracking::instance().trackPageView(Model::instance().appConfig().text("tracking/trackEvent/mSaveToGallery"));
}

void SaveScrim::saveOnSite(const pugi::xml_node& character)
{
    Model& model = Model::instance();
    // The number ties the callbacks to this save: if save 5 is running and a reset makes the
    // number 6, the outcome of 5 is dropped.
    const std::uint64_t save = ++m_save;
    std::weak_ptr<DisplayObject> self = weak_from_this();
    const auto ifCurrent = [self, save](void (SaveScrim::*outcome)()) {
        auto dialog = std::static_pointer_cast<SaveScrim>(self.lock());
        if (dialog && dialog->m_save == save) (dialog.get()->*outcome)();
    };
    // Both callbacks are in place before the save starts, so even an immediate outcome finds them.
    model.setSaveCallBack([ifCurrent](const SendData::Reply&) { ifCurrent(&SaveScrim::succeeded); });
    model.setSaveCallBackError([ifCurrent](const std::string&) { ifCurrent(&SaveScrim::failed); });
    model.toSaveXML(character);
}

void SaveScrim::succeeded()
{
    // Read by onReset, which does the work that follows a success once the dialog closes.
    m_saved = true;
    m_input->setVisible(false);
    button(SAVE_BUTTON)->setVisible(false);
    setMessage(configText("successMessage"));
}

// The name stays, so the user can save again or close.
void SaveScrim::failed()
{
    showFailure(FAIL_MESSAGE);
}

void SaveScrim::showFailure(const std::string& message)
{
    button(SAVE_BUTTON)->setDisable(false);
    setMessage(configText(message));
}

// The gallery asked for before the save belongs to the builder's flow, which a start over ends.
void SaveScrim::onStartOver()
{
    // Cleared before hide(), since onReset would otherwise send the edit event.
    Model::instance().setSaveNextOperation(std::nullopt);
    hide();
}

void SaveScrim::onReset()
{
    ++m_save;
    Model& model = Model::instance();
    // Reading the flag also clears it, so one success is reported once. The model is marked saved
    // before the gallery event below goes out, so its listeners see the avatar as saved.
    if (std::exchange(m_saved, false)) {
        model.setSaveComplete(true);
        if (model.environment() != Model::MOBILE_APP) {
            SaveShareEvent unlock = UnlockAction::request(UnlockAction::SAVE);
            sendOnStage(unlock);
        }
    }
    if (model.saveNextOperation() == EDIT_OPERATION) {
        model.setSaveNextOperation(std::nullopt);
        CategoryEvent edit(CategoryEvent::EDIT_AVATAR);
        sendOnStage(edit);
    }
    m_input->setVisible(true);
}

}  // namespace qm
