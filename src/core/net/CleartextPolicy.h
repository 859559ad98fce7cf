#pragma once

#include "platform/net/UrlRequest.h"

#include <string>
#include <string_view>

namespace qm {

// Where a password may travel: over https anywhere, over plain http only to this machine (127.0.0.1,
// localhost or ::1, where the local site runs), so it never crosses a network unencrypted. An address that
// carries a user name or password of its own never takes one.
class CleartextPolicy {
public:
    enum class Carries { Session, Password };

    static bool mayCarryPassword(std::string_view address);
    // Whether a request sent to `first` that carries a session (or a password too) may be sent on to `next`:
    // only to the same host and port, never from https down to http, and a password only where it may travel.
    static bool mayForward(std::string_view first, std::string_view next, Carries carries);
    // The request's redirect check that holds it to mayForward at every hop.
    static UrlRequest::RedirectCheck forwardingCheck(std::string first, Carries carries);
};

}  // namespace qm
