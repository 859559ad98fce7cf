#pragma once

#include <string>

namespace qm {

// The application's private storage: a folder that only the user can read, kept between runs, apart from the
// install directory.
class PrivateStorage {
public:
    virtual ~PrivateStorage() = default;
    virtual const std::string& folder() const = 0;
};

}  // namespace qm
