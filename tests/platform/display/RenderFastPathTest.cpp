#include "DisplayFixtures.h"

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapDataImage.h"
#include "platform/display/ColorMatrixFilter.h"

#include <QPainter>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {
namespace {

using testing::closeColour;
using testing::drawn;

// Every alpha across, a few colours down, so that each matrix meets every premultiplied rounding case.
BitmapDataPtr everyAlpha()
{
    constexpr std::uint32_t colours[] = {0xFFFFFF, 0x000000, 0xFF8000, 0x1E90C8, 0x7F7F7F};
    auto picture = std::make_shared<BitmapData>(256, 5, true, 0);
    for (int y = 0; y < 5; ++y) {
        for (std::uint32_t a = 0; a < 256; ++a) picture->setPixel32(static_cast<int>(a), y, a << 24 | colours[y]);
    }
    return picture;
}

// The picture as the filter gives it, worked out one pixel at a time from the matrix.
BitmapDataPtr filteredByHand(const BitmapData& picture, const ColorMatrixFilter& filter)
{
    auto result = std::make_shared<BitmapData>(picture.width(), picture.height(), true, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) result->setPixel32(x, y, filter.apply(picture.getPixel32(x, y)));
    }
    return result;
}

// Every pixel of `actual` against `expected` moved by (dx, dy), each channel within `tolerance`.
void expectSamePixels(const BitmapData& actual, const BitmapData& expected, int dx = 0, int dy = 0, int tolerance = 0)
{
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (!closeColour(actual.getPixel32(x, y), expected.getPixel32(x + dx, y + dy), tolerance)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
}

ColorMatrixFilter::Values alphaFirming()
{
    ColorMatrixFilter::Values m = ColorMatrixFilter::identity();
    m[18] = 1.5;
    m[19] = -40;
    return m;
}

struct MatrixCase {
    std::string name;
    ColorMatrixFilter::Values matrix;
};

class ColorMatrixPixels : public ::testing::TestWithParam<MatrixCase> {};

// Drawn again and again (a matrix that comes back is worked out ahead for every pixel value).
TEST_P(ColorMatrixPixels, LayerGetsTheMatrixOfEveryPixel)
{
    const auto picture = everyAlpha();
    Sprite root;
    auto layer = std::make_shared<Bitmap>(picture);
    const auto filter = std::make_shared<ColorMatrixFilter>(GetParam().matrix);
    layer->setFilters({filter});
    root.addChild(layer);
    const auto expected = filteredByHand(*picture, *filter);
    for (int drawing = 0; drawing < 3; ++drawing) expectSamePixels(*drawn(root, 256, 5), *expected);
}

// Matrices taking turns on one layer: each drawing is that of its own matrix.
TEST(ColorMatrixPixels, MatricesTakingTurnsEachGiveTheirOwnPixels)
{
    const auto picture = everyAlpha();
    Sprite root;
    auto layer = std::make_shared<Bitmap>(picture);
    root.addChild(layer);
    const std::vector<ColorMatrixFilter::Values> matrices = {
        alphaFirming(),
        {0.8, 0, 0, 0, 10, 0, 0.8, 0, 0, 10, 0, 0, 0.8, 0, 10, 0, 0, 0, 0.9, 0},
        {0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0, 0, 1, 0.2, 0, 0, 0, 0, 1.5, -40},
        {0.2, 0.7, 0.1, 0, 5, 0.2, 0.7, 0.1, 0, 5, 0.1, 0, 0.9, 0, 0, 0, 0, 0, 1.5, -40},
        ColorMatrixFilter::identity()};
    for (int round = 0; round < 3; ++round) {
        for (const auto& matrix : matrices) {
            const auto filter = std::make_shared<ColorMatrixFilter>(matrix);
            layer->setFilters({filter});
            expectSamePixels(*drawn(root, 256, 5), *filteredByHand(*picture, *filter));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, ColorMatrixPixels,
    ::testing::Values(MatrixCase{"alphaOnly", alphaFirming()},
                      MatrixCase{"eachChannelOnItsOwn", {0.5, 0, 0, 0, 20, 0, 1.2, 0, 0, -10, 0, 0, 0.9, 0, 5, 0, 0, 0, 0.8, 3}},
                      MatrixCase{"sameOnEveryColour", {0.7, 0, 0, 0, 30, 0, 0.7, 0, 0, 30, 0, 0, 0.7, 0, 30, 0, 0, 0, 1.2, -20}},
                      MatrixCase{"channelsMixed", {0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0, 0, 1, 0.2, 0, 0, 0, 0, 1, 0}},
                      MatrixCase{"clearBecomesVisible", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 60}}),
    [](const auto& param) { return param.param.name; });

// A small picture in the middle of a large clear canvas, as the character pictures are.
BitmapDataPtr blobOnClearCanvas()
{
    auto picture = std::make_shared<BitmapData>(200, 160, true, 0);
    picture->fillRect({70, 50, 40, 30}, 0xFF3060C0);
    picture->fillRect({80, 60, 30, 10}, 0x80FFFF00);
    picture->setPixel32(71, 50, 0x10FF0000);
    return picture;
}

// Smoothed drawings are compared within a small tolerance: where a span of the drawing starts moves the
// smoothing's rounding by a step, which un-premultiplying magnifies at low alpha.
struct PlacementCase {
    std::string name;
    Matrix matrix;
    bool smoothing;
    int tolerance = 0;
};

class FilteredPicturePlacement : public ::testing::TestWithParam<PlacementCase> {};

// Only the visible part of the picture goes through the layer; the drawing is that of the whole picture
// filtered pixel by pixel.
TEST_P(FilteredPicturePlacement, DrawsLikeTheWholePictureFiltered)
{
    const auto picture = blobOnClearCanvas();
    const auto filter = std::make_shared<ColorMatrixFilter>(alphaFirming());
    Sprite filteredRoot;
    auto filtered = std::make_shared<Bitmap>(picture, Bitmap::PixelSnapping::AUTO, GetParam().smoothing);
    filtered->setFilters({filter});
    filteredRoot.addChild(filtered);
    Sprite plainRoot;
    plainRoot.addChild(std::make_shared<Bitmap>(picture, Bitmap::PixelSnapping::AUTO, GetParam().smoothing));
    const auto actual = drawn(filteredRoot, 120, 90, GetParam().matrix);
    const auto plain = drawn(plainRoot, 120, 90, GetParam().matrix);
    expectSamePixels(*actual, *filteredByHand(*plain, *filter), 0, 0, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, FilteredPicturePlacement,
    ::testing::Values(PlacementCase{"inside", Matrix::translation(-40, -20), false},
                      PlacementCase{"partlyOutsideTopLeft", Matrix::translation(-85, -62), false},
                      PlacementCase{"partlyOutsideBottomRight", Matrix::translation(20, 40), false},
                      PlacementCase{"scaledSmooth", Matrix::scaling(0.4, 0.4), true, 4},
                      PlacementCase{"scaledSmoothPartlyOutside", Matrix::translation(-40.3, -30.6) * Matrix::scaling(1.7, 1.7), true, 4}),
    [](const auto& param) { return param.param.name; });

TEST(FilteredPicturePlacement, PartOutsideTheTargetMatchesTheSameDrawingInALargerOne)
{
    const auto picture = blobOnClearCanvas();
    Sprite root;
    auto layer = std::make_shared<Bitmap>(picture, Bitmap::PixelSnapping::AUTO, true);
    layer->setFilters({std::make_shared<ColorMatrixFilter>(alphaFirming())});
    layer->setScale(1.5);
    root.addChild(layer);
    const auto cut = drawn(root, 60, 50, Matrix::translation(-130, -90));
    const auto whole = drawn(root, 300, 240);
    expectSamePixels(*cut, *whole, 130, 90);
}

TEST(FilteredPicturePlacement, ClearPictureDrawsNothing)
{
    Sprite root;
    auto layer = std::make_shared<Bitmap>(std::make_shared<BitmapData>(50, 50, true, 0));
    layer->setFilters({std::make_shared<ColorMatrixFilter>(alphaFirming())});
    root.addChild(layer);
    const auto target = std::make_shared<BitmapData>(50, 50, true, 0xFF00FF00);
    target->draw(root);
    EXPECT_EQ(target->visibleBounds(), target->rect());
    EXPECT_EQ(target->getPixel32(25, 25), 0xFF00FF00u);
}

struct RecolourCase {
    const char* name;
    ColorTransform color;
};

class RecolouredPicture : public ::testing::TestWithParam<RecolourCase> {};

// A recoloured bitmap draws as its whole picture recoloured pixel by pixel, its clear pixels included.
TEST_P(RecolouredPicture, DrawsLikeTheWholePictureRecoloured)
{
    const auto picture = blobOnClearCanvas();
    Sprite root;
    auto layer = std::make_shared<Bitmap>(picture);
    layer->setColorTransform(GetParam().color);
    root.addChild(layer);
    auto expected = std::make_shared<BitmapData>(picture->width(), picture->height(), true, 0);
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x)
            expected->setPixel32(x, y, GetParam().color.apply(picture->getPixel32(x, y)));
    }
    expectSamePixels(*drawn(root, 120, 90, Matrix::translation(-40, -20)), *expected, 40, 20);
}

INSTANTIATE_TEST_SUITE_P(Colours, RecolouredPicture,
                         ::testing::Values(RecolourCase{"tint", ColorTransform::tint(0x336699)},
                                           RecolourCase{"clearBecomesVisible",
                                                        ColorTransform{1, 1, 1, 1, 0, 0, 0, 60}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The recoloured pixels kept between drawings follow a new colour and pixels that appear on the canvas.
TEST(RecolouredPicture, FollowsChangesOfTheColourAndOfThePicture)
{
    const auto picture = blobOnClearCanvas();
    Sprite root;
    auto layer = std::make_shared<Bitmap>(picture);
    root.addChild(layer);
    const ColorTransform red = ColorTransform::tint(0xFF0000);
    const ColorTransform blue = ColorTransform::tint(0x0000FF);
    layer->setColorTransform(red);
    EXPECT_EQ(drawn(root, 200, 160)->getPixel32(75, 55), red.apply(0xFF3060C0));
    layer->setColorTransform(blue);
    const auto bluePixels = drawn(root, 200, 160);
    EXPECT_EQ(bluePixels->getPixel32(75, 55), blue.apply(0xFF3060C0));
    EXPECT_EQ(bluePixels->getPixel32(190, 150), 0u);
    picture->setPixel32(190, 150, 0x80FFFFFF);
    EXPECT_EQ(drawn(root, 200, 160)->getPixel32(190, 150), blue.apply(0x80FFFFFF));
}

TEST(FilteredPicturePlacement, ChangedPicturePixelsAreDrawn)
{
    const auto picture = blobOnClearCanvas();
    Sprite root;
    auto layer = std::make_shared<Bitmap>(picture);
    layer->setFilters({std::make_shared<ColorMatrixFilter>(alphaFirming())});
    root.addChild(layer);
    EXPECT_EQ(drawn(root, 200, 160)->getPixel32(5, 5), 0u);
    picture->setPixel32(5, 5, 0xFF112233);
    EXPECT_EQ(drawn(root, 200, 160)->getPixel32(5, 5), 0xFF112233u);
}

// The premultiplied pixels of two images of one size: how many differ in a channel by more than `tolerance`.
int differingPixels(const QImage& actual, const QImage& expected, int tolerance)
{
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (!closeColour(actual.pixel(x, y), expected.pixel(x, y), tolerance)) ++differing;
        }
    }
    return differing;
}

class BitmapPartPlacement : public ::testing::TestWithParam<PlacementCase> {
protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 140;

    // Qt drawing the whole picture with the case's matrix and smoothing.
    static QImage qtDrawing(const BitmapData& picture)
    {
        QImage expected(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
        expected.fill(0);
        QPainter painter(&expected);
        const Matrix& m = GetParam().matrix;
        painter.setTransform(QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, GetParam().smoothing);
        painter.drawImage(0, 0, BitmapDataImage::image(picture));
        return expected;
    }
};

// Only the part round a bitmap's visible pixels is drawn; the result is that of Qt drawing the whole picture.
TEST_P(BitmapPartPlacement, DrawsLikeQtDrawingTheWholePicture)
{
    const auto picture = blobOnClearCanvas();
    Sprite root;
    root.addChild(std::make_shared<Bitmap>(picture, Bitmap::PixelSnapping::NEVER, GetParam().smoothing));
    const auto actual = drawn(root, WIDTH, HEIGHT, GetParam().matrix);
    EXPECT_EQ(differingPixels(BitmapDataImage::image(*actual), qtDrawing(*picture), GetParam().tolerance), 0);
}

// Drawing one bitmap's pixels into another does the same.
TEST_P(BitmapPartPlacement, PixelsDrawnIntoABitmapAreQtsDrawingOfTheWholePicture)
{
    const auto picture = blobOnClearCanvas();
    BitmapData actual(WIDTH, HEIGHT, true, 0);
    actual.draw(*picture, GetParam().matrix, GetParam().smoothing);
    EXPECT_EQ(differingPixels(BitmapDataImage::image(actual), qtDrawing(*picture), GetParam().tolerance), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, BitmapPartPlacement,
    ::testing::Values(PlacementCase{"moved", Matrix::translation(-30, 12), false},
                      PlacementCase{"partlyOutside", Matrix::translation(-85, -62), false},
                      PlacementCase{"scaledDown", Matrix::scaling(0.6, 0.6), true, 1},
                      PlacementCase{"scaledUpBetweenPixels",
                                    Matrix::translation(-60.3, -50.6) * Matrix::scaling(1.7, 1.7), true, 1},
                      PlacementCase{"turned", Matrix{0.87, 0.5, -0.5, 0.87, 40.5, -30.25}, true, 1},
                      PlacementCase{"scaledWithoutSmoothing",
                                    Matrix::translation(-20.5, 3) * Matrix::scaling(1.3, 0.8), false}),
    [](const auto& param) { return param.param.name; });

// A picture whose smoothed, scaled drawing spans some hundreds of rows: colours and alphas change along
// every row and down every column.
BitmapDataPtr tallStripes()
{
    auto picture = std::make_shared<BitmapData>(50, 150, true, 0);
    for (int y = 5; y < 145; ++y) {
        for (int x = 3; x < 47; ++x) {
            const auto alpha = static_cast<std::uint32_t>(40 + (x * 7 + y * 3) % 216);
            const auto rgb = static_cast<std::uint32_t>((y * 37 % 256) << 16 | (x * 53 % 256) << 8 | (x + y) % 256);
            picture->setPixel32(x, y, alpha << 24 | rgb);
        }
    }
    return picture;
}

struct TallCase {
    std::string name;
    std::optional<Rectangle> clip;
};

class TallScaledPicture : public ::testing::TestWithParam<TallCase> {};

// However the drawing is split up, its pixels are those of Qt drawing the whole picture in one go.
TEST_P(TallScaledPicture, DrawsQtsPixelsOfTheWholePicture)
{
    constexpr int WIDTH = 120;
    constexpr int HEIGHT = 340;
    const auto picture = tallStripes();
    const Matrix matrix = Matrix::translation(3.4, -6.7) * Matrix::scaling(2.2, 2.3);
    Sprite root;
    root.addChild(std::make_shared<Bitmap>(picture, Bitmap::PixelSnapping::NEVER, true));
    BitmapData actual(WIDTH, HEIGHT, true, 0);
    actual.draw(root, matrix, nullptr, true, GetParam().clip);

    QImage expected(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    expected.fill(0);
    QPainter painter(&expected);
    if (const auto& c = GetParam().clip) painter.setClipRect(QRect(static_cast<int>(c->x), static_cast<int>(c->y),
                                                                   static_cast<int>(c->width), static_cast<int>(c->height)));
    painter.setTransform(QTransform(matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(0, 0, BitmapDataImage::image(*picture));
    painter.end();
    QImage clear(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    clear.fill(0);
    EXPECT_GT(differingPixels(expected, clear, 0), 10000);
    EXPECT_EQ(differingPixels(BitmapDataImage::image(actual), expected, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Clips, TallScaledPicture,
                         ::testing::Values(TallCase{"whole", std::nullopt},
                                           TallCase{"clipped", Rectangle{7, 31, 90, 250}}),
                         [](const auto& param) { return param.param.name; });

// Every alpha of the picture meets many alphas of the mask; the result is Qt's keeping the picture where the
// mask covers it.
TEST(MaskedLayer, KeepsThePictureAsQtDoesWhereTheMaskCovers)
{
    const auto picture = everyAlpha();
    auto coverage = std::make_shared<BitmapData>(256, 5, true, 0);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 256; ++x) {
            coverage->setPixel32(x, y, static_cast<std::uint32_t>((x * 37 + y * 101) % 256) << 24 | 0x336699);
        }
    }
    Sprite root;
    auto layer = std::make_shared<Bitmap>(picture);
    auto mask = std::make_shared<Bitmap>(coverage);
    root.addChild(layer);
    root.addChild(mask);
    layer->setMask(mask);
    QImage expected = BitmapDataImage::image(*picture).copy();
    {
        QPainter painter(&expected);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, BitmapDataImage::image(*coverage));
    }
    EXPECT_EQ(differingPixels(BitmapDataImage::image(*drawn(root, 256, 5)), expected, 1), 0);
}

TEST(BitmapDataVisibleBounds, HoldsEveryPixelThatIsNotClear)
{
    BitmapData data(20, 10, true, 0);
    EXPECT_TRUE(data.visibleBounds().isEmpty());
    data.setPixel32(3, 7, 0x01000000);
    EXPECT_EQ(data.visibleBounds(), (Rectangle{3, 7, 1, 1}));
    data.setPixel32(15, 2, 0xFFFFFFFF);
    EXPECT_EQ(data.visibleBounds(), (Rectangle{3, 2, 13, 6}));
    data.fillRect(data.rect(), 0);
    EXPECT_TRUE(data.visibleBounds().isEmpty());
    EXPECT_EQ(BitmapData(4, 3, false, 0).visibleBounds(), (Rectangle{0, 0, 4, 3}));
}

// A decoded picture knows its visible part from the start and follows the changes made to it afterwards.
TEST(BitmapDataVisibleBounds, OfADecodedPictureFollowItsChanges)
{
    BitmapData source(40, 30, true, 0);
    source.fillRect({12, 5, 9, 14}, 0x80336699);
    const auto decoded = BitmapData::fromEncoded(source.encodePng());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->visibleBounds(), (Rectangle{12, 5, 9, 14}));
    decoded->setPixel32(39, 29, 0x01000000);
    EXPECT_EQ(decoded->visibleBounds(), (Rectangle{12, 5, 28, 25}));
    decoded->fillRect(decoded->rect(), 0);
    EXPECT_TRUE(decoded->visibleBounds().isEmpty());
}

// A single faint pixel anywhere in a row (in every place of the scan's steps and in the rest after them) is
// found, in the first, a middle and the last row.
TEST(BitmapDataVisibleBounds, FindsOnePixelAtEveryColumn)
{
    for (int y : {0, 4, 9}) {
        for (int x = 0; x < 21; ++x) {
            BitmapData data(21, 10, true, 0);
            data.setPixel32(x, y, 0x01000000);
            EXPECT_EQ(data.visibleBounds(), (Rectangle{static_cast<double>(x), static_cast<double>(y), 1, 1}))
                << x << "," << y;
        }
    }
}

// Decodes to the same pixels as encoded, for every alpha and for opaque pictures; big enough for several
// rows of output.
TEST(BitmapDataPng, DecodesToTheSamePixels)
{
    BitmapData noise(300, 200, false);
    noise.perlinNoise(7, 5, 3, 11, false, false, false);
    BitmapData alphas(256, 64, true, 0);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 256; ++x) alphas.setPixel32(x, y, static_cast<std::uint32_t>(x) << 24 | noise.getPixel(x, y));
    }
    for (const BitmapData* picture : {&noise, &alphas}) {
        const auto bytes = picture->encodePng();
        EXPECT_EQ(bytes, picture->encodePng());
        const auto back = BitmapData::fromEncoded(bytes);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->width(), picture->width());
        ASSERT_EQ(back->height(), picture->height());
        EXPECT_EQ(back->transparent(), picture->transparent());
        expectSamePixels(*back, *picture);
    }
}

// Sizes whose rows fit no word or block size, each pixel of its own colour and alpha.
TEST(BitmapDataPng, OddSizesDecodeToTheSamePixels)
{
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1, 1}, {3, 7}, {13, 5}, {31, 2}, {257, 3}}) {
        for (const bool transparent : {true, false}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (transparent ? " transparent" : ""));
            BitmapData picture(width, height, transparent, 0);
            std::uint32_t colour = 0x9E3779B9u * static_cast<std::uint32_t>(width + height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x, colour = colour * 1664525u + 1013904223u)
                    picture.setPixel32(x, y, transparent ? colour : colour | 0xFF000000u);
            }
            const auto back = BitmapData::fromEncoded(picture.encodePng());
            ASSERT_NE(back, nullptr);
            ASSERT_EQ(back->width(), width);
            ASSERT_EQ(back->height(), height);
            EXPECT_EQ(back->transparent(), transparent);
            expectSamePixels(*back, picture);
        }
    }
}

// A picture as the character pictures are: a soft-edged figure of flat colours, shading and noise in the
// middle of a large clear canvas.
BitmapDataPtr figureOnClearCanvas()
{
    BitmapData noise(512, 512, false);
    noise.perlinNoise(40, 30, 2, 5, false, true, false);
    auto picture = std::make_shared<BitmapData>(512, 512, true, 0);
    for (int y = 40; y < 480; ++y) {
        for (int x = 150; x < 360; ++x) {
            const double edge = 1 - std::hypot((x - 255) / 105.0, (y - 260) / 220.0);
            if (edge <= 0) continue;
            const auto alpha = static_cast<std::uint32_t>(std::min(255.0, edge * 2000));
            const std::uint32_t colour = y < 200 ? 0xD08040 : (x / 24 % 2 ? 0x3070C0 : noise.getPixel(x, y));
            picture->setPixel32(x, y, alpha << 24 | colour);
        }
    }
    return picture;
}

// The zlib stream of a PNG file: its IDAT chunks one after another.
std::vector<std::uint8_t> imageData(const std::vector<std::uint8_t>& png)
{
    std::vector<std::uint8_t> stream;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                                   std::size_t{png[at + 2]} << 8 | png[at + 3];
        const std::string_view type(reinterpret_cast<const char*>(&png[at + 4]), 4);
        if (type == "IDAT") stream.insert(stream.end(), &png[at + 8], &png[at + 8] + length);
        at += length + 12;
    }
    return stream;
}

TEST(BitmapDataPng, FigureDecodesToTheSamePixels)
{
    const auto picture = figureOnClearCanvas();
    const auto back = BitmapData::fromEncoded(picture->encodePng());
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->width(), 512);
    ASSERT_EQ(back->height(), 512);
    expectSamePixels(*back, *picture);
}

// The file's pixel data is compressed at least as well as zlib's default level compresses the same rows.
TEST(BitmapDataPng, NoBiggerThanTheDefaultLevelOfZlib)
{
    for (const auto& picture : {figureOnClearCanvas(), everyAlpha()}) {
        const std::vector<std::uint8_t> stream = imageData(picture->encodePng());
        std::vector<Bytef> rows(static_cast<std::size_t>(picture->height()) * (picture->width() * 4 + 1));
        uLongf rowsSize = rows.size();
        ASSERT_EQ(uncompress(rows.data(), &rowsSize, stream.data(), stream.size()), Z_OK);
        ASSERT_EQ(rowsSize, rows.size());
        std::vector<Bytef> byZlib(compressBound(rowsSize));
        uLongf zlibSize = byZlib.size();
        ASSERT_EQ(compress2(byZlib.data(), &zlibSize, rows.data(), rowsSize, Z_DEFAULT_COMPRESSION), Z_OK);
        EXPECT_LE(stream.size(), zlibSize);
    }
}

TEST(BitmapDataPng, EmptyBitmapGivesNoBytes)
{
    EXPECT_TRUE(BitmapData(0, 0).encodePng().empty());
}

}  // namespace
}  // namespace qm
