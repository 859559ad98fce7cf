#include "platform/net/PictureDecoder.h"

#include "platform/display/BitmapDataImage.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <string_view>

namespace qm {

namespace {

// Formats whose cost is bounded by their pixel count and that read nothing but their own bytes.
bool isRaster(const QByteArray& format)
{
    constexpr std::array<std::string_view, 5> raster = {"png", "jpeg", "gif", "bmp", "webp"};
    const std::string_view name(format.constData(), static_cast<std::size_t>(format.size()));
    return std::find(raster.begin(), raster.end(), name) != raster.end();
}

bool exceeds(const QSize& size, int maxSide)
{
    return size.width() > maxSide || size.height() > maxSide;
}

}  // namespace

std::variant<std::shared_ptr<BitmapData>, LoadError> PictureDecoder::decode(const std::vector<std::uint8_t>& bytes,
                                                                            int maxSide)
{
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);

    if (reader.format().isEmpty()) return LoadError::decode("not a picture in a format the decoder knows");
    if (!isRaster(reader.format())) return LoadError::decode("not a raster picture");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return LoadError::decode("picture without a size");
    if (exceeds(size, maxSide)) return LoadError::decode("picture too large");

    const QImage image = reader.read();
    if (image.isNull()) return LoadError::decode("picture does not decode: " + reader.errorString().toStdString());
    // Some formats draw their picture onto a larger canvas than the one their header names (a GIF's screen).
    if (exceeds(image.size(), maxSide)) return LoadError::decode("picture too large");
    return BitmapDataImage::fromPicture(image, bytes);
}

}  // namespace qm
