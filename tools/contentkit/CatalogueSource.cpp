/*
 * Reads the catalogue XML into plain structs with pugixml. load() takes the root's settings and
 * the body types itself, then leaves slots with their objects and layers to readSlots, and the
 * remaining lists to readExtras. Most missing attributes fall back to empty text, zero or a
 * default already in the struct. The errors handed back come from a file that does not parse or
 * from the checks in readSlots.
 */
#include "CatalogueSource.h"

#include <pugixml.hpp>

#include <sstream>

namespace qm {

namespace {

// Drops empty pieces, so leading, doubled or trailing separators add nothing. Other characters are
// kept: split at commas, "a, b" gives "a" and " b" with its space.
std::vector<std::string> words(const std::string& text, char separator)
{
    std::vector<std::string> out;
    std::istringstream stream(text);
    std::string word;
    while (std::getline(stream, word, separator)) {
        if (!word.empty())
            out.push_back(word);
    }
    return out;
}

// The template values of an element, written as set="k=v k2=v2".
CatalogueSource::Values readValues(const pugi::xml_node& node)
{
    CatalogueSource::Values values;
    for (const std::string& pair : words(node.attribute("set").value(), ' ')) {
        // Only the first '=' splits, so "k=a=b" stores "a=b" under k. A word without '=' is
        // skipped, and a repeated key keeps its last value.
        const auto eq = pair.find('=');
        if (eq != std::string::npos)
            values[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return values;
}

// Just "1" and "true" count, in exactly that spelling; a missing attribute reads as empty text and
// is therefore false.
bool truth(const pugi::xml_node& node, const char* name)
{
    const std::string text = node.attribute(name).value();
    return text == "1" || text == "true";
}

CatalogueSource::Layer readLayer(const pugi::xml_node& node)
{
    CatalogueSource::Layer layer;
    layer.name = node.attribute("name").value();
    layer.paint = node.attribute("paint").value();
    layer.art = node.attribute("art").value();
    layer.z = node.attribute("z").as_int();
    layer.tintable = truth(node, "tint");
    layer.tg = node.attribute("tg").value();
    layer.color = node.attribute("color").value();
    layer.mask = truth(node, "mask");
    layer.hh = node.attribute("hh").value();
    layer.values = readValues(node);
    return layer;
}

CatalogueSource::Object readObject(const pugi::xml_node& node)
{
    CatalogueSource::Object object;
    object.name = node.attribute("name").value();
    // The fallback of -1 makes readSlots refuse an object without n, where 0 would pass as a valid
    // number.
    object.number = node.attribute("n").as_int(-1);
    object.art = node.attribute("art").value();
    object.locked = truth(node, "locked");
    for (const std::string& index : words(node.attribute("only").value(), ' '))
        object.only.push_back(std::stoi(index));
    object.values = readValues(node);
    for (const pugi::xml_node& layer : node.children("layer"))
        object.layers.push_back(readLayer(layer));
    return object;
}

bool readSlots(const pugi::xml_node& root, CatalogueSource& source, std::string& error)
{
    for (const pugi::xml_node& node : root.children("slot")) {
        CatalogueSource::Slot slot;
        slot.name = node.attribute("name").value();
        slot.code = node.attribute("code").value();
        slot.number = node.attribute("n").as_int();
        slot.thumbUnder = words(node.attribute("thumbUnder").value(), ' ');
        for (const pugi::xml_node& object : node.children("object")) {
            slot.objects.push_back(readObject(object));
            const CatalogueSource::Object& made = slot.objects.back();
            // The object is already stored when it is checked; a failure abandons the unfinished
            // slot, and load() then returns no source at all.
            if (made.number < 0 || made.number > 19 || made.layers.empty() || made.layers.size() > 9) {
                error = "slot '" + slot.name + "': object '" + made.name + "' needs n in 0..19 and 1..9 layers";
                return false;
            }
        }
        if (slot.code.size() != 2) {
            error = "slot '" + slot.name + "' needs a two-letter code";
            return false;
        }
        source.slots.push_back(std::move(slot));
    }
    return true;
}

// Sizes sit beside the backgrounds in one element, expressions under forum, and pictures directly
// under the root. A missing parent is a null node without children in pugixml, so its lists simply
// stay empty.
void readExtras(const pugi::xml_node& root, CatalogueSource& source)
{
    // These braces fill the struct by position. Swapping two string fields in its declaration
    // would still compile but put the values in the wrong places; the same holds for the lists
    // below.
    for (const pugi::xml_node& node : root.child("backgrounds").children("background"))
        source.backgrounds.push_back({node.attribute("file").value(), node.attribute("name").value(), node.attribute("art").value()});
    for (const pugi::xml_node& node : root.child("backgrounds").children("size"))
        source.sizes.push_back({node.attribute("suffix").value(), node.attribute("width").as_int(), node.attribute("height").as_int()});
    for (const pugi::xml_node& node : root.child("forum").children("expression"))
        source.expressions.push_back({node.attribute("fileBase").value(), node.attribute("art").value(), node.attribute("paint").value()});
    for (const pugi::xml_node& node : root.children("picture"))
        source.pictures.push_back({node.attribute("path").value(), node.attribute("art").value(), node.attribute("width").as_int(),
                                 node.attribute("height").as_int()});
}

}  // namespace

std::optional<CatalogueSource> CatalogueSource::load(const std::string& path, std::string& error)
{
    pugi::xml_document doc;
    const auto parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = path + ": " + parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node root = doc.child("catalogue");
    CatalogueSource source;
    // The struct's initial values serve as fallbacks, so without these attributes the canvas is
    // 200 by 320 and the outline 2 wide. fullScale, deviceScale and thumbSize are not read from
    // the file and keep their defaults.
    source.width = root.attribute("width").as_int(source.width);
    source.height = root.attribute("height").as_int(source.height);
    source.outlineWidth = root.attribute("outline").as_double(source.outlineWidth);
    source.outlineColor = root.attribute("outlineColor").as_string(source.outlineColor.c_str());
    source.values = readValues(root);
    for (const pugi::xml_node& node : root.children("bodyType")) {
        BodyType type;
        type.name = node.attribute("name").value();
        type.id = node.attribute("id").as_int();
        type.locked = truth(node, "locked");
        // Split at commas, unlike the other lists here, so a name in it may contain spaces.
        type.lacks = words(node.attribute("lacks").value(), ',');
        type.values = readValues(node);
        source.bodyTypes.push_back(std::move(type));
    }
    if (!readSlots(root, source, error)) {
        // readSlots knows only the slot and object at fault, so the file's path is put in front
        // here.
        error = path + ": " + error;
        return std::nullopt;
    }
    readExtras(root, source);
    return source;
}

}  // namespace qm
