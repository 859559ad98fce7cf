/*
 * Connects model properties to targets and keeps the connections in a registry shared by the whole
 * process. Creating a binding registers it under its target, subscribes it to the model's change
 * events and delivers the present value at once; each later event for its property takes the same
 * path to a setter or a function. Source and target are both watched through life tokens, because
 * a binding holds them by plain pointers and may outlive either.
 */
#include "core/model/Binding.h"

#include "core/model/BindableModel.h"
#include "core/util/ObjectUtil.h"
#include "core/util/PropertyConversion.h"

#include <map>
#include <vector>

namespace qm {

namespace {

const std::string TEXT_SETTER = "text";

// The shared pointers here keep bindings running when the caller drops the one returned to it.
struct RegistryEntry {
    std::weak_ptr<const void> targetLife;
    std::vector<std::shared_ptr<Binding>> bindings;
};

// Keyed by the target's identity; an entry whose target has gone is dropped before anyone looks.
std::map<const ListenerOwner*, RegistryEntry>& registry()
{
    static std::map<const ListenerOwner*, RegistryEntry> entries;
    return entries;
}

// Without this, a new object at a dead target's address would inherit its entry. Erasing an entry
// releases its bindings, and a binding's destructor unsubscribes it.
void forgetDeadTargets()
{
    std::erase_if(registry(), [](const auto& entry) { return entry.second.targetLife.expired(); });
}

}  // namespace

std::shared_ptr<Binding> Binding::create(BindableModel* source, const std::string& property, BindingTarget target,
                                         const std::string& setterName)
{
    return createBound(source, property, target, setterName.empty() ? property : setterName, std::nullopt);
}

std::shared_ptr<Binding> Binding::createBound(BindableModel* source, const std::string& property,
                                              BindingTarget target, std::string setterName,
                                              std::optional<Function> function)
{
    auto binding = std::make_shared<Binding>(Passkey{}, source, property, target, std::move(setterName),
                                             std::move(function));
    // Such a binding is returned unregistered and never started, so `bound()` stays false.
    if (!source || property.empty()) return binding;
    forgetDeadTargets();
    auto& entry = registry()[target.identity()];
    entry.targetLife = target.identity()->lifeToken();
    // Registered before it starts, because starting runs the setter or function, and a `remove`
    // called from there must find this binding.
    entry.bindings.push_back(binding);
    binding->start();
    return binding;
}

void Binding::remove(const ListenerOwner& target)
{
    const auto found = registry().find(&target);
    if (found == registry().end()) return;
    // Taken out first: unbinding must not meet a registry that is being changed under it.
    const auto bindings = std::move(found->second.bindings);
    registry().erase(found);
    for (const auto& binding : bindings) binding->unbind();
}

int Binding::totalBindings()
{
    forgetDeadTargets();
    int total = 0;
    for (const auto& [identity, entry] : registry()) total += static_cast<int>(entry.bindings.size());
    return total;
}

Binding::Binding(Passkey, BindableModel* source, std::string property, BindingTarget target,
                 std::string setterName, std::optional<Function> function)
    : m_source(source), m_property(std::move(property)), m_target(target), m_setterName(std::move(setterName)),
      m_function(std::move(function))
{
    if (m_source) m_sourceLife = m_source->lifeToken();
}

Binding::~Binding()
{
    unbind();
}

const ListenerOwner* Binding::target() const
{
    return m_target.isAlive() ? m_target.identity() : nullptr;
}

void Binding::start()
{
    // Set before the first run, which may itself unbind; set afterwards, it would mark a stopped
    // binding as bound.
    m_bound = true;
    m_source->addEventListener(ModelChangeEvent::PROPERTY_CHANGED, this, &Binding::onPropertyChanged);
    // The value read may still await its announcement. That event then brings it again: a function
    // runs twice, while a setter is skipped if the target already holds the value.
    run(m_source->readProperty(m_property), PropertyValue{});
}

void Binding::unbind()
{
    // A source that has gone must not be called. Clearing the flag makes a second call, such as
    // the destructor's, do nothing.
    if (m_bound && !m_sourceLife.expired())
        m_source->removeEventListener(ModelChangeEvent::PROPERTY_CHANGED, this, &Binding::onPropertyChanged);
    m_bound = false;
}

void Binding::onPropertyChanged(ModelChangeEvent& event)
{
    // The model sends one kind of event for all its properties, so the name is checked here.
    if (m_bound && event.property() == m_property) run(event.newValue(), event.oldValue());
}

void Binding::run(const PropertyValue& newValue, const PropertyValue& oldValue)
{
    // A function may reach into its target as much as a setter does, so neither runs for a target that has gone.
    if (!m_target.isAlive()) {
        unbind();
        return;
    }
    if (m_function) {
        callFunction(newValue, oldValue);
        return;
    }
    // Only the setter path converts to text; functions receive the value as the model holds it.
    setTargetProperty(m_setterName == TEXT_SETTER ? PropertyValue(PropertyConversion::asText(newValue)) : newValue);
}

void Binding::setTargetProperty(const PropertyValue& value)
{
    PropertyTarget* properties = m_target.properties();
    if (!properties) return;
    const auto held = properties->property(m_setterName);
    // Skips a write that would change nothing; a property the target reports no value for is
    // written regardless.
    if (held && ObjectUtil::equals(*held, value)) return;
    properties->setProperty(m_setterName, value);
}

void Binding::callFunction(const PropertyValue& newValue, const PropertyValue& oldValue)
{
    struct Caller {
        const PropertyValue& newValue;
        const PropertyValue& oldValue;
        void operator()(const std::function<void()>& call) const { call(); }
        void operator()(const std::function<void(const PropertyValue&)>& call) const { call(newValue); }
        void operator()(const std::function<void(const PropertyValue&, const PropertyValue&)>& call) const
        {
            call(newValue, oldValue);
        }
    };
    // The form chosen when the binding was created decides the arguments passed. `run` has checked
    // that a function is present.
    std::visit(Caller{newValue, oldValue}, *m_function);
}

}  // namespace qm
