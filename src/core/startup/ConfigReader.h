#pragma once

#include "core/util/LayoutRecord.h"
#include "core/util/SizeObject.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace qm {

// Reads the application configuration by key path ("picker/nextBtn/pos/<env>"), `<env>` standing for the
// child named after the current environment. Anything missing reads as the empty text (and so as 0), so a
// component never has to test for the configuration's shape. The reader shares the document, so records
// and section readers stay valid however long a component keeps them.
class ConfigReader {
public:
    static inline const std::string ENVIRONMENT_STEP = "<env>";

    // A reader over nothing: every value is empty.
    ConfigReader() = default;
    // Key paths start below the document's root element.
    ConfigReader(std::shared_ptr<const pugi::xml_document> document, std::string environment);

    const std::string& environment() const { return m_environment; }

    // The first element at the key path; an empty node when a step is missing. The empty path is this
    // reader's own element.
    pugi::xml_node node(std::string_view keyPath) const;
    // A reader whose key paths start at that element ("picker" gives one for the picker's section).
    ConfigReader section(std::string_view keyPath) const;

    // The element's text as written (CDATA included).
    std::string text(std::string_view keyPath) const;
    // An address or path: the text without the blanks and line breaks a hand-written file puts around it.
    std::string address(std::string_view keyPath) const;
    std::string attribute(std::string_view keyPath, const char* name) const;
    double number(std::string_view keyPath) const;
    // A configuration truth value: true only for the text "true".
    bool flag(std::string_view keyPath) const;

    // The attributes of the element at the key path.
    LayoutRecord attributes(std::string_view keyPath) const;
    // The layout record of a control: the attributes of `pos/<env>` below it.
    LayoutRecord layout(std::string_view controlPath) const;
    // For a control with one `pos` per state: the `<env>` child of the `pos` whose `id` is `id`.
    LayoutRecord layout(std::string_view controlPath, int id) const;
    // The button style record of a control: its layout record and the text of its `title`.
    SizeObject sizeObject(std::string_view controlPath) const;

private:
    ConfigReader(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node base, std::string environment);

    pugi::xml_node environmentChild(const pugi::xml_node& element) const;

    std::shared_ptr<const pugi::xml_document> m_document;
    pugi::xml_node m_base;
    std::string m_environment;
};

}  // namespace qm
