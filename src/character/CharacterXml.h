#pragma once

#include "character/CharacterXmlAsset.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The character XML format: one `character` element (name, body type) holding an `undo` element and one
// `object` per worn item with one `asset` per layer. Makes the templates, writes the exact text (every value
// escaped by the XML serialiser, characters XML 1.0 does not allow dropped) and reads values with the rules
// that keep outside input from doing harm.
class CharacterXml {
public:
    using Document = std::shared_ptr<pugi::xml_document>;

    static constexpr const char* CHARACTER = "character";
    static constexpr const char* UNDO = "undo";
    static constexpr const char* OBJECT = "object";
    static constexpr const char* ASSET = "asset";
    static constexpr std::string_view UNNAMED_LAYER = "null";
    static constexpr std::string_view NAME_CHARACTERS_REMOVED = "\"><&%";

    // A new avatar: empty name, the body type, an `undo` with an empty category, no objects.
    static Document newCharacter(int bodyType);
    // The same, with the undo category "bodies", before the default items are worn.
    static Document defaultBody(int bodyType);

    static Document makeCharacter(std::string_view name, int bodyType, std::string_view undoCategory = "");
    static pugi::xml_node appendObject(pugi::xml_node character, int objectId, std::string_view category,
                                       std::string_view bodypart);
    static void appendAsset(pugi::xml_node object, const CharacterXmlAsset& asset);
    // No declaration, no white space between elements, empty elements ending in " />".
    static std::string text(const pugi::xml_node& node);

    // The `character` element of a document or the element itself; an empty node for anything else.
    static pugi::xml_node characterOf(const pugi::xml_node& xml);
    // Nullptr when the text is not a `character` element.
    static Document parse(std::string_view text);
    // Whether two states dress the avatar alike: the same character attributes and objects, whatever page
    // their `undo` element names.
    static bool sameLook(const pugi::xml_node& first, const pugi::xml_node& second);

    // Integer `bodytype`; empty or missing reads 0.
    static int readBodyType(const pugi::xml_node& character);
    // Hexadecimal with an optional "0x": above 0xFFFFFF or negative is -1 (no colour), no number is 0.
    static int readColor(std::string_view text);
    // Every `asset` of every `object` with a valid file id, in document order, with the truth rules of
    // whole-layer readers: `isMask` false only for "0", "false" or empty; `isHolding` and `useHolding`
    // true only for "true".
    static std::vector<CharacterXmlAsset> readAssets(const pugi::xml_node& character);

    // Lower-case hexadecimal for a colour, "0" for none given, "-1" for a colour taken off.
    static std::string colorText(int color);
    // The shortest decimal that reads back as the same number.
    static std::string zText(double z);
    static const char* flagText(bool value) { return value ? "true" : "false"; }
    // Ten letters or digits.
    static bool isFileId(std::string_view text);
    // The text without the characters XML 1.0 does not allow (and without broken UTF-8).
    static std::string xmlSafe(std::string_view text);
    // A name as a save keeps it: without `"`, `>`, `<`, `&`, `%` and without characters XML cannot hold.
    static std::string saveName(std::string_view text);

    // The attributes of each element in the order they are written, every value as it is written
    // (before the serialiser's escapes): `sink(attribute, value)` for each.
    template <class Sink>
    static void characterAttributes(std::string_view name, int bodyType, Sink&& sink)
    {
        sink("name", xmlSafe(name));
        sink("bodytype", std::to_string(bodyType));
    }
    template <class Sink>
    static void undoAttributes(std::string_view category, Sink&& sink)
    {
        sink("category", xmlSafe(category));
    }
    template <class Sink>
    static void objectAttributes(int objectId, std::string_view category, std::string_view bodypart, Sink&& sink)
    {
        sink("id", std::to_string(objectId));
        sink("category", xmlSafe(category));
        sink("bodypart", xmlSafe(bodypart));
    }
    template <class Sink>
    static void assetAttributes(const CharacterXmlAsset& asset, Sink&& sink)
    {
        sink("name", xmlSafe(asset.name));
        sink("objectId", std::to_string(asset.objectId));
        sink("id", std::to_string(asset.id));
        sink("color", colorText(asset.color));
        sink("z", zText(asset.z));
        sink("file", xmlSafe(asset.file));
        sink("isMask", flagText(asset.isMask));
        sink("isHolding", flagText(asset.isHolding));
        sink("useHolding", flagText(asset.useHolding));
    }
};

}  // namespace qm
