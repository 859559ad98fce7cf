#pragma once

#include "core/model/BindingTarget.h"
#include "core/events/ModelChangeEvent.h"
#include "core/util/PropertyValue.h"
#include "platform/display/ListenerOwner.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace qm {

class BindableModel;

// A function a binding may run: given the new and the old value, the new value only, or nothing.
template <class F>
concept BindingCallable = std::invocable<F&, const PropertyValue&, const PropertyValue&> ||
                          std::invocable<F&, const PropertyValue&> || std::invocable<F&>;

// Keeps a property of a target in step with a property of a model: copies the value into the target's property
// of a given name, or hands it to a function, at once and on every change. Bindings are kept in a registry by
// target for as long as the target lives; a binding whose target has gone unbinds itself.
class Binding : public ListenerOwner {
    struct Passkey {};

public:
    using Function = std::variant<std::function<void()>, std::function<void(const PropertyValue&)>,
                                  std::function<void(const PropertyValue&, const PropertyValue&)>>;

    // Binds into the target's property `setterName` (the model's property name when empty). A setter "text"
    // receives the value as text. Without a source or a property name the binding stays unbound.
    static std::shared_ptr<Binding> create(BindableModel* source, const std::string& property, BindingTarget target,
                                           const std::string& setterName = {});

    template <BindingCallable F>
    static std::shared_ptr<Binding> create(BindableModel* source, const std::string& property, BindingTarget target,
                                           F function)
    {
        return createBound(source, property, target, {}, toFunction(std::move(function)));
    }

    // Unbinds every binding of the target and forgets the target.
    static void remove(const ListenerOwner& target);
    // Bindings in the registry, of targets still alive.
    static int totalBindings();

    Binding(Passkey, BindableModel* source, std::string property, BindingTarget target, std::string setterName,
            std::optional<Function> function);
    ~Binding() override;
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    const std::string& property() const { return m_property; }
    // Nothing once the target has gone.
    const ListenerOwner* target() const;
    bool bound() const { return m_bound; }
    // Stops listening to the source.
    void unbind();

private:
    static std::shared_ptr<Binding> createBound(BindableModel* source, const std::string& property,
                                                BindingTarget target, std::string setterName,
                                                std::optional<Function> function);

    // Prefers the form with the most arguments the function accepts.
    template <class F>
    static Function toFunction(F function)
    {
        if constexpr (std::invocable<F&, const PropertyValue&, const PropertyValue&>)
            return std::function<void(const PropertyValue&, const PropertyValue&)>(std::move(function));
        else if constexpr (std::invocable<F&, const PropertyValue&>)
            return std::function<void(const PropertyValue&)>(std::move(function));
        else
            return std::function<void()>(std::move(function));
    }

    void start();
    void onPropertyChanged(ModelChangeEvent& event);
    void run(const PropertyValue& newValue, const PropertyValue& oldValue);
    void setTargetProperty(const PropertyValue& value);
    void callFunction(const PropertyValue& newValue, const PropertyValue& oldValue);

    BindableModel* m_source;
    std::weak_ptr<const void> m_sourceLife;
    std::string m_property;
    BindingTarget m_target;
    std::string m_setterName;
    std::optional<Function> m_function;
    bool m_bound = false;
};

}  // namespace qm
