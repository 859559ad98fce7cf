#pragma once

#include <string>

namespace qm {

// Letter case of UTF-8 text by the Unicode case mapping, so names in any script read as the user wrote
// them: "é" becomes "É", and a letter without a single capital becomes several ("ß" becomes "SS").
class TextCase {
public:
    static std::string upper(const std::string& text);
};

}  // namespace qm
