/*
 * Keeps the registered font faces behind one shared registry that is created on first use. A file
 * is read into bytes, the bytes become a face that Qt knows, and the face is stored unless an
 * identical one is already there. Lookups then search that stored list.
 */
#include "platform/text/FontRegistry.h"

#include "platform/text/FontRegistryState.h"

#include <QFile>
#include <QFontDatabase>

namespace qm {

namespace {

std::unique_ptr<FontRegistry>& registrySlot()
{
    static std::unique_ptr<FontRegistry> registry;
    return registry;
}

FontRegistration refused(std::string why)
{
    return {{}, std::move(why)};
}

}  // namespace

FontRegistry& FontRegistry::instance()
{
    auto& slot = registrySlot();
    if (!slot) slot = std::make_unique<FontRegistry>();
    return *slot;
}

void FontRegistry::reset()
{
    // This also destroys the state, whose destructor takes its fonts out of Qt's database.
    // References from instance() dangle afterwards; the next call builds an empty registry.
    registrySlot().reset();
}

FontRegistry::FontRegistry() : m_state(std::make_unique<FontRegistryState>()) {}

// Defined here because unique_ptr needs the complete FontRegistryState to delete it.
FontRegistry::~FontRegistry() = default;

FontRegistration FontRegistry::registerFontFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return refused("cannot read the font file \"" + path + "\"");
    const QByteArray bytes = file.readAll();
    const FontRegistration result = registerFontData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!result.ok()) return refused("\"" + path + "\" is " + result.error);
    return result;
}

FontRegistration FontRegistry::registerFontData(const std::vector<std::uint8_t>& bytes)
{
    const QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    auto face = FontRegistryState::loadFace(data);
    if (!face) return refused("not a TrueType or OpenType font");
    if (const auto* known = m_state->findIdentical(face->identity)) {
        // loadFace has already added the font to Qt, so the duplicate's new id is given back while
        // the known face keeps its own.
        QFontDatabase::removeApplicationFont(face->applicationFontId);
        return {known->family.toStdString(), {}};
    }
    m_state->faces.push_back(std::move(*face));
    return {m_state->faces.back().family.toStdString(), {}};
}

bool FontRegistry::hasFamily(const std::string& family) const
{
    // The bold flag only chooses among faces of the same name, so either value answers this
    // question.
    return m_state->find(QString::fromStdString(family), false) != nullptr;
}

std::vector<std::string> FontRegistry::families() const
{
    std::vector<std::string> names;
    for (const auto& face : m_state->faces) names.push_back(face.family.toStdString());
    return names;
}

std::string FontRegistry::fallbackFamily()
{
    const auto* face = m_state->fallback(DEFAULT_FACE_PATH);
    return face ? face->family.toStdString() : std::string();
}

}  // namespace qm
