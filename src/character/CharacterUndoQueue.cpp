#include "character/CharacterUndoQueue.h"

namespace qm {

void CharacterUndoQueue::recordWear(const Document& before, const Document& after)
{
    if (!m_topIsCurrent) keep(before);
    keep(after);
    m_topIsCurrent = true;
}

void CharacterUndoQueue::recordRemoval(const Document& before)
{
    if (!m_topIsCurrent) keep(before);
    m_topIsCurrent = false;
}

void CharacterUndoQueue::clear()
{
    m_states.clear();
    m_topIsCurrent = true;
}

CharacterUndoQueue::Document CharacterUndoQueue::undo()
{
    if (m_states.empty()) return nullptr;
    Document taken = m_states.back();
    m_states.pop_back();
    // The newest state is on screen already: going back means the one before it.
    if (m_topIsCurrent && !m_states.empty()) {
        taken = m_states.back();
        m_states.pop_back();
    }
    m_topIsCurrent = false;
    return taken;
}

// A state that looks like the newest one would make an undo that changes nothing on screen.
void CharacterUndoQueue::keep(const Document& state)
{
    if (!state || (!m_states.empty() && CharacterXml::sameLook(*m_states.back(), *state))) return;
    m_states.push_back(state);
}

}  // namespace qm
