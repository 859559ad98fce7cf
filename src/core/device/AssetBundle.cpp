/*
 * Reads a bundle's header and index from memory, checks each entry against the file size, and
 * decodes pictures on request. A cursor walks the head of the file in order, and any failed read
 * or check ends in a refusal with a reason. Only a fully checked index reaches the constructor, so
 * later lookups can cut an entry's bytes out without checking the range again.
 */
#include "core/device/AssetBundle.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/UrlLoader.h"

#include <algorithm>
#include <optional>
#include <variant>

namespace qm {

namespace {

// Reads little-endian numbers and names off the front of the file; every read that would run past the end
// gives nothing, so a truncated file can never be read beyond its last byte.
class ByteCursor {
public:
    explicit ByteCursor(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    // The lowest byte comes first: bytes 0x34 0x12 give 0x1234. The width must not exceed 8, or
    // the shift would pass the 64 bits of the result. A failed read leaves the position unchanged.
    std::optional<std::uint64_t> number(std::size_t width)
    {
        if (remaining() < width) return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) value |= std::uint64_t{m_bytes[m_at + i]} << (8 * i);
        m_at += width;
        return value;
    }

    std::optional<std::string> text(std::size_t length)
    {
        if (remaining() < length) return std::nullopt;
        std::string out(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at),
                        m_bytes.begin() + static_cast<std::ptrdiff_t>(m_at + length));
        m_at += length;
        return out;
    }

    // Cannot wrap below zero, since the position advances only after a read has been found to fit.
    std::size_t remaining() const { return m_bytes.size() - m_at; }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
};

// Name length, offset and length fields, with no bytes counted for the name.
constexpr std::size_t SMALLEST_INDEX_ENTRY = 2 + 8 + 8;

bool isEntryName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

AssetBundle::Reading refused(std::string why)
{
    return {nullptr, "not a picture bundle: " + std::move(why)};
}

}  // namespace

AssetBundle::Reading AssetBundle::fromBytes(std::vector<std::uint8_t> bytes)
{
    ByteCursor cursor(bytes);
    // A file shorter than the magic gives no text, which compares unequal and is refused here as
    // well.
    if (cursor.text(MAGIC.size()) != std::string(MAGIC)) return refused("no bundle magic");
    const auto version = cursor.number(4);
    if (version != VERSION) return refused("unknown format version");
    const auto count = cursor.number(4);
    // Bounds the loop before it starts: with 40 bytes left, 40 / 18 allows at most 2 entries, so a
    // count of 3 is refused at once.
    if (!count || *count > cursor.remaining() / SMALLEST_INDEX_ENTRY) return refused("the index runs past the end");

    Index index;
    const std::uint64_t fileSize = bytes.size();
    for (std::uint64_t i = 0; i < *count; ++i) {
        const auto nameLength = cursor.number(2);
        // Each read depends on the one before, so testing the last value, `length`, covers all
        // four.
        const auto name = nameLength ? cursor.text(*nameLength) : std::nullopt;
        const auto offset = name ? cursor.number(8) : std::nullopt;
        const auto length = offset ? cursor.number(8) : std::nullopt;
        if (!length) return refused("the index runs past the end");
        if (!isEntryName(*name)) return refused("an entry name holds more than letters, digits and \"_\"");
        // Subtracting avoids the overflow that offset plus length could have. In a file of 100
        // bytes, length 30 allows offsets up to 70, so 80 is refused; the first test keeps the
        // subtraction from wrapping.
        if (*length > fileSize || *offset > fileSize - *length) return refused("an entry runs past the end");
        if (!index.emplace(*name, Entry{*offset, *length}).second) return refused("an entry name appears twice");
    }
    // The constructor is private, so `make_shared` could not call it. The cursor refers to `bytes`
    // and must not be used after this move.
    return {std::shared_ptr<const AssetBundle>(new AssetBundle(std::move(bytes), std::move(index))), {}};
}

std::shared_ptr<Bitmap> AssetBundle::create(std::string_view name) const
{
    const auto found = m_index.find(name);
    if (found == m_index.end()) return nullptr;
    // Offsets count from the start of the file, not from the end of the index.
    const auto begin = m_bytes.begin() + static_cast<std::ptrdiff_t>(found->second.offset);
    const std::vector<std::uint8_t> encoded(begin, begin + static_cast<std::ptrdiff_t>(found->second.length));
    // Checked as a downloaded picture is: a small entry can claim a picture far too large to decode.
    auto decoded = PictureDecoder::decode(encoded, UrlLoader::MAX_PICTURE_SIDE);
    auto* picture = std::get_if<BitmapDataPtr>(&decoded);
    if (!picture) return nullptr;
    return std::make_shared<Bitmap>(std::move(*picture));
}

}  // namespace qm
