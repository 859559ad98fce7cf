#include "platform/display/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <string_view>

namespace qm {

namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t COLOUR_RGB = 2;
constexpr std::uint8_t COLOUR_RGBA = 6;
// Each row is stored as its difference from the row above: the cheapest filter, and a good one for pictures
// with large flat and transparent areas, which it turns into long runs of zeros.
constexpr std::uint8_t FILTER_UP = 2;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data, std::size_t size)
{
    appendBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data, data + size);
    const auto checked = static_cast<uInt>(out.size() - start);
    appendBigEndian(out, static_cast<std::uint32_t>(crc32(0, &out[start], checked)));
}

// Straight (un-premultiplied) bytes of one row: RGBA, or RGB when CHANNELS is 3.
template <int CHANNELS>
void straightRow(const QRgb* line, int width, std::uint8_t* out)
{
    for (int x = 0; x < width; ++x, out += CHANNELS) {
        const QRgb pixel = qUnpremultiply(line[x]);
        const std::uint8_t rgba[4] = {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                                      static_cast<std::uint8_t>(qBlue(pixel)), static_cast<std::uint8_t>(qAlpha(pixel))};
        std::memcpy(out, rgba, CHANNELS);
    }
}

// Deflates the rows as they are made, so no copy of the whole picture is held.
class RowDeflater {
public:
    RowDeflater()
    {
        // Run-length matching: much faster than searching for matches, and as good on filtered picture rows.
        m_ready = deflateInit2(&m_stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, 8, Z_RLE) == Z_OK;
    }
    RowDeflater(const RowDeflater&) = delete;
    RowDeflater& operator=(const RowDeflater&) = delete;
    ~RowDeflater()
    {
        if (m_ready) deflateEnd(&m_stream);
    }

    void add(const std::uint8_t* data, std::size_t size) { run(data, size, Z_NO_FLUSH); }
    // The compressed stream; empty when zlib failed.
    std::vector<std::uint8_t> finish()
    {
        run(nullptr, 0, Z_FINISH);
        if (!m_ready || !m_finished) return {};
        m_out.resize(m_stream.total_out);
        return std::move(m_out);
    }

private:
    static constexpr std::size_t OUT_STEP = 64 * 1024;

    void run(const std::uint8_t* data, std::size_t size, int flush)
    {
        if (!m_ready) return;
        m_stream.next_in = const_cast<Bytef*>(data);
        m_stream.avail_in = static_cast<uInt>(size);
        do {
            if (m_out.size() - m_stream.total_out < OUT_STEP / 2) m_out.resize(m_out.size() + OUT_STEP);
            m_stream.next_out = m_out.data() + m_stream.total_out;
            m_stream.avail_out = static_cast<uInt>(m_out.size() - m_stream.total_out);
            const int result = deflate(&m_stream, flush);
            if (result == Z_STREAM_END) m_finished = true;
            if (result == Z_STREAM_ERROR) m_ready = false;
        } while (m_ready && (m_stream.avail_in > 0 || (flush == Z_FINISH && !m_finished)));
    }

    z_stream m_stream{};
    bool m_ready = false;
    bool m_finished = false;
    std::vector<std::uint8_t> m_out;
};

template <int CHANNELS>
std::vector<std::uint8_t> compressedRows(const QImage& image)
{
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * CHANNELS;
    std::vector<std::uint8_t> above(rowBytes, 0);
    std::vector<std::uint8_t> current(rowBytes);
    std::vector<std::uint8_t> filtered(rowBytes + 1);
    filtered[0] = FILTER_UP;
    RowDeflater deflater;
    for (int y = 0; y < image.height(); ++y) {
        straightRow<CHANNELS>(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), current.data());
        for (std::size_t i = 0; i < rowBytes; ++i) filtered[i + 1] = static_cast<std::uint8_t>(current[i] - above[i]);
        deflater.add(filtered.data(), filtered.size());
        above.swap(current);
    }
    return deflater.finish();
}

}  // namespace

std::vector<std::uint8_t> PngWriter::encode(const QImage& premultiplied, bool transparent)
{
    if (premultiplied.isNull() || premultiplied.format() != QImage::Format_ARGB32_Premultiplied) return {};
    const std::vector<std::uint8_t> compressed =
        transparent ? compressedRows<4>(premultiplied) : compressedRows<3>(premultiplied);
    if (compressed.empty()) return {};
    std::vector<std::uint8_t> header;
    appendBigEndian(header, static_cast<std::uint32_t>(premultiplied.width()));
    appendBigEndian(header, static_cast<std::uint32_t>(premultiplied.height()));
    // 8 bits per channel, deflate, adaptive filtering, not interlaced.
    header.insert(header.end(), {8, transparent ? COLOUR_RGBA : COLOUR_RGB, 0, 0, 0});
    std::vector<std::uint8_t> png(SIGNATURE.begin(), SIGNATURE.end());
    appendChunk(png, "IHDR", header.data(), header.size());
    appendChunk(png, "IDAT", compressed.data(), compressed.size());
    appendChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace qm
