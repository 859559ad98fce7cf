#pragma once

#include "picker/SaveShareAction.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "widgets/BasicBtn.h"

#include <vector>

namespace qm {

class Event;

// The save and share menu: a column of buttons on a panel, one per save/share action of the current
// environment in the site data. A click sends the action's request on the stage, after the site login where
// the action needs one. It builds itself when first added to the display tree.
class SaveShareCaption : public Sprite {
public:
    static inline const std::string PANEL_ART = "SaveShareCaptionBg";
    // An action of this id gets no button.
    static inline const std::string HIDDEN_ID = "100";
    static constexpr double FLAG_SHIP_WIDTH = 323;
    // The menu is this much narrower than the stage off "flagShip".
    static constexpr double MOBILE_INSET = 12;
    static constexpr double PADDING = 20;
    static constexpr double BUTTON_GAP = 6;
    static constexpr std::uint32_t BUTTON_COLOR = 0x373737;

    SaveShareCaption();
    ~SaveShareCaption() override;

    // Lays the menu out (once, at build).
    void draw();

    const std::vector<BasicBtnPtr>& btnArray() const { return m_btnArray; }
    const ArtSymbolPtr& bg() const { return m_bg; }
    double menuWidth() const { return m_thisWidth; }

private:
    void onAdded(Event& event);
    void build();
    void addActionButton(const std::string& name, int id);
    SizeObject buttonStyle() const;
    void onButton(int id);
    void run(const SaveShareAction& action);

    ArtSymbolPtr m_bg;
    std::vector<BasicBtnPtr> m_btnArray;
    double m_thisWidth = FLAG_SHIP_WIDTH;
    bool m_built = false;
};

using SaveShareCaptionPtr = std::shared_ptr<SaveShareCaption>;

}  // namespace qm
