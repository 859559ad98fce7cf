#pragma once

#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "screens/DropDownBtn.h"
#include "screens/ScrimDimmer.h"
#include "widgets/BasicBtn.h"

#include <string>
#include <vector>

namespace qm {

class CategoryEvent;
class Event;
class MouseEvent;

// The strip of controls over the builder: the chapter menu and the save button, and on "flagShip" also help,
// the sound switch and start over. The screen controller switches between the flow buttons (menu and save
// shown, in the builder) and the scrim buttons (both hidden, over the other screens).
class AvatarCreatorUI : public Sprite, public ScrimDimmer {
public:
    static inline const std::string SHADE_ART = "TopFade";
    static inline const std::string COVER_ART = "BasicBox";
    static inline const std::string CONFIG_SECTION = "shell_buttons";
    static constexpr int SAVE_SHARE_PAGE = 7;
    static constexpr double FLOW_FADE_SECONDS = 0.3;
    static constexpr double COVER_ALPHA = 0.8;

    AvatarCreatorUI();
    ~AvatarCreatorUI() override;

    // Builds the bar; it must be on the stage.
    void init();

    // The chapter menu, the save button and the shade fade in.
    void setupFlowButtonFunctons();
    // The chapter menu, the save button and the shade are hidden at once.
    void setupScrimButtonFunctons();

    void showScrimBG(double seconds, Ease ease) override;
    void hideScrimBG(double seconds, Ease ease) override;

    // Forgets what the catalogue has loaded for the avatar that is being left.
    void uiStartOver();
    void startOverClickHandler();

    // None until built; help, sound, start over and the shade only where the environment has them.
    const DropDownBtnPtr& nav() const { return m_nav; }
    const BasicBtnPtr& save() const { return m_save; }
    const BasicBtnPtr& help() const { return m_help; }
    const BasicBtnPtr& sound() const { return m_sound; }
    const BasicBtnPtr& startOver() const { return m_startOver; }
    const ArtSymbolPtr& shade() const { return m_shade; }
    const ArtSymbolPtr& cover() const { return m_cover; }

private:
    bool onFlagShip() const;
    BasicBtnPtr addButton(const std::string& name);
    // The button's style, size and place from its element of the configuration.
    template <class Button>
    void layOut(Button& button, const std::string& name);
    std::vector<BasicBtnPtr> buttons() const;
    std::vector<DisplayObject*> flowPieces() const;
    void announce(Event& event);

    void onNavClick(MouseEvent& event);
    void onSaveClick(MouseEvent& event);
    void onHelpClick(MouseEvent& event);
    void onStartOverClick(MouseEvent& event);
    void onSetCategory(CategoryEvent& event);

    ArtSymbolPtr m_shade;
    ArtSymbolPtr m_cover;
    DropDownBtnPtr m_nav;
    BasicBtnPtr m_save;
    BasicBtnPtr m_help;
    BasicBtnPtr m_sound;
    BasicBtnPtr m_startOver;
};

using AvatarCreatorUIPtr = std::shared_ptr<AvatarCreatorUI>;

}  // namespace qm
