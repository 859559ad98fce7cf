/*
 * Converts between XML text and the bytes of a one-member record. Encoding writes a fixed header,
 * the member name, a type marker, the text and a closing empty name. Decoding walks the same
 * layout through a reader that only moves forward, and gives up at the first byte that does not
 * fit.
 */
#include "platform/device/SaveFileRecord.h"

namespace qm {

namespace {

constexpr std::uint8_t OBJECT_MARKER = 0x0A;
constexpr std::uint8_t DYNAMIC_TRAITS = 0x0B;
// A length field of 0 * 2 + 1: an inline string of no characters.
constexpr std::uint8_t EMPTY_NAME = 0x01;
constexpr std::uint8_t STRING_MARKER = 0x06;
constexpr std::uint8_t LEGACY_XML_MARKER = 0x07;
// Same value as DYNAMIC_TRAITS; the position in the record tells them apart.
constexpr std::uint8_t XML_MARKER = 0x0B;
constexpr std::string_view VALUE_MEMBER = "value";

// Reads the record front to back; every read checks the bytes that are left.
class RecordReader {
public:
    // Keeps a reference, so the bytes must outlive the reader.
    explicit RecordReader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    std::optional<std::uint8_t> byte()
    {
        if (atEnd()) return std::nullopt;
        return m_bytes[m_at++];
    }
    // Uses up the byte even when it is not the wanted one.
    bool expect(std::uint8_t wanted)
    {
        const auto got = byte();
        return got && *got == wanted;
    }
    // Undoes encodeLength(): 0x82 0x2D gives (2 << 7) | 45 = 301, the field of a string of 150
    // bytes.
    std::optional<std::uint32_t> length()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 3; ++i) {
            const auto part = byte();
            if (!part) return std::nullopt;
            value = (value << 7) | (*part & 0x7Fu);
            if (!(*part & 0x80u)) return value;
        }
        // A fourth byte has no continuation bit and gives all its 8 bits, which makes 3 * 7 + 8 =
        // 29.
        const auto last = byte();
        if (!last) return std::nullopt;
        return (value << 8) | *last;
    }
    // An inline string (the low bit of its length field set); a reference into a string table cannot occur
    // in a one-record file.
    std::optional<std::string> inlineString()
    {
        const auto field = length();
        if (!field || !(*field & 1u)) return std::nullopt;
        const std::size_t size = *field >> 1;
        // Compares with the bytes left, so a huge claimed size is refused before anything is
        // copied; m_at never passes the end, so the subtraction cannot wrap.
        if (size > m_bytes.size() - m_at) return std::nullopt;
        std::string text(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
                         m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at + size));
        m_at += size;
        return text;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
};

bool isTextMarker(std::uint8_t marker)
{
    return marker == XML_MARKER || marker == LEGACY_XML_MARKER || marker == STRING_MARKER;
}

}  // namespace

std::vector<std::uint8_t> SaveFileRecord::encodeLength(std::uint32_t value)
{
    // Up to three leading bytes of 7 bits with the top bit set, then the last byte: 7 bits, or 8 in the
    // four-byte form.
    const int size = value <= 0x7F ? 1 : value <= 0x3FFF ? 2 : value <= 0x1FFFFF ? 3 : 4;
    const int lastBits = size == 4 ? 8 : 7;
    std::vector<std::uint8_t> bytes;
    for (int i = size - 1; i >= 1; --i) {
        // For 0x200000, the first value of four bytes, the shifts are 22, 15 and 8, giving 0x80
        // 0xC0 0x80 and then a last byte of 0x00.
        bytes.push_back(static_cast<std::uint8_t>(0x80 | ((value >> (lastBits + 7 * (i - 1))) & 0x7F)));
    }
    bytes.push_back(static_cast<std::uint8_t>(value & ((1u << lastBits) - 1)));
    return bytes;
}

std::optional<std::vector<std::uint8_t>> SaveFileRecord::encode(std::string_view xmlText)
{
    // At the limit the field is (2^28 - 1) * 2 + 1 = 2^29 - 1, the largest that 29 bits hold.
    if (xmlText.size() > MAX_TEXT_BYTES) return std::nullopt;
    std::vector<std::uint8_t> bytes = {OBJECT_MARKER, DYNAMIC_TRAITS, EMPTY_NAME};
    const auto nameLength = encodeLength(static_cast<std::uint32_t>(VALUE_MEMBER.size() * 2 + 1));
    bytes.insert(bytes.end(), nameLength.begin(), nameLength.end());
    bytes.insert(bytes.end(), VALUE_MEMBER.begin(), VALUE_MEMBER.end());
    bytes.push_back(XML_MARKER);
    const auto textLength = encodeLength(static_cast<std::uint32_t>(xmlText.size() * 2 + 1));
    bytes.insert(bytes.end(), textLength.begin(), textLength.end());
    bytes.insert(bytes.end(), xmlText.begin(), xmlText.end());
    bytes.push_back(EMPTY_NAME);
    return bytes;
}

std::optional<std::string> SaveFileRecord::decode(const std::vector<std::uint8_t>& bytes)
{
    if (bytes.size() > MAX_FILE_BYTES) return std::nullopt;
    RecordReader reader(bytes);
    if (!reader.expect(OBJECT_MARKER) || !reader.expect(DYNAMIC_TRAITS) || !reader.expect(EMPTY_NAME)) {
        return std::nullopt;
    }
    std::optional<std::string> value;
    for (;;) {
        const auto name = reader.inlineString();
        if (!name) return std::nullopt;
        // The empty name ends the record; bytes after it are not looked at.
        if (name->empty()) break;
        const auto marker = reader.byte();
        if (!marker || !isTextMarker(*marker)) return std::nullopt;
        auto text = reader.inlineString();
        if (!text) return std::nullopt;
        // Other text members are read past and dropped; if `value` occurs twice, the later one
        // wins.
        if (*name == VALUE_MEMBER) value = std::move(text);
    }
    return value;
}

}  // namespace qm
