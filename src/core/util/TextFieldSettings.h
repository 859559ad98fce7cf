#pragma once

#include "core/util/PropertyTarget.h"

namespace qm {

class TextField;

// The settings of a text field by name ("multiline", "wordWrap", "embedFonts", "selectable", "autoSize", "type",
// "width", "height", "htmlText" (the markup) and the like), so that an options record can be laid over it.
// "antiAliasType" is taken and has no effect: the platform renders text one way only.
class TextFieldSettings : public PropertyTarget {
public:
    explicit TextFieldSettings(TextField& field) : m_field(field) {}

    bool hasProperty(const std::string& name) const override;
    std::optional<PropertyValue> property(const std::string& name) const override;
    bool setProperty(const std::string& name, const PropertyValue& value) override;

private:
    TextField& m_field;
};

}  // namespace qm
