#pragma once

namespace qm {

// Whether a text field's box follows its text, and which point of the box stays put when the text changes:
// the left edge, the centre or the right edge. Wrapping fields keep their width and follow only in height.
enum class TextFieldAutoSize { None, Left, Center, Right };

}  // namespace qm
