#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace qm {

// What the font registry knows of its faces, in Qt's terms; shared by the registry and the resolver.
class FontRegistryState {
public:
    struct Face {
        int applicationFontId = -1;
        // The family the font calls itself, handed back to whoever registered it.
        QString family;
        // Every family name the face answers to, in lower case.
        QStringList names;
        // The family and style under which Qt's database finds exactly this face.
        QString qtFamily;
        QString qtStyle;
        int weight = 400;
        QByteArray identity;
    };

    FontRegistryState() = default;
    FontRegistryState(const FontRegistryState&) = delete;
    FontRegistryState& operator=(const FontRegistryState&) = delete;
    ~FontRegistryState();

    // Adds the font to Qt's application fonts; nothing when the bytes are not a font.
    static std::optional<Face> loadFace(const QByteArray& data);

    // The registered face of `name` closest to the wanted weight, or nullptr.
    const Face* find(const QString& name, bool bold) const;
    const Face* findIdentical(const QByteArray& identity) const;
    // The first registered face, else the bundled default (loaded on first need); nullptr when neither exists.
    const Face* fallback(const std::string& defaultFacePath);

    std::vector<Face> faces;

private:
    bool m_defaultFaceTried = false;
    std::optional<Face> m_defaultFace;
};

}  // namespace qm
