/*
 * Holds announced values apart from written ones and turns writes into delayed batches of change
 * events. A write goes to the pending map and puts its name in the changed list, which starts the
 * timer; when the timer fires, the batch moves into the current map and is dispatched. The pending
 * map and the changed list hold the same names.
 */
#include "core/model/BindableModel.h"

#include "core/events/ModelChangeEvent.h"
#include "core/util/ObjectUtil.h"

#include <algorithm>
#include <utility>

namespace qm {

BindableModel::~BindableModel()
{
    // The scheduled call captures `this`.
    m_announcement.cancel();
}

std::shared_ptr<Binding> BindableModel::bind(const std::string& property, BindingTarget target,
                                             const std::string& setterName)
{
    return Binding::create(this, property, target, setterName);
}

void BindableModel::unbind(const ListenerOwner& target)
{
    Binding::remove(target);
}

PropertyValue BindableModel::readProperty(const std::string& name) const
{
    const auto pending = m_pending.find(name);
    return pending != m_pending.end() ? pending->second : currentValue(name);
}

PropertyValue BindableModel::currentValue(const std::string& name) const
{
    const auto current = m_current.find(name);
    return current != m_current.end() ? current->second : PropertyValue{};
}

void BindableModel::writeProperty(const std::string& name, const PropertyValue& value)
{
    // Compared with the announced value, not the pending one: with 1 announced, writing 2 and then
    // 1 drops the change.
    if (ObjectUtil::equals(value, currentValue(name))) {
        unmarkChanged(name);
        return;
    }
    m_pending.insert_or_assign(name, value);
    markChanged(name);
}

void BindableModel::markChanged(const std::string& name)
{
    if (std::find(m_changed.begin(), m_changed.end(), name) != m_changed.end()) return;
    m_changed.push_back(name);
    // Each newly changed name restarts the delay, a repeated one does not: first writes at 0 and 6
    // ms are announced together at about 16 ms.
    m_announcement.cancel();
    m_announcement = Clock::instance().callLater(*this, ANNOUNCE_DELAY_MS, [this] { announce(); });
}

void BindableModel::unmarkChanged(const std::string& name)
{
    m_pending.erase(name);
    std::erase(m_changed, name);
    if (m_changed.empty()) m_announcement.cancel();
}

void BindableModel::announce()
{
    // The batch is taken out before anyone hears of it, so that a write made by a listener starts a batch of
    // its own instead of being cleared with this one.
    const auto changed = std::exchange(m_changed, {});
    auto pending = std::exchange(m_pending, {});
    std::vector<ModelChangeEvent> events;
    events.reserve(changed.size());
    for (const auto& name : changed) {
        PropertyValue& newValue = pending[name];
        // The event takes the old value before the new one is moved over it. All values are
        // current before the first dispatch, so a listener reads the whole batch.
        events.emplace_back(ModelChangeEvent::PROPERTY_CHANGED, this, name, currentValue(name), newValue);
        m_current.insert_or_assign(name, std::move(newValue));
    }
    const auto life = lifeToken();
    for (auto& event : events) {
        dispatchEvent(event);
        // A listener may destroy the model; the events are local, but dispatching needs the model.
        if (life.expired()) return;
    }
}

}  // namespace qm
