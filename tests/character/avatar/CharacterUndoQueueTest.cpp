#include "character/CharacterUndoQueue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qm {
namespace {

// Runs a trace of avatar changes against the queue and returns the state shown after each undo ("-" when
// the undo found nothing to go back to). Steps, separated by blanks: "Wx" wears and shows state x with an undo
// record, "Rx" removes (shows x), "Xx" shows x set from outside (colour screen, editing), "C" empties the
// queue, "U" undoes.
std::vector<std::string> shownAfterUndos(const std::string& trace)
{
    CharacterUndoQueue queue;
    CharacterUndoQueue::Document shown;
    const auto state = [](const std::string& label) { return CharacterXml::makeCharacter(label, 0); };
    const auto labelOf = [](const CharacterUndoQueue::Document& document) -> std::string {
        return document ? CharacterXml::characterOf(*document).attribute("name").value() : "(none)";
    };
    std::vector<std::string> seen;
    std::istringstream steps(trace);
    for (std::string step; steps >> step;) {
        const std::string label = step.substr(1);
        switch (step[0]) {
        case 'W': {
            auto after = state(label);
            queue.recordWear(shown, after);
            shown = after;
            break;
        }
        case 'R':
            queue.recordRemoval(shown);
            shown = state(label);
            break;
        case 'X':
            queue.currentChanged();
            shown = state(label);
            break;
        case 'C':
            queue.clear();
            break;
        case 'U': {
            auto taken = queue.undo();
            seen.push_back(taken ? labelOf(taken) : "-");
            if (taken) shown = taken;
            break;
        }
        default:
            ADD_FAILURE() << "unknown step " << step;
        }
    }
    return seen;
}

TEST(CharacterUndoQueue, UndoWalksBackThroughTheStatesTheUserSaw)
{
    const struct {
        const char* what;
        const char* trace;
        std::vector<std::string> shown;
    } cases[] = {
        // D default body, H hair, S shirt, HS both, h hair-only after taking the shirt off, d nothing left.
        {"right after the default body", "C WD U U", {"D", "-"}},
        {"hair on the default body", "C WD WH U U", {"D", "-"}},
        {"hair, then a shirt", "C WD WH WHS U U", {"H", "D"}},
        {"a shirt on and off", "C WD WS Rd U U", {"S", "D"}},
        {"two removals after two wears", "C WD WH WHS Rh Rd U U U U U", {"h", "HS", "H", "D", "-"}},
        {"a wear after an undo keeps the restored state", "C WD WH WHS U WHP U U U", {"H", "H", "D", "-"}},
        {"a removal after an undo keeps the restored state", "C WD WH WHS U Rd U U U", {"H", "H", "D", "-"}},
        {"the colour screen wrote the state", "C WD WH XHc U U", {"H", "D"}},
        {"the colour screen after an undo", "C WD WH WHS U XHc U U", {"H", "D", "-"}},
        {"an edited avatar is taken back to the queue", "C WD Xsaved U", {"D"}},
        {"wears without a clear keep the state before", "XA WB U U", {"A", "-"}},
        {"a wear that changes nothing is not kept again", "C WD WH WH U U", {"D", "-"}},
        {"nor a wear back to the state shown after an undo", "C WD WH WS U WH U U", {"H", "D", "-"}},
        {"nor the state before a wear when it is the newest", "C WD WH XH WS U U", {"H", "D"}},
    };
    for (const auto& row : cases) EXPECT_EQ(shownAfterUndos(row.trace), row.shown) << row.what;
}

TEST(CharacterUndoQueue, KeepsTheSameDocumentsNotCopies)
{
    CharacterUndoQueue queue;
    queue.clear();
    auto state = CharacterXml::makeCharacter("", 0);
    queue.recordWear(nullptr, state);
    ASSERT_EQ(queue.states().size(), 1u);
    EXPECT_EQ(queue.states().front(), state);
    EXPECT_TRUE(queue.topIsCurrent());
}

}  // namespace
}  // namespace qm
