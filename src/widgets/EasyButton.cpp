/*
 * Builds a button from library art and eases two alphas, each with its own tween: the whole
 * button's for the enabled and disabled looks, the highlight's for the roll-over. setEnableEffects
 * adds and removes the roll listeners, and these reach the highlight's tween through fadeOver.
 */
#include "widgets/EasyButton.h"

#include "platform/input/MouseEvent.h"
#include "platform/media/ArtLibrary.h"

namespace qm {

EasyButton::EasyButton(const std::string& symbol)
    : m_alphaTween([this] { return alpha(); }, [this](double value) { setAlpha(value); }),
      m_overTween([this] { return m_over ? m_over->alpha() : 0; },
                  [this](double value) {
                      if (m_over) m_over->setAlpha(value);
                  })
{
    // The highlight can be looked up only once the art's children have been built.
    ArtLibrary::instance().build(*this, symbol);
    m_over = getChildByName("over");
    if (m_over) m_over->setAlpha(0);
    setMouseChildren(false);
    // m_effects starts as false, so this call gets past the equality check and adds the listeners.
    setEnableEffects(true);
}

EasyButton::~EasyButton() = default;

void EasyButton::setEnableEffects(bool value)
{
    if (value == m_effects) return;
    m_effects = value;
    if (value) {
        addEventListener(MouseEvent::ROLL_OVER, this, &EasyButton::onRollOver);
        addEventListener(MouseEvent::ROLL_OUT, this, &EasyButton::onRollOut);
        setUseHandCursor(true);
        m_alphaTween.gotoValue(1, ENABLE_TIME, TweenEase::EaseInOut, EASE_SEVERITY);
        return;
    }
    removeEventListener(MouseEvent::ROLL_OVER, this, &EasyButton::onRollOver);
    removeEventListener(MouseEvent::ROLL_OUT, this, &EasyButton::onRollOut);
    m_alphaTween.gotoValue(DISABLED_ALPHA, ENABLE_TIME, TweenEase::EaseInOut, EASE_SEVERITY);
    // With the roll-out listener gone, nothing else would fade a highlight that is still showing.
    fadeOver(0, ROLLOUT_TIME);
}

void EasyButton::onRollOver(MouseEvent&)
{
    fadeOver(1, m_rolloverTime);
}

void EasyButton::onRollOut(MouseEvent&)
{
    fadeOver(0, ROLLOUT_TIME);
}

void EasyButton::fadeOver(double target, double seconds)
{
    m_overTween.gotoValue(target, seconds, TweenEase::EaseInOut, EASE_SEVERITY);
}

}  // namespace qm
