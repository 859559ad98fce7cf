#pragma once

#include <pugixml.hpp>

#include <memory>

namespace qm {

// Runs the catalogue's whole parse the way start-up does, over the shipped configuration, and then asks it
// for everything the picker and the compositor later ask.
class FuzzCatalogue {
public:
    using Document = std::shared_ptr<const pugi::xml_document>;

    // Either document may be the shipped one; nothing happens when the shipped content is missing.
    static void parse(const Document& siteData, const Document& characterData);
    static Document shipped(const char* name);
};

}  // namespace qm
