/*
 * Escapes text byte by byte for form bodies and addresses. Both public escapers run the same loop,
 * escaped(), and differ in the bytes they keep and in how they write a space; encode() joins
 * escaped pairs into a form body.
 */
#include "platform/net/FormEncoder.h"

namespace qm {

namespace {

bool isLetterOrDigit(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
}

bool staysInForm(unsigned char byte)
{
    return isLetterOrDigit(byte) || byte == '*' || byte == '-' || byte == '.' || byte == '_';
}

bool isUnreserved(unsigned char byte)
{
    return isLetterOrDigit(byte) || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

template <class Stays>
std::string escaped(std::string_view text, Stays stays, bool spaceAsPlus)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // char may be signed; without the cast a byte such as 0xC3 could be negative and index
        // outside HEX.
        const auto byte = static_cast<unsigned char>(c);
        if (stays(byte)) {
            out += c;
        } else if (byte == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            // The high half comes first: 0xC3 gives C, then 3, so the two UTF-8 bytes C3 A9 become
            // %C3%A9.
            out += HEX[byte >> 4];
            out += HEX[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

std::string FormEncoder::encodeComponent(std::string_view text)
{
    return escaped(text, staysInForm, true);
}

std::string FormEncoder::percentEncode(std::string_view text)
{
    return escaped(text, isUnreserved, false);
}

std::string FormEncoder::encode(const UrlVariables& variables)
{
    std::string out;
    for (const auto& [name, value] : variables) {
        // Each pair writes at least its "=", so out is empty only before the first pair.
        if (!out.empty()) out += '&';
        out += encodeComponent(name);
        out += '=';
        out += encodeComponent(value);
    }
    return out;
}

}  // namespace qm
