/*
 * Switches frames by visibility alone: setUp() stores the frame table and gotoFrame() shows one
 * entry, leaving children outside the table untouched.
 */
#include "platform/media/ArtSymbol.h"

#include <algorithm>

namespace qm {

ArtSymbol::ArtSymbol() = default;

ArtSymbol::~ArtSymbol() = default;

int ArtSymbol::totalFrames() const
{
    return std::max(1, static_cast<int>(m_frames.size()));
}

void ArtSymbol::gotoFrame(int frame)
{
    m_currentFrame = std::clamp(frame, 1, totalFrames());
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        // A skipped number has a null entry; going to it hides all the other frames.
        if (m_frames[i]) m_frames[i]->setVisible(static_cast<int>(i) + 1 == m_currentFrame);
    }
}

void ArtSymbol::setUp(std::string symbolName, std::vector<DisplayObjectPtr> frames)
{
    m_symbolName = std::move(symbolName);
    m_frames = std::move(frames);
    gotoFrame(1);
}

}  // namespace qm
