// The value encoders: form and address escaping, login ids in the gallery's address, picture ids in picture
// addresses, and the configuration's colours. The input is one text, read by each.
#include "core/catalogue/PictureAddresses.h"
#include "core/model/LoginId.h"
#include "core/util/XmlValue.h"
#include "platform/net/FormEncoder.h"
#include "support/FuzzInput.h"
#include "support/TransportHost.h"

#include <string>

namespace {

using namespace qm;

constexpr std::uint32_t MAX_COLOR = 0xFFFFFF;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// An escaped text holds nothing but what `stays` keeps, a "+" for a space where spaces become one, and %XX in
// upper-case hex; undone, it is the text again.
template <class Stays>
void checkEscaped(const std::string& text, const std::string& escaped, Stays stays, bool spaceAsPlus)
{
    std::string back;
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const char c = escaped[i];
        if (c == '%') {
            if (i + 2 >= escaped.size() || hexDigit(escaped[i + 1]) < 0 || hexDigit(escaped[i + 2]) < 0)
                __builtin_trap();
            back += static_cast<char>(hexDigit(escaped[i + 1]) * 16 + hexDigit(escaped[i + 2]));
            i += 2;
        } else if (c == '+' && spaceAsPlus) {
            back += ' ';
        } else if (stays(c)) {
            back += c;
        } else {
            __builtin_trap();
        }
    }
    if (back != text) __builtin_trap();
}

void checkLoginId(const std::string& text)
{
    if (!LoginId::isValid(text)) return;
    // A valid id is its own path segment: nothing in it needs escaping.
    if (text.size() > LoginId::MAX_LENGTH || LoginId::pathSegment(text) != text) __builtin_trap();
    for (const char c : text) {
        if (!isUnreserved(c) || c == '.' || c == '~') __builtin_trap();
    }
}

void checkPictureAddress(const std::string& text)
{
    if (!PictureAddresses::isPictureId(text)) return;
    PictureAddresses addresses;
    addresses.setEnvironment("flagShip");
    addresses.setBaseUrl("https://pictures.example/quillmoor/");
    const TransportHost base = TransportHost::of(addresses.baseUrl());
    for (const std::string& address : {addresses.layerUrl(text), addresses.thumbUrl(text)}) {
        const TransportHost reached = TransportHost::of(address);
        if (reached.scheme != base.scheme || reached.host != base.host) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = FuzzInput(data, size).text();
    checkEscaped(text, FormEncoder::percentEncode(text), isUnreserved, false);
    checkEscaped(
        text, FormEncoder::encodeComponent(text),
        [](char c) { return (isUnreserved(c) && c != '~') || c == '*'; }, true);
    checkEscaped(text, LoginId::pathSegment(text), isUnreserved, false);
    checkLoginId(text);
    checkPictureAddress(text);
    if (XmlValue::toColor(text) > MAX_COLOR || XmlValue::characterDataColor(text) > MAX_COLOR) __builtin_trap();
    return 0;
}
