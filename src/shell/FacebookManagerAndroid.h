#pragma once

#include "core/startup/ConfigReader.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <optional>
#include <string>

namespace qm {

class Event;
class OAuthLoginAddresses;
class SaveShareEvent;
class SecureStore;
class WebView;

// The Facebook client of the device version, driven by the Facebook dialog through events on the stage: the
// OAuth user-agent login in a web view over the application, the access token kept for the run (and written to
// the secure store), and the photo post. It shows nothing of its own; from its first time on the stage it
// listens there for login and upload requests for the whole run. The `facebook` section of the shell's
// configuration gives `graphHost`, `mobileAppId`, `redirectUri`, `appScope`, `uploadMessage` and
// `uploadFileName`.
class FacebookManagerAndroid : public Sprite {
    class ConstructionToken;

public:
    static inline const std::string SECTION = "facebook";
    static inline const std::string TOKEN_MEMBER = "accessToken";
    // The web view leaves this much of the stage free at the left and right, and at the top and bottom.
    static constexpr double VIEW_SIDE_MARGIN = 10;
    static constexpr double VIEW_END_MARGIN = 20;

    // Only instance() can make the token.
    explicit FacebookManagerAndroid(const ConstructionToken&);
    ~FacebookManagerAndroid() override;

    static const std::shared_ptr<FacebookManagerAndroid>& instance();
    // Drops the one client, so the next instance() starts without a token (tests).
    static void reset();

    // Where the token of each login is written; none keeps it in memory only.
    void setSecureStore(SecureStore* store) { m_secureStore = store; }
    // The upload address's query holding the token ("?access_token=..."); none until a login of this run.
    std::optional<std::string> accessToken() const;
    bool isLoggingIn() const { return m_view != nullptr; }
    // Closes an open login as the user giving up: the dialog hears a cancelled login.
    void cancelLogin();

private:
    void onAddedToStage(Event& event);
    void airLogin(Event& event);
    void openLogin(const std::string& authorize);
    void onWebViewLocationChanging(const std::string& address, bool sendsForm, bool& cancel);
    void onWebViewLocationChange();
    void finishLogin(const std::string& status, const std::optional<std::string>& token = std::nullopt);
    void uploadPic(Event& event);
    void sendLater(const SaveShareEvent& event);
    void send(SaveShareEvent& event);

    ConfigReader section() const;
    OAuthLoginAddresses addresses() const;

    bool m_listening = false;
    SecureStore* m_secureStore = nullptr;
    std::shared_ptr<WebView> m_view;
    // The token itself, as the service sent it.
    std::optional<std::string> m_token;
};

}  // namespace qm
