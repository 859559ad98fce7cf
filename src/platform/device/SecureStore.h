#pragma once

#include <string>

namespace qm {

// A small store for secrets, private to the application and kept between runs where the system offers one;
// a written member is flushed at once. Nothing of it is ever logged.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    virtual void write(const std::string& member, const std::string& value) = 0;
};

}  // namespace qm
