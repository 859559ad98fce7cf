// Pictures: downloaded bytes and bundle entries, both through the size-checked decoder.
#include "platform/net/PictureDecoder.h"
#include "platform/net/UrlLoader.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    PictureDecoder::decode(FuzzInput(data, size).bytes(), UrlLoader::MAX_PICTURE_SIDE);
    return 0;
}
