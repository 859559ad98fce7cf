#pragma once

#include <pugixml.hpp>

#include <memory>

namespace qm {

// One XML element in a document of its own, shared by everyone who keeps it. Events hand character XML
// between components this way, so a receiver may keep it after the sender's document has changed or gone.
// The copy is read-only by agreement: a holder that wants to change it makes its own copy first.
class SharedXml {
public:
    SharedXml() = default;

    // A deep copy of `element`; none when it is not an element (an empty node, text, a document's prolog).
    // Given a whole document, its root element is copied.
    static SharedXml copyOf(const pugi::xml_node& element);

    bool isNone() const { return !m_document; }
    // The copied element, or an empty node for none.
    pugi::xml_node element() const;

private:
    explicit SharedXml(std::shared_ptr<const pugi::xml_document> document) : m_document(std::move(document)) {}

    std::shared_ptr<const pugi::xml_document> m_document;
};

}  // namespace qm
