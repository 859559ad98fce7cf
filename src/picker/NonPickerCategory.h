#pragma once

#include "picker/PickerPage.h"
#include "picker/SaveShareCaption.h"

namespace qm {

class CategoryEvent;

// The save/share page, last of every body type's stack: its title and the save and share menu. It holds no
// items; it counts as a grid page, so the body-type row stands aside while it shows, and every page change of
// its stack clears the note that the avatar was saved.
class NonPickerCategory : public PickerPage {
public:
    static inline const std::string SAVE_SHARE = "saveShare";
    static constexpr double FOLLOW_SHARE = 0.2;
    // Off "flagShip" the menu sits this far above the bottom edge.
    static constexpr double BOTTOM_MARGIN = 8;

    NonPickerCategory(int id, std::string type, std::string titleText);
    ~NonPickerCategory() override;

    // Once, right after the page is on the stage; the bus listener goes on.
    void config();

    void setGlobalListeners() override;
    void clearGlobalListeners() override;
    bool gridMode() const override { return true; }
    bool modeTogglable() const { return false; }

    // None for a page of another type.
    const SaveShareCaptionPtr& menu() const { return m_menu; }

protected:
    double followShare() const override { return FOLLOW_SHARE; }

private:
    void placeMenu();
    void onSetCategory(CategoryEvent& event);

    std::string m_titleText;
    SaveShareCaptionPtr m_menu;
};

using NonPickerCategoryPtr = std::shared_ptr<NonPickerCategory>;

}  // namespace qm
