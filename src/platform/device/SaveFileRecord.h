#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The byte form of the device save file: one anonymous record whose one member `value` holds the saved list
// as XML text, in the device runtime's tagged object encoding (type markers, 29-bit variable-length lengths,
// members closed by an empty name).
class SaveFileRecord {
public:
    // The longest text the length field can carry.
    static constexpr std::size_t MAX_TEXT_BYTES = (std::size_t{1} << 28) - 1;
    // Files longer than this are not decoded.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

    // The record holding `xmlText`; nothing when the text is too long for it.
    static std::optional<std::vector<std::uint8_t>> encode(std::string_view xmlText);
    // The text of `value`; nothing when the bytes are not such a record.
    static std::optional<std::string> decode(const std::vector<std::uint8_t>& bytes);
    // The shortest variable-length form of `value` (at most 2^29 - 1).
    static std::vector<std::uint8_t> encodeLength(std::uint32_t value);
};

}  // namespace qm
