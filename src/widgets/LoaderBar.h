#pragma once

#include "platform/media/ArtSymbol.h"
#include "platform/time/Clock.h"
#include "widgets/Stripes.h"

#include <string>

namespace qm {

// The busy bar: yellow diagonal stripes scrolling upward without end inside the window `stripeMask` of its
// art, over the bar's drawing `bg`. It plays from construction until its owner stops it; while playing, the
// stripes move only in the frames in which the bar can be seen.
class LoaderBar : public ArtSymbol {
public:
    static inline const std::string ART = "LoaderBar";
    static inline const std::string BACKGROUND_ART = "LoaderBarBg";
    static constexpr double STRIPE_SPACING = 12;
    static constexpr double STRIPE_WIDTH = 12;
    static constexpr std::uint32_t STRIPE_COLOR = 0xFFCC00;
    // Pixels the stripes rise per frame tick.
    static constexpr double STEP = 2;

    LoaderBar();
    ~LoaderBar() override;

    void play();
    void stop();
    bool isPlaying() const { return m_ticks.isPending(); }

    const StripesPtr& stripes() const { return m_stripes; }

private:
    void step();

    StripesPtr m_stripes;
    ScheduledCall m_ticks;
};

using LoaderBarPtr = std::shared_ptr<LoaderBar>;

}  // namespace qm
