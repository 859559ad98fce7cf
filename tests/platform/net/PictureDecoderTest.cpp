#include "platform/net/PictureDecoder.h"

#include "platform/display/BitmapData.h"
#include "platform/net/UrlLoader.h"
#include "support/EncodedPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qm {
namespace {

using Pixels = EncodedPictures::Pixels;
constexpr int LIMIT = UrlLoader::MAX_PICTURE_SIDE;

std::vector<std::uint8_t> svg(const std::string& width, const std::string& height)
{
    const std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + width + R"(" height=")" + height +
                             R"("><rect width="100%" height="100%" fill="#00ff00"/></svg>)";
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The inputs the picture fuzz target keeps: a vector picture that takes seconds to draw, and one that pulls a
// picture in from the local disk.
std::vector<std::uint8_t> regression(const std::string& name)
{
    const auto bytes = bytesOf(std::filesystem::path(QM_SOURCE_DIR) / "fuzz/regressions/picture" / name);
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

struct DecodedCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    int width;
    int height;
    std::uint32_t colour;
};

TEST(PictureDecoder, RasterFormatsDecode)
{
    const std::vector<DecodedCase> cases = {
        {"png", BitmapData(2, 3, true, 0xFF336699).encodePng(), 2, 3, 0xFF336699},
        {"gif", EncodedPictures::gif(3, 2, 0xFF0000), 3, 2, 0xFFFF0000},
        {"bmp", EncodedPictures::bmp(5, 3, 0x0000FF), 5, 3, 0xFF0000FF},
        {"bmpAtTheLimit", EncodedPictures::bmp(LIMIT, 1, 0x00FF00), LIMIT, 1, 0xFF00FF00},
        {"gifAtTheLimit", EncodedPictures::gif(1, LIMIT, 0x00FF00), 1, LIMIT, 0xFF00FF00},
    };
    for (const DecodedCase& c : cases) {
        const auto decoded = PictureDecoder::decode(c.bytes, LIMIT);
        const auto* picture = std::get_if<std::shared_ptr<BitmapData>>(&decoded);
        ASSERT_NE(picture, nullptr) << c.name << ": " << std::get<LoadError>(decoded).message;
        EXPECT_EQ((*picture)->width(), c.width) << c.name;
        EXPECT_EQ((*picture)->height(), c.height) << c.name;
        EXPECT_EQ((*picture)->getPixel32(c.width - 1, c.height - 1), c.colour) << c.name;
    }
}

struct RefusedCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string why;
};

// A picture whose pixels are left out is refused for its size, not for its missing pixels: the size was read
// from the header and nothing was decoded.
TEST(PictureDecoder, RefusesTooLargeAndUnknownPictures)
{
    const std::string tooLarge = "picture too large";
    const std::string notRaster = "not a raster picture";
    const std::vector<RefusedCase> cases = {
        {"gifClaimingAHugeSize", EncodedPictures::gif(7000, 4500, 0xFF0000, Pixels::LeftOut), tooLarge},
        {"bmpClaimingAHugeSize", EncodedPictures::bmp(7000, 4500, 0xFF0000, Pixels::LeftOut), tooLarge},
        {"bmpOnePixelTooWide", EncodedPictures::bmp(LIMIT + 1, 1, 0xFF0000), tooLarge},
        {"gifOnePixelTooTall", EncodedPictures::gif(1, LIMIT + 1, 0xFF0000), tooLarge},
        // Its header names a 1 x 1 picture, but the reader makes one of the screen's size.
        {"gifOnAWideScreen", EncodedPictures::gifOnScreen(5000, 1000, 1, 1, 0xFF0000), tooLarge},
        {"svg", svg("20", "10"), notRaster},
        {"svgOfAnAbsurdSize", svg("1e12", "10"), notRaster},
        {"svgManyLargeCircles", regression("svg-many-large-circles"), notRaster},
        {"svgImageFromTheLocalDisk", regression("svg-image-from-the-local-disk"), notRaster},
        {"text", {'<', 'h', 't', 'm', 'l', '/', '>'}, "not a picture in a format the decoder knows"},
        {"nothing", {}, "not a picture in a format the decoder knows"},
    };
    for (const RefusedCase& c : cases) {
        const auto decoded = PictureDecoder::decode(c.bytes, LIMIT);
        const auto* error = std::get_if<LoadError>(&decoded);
        ASSERT_NE(error, nullptr) << c.name;
        EXPECT_EQ(error->kind, LoadError::Kind::Decode) << c.name;
        EXPECT_EQ(error->message, c.why) << c.name;
    }
}

// A server must not be able to put a local file into what the program shows and shares.
TEST(PictureDecoder, NeverReadsAPictureFromTheLocalDisk)
{
    const auto local = std::filesystem::temp_directory_path() / "quillmoor-picture-decoder-local.png";
    const auto png = BitmapData(8, 8, true, 0xFFFF0000).encodePng();
    std::ofstream(local, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                  static_cast<std::streamsize>(png.size()));
    const std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                             R"(width="8" height="8"><image width="8" height="8" xlink:href=")" +
                             local.string() + R"("/></svg>)";

    const auto decoded = PictureDecoder::decode({text.begin(), text.end()}, LIMIT);
    std::filesystem::remove(local);

    const auto* picture = std::get_if<std::shared_ptr<BitmapData>>(&decoded);
    EXPECT_EQ(picture, nullptr) << "drawn with the local file's pixel " << std::hex
                                << (picture ? (*picture)->getPixel32(4, 4) : 0);
}

}  // namespace
}  // namespace qm
