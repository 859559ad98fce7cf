#pragma once

#include <string>

namespace qm {

// Where an address leads: an http or https server, a file on disk (a file: URL, or a path taken relative to the
// resource root), or nowhere, because the address is malformed, carries user info, or its scheme is not
// allowed.
struct UrlTarget {
    enum class Kind { Network, LocalFile, Refused };

    Kind kind = Kind::Refused;
    // The address for the network, the file path, or why the address was refused.
    std::string location;

    static UrlTarget resolve(const std::string& url, const std::string& resourceRoot);
};

}  // namespace qm
