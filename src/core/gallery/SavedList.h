#pragma once

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// The saved gallery as a document: a `characters` element holding one `character` element per saved avatar,
// in the order saved. Lists are built as trees and written by the XML writer, so any name survives the trip.
class SavedList {
public:
    using Document = std::shared_ptr<const pugi::xml_document>;

    static inline const std::string ROOT = "characters";
    static inline const std::string ITEM = "character";

    // A new list: every `character` of `base` (none when there is no base), in order, then a copy of
    // `character`.
    static Document appended(const Document& base, const pugi::xml_node& character);
    // The list after a save in a flow that began with `base` and has led to `current` (the base when none):
    // every avatar of `current` kept, `character` appended, except that an avatar saved in this flow under the
    // same name gives its place to it. The avatars of `base` are never replaced.
    static Document withSave(const Document& base, const Document& current, const pugi::xml_node& character);
    // A list without avatars.
    static Document empty();
    // A new list: every `character` of `list` but the one at `index` (counted among the `character`
    // elements), in order; anything else the list holds is not carried over.
    static Document without(const pugi::xml_document& list, std::size_t index);
    // The `character` elements of the list, in order.
    static std::vector<pugi::xml_node> items(const pugi::xml_document& list);
    // The saved `bodytype` when it names one of the `bodyTypeCount` body types (missing or empty reads as 0,
    // as the character XML reads it); none for any other text, so that an entry from outside cannot reach
    // the catalogue with a body type it does not have.
    static std::optional<int> bodyTypeOf(const pugi::xml_node& character, int bodyTypeCount);
    // True when the document's root element is a saved list.
    static bool isSavedList(const pugi::xml_document& document);
    // The list's text as it is sent: no declaration, no indentation.
    static std::string text(const pugi::xml_document& document);
};

}  // namespace qm
