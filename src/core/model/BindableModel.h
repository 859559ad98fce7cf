#pragma once

#include "core/model/Binding.h"
#include "core/model/BindingTarget.h"
#include "core/util/PropertyValue.h"
#include "platform/display/EventDispatcher.h"
#include "platform/time/Clock.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// The base of the application's models: an event source with named properties whose changes are announced on
// the model itself as ModelChangeEvent::PROPERTY_CHANGED, in batches. Writes within the announcement delay give
// one event per property, carrying the last value; writing the old value back before then gives none.
class BindableModel : public EventDispatcher {
public:
    static constexpr double ANNOUNCE_DELAY_MS = 10;

    BindableModel() = default;
    ~BindableModel() override;

    // Keeps the target's property `setterName` (the same name when empty) in step with `property`.
    std::shared_ptr<Binding> bind(const std::string& property, BindingTarget target,
                                  const std::string& setterName = {});
    template <BindingCallable F>
    std::shared_ptr<Binding> bind(const std::string& property, BindingTarget target, F function)
    {
        return Binding::create(this, property, target, std::move(function));
    }
    // Removes every binding of the target.
    void unbind(const ListenerOwner& target);

protected:
    // The value written last, announced or not; none for a property never written.
    PropertyValue readProperty(const std::string& name) const;
    void writeProperty(const std::string& name, const PropertyValue& value);

private:
    friend class Binding;

    PropertyValue currentValue(const std::string& name) const;
    void markChanged(const std::string& name);
    void unmarkChanged(const std::string& name);
    void announce();

    std::map<std::string, PropertyValue, std::less<>> m_current;
    std::map<std::string, PropertyValue, std::less<>> m_pending;
    // In the order of each name's first change since the last announcement.
    std::vector<std::string> m_changed;
    ScheduledCall m_announcement;
};

}  // namespace qm
