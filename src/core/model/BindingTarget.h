#pragma once

#include "core/util/PropertyTarget.h"
#include "platform/display/ListenerOwner.h"

#include <concepts>
#include <memory>

namespace qm {

// What a binding writes into or runs for, held weakly: its identity, its life, and its named properties when it
// has any (a target that has none refuses every write).
class BindingTarget {
public:
    template <class T>
        requires std::derived_from<T, ListenerOwner>
    // Implicit, so that callers pass the target object itself.
    BindingTarget(T& target)
        : m_identity(&static_cast<const ListenerOwner&>(target)), m_life(target.lifeToken())
    {
        if constexpr (std::derived_from<T, PropertyTarget>) m_properties = &target;
    }

    const ListenerOwner* identity() const { return m_identity; }
    bool isAlive() const { return !m_life.expired(); }
    // Only to be used while the target is alive.
    PropertyTarget* properties() const { return m_properties; }

private:
    const ListenerOwner* m_identity;
    std::weak_ptr<const void> m_life;
    PropertyTarget* m_properties = nullptr;
};

}  // namespace qm
