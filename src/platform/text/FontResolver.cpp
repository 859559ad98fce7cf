#include "platform/text/FontResolver.h"

#include "platform/text/FontRegistry.h"
#include "platform/text/FontRegistryState.h"

#include <algorithm>
#include <cmath>

namespace qm {

QFont FontResolver::fontFor(const TextFormat& format)
{
    FontRegistryState& state = *FontRegistry::instance().m_state;
    const auto* face = state.find(QString::fromStdString(format.font), format.bold);
    if (!face) face = state.fallback(FontRegistry::DEFAULT_FACE_PATH);
    QFont font;
    if (face) {
        font.setFamily(face->qtFamily);
        font.setStyleName(face->qtStyle);
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(format.size))));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
    font.setKerning(format.kerning);
    font.setLetterSpacing(QFont::AbsoluteSpacing, format.letterSpacing);
    return font;
}

}  // namespace qm
