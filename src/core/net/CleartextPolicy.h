#pragma once

#include <string_view>

namespace qm {

// Where a password may travel: over https anywhere, over plain http only to this machine's 127.0.0.1 (the
// local test site), so it never crosses a network unencrypted.
class CleartextPolicy {
public:
    static bool mayCarryPassword(std::string_view address);
};

}  // namespace qm
