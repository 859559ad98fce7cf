#pragma once

#include "platform/net/UrlRequest.h"

#include <pugixml.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qm {

// Carries the program's own requests to the show's site: a GET without variables, a form-encoded POST with
// them. The reply is read as XML and handed to the success callback; anything that went wrong reaches the
// error callback as "io error" or "security error". Every request is answered exactly once, on a later tick.
class SendData {
public:
    static inline const std::string IO_ERROR = "io error";
    static inline const std::string SECURITY_ERROR = "security error";

    using Reply = std::shared_ptr<const pugi::xml_document>;
    using SuccessCallback = std::function<void(const Reply& reply)>;
    using ErrorCallback = std::function<void(const std::string& error)>;

    // Returns at once. A GET of `address` exactly as given, or a POST of the variables to it. A status of 400
    // or more and a reply that is not well-formed XML are an "io error"; plain text or an empty reply is a
    // document without elements. A request carrying a password goes only where CleartextPolicy lets it;
    // otherwise it is not sent and fails with "security error". A redirect is followed only where
    // CleartextPolicy::mayForward lets it; otherwise the request fails with "security error" too.
    static void send(const std::string& address, std::optional<UrlVariables> variables = std::nullopt,
                     SuccessCallback onSuccess = {}, ErrorCallback onError = {});

    // Requests sent and not yet answered.
    static std::size_t pendingCount();
    // For tests: forgets every pending request; none of their callbacks runs.
    static void reset();
};

}  // namespace qm
