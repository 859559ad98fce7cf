#pragma once

#include <string>
#include <string_view>

namespace qm {

// An address as the network transport reads it, for rules that decide where something may go.
struct UrlAddress {
    bool isValid = false;
    // In lower case: "http", "https", "file"...
    std::string scheme;
    // The host the transport connects to, in lower case, an IPv6 address without its brackets ("::1").
    std::string host;
    // The port the transport connects to: the one written, else the scheme's own (80, 443); -1 for neither.
    int port = -1;
    // A user name or password written into the address ("user:secret@host").
    bool hasUserInfo = false;

    static UrlAddress parse(std::string_view text);
};

}  // namespace qm
