#pragma once

#include "character/CharacterXml.h"

#include <vector>

namespace qm {

// The earlier states of an avatar, newest last, kept so that undo walks back through exactly the states the
// user saw. Beside the states it knows whether the newest one is the state shown now: a wear keeps its result
// (shown now), a removal does not, and any other change of the shown state makes the newest state an earlier
// one. Undo then skips the newest state only when it is the one on screen. A state dressed like the newest one is
// not kept again.
class CharacterUndoQueue {
public:
    using Document = CharacterXml::Document;

    const std::vector<Document>& states() const { return m_states; }
    bool empty() const { return m_states.empty(); }
    bool topIsCurrent() const { return m_topIsCurrent; }

    // An undoable wear: the state before it is kept unless it is the newest state already, then the new state,
    // which is the one shown now. The same documents are kept, not copies.
    void recordWear(const Document& before, const Document& after);
    // A removal: the state before it is kept unless it is the newest state already; the new state is not.
    void recordRemoval(const Document& before);
    // The shown state changed without a record (a wear without undo, a new random character, an owner's edit).
    void currentChanged() { m_topIsCurrent = false; }
    // Forgets every state; the state shown now needs no keeping, so the next wear keeps only its result.
    void clear();
    // Takes off the state to go back to; none when the queue is empty.
    Document undo();

private:
    void keep(const Document& state);

    std::vector<Document> m_states;
    bool m_topIsCurrent = false;
};

}  // namespace qm
