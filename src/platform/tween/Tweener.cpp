/*
 * Runs the tweens on the clock's beat. The Tweener keeps its state in a shared TweenerState, which
 * the clock's step callback holds only weakly. to() first releases the channels the new tween
 * claims from older tweens of the target, then finishes the tween at once or adds it to the list;
 * each clock step moves the listed tweens and removes those that are over.
 */
#include "platform/tween/Tweener.h"

#include "platform/display/DisplayObject.h"
#include "platform/tween/ColorAdjustments.h"
#include "platform/tween/RunningTween.h"

#include <algorithm>
#include <vector>

namespace qm {

namespace {

double nonNegative(double seconds)
{
    // NaN also becomes 0, since the comparison is then false.
    return seconds > 0 ? seconds : 0;
}

std::unique_ptr<Tweener>& instanceSlot()
{
    static std::unique_ptr<Tweener> slot;
    return slot;
}

}  // namespace

class TweenerState : public ListenerOwner {
public:
    explicit TweenerState(std::uint64_t serial) : clockSerial(serial) {}

    void step(double nowMs)
    {
        // Tweens made by callbacks of this step start with the next one.
        const std::vector<std::shared_ptr<RunningTween>> running = tweens;
        // Looping over the copy stays valid when a callback adds tweens; one that an earlier
        // callback killed is skipped below.
        for (const auto& tween : running) {
            if (tween->isOver()) continue;
            // The lock keeps the node alive through its step and callbacks, even if a callback
            // lets go of it.
            const std::shared_ptr<DisplayObject> node = tween->target();
            if (!node) {
                tween->drop();
                continue;
            }
            if (tween->step(*node, nowMs, adjustments)) tween->complete();
        }
        std::erase_if(tweens, [](const std::shared_ptr<RunningTween>& t) { return t->isOver(); });
    }

    void release(const DisplayObject& node, unsigned channels)
    {
        for (const auto& tween : tweens)
            if (tween->isFor(node)) tween->release(channels);
    }

    std::uint64_t clockSerial;
    std::vector<std::shared_ptr<RunningTween>> tweens;
    ColorAdjustments adjustments;
};

Tweener& Tweener::instance()
{
    const std::uint64_t serial = Clock::instance().serial();
    auto& slot = instanceSlot();
    // A clock with another serial gets a new Tweener, and the old one's tweens are dropped with
    // it.
    if (!slot || slot->m_state->clockSerial != serial) slot.reset(new Tweener());
    return *slot;
}

void Tweener::reset()
{
    instanceSlot().reset();
}

Tweener::Tweener() : m_state(std::make_shared<TweenerState>(Clock::instance().serial()))
{
    Clock::instance().setTweenStep([state = std::weak_ptr<TweenerState>(m_state)](double nowMs) {
        // The lock holds the state for the whole step, so the loop keeps its list even if a
        // callback calls reset().
        if (auto alive = state.lock()) alive->step(nowMs);
    });
}

Tweener::~Tweener() = default;

void Tweener::to(DisplayObject& target, double seconds, TweenProperties properties, Ease ease, double delaySeconds,
                 std::function<void()> onComplete, std::function<void()> onUpdate)
{
    const double durationMs = nonNegative(seconds) * 1000;
    const double delayMs = nonNegative(delaySeconds) * 1000;
    const bool atOnce = durationMs == 0 && delayMs == 0;
    // Listed tweens hold their target weakly, so a target that no shared_ptr owns can only be
    // changed at once, through the reference.
    if (!atOnce && target.weak_from_this().expired()) return;

    // Older tweens let go now even if the new one has a delay. This must come before push_back, or
    // the new tween would lose its own channels.
    m_state->release(target, properties.channels());
    const double now = Clock::instance().now();
    auto tween = std::make_shared<RunningTween>(target, std::move(properties), ease,
                                                RunningTween::Timing{now + delayMs, durationMs},
                                                std::move(onComplete), std::move(onUpdate));
    if (atOnce) {
        if (tween->step(target, now, m_state->adjustments)) tween->complete();
        return;
    }
    // Start values are fixed now; the first move comes with the next clock step.
    if (delayMs == 0) tween->start(target, m_state->adjustments);
    m_state->tweens.push_back(std::move(tween));
}

void Tweener::killTweensOf(const DisplayObject& target, unsigned channels)
{
    m_state->release(target, channels);
}

bool Tweener::isTweening(const DisplayObject& target) const
{
    // Killed tweens stay listed until the next step, hence the isOver test.
    return std::any_of(m_state->tweens.begin(), m_state->tweens.end(),
                       [&target](const auto& t) { return t->isFor(target) && !t->isOver(); });
}

ScheduledCall Tweener::delayedCall(double seconds, std::function<void()> call)
{
    return delayedCall(*m_state, seconds, std::move(call));
}

ScheduledCall Tweener::delayedCall(const ListenerOwner& owner, double seconds, std::function<void()> call)
{
    return Clock::instance().callLater(owner, nonNegative(seconds) * 1000,
                                       [engine = std::weak_ptr<TweenerState>(m_state), call = std::move(call)] {
                                           // The call is skipped if the Tweener has been reset or
                                           // replaced by then.
                                           if (engine.lock()) call();
                                       });
}

}  // namespace qm
