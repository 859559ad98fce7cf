#pragma once

#include <string>

namespace qm {

// The outcome of registering a font: the family that now names the face, or why the font was refused.
struct FontRegistration {
    std::string family;
    std::string error;

    bool ok() const { return error.empty(); }
};

}  // namespace qm
