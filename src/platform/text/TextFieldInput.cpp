/*
 * Turns the mouse, keyboard, text and focus events of one TextField into selection changes and
 * edits. It keeps no text or selection of its own: it reads the field's indices and acts through
 * setSelection and replaceText. Insertions and deletions made here end in a CHANGE event, which
 * replaceText alone does not send. During a drag it also listens to the stage, and while an input
 * field has the focus a timer blinks the caret; losing the focus ends both.
 */
#include "platform/text/TextFieldInput.h"

#include "platform/display/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TextEvent.h"
#include "platform/text/TextField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBoundaryFinder>

namespace qm {

namespace {

// The caret moves and deletes by whole user-perceived characters, never inside a surrogate pair or an
// accent sequence.
int clusterBoundary(const std::u16string& text, int from, bool forward)
{
    const QString string = QString::fromStdU16String(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, string);
    finder.setPosition(from);
    const qsizetype next = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // The finder returns -1 when no boundary is left in that direction, which here means the end
    // or the start of the text.
    if (next < 0) return forward ? static_cast<int>(string.size()) : 0;
    return static_cast<int>(next);
}

bool isLineBreak(char32_t c)
{
    return c == U'\n' || c == U'\r';
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Cuts text to at most `room` UTF-16 units without splitting a surrogate pair.
void truncateTo(QString& text, qsizetype room)
{
    if (text.size() <= room) return;
    text.truncate(room);
    // A cut can fall between the two halves of a pair: room for 2 units in "a" plus a two-unit
    // character leaves a lone high surrogate, which has to go too.
    if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
}

}  // namespace

TextFieldInput::TextFieldInput(TextField& field) : m_field(field), m_restriction(field.restrict())
{
    m_field.addEventListener(MouseEvent::MOUSE_DOWN, this, &TextFieldInput::onMouseDown);
    m_field.addEventListener(KeyboardEvent::KEY_DOWN, this, &TextFieldInput::onKeyDown);
    m_field.addEventListener(TextEvent::TEXT_INPUT, this, &TextFieldInput::onTextInput);
    m_field.addEventListener(Stage::FOCUS_IN, this, &TextFieldInput::onFocusIn);
    m_field.addEventListener(Stage::FOCUS_OUT, this, &TextFieldInput::onFocusOut);
}

TextFieldInput::~TextFieldInput()
{
    // The timer's callback holds `this`, so it must not run after this object is gone.
    m_blink.cancel();
    // The field can live on without its handler, after setType or setSelectable, and must not call
    // a destroyed one.
    m_field.removeListenersOf(*this);
}

bool TextFieldInput::hasFocus() const
{
    const Stage* stage = m_field.stage();
    return stage && stage->focus() == &m_field;
}

bool TextFieldInput::caretShown() const
{
    return isEditable() && m_blinkOn && hasFocus();
}

void TextFieldInput::restrictionChanged()
{
    m_restriction = TextRestriction(m_field.restrict());
}

bool TextFieldInput::isEditable() const
{
    return m_field.type() == TextFieldType::Input;
}

void TextFieldInput::onMouseDown(MouseEvent& event)
{
    Stage* stage = m_field.stage();
    if (!stage) return;
    if (auto self = m_field.weak_from_this().lock()) stage->setFocus(self);
    // Comes after the focus, because an input field whose text cannot be selected must still
    // receive keys.
    if (!m_field.selectable()) return;
    const int index = pointerIndex(event);
    m_field.setSelection(index, index);
    restartBlink();
    // Clears a drag whose release never arrived, so its listeners do not stay on the earlier
    // stage.
    endDrag();
    m_dragStage = stage;
    // Listening on the stage lets the drag go on when the pointer leaves the field's box.
    stage->addEventListener(MouseEvent::MOUSE_MOVE, this, &TextFieldInput::onPointerMove);
    stage->addEventListener(MouseEvent::MOUSE_UP, this, &TextFieldInput::onPointerUp);
}

void TextFieldInput::onPointerMove(MouseEvent& event)
{
    // The anchor stays where the press put it and only the caret follows the pointer, so a
    // selection can be dragged either way.
    m_field.setSelection(m_field.m_anchor, pointerIndex(event));
}

void TextFieldInput::onPointerUp(MouseEvent& event)
{
    onPointerMove(event);
    endDrag();
}

void TextFieldInput::endDrag()
{
    if (!m_dragStage) return;
    m_dragStage->removeEventListener(MouseEvent::MOUSE_MOVE, this, &TextFieldInput::onPointerMove);
    m_dragStage->removeEventListener(MouseEvent::MOUSE_UP, this, &TextFieldInput::onPointerUp);
    m_dragStage = nullptr;
}

int TextFieldInput::pointerIndex(const MouseEvent& event) const
{
    const Point local = m_field.globalToLocal({event.stageX(), event.stageY()});
    return m_field.caretIndexAtPoint(local.x, local.y);
}

void TextFieldInput::onKeyDown(KeyboardEvent& event)
{
    // The first handler that takes the key ends the chain. Ctrl with an arrow is no shortcut here
    // and still moves the caret. Movement also works in a selectable field that is not editable,
    // deletion does not.
    const bool handled =
        handleShortcut(event) || handleMovement(event) || (isEditable() && handleDeletion(event));
    if (handled) restartBlink();
}

bool TextFieldInput::handleShortcut(const KeyboardEvent& event)
{
    if (!event.ctrlKey()) return false;
    const bool mayTakeText = isEditable() && !m_field.displayAsPassword();
    switch (event.keyCode()) {
    case KeyboardEvent::A: m_field.setSelection(0, m_field.length()); return true;
    case KeyboardEvent::C: copySelection(); return true;
    case KeyboardEvent::X:
        // A password field would refuse the copy and still lose the text, and a read-only field
        // must not be changed. The key counts as handled all the same.
        if (!mayTakeText) return true;
        copySelection();
        eraseRange(m_field.selectionBeginIndex(), m_field.selectionEndIndex());
        return true;
    case KeyboardEvent::V:
        if (isEditable()) insert(QGuiApplication::clipboard()->text());
        return true;
    default: return false;
    }
}

bool TextFieldInput::handleMovement(const KeyboardEvent& event)
{
    const bool extend = event.shiftKey();
    // Without shift, an arrow key first drops the selection to its edge instead of stepping: from
    // [2, 5), LEFT goes to 2 and RIGHT to 5.
    const bool collapses = !extend && m_field.selectionBeginIndex() != m_field.selectionEndIndex();
    const int caret = m_field.caretIndex();
    switch (event.keyCode()) {
    case KeyboardEvent::LEFT:
        moveCaret(collapses ? m_field.selectionBeginIndex() : clusterBoundary(m_field.rawText(), caret, false),
                  extend);
        return true;
    case KeyboardEvent::RIGHT:
        moveCaret(collapses ? m_field.selectionEndIndex() : clusterBoundary(m_field.rawText(), caret, true),
                  extend);
        return true;
    case KeyboardEvent::HOME: moveCaret(0, extend); return true;
    case KeyboardEvent::END: moveCaret(m_field.length(), extend); return true;
    default: return false;
    }
}

bool TextFieldInput::handleDeletion(const KeyboardEvent& event)
{
    const int begin = m_field.selectionBeginIndex();
    const int end = m_field.selectionEndIndex();
    switch (event.keyCode()) {
    case KeyboardEvent::BACKSPACE:
        // With no selection both indices are the caret, so this erases the cluster before it. At
        // index 0 the boundary is 0 too, and eraseRange does nothing.
        eraseRange(begin != end ? begin : clusterBoundary(m_field.rawText(), begin, false), end);
        return true;
    case KeyboardEvent::DELETE:
        eraseRange(begin, begin != end ? end : clusterBoundary(m_field.rawText(), end, true));
        return true;
    default: return false;
    }
}

void TextFieldInput::moveCaret(int index, bool extend)
{
    m_field.setSelection(extend ? m_field.m_anchor : index, index);
}

void TextFieldInput::onTextInput(TextEvent& event)
{
    if (isEditable()) insert(QString::fromStdString(event.text()));
}

void TextFieldInput::insert(const QString& text)
{
    QString accepted;
    // Going by code points lets the restriction judge whole characters, not halves of surrogate
    // pairs.
    for (char32_t c : text.toUcs4()) {
        // Has to come before the control test, which would drop the break. CR LF gives two blanks,
        // and the restriction must accept a blank for them to stay.
        if (isLineBreak(c)) c = U' ';
        if (isControl(c) || !m_restriction.accepts(c)) continue;
        accepted.append(QString::fromUcs4(&c, 1));
    }
    const int begin = m_field.selectionBeginIndex();
    const int end = m_field.selectionEndIndex();
    // The selected part will be replaced, so it does not count: with a limit of 10, a length of 9
    // and 3 selected, there is room for 4. A field already over its limit can give a negative
    // room, which leaves nothing.
    if (m_field.maxChars() > 0) truncateTo(accepted, m_field.maxChars() - (m_field.length() - (end - begin)));
    // Input that is refused entirely leaves the selection as it is instead of deleting it.
    if (accepted.isEmpty()) return;
    m_field.replaceText(begin, end, accepted.toStdString());
    announceChange();
}

void TextFieldInput::eraseRange(int begin, int end)
{
    // Also keeps a key press that erases nothing from sending a CHANGE event.
    if (end <= begin) return;
    m_field.replaceText(begin, end, {});
    announceChange();
}

void TextFieldInput::announceChange()
{
    // Sent after the edit, so listeners read the new text.
    Event change(Event::CHANGE, true);
    m_field.dispatchEvent(change);
}

void TextFieldInput::copySelection() const
{
    // Hidden text stays out of the clipboard, and an empty selection leaves what is there
    // untouched.
    if (m_field.displayAsPassword() || m_field.selectionBeginIndex() == m_field.selectionEndIndex()) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(m_field.selectedText()));
}

void TextFieldInput::onFocusIn(Event& event)
{
    if (event.target() == &m_field) restartBlink();
}

void TextFieldInput::onFocusOut(Event& event)
{
    if (event.target() != &m_field) return;
    m_blink.cancel();
    endDrag();
    m_field.invalidate();
}

void TextFieldInput::restartBlink()
{
    // Starting with the caret shown keeps it visible for a full half blink after each handled key
    // or click.
    m_blinkOn = true;
    m_blink.cancel();
    // A field that is only selectable shows no caret and needs no timer.
    if (isEditable() && hasFocus()) {
        m_blink = Clock::instance().every(*this, TextField::CARET_BLINK_MS, 0, [this](int) {
            m_blinkOn = !m_blinkOn;
            m_field.invalidate();
        });
    }
    m_field.invalidate();
}

}  // namespace qm
