/*
 * Runs the dialog that mails a picture. A stage event starts an opening, but the dialog shows
 * itself only after its request for the picture has been answered over the stage. Sending checks
 * both fields, builds one request and waits for the reply, which ends in `succeeded()` or
 * `failed()`. A serial number ties a reply to the send that caused it, and `m_sent` carries a
 * success over to the reset, where the unlock is asked for.
 */
#include "dialogs/EmailScrim.h"

#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/tracking/Tracking.h"
#include "dialogs/EmailRequest.h"
#include "dialogs/UnlockAction.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/net/UrlLoader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <utility>

namespace qm {

namespace {

const std::string PICTURE_KEY = "emailScrimPicture";

// The document's `result`, or the root's when the service wraps it.
bool saysSent(const std::string& text)
{
    pugi::xml_document reply;
    // Empty or malformed text does not load and so counts as not sent.
    if (!reply.load_buffer(text.data(), text.size())) return false;
    pugi::xml_node result = reply.child("result");
    if (!result) result = reply.document_element().child("result");
    // A missing node or attribute reads as an empty string in pugixml, so neither needs a check.
    // The match is exact: `<reply><result success="true"/></reply>` passes through the second
    // lookup, while "TRUE" or "1" is a refusal.
    return std::string_view(result.attribute("success").value()) == "true";
}

}  // namespace

EmailScrim::EmailScrim()
    : DialogFrame({.section = SECTION,
                   .messageSize = 30,
                   .messageColor = TextLook::HIGHLIGHT,
                   .buttons = {CLOSE_BUTTON, SEND_BUTTON},
                   .marginOffFlagShip = 6})
{
}

EmailScrim::~EmailScrim() = default;

void EmailScrim::buildRows()
{
    // Layout, sending and reset use both fields without a null check, so both have to be made here
    // first.
    for (const auto& [input, name] : {std::pair{&m_to, TO_INPUT}, std::pair{&m_from, FROM_INPUT}}) {
        const double size = inputFontSize(name);
        *input = addInput(name, size, size);
    }
}

void EmailScrim::onBuilt()
{
    stage()->addEventListener(SaveShareEvent::EMAIL_REQUEST, *this, "emailScrimOpen",
                              [this](Event&) { requestPicture(); });
}

// One listener at a time: an opening that nobody answered leaves none behind to answer twice later.
void EmailScrim::requestPicture()
{
    Stage* bus = stage();
    if (!bus) return;
    bus->removeEventListener(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, *this, PICTURE_KEY);
    // The listener stands before the request goes out, so an answer given during the dispatch
    // itself is caught as well.
    bus->addEventListener(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, *this, PICTURE_KEY,
                          [this](Event& event) { onPicture(static_cast<SaveShareEvent&>(event)); });
    SaveShareEvent request(SaveShareEvent::EMAIL_SNAP_SHOT_REQUEST);
    sendOnStage(request);
}

void EmailScrim::onPicture(SaveShareEvent& event)
{
    // The picture may be null; the dialog still opens, and `send()` then works with empty bytes.
    m_picture = event.data().bmpData;
    if (Stage* bus = stage()) bus->removeEventListener(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE, *this, PICTURE_KEY);
    show();
}

double EmailScrim::verticalPadding() const
{
    return onFlagShip() ? margin() : 3 * margin();
}

double EmailScrim::rowsHeight() const
{
    // With a margin of 10 and inputs 40 high, the flagship rows take 40 + 1 + 40 + 10 = 91 and the
    // others 40 + 30 + 40 + 50 = 160. One field's visibility stands for both, because
    // `succeeded()` and `onReset()` switch them together.
    const double m = margin();
    const bool shown = m_to->visible();
    if (onFlagShip()) return shown ? m_to->inputHeight() + FLAG_SHIP_ROW_GAP + m_from->inputHeight() + m : 0;
    return shown ? m_to->inputHeight() + 3 * m + m_from->inputHeight() + 5 * m : 2 * m;
}

void EmailScrim::layOutRows(const Rectangle& panel, double top)
{
    if (onFlagShip()) layOutFlagShip(panel, top);
    else layOutMobile(panel, top);
}

void EmailScrim::layOutFlagShip(const Rectangle& panel, double top)
{
    const double m = margin();
    const double titleLeft = panel.x + 3 * m;
    const double inputRight = panel.x + panel.width - 3 * m;
    for (const DialogInputPtr& input : {m_to, m_from}) {
        input->setPosition(titleLeft, top);
        // The first argument is the distance from title to input. With a panel 400 wide at x 0, a
        // margin of 10 and an input 200 wide, the title starts at 30 and the distance is 370 - 200
        // - 30 = 140, so the input ends at 370.
        input->layOut(inputRight - input->inputWidth() - titleLeft,
                      {.titleTop = TITLE_TOP,
                       .fieldLeft = FLAG_SHIP_FIELD_LEFT,
                       .fieldTop = FLAG_SHIP_FIELD_TOP,
                       .fieldNarrower = FLAG_SHIP_FIELD_NARROWER});
        // The same step is counted in `rowsHeight()`; the two must change together.
        top += input->inputHeight() + FLAG_SHIP_ROW_GAP;
    }
}

void EmailScrim::layOutMobile(const Rectangle& panel, double top)
{
    const double m = margin();
    const double widest = std::max(m_to->titleWidth(), m_from->titleWidth());
    const double height = m_from->inputHeight();
    // The wider title stands as far inside the panel's left edge as the inputs do inside its right edge, clear
    // of the panel's rim.
    const double inputLeft = panel.x + 2 * m + widest + 2 * m;
    // With a panel 300 wide at x 0, a margin of 5 and a widest title of 60, the inputs start at 10
    // + 60 + 10 = 80 and are 300 - 10 - 80 = 210 wide.
    const double inputWidth = panel.x + panel.width - 2 * m - inputLeft;
    for (const DialogInputPtr& input : {m_to, m_from}) {
        input->setInputWidth(inputWidth);
        input->setInputHeight(height);
        // Titles are aligned on their right ends: in the same example a title 40 wide starts at 80
        // - 10 - 40 = 30, so both end 10 before the inputs.
        const double titleLeft = inputLeft - 2 * m - input->titleWidth();
        input->setPosition(titleLeft, top);
        // The field keeps as far inside the background's right edge as its left, so a long address scrolls
        // inside the background instead of running over its border.
        input->layOut(inputLeft - titleLeft, {.titleTop = TITLE_TOP,
                                              .fieldLeft = MOBILE_FIELD_LEFT,
                                              .fieldTop = 0,
                                              .fieldNarrower = 2 * MOBILE_FIELD_LEFT});
        top += height + 3 * m;
    }
}

void EmailScrim::onButton(const std::string& name)
{
    if (name == CLOSE_BUTTON) close();
    else if (name == SEND_BUTTON) send();
}

void EmailScrim::send()
{
    // Both results are taken before the test, so a bad recipient does not keep the sender field
    // from being checked.
    const bool toGiven = m_to->validate();
    const bool fromGiven = m_from->validate();
    if (!toGiven || !fromGiven) return;
    const std::vector<std::uint8_t> png = m_picture ? m_picture->encodePng() : std::vector<std::uint8_t>{};
    const std::optional<UrlRequest> request = EmailRequest(config()).request(m_to->text(), m_from->text(), png);
    // Disabled before the request is tested, because `failed()` enables it again on each failing
    // path.
    button(SEND_BUTTON)->setDisable(true);
    setMessage(configText("actionMessage"));
    if (!request) {
        failed(FAIL_KEY);
        return;
    }
    // Both handlers hold this number by value. If the send got 4 and a reset has since made the
    // member 5, the outcome of 4 is dropped.
    const std::uint64_t serial = ++m_request;
    UrlLoader::loadText(
        *this, *request,
        [this, serial](const std::string& text) {
            if (serial == m_request) replied(text);
        },
        [this, serial](const LoadError& error) {
            // Status 0 is taken as a site that was not reached; another status, such as 500, gives
            // the ordinary failure message.
            if (serial == m_request) failed(error.status == 0 ? NETWORK_FAIL_KEY : FAIL_KEY);
        });
}

void EmailScrim::replied(const std::string& text)
{
    if (saysSent(text)) succeeded();
    else failed(FAIL_KEY);
}

void EmailScrim::succeeded()
{
    m_sent = true;
    m_to->setVisible(false);
    m_from->setVisible(false);
    button(SEND_BUTTON)->setVisible(false);
    setMessage(configText("successMessage"));
    const Model& model = Model::instance();
    if (model.environment() == Model::MOBILE_APP) {
        Tracking::instance().trackPageView(model.appConfig().text("tracking/trackEvent/mEmail"));
    }
}

void EmailScrim::failed(const std::string& messageKey)
{
    button(SEND_BUTTON)->setDisable(false);
    button(CLOSE_BUTTON)->setDisable(false);
    setMessage(configText(messageKey));
}

void EmailScrim::close()
{
    hide();
    SaveShareEvent back(SaveShareEvent::HIDE_BG_SCRIM);
    sendOnStage(back);
}

void EmailScrim::onReset()
{
    ++m_request;
    // The exchange stands first in the condition, so the flag is cleared on the device too and one
    // sent e-mail asks for one unlock at most.
    if (std::exchange(m_sent, false) && Model::instance().environment() != Model::MOBILE_APP) {
        SaveShareEvent unlock = UnlockAction::request(UnlockAction::EMAIL);
        sendOnStage(unlock);
    }
    m_to->setVisible(true);
    m_from->setVisible(true);
}

}  // namespace qm
