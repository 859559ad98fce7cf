#pragma once

#include "platform/display/ListenerOwner.h"
#include "platform/text/TextRestriction.h"
#include "platform/time/Clock.h"

#include <QString>

namespace qm {

class Event;
class KeyboardEvent;
class MouseEvent;
class Stage;
class TextEvent;
class TextField;

// What a selectable or input text field does with the user: the pointer takes the focus, places the caret
// and drags a selection; an input field also takes typed and composed text, the editing keys, the clipboard
// shortcuts and shows a blinking caret while it has the focus. Every edit by the user sends CHANGE.
class TextFieldInput : public ListenerOwner {
public:
    explicit TextFieldInput(TextField& field);
    ~TextFieldInput() override;
    TextFieldInput(const TextFieldInput&) = delete;
    TextFieldInput& operator=(const TextFieldInput&) = delete;

    bool hasFocus() const;
    bool caretShown() const;
    void restrictionChanged();

private:
    void onMouseDown(MouseEvent& event);
    void onPointerMove(MouseEvent& event);
    void onPointerUp(MouseEvent& event);
    void onKeyDown(KeyboardEvent& event);
    void onTextInput(TextEvent& event);
    void onFocusIn(Event& event);
    void onFocusOut(Event& event);

    bool isEditable() const;
    int pointerIndex(const MouseEvent& event) const;
    bool handleShortcut(const KeyboardEvent& event);
    bool handleMovement(const KeyboardEvent& event);
    bool handleDeletion(const KeyboardEvent& event);
    void moveCaret(int index, bool extend);
    // Puts text where the selection is, as typing or pasting would: only accepted characters, no line breaks,
    // no more than maxChars in all.
    void insert(const QString& text);
    void eraseRange(int begin, int end);
    void announceChange();
    void copySelection() const;
    void endDrag();
    void restartBlink();

    TextField& m_field;
    TextRestriction m_restriction;
    Stage* m_dragStage = nullptr;
    bool m_blinkOn = true;
    ScheduledCall m_blink;
};

}  // namespace qm
