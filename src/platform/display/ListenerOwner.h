#pragma once

#include <memory>

namespace qm {

// Anything that registers listeners or callbacks. Dispatchers, clocks and loaders hold only a weak view
// of the owner's life, so a registration never keeps its owner alive and is skipped once the owner is gone.
class ListenerOwner {
public:
    ListenerOwner() = default;
    ListenerOwner(const ListenerOwner&) {}
    ListenerOwner& operator=(const ListenerOwner&) { return *this; }
    virtual ~ListenerOwner() = default;

    std::weak_ptr<const void> lifeToken() const { return m_life; }

private:
    std::shared_ptr<const char> m_life = std::make_shared<const char>('\0');
};

}  // namespace qm
