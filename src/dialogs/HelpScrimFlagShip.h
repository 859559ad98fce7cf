#pragma once

#include "dialogs/DialogFrame.h"

namespace qm {

class SaveShareEvent;

// The help overlay of the web builder: a message, a picture of the controls and a close button over the
// dimmed stage. The top bar's help button opens it; any click on it closes it. It leaves the keys alone, so
// the builder beneath still hears them.
class HelpScrimFlagShip : public DialogFrame {
public:
    static inline const std::string SECTION = "helpScrim";
    static inline const std::string PICTURE_ART = "HelpScrimImage";
    static constexpr double MESSAGE_SIZE = 27;

    HelpScrimFlagShip();
    ~HelpScrimFlagShip() override;

    const ArtSymbolPtr& picture() const { return m_picture; }

private:
    void buildRows() override;
    void onBuilt() override;
    double rowsHeight() const override;
    void layOutRows(const Rectangle& panel, double top) override;
    double panelWidth(double stageWidth) const override;
    double messageWidth(double panelWidth) const override;
    void onShow(SaveShareEvent& event);
    void onAnyClick(Event& event);

    ArtSymbolPtr m_picture;
};

}  // namespace qm
