#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// Pictures of one colour in formats the program reads but never writes, made byte by byte so that a test can
// also make a small file that claims a huge picture.
class EncodedPictures {
public:
    enum class Pixels { Included, LeftOut };

    // A GIF whose every pixel is `rgb` (0xRRGGBB); with the pixels left out it ends after its header.
    static std::vector<std::uint8_t> gif(int width, int height, std::uint32_t rgb, Pixels pixels = Pixels::Included);
    // A GIF whose screen (the canvas its pictures are drawn on) is larger than its one picture.
    static std::vector<std::uint8_t> gifOnScreen(int screenWidth, int screenHeight, int width, int height,
                                                 std::uint32_t rgb);
    // A one-bit BMP whose every pixel is `rgb`; with the pixels left out it ends after its colour table.
    static std::vector<std::uint8_t> bmp(int width, int height, std::uint32_t rgb, Pixels pixels = Pixels::Included);
};

}  // namespace qm
