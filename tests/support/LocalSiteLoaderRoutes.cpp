#include "support/LocalSiteLoaderRoutes.h"

#include "site/LocalSite.h"

#include <QBuffer>
#include <QImage>

#include <array>
#include <string_view>

namespace qm {

namespace {

std::vector<std::uint8_t> encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

int boundedSide(const std::string& text, int fallback)
{
    constexpr int LARGEST = 8192;
    const int side = text.empty() ? fallback : std::atoi(text.c_str());
    return std::clamp(side, 1, LARGEST);
}

LocalSiteReply picture(const LocalSiteRequest& request)
{
    QImage image(boundedSide(request.queryValue("w"), 3), boundedSide(request.queryValue("h"), 2),
                 QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(LocalSiteLoaderRoutes::PICTURE_FILL));
    image.setPixel(0, 0, LocalSiteLoaderRoutes::PICTURE_CORNER);
    return LocalSiteReply::bytes(encoded(image, "PNG"), "image/png");
}

LocalSiteReply jpegPicture(const LocalSiteRequest&)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(QColor(40, 160, 80));
    return LocalSiteReply::bytes(encoded(image, "JPEG"), "image/jpeg");
}

std::uint32_t crc32(std::string_view bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

std::string pngChunk(std::string_view type, std::string_view data)
{
    std::string chunk;
    appendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type) + std::string(data);
    chunk += body;
    appendBigEndian(chunk, crc32(body));
    return chunk;
}

// A PNG of the given size whose pixel data is junk: its header reads well, its pixels never decode.
LocalSiteReply pngWithJunkPixels(std::uint32_t width, std::uint32_t height)
{
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5);
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) +
                            pngChunk("IDAT", "junk junk junk") + pngChunk("IEND", "");
    return LocalSiteReply::bytes(std::vector<std::uint8_t>(png.begin(), png.end()), "image/png");
}

LocalSiteReply status(const LocalSiteRequest& request)
{
    const int code = std::atoi(request.path.substr(std::string_view("/status/").size()).c_str());
    LocalSiteReply reply = LocalSiteReply::text("<error>status " + std::to_string(code) + "</error>", code);
    reply.contentType = "text/xml";
    return reply;
}

LocalSiteReply payloadReply(LocalSiteReply::Framing framing)
{
    LocalSiteReply reply = LocalSiteReply::bytes(LocalSiteLoaderRoutes::payload(), "application/octet-stream");
    reply.framing = framing;
    // Qt reports download progress at most every 100 ms, so the pauses are longer than that.
    reply.chunkSize = LocalSiteLoaderRoutes::PAYLOAD_SIZE / 3 + 1;
    reply.pieceDelayMs = 150;
    return reply;
}

LocalSiteReply slow(const LocalSiteRequest& request)
{
    LocalSiteReply reply = LocalSiteReply::text("slow");
    const std::string wait = request.queryValue("ms");
    reply.delayMs = wait.empty() ? 300 : std::atoi(wait.c_str());
    return reply;
}

// One byte every DRIP_PAUSE_MS: never stalled, and over only after many seconds.
LocalSiteReply drip(const LocalSiteRequest&)
{
    LocalSiteReply reply = LocalSiteReply::text(std::string(LocalSiteLoaderRoutes::DRIP_BYTES, 'x'));
    reply.contentType = "text/xml";
    reply.chunkSize = 1;
    reply.pieceDelayMs = LocalSiteLoaderRoutes::DRIP_PAUSE_MS;
    return reply;
}

LocalSiteReply setCookie(const LocalSiteRequest& request)
{
    LocalSiteReply reply = LocalSiteReply::text("set");
    reply.headers.emplace_back("Set-Cookie", LocalSiteLoaderRoutes::COOKIE_NAME + "=" +
                                                 request.queryValue("value") + "; Path=/");
    return reply;
}

// To `to`, with the status `status` (302 when not given).
LocalSiteReply redirect(const LocalSiteRequest& request)
{
    const std::string status = request.queryValue("status");
    LocalSiteReply reply = LocalSiteReply::text("moved", status.empty() ? 302 : std::atoi(status.c_str()));
    reply.headers.emplace_back("Location", request.queryValue("to"));
    return reply;
}

}  // namespace

std::vector<std::uint8_t> LocalSiteLoaderRoutes::payload()
{
    std::vector<std::uint8_t> bytes(PAYLOAD_SIZE);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 31 + i / 251) & 0xFF);
    return bytes;
}

void LocalSiteLoaderRoutes::install(LocalSite& site)
{
    site.addRoute("/text", [](const LocalSiteRequest&) { return LocalSiteReply::text(TEXT); });
    site.addRoute("/latin1", [](const LocalSiteRequest&) {
        return LocalSiteReply::bytes({'G', 'r', 0xFC, 0xDF, 'e'}, "text/plain; charset=iso-8859-1");
    });
    site.addRoute("/bytes", [](const LocalSiteRequest&) { return payloadReply(LocalSiteReply::Framing::ContentLength); });
    site.addRoute("/chunked", [](const LocalSiteRequest&) { return payloadReply(LocalSiteReply::Framing::Chunked); });
    site.addRoute("/status/", status);
    site.addRoute("/slow", slow);
    site.addRoute("/drip", drip);
    site.addRoute("/cookie/set", setCookie);
    site.addRoute("/cookie/show", [](const LocalSiteRequest& request) {
        return LocalSiteReply::text(request.cookie(COOKIE_NAME));
    });
    site.addRoute("/picture", picture);
    site.addRoute("/picture.jpg", jpegPicture);
    site.addRoute("/huge-header.png", [](const LocalSiteRequest&) { return pngWithJunkPixels(30000, 30000); });
    site.addRoute("/broken.png", [](const LocalSiteRequest&) { return pngWithJunkPixels(4, 4); });
    site.addRoute("/not-a-picture", [](const LocalSiteRequest&) {
        return LocalSiteReply::bytes({'<', 'p', '>', 'h', 'i', '<', '/', 'p', '>'}, "image/png");
    });
    site.addRoute("/redirect", redirect);
}

}  // namespace qm
