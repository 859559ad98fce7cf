/*
 * Leads the user from login to upload and shows how each ended. On the device each step is a
 * request event on the stage with a listener for its answer; elsewhere `FacebookClient` does the
 * login and the post, and its outcomes come back through callbacks. The picture itself is asked
 * for over the stage in both cases. The reset separates openings: it drops the answer listeners,
 * moves `m_opening` on so that older callbacks do nothing, and asks for the unlock after a post
 * made off the device.
 */
#include "dialogs/FacebookScrim.h"

#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/tracking/Tracking.h"
#include "dialogs/FacebookClient.h"
#include "dialogs/UnlockAction.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

#include <utility>

namespace qm {

namespace {

// Shared by the listeners that wait for answers, so `stopListening()` needs only the event type to
// find one.
const std::string LISTENER_KEY = "facebookScrim";

}  // namespace

FacebookScrim::FacebookScrim()
    : DialogFrame({.section = SECTION,
                   .messageSize = 29,
                   .messageColor = TextLook::WHITE,
                   .buttons = {CLOSE_BUTTON, UPLOAD_BUTTON, LOGIN_BUTTON}})
{
}

FacebookScrim::~FacebookScrim() = default;

void FacebookScrim::onBuilt()
{
    // The client does not exist before this point, and `loggedIn()` uses it unchecked off the
    // device, so it is made before the listener that can open the dialog.
    m_client = std::make_unique<FacebookClient>(config());
    button(UPLOAD_BUTTON)->setVisible(false);
    draw();
    stage()->addEventListener(SaveShareEvent::FACEBOOK_SHARE, *this, "facebookShareHandler",
                              [this](Event&) { open(); });
}

bool FacebookScrim::onDevice() const
{
    return Model::instance().environment() == Model::MOBILE_APP;
}

bool FacebookScrim::loggedIn() const
{
    return onDevice() ? m_deviceLoggedIn : m_client->hasSession();
}

void FacebookScrim::open()
{
    // A login outlives the closing of the dialog, so a later opening goes straight to the upload
    // step.
    if (loggedIn()) prepUpload();
    show();
}

void FacebookScrim::prepUpload()
{
    const BasicBtnPtr loginBtn = button(LOGIN_BUTTON);
    // `loginOnDevice()` disabled the button while it waited; that is undone before the button is
    // hidden.
    loginBtn->setDisable(false);
    loginBtn->setVisible(false);
    button(UPLOAD_BUTTON)->setVisible(true);
    setMessage(configText("uploadPhotoMessage"));
}

void FacebookScrim::onButton(const std::string& name)
{
    if (name == CLOSE_BUTTON) close();
    else if (name == LOGIN_BUTTON) login();
    else if (name == UPLOAD_BUTTON) upload();
}

void FacebookScrim::login()
{
    if (onDevice()) {
        loginOnDevice();
        return;
    }
    if (m_client->hasSession() || !stage()) return;
    // On a stage of 800 by 600 the view stands at 10, 20 and measures 780 by 560.
    const Rectangle viewport{LOGIN_VIEW_SIDE, LOGIN_VIEW_END, stage()->stageWidth() - 2 * LOGIN_VIEW_SIDE,
                             stage()->stageHeight() - 2 * LOGIN_VIEW_END};
    using Outcome = FacebookClient::LoginOutcome;
    // If the dialog is reset before the outcome comes, this step is skipped, but the client keeps
    // a token it received and the next opening finds the session.
    m_client->login(PERMISSIONS, viewport, whileOpen<Outcome>([this](Outcome outcome) {
                        if (outcome == Outcome::SignedIn) prepUpload();
                        else if (outcome == Outcome::Cancelled) backToIntro();
                        else showErrorMessage();
                    }));
}

void FacebookScrim::loginOnDevice()
{
    Stage* bus = stage();
    if (!bus) return;
    setMessage(configText("actionMessage"));
    button(LOGIN_BUTTON)->setDisable(true);
    stopListening(SaveShareEvent::FACEBOOK_LOGIN_COMPLETE);
    // Listening starts before the request is sent, so an answer given during the dispatch is not
    // lost.
    bus->addEventListener(SaveShareEvent::FACEBOOK_LOGIN_COMPLETE, *this, LISTENER_KEY,
                          [this](Event& event) { loginComplete(static_cast<SaveShareEvent&>(event)); });
    SaveShareEvent request(SaveShareEvent::FACEBOOK_LOGIN_REQUEST);
    sendOnStage(request);
}

void FacebookScrim::loginComplete(SaveShareEvent& event)
{
    stopListening(SaveShareEvent::FACEBOOK_LOGIN_COMPLETE);
    // Tested before the general check, since a cancelled login is also not "success" and would
    // otherwise show the error message.
    if (event.data().status == SaveShareData::CANCELLED) {
        backToIntro();
        return;
    }
    if (event.data().status != "success") {
        showErrorMessage();
        return;
    }
    m_deviceLoggedIn = true;
    // A success without a key leaves the key of an earlier login in place.
    if (event.data().key) m_accessKey = event.data().key;
    prepUpload();
}

// One picture listener at a time: a request nobody answered leaves none behind to answer twice later.
void FacebookScrim::upload()
{
    Stage* bus = stage();
    if (!bus) return;
    setMessage(configText("uploadingMessage"));
    stopListening(SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE);
    bus->addEventListener(SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE, *this, LISTENER_KEY,
                          [this](Event& event) { uploadImage(static_cast<SaveShareEvent&>(event)); });
    SaveShareEvent request(SaveShareEvent::FACEBOOK_SNAPSHOT_REQUEST);
    sendOnStage(request);
    button(UPLOAD_BUTTON)->setDisable(true);
}

void FacebookScrim::uploadImage(SaveShareEvent& event)
{
    stopListening(SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE);
    // Held by a pointer of its own, so the picture does not depend on the event while the upload
    // is prepared.
    const std::shared_ptr<BitmapData> picture = event.data().bmpData;
    Stage* bus = stage();
    if (!bus) return;
    if (onDevice()) {
        // Two events can answer the upload, and the first to come removes both listeners, so one
        // upload has one outcome. `type` is captured by copy because the list the loop runs over
        // is gone by then.
        for (const std::string& type : {SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE, SaveShareEvent::FACEBOOK_ERROR}) {
            stopListening(type);
            bus->addEventListener(type, *this, LISTENER_KEY, [this, type](Event&) {
                stopListening(SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE);
                stopListening(SaveShareEvent::FACEBOOK_ERROR);
                if (type == SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE) uploadComplete();
                else showErrorMessage();
            });
        }
        SaveShareEvent request(SaveShareEvent::FACEBOOK_UPLOAD_REQUEST, {.bmpData = picture});
        sendOnStage(request);
        return;
    }
    setMessage(configText("uploadingMessage"));
    // Without a picture the bytes are empty, and the client's answer decides which message
    // follows.
    m_client->postPhoto(configText("uploadMessage"), configText("uploadFileName"),
                        picture ? picture->encodePng() : std::vector<std::uint8_t>{},
                        whileOpen<bool>([this](bool succeeded) {
                            if (succeeded) uploadComplete();
                            else showErrorMessage();
                        }));
}

void FacebookScrim::uploadComplete()
{
    m_posted = true;
    button(UPLOAD_BUTTON)->setVisible(false);
    setMessage(configText("uploadPhotoCompleteMessage"));
    if (onDevice()) {
        Tracking::instance().trackPageView(Model::instance().appConfig().text("tracking/trackEvent/mFacebook"));
    }
}

// A login the user gave up is no error: the dialog is as it opened.
void FacebookScrim::backToIntro()
{
    button(LOGIN_BUTTON)->setDisable(false);
    setMessage(configText(look().introKey));
}

void FacebookScrim::showErrorMessage()
{
    button(UPLOAD_BUTTON)->setVisible(false);
    setMessage(configText("facebookErrorMessage"));
}

void FacebookScrim::close()
{
    hide();
    // Only the flagship layout asks for the background scrim to be hidden.
    if (!onFlagShip()) return;
    SaveShareEvent back(SaveShareEvent::HIDE_BG_SCRIM);
    sendOnStage(back);
}

// An answer that comes after the dialog closed belongs to no opening, so the reset stops listening for all.
void FacebookScrim::onReset()
{
    ++m_opening;
    for (const std::string& type : {SaveShareEvent::FACEBOOK_LOGIN_COMPLETE, SaveShareEvent::FACEBOOK_SNAPSHOT_COMPLETE,
                                    SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE, SaveShareEvent::FACEBOOK_ERROR}) {
        stopListening(type);
    }
    // The flag is cleared before the device check is made, so a post on the device does not leave
    // it set for a later reset.
    if (std::exchange(m_posted, false) && !onDevice()) {
        SaveShareEvent unlock = UnlockAction::request(UNLOCK_ACTION);
        sendOnStage(unlock);
    }
    // A new opening starts at the login step; `open()` brings this button back through
    // `prepUpload()` when a login exists.
    button(UPLOAD_BUTTON)->setVisible(false);
}

void FacebookScrim::stopListening(const std::string& type)
{
    if (Stage* bus = stage()) bus->removeEventListener(type, *this, LISTENER_KEY);
}

// The template's body stands in this source file, so code elsewhere cannot instantiate it from the
// header alone.
template <class Outcome>
std::function<void(Outcome)> FacebookScrim::whileOpen(std::function<void(Outcome)> step)
{
    // `opening` is copied when the request is made and compared when its outcome arrives. Asked
    // for in opening 2, an outcome that comes after a reset has made it 3 does not run the step.
    return [this, opening = m_opening, step = std::move(step)](Outcome outcome) {
        if (opening == m_opening) step(outcome);
    };
}

}  // namespace qm
