#pragma once

#include "core/util/PropertyTarget.h"
#include "platform/text/TextFormat.h"

namespace qm {

// The settings of a text format by name ("font", "size", "color", "bold", "align", "leading", "letterSpacing",
// "kerning"), so that an options record can be laid over it.
class TextFormatSettings : public PropertyTarget {
public:
    explicit TextFormatSettings(TextFormat& format) : m_format(format) {}

    bool hasProperty(const std::string& name) const override;
    std::optional<PropertyValue> property(const std::string& name) const override;
    bool setProperty(const std::string& name, const PropertyValue& value) override;

private:
    TextFormat& m_format;
};

}  // namespace qm
