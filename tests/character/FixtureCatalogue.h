#pragma once

#include "platform/display/BitmapData.h"

#include <map>
#include <string>

namespace qm {

// A small catalogue of three body types on a 20 x 20 canvas, every layer an opaque rectangle, so that composed
// pixels can be probed exactly. Every body type has the same wardrobe (ids differ per body type):
//   bodies       the body: LEGS, TORSO (empty hands), HOLDINGHANDS, HEAD, HANDS (empty hands); all white, tintable
//   underwear    briefs
//   skin         peach, cocoa
//   expression   smile, frown
//   hair         short (a back layer under the head and a front layer), long
//   shirts       tee (with a mask layer that keeps only its left half), vest (no mask)
//   pants        jeans
//   hats         cap (with a mask layer that keeps everything from row 4 down), beanie (no mask)
//   hand accessory  balloon (held: holding hands), badge (not held)
class FixtureCatalogue {
public:
    static constexpr int SIZE = 20;
    static constexpr int BODY_TYPES = 3;

    static std::string siteData();
    static std::string characterData();
    // Picture by file id.
    static std::map<std::string, BitmapDataPtr> pictures();

    static int objectId(int bodyType, int slot, int n) { return 1000 * (bodyType + 1) + 20 * slot + n; }
    static int assetId(int objectId, int layer) { return 10 * objectId + layer; }

    // Slot numbers (the position in the character data) and the colours the probes look for.
    enum Slot { BODIES, UNDERWEAR, SKIN, EXPRESSION, HAIR, SHIRTS, PANTS, HATS, HAND };
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t SHORT_HAIR = 0x8A5A2B;
    static constexpr std::uint32_t LONG_HAIR = 0x222222;
    static constexpr std::uint32_t TEE = 0x3366CC;
    static constexpr std::uint32_t VEST = 0x33CC66;
    static constexpr std::uint32_t JEANS = 0x224488;
    static constexpr std::uint32_t CAP = 0xCC2222;
    static constexpr std::uint32_t BEANIE = 0x884422;
    static constexpr std::uint32_t BRIEFS = 0xEE88AA;
    static constexpr std::uint32_t BALLOON = 0xFFDD00;
    static constexpr std::uint32_t BADGE = 0x8822CC;
    static constexpr std::uint32_t PEACH = 0xF2D3B1;
    static constexpr std::uint32_t COCOA = 0x5C3A21;
};

}  // namespace qm
