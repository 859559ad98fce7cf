// Text markup: read as a text field's HTML and laid out, written back, read and laid out again: the text the
// field shows survives its own markup.
#include "platform/text/TextField.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"

#include <string>

namespace {

constexpr double FIELD_WIDTH = 200;

void layOut(qm::TextField& field)
{
    field.textWidth();
    for (int line = 0; line < field.numLines(); ++line) field.getLineMetrics(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    const FuzzSession session;
    TextField field;
    field.setMultiline(true);
    field.setWordWrap(true);
    field.setWidth(FIELD_WIDTH);
    field.setHtmlText(FuzzInput(data, size).text());
    layOut(field);
    const std::string shown = field.text();
    field.setHtmlText(field.htmlText());
    layOut(field);
    if (field.text() != shown) __builtin_trap();
    return 0;
}
