#pragma once

#include "platform/text/TextFormat.h"

#include <QFont>

namespace qm {

// Turns a text format into the Qt font that draws it, taking only registered faces (or the fallback), in
// pixels, unhinted, with grey anti-aliasing. A character the face lacks (an emoji, a script it does not cover)
// is drawn by a system face that has it, never as an empty box.
class FontResolver {
public:
    static QFont fontFor(const TextFormat& format);
};

}  // namespace qm
