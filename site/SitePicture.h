#pragma once

#include <cstdint>
#include <vector>

namespace qm {

// What the site's upload services take as a picture: a PNG that decodes whole, not merely bytes that start
// with the PNG signature.
class SitePicture {
public:
    // Well above the largest picture the program uploads.
    static constexpr int MAX_SIDE = 4096;

    static bool isPng(const std::vector<std::uint8_t>& bytes);
};

}  // namespace qm
