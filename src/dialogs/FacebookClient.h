#pragma once

#include "core/startup/ConfigReader.h"
#include "platform/display/ListenerOwner.h"
#include "platform/display/Rectangle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class OAuthLoginAddresses;
class WebView;

// The Facebook client of the web versions: the login of the run, made through the OAuth user-agent flow on
// the service's own pages in a web view, and the photo post. The service's address (`graphHost`), the
// application id (`appId`) and the redirect address (`redirectUri`) are keys of the `facebook` section. The
// access token is kept in memory for the run only and never written anywhere.
class FacebookClient : public ListenerOwner {
public:
    using Handler = std::function<void(bool succeeded)>;
    enum class LoginOutcome { SignedIn, Cancelled, Failed };
    using LoginHandler = std::function<void(LoginOutcome outcome)>;

    explicit FacebookClient(ConfigReader section);
    ~FacebookClient() override;

    // A login of this run holds an access token.
    bool hasSession() const { return m_token.has_value(); }
    bool isLoggingIn() const { return m_view != nullptr; }
    // Opens the service's login in a web view over `viewport`. `done` runs once, never inside this call:
    // signed in once the view reaches the redirect address with a token; cancelled when the user closes the view
    // or turns the login down on the service's page; failed when the redirect carries no token otherwise, or
    // when the addresses may not carry a token. A login asked for while one runs is ignored.
    void login(const std::string& permissions, const Rectangle& viewport, LoginHandler done);
    // Posts the picture with its caption and file name; `done` runs once, on a later tick.
    void postPhoto(const std::string& message, const std::string& fileName, const std::vector<std::uint8_t>& png,
                   Handler done);

private:
    void onLocationChange();
    void finishLogin(LoginOutcome outcome, std::optional<std::string> token = std::nullopt);
    void failLater(Handler done);
    std::string service() const;
    OAuthLoginAddresses addresses() const;

    ConfigReader m_section;
    std::shared_ptr<WebView> m_view;
    LoginHandler m_loginDone;
    std::optional<std::string> m_token;
};

}  // namespace qm
