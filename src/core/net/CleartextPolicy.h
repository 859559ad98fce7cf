#pragma once

#include <string_view>

namespace qm {

// Where a password may travel: over https anywhere, over plain http only to this machine (127.0.0.1,
// localhost or ::1, where the local site runs), so it never crosses a network unencrypted. An address that
// carries a user name or password of its own never takes one.
class CleartextPolicy {
public:
    static bool mayCarryPassword(std::string_view address);
};

}  // namespace qm
