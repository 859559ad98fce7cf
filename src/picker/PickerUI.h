#pragma once

#include "platform/display/Sprite.h"
#include "widgets/BasicBtn.h"

#include <string>

namespace qm {

class Event;
class MouseEvent;

// The avatar builder's toolbar: undo everywhere, a random item on "flagShip" and the colour screen's button
// elsewhere. It builds its buttons when first on the stage and turns their clicks into bus events.
class PickerUI : public Sprite {
public:
    PickerUI();
    ~PickerUI() override;

    // None until built, and none in the environments that have no such button.
    const BasicBtnPtr& undoBtn() const { return m_undoBtn; }
    const BasicBtnPtr& randomBtn() const { return m_randomBtn; }
    const BasicBtnPtr& colorBtn() const { return m_colorBtn; }

private:
    void build();
    BasicBtnPtr makeButton(const std::string& controlPath);
    void announce(Event& event);

    void onAddedToStage(Event& event);
    void onUndoClick(MouseEvent& event);
    void onRandomClick(MouseEvent& event);
    void onColorClick(MouseEvent& event);
    void onUndoAvailable(Event& event);
    void onUndoUnavailable(Event& event);

    BasicBtnPtr m_undoBtn;
    BasicBtnPtr m_randomBtn;
    BasicBtnPtr m_colorBtn;
};

using PickerUIPtr = std::shared_ptr<PickerUI>;

}  // namespace qm
