#pragma once

#include "platform/text/FontRegistration.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class FontRegistryState;

// The faces text may use: only fonts registered here, plus one fallback, so that text looks the same on every
// machine. A family that is not registered is drawn with the fallback: the first registered face or, while
// none is, the bundled default face.
class FontRegistry {
public:
    // Where the bundled default face is read from (Debian's fonts-open-sans).
    static inline const std::string DEFAULT_FACE_PATH = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";

    static FontRegistry& instance();
    // Forgets every registered face (tests).
    static void reset();

    FontRegistry();
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;

    // A TrueType or OpenType file; registering the same face again gives the same family.
    FontRegistration registerFontFile(const std::string& path);
    FontRegistration registerFontData(const std::vector<std::uint8_t>& bytes);

    // Whether `family` (compared without regard to case) names a registered face.
    bool hasFamily(const std::string& family) const;
    // The family of every registered face, in registration order.
    std::vector<std::string> families() const;
    // The family that text of an unregistered family is drawn with; empty only when not even the bundled
    // default face can be read.
    std::string fallbackFamily();

private:
    friend class FontResolver;

    std::unique_ptr<FontRegistryState> m_state;
};

}  // namespace qm
