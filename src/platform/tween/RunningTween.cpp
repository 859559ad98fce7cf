/*
 * Carries one tween from waiting to finished. The first due step builds the tracks unless start
 * was called before; then each due step eases the elapsed share of the duration and applies the
 * tracks whose channels have not been released.
 */
#include "platform/tween/RunningTween.h"

#include "platform/display/DisplayObject.h"

namespace qm {

namespace {

// Frame times are sums of fractions of a millisecond; closer than this counts as reached.
constexpr double TIME_EPSILON_MS = 1e-6;

}  // namespace

// m_channels is computed from the m_properties member, so m_properties must stay declared before
// it.
RunningTween::RunningTween(DisplayObject& target, TweenProperties properties, Ease ease, Timing timing,
                           std::function<void()> onComplete, std::function<void()> onUpdate)
    : m_target(target.weak_from_this()),
      m_key(&target),
      m_properties(std::move(properties)),
      m_channels(m_properties.channels()),
      m_ease(ease ? ease : ease::linear),
      m_timing(timing),
      m_onComplete(std::move(onComplete)),
      m_onUpdate(std::move(onUpdate))
{
}

void RunningTween::start(DisplayObject& node, ColorAdjustments& adjustments)
{
    m_tracks = TweenTrack::start(node, m_properties, m_channels, adjustments);
    m_started = true;
}

bool RunningTween::step(DisplayObject& node, double nowMs, ColorAdjustments& adjustments)
{
    // A tween with no goals has no channels, so it is over from the beginning and makes no
    // callback.
    if (isOver() || nowMs + TIME_EPSILON_MS < m_timing.startMs) return false;
    if (!m_started) start(node, adjustments);
    const double elapsed = nowMs - m_timing.startMs;
    const bool done = elapsed + TIME_EPSILON_MS >= m_timing.durationMs;
    // A zero duration is done at its first due step, so the division is not reached.
    const double s = done ? 1.0 : m_ease(std::max(0.0, elapsed / m_timing.durationMs));
    for (const TweenTrack& track : m_tracks)
        if (track.channel() & m_channels) track.apply(node, s);
    // Set before the callback, so that isOver() is already true there on the last step.
    m_finished = done;
    if (m_onUpdate) m_onUpdate();
    return done && m_channels != 0;
}

void RunningTween::complete() const
{
    if (m_onComplete) m_onComplete();
}

}  // namespace qm
