/*
 * gotoValue() fixes the start, displacement and tick count of a leg and has the Clock call tick(),
 * which writes the eased position. The last tick goes on to complete(), which puts the property on
 * the goal before the callback runs.
 */
#include "core/util/Tween.h"

#include "core/util/TweenEasing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {

Tween::Tween(Reader read, Writer write, int ticksPerSecond)
    : m_read(std::move(read)), m_write(std::move(write)), m_ticksPerSecond(std::max(ticksPerSecond, 1))
{
}

Tween::~Tween()
{
    m_timer.cancel();
}

int Tween::ticksFor(double seconds, int ticksPerSecond)
{
    // At 33 ticks a second, 0.5 s gives 16.5 + 1 = 17.5, hence 17 ticks.
    const double ticks = std::floor(std::max(seconds, 0.0) * ticksPerSecond + 1);
    // Capped before the cast, since converting a double beyond the range of int is undefined.
    return static_cast<int>(std::min(ticks, static_cast<double>(std::numeric_limits<int>::max())));
}

void Tween::gotoValue(double end, double seconds, TweenEase ease, double severity, std::function<void()> callback)
{
    m_timer.cancel();
    m_callback = std::move(callback);
    m_ease = ease;
    m_severity = severity;
    m_startVal = m_read();
    m_displacement = end - m_startVal;
    m_ticks = ticksFor(seconds, m_ticksPerSecond);
    m_tick = 0;
    m_timer = Clock::instance().every(*this, 1000.0 / m_ticksPerSecond, m_ticks, [this](int) { tick(); });
}

void Tween::stop()
{
    m_timer.cancel();
    m_callback = {};
}

void Tween::tick()
{
    ++m_tick;
    const double fraction = static_cast<double>(m_tick) / m_ticks;
    m_write(m_startVal + m_displacement * TweenEasing::value(m_ease, fraction, m_severity));
    if (m_tick >= m_ticks) complete();
}

void Tween::complete()
{
    m_timer.cancel();
    // Written without the curve, which need not end on exactly 1: EaseOut with severity 0 ends on
    // 0.
    m_write(m_startVal + m_displacement);
    // Taken out first: the callback may start the next leg, or end the owner and this Tween with it.
    const auto callback = std::move(m_callback);
    m_callback = {};
    if (callback) callback();
}

}  // namespace qm
