#pragma once

#include "dialogs/DialogFrame.h"

namespace qm {

class SaveShareEvent;

// Tells how saving the avatar's picture to the device's camera roll went: each result the device shell sends
// opens it with the text the result names. A success counts as a page view.
class SaveToCameraRollScrim : public DialogFrame {
public:
    static inline const std::string SECTION = "saveToCameraScrim";
    static inline const std::string PAGE_NAME = "tracking/trackEvent/mSaveCameraRoll";

    SaveToCameraRollScrim();
    ~SaveToCameraRollScrim() override;

private:
    void onBuilt() override;
    void onButton(const std::string& name) override;
    void cameraRollComplete(SaveShareEvent& event);
};

}  // namespace qm
