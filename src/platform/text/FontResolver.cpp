#include "platform/text/FontResolver.h"

#include "platform/text/FontRegistry.h"
#include "platform/text/FontRegistryState.h"

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

// Debian's fonts-noto-color-emoji, installed by the project's set-up.
const QString EMOJI_FAMILY = QStringLiteral("Noto Color Emoji");

}  // namespace

QFont FontResolver::fontFor(const TextFormat& format)
{
    FontRegistryState& state = *FontRegistry::instance().m_state;
    const auto* face = state.find(QString::fromStdString(format.font), format.bold);
    if (!face) face = state.fallback(FontRegistry::DEFAULT_FACE_PATH);
    QFont font;
    if (face) {
        // The colour emoji face comes before the system's other faces, which draw emoji in plain black.
        font.setFamilies({face->qtFamily, EMOJI_FAMILY});
        font.setStyleName(face->qtStyle);
    }
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(format.size))));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(
        QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setKerning(format.kerning);
    font.setLetterSpacing(QFont::AbsoluteSpacing, format.letterSpacing);
    return font;
}

}  // namespace qm
