#pragma once

#include <functional>

namespace qm {

enum class HardwareKey { Back, Menu, Search };

// Key-down notices of the device's own keys, for the whole application. The listener returns true to cancel
// what the system would do with the key.
class HardwareKeys {
public:
    using Listener = std::function<bool(HardwareKey key)>;

    virtual ~HardwareKeys() = default;
    // The one receiver; an empty listener lets every key through.
    virtual void setListener(Listener listener) = 0;
};

}  // namespace qm
