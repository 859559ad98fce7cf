/*
 * Copies one XML element into a new document under shared ownership; a node got from element()
 * stays usable only while some holder keeps that document.
 */
#include "core/util/SharedXml.h"

namespace qm {

namespace {

pugi::xml_node rootElementOf(const pugi::xml_node& document)
{
    for (const pugi::xml_node& child : document.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace

SharedXml SharedXml::copyOf(const pugi::xml_node& element)
{
    const pugi::xml_node source = element.type() == pugi::node_document ? rootElementOf(element) : element;
    // Turns down an empty node as well, including the one rootElementOf() returns for a document
    // without elements.
    if (source.type() != pugi::node_element) return {};
    auto document = std::make_shared<pugi::xml_document>();
    document->append_copy(source);
    return SharedXml(std::move(document));
}

pugi::xml_node SharedXml::element() const
{
    return m_document ? m_document->document_element() : pugi::xml_node();
}

}  // namespace qm
