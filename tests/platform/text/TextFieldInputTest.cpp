/*
 * Drives text fields as a user would, with clicks, drags, typed text and key presses sent through
 * a stage harness, and checks the text, caret, selection, focus and count of change events. The
 * fixture starts with one empty input field at (20, 20) and counts the CHANGE events of that
 * field. Key sequences are lists of steps that run() plays in order. Keys go to whichever field
 * holds the focus, so a test must click a field before it types into it.
 */
#include "TextFixture.h"

#include "platform/input/KeyboardEvent.h"
#include "support/StageHarness.h"

#include <variant>

namespace qm {
namespace {

// One Typed step reaches the field in a single call, so "abc" makes one change event, while "ab"
// followed by "c" makes two.
struct Typed {
    std::string text;
};

struct Key {
    int code;
    bool ctrl = false;
    bool shift = false;
};

using Step = std::variant<Typed, Key>;

Key shifted(int code)
{
    return {code, false, true};
}

Key withCtrl(int code)
{
    return {code, true, false};
}

// Each test gets its own harness and stage, so neither focus nor change counts carry over to the
// next one.
class TextFieldInputTest : public TextFixture {
protected:
    void SetUp() override
    {
        m_harness = std::make_unique<StageHarness>(400, 200);
        // The harness resets the font registry, so the face is registered after it.
        TextFixture::SetUp();
        m_field = addInput(20, 20);
        // Listens on m_field alone. Edits in other fields that a test adds leave m_changes as it
        // is.
        m_field->addEventListener(Event::CHANGE, m_counter, "count", [this](Event&) { ++m_changes; });
    }

    TextFieldPtr addInput(double x, double y)
    {
        // Automatic sizing is off so that the box stays 300 by 30 whatever is typed. The click
        // positions and the scrolling test depend on that.
        auto input = field("", format(20), TextFieldAutoSize::None);
        input->setType(TextFieldType::Input);
        input->setPosition(x, y);
        input->setWidth(300);
        input->setHeight(30);
        stage().addChild(input);
        return input;
    }

    StageHarness& harness() { return *m_harness; }
    Stage& stage() { return m_harness->stage(); }

    // Plays the steps in order. A key goes down and up again with the same modifiers, so no key is
    // left held for the next step.
    void run(const std::vector<Step>& steps)
    {
        for (const Step& step : steps) {
            if (const auto* typed = std::get_if<Typed>(&step)) {
                harness().typeText(typed->text);
            } else {
                const Key& key = std::get<Key>(step);
                harness().input().keyDown(key.code, 0, key.ctrl, key.shift);
                harness().input().keyUp(key.code, 0, key.ctrl, key.shift);
            }
        }
    }

    // The stage pixel under the caret of an empty, left-aligned field.
    std::uint32_t pixelAtCaret(const TextField& f) { return harness().snapshot()->getPixel32(f.x() + 2, f.y() + 12); }

    TextFieldPtr m_field;
    int m_changes = 0;

private:
    ListenerOwner m_counter;
    // Declared last and so destroyed first, while the field, the counter and the listener owner
    // still exist.
    std::unique_ptr<StageHarness> m_harness;
};

struct EditCase {
    std::string name;
    std::vector<Step> steps;
    std::string text;
    // Caret and both selection ends are equal when nothing is selected. Otherwise the caret sits
    // at the end that moved: shift+Home after "abc" gives caret 0 and selection 0 to 3.
    int caret;
    int selectionBegin;
    int selectionEnd;
    int changes;
};

class EditTableTest : public TextFieldInputTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditTableTest, KeySequencesEditTheText)
{
    const EditCase& c = GetParam();
    harness().click(*m_field);
    run(c.steps);
    EXPECT_EQ(m_field->text(), c.text);
    EXPECT_EQ(m_field->caretIndex(), c.caret);
    EXPECT_EQ(m_field->selectionBeginIndex(), c.selectionBegin);
    EXPECT_EQ(m_field->selectionEndIndex(), c.selectionEnd);
    EXPECT_EQ(m_changes, c.changes);
}

using K = KeyboardEvent;

// Moving the caret or selecting makes no change event, nor does a Backspace or Delete with nothing
// to remove. Replacing a selection counts as one change, so "abc", two shifted Lefts and "Z" give
// "aZ" with 2 changes. Left and Right with a selection go to its start or end and no further. A
// letter with its combining accent is deleted in one go, and a surrogate pair is stepped over in
// one go: from the end of a, emoji, b, two Lefts reach index 1.
INSTANTIATE_TEST_SUITE_P(
    Table, EditTableTest,
    ::testing::Values(
        EditCase{"typing", {Typed{"abc"}}, "abc", 3, 3, 3, 1},
        EditCase{"typingTwice", {Typed{"ab"}, Typed{"c"}}, "abc", 3, 3, 3, 2},
        EditCase{"insertInside", {Typed{"abc"}, Key{K::LEFT}, Key{K::LEFT}, Typed{"X"}}, "aXbc", 2, 2, 2, 2},
        EditCase{"backspace", {Typed{"abc"}, Key{K::BACKSPACE}}, "ab", 2, 2, 2, 2},
        EditCase{"deleteAfterHome", {Typed{"abc"}, Key{K::HOME}, Key{K::DELETE}}, "bc", 0, 0, 0, 2},
        EditCase{"backspaceAtStart", {Typed{"ab"}, Key{K::HOME}, Key{K::BACKSPACE}}, "ab", 0, 0, 0, 1},
        EditCase{"deleteAtEnd", {Typed{"ab"}, Key{K::DELETE}}, "ab", 2, 2, 2, 1},
        EditCase{"shiftLeftSelects", {Typed{"abc"}, shifted(K::LEFT), shifted(K::LEFT)}, "abc", 1, 1, 3, 1},
        EditCase{"typingReplacesSelection", {Typed{"abc"}, shifted(K::LEFT), shifted(K::LEFT), Typed{"Z"}}, "aZ", 2,
                 2, 2, 2},
        EditCase{"backspaceDeletesSelection",
                 {Typed{"abcd"}, Key{K::HOME}, shifted(K::RIGHT), shifted(K::RIGHT), Key{K::BACKSPACE}}, "cd", 0, 0, 0,
                 2},
        EditCase{"selectAllThenDelete", {Typed{"abc"}, withCtrl(K::A), Key{K::DELETE}}, "", 0, 0, 0, 2},
        EditCase{"shiftHome", {Typed{"abc"}, shifted(K::HOME)}, "abc", 0, 0, 3, 1},
        EditCase{"shiftEndFromHome", {Typed{"abc"}, Key{K::HOME}, shifted(K::END)}, "abc", 3, 0, 3, 1},
        EditCase{"leftCollapsesToStart", {Typed{"abc"}, withCtrl(K::A), Key{K::LEFT}}, "abc", 0, 0, 0, 1},
        EditCase{"rightCollapsesToEnd", {Typed{"abc"}, Key{K::HOME}, shifted(K::RIGHT), Key{K::RIGHT}}, "abc", 1, 1,
                 1, 1},
        EditCase{"accentIsOneCharacter", {Typed{"ae\u0301"}, Key{K::BACKSPACE}}, "a", 1, 1, 1, 2},
        EditCase{"surrogatePairIsOneCharacter", {Typed{"a\U0001F600b"}, Key{K::LEFT}, Key{K::LEFT}}, "a\U0001F600b",
                 1, 1, 1, 1},
        EditCase{"controlCharactersDropped", {Typed{"a\tb\x01"}}, "ab", 2, 2, 2, 1},
        EditCase{"lineBreaksBecomeBlanks", {Typed{"a\nb"}}, "a b", 3, 3, 3, 1},
        EditCase{"nothingTypedNoChange", {Typed{"\t"}}, "", 0, 0, 0, 0}),
    [](const auto& testCase) { return testCase.param.name; });

struct LimitCase {
    std::string name;
    // Zero sets no limit: the restrict cases use it and still accept their characters.
    int maxChars;
    std::string restrict;
    std::vector<Step> steps;
    std::string text;
    int changes;
};

class InputLimitTest : public TextFieldInputTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(InputLimitTest, TypingKeepsToTheLimits)
{
    const LimitCase& c = GetParam();
    m_field->setMaxChars(c.maxChars);
    m_field->setRestrict(c.restrict);
    harness().click(*m_field);
    run(c.steps);
    EXPECT_EQ(m_field->text(), c.text);
    EXPECT_EQ(m_changes, c.changes);
}

// With "abc" in a field of 3 and the c selected, one place is free, so of "xy" only the x goes in.
// The emoji needs two places and is dropped whole when one is left. In restrict, a dash spans a
// range, a leading ^ accepts everything except what follows, and a later ^ takes characters out
// again, so "A-Z^Q" lets A and Z through but not Q. A backslash makes the dash an ordinary
// character. Typing that is refused entirely fires no change event.
INSTANTIATE_TEST_SUITE_P(
    Table, InputLimitTest,
    ::testing::Values(LimitCase{"cutAtMax", 3, "", {Typed{"abcdef"}}, "abc", 1},
                      LimitCase{"fullFieldTakesNothing", 3, "", {Typed{"abc"}, Typed{"d"}}, "abc", 1},
                      LimitCase{"selectionMakesRoom", 3, "", {Typed{"abc"}, shifted(K::LEFT), Typed{"xy"}}, "abx", 2},
                      LimitCase{"pairNotSplit", 2, "", {Typed{"a"}, Typed{"\U0001F600"}}, "a", 1},
                      LimitCase{"digitsOnly", 0, "0-9", {Typed{"a1b2"}}, "12", 1},
                      LimitCase{"allButLower", 0, "^a-z", {Typed{"aB1c"}}, "B1", 1},
                      LimitCase{"rangeWithHole", 0, "A-Z^Q", {Typed{"AQZ"}}, "AZ", 1},
                      LimitCase{"escapedDash", 0, "a\\-z", {Typed{"a-bz"}}, "a-z", 1},
                      LimitCase{"excludeDigitsAndBlank", 0, "^0-9 ", {Typed{"a 1b"}}, "ab", 1},
                      LimitCase{"refusedTypingChangesNothing", 0, "0-9", {Typed{"abc"}}, "", 0}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(TextFieldInputTest, SettingTextIsNotAnEditAndIgnoresTheLimits)
{
    m_field->setMaxChars(2);
    m_field->setRestrict("0-9");
    // Text set by the program skips both maxChars and restrict and fires no CHANGE. The limits
    // apply to typing.
    m_field->setText("abcdef");
    EXPECT_EQ(m_field->text(), "abcdef");
    EXPECT_EQ(m_changes, 0);
}

TEST_F(TextFieldInputTest, ClipboardRoundTrip)
{
    auto other = addInput(20, 100);
    m_field->setText("hello world");
    harness().click(*m_field);
    // The end index is exclusive: 6 to 11 is "world".
    m_field->setSelection(6, 11);
    run({withCtrl(K::C)});
    harness().click(*other);
    run({withCtrl(K::V)});
    EXPECT_EQ(other->text(), "world");

    harness().click(*m_field);
    m_field->setSelection(0, 5);
    run({withCtrl(K::X)});
    EXPECT_EQ(m_field->text(), " world");
    harness().click(*other);
    // Home puts the caret before "world", wherever the click left it, so the paste gives
    // "helloworld".
    run({Key{K::HOME}, withCtrl(K::V)});
    EXPECT_EQ(other->text(), "helloworld");
    // The cut is the one change counted. Copying changes no text, setText() is not an edit, and
    // the pastes went into the other field.
    EXPECT_EQ(m_changes, 1);
}

TEST_F(TextFieldInputTest, PastedLinesBecomeOneLine)
{
    auto lines = field("one\ntwo", format(20));
    lines->setPosition(20, 100);
    stage().addChild(lines);
    harness().click(*lines);
    // The copied text still holds the line break. It turns into a blank when pasted into the input
    // field.
    run({withCtrl(K::A), withCtrl(K::C)});
    harness().click(*m_field);
    run({withCtrl(K::V)});
    EXPECT_EQ(m_field->text(), "one two");
}

TEST_F(TextFieldInputTest, APasswordCannotBeCopiedOrCut)
{
    auto other = addInput(20, 100);
    other->setText("clipboard");
    harness().click(*other);
    // Puts a known word on the clipboard first, so that a password copied by mistake would show up
    // in the paste at the end.
    run({withCtrl(K::A), withCtrl(K::C)});

    m_field->setDisplayAsPassword(true);
    harness().click(*m_field);
    // The cut must neither reach the clipboard nor delete the selected text.
    run({Typed{"secret"}, withCtrl(K::A), withCtrl(K::C), withCtrl(K::X)});
    EXPECT_EQ(m_field->text(), "secret");
    harness().click(*other);
    run({Key{K::END}, withCtrl(K::V)});
    // The word doubles because the clipboard still holds what was copied before the password was
    // typed.
    EXPECT_EQ(other->text(), "clipboardclipboard");
}

TEST_F(TextFieldInputTest, AClickTakesTheFocusAndAClickElsewhereGivesItBack)
{
    std::vector<std::string> notices;
    ListenerOwner log;
    for (const std::string& type : {Stage::FOCUS_IN, Stage::FOCUS_OUT}) {
        m_field->addEventListener(type, log, "log", [&notices](Event& e) { notices.push_back(e.type()); });
    }
    harness().click(*m_field);
    EXPECT_EQ(stage().focus(), m_field.get());
    run({Typed{"a"}});
    // The field spans 20 to 320 across and 20 to 50 down, so this point hits empty stage.
    harness().click(380, 180);
    EXPECT_EQ(stage().focus(), nullptr);
    run({Typed{"b"}});
    EXPECT_EQ(m_field->text(), "a");
    EXPECT_EQ(notices, (std::vector<std::string>{Stage::FOCUS_IN, Stage::FOCUS_OUT}));
}

TEST_F(TextFieldInputTest, WithoutTheFocusNothingIsTyped)
{
    run({Typed{"abc"}, Key{K::BACKSPACE}});
    EXPECT_EQ(m_field->text(), "");
    EXPECT_EQ(m_changes, 0);
}

TEST_F(TextFieldInputTest, TheCaretBlinksWhileFocusedAndShowsAgainOnEveryKey)
{
    constexpr std::uint32_t black = 0xFF000000;
    constexpr std::uint32_t white = 0xFFFFFFFF;
    // Without the focus no caret is drawn, so the pixel shows the white behind it.
    EXPECT_EQ(pixelAtCaret(*m_field), white);
    harness().click(*m_field);
    EXPECT_EQ(pixelAtCaret(*m_field), black);
    harness().advance(TextField::CARET_BLINK_MS);
    EXPECT_EQ(pixelAtCaret(*m_field), white);
    harness().advance(TextField::CARET_BLINK_MS);
    EXPECT_EQ(pixelAtCaret(*m_field), black);
    // This advance hides the caret again, so the black pixel after Home can only come from the key
    // restarting the blink. Home moves nothing in an empty field, so the key press alone is
    // enough.
    harness().advance(TextField::CARET_BLINK_MS);
    run({Key{K::HOME}});
    EXPECT_EQ(pixelAtCaret(*m_field), black);
    harness().click(380, 180);
    EXPECT_EQ(pixelAtCaret(*m_field), white);
}

TEST_F(TextFieldInputTest, DraggingThePointerSelects)
{
    m_field->setText("hello world");
    const double left = m_field->x() + TextField::GUTTER;
    const double y = m_field->y() + 15;
    harness().press(left + 1, y);
    EXPECT_EQ(m_field->caretIndex(), 0);
    harness().move(left + m_field->textWidth() / 2, y);
    const int middle = m_field->caretIndex();
    // The exact index depends on glyph widths, so half the text width need only land somewhere
    // between 2 and 9 of the 11 characters.
    EXPECT_GT(middle, 2);
    EXPECT_LT(middle, 9);
    // 390 lies beyond the right edge of the field at 320. The drag goes on outside the box and
    // selects to the end of the text.
    harness().move(390, y);
    harness().release(390, y);
    EXPECT_EQ(m_field->selectionBeginIndex(), 0);
    EXPECT_EQ(m_field->selectionEndIndex(), 11);
    // After the release a move must leave the selection alone.
    harness().move(left, y);
    EXPECT_EQ(m_field->selectionEndIndex(), 11);
}

TEST_F(TextFieldInputTest, AStaticSelectableFieldCopiesButTakesNoTyping)
{
    auto label = field("read me", format(20));
    label->setPosition(20, 100);
    stage().addChild(label);
    // Dragging from the first pixels of the text to the right edge selects the whole label, which
    // also gives it the focus for the copy.
    harness().press(label->x() + 1, label->y() + 10);
    harness().release(label->x() + label->width(), label->y() + 10);
    EXPECT_EQ(label->selectedText(), "read me");
    run({withCtrl(K::C), Typed{"x"}, Key{K::BACKSPACE}});
    EXPECT_EQ(label->text(), "read me");
    harness().click(*m_field);
    run({withCtrl(K::V)});
    EXPECT_EQ(m_field->text(), "read me");
}

TEST_F(TextFieldInputTest, AFieldThatIsNeitherSelectableNorInputTakesNoFocus)
{
    auto label = field("label", format(20));
    // The label would otherwise be selectable, as the test above relies on, and a click would then
    // give it the focus.
    label->setSelectable(false);
    label->setPosition(20, 100);
    stage().addChild(label);
    harness().click(*label);
    EXPECT_EQ(stage().focus(), nullptr);
}

TEST_F(TextFieldInputTest, ALongLineScrollsToKeepTheCaretInView)
{
    m_field->setWidth(60);
    harness().click(*m_field);
    run({Typed{"a rather long name for a small box"}});
    EXPECT_GT(m_field->scrollH(), 0);
    // The caret is behind the last character after typing, so keeping it in view means scrolling
    // all the way.
    EXPECT_EQ(m_field->scrollH(), m_field->maxScrollH());
    run({Key{K::HOME}});
    EXPECT_EQ(m_field->scrollH(), 0);
}

}  // namespace
}  // namespace qm
