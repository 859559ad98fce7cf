/*
 * Handles Facebook login and photo upload for the app as a single shared object that listens on
 * the stage. A login request opens a web view, whose address changes are followed until the
 * redirect address appears; its outcome closes the view and is sent back as an event. The token
 * gained is kept in memory for later uploads and, if there is a secure store, written there as
 * well. Refusals found before any page or upload is started are answered a frame later, through
 * sendLater.
 */
#include "shell/FacebookManagerAndroid.h"

#include "core/device/MobileData.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/net/CleartextPolicy.h"
#include "core/net/GraphPhotoUpload.h"
#include "core/net/OAuthLoginAddresses.h"
#include "platform/device/SecureStore.h"
#include "platform/device/WebView.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/net/FormEncoder.h"
#include "platform/time/Clock.h"

#include <utility>

namespace qm {

// Defined in this file only, so other code cannot make the argument the constructor asks for,
// while make_shared can still reach that constructor.
class FacebookManagerAndroid::ConstructionToken {};

namespace {

// Returned by reference, so that instance can fill the one holder and reset can empty it.
std::shared_ptr<FacebookManagerAndroid>& slot()
{
    static std::shared_ptr<FacebookManagerAndroid> held;
    return held;
}

SaveShareEvent loginComplete(const std::string& status, std::optional<std::string> key = std::nullopt)
{
    return SaveShareEvent(SaveShareEvent::FACEBOOK_LOGIN_COMPLETE, {.status = status, .key = std::move(key)});
}

}  // namespace

FacebookManagerAndroid::FacebookManagerAndroid(const ConstructionToken&)
{
    addEventListener(Event::ADDED_TO_STAGE, this, &FacebookManagerAndroid::onAddedToStage);
}

FacebookManagerAndroid::~FacebookManagerAndroid()
{
    if (m_view) m_view->dispose();
}

const std::shared_ptr<FacebookManagerAndroid>& FacebookManagerAndroid::instance()
{
    std::shared_ptr<FacebookManagerAndroid>& held = slot();
    if (!held) held = std::make_shared<FacebookManagerAndroid>(ConstructionToken{});
    return held;
}

void FacebookManagerAndroid::reset()
{
    // Gives up this holder's share only: an object still held elsewhere, as by the display tree,
    // lives on, while the next instance call makes a new one without a token.
    slot().reset();
}

std::optional<std::string> FacebookManagerAndroid::accessToken() const
{
    if (!m_token) return std::nullopt;
    // The result is a ready query string, not the bare token: a token "a|b" becomes
    // "?access_token=a%7Cb".
    return "?access_token=" + FormEncoder::percentEncode(*m_token);
}

ConfigReader FacebookManagerAndroid::section() const
{
    return ConfigReader(MobileData::instance().appConfigXML(), Model::MOBILE_APP).section(SECTION);
}

OAuthLoginAddresses FacebookManagerAndroid::addresses() const
{
    const ConfigReader facebook = section();
    return {facebook.address("graphHost"), facebook.text("mobileAppId"), facebook.address("redirectUri")};
}

void FacebookManagerAndroid::onAddedToStage(Event&)
{
    // Being added to the stage again must not register the listeners twice, or each request would
    // be handled twice.
    if (m_listening) return;
    m_listening = true;
    Stage& bus = *stage();
    bus.addEventListener(SaveShareEvent::FACEBOOK_LOGIN_REQUEST, this, &FacebookManagerAndroid::airLogin);
    bus.addEventListener(SaveShareEvent::FACEBOOK_UPLOAD_REQUEST, this, &FacebookManagerAndroid::uploadPic);
}

// A request while a login is open is dropped: the dialog waits for the open one's answer.
void FacebookManagerAndroid::airLogin(Event&)
{
    // With a token in hand no page is opened; the answer comes within the request itself and
    // carries no key, unlike that of a fresh login.
    if (m_token) {
        SaveShareEvent done = loginComplete("success");
        send(done);
        return;
    }
    if (isLoggingIn()) return;
    const OAuthLoginAddresses login = addresses();
    const std::string authorize = login.authorizeAddress(section().text("appScope"));
    // The token travels in these addresses, so it goes only where a password may.
    if (!CleartextPolicy::mayCarryPassword(authorize) || !CleartextPolicy::mayCarryPassword(login.redirectUri())) {
        sendLater(loginComplete("error"));
        return;
    }
    openLogin(authorize);
}

void FacebookManagerAndroid::openLogin(const std::string& authorize)
{
    const Stage& onStage = *stage();
    const Rectangle viewport{VIEW_SIDE_MARGIN, VIEW_END_MARGIN, onStage.stageWidth() - 2 * VIEW_SIDE_MARGIN,
                             onStage.stageHeight() - 2 * VIEW_END_MARGIN};
    m_view = WebView::create();
    // The handlers are set before the first load, so that no address change goes by unseen.
    m_view->onLocationChanging([this](const std::string& address, bool sendsForm, bool& cancel) {
        onWebViewLocationChanging(address, sendsForm, cancel);
    });
    m_view->onLocationChange([this] { onWebViewLocationChange(); });
    m_view->onClosedByUser([this] { finishLogin(SaveShareData::CANCELLED); });
    m_view->open(viewport);
    m_view->load(authorize);
}

// The page's own moves are loaded by the client, so that each address is checked; a form is let through, as
// loading its address afresh would drop what it sends.
void FacebookManagerAndroid::onWebViewLocationChanging(const std::string& address, bool sendsForm, bool& cancel)
{
    if (sendsForm) return;
    cancel = true;
    // The load waits a frame, so it does not start inside the notice that cancels the move. By
    // then the login may have ended or another view may be open, so the address is loaded only
    // into the view it came from. If both pointers were null they would compare equal, hence the
    // first test.
    Clock::instance().nextFrame(*this, [this, view = std::weak_ptr<WebView>(m_view), address] {
        if (m_view && m_view == view.lock()) m_view->load(address);
    });
}

void FacebookManagerAndroid::onWebViewLocationChange()
{
    const std::string location = m_view->location();
    // Pages on the way, such as the login form, are passed over; only the redirect address ends
    // the login.
    if (!addresses().isRedirect(location)) return;
    const std::optional<std::string> token = OAuthLoginAddresses::accessToken(location);
    if (token) finishLogin("success", token);
    else finishLogin(OAuthLoginAddresses::deniedByUser(location) ? SaveShareData::CANCELLED : "error");
}

void FacebookManagerAndroid::cancelLogin()
{
    if (isLoggingIn()) finishLogin(SaveShareData::CANCELLED);
}

// Only a success carries a token.
void FacebookManagerAndroid::finishLogin(const std::string& status, const std::optional<std::string>& token)
{
    // Kept until the next frame: this may run inside one of the view's own notices.
    const std::shared_ptr<WebView> view = std::exchange(m_view, nullptr);
    view->dispose();
    // The empty callback exists to hold the view: its share is let go with the callback, after the
    // notice has returned.
    Clock::instance().nextFrame(*this, [view] {});
    if (!token) {
        SaveShareEvent ended = loginComplete(status);
        // m_view is already empty here, so a listener may ask for a new login straight from this
        // answer.
        send(ended);
        return;
    }
    m_token = token;
    // m_token has to be set first, since accessToken builds its text from it. The store receives
    // the whole query string, not the bare token.
    if (m_secureStore) m_secureStore->write(TOKEN_MEMBER, *accessToken());
    SaveShareEvent done = loginComplete("success", accessToken());
    send(done);
}

void FacebookManagerAndroid::uploadPic(Event& event)
{
    const ConfigReader facebook = section();
    // The cast relies on this handler being registered for the upload request alone, which is
    // expected to be sent as a SaveShareEvent.
    const std::shared_ptr<BitmapData>& picture = static_cast<SaveShareEvent&>(event).data().bmpData;
    // The picture is encoded before the handler returns, so nothing of the event is needed while
    // the upload runs. A missing picture gives empty bytes.
    const std::vector<std::uint8_t> png = picture ? picture->encodePng() : std::vector<std::uint8_t>{};
    const std::optional<UrlRequest> request =
        GraphPhotoUpload::request(facebook.address("graphHost"), m_token.value_or(""), facebook.text("uploadMessage"),
                                  facebook.text("uploadFileName"), png);
    // The request's address is tested just as the login's were, before anything is posted.
    if (!request || !CleartextPolicy::mayCarryPassword(request->url)) {
        sendLater(SaveShareEvent(SaveShareEvent::FACEBOOK_ERROR, {.error = ""}));
        return;
    }
    GraphPhotoUpload::post(*this, *request, [this](const GraphPhotoUpload::Outcome& outcome) {
        SaveShareEvent done = outcome.posted
                                  ? SaveShareEvent(SaveShareEvent::FACEBOOK_UPLOAD_COMPLETE, {.status = "success"})
                                  : SaveShareEvent(SaveShareEvent::FACEBOOK_ERROR, {.error = outcome.reply});
        send(done);
    });
}

void FacebookManagerAndroid::sendLater(const SaveShareEvent& event)
{
    // The caller's event may be a temporary that is gone by the next frame, so the callback owns a
    // copy; it is mutable because send takes a changeable event.
    Clock::instance().nextFrame(*this, [this, copy = SaveShareEvent(event)]() mutable { send(copy); });
}

void FacebookManagerAndroid::send(SaveShareEvent& event)
{
    // Off the stage there is nobody to tell, and the event is dropped.
    if (Stage* bus = stage()) bus->dispatchEvent(event);
}

}  // namespace qm
