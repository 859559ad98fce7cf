/*
 * Checks how the stage's focus decides which node receives key and text events, and how a mouse
 * press moves or clears that focus. Two tables of cases drive the parameterised tests: a row puts
 * a fresh FocusScene into its starting state, the harness sends a press or a key, and the recorded
 * log is compared entry by entry, order included. The remaining tests add listeners of their own
 * to read what the events carry or to cancel them.
 */
#include "InputScene.h"
#include "support/StageHarness.h"
#include "support/StageHarnessEventLog.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TextEvent.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm {
namespace {

using Log = std::vector<std::string>;

// "form" (0, 0, 200, 100) holds two fields, "name" (0..100) and "mail" (100..200), each 50 high, that take the
// focus on their own MOUSE_DOWN; "name" holds a "caret" box; "panel" (0, 200, 100, 100) does not take focus.
class FocusScene : public ListenerOwner {
public:
    FocusScene()
    {
        form = addBox(harness.stage(), "form", {0, 0, 200, 100});
        name = addBox(*form, "name", {0, 0, 100, 50});
        mail = addBox(*form, "mail", {100, 0, 100, 50});
        addBox(*name, "caret", {10, 10, 2, 20});
        panel = addBox(harness.stage(), "panel", {0, 200, 100, 100});
        for (const SpritePtr& field : {name, mail}) {
            // The log listens before takeFocus is added, so with listeners run in the order of
            // adding, a press is logged as mouseDown first and the focusIn caused by setFocus
            // second. The other way round the expected logs would be reversed.
            log.watch(*field, {Stage::FOCUS_IN, Stage::FOCUS_OUT, MouseEvent::MOUSE_DOWN});
            field->addEventListener(MouseEvent::MOUSE_DOWN, *this, "takeFocus",
                                    [this, field](Event&) { harness.stage().setFocus(field); });
        }
    }

    // Gives "none" for a null focus, so that the tables can hold the outcome as a plain string.
    std::string focusName() const
    {
        const DisplayObject* focus = harness.stage().focus();
        return focus ? focus->name() : "none";
    }

    // Declared first and so destroyed last: the log and the sprite pointers go while the stage
    // still exists.
    StageHarness harness{400, 400};
    StageHarnessEventLog log;
    SpritePtr form;
    SpritePtr name;
    SpritePtr mail;
    SpritePtr panel;
};

// The label also becomes the gtest name of the case, so it must be unique and made of letters and
// digits only. The press is in stage coordinates, and expected covers only what happens after
// focusFirst.
struct FocusCase {
    std::string label;
    std::function<void(FocusScene&)> focusFirst;
    Point press;
    std::string focusAfter;
    Log expected;
};

// Lets gtest name the case in a failure message rather than dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FocusCase& c)
{
    return out << c.label;
}

// Points are chosen by the layout of the scene. (11, 15) falls in the caret, which spans 10..12 by
// 10..30, so the press reaches "name" by bubbling from a child. (50, 75) is inside the form but
// below both fields, which end at y 50, so the form stays focused and nothing is logged.
const FocusCase FOCUS_CASES[] = {
    {"PressOnFieldTakesFocus", [](FocusScene&) {}, {50, 25}, "name", {"mouseDown@name", "focusIn@name"}},
    {"PressElsewhereClearsFocusBeforeMouseDown", [](FocusScene& s) { s.harness.stage().setFocus(s.name); },
     {50, 250}, "none", {"focusOut@name"}},
    {"PressOnBareStageClearsFocus", [](FocusScene& s) { s.harness.stage().setFocus(s.name); }, {350, 350}, "none",
     {"focusOut@name"}},
    {"PressOnFocusedFieldKeepsItQuietly", [](FocusScene& s) { s.harness.stage().setFocus(s.name); }, {50, 40},
     "name", {"mouseDown@name"}},
    {"PressOnChildOfFocusedNodeKeepsIt", [](FocusScene& s) { s.harness.stage().setFocus(s.name); }, {11, 15},
     "name", {"mouseDown@name"}},
    {"PressInsideFocusedContainerKeepsIt", [](FocusScene& s) { s.harness.stage().setFocus(s.form); }, {50, 75},
     "form", {}},
    {"PressOnOtherFieldMovesFocus", [](FocusScene& s) { s.harness.stage().setFocus(s.name); }, {150, 25}, "mail",
     {"focusOut@name", "mouseDown@mail", "focusIn@mail"}},
};

class FocusOnPressTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusOnPressTest, LeavesTheExpectedFocus)
{
    FocusScene scene;
    GetParam().focusFirst(scene);
    // Drops the focusIn that setFocus logged while preparing, leaving only the effects of the
    // press.
    scene.log.clear();
    scene.harness.press(GetParam().press.x, GetParam().press.y);
    EXPECT_EQ(scene.focusName(), GetParam().focusAfter);
    EXPECT_EQ(scene.log.entries(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FocusOnPressTest, ::testing::ValuesIn(FOCUS_CASES),
                         [](const auto& param) { return param.param.label; });

struct KeyCase {
    std::string label;
    std::function<void(FocusScene&)> prepare;
    Log expected;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c)
{
    return out << c.label;
}

// An entry reads type@listening node<target. The part after "<" stays the same while an event
// bubbles, so "keyDown@form<name" is the form hearing a key meant for the field.
const KeyCase KEY_CASES[] = {
    {"NoFocusGoesToStage", [](FocusScene&) {}, {"keyDown@stage<stage", "keyUp@stage<stage"}},
    {"FocusGetsItAndItBubbles", [](FocusScene& s) { s.harness.stage().setFocus(s.name); },
     {"keyDown@name<name", "keyDown@form<name", "keyDown@stage<name", "keyUp@name<name", "keyUp@form<name",
      "keyUp@stage<name"}},
    {"FocusOffTheStageFallsBackToStage",
     [](FocusScene& s) {
         // The field is focused first and removed afterwards, so the stage has to notice at the
         // time of the key that its focus has left the tree.
         s.harness.stage().setFocus(s.mail);
         s.form->removeChild(s.mail.get());
     },
     {"keyDown@stage<stage", "keyUp@stage<stage"}},
    {"StoppedAtTheFormStageHearsNothing",
     [](FocusScene& s) {
         s.harness.stage().setFocus(s.name);
         // The key down and the key up travel separately, so both need a stopper. The form itself
         // is still logged, because stopPropagation holds the event back from further nodes, not
         // from other listeners on the same one.
         for (const auto& type : {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP}) {
             s.form->addEventListener(type, s, "stop", [](Event& e) { e.stopPropagation(); });
         }
     },
     {"keyDown@name<name", "keyDown@form<name", "keyUp@name<name", "keyUp@form<name"}},
};

class KeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTest, ReachesFocusThenBubbles)
{
    FocusScene scene;
    GetParam().prepare(scene);
    StageHarnessEventLog keys;
    // The element type is spelled out because the pointers to the stage and to the sprites differ
    // in type and would not deduce to one list.
    for (DisplayObject* node : std::initializer_list<DisplayObject*>{&scene.harness.stage(), scene.form.get(),
                                                                      scene.name.get(), scene.mail.get()}) {
        keys.watchWithTarget(*node, {KeyboardEvent::KEY_DOWN, KeyboardEvent::KEY_UP});
    }
    scene.harness.pressKey(KeyboardEvent::A, 'a');
    EXPECT_EQ(keys.entries(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyTest, ::testing::ValuesIn(KEY_CASES),
                         [](const auto& param) { return param.param.label; });

// Each entry is "key code/character code" with the modifiers after it. LEFT is sent without a
// character and gives "37/0"; V with 'v' gives "86/118 ctrl", since the last two arguments of the
// dispatcher's keyDown are ctrl and shift.
TEST(Keys, CarryCodeCharacterAndModifiers)
{
    StageHarness harness;
    std::vector<std::string> seen;
    ListenerOwner owner;
    harness.stage().addEventListener(KeyboardEvent::KEY_DOWN, owner, "r", [&](Event& e) {
        const auto& k = dynamic_cast<KeyboardEvent&>(e);
        seen.push_back(std::to_string(k.keyCode()) + "/" + std::to_string(k.charCode()) + (k.ctrlKey() ? " ctrl" : "")
                       + (k.shiftKey() ? " shift" : ""));
    });
    harness.keyDown(KeyboardEvent::LEFT);
    harness.input().keyDown(KeyboardEvent::V, 'v', true, false);
    harness.input().keyDown(KeyboardEvent::S, 'S', false, true);
    EXPECT_EQ(seen, (std::vector<std::string>{"37/0", "86/118 ctrl", "83/83 shift"}));
}

TEST(Keys, DeviceKeyHandledByAListenerReportsItsDefaultPrevented)
{
    StageHarness harness;
    ListenerOwner owner;
    harness.stage().addEventListener(KeyboardEvent::KEY_DOWN, owner, "back", [](Event& e) {
        auto& key = dynamic_cast<KeyboardEvent&>(e);
        if (key.keyCode() == KeyboardEvent::BACK) key.preventDefault();
    });
    // The return value tells whether a listener called preventDefault. MENU and SEARCH reach the
    // same listener, which leaves them alone, so they give false.
    EXPECT_TRUE(harness.keyDown(KeyboardEvent::BACK));
    EXPECT_FALSE(harness.keyDown(KeyboardEvent::MENU));
    EXPECT_FALSE(harness.keyDown(KeyboardEvent::SEARCH));
}

TEST(TextInput, GoesToTheFocusAsUtf8AndEmptyTextSendsNothing)
{
    FocusScene scene;
    std::vector<std::string> typed;
    ListenerOwner owner;
    scene.harness.stage().addEventListener(TextEvent::TEXT_INPUT, owner, "t", [&](Event& e) {
        typed.push_back(dynamic_cast<const DisplayObject*>(e.target())->name() + ":"
                        + dynamic_cast<TextEvent&>(e).text());
    });
    scene.harness.typeText("x");
    scene.harness.stage().setFocus(scene.mail);
    // The bytes C3 A9 are one accented letter in UTF-8, so this is three characters in five bytes,
    // and they must arrive unchanged.
    scene.harness.typeText("\xC3\xA9t\xC3\xA9");
    scene.harness.typeText("");
    EXPECT_EQ(typed, (std::vector<std::string>{"stage:x", "mail:\xC3\xA9t\xC3\xA9"}));
}

}  // namespace
}  // namespace qm
