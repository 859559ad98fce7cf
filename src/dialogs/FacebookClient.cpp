/*
 * Signs the user in through a web view and posts photos with the token this yields. `login()`
 * loads the authorize address and follows the view's location until a redirect, or the user
 * closing the view, leads to `finishLogin()`. A view that is not null is the mark of a running
 * login. Refused addresses are reported on the next frame, so callers do not get their answer
 * inside their own call.
 */
#include "dialogs/FacebookClient.h"

#include "core/net/CleartextPolicy.h"
#include "core/net/GraphPhotoUpload.h"
#include "core/net/OAuthLoginAddresses.h"
#include "platform/device/WebView.h"
#include "platform/time/Clock.h"

#include <utility>

namespace qm {

FacebookClient::FacebookClient(ConfigReader section) : m_section(std::move(section)) {}

FacebookClient::~FacebookClient()
{
    if (m_view) m_view->dispose();
}

std::string FacebookClient::service() const
{
    return m_section.address("graphHost");
}

OAuthLoginAddresses FacebookClient::addresses() const
{
    return {service(), m_section.text("appId"), m_section.address("redirectUri")};
}

void FacebookClient::login(const std::string& permissions, const Rectangle& viewport, LoginHandler done)
{
    if (isLoggingIn()) return;
    const OAuthLoginAddresses login = addresses();
    const std::string authorize = login.authorizeAddress(permissions);
    // The token travels in these addresses, so it goes only where a password may.
    if (!CleartextPolicy::mayCarryPassword(authorize) || !CleartextPolicy::mayCarryPassword(login.redirectUri())) {
        failLater([done](bool) { done(LoginOutcome::Failed); });
        return;
    }
    m_loginDone = std::move(done);
    m_view = WebView::create();
    // Both notices are hooked up before the load, so an early change of address is not missed.
    m_view->onLocationChange([this] { onLocationChange(); });
    m_view->onClosedByUser([this] { finishLogin(LoginOutcome::Cancelled); });
    m_view->open(viewport);
    m_view->load(authorize);
}

void FacebookClient::onLocationChange()
{
    const std::string location = m_view->location();
    // The pages of the login itself pass through here too; only the redirect address ends it.
    if (!addresses().isRedirect(location)) return;
    std::optional<std::string> token = OAuthLoginAddresses::accessToken(location);
    if (token) finishLogin(LoginOutcome::SignedIn, std::move(token));
    else finishLogin(OAuthLoginAddresses::deniedByUser(location) ? LoginOutcome::Cancelled : LoginOutcome::Failed);
}

void FacebookClient::finishLogin(LoginOutcome outcome, std::optional<std::string> token)
{
    // Kept until the next frame: this may run inside one of the view's own notices.
    const std::shared_ptr<WebView> view = std::exchange(m_view, nullptr);
    view->dispose();
    Clock::instance().nextFrame(*this, [view] {});
    // Stored before the handler runs, so `hasSession()` is already true inside it. An outcome
    // without a token leaves the stored one alone.
    if (token) m_token = std::move(token);
    // Taken out of the member before the call, so the handler can start another login without its
    // new handler being wiped.
    if (LoginHandler done = std::exchange(m_loginDone, {})) done(outcome);
}

void FacebookClient::postPhoto(const std::string& message, const std::string& fileName,
                               const std::vector<std::uint8_t>& png, Handler done)
{
    const std::optional<UrlRequest> request =
        GraphPhotoUpload::request(service(), m_token.value_or(""), message, fileName, png);
    if (!request || !CleartextPolicy::mayCarryPassword(request->url)) {
        failLater(std::move(done));
        return;
    }
    GraphPhotoUpload::post(*this, *request, [done](const GraphPhotoUpload::Outcome& outcome) {
        done(outcome.posted);
    });
}

void FacebookClient::failLater(Handler done)
{
    Clock::instance().nextFrame(*this, [done] { done(false); });
}

}  // namespace qm
