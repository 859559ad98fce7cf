/*
 * Posts the typed name and password and turns the reply into a sign-in or another try. Submitting
 * locks the buttons and numbers the request; the answer returns through a weak reference, and its
 * number decides whether it may change the screen. A sign-in loads the saved characters and runs
 * the stored callback, while the question for unlocked items waits for the reset if the dialog is
 * on screen.
 */
#include "dialogs/LoginScrim.h"

#include "core/events/EditCharacterEvent.h"
#include "core/model/Model.h"
#include "core/model/UnlockDialog.h"

#include <utility>

namespace qm {

namespace {

// pugixml gives empty nodes and attributes for missing ones, so a reply without a user or an id
// yields an empty string.
std::string loginIdOf(const pugi::xml_document& reply)
{
    return reply.document_element().child("user").attribute("id").value();
}

bool isRefusal(const pugi::xml_document& reply)
{
    // The error element must hold text to count: an empty one, or none, is no refusal.
    return *reply.document_element().child("error").text().get() != '\0';
}

}  // namespace

LoginScrim::LoginScrim()
    : DialogFrame({.section = SECTION,
                   .introKey = "loginScrimIntroMessage",
                   .messageSize = 20,
                   .messageColor = TextLook::HIGHLIGHT,
                   .buttons = {CLOSE_BUTTON, REGISTER_BUTTON, SUBMIT_BUTTON}})
{
}

LoginScrim::~LoginScrim() = default;

void LoginScrim::buildRows()
{
    m_user = addInput(USER_INPUT, FIELD_SIZE);
    m_password = addInput(PASSWORD_INPUT, FIELD_SIZE);
    m_password->setPassword(true);
}

void LoginScrim::onBuilt()
{
    // A user who is already signed in when the dialog is built gets the gallery without passing
    // through it.
    if (Model::instance().loggedIn()) loadSavedCharacters();
}

void LoginScrim::show(std::function<void()> onSignedIn, bool disableUnlockList)
{
    m_onSignedIn = std::move(onSignedIn);
    m_disableUnlockList = disableUnlockList;
    show();
}

double LoginScrim::rowGap() const
{
    return onFlagShip() ? FLAG_SHIP_GAP : MOBILE_GAP;
}

// The gap counts twice in the height; the second one stands as room above the button row.
double LoginScrim::rowsHeight() const
{
    // With inputs 30 high, a gap of 20 and a margin of 10 this gives 30 + 40 + 30 + 10 = 110.
    return m_user->inputHeight() + 2 * rowGap() + m_password->inputHeight() + margin();
}

void LoginScrim::layOutRows(const Rectangle& panel, double top)
{
    const bool flagShip = onFlagShip();
    if (!flagShip) {
        // Both inputs take their width from the user title, so they come out equal: a panel of 400
        // and a title of 100 leave 240.
        const double width = panel.width - 60 - m_user->titleWidth();
        m_user->setInputWidth(width);
        m_password->setInputWidth(width);
    }
    const double titleLeft = panel.x + margin() + (flagShip ? 20 : 0);
    const double inputRight = panel.x + panel.width - (flagShip ? 40 : 20);
    for (const DialogInputPtr& input : {m_user, m_password}) {
        input->setPosition(titleLeft, top);
        // The offset counts from the title's left edge, which makes both inputs end at inputRight:
        // with a right edge of 380, an input of 240 and a title at 10 it is 130.
        input->layOut(inputRight - input->inputWidth() - titleLeft);
        top += input->inputHeight() + rowGap();
    }
}

void LoginScrim::onButton(const std::string& name)
{
    if (name == CLOSE_BUTTON) hide();
    else if (name == SUBMIT_BUTTON) submit();
}

void LoginScrim::submit()
{
    // Both fields are validated before the test, so an invalid name does not keep the password
    // from being checked.
    const bool userGiven = m_user->validate();
    const bool passwordGiven = m_password->validate();
    if (!userGiven || !passwordGiven) return;
    button(SUBMIT_BUTTON)->setDisable(true);
    button(REGISTER_BUTTON)->setDisable(true);
    setMessage(configText("logginInMessage"));
    const std::uint64_t request = ++m_request;
    // The reply may come after the dialog is destroyed; the weak reference then makes the step a
    // no-op instead of keeping the dialog alive.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    const auto ifAlive = [self](auto step) {
        if (auto dialog = std::static_pointer_cast<LoginScrim>(self.lock())) step(*dialog);
    };
    SendData::send(
        configText("loginUrl"), UrlVariables{{"usr", m_user->text()}, {"pswd", m_password->text()}},
        [ifAlive, request](const SendData::Reply& reply) {
            ifAlive([&](LoginScrim& dialog) { dialog.replied(request, reply); });
        },
        [ifAlive, request](const std::string&) {
            ifAlive([&](LoginScrim& dialog) {
                if (request == dialog.m_request) dialog.unreachable();
            });
        });
}

// A sign-in counts whenever it comes; a refusal only while the dialog still waits for that request.
void LoginScrim::replied(std::uint64_t request, const SendData::Reply& reply)
{
    const bool current = request == m_request;
    if (isRefusal(*reply)) {
        if (current) refused();
        return;
    }
    const std::string id = loginIdOf(*reply);
    // Neither a refusal nor a sign-in: the message and the locked buttons stay as submit left
    // them.
    if (id.empty()) return;
    Model& model = Model::instance();
    // An id that the model does not take counts as a refusal, so loggedIn is set only after the id
    // is stored.
    if (!model.setQmLoginId(id)) {
        if (current) refused();
        return;
    }
    model.setLoggedIn(true);
    // A reply to an earlier opening still ends the one on screen: its user is signed in now.
    accepted(current || isShown());
}

// The user name stays for the next try.
void LoginScrim::refused()
{
    m_password->reset();
    letTryAgain("loginFailMessage");
}

// Both fields stay: nothing was wrong with them.
void LoginScrim::unreachable()
{
    letTryAgain("loginNetworkFailMessage");
}

void LoginScrim::letTryAgain(const std::string& messageKey)
{
    setMessage(configText(messageKey));
    for (const std::string& name : {CLOSE_BUTTON, REGISTER_BUTTON, SUBMIT_BUTTON}) button(name)->setDisable(false);
}

// A shown dialog leaves the question for unlocked items to onReset, so m_signedIn must be set
// before hide(). One that is no longer shown has no closing ahead, so it asks at once.
void LoginScrim::accepted(bool shown)
{
    loadSavedCharacters();
    if (shown) {
        m_signedIn = true;
        setMessage(configText("loginSuccessMessage"));
        hide();
    } else {
        askForUnlockedItems();
    }
    // The member is emptied before the call, so the callback runs once and may itself open the
    // dialog with a new one.
    if (auto onSignedIn = std::exchange(m_onSignedIn, {})) onSignedIn();
}

void LoginScrim::loadSavedCharacters()
{
    std::weak_ptr<DisplayObject> self = weak_from_this();
    Model& model = Model::instance();
    model.getCharacterXMLFromWeb(model.qmLoginId(), [self](const std::string&) {
        auto dialog = std::static_pointer_cast<LoginScrim>(self.lock());
        if (!dialog) return;
        EditCharacterEvent loaded(EditCharacterEvent::CHARACTER_DATA_LOADED);
        dialog->sendOnStage(loaded);
    });
}

void LoginScrim::onReset()
{
    if (std::exchange(m_signedIn, false)) askForUnlockedItems();
    // If request 3 is pending, this makes the number 4: a refusal of 3 no longer matches and is
    // dropped, while a sign-in from it still counts.
    ++m_request;
}

void LoginScrim::askForUnlockedItems() const
{
    const Model& model = Model::instance();
    if (m_disableUnlockList || model.unlockedItems()) return;
    if (const std::shared_ptr<UnlockDialog> unlock = model.unlockScrimRef()) unlock->getUnlockedList();
}

}  // namespace qm
