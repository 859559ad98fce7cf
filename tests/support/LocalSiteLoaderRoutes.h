#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class LocalSite;

// The pages the loader tests fetch: text, bytes with and without a length, error statuses with a body, a slow
// reply, one that drips (/drip, any method), a cookie round trip, pictures (good, too large, claiming a huge size, broken, not a picture at all)
// and a redirect (/redirect?to=ADDRESS&status=3xx).
class LocalSiteLoaderRoutes {
public:
    static constexpr std::size_t PAYLOAD_SIZE = 300000;
    // /drip sends its DRIP_BYTES one at a time, with this pause between them.
    static constexpr std::size_t DRIP_BYTES = 800;
    static constexpr int DRIP_PAUSE_MS = 25;
    static inline const std::string TEXT = "Gr\xC3\xBC\xC3\x9F" "e aus Quillmoor";
    static inline const std::string COOKIE_NAME = "quillmoorSession";
    // /picture: the top-left pixel is half-transparent red, every other pixel opaque blue.
    static constexpr std::uint32_t PICTURE_CORNER = 0x80FF0000;
    static constexpr std::uint32_t PICTURE_FILL = 0xFF0000FF;

    // The body of /bytes and /chunked.
    static std::vector<std::uint8_t> payload();
    static void install(LocalSite& site);
};

}  // namespace qm
