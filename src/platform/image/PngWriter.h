#pragma once

#include <QImage>

#include <cstdint>
#include <vector>

namespace qm {

// Encodes premultiplied ARGB32 pixels as PNG quickly: one fixed row filter and a fast deflate, so the same
// pixels always give the same bytes.
class PngWriter {
public:
    // RGBA when `transparent`, else RGB; empty when there is nothing to encode.
    static std::vector<std::uint8_t> encode(const QImage& premultiplied, bool transparent);
};

}  // namespace qm
