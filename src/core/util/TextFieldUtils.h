#pragma once

#include "core/util/PropertyRecord.h"
#include "platform/text/TextField.h"

#include <string>

namespace qm {

// The one factory of the program's text fields: a record of options laid over fixed defaults (size 25, black,
// left aligned, leading 2, multiline, not wrapping, embedded faces, not selectable). Any setting of the text
// field or of its format may be given by name; names neither knows are ignored, and a value of the wrong kind
// leaves the field its own setting.
class TextFieldUtils {
public:
    // True reads the text as markup (TextField::setHtmlText); any other value leaves it plain, markup and all.
    static inline const std::string HTML_TEXT = "htmlText";

    static const PropertyRecord& defaults();

    static TextFieldPtr drawText(const std::string& text, const PropertyRecord& options = {});
    // Styles an existing field the same way and sets its text; the format starts from the field's own.
    static void updateText(const std::string& text, TextField& field, const PropertyRecord& options = {});

private:
    static void setText(const std::string& text, TextField& field, const PropertyRecord& merged);
};

}  // namespace qm
