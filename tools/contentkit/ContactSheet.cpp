/*
 * Draws proof sheets from the character XML and the layer pictures in images/FS. object() finds an
 * item, place() turns its assets into layers with their pictures, dress() paints those as one
 * character, and sheet() sets dressed characters above a grid of the body type's pictures. load()
 * has to run first, since the lookups walk the document it parses. Body types are addressed by
 * their position in the XML, not by an id.
 */
#include "ContactSheet.h"

#include "SkinTint.h"

#include <QPainter>

#include <algorithm>

namespace qm {

// One asset with its picture loaded. The slot, name and hh stay with it because dress() decides
// from them whether and how to draw it; a mask layer only clips others and is not painted.
struct ContactSheet::Placed {
    double z = 0;
    std::string slot;
    std::string name;
    std::string hh;
    bool mask = false;
    QImage image;
};

namespace {

// Twelve columns make a grid 1200 wide. A tile has the 5:8 shape of a 200 by 320 canvas, so such
// pictures shrink without distortion.
constexpr int kTileWidth = 100;
constexpr int kTileHeight = 160;
constexpr int kColumns = 12;

void checker(QPainter& painter, const QRect& area)
{
    for (int y = area.top(); y < area.bottom(); y += 10) {
        for (int x = area.left(); x < area.right(); x += 10) {
            const bool dark = ((x - area.left()) / 10 + (y - area.top()) / 10) % 2 != 0;
            // Trims the last cells to the area: one 98 wide ends with a cell 8 wide.
            painter.fillRect(QRect(x, y, 10, 10).intersected(area), dark ? QColor(0xdedede) : QColor(0xf4f4f4));
        }
    }
}

// A single pixel with some alpha counts as content. A picture that failed to load has no rows, so
// it also shows nothing and sheet() reports it.
bool showsNothing(const QImage& image)
{
    const QImage normal = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < normal.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(normal.constScanLine(y));
        for (int x = 0; x < normal.width(); ++x) {
            if (qAlpha(line[x]) > 0)
                return false;
        }
    }
    return true;
}

QImage clippedBy(const QImage& image, const QImage& mask)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    // DestinationIn keeps what is already painted in proportion to the mask's alpha: whole where
    // the mask is opaque, gone where it is transparent.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, mask);
    return out;
}

}  // namespace

ContactSheet::ContactSheet(QString dataDir) : m_dataDir(std::move(dataDir)) {}

bool ContactSheet::load(std::string& error)
{
    const std::string path = (m_dataDir + "/xml/character_data.xml").toStdString();
    if (!m_data.load_file(path.c_str())) {
        error = path + ": cannot be read as XML";
        return false;
    }
    return true;
}

int ContactSheet::bodyTypeCount() const
{
    const auto types = m_data.document_element().children("bodyType");
    return static_cast<int>(std::distance(types.begin(), types.end()));
}

// The index counts object elements in document order. An unknown body type, slot or index gives a
// null node, which pugixml lets callers query as if it were empty.
pugi::xml_node ContactSheet::object(int bodyType, const std::string& slot, int index) const
{
    int b = 0;
    for (const pugi::xml_node& type : m_data.document_element().children("bodyType")) {
        if (b++ != bodyType)
            continue;
        const pugi::xml_node part = type.find_child_by_attribute("bodyPart", "name", slot.c_str());
        int i = 0;
        for (const pugi::xml_node& item : part.children("object")) {
            if (i++ == index)
                return item;
        }
    }
    return {};
}

QImage ContactSheet::picture(const pugi::xml_node& asset) const
{
    return QImage(m_dataDir + "/images/FS/" + QString::fromUtf8(asset.attribute("file").value()) + "_FS.png")
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void ContactSheet::place(const pugi::xml_node& item, const std::string& slot, std::vector<Placed>& layers) const
{
    for (const pugi::xml_node& asset : item.children("asset")) {
        const std::string mask = asset.attribute("mask").value();
        layers.push_back({asset.attribute("z").as_double(), slot, asset.attribute("name").value(), asset.attribute("hh").value(),
                          !mask.empty() && mask != "0" && mask != "false", picture(asset)});
    }
}

// All layers are gathered before any is painted, because held items and masks in one slot change
// how other layers are drawn.
QImage ContactSheet::dress(int bodyType, const Outfit& outfit) const
{
    std::vector<Placed> layers;
    place(object(bodyType, "bodies", 0), "bodies", layers);
    QColor tone(0xe8e8e8);
    bool coversUnderwear = false;
    for (const Wear& wear : outfit) {
        const pugi::xml_node item = object(bodyType, wear.slot, wear.index);
        // An item this body type lacks is skipped without an error.
        if (!item)
            continue;
        // Skin adds no layer; its colour tints the body layers when they are painted.
        if (wear.slot == "skin") {
            tone = QColor(QString("#") + item.child("asset").attribute("color").value());
            continue;
        }
        coversUnderwear = coversUnderwear || wear.slot == "shirts" || wear.slot == "pants";
        place(item, wear.slot, layers);
    }
    // Body type 2 goes without underwear once a shirt or pants are worn. Items skipped above do
    // not count, as the flag is set only for those found.
    if (!(bodyType == 2 && coversUnderwear)) {
        const pugi::xml_node underwear = object(bodyType, "underwear", 0);
        layers.push_back({underwear.child("asset").attribute("z").as_double(), "underwear", "", "", false,
                          picture(underwear.child("asset"))});
    }
    // Body layers are left out because hh marks their own holding variant, which would otherwise
    // switch itself on.
    const bool holding = std::any_of(layers.begin(), layers.end(), [](const Placed& p) { return p.slot != "bodies" && p.hh == "1"; });
    // Gives the slot's first mask, or a null image if it has none. The image is returned by value,
    // so it stays valid when the sort below moves the layers.
    const auto maskOf = [&](const std::string& slot) -> QImage {
        for (const Placed& p : layers) {
            if (p.slot == slot && p.mask)
                return p.image;
        }
        return {};
    };
    const QImage hatMask = maskOf("hats");
    const QImage shirtMask = holding ? maskOf("shirts") : QImage();
    // Layers with equal z keep the order they were added in: body, items in outfit order, then
    // underwear.
    std::stable_sort(layers.begin(), layers.end(), [](const Placed& a, const Placed& b) { return a.z < b.z; });
    // The canvas takes the size of the layer with the lowest z; a smaller picture there would crop
    // the others.
    QImage out(layers.front().image.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    for (const Placed& p : layers) {
        if (p.mask)
            continue;
        if (p.slot == "bodies") {
            const bool holdingLayer = p.hh == "1";
            const bool emptyHandsLayer = p.name == "HANDS" || p.name == "TORSO";
            // Body layers with hh "1" appear only while holding, HANDS and TORSO only with empty
            // hands, and the rest either way.
            if ((holdingLayer && !holding) || (emptyHandsLayer && holding))
                continue;
            painter.drawImage(0, 0, SkinTint::colorize(p.image, tone));
        } else if (p.slot == "hair" && !hatMask.isNull()) {
            painter.drawImage(0, 0, clippedBy(p.image, hatMask));
        } else if (p.slot == "shirts" && !shirtMask.isNull()) {
            painter.drawImage(0, 0, clippedBy(p.image, shirtMask));
        } else {
            painter.drawImage(0, 0, p.image);
        }
    }
    return out;
}

QImage ContactSheet::sheet(int bodyType, const std::vector<Outfit>& outfits, std::vector<std::string>& emptyLayers) const
{
    std::vector<std::pair<std::string, QImage>> tiles;
    int b = 0;
    for (const pugi::xml_node& type : m_data.document_element().children("bodyType")) {
        if (b++ != bodyType)
            continue;
        for (const pugi::xml_node& part : type.children("bodyPart")) {
            for (const pugi::xml_node& item : part.children("object")) {
                for (const pugi::xml_node& asset : item.children("asset")) {
                    const std::string label = std::string(item.attribute("name").value()) + " z" + asset.attribute("z").value();
                    tiles.emplace_back(label, picture(asset));
                    if (showsNothing(tiles.back().second))
                        emptyLayers.push_back(std::string(asset.attribute("file").value()) + " (" + label + ")");
                }
            }
        }
    }
    const int dressedWidth = 200;
    const int dressedHeight = 330;
    // Rounds up so a part-filled row gets its space: 25 tiles give (25 + 11) / 12 = 3 rows.
    const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
    // Six characters of 200 fit the grid's 1200; a seventh widens the sheet to 1400.
    const int width = std::max(kColumns * kTileWidth, static_cast<int>(outfits.size()) * dressedWidth);
    QImage out(width, dressedHeight + rows * (kTileHeight + 14) + 10, QImage::Format_ARGB32_Premultiplied);
    out.fill(QColor(0xfbf7ef));
    QPainter painter(&out);
    painter.fillRect(QRect(0, 0, width, dressedHeight), QColor(0xcfe6f5));
    for (std::size_t i = 0; i < outfits.size(); ++i)
        painter.drawImage(static_cast<int>(i) * dressedWidth, 5, dress(bodyType, outfits[i]));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // Each row is 174 high, 14 of it for the label. Tile 13 falls in column 1, row 1, at left
        // 100 and top 330 + 174 = 504.
        const QRect tile(static_cast<int>(i % kColumns) * kTileWidth, dressedHeight + static_cast<int>(i / kColumns) * (kTileHeight + 14),
                         kTileWidth, kTileHeight);
        checker(painter, tile.adjusted(1, 1, -1, -1));
        painter.drawImage(tile, tiles[i].second);
        painter.setPen(QColor(0x333333));
        painter.drawText(QRect(tile.left(), tile.bottom(), kTileWidth, 14), Qt::AlignCenter, QString::fromStdString(tiles[i].first));
    }
    return out;
}

}  // namespace qm
