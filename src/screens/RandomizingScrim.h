#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"
#include "platform/text/TextField.h"
#include "widgets/LoaderBar.h"

#include <memory>

namespace qm {

class Event;

// The busy overlay of the randomiser while a new avatar is dressed: a light cover that takes the pointer,
// and a panel with the message and the busy bar. It lies over the randomiser's own pieces only, so it moves
// with the screen. It builds itself when first added to the display tree, since it needs the stage's size.
class RandomizingScrim : public Sprite {
public:
    static inline const std::string SECTION = "randomizerScrim/loadingScrim";
    static constexpr double COVER_ALPHA = 0.3;
    static constexpr double MARGIN = 20;
    static constexpr double FADE_SECONDS = 0.3;
    static constexpr double SHOW_DELAY_SECONDS = 0.1;
    static constexpr double MESSAGE_SIZE = 29;
    static constexpr double MESSAGE_LEADING = -2;

    RandomizingScrim();
    ~RandomizingScrim() override;

    // Takes the pointer at once and fades in after a short delay; the busy bar plays.
    void show();
    // Fades out; the busy bar stops at once.
    void hide();

    const ArtSymbolPtr& cover() const { return m_cover; }
    const ArtSymbolPtr& panel() const { return m_panel; }
    const BitmapPtr& messageBitmap() const { return m_messageBitmap; }
    const LoaderBarPtr& busyBar() const { return m_busyBar; }

private:
    void onAdded(Event& event);
    void build();
    void layOut(double stageWidth, double stageHeight);
    double panelWidth(double stageWidth) const;

    bool m_built = false;
    ArtSymbolPtr m_cover;
    ArtSymbolPtr m_panel;
    TextFieldPtr m_messageText;
    BitmapPtr m_messageBitmap;
    LoaderBarPtr m_busyBar;
};

using RandomizingScrimPtr = std::shared_ptr<RandomizingScrim>;

}  // namespace qm
