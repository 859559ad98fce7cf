// Pictures: downloaded bytes through the size-checked decoder, and the same bytes as a bundle entry is decoded.
#include "platform/display/BitmapData.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/UrlLoader.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    const std::vector<std::uint8_t> bytes = FuzzInput(data, size).bytes();
    PictureDecoder::decode(bytes, UrlLoader::MAX_PICTURE_SIDE);
    BitmapData::fromEncoded(bytes);
    return 0;
}
