/*
 * Renders a sheet of display features, one to a cell, and saves it as a PNG to be looked at by
 * eye. A fixed list of builders fills the cells; the test places each builder's sprite on a stage,
 * renders the stage into one bitmap, writes the file and then samples the cells. No reference
 * picture is compared, so the automatic check notices a cell that is nearly empty but not one that
 * is drawn wrongly.
 */
#include "DisplayFixtures.h"

#include "platform/display/Bitmap.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/display/GlowFilter.h"
#include "platform/display/Renderer.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

namespace qm {
namespace {

using testing::filledRect;

// Content starts 10 pixels in from the cell's corner, which leaves a builder a 100 by 100 area
// with a margin of 10 around it. The sampling at the end covers just that area.
constexpr int kCell = 120;
constexpr int kColumns = 8;

// One cell of the sheet: a sprite at its place, filled by `build`.
using CellBuilder = std::function<void(Sprite& cell)>;

// Squares are 8 pixels wide, and the top left one takes `b` because its sum of 0 is even. A size
// that is not a multiple of 8 cuts the last squares: 100 leaves a strip of 4.
std::shared_ptr<BitmapData> checker(int size, std::uint32_t a, std::uint32_t b)
{
    auto data = std::make_shared<BitmapData>(size, size, true, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) data->setPixel32(x, y, ((x / 8 + y / 8) % 2) ? a : b);
    }
    return data;
}

ShapePtr circle(double x, double y, double r, std::uint32_t rgb, double alpha = 1)
{
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(rgb, alpha);
    shape->graphics().drawCircle(x, y, r);
    return shape;
}

// Ten points, 36 degrees apart, alternate between radius 40 and 18, starting straight up at (50,
// 10). The star spans about x 12..88 and y 10..82 around (50, 50), while the sprite's origin stays
// at the corner, so scaling it also pulls it towards that corner.
std::shared_ptr<Sprite> starBurst()
{
    auto sprite = std::make_shared<Sprite>();
    sprite->graphics().beginFill(0xFFCC00);
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double angle = i * 3.14159265 / 5;
        const double r = (i % 2) ? 18 : 40;
        points.push_back({50 + r * std::sin(angle), 50 - r * std::cos(angle)});
    }
    sprite->graphics().drawPolygon(points);
    return sprite;
}

// The list is built once, on the first call, and handed out by reference. A builder's index
// decides its place on the sheet, so inserting one moves those after it. Each builder should stay
// within 100 by 100 and cover enough of it to pass the sampling check.
const std::vector<CellBuilder>& cells()
{
    static const std::vector<CellBuilder> all = {
        // Rectangles, rounded rectangles, ellipses, outlines and lines.
        [](Sprite& cell) {
            cell.addChild(filledRect(5, 5, 40, 30, 0xCC3333));
            auto shapes = std::make_shared<Shape>();
            shapes->graphics().lineStyle(3, 0x333399);
            shapes->graphics().beginFill(0x6699FF);
            shapes->graphics().drawRoundRect(50, 5, 45, 30, 14);
            shapes->graphics().beginFill(0x33AA55, 0.7);
            shapes->graphics().drawEllipse(5, 45, 50, 30);
            // Ending the fill here leaves the open line and curve below as strokes; the curve
            // carries on from where the line stops, at (95, 90).
            shapes->graphics().endFill();
            shapes->graphics().lineStyle(1, 0x000000);
            shapes->graphics().moveTo(60, 50);
            shapes->graphics().lineTo(95, 90);
            shapes->graphics().curveTo(60, 95, 60, 60);
            cell.addChild(shapes);
        },
        // Polygon with anti-aliased edges.
        [](Sprite& cell) { cell.addChild(starBurst()); },
        // Linear and radial gradients with alpha.
        [](Sprite& cell) {
            auto shape = std::make_shared<Shape>();
            shape->graphics().beginGradientFill(GradientFill::linear(
                {0, 0}, {100, 0}, {{0, 0xFF0000, 1}, {0.5, 0xFFFF00, 1}, {1, 0x0000FF, 0.2}}));
            shape->graphics().drawRect(0, 0, 100, 40);
            // The gradient's radius equals the circle's, so alpha reaches 0 exactly at the rim and
            // the disc fades out with no visible edge.
            shape->graphics().beginGradientFill(
                GradientFill::radial({50, 75}, 25, {{0, 0xFFFFFF, 1}, {0.6, 0x9933CC, 1}, {1, 0x9933CC, 0}}));
            shape->graphics().drawCircle(50, 75, 25);
            cell.addChild(shape);
        },
        // A bitmap, plain, tinted, and rotated + mirrored with smoothing.
        [](Sprite& cell) {
            const auto data = checker(32, 0xFF222222, 0xFFEEEEEE);
            auto plain = std::make_shared<Bitmap>(data);
            auto tinted = std::make_shared<Bitmap>(data);
            tinted->setPosition(40, 0);
            // On the light squares blue falls from 238 to about 48 and red, 238 + 60, stops at
            // 255; on the dark ones red rises from 34 to 94. The pixel data is shared with the
            // other two bitmaps, so the tint has to live on the display object.
            ColorTransform warm;
            warm.blueMultiplier = 0.2;
            warm.redOffset = 60;
            tinted->setColorTransform(warm);
            auto turned = std::make_shared<Bitmap>(data, Bitmap::PixelSnapping::NEVER, true);
            turned->setPosition(50, 40);
            turned->setRotation(30);
            // The negative scale lays the picture out to the left of its origin, 32 * 1.5 = 48
            // pixels before the turn, hence an origin well inside the cell.
            turned->setScaleX(-1.5);
            turned->setScaleY(1.5);
            cell.addChild(plain);
            cell.addChild(tinted);
            cell.addChild(turned);
        },
        // Colour transforms down the tree: a tinted parent over children with their own.
        [](Sprite& cell) {
            auto parent = std::make_shared<Sprite>();
            parent->addChild(circle(30, 30, 25, 0xFF8800));
            auto child = circle(65, 55, 25, 0x0088FF);
            ColorTransform half;
            half.alphaMultiplier = 0.5;
            child->setColorTransform(half);
            parent->addChild(child);
            // This applies on top of each child's own transform. Both circles have a green of 136,
            // which becomes 216; the first one's red drops from 255 to about 77, and the second
            // keeps its half alpha.
            ColorTransform green;
            green.redMultiplier = 0.3;
            green.greenOffset = 80;
            parent->setColorTransform(green);
            parent->setY(10);
            cell.addChild(parent);
        },
        // Soft glow and a hard outline glow.
        [](Sprite& cell) {
            auto soft = circle(30, 30, 18, 0x3366FF);
            soft->setFilters({std::make_shared<GlowFilter>(0xFF00FF, 1, 16, 16, 2, 2)});
            auto hard = starBurst();
            hard->setScale(0.5);
            hard->setPosition(50, 55);
            // The high strength pushes even faint blur to full opacity, so a blur of 2 shows as a
            // solid outline, where the blur of 16 above fades out gradually.
            hard->setFilters({std::make_shared<GlowFilter>(0x000000, 1, 2, 2, 255, 1)});
            cell.addChild(soft);
            cell.addChild(hard);
        },
        // Colour matrix: grey-scale of a gradient next to the original.
        [](Sprite& cell) {
            for (int i = 0; i < 2; ++i) {
                auto shape = std::make_shared<Shape>();
                shape->graphics().beginGradientFill(
                    GradientFill::linear({0, 0}, {0, 100}, {{0, 0xFF3300, 1}, {1, 0x00CC66, 1}}));
                shape->graphics().drawRect(0, 0, 45, 100);
                shape->setX(i * 55);
                if (i == 1) {
                    // The weights add up to 1, so white stays white, and using them for red, green
                    // and blue alike makes the three equal. The top colour 0xFF3300 becomes 0.3 *
                    // 255 + 0.59 * 51, about 107. The last row passes alpha through unchanged.
                    const double r = 0.3, g = 0.59, b = 0.11;
                    shape->setFilters({std::make_shared<ColorMatrixFilter>(
                        ColorMatrixFilter::Values{r, g, b, 0, 0, r, g, b, 0, 0, r, g, b, 0, 0, 0, 0, 0, 1, 0})});
                }
                cell.addChild(shape);
            }
        },
        // Perlin noise, grey-scale and in colour.
        [](Sprite& cell) {
            auto grey = std::make_shared<BitmapData>(100, 48, true, 0);
            grey->perlinNoise(24, 24, 3, 11235, false, true, true);
            auto colour = std::make_shared<BitmapData>(100, 48, true, 0);
            colour->perlinNoise(16, 16, 4, 7, true, false, false);
            auto bottom = std::make_shared<Bitmap>(colour);
            // The upper bitmap is 48 high, so a gap of 4 puts this one at 52 and ends it at 100.
            bottom->setY(52);
            cell.addChild(std::make_shared<Bitmap>(grey));
            cell.addChild(bottom);
        },
        // Alpha mask by a gradient shape, and a hidden mask.
        [](Sprite& cell) {
            auto picture = std::make_shared<Bitmap>(checker(100, 0xFFCC0000, 0xFF0000CC));
            auto fade = std::make_shared<Shape>();
            // The stops differ in alpha alone, as that is what the mask contributes: the picture
            // is solid in the middle and gone from a radius of 50 outwards, which includes the
            // corners.
            fade->graphics().beginGradientFill(GradientFill::radial({50, 50}, 50, {{0, 0, 1}, {1, 0, 0}}));
            fade->graphics().drawRect(0, 0, 100, 100);
            picture->setMask(fade);
            fade->setVisible(false);
            cell.addChild(picture);
            // The cell has to own the mask, because the picture does not keep it alive and would
            // lose it when this builder returns. Sharing a parent also puts both in the same
            // coordinates.
            cell.addChild(fade);
        },
        [](Sprite& cell) {
            auto picture = std::make_shared<Bitmap>(checker(100, 0xFF009900, 0xFFFFFFFF));
            auto star = starBurst();
            picture->setMask(star);
            cell.addChild(picture);
            cell.addChild(star);
        },
        // A clip rectangle.
        [](Sprite& cell) {
            auto clipped = std::make_shared<Sprite>();
            clipped->addChild(starBurst());
            // The rectangle spans x 20..80 and y 20..65, so it cuts off the tips of all five
            // points of the star.
            clipped->setClipRect(Rectangle{20, 20, 60, 45});
            cell.addChild(clipped);
        },
        // Group opacity (left) against per-child alpha (right).
        [](Sprite& cell) {
            auto group = std::make_shared<Sprite>();
            group->addChild(circle(25, 30, 20, 0xFF0000));
            group->addChild(circle(25, 55, 20, 0x0000FF));
            // The circles are 25 apart with radius 20, so they overlap. Faded as a group, the
            // overlap shows the upper, blue circle alone; faded one by one, red shows through the
            // blue there.
            group->setAlpha(0.5);
            auto loose = std::make_shared<Sprite>();
            auto top = circle(75, 30, 20, 0xFF0000);
            auto below = circle(75, 55, 20, 0x0000FF);
            top->setAlpha(0.5);
            below->setAlpha(0.5);
            loose->addChild(top);
            loose->addChild(below);
            cell.addChild(group);
            cell.addChild(loose);
        },
        // BitmapData::draw of a masked, glowing subtree at half size and at 1.5 times, rotated.
        [](Sprite& cell) {
            auto source = std::make_shared<Sprite>();
            auto picture = std::make_shared<Bitmap>(checker(80, 0xFFFF6600, 0xFF333333));
            auto star = starBurst();
            star->setScale(0.8);
            picture->setMask(star);
            auto glowing = std::make_shared<Sprite>();
            glowing->setFilters({std::make_shared<GlowFilter>(0x00FFFF, 1, 6, 6, 3, 1)});
            glowing->addChild(picture);
            source->addChild(glowing);
            // The mask sits beside the glowing sprite, not inside it, and `source` keeps it alive
            // until both draws are done.
            source->addChild(star);
            // A position this far out would miss both small bitmaps if it counted; drawing uses
            // the given matrix in place of the source's own transform.
            source->setPosition(500, 500);
            auto small = std::make_shared<BitmapData>(50, 50, true, 0);
            small->draw(*source, Matrix::scaling(0.5, 0.5), nullptr, true);
            auto large = std::make_shared<BitmapData>(70, 70, true, 0);
            large->draw(*source, Matrix::fromTransform(30, 0, 20, 0.7, 0.7), nullptr, true);
            // Just the two drawn bitmaps join the cell. They hold finished pixels, so the source
            // tree may go away when the builder returns.
            cell.addChild(std::make_shared<Bitmap>(small));
            auto shown = std::make_shared<Bitmap>(large);
            shown->setPosition(40, 40);
            cell.addChild(shown);
        },
    };
    return all;
}

TEST(PlatformSheet, WritesEveryDisplayFeatureSideBySide)
{
    // Rounds up so that a part-filled row still gets its space: 13 cells give (13 + 7) / 8 = 2
    // rows and a stage of 960 by 240.
    const int rows = (static_cast<int>(cells().size()) + kColumns - 1) / kColumns;
    Stage stage(kColumns * kCell, rows * kCell);
    stage.setColor(0xE8E8E0);
    for (std::size_t i = 0; i < cells().size(); ++i) {
        auto cell = std::make_shared<Sprite>();
        cell->graphics().lineStyle(0, 0xB0B0A8);
        // The border has no fill, so the stage colour still shows behind the content and can serve
        // as the blank value below. One pixel less than the cell keeps the right and bottom lines
        // inside it.
        cell->graphics().drawRect(0, 0, kCell - 1, kCell - 1);
        auto content = std::make_shared<Sprite>();
        content->setPosition(10, 10);
        cells()[i](*content);
        cell->addChild(content);
        // The division is done on whole numbers before the cast, so cell 9 lands in column 1, row
        // 1, at (120, 120).
        cell->setPosition(static_cast<double>(i % kColumns) * kCell, static_cast<double>(i / kColumns) * kCell);
        stage.addChild(cell);
    }
    // The size given here does not matter: the sampling below reads across the whole stage and
    // relies on the renderer having resized the bitmap to fit.
    BitmapData sheet(1, 1);
    Renderer renderer;
    ASSERT_TRUE(renderer.render(stage, sheet));
    const std::string path = std::string(QM_TEST_BINARY_DIR) + "/platform-sheet-display.png";
    const auto bytes = sheet.encodePng();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check flushes the buffer, so a write that fails late, as on a full disk,
    // is caught as well.
    out.close();
    ASSERT_TRUE(out.good()) << path;
    // Every cell drew something of its own.
    for (std::size_t i = 0; i < cells().size(); ++i) {
        const double left = static_cast<double>(i % kColumns) * kCell + 10;
        const double top = static_cast<double>(i / kColumns) * kCell + 10;
        int drawnPixels = 0;
        for (int y = 0; y < 100; y += 4) {
            // Every fourth pixel both ways gives 25 * 25 = 625 samples, of which more than 20 must
            // differ from the stage colour. Sampling begins 10 pixels in, so the cell's own border
            // is never counted.
            for (int x = 0; x < 100; x += 4) drawnPixels += sheet.getPixel(left + x, top + y) != 0xE8E8E0;
        }
        EXPECT_GT(drawnPixels, 20) << "cell " << i;
    }
}

}  // namespace
}  // namespace qm
