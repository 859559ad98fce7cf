#include "widgets/LoaderBar.h"

#include "platform/media/ArtLibrary.h"

#include <cmath>

namespace qm {

LoaderBar::LoaderBar()
{
    ArtLibrary& art = ArtLibrary::instance();
    art.build(*this, ART);
    if (const ArtSymbolPtr background = art.create(BACKGROUND_ART)) {
        background->setName("bg");
        addChildAt(background, 0);
    }
    setMouseChildren(false);
    const DisplayObjectPtr window = getChildByName("stripeMask");
    if (!window) return;
    // Twice the window's height, so that moving up by half of it lands on the same pattern.
    m_stripes = std::make_shared<Stripes>(static_cast<int>(std::ceil(window->width())),
                                          static_cast<int>(std::ceil(window->height())) * 2);
    m_stripes->drawStripes("forward", STRIPE_SPACING, STRIPE_WIDTH, STRIPE_COLOR, 1);
    m_stripes->setMask(window);
    addChildAt(m_stripes, getChildIndex(window.get()) + 1);
    play();
}

LoaderBar::~LoaderBar() = default;

void LoaderBar::play()
{
    if (!m_stripes || isPlaying()) return;
    m_ticks = Clock::instance().onFrame(*this, [this] { step(); });
}

void LoaderBar::stop()
{
    m_ticks.cancel();
}

void LoaderBar::step()
{
    // Moving stripes nobody can see would only keep the screen redrawing.
    if (!isSeen()) return;
    const double half = m_stripes->height() / 2;
    m_stripes->setY(m_stripes->y() - STEP);
    if (m_stripes->y() < -half) m_stripes->setY(m_stripes->y() + half);
}

}  // namespace qm
