/*
 * Decides which login ids are accepted and percent-encodes text for use in an address path.
 */
#include "core/model/LoginId.h"

#include "platform/net/FormEncoder.h"

#include <algorithm>

namespace qm {

namespace {

bool isLetterOrDigit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

bool LoginId::isValid(std::string_view id)
{
    return !id.empty() && id.size() <= MAX_LENGTH && std::all_of(id.begin(), id.end(), [](char c) {
        // Plain byte ranges, independent of the locale: "ann-7" passes, while "a/b" and any byte
        // above 127 fail.
        const auto byte = static_cast<unsigned char>(c);
        return isLetterOrDigit(byte) || byte == '-' || byte == '_';
    });
}

std::string LoginId::pathSegment(std::string_view text)
{
    return FormEncoder::percentEncode(text);
}

}  // namespace qm
