#pragma once

#include "dialogs/DialogFrame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

class FacebookClient;
class SaveShareEvent;

// Posts the avatar's picture to the user's Facebook photos with the configured caption and file name,
// logging the user in first when needed. On the web it works through the Facebook client, and a post unlocks
// the item configured for it when the dialog closes; on the device it asks the device client through events
// on the stage, and a post is counted as a page view.
class FacebookScrim : public DialogFrame {
public:
    static inline const std::string SECTION = "facebook";
    static inline const std::string UPLOAD_BUTTON = "uploadBtn";
    static inline const std::string LOGIN_BUTTON = "loginBtn";
    static inline const std::string PERMISSIONS = "publish_stream,user_photos";
    static inline const std::string UNLOCK_ACTION = "postToFaceBook";
    // Where the login's web view stands: this far in from the stage's left and right, and from its top and
    // bottom.
    static constexpr double LOGIN_VIEW_SIDE = 10;
    static constexpr double LOGIN_VIEW_END = 20;

    FacebookScrim();
    ~FacebookScrim() override;

    // The key of the last successful device login; once set, the dialog opens at the upload step.
    const std::optional<std::string>& accessKey() const { return m_accessKey; }
    bool posted() const { return m_posted; }
    const FacebookClient& client() const { return *m_client; }

private:
    void onBuilt() override;
    void onButton(const std::string& name) override;
    void onReset() override;

    bool onDevice() const;
    bool loggedIn() const;
    void open();
    void prepUpload();
    void login();
    void loginOnDevice();
    void loginComplete(SaveShareEvent& event);
    void upload();
    void uploadImage(SaveShareEvent& event);
    void uploadComplete();
    void backToIntro();
    void showErrorMessage();
    void close();
    void stopListening(const std::string& type);
    // Runs `step` only while the opening that asked for it lasts.
    template <class Outcome>
    std::function<void(Outcome)> whileOpen(std::function<void(Outcome)> step);

    std::unique_ptr<FacebookClient> m_client;
    std::optional<std::string> m_accessKey;
    // A device login answered "success" (with or without a key).
    bool m_deviceLoggedIn = false;
    // Set where the post's success is shown, so the reset never tells success by the message's text.
    bool m_posted = false;
    // Moves on at every reset, so the outcome of a request made before it is not shown.
    std::uint64_t m_opening = 0;
};

}  // namespace qm
