/*
 * Tests for a PNG in two stages: a cheap comparison with the signature first, then a full decode,
 * which succeeded if the result holds a bitmap.
 */
#include "site/SitePicture.h"

#include "platform/net/PictureDecoder.h"

#include <algorithm>
#include <array>

namespace qm {

bool SitePicture::isPng(const std::vector<std::uint8_t>& bytes)
{
    static constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The size test comes first, so std::equal does not read past a short input.
    if (bytes.size() <= SIGNATURE.size() || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin())) return false;
    return std::holds_alternative<std::shared_ptr<BitmapData>>(PictureDecoder::decode(bytes, MAX_SIDE));
}

}  // namespace qm
