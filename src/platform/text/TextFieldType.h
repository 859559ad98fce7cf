#pragma once

namespace qm {

// A dynamic field shows text; an input field also takes typing, editing keys and the clipboard.
enum class TextFieldType { Dynamic, Input };

}  // namespace qm
