#pragma once

#include "platform/display/Sprite.h"

#include <string>
#include <vector>

namespace qm {

// An instance of a drawn art symbol: a sprite whose children are the symbol's top-level elements (named
// after their SVG ids) and which shows one of its frames (the elements named frame1, frame2, ...) at a time.
// Classes that give a symbol behaviour derive from it and have the art library build them.
class ArtSymbol : public Sprite {
public:
    ArtSymbol();
    ~ArtSymbol() override;

    // The name the symbol was made from; empty until it is built.
    const std::string& symbolName() const { return m_symbolName; }

    // A symbol without frame elements has one frame.
    int totalFrames() const;
    int currentFrame() const { return m_currentFrame; }
    // Shows frame n (clamped to the frames there are) and hides the others.
    void gotoFrame(int frame);

private:
    friend class ArtLibrary;

    // Adopts the built children; `frames[k]` is frame k + 1 (null where the art skips a number).
    void setUp(std::string symbolName, std::vector<DisplayObjectPtr> frames);

    std::string m_symbolName;
    std::vector<DisplayObjectPtr> m_frames;
    int m_currentFrame = 1;
};

using ArtSymbolPtr = std::shared_ptr<ArtSymbol>;

}  // namespace qm
