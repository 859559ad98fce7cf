#pragma once

#include <QImage>
#include <QString>

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace qm {

// Proof sheets of the shipped cast, made from an install directory with plain drawing code: every
// layer picture of a body type, and characters dressed by z with the hand, mask and underwear rules,
// so the art can be judged without running the program.
class ContactSheet {
public:
    struct Wear {
        std::string slot;
        int index = 0;
    };
    using Outfit = std::vector<Wear>;

    explicit ContactSheet(QString dataDir);

    bool load(std::string& error);
    int bodyTypeCount() const;

    // The character wearing `outfit` (body and underwear always), on the web canvas.
    QImage dress(int bodyType, const Outfit& outfit) const;
    // Dressed characters on top, then every layer picture; names layers whose picture shows nothing.
    QImage sheet(int bodyType, const std::vector<Outfit>& outfits, std::vector<std::string>& emptyLayers) const;

private:
    struct Placed;

    pugi::xml_node object(int bodyType, const std::string& slot, int index) const;
    QImage picture(const pugi::xml_node& asset) const;
    void place(const pugi::xml_node& object, const std::string& slot, std::vector<Placed>& layers) const;

    QString m_dataDir;
    pugi::xml_document m_data;
};

}  // namespace qm
