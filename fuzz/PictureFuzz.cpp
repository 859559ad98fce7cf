// Pictures: downloaded bytes and bundle entries, both through the size-checked decoder. A picture it gives is
// never larger than the limit; anything else is refused as a decode error.
#include "platform/display/BitmapData.h"
#include "platform/net/PictureDecoder.h"
#include "platform/net/UrlLoader.h"
#include "support/FuzzInput.h"
#include "support/PictureLimit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    const auto decoded = PictureDecoder::decode(FuzzInput(data, size).bytes(), UrlLoader::MAX_PICTURE_SIDE);
    if (const auto* error = std::get_if<LoadError>(&decoded)) {
        if (error->kind != LoadError::Kind::Decode) __builtin_trap();
        return 0;
    }
    const std::shared_ptr<BitmapData>& picture = std::get<std::shared_ptr<BitmapData>>(decoded);
    if (!PictureLimit::holds(picture) || picture->width() < 1 || picture->height() < 1) __builtin_trap();
    return 0;
}
