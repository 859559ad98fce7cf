/*
 * Checks the bytes that carry the saved list, in both directions. Encoding is held against a byte
 * sequence written out in full and against records put together from their parts; decoding must
 * give the text back, accept some variations and refuse broken input with an empty optional. The
 * parts are joined by a local plus operator in the order head, member name, marker, length, text
 * and end.
 */
#include "platform/device/SaveFileRecord.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string EMPTY_LIST = "<characters/>";
// Not built through SaveFileRecord, so a mistake that encode and decode share would still show.
const Bytes EMPTY_LIST_FILE = {0x0a, 0x0b, 0x01, 0x0b, 0x76, 0x61, 0x6c, 0x75, 0x65, 0x0b, 0x1b, 0x3c, 0x63,
                               0x68, 0x61, 0x72, 0x61, 0x63, 0x74, 0x65, 0x72, 0x73, 0x2f, 0x3e, 0x01};

// Takes the left side by value, so a chain of additions keeps extending a temporary and leaves the
// constants unchanged.
Bytes operator+(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

Bytes textBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

const Bytes HEAD = {0x0a, 0x0b, 0x01};
const Bytes VALUE_NAME = {0x0b, 0x76, 0x61, 0x6c, 0x75, 0x65};
const Bytes END = {0x01};

}  // namespace

TEST(SaveFileRecordTest, TheEmptyListIsTheKnownTwentyFiveBytes)
{
    EXPECT_EQ(SaveFileRecord::encode(EMPTY_LIST), EMPTY_LIST_FILE);
}

TEST(SaveFileRecordTest, TextLengthsTakeTheShortestForm)
{
    // The length field holds twice the byte count plus one, in groups of seven bits. 63 gives 127,
    // which fits one byte; 64 gives 129, which is 1 * 128 + 1 and needs two. 8191 gives 16383, the
    // most for two bytes. A fourth byte carries eight bits, so the last case, 2^29 - 1, is the
    // largest that fits.
    const struct {
        std::uint32_t textBytes;
        Bytes field;
    } cases[] = {
        {0, {0x01}},
        {63, {0x7f}},
        {64, {0x81, 0x01}},
        {8191, {0xff, 0x7f}},
        {8192, {0x81, 0x80, 0x01}},
        {(1u << 20) - 1, {0xff, 0xff, 0x7f}},
        {1u << 20, {0x80, 0xc0, 0x80, 0x01}},
        {(1u << 28) - 1, {0xff, 0xff, 0xff, 0xff}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveFileRecord::encodeLength(c.textBytes * 2 + 1), c.field) << c.textBytes;
    }
}

TEST(SaveFileRecordTest, ALongListCarriesItsLengthAndTextWhole)
{
    // 12 + 8200 + 13 = 8225 bytes, so the field holds 16451 and takes three bytes.
    const std::string text = "<characters>" + std::string(8200, ' ') + "</characters>";
    const std::optional<Bytes> bytes = SaveFileRecord::encode(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, HEAD + VALUE_NAME + Bytes{0x0b} + SaveFileRecord::encodeLength(text.size() * 2 + 1) +
                          textBytes(text) + END);
    EXPECT_EQ(SaveFileRecord::decode(*bytes), text);
}

TEST(SaveFileRecordTest, AnyTextReadsBackAsWritten)
{
    const std::string named = "<characters><character name=\"Zoë\"/></characters>";
    // The empty text must come back as an empty text, not as a refusal.
    for (const std::string& text : {std::string(), EMPTY_LIST, named, std::string(70000, 'x')}) {
        EXPECT_EQ(SaveFileRecord::decode(*SaveFileRecord::encode(text)), text);
    }
}

TEST(SaveFileRecordTest, OlderValueMarkersOtherTextMembersAndTrailingBytesAreRead)
{
    // The list text has 13 bytes, and 13 * 2 + 1 = 27 is 0x1b. In the same way 0x09 stands before
    // the four bytes of "note" and 0x05 before the two of "hi".
    const Bytes list = Bytes{0x1b} + textBytes(EMPTY_LIST);
    const Bytes otherMember = Bytes{0x09} + textBytes("note") + Bytes{0x06, 0x05} + textBytes("hi");
    EXPECT_EQ(SaveFileRecord::decode(HEAD + VALUE_NAME + Bytes{0x07} + list + END), EMPTY_LIST);
    EXPECT_EQ(SaveFileRecord::decode(HEAD + VALUE_NAME + Bytes{0x06} + list + END), EMPTY_LIST);
    EXPECT_EQ(SaveFileRecord::decode(HEAD + otherMember + VALUE_NAME + Bytes{0x0b} + list + END), EMPTY_LIST);
    // Whatever follows the end of the record is ignored.
    EXPECT_EQ(SaveFileRecord::decode(EMPTY_LIST_FILE + Bytes{0x00, 0x42}), EMPTY_LIST);
}

TEST(SaveFileRecordTest, BytesThatAreNotTheRecordAreRefused)
{
    const Bytes list = Bytes{0x1b} + textBytes(EMPTY_LIST);
    // Each case breaks one thing in an otherwise readable record. An inline length is odd, so the
    // even 0x00 and 0x02 are references. The length beyond the end claims 64 bytes where 14 are
    // left.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"another type", Bytes{0x06} + list},
        {"a typed record", Bytes{0x0a, 0x0b, 0x05, 0x41, 0x42} + VALUE_NAME + Bytes{0x0b} + list + END},
        {"a name by reference", HEAD + Bytes{0x00, 0x0b} + list + END},
        {"a value by reference", HEAD + VALUE_NAME + Bytes{0x0b, 0x02} + END},
        {"a length beyond the end", HEAD + VALUE_NAME + Bytes{0x0b, 0x81, 0x01} + textBytes(EMPTY_LIST) + END},
        {"a number as value", HEAD + VALUE_NAME + Bytes{0x04, 0x01} + END},
        {"no value member", HEAD + END},
        {"no end of members", HEAD + VALUE_NAME + Bytes{0x0b} + list},
        {"a length cut short", HEAD + VALUE_NAME + Bytes{0x0b, 0x81}},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveFileRecord::decode(c.bytes), std::nullopt) << c.what;
    // Tries each shorter prefix, from no bytes to 24 of the 25, so even a record that lacks just
    // its end byte is refused.
    for (std::size_t size = 0; size < EMPTY_LIST_FILE.size(); ++size) {
        const Bytes cut(EMPTY_LIST_FILE.begin(), EMPTY_LIST_FILE.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(SaveFileRecord::decode(cut), std::nullopt) << "cut after " << size << " bytes";
    }
}

}  // namespace qm
