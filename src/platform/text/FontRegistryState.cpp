#include "platform/text/FontRegistryState.h"

#include <QFile>
#include <QFontDatabase>
#include <QRawFont>

#include <cstdio>
#include <cstdlib>

namespace qm {

namespace {

// Two registrations are the same face when the font's header and name tables agree; Qt's database may also
// hold a system copy of a family, so this is how the exact face is found again.
QByteArray faceIdentity(const QRawFont& raw)
{
    return raw.fontTable("head") + raw.fontTable("name");
}

void locateInDatabase(FontRegistryState::Face& face, const QRawFont& raw)
{
    for (const QString& family : QFontDatabase::applicationFontFamilies(face.applicationFontId)) {
        for (const QString& style : QFontDatabase::styles(family)) {
            if (faceIdentity(QRawFont::fromFont(QFontDatabase::font(family, style, 12))) == face.identity) {
                face.qtFamily = family;
                face.qtStyle = style;
                return;
            }
        }
    }
    face.qtFamily = raw.familyName();
    face.qtStyle = raw.styleName();
}

std::optional<FontRegistryState::Face> loadFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return FontRegistryState::loadFace(file.readAll());
}

}  // namespace

FontRegistryState::~FontRegistryState()
{
    for (const Face& face : faces) QFontDatabase::removeApplicationFont(face.applicationFontId);
    if (m_defaultFace) QFontDatabase::removeApplicationFont(m_defaultFace->applicationFontId);
}

std::optional<FontRegistryState::Face> FontRegistryState::loadFace(const QByteArray& data)
{
    const QRawFont raw(data, 12);
    if (!raw.isValid()) return std::nullopt;
    Face face;
    face.applicationFontId = QFontDatabase::addApplicationFontFromData(data);
    if (face.applicationFontId < 0) return std::nullopt;
    face.identity = faceIdentity(raw);
    // A face may belong to a wide family ("Open Sans") and a narrow one ("Open Sans Extrabold"); the longest
    // name is the one that finds this face and no other.
    face.family = raw.familyName();
    for (const QString& family : QFontDatabase::applicationFontFamilies(face.applicationFontId)) {
        face.names.append(family.toLower());
        if (family.size() > face.family.size()) face.family = family;
    }
    if (!face.names.contains(face.family.toLower())) face.names.append(face.family.toLower());
    if (!face.names.contains(raw.familyName().toLower())) face.names.append(raw.familyName().toLower());
    locateInDatabase(face, raw);
    // The database reads the weight class; the raw font may only know the narrow family's "Regular".
    const int weight = QFontDatabase::weight(face.qtFamily, face.qtStyle);
    face.weight = weight > 0 ? weight : raw.weight();
    return face;
}

const FontRegistryState::Face* FontRegistryState::find(const QString& name, bool bold) const
{
    const QString wanted = name.toLower();
    const int targetWeight = bold ? 700 : 400;
    const Face* best = nullptr;
    for (const Face& face : faces) {
        if (!face.names.contains(wanted)) continue;
        if (!best || std::abs(face.weight - targetWeight) < std::abs(best->weight - targetWeight)) best = &face;
    }
    return best;
}

const FontRegistryState::Face* FontRegistryState::findIdentical(const QByteArray& identity) const
{
    for (const Face& face : faces) {
        if (face.identity == identity) return &face;
    }
    return nullptr;
}

const FontRegistryState::Face* FontRegistryState::fallback(const std::string& defaultFacePath)
{
    if (!faces.empty()) return &faces.front();
    if (!m_defaultFaceTried) {
        m_defaultFaceTried = true;
        m_defaultFace = loadFile(defaultFacePath);
        // Without it text is drawn with whatever Qt picks, which differs between machines; say so once.
        if (!m_defaultFace) std::fprintf(stderr, "quillmoor: the default face %s is missing\n", defaultFacePath.c_str());
    }
    return m_defaultFace ? &*m_defaultFace : nullptr;
}

}  // namespace qm
