#include "core/util/TextFieldUtils.h"

#include "core/util/ObjectUtil.h"
#include "core/util/PropertyConversion.h"
#include "core/util/TextFieldSettings.h"
#include "core/util/TextFormatSettings.h"

#include <memory>

namespace qm {

const PropertyRecord& TextFieldUtils::defaults()
{
    static const PropertyRecord record{
        {"size", 25},          {"color", 0},        {"align", "left"},       {"leading", 2},
        {"letterSpacing", 0},  {"multiline", true}, {"wordWrap", false},     {"embedFonts", true},
        {"selectable", false}, {"antiAliasType", "normal"},
    };
    return record;
}

TextFieldPtr TextFieldUtils::drawText(const std::string& text, const PropertyRecord& options)
{
    auto field = std::make_shared<TextField>();
    updateText(text, *field, options);
    return field;
}

void TextFieldUtils::updateText(const std::string& text, TextField& field, const PropertyRecord& options)
{
    PropertyRecord merged = defaults();
    ObjectUtil::mergeProperties(&options, &merged);

    TextFieldSettings fieldSettings(field);
    ObjectUtil::mergeProperties(&merged, &fieldSettings, true);

    TextFormat format = field.defaultTextFormat();
    // Without a face of its own the text takes the platform's default face, not whatever the field had.
    format.font.clear();
    TextFormatSettings formatSettings(format);
    ObjectUtil::mergeProperties(&merged, &formatSettings, true);
    field.setDefaultTextFormat(format);

    setText(text, field, merged);
}

// The option "htmlText" is a flag that tells how to read the text; the field's own setting of that name (the
// markup itself) has refused it above.
void TextFieldUtils::setText(const std::string& text, TextField& field, const PropertyRecord& merged)
{
    const auto html = merged.property(HTML_TEXT);
    if (html && PropertyConversion::toBool(*html) == true) {
        field.setHtmlText(text);
    } else {
        field.setText(text);
    }
}

}  // namespace qm
