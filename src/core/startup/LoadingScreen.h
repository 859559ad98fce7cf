#pragma once

#include "platform/display/ListenerOwner.h"
#include "platform/media/ArtSymbol.h"

#include <string>

namespace qm {

// The web environments' loading picture (the drawn art `LoadingScreenMc`), laid out for the stage, with the
// sponsor's picture along the stage's top edge once it has arrived.
class LoadingScreen : public ListenerOwner {
public:
    static inline const std::string SYMBOL = "LoadingScreenMc";
    static inline const std::string TITLE_IMAGE = "titleImage";
    static inline const std::string PLEASE_WAIT = "pleaseWait";
    // Where the sponsor's picture goes in the clip: above its backdrop, below the rest.
    static constexpr int SPONSOR_INDEX = 1;

    LoadingScreen(int stageWidth, int stageHeight);

    // None when the art is missing (the art library has said so).
    const ArtSymbolPtr& clip() const { return m_clip; }
    // Loads the picture; a picture that does not arrive shows nothing and holds nothing up.
    void showSponsor(const std::string& address);

private:
    void layOut(int stageWidth, int stageHeight);

    ArtSymbolPtr m_clip;
};

}  // namespace qm
