#pragma once

#include "core/model/LoginDialog.h"
#include "core/net/SendData.h"
#include "dialogs/DialogFrame.h"

#include <cstdint>
#include <functional>

namespace qm {

// The site login: user name and password (masked, never copied out) posted to the configured login address.
// An accepted login signs the user in on the model, loads the saved gallery and runs the callback of the
// `login` call that opened the dialog; a refused one, or a site that cannot be reached, lets the user try again.
// Any other answer leaves the dialog waiting, and the close button gives up at every moment.
class LoginScrim : public DialogFrame, public LoginDialog {
public:
    static inline const std::string SECTION = "loginScrim";
    static inline const std::string USER_INPUT = "usernameInput";
    static inline const std::string PASSWORD_INPUT = "passwordInput";
    static inline const std::string REGISTER_BUTTON = "registerBtn";
    static inline const std::string SUBMIT_BUTTON = "submitBtn";
    static constexpr double FIELD_SIZE = 15;
    // Between the rows on "flagShip" and elsewhere.
    static constexpr double FLAG_SHIP_GAP = 1;
    static constexpr double MOBILE_GAP = 20;

    LoginScrim();
    ~LoginScrim() override;

    using DialogFrame::show;
    // Keeps the callback and the flag of the latest call, then fades in.
    void show(std::function<void()> onSignedIn, bool disableUnlockList) override;
    // Asks the model for the signed-in user's gallery and tells the stage when it has answered.
    void loadSavedCharacters();

    const DialogInputPtr& userInput() const { return m_user; }
    const DialogInputPtr& passwordInput() const { return m_password; }

private:
    enum class Answer { Refused, Accepted, Neither };

    void buildRows() override;
    void onBuilt() override;
    double rowsHeight() const override;
    void layOutRows(const Rectangle& panel, double top) override;
    void onButton(const std::string& name) override;
    void onReset() override;

    double rowGap() const;
    void submit();
    void replied(std::uint64_t request, const SendData::Reply& reply);
    void refused();
    void unreachable();
    void letTryAgain(const std::string& messageKey);
    void accepted(bool shown);
    void askForUnlockedItems() const;

    DialogInputPtr m_user;
    DialogInputPtr m_password;
    std::function<void()> m_onSignedIn;
    bool m_disableUnlockList = false;
    // Set where the success message is shown, so the reset never has to tell success by the message's text.
    bool m_signedIn = false;
    // The request whose reply the dialog shows; a reset moves on, so a late reply changes nothing on screen.
    std::uint64_t m_request = 0;
};

}  // namespace qm
