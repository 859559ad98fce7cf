#pragma once

#include <string>

namespace qm {

// Unguessable text for the site's tokens: lower-case hex digits from the system's random source.
class SiteRandomToken {
public:
    static std::string hex(int digits);
};

}  // namespace qm
