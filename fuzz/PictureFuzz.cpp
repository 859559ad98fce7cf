// Pictures: downloaded bytes and bundle entries, both through the size-checked decoder. A picture it gives is
// never larger than the limit; anything else is refused as a decode error.
#include "platform/display/BitmapData.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/UrlLoader.h"
#include "support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    constexpr int MAX_SIDE = UrlLoader::MAX_PICTURE_SIDE;
    const auto decoded = PictureDecoder::decode(FuzzInput(data, size).bytes(), MAX_SIDE);
    if (const auto* error = std::get_if<LoadError>(&decoded)) {
        if (error->kind != LoadError::Kind::Decode) __builtin_trap();
        return 0;
    }
    const std::shared_ptr<BitmapData>& picture = std::get<std::shared_ptr<BitmapData>>(decoded);
    if (!picture || picture->width() < 1 || picture->height() < 1 || picture->width() > MAX_SIDE ||
        picture->height() > MAX_SIDE)
        __builtin_trap();
    return 0;
}
