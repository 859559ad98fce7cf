/*
 * Each lookup walks a slash-separated path down the XML tree through node(), and the other readers
 * turn the element found into text, numbers, flags or records. A missing step gives pugixml's null
 * node, whose children and attributes read as empty, so the readers need no checks of their own.
 * Sections share the document, because a node is a mere handle and does not keep its tree alive.
 */
#include "core/startup/ConfigReader.h"

#include "core/util/XmlValue.h"

namespace qm {

namespace {

const std::string POS = "pos";

}  // namespace

// The document is copied rather than moved here, because the argument next to it reads the same
// pointer and the order of evaluation is not fixed.
ConfigReader::ConfigReader(std::shared_ptr<const pugi::xml_document> document, std::string environment)
    : ConfigReader(document, document ? document->document_element() : pugi::xml_node(), std::move(environment))
{
}

ConfigReader::ConfigReader(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node base,
                           std::string environment)
    : m_document(std::move(document)), m_base(base), m_environment(std::move(environment))
{
}

// Takes one step per round and stops at the first missing one. For "picker//pos/<env>" the steps
// are "picker", an empty one that is skipped, "pos", and the child named after the environment.
pugi::xml_node ConfigReader::node(std::string_view keyPath) const
{
    pugi::xml_node current = m_base;
    while (current && !keyPath.empty()) {
        const auto slash = keyPath.find('/');
        const std::string_view step = keyPath.substr(0, slash);
        keyPath = slash == std::string_view::npos ? std::string_view() : keyPath.substr(slash + 1);
        if (step.empty()) continue;
        // child() needs a zero-terminated name, which a view into the path is not, hence the copy.
        current = step == ENVIRONMENT_STEP ? environmentChild(current) : current.child(std::string(step).c_str());
    }
    return current;
}

pugi::xml_node ConfigReader::environmentChild(const pugi::xml_node& element) const
{
    return m_environment.empty() ? pugi::xml_node() : element.child(m_environment.c_str());
}

ConfigReader ConfigReader::section(std::string_view keyPath) const
{
    return ConfigReader(m_document, node(keyPath), m_environment);
}

std::string ConfigReader::text(std::string_view keyPath) const
{
    // A comment inside a text splits it into pieces; the reader wants the text as the file shows it.
    std::string result;
    // Only direct children count: "a<b>c</b>d" reads as "ad".
    for (const pugi::xml_node& child : node(keyPath).children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) result += child.value();
    }
    return result;
}

std::string ConfigReader::address(std::string_view keyPath) const
{
    return std::string(XmlValue::trimmed(text(keyPath)));
}

std::string ConfigReader::attribute(std::string_view keyPath, const char* name) const
{
    return node(keyPath).attribute(name).value();
}

double ConfigReader::number(std::string_view keyPath) const
{
    return XmlValue::toNumber(text(keyPath));
}

bool ConfigReader::flag(std::string_view keyPath) const
{
    return XmlValue::configFlag(text(keyPath));
}

LayoutRecord ConfigReader::attributes(std::string_view keyPath) const
{
    return LayoutRecord(node(keyPath));
}

LayoutRecord ConfigReader::layout(std::string_view controlPath) const
{
    return LayoutRecord(environmentChild(node(controlPath).child(POS.c_str())));
}

// The first `pos` with a matching id decides, even if it has no child for the environment; the
// record is then empty. A `pos` without an id is passed over, so it cannot stand in for id 0.
LayoutRecord ConfigReader::layout(std::string_view controlPath, int id) const
{
    for (const pugi::xml_node& pos : node(controlPath).children(POS.c_str())) {
        const std::string_view idText = pos.attribute("id").value();
        if (!idText.empty() && XmlValue::toInt(idText) == id) return LayoutRecord(environmentChild(pos));
    }
    return {};
}

SizeObject ConfigReader::sizeObject(std::string_view controlPath) const
{
    // Resolves the control's path once; the empty path below then means the control itself.
    const ConfigReader control = section(controlPath);
    return SizeObject::fromLayout(control.layout(""), control.text("title"));
}

}  // namespace qm
