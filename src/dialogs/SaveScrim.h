#pragma once

#include "dialogs/DialogFrame.h"

#include <cstdint>

namespace qm {

class SaveShareEvent;

// Asks for a name and saves the current avatar: to the signed-in user's gallery on the site on the web, to the
// device's gallery on "mobileApp". It shows the outcome; a failed save keeps the name for another try. When it
// closes after a success it marks the avatar saved and (web) asks for the item that saving unlocks; a gallery
// opening asked for before the save follows on every close.
class SaveScrim : public DialogFrame {
public:
    static inline const std::string SECTION = "saveScrim";
    static inline const std::string SAVE_INPUT = "saveInput";
    static inline const std::string SAVE_BUTTON = "saveBtn";
    static inline const std::string EDIT_OPERATION = "edit";
    static inline const std::string FAIL_MESSAGE = "failMessage";
    // A device save fails only when the device storage will not take the file, which trying later rarely
    // mends.
    static inline const std::string DEVICE_FAIL_MESSAGE = "deviceFailMessage";
    // Between the title and the input on "flagShip", and around them elsewhere.
    static constexpr double FLAG_SHIP_TITLE_GAP = 10;
    static constexpr double MOBILE_INSET = 12;

    SaveScrim();
    ~SaveScrim() override;

    const DialogInputPtr& nameInput() const { return m_input; }
    // True once the save of this opening has succeeded.
    bool saved() const { return m_saved; }

private:
    void buildRows() override;
    void onBuilt() override;
    double verticalPadding() const override;
    double rowsHeight() const override;
    void layOutRows(const Rectangle& panel, double top) override;
    void onButton(const std::string& name) override;
    void onReset() override;
    void onStartOver() override;

    void save();
    bool askForCharacter(SaveShareEvent& request);
    void onCharacterXml(SaveShareEvent& event);
    void saveOnDevice(const pugi::xml_node& character);
    void saveOnSite(const pugi::xml_node& character);
    void succeeded();
    void failed();
    void showFailure(const std::string& message);

    DialogInputPtr m_input;
    bool m_saved = false;
    // The save whose outcome the dialog shows; a reset moves on, so an outcome that comes later is not shown.
    std::uint64_t m_save = 0;
};

}  // namespace qm
