#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>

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
    // A list without avatars.
    static Document empty();
    // True when the document's root element is a saved list.
    static bool isSavedList(const pugi::xml_document& document);
    // The list's text as it is sent: no declaration, no indentation.
    static std::string text(const pugi::xml_document& document);
};

}  // namespace qm
