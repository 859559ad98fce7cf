#pragma once

#include "platform/text/TextFormat.h"

#include <QFont>

namespace qm {

// Turns a text format into the Qt font that draws it, taking only registered faces (or the fallback), in
// pixels, unhinted, with grey anti-aliasing and no borrowing of glyphs from other fonts.
class FontResolver {
public:
    static QFont fontFor(const TextFormat& format);
};

}  // namespace qm
