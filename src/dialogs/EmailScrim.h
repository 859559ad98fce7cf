#pragma once

#include "dialogs/DialogFrame.h"

#include <cstdint>
#include <memory>

namespace qm {

class BitmapData;
class SaveShareEvent;

// Sends the avatar's picture to a friend: asks for the picture, shows itself with a recipient and a sender
// field, and posts the message and the picture to the site's e-mail service in one multipart request signed
// with a check digest. A failure keeps the fields for another try, and a site that cannot be reached has a
// message of its own. On the web a sent e-mail unlocks the item configured for it when the dialog closes; on
// the device it is counted as a page view.
class EmailScrim : public DialogFrame {
public:
    static inline const std::string SECTION = "emailScrim";
    static inline const std::string TO_INPUT = "toInput";
    static inline const std::string FROM_INPUT = "fromInput";
    static inline const std::string SEND_BUTTON = "sendBtn";
    // The message of a reply that refused the e-mail, and of a site that could not be reached.
    static inline const std::string FAIL_KEY = "failMessage";
    static inline const std::string NETWORK_FAIL_KEY = "networkFailMessage";
    // Offsets of the titles and fields on their backgrounds.
    static constexpr double TITLE_TOP = 5;
    static constexpr double FLAG_SHIP_FIELD_LEFT = 6;
    static constexpr double FLAG_SHIP_FIELD_TOP = 5;
    static constexpr double FLAG_SHIP_FIELD_NARROWER = 10;
    static constexpr double MOBILE_FIELD_LEFT = 4;
    static constexpr double FLAG_SHIP_ROW_GAP = 1;

    EmailScrim();
    ~EmailScrim() override;

    const DialogInputPtr& toInput() const { return m_to; }
    const DialogInputPtr& fromInput() const { return m_from; }
    const std::shared_ptr<BitmapData>& picture() const { return m_picture; }
    bool sent() const { return m_sent; }

private:
    void buildRows() override;
    void onBuilt() override;
    double verticalPadding() const override;
    double rowsHeight() const override;
    void layOutRows(const Rectangle& panel, double top) override;
    void onButton(const std::string& name) override;
    void onReset() override;

    void requestPicture();
    void onPicture(SaveShareEvent& event);
    void layOutFlagShip(const Rectangle& panel, double top);
    void layOutMobile(const Rectangle& panel, double top);
    void send();
    void replied(const std::string& text);
    void succeeded();
    void failed(const std::string& messageKey);
    void close();

    DialogInputPtr m_to;
    DialogInputPtr m_from;
    std::shared_ptr<BitmapData> m_picture;
    // Set where the success message is shown, so the reset never tells success by the message's text.
    bool m_sent = false;
    // The request whose outcome the dialog shows; a reset moves on, so a later outcome is not shown.
    std::uint64_t m_request = 0;
};

}  // namespace qm
