// Device asset bundles: the index read and checked, then every picture the input could name made. A refusal says
// why; only a name the bundle holds makes a picture, and none is larger than the picture limit.
#include "core/device/AssetBundle.h"
#include "platform/display/Bitmap.h"
#include "support/FuzzInput.h"
#include "support/PictureLimit.h"

#include <cctype>
#include <set>
#include <string>

namespace {

constexpr std::size_t MAX_NAMES = 32;

// The runs of name characters in the input: the bundle's own entry names among them.
std::set<std::string> namesIn(const std::string& text)
{
    std::set<std::string> names;
    std::string run;
    for (const char c : text + '\0') {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            run.push_back(c);
            continue;
        }
        if (!run.empty() && names.size() < MAX_NAMES) names.insert(run);
        run.clear();
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qm;
    const FuzzInput input(data, size);
    const AssetBundle::Reading reading = AssetBundle::fromBytes(input.bytes());
    if (!reading.ok()) {
        if (reading.error.empty()) __builtin_trap();
        return 0;
    }
    for (const std::string& name : namesIn(input.text())) {
        const std::shared_ptr<Bitmap> picture = reading.bundle->create(name);
        if (!picture) continue;
        if (!reading.bundle->has(name) || !PictureLimit::holds(picture->bitmapData())) __builtin_trap();
    }
    return 0;
}
