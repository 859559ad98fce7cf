// The photo service's reply: read by the strict JSON reader, the post counted as made only when it names the
// photo. What the reader takes is one whole object: nothing after it is allowed, and none of it cut short.
#include "core/net/GraphPhotoUpload.h"
#include "platform/net/JsonObjectReader.h"
#include "support/FuzzInput.h"

#include <string>

namespace {

// The text without the blanks JSON allows after the object.
std::string_view withoutTrailingBlanks(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    const std::string reply = FuzzInput(data, size).text();
    const bool posted = GraphPhotoUpload::namesPhoto(reply);
    const std::optional<JsonObjectReader> object = JsonObjectReader::parse(reply);
    if (!object) {
        if (posted) __builtin_trap();
        return 0;
    }
    const std::optional<std::string> id = object->string("id");
    if (posted != ((id && !id->empty()) || object->number("id").has_value())) __builtin_trap();
    const std::string_view whole = withoutTrailingBlanks(reply);
    if (whole.empty() || whole.back() != '}') __builtin_trap();
    // An object cut off before its closing brace, or followed by more, is no object.
    if (JsonObjectReader::parse(whole.substr(0, whole.size() - 1))) __builtin_trap();
    if (JsonObjectReader::parse(std::string(whole) + "}")) __builtin_trap();
    if (JsonObjectReader::parse(std::string(whole) + "x")) __builtin_trap();
    return 0;
}
