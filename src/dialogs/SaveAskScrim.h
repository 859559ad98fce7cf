#pragma once

#include "dialogs/DialogFrame.h"

namespace qm {

class SaveShareEvent;

// The ask-to-save prompt: opened when the gallery is asked for while the avatar is not saved. "Save" saves
// first (the gallery then opens when the save dialog closes); the close button opens the gallery without
// saving. The back key and a start over only close it: the user stays where the question found them.
class SaveAskScrim : public DialogFrame {
public:
    static inline const std::string SECTION = "saveAskScrim";
    static inline const std::string SAVE_BUTTON = "saveBtn";
    static inline const std::string EDIT_OPERATION = "edit";

    SaveAskScrim();
    ~SaveAskScrim() override;

    void dismiss() override;

private:
    void onBuilt() override;
    void onButton(const std::string& name) override;
    void onReset() override;
    void onStartOver() override { dismiss(); }
    void onAskToSave(SaveShareEvent& event);
    void save();
    void sendSaveData();

    bool m_closedByClose = false;
};

}  // namespace qm
