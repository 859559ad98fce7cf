#pragma once

#include "character/Character.h"
#include "core/model/UnlockDialog.h"
#include "core/net/SendData.h"
#include "dialogs/DialogFrame.h"
#include "widgets/LoaderBar.h"

#include <string>
#include <vector>

namespace qm {

class CharacterItem;
class SaveShareEvent;

// Unlocks catalogue items for the user signed in to the site: after a share it asks the site to add the item
// configured for it, fetches the user's whole unlocked list, opens those items in the catalogue and the
// carousels, and shows each newly unlocked item worn by an avatar of its own, one per opening. A user who is
// not signed in is invited to log in first.
class UnlockScrim : public DialogFrame, public UnlockDialog {
public:
    static inline const std::string SECTION = "unlockScrim";
    static inline const std::string LOGIN_BUTTON = "loginBtn";
    // Where the login button's label and style come from.
    static inline const std::string LOGIN_BUTTON_SECTION = "facebook";
    static constexpr double PREVIEW_HEIGHT = 340;
    // How far below the bottom of the message the preview avatar stands.
    static constexpr double PREVIEW_BASE = 360;
    static constexpr double BUSY_BAR_RISE = 20;

    UnlockScrim();
    ~UnlockScrim() override;

    void getUnlockedList() override;

    const CharacterPtr& previewAvatar() const { return m_character; }
    const LoaderBarPtr& loaderBar() const { return m_loaderBar; }
    // The ids the last list marked as new that are still to be previewed.
    const std::vector<std::string>& newObjects() const { return m_newObjects; }

private:
    void onBuilt() override;
    void onButton(const std::string& name) override;
    void onReset() override;
    double rowsHeight() const override;
    void layOutRows(const Rectangle& panel, double top) override;
    void styleLoginButton();
    void onAddUnlockedItem(SaveShareEvent& event);
    void logIn();
    void sendAdd();
    void onAddReply(const SendData::Reply& reply);
    void onAddFailed(const std::string& error);
    void onListReply(const SendData::Reply& reply);
    void unlockListed(const std::vector<std::string>& ids);
    void showMessage(const std::string& key);
    void open();
    void resetView();
    void previewNext();
    void preview(const CharacterItem& item);
    void previewLoaded();
    void showBusyBar();
    void dropBusyBar();
    void dropPreview();
    // Site replies reach the dialog only while it lives.
    template <class Method>
    auto whileAlive(Method method);

    std::string m_itemToAdd;
    std::vector<std::string> m_newObjects;
    CharacterPtr m_character;
    LoaderBarPtr m_loaderBar;
};

}  // namespace qm
