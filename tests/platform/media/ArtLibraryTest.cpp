/*
 * Checks how ArtLibrary turns SVG files into display symbols: which children they get and where,
 * how they are drawn, hit and switched between frames, and which files are refused. Each test of
 * the fixture gets a temporary directory with an "art" folder, and the library is reset and
 * pointed at it before the first create. Symbols are then drawn into bitmaps and single pixels are
 * read, with flat colours chosen so that a pixel tells which child is on top. Further tests watch
 * the library's counters, to see that pictures are shared between instances and stay within 4096 a
 * side.
 */
#include "platform/media/ArtLibrary.h"

#include "../display/DisplayFixtures.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/input/HitTester.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using testing::drawn;

// Three rectangles stacked in one place, in black, grey and red, so any pixel tells which is
// uppermost. The inner two are inset by 2, one by its x and y and the other by a transform on its
// group. The defs element must not become a child.
const char* const BUTTON_BG = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="40">
  <defs><linearGradient id="unused"><stop offset="0" stop-color="#fff"/></linearGradient></defs>
  <g id="border"><rect x="0" y="0" width="100" height="40" fill="#000000"/></g>
  <g id="grad"><rect x="2" y="2" width="96" height="36" fill="#808080"/></g>
  <g id="bg" transform="translate(2,2)"><rect width="96" height="36" fill="#ff0000"/></g>
</svg>)svg";

const char* const ICON = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="10">
  <g id="frame1"><rect x="0" y="0" width="10" height="10" fill="#00ff00"/></g>
  <g id="frame2"><rect x="0" y="0" width="10" height="10" fill="#0000ff"/></g>
  <rect x="12" y="0" width="4" height="10" fill="#000000"/>
</svg>)svg";

// The circle spans 10..30. The ring's rectangle does too, but half of its stroke of 4 falls
// outside, which widens it to 8..32.
const char* const DOT = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
  <g id="dot"><circle cx="20" cy="20" r="10" fill="#0000ff"/></g>
  <g id="ring"><rect x="10" y="10" width="20" height="20" fill="none" stroke="#000" stroke-width="4"/></g>
</svg>)svg";

const char* const BADGE = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60">
  <defs><linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#ffe066"/><stop offset="1" stop-color="#cc7a00"/></linearGradient></defs>
  <g id="face"><circle cx="30" cy="30" r="26" fill="url(#shine)" stroke="#5a3200" stroke-width="3"/></g>
  <g id="star"><path d="M30 12 L35 25 L49 25 L38 34 L42 48 L30 40 L18 48 L22 34 L11 25 L25 25 Z" fill="#ffffff"/></g>
</svg>)svg";

// Red on the left half and blue on the right, so one sample on each side shows whether the whole
// width was drawn or just a part of it.
const char* const HUGE_PLATE = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200000" height="200000">
  <g id="plate"><rect width="100000" height="200000" fill="#ff0000"/><rect x="100000" width="100000"
    height="200000" fill="#0000ff"/></g>
</svg>)svg";

const char* const FAR_OFF = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
  <g id="bar"><rect width="1e12" height="10" fill="#ff0000"/></g>
</svg>)svg";

// A throw-away install directory with a few art files; the library reads from it.
class ArtLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so it needs a writable string that ends with them,
        // and the real path is read back from the same string.
        std::string pattern = (fs::temp_directory_path() / "qm-art-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "art");
        writeArt("BasicBtnBg", BUTTON_BG);
        writeArt("Audio_btn_icon", ICON);
        writeArt("Dot", DOT);
        writeArt("Badge", BADGE);
        // Two kinds of bad file: this one ends before its tags are closed, the next is well formed
        // but has no svg root.
        writeArt("Broken", "<svg xmlns=\"http://www.w3.org/2000/svg\"><g id=\"x\">");
        writeArt("NotSvg", "<html><body/></html>");
        writeArt("HugePlate", HUGE_PLATE);
        writeArt("FarOff", FAR_OFF);
        // The library is one instance for the whole process, so what earlier tests loaded has to
        // go first. The root is set after that, or the reset would discard it too.
        ArtLibrary::reset();
        library().setRoot(m_root.string());
    }

    void TearDown() override
    {
        ArtLibrary::reset();
        fs::remove_all(m_root);
    }

    void writeArt(const std::string& name, const std::string& svg)
    {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the library can read it. An existing file of that name is replaced,
        // which later tests use to change a symbol.
        std::ofstream(m_root / "art" / (name + ".svg")) << svg;
    }

    // Asks for the instance on every call instead of keeping a reference, because reset is called
    // between uses, also in the middle of a test.
    static ArtLibrary& library() { return ArtLibrary::instance(); }

    fs::path m_root;
};

// The bounds are in the coordinates of the symbol: x and y are compared with the child's position,
// width and height with its size.
struct ChildPlace {
    std::string name;
    Rectangle bounds;
};

TEST_F(ArtLibraryTest, NamedChildrenAreTheTopLevelGroupsWhereTheSvgDrawsThem)
{
    const ArtSymbolPtr bg = library().create("BasicBtnBg");
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->symbolName(), "BasicBtnBg");
    ASSERT_EQ(bg->numChildren(), 3);
    const ArtSymbolPtr dot = library().create("Dot");
    ASSERT_NE(dot, nullptr);

    const std::vector<std::pair<ArtSymbolPtr, ChildPlace>> cases = {
        {bg, {"border", {0, 0, 100, 40}}},
        {bg, {"grad", {2, 2, 96, 36}}},
        {bg, {"bg", {2, 2, 96, 36}}},  // placed by its own transform
        {dot, {"dot", {10, 10, 20, 20}}},
        {dot, {"ring", {8, 8, 24, 24}}},  // the stroke is part of the drawing
    };
    // The position of a child is the corner of its drawing and not 0, whether the offset comes
    // from x and y, from a transform or from a stroke. The ring starts at 10 - 2 = 8 and measures
    // 20 + 4 = 24.
    for (const auto& [symbol, place] : cases) {
        const DisplayObjectPtr child = symbol->getChildByName(place.name);
        ASSERT_NE(child, nullptr) << place.name;
        EXPECT_NEAR(child->x(), place.bounds.x, 1e-6) << place.name;
        EXPECT_NEAR(child->y(), place.bounds.y, 1e-6) << place.name;
        EXPECT_NEAR(child->width(), place.bounds.width, 1e-6) << place.name;
        EXPECT_NEAR(child->height(), place.bounds.height, 1e-6) << place.name;
    }
    // Children keep the order of the file, which is also the order of drawing: the first is at the
    // bottom.
    EXPECT_EQ(bg->getChildAt(0)->name(), "border");
    EXPECT_EQ(bg->getChildAt(2)->name(), "bg");
    EXPECT_EQ(bg->getBounds(bg.get()), (Rectangle{0, 0, 100, 40}));
}

TEST_F(ArtLibraryTest, DrawsEachChildWithItsOwnSizeAndVisibility)
{
    const ArtSymbolPtr bg = library().create("BasicBtnBg");
    ASSERT_NE(bg, nullptr);
    BitmapDataPtr picture = drawn(*bg, 100, 40);
    EXPECT_EQ(picture->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(picture->getPixel32(1, 39), 0xFF000000u);
    // The red area starts at 2 and is 96 by 36, so (2, 2) is its first pixel and (97, 37) its
    // last; at x 98 the black border shows again.
    EXPECT_EQ(picture->getPixel32(2, 2), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(97, 37), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(98, 20), 0xFF000000u);

    // The button sizes its children separately: a narrower bg shows the grad beside it, a hidden one all grad.
    bg->getChildByName("bg")->setWidth(48);
    // Starting at 2 and 48 wide, the red now ends before x 50: pixel 49 is still red and 50 is the
    // grey behind it.
    picture = drawn(*bg, 100, 40);
    EXPECT_EQ(picture->getPixel32(49, 20), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(50, 20), 0xFF808080u);
    // The tint replaces the red altogether. The grey and black samples below show that it does not
    // reach the siblings.
    bg->getChildByName("bg")->setColorTransform(ColorTransform::tint(0xFFCC00));
    picture = drawn(*bg, 100, 40);
    EXPECT_EQ(picture->getPixel32(10, 20), 0xFFFFCC00u);
    EXPECT_EQ(picture->getPixel32(50, 20), 0xFF808080u);
    EXPECT_EQ(picture->getPixel32(0, 0), 0xFF000000u);
    bg->getChildByName("bg")->setVisible(false);
    picture = drawn(*bg, 100, 40);
    EXPECT_EQ(picture->getPixel32(10, 20), 0xFF808080u);
}

TEST_F(ArtLibraryTest, FramesShowOneAtATime)
{
    const ArtSymbolPtr icon = library().create("Audio_btn_icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->totalFrames(), 2);
    EXPECT_EQ(icon->numChildren(), 3);
    EXPECT_EQ(icon->getChildAt(2)->name(), "");  // an element without an id is drawn, but has no name

    struct FrameCase {
        int requested;
        int shown;
        std::uint32_t colour;
    };
    // Requests outside 1..2 are clamped to the nearest frame: 7 shows frame 2, while 0 and -3 show
    // frame 1.
    const std::vector<FrameCase> cases = {{1, 1, 0xFF00FF00}, {2, 2, 0xFF0000FF}, {7, 2, 0xFF0000FF},
                                          {0, 1, 0xFF00FF00}, {-3, 1, 0xFF00FF00}};
    EXPECT_EQ(icon->currentFrame(), 1);
    EXPECT_TRUE(icon->getChildByName("frame1")->visible());
    EXPECT_FALSE(icon->getChildByName("frame2")->visible());
    for (const FrameCase& c : cases) {
        icon->gotoFrame(c.requested);
        EXPECT_EQ(icon->currentFrame(), c.shown) << c.requested;
        EXPECT_EQ(icon->getChildByName("frame1")->visible(), c.shown == 1) << c.requested;
        EXPECT_EQ(icon->getChildByName("frame2")->visible(), c.shown == 2) << c.requested;
        const BitmapDataPtr picture = drawn(*icon, 16, 10);
        EXPECT_EQ(picture->getPixel32(5, 5), c.colour) << c.requested;
        // x 14 lies in the unnamed bar, which belongs to no frame and so must stay visible in all
        // of them.
        EXPECT_EQ(picture->getPixel32(14, 5), 0xFF000000u) << c.requested;
    }

    const ArtSymbolPtr still = library().create("BasicBtnBg");
    EXPECT_EQ(still->totalFrames(), 1);
    // Without groups named as frames a symbol counts as one frame, so this request is clamped to 1
    // and must not hide any child.
    still->gotoFrame(2);
    EXPECT_EQ(still->currentFrame(), 1);
    EXPECT_TRUE(still->getChildByName("bg")->visible());
}

TEST_F(ArtLibraryTest, UnknownOrBrokenSymbolGivesNothingAndOneLineOfError)
{
    // Names holding a path are refused like missing ones. "../art/BasicBtnBg" would lead to a file
    // that does exist if it were simply joined to the folder.
    for (const std::string name : {"Missing", "Broken", "NotSvg", "FarOff", "../art/BasicBtnBg", "art/Dot", ""}) {
        ::testing::internal::CaptureStderr();
        const ArtSymbolPtr symbol = library().create(name);
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(symbol, nullptr) << name;
        // The message has to quote the name as it was asked for, and one line break means one
        // message per failed create.
        EXPECT_NE(error.find("\"" + name + "\""), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
    // A good symbol still loads after all the failures.
    EXPECT_NE(library().create("BasicBtnBg"), nullptr);
}

TEST_F(ArtLibraryTest, InstancesShareTheirPicturesPerScale)
{
    const ArtSymbolPtr first = library().create("BasicBtnBg");
    const ArtSymbolPtr second = library().create("BasicBtnBg");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Creating symbols makes no pictures yet; that waits for the first drawing, when the scale is
    // known.
    EXPECT_EQ(library().rasterisedCount(), 0u);

    drawn(*first, 100, 40);
    const std::size_t atOwnSize = library().rasterisedCount();
    // One picture for each of the three children. The second instance, drawn at the same scale,
    // then adds none.
    EXPECT_EQ(atOwnSize, 3u);
    drawn(*second, 100, 40);
    EXPECT_EQ(library().rasterisedCount(), atOwnSize);

    drawn(*second, 200, 80, Matrix::scaling(2, 2));
    // A new scale needs its own set, so 3 become 6. The set is made for the second instance and
    // reused by the first.
    EXPECT_EQ(library().rasterisedCount(), 2 * atOwnSize);
    drawn(*first, 200, 80, Matrix::scaling(2, 2));
    EXPECT_EQ(library().rasterisedCount(), 2 * atOwnSize);

    // Sharing pictures does not share state: what one instance hides stays on the other.
    first->getChildByName("bg")->setVisible(false);
    EXPECT_EQ(drawn(*second, 100, 40)->getPixel32(50, 20), 0xFFFF0000u);
}

TEST_F(ArtLibraryTest, DrawsSharplyAtTheDeviceScale)
{
    const ArtSymbolPtr bg = library().create("BasicBtnBg");
    ASSERT_NE(bg, nullptr);
    // A picture made at the own size and enlarged would blur the edge between border and grad.
    const BitmapDataPtr picture = drawn(*bg, 200, 80, Matrix::scaling(2, 2));
    // At twice the size the border's edge moves from 2 to 4, and the right one from 98 to 196. The
    // pixels on either side of both corners must have pure colours, with nothing mixed in between.
    EXPECT_EQ(picture->getPixel32(3, 3), 0xFF000000u);
    EXPECT_EQ(picture->getPixel32(4, 4), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(195, 75), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(196, 76), 0xFF000000u);
}

// A sheet of symbols as the program shows them: at their own size, at twice the size, with a child tinted, and
// each frame of a clip; written into the build folder to be looked at.
TEST_F(ArtLibraryTest, SheetOfSymbolsLooksRight)
{
    Sprite sheet;
    // Returns the symbol so that a caller can go on to tint a child or choose a frame. The sheet
    // holds it as a child, so it outlives the pointer that the callers drop.
    const auto place = [&](const std::string& name, double x, double y, double scale) {
        ArtSymbolPtr symbol = library().create(name);
        symbol->setPosition(x, y);
        symbol->setScale(scale);
        sheet.addChild(symbol);
        return symbol;
    };
    place("Badge", 10, 10, 1);
    place("Badge", 80, 10, 2);
    place("Badge", 210, 10, 1)->getChildByName("star")->setColorTransform(ColorTransform::tint(0x3366CC));
    place("BasicBtnBg", 10, 140, 1);
    place("BasicBtnBg", 120, 140, 1)->getChildByName("bg")->setColorTransform(ColorTransform::tint(0xFFCC00));
    place("Audio_btn_icon", 10, 190, 2);
    place("Audio_btn_icon", 60, 190, 2)->gotoFrame(2);
    // The samples below are points of a symbol taken through its place on the sheet. The star is
    // read at its own (30, 15): 10 + 30 and 10 + 15 give (40, 25), and at twice the size 80 + 60
    // and 10 + 30 give (140, 40). The two icons are both read at their own (5, 5).
    const BitmapDataPtr picture = drawn(sheet, 280, 220);

    EXPECT_EQ(picture->getPixel32(40, 25), 0xFFFFFFFFu);   // the star at its own size
    EXPECT_EQ(picture->getPixel32(140, 40), 0xFFFFFFFFu);  // and twice as large
    EXPECT_EQ(picture->getPixel32(240, 25), 0xFF3366CCu);  // tinted
    EXPECT_EQ(picture->getPixel32(170, 160), 0xFFFFCC00u);
    EXPECT_EQ(picture->getPixel32(20, 200), 0xFF00FF00u);
    EXPECT_EQ(picture->getPixel32(70, 200), 0xFF0000FFu);
    const std::vector<std::uint8_t> png = picture->encodePng();
    std::ofstream(StageHarness::outputPath("art-symbols.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

TEST_F(ArtLibraryTest, IsHitWhereItsPictureCovers)
{
    Stage stage(100, 100);
    const ArtSymbolPtr dot = library().create("Dot");
    ASSERT_NE(dot, nullptr);
    // The ring's stroke runs over the corners of the disc's box, at (11, 11) for instance, and
    // would take the hits that the misses below rely on.
    dot->getChildByName("ring")->setVisible(false);
    dot->setPosition(50, 50);
    stage.addChild(dot);
    const DisplayObjectPtr disc = dot->getChildByName("dot");

    struct HitCase {
        Point stagePoint;
        bool hitsDisc;
    };
    // The disc's bounding box runs from 60 to 80; its corners lie outside the circle.
    const std::vector<HitCase> cases = {
        {{70, 70}, true}, {{61, 70}, true}, {{79, 70}, true}, {{61, 61}, false}, {{78, 78}, false}, {{59, 70}, false},
    };
    for (const HitCase& c : cases) {
        // The hit test takes a point in the disc's own coordinates, whereas targetAt takes the
        // stage point. Both have to agree: a hit gives the child and not the symbol around it, and
        // a miss falls through to the stage.
        const Point local = disc->globalToLocal(c.stagePoint);
        EXPECT_EQ(disc->hitTestContent(local), c.hitsDisc) << c.stagePoint.x << "," << c.stagePoint.y;
        DisplayObject* target = HitTester::targetAt(stage, c.stagePoint);
        EXPECT_EQ(target, c.hitsDisc ? static_cast<DisplayObject*>(disc.get()) : &stage)
            << c.stagePoint.x << "," << c.stagePoint.y;
    }
}

// A symbol far larger than any picture the library makes is still drawn and hit, from a picture within the limit.
TEST_F(ArtLibraryTest, AHugeSymbolIsDrawnAndHitLikeAnyOther)
{
    Stage stage(100, 100);
    const ArtSymbolPtr plate = library().create("HugePlate");
    ASSERT_NE(plate, nullptr);
    // Shrinks the 200000 units to exactly the 100 of the stage, so the hit points near both
    // corners are still on the plate.
    plate->setScale(100.0 / 200000);
    stage.addChild(plate);

    // The scale is handed over once more as the matrix, since the samples at 25 and 75 need the
    // plate to fill this picture of 100 by 100.
    const BitmapDataPtr picture = drawn(*plate, 100, 100, Matrix::scaling(100.0 / 200000, 100.0 / 200000));
    EXPECT_EQ(picture->getPixel32(25, 50), 0xFFFF0000u);
    EXPECT_EQ(picture->getPixel32(75, 50), 0xFF0000FFu);
    for (const Point at : {Point{1, 1}, Point{50, 50}, Point{99, 99}})
        EXPECT_EQ(HitTester::targetAt(stage, at), plate->getChildByName("plate").get()) << at.x << "," << at.y;
    EXPECT_EQ(library().largestPictureSide(), 4096);
}

// Width and height are text because they are pasted into the SVG as they stand. The scale is the
// one drawn at, and largestSide is the longest side expected of any picture made for it.
struct PictureSideCase {
    std::string width;
    std::string height;
    double scale;
    int largestSide;
};

// However large the element and however small or large the scale it is drawn at, no picture passes 4096 a side.
TEST_F(ArtLibraryTest, PicturesKeepWithinTheSideLimitAtEveryScale)
{
    // 100 at scale 2 gives 200. 2000 at scale 4 would need 8000, so half that scale is used and
    // gives 4000. The size does not simply follow the scale downwards: 200000 at 1/64 would need
    // only 3125, and 1000000 at 1e-5 only 10, yet both are expected to get a picture of 4096.
    const std::vector<PictureSideCase> cases = {
        {"100", "40", 1, 100},
        {"100", "40", 2, 200},
        {"2000", "1000", 4, 4000},  // the next smaller step fits
        {"200000", "200000", 1.0 / 64, 4096},  // even the smallest step would not
        {"200000", "200000", 1, 4096},
        {"200000", "200000", 1000, 4096},
        {"1000", "200000", 1.0 / 64, 4096},
        {"1000000", "1000000", 1e-5, 4096},
    };
    for (const PictureSideCase& c : cases) {
        const std::string label = c.width + "x" + c.height + " at " + std::to_string(c.scale);
        // Each row writes a different "Rect", so the library starts afresh every time; neither the
        // previous symbol nor the previous largest side may carry over.
        ArtLibrary::reset();
        library().setRoot(m_root.string());
        writeArt("Rect", R"(<svg xmlns="http://www.w3.org/2000/svg"><g id="r"><rect width=")" + c.width +
                             R"(" height=")" + c.height + R"(" fill="#ff0000"/></g></svg>)");
        const ArtSymbolPtr rect = library().create("Rect");
        ASSERT_NE(rect, nullptr) << label;
        const BitmapDataPtr picture = drawn(*rect, 4, 4, Matrix::scaling(c.scale, c.scale));
        EXPECT_EQ(library().largestPictureSide(), c.largestSide) << label;
        // Keeping within the limit is not enough, something must also be drawn: the corner has to
        // be solid red even where the picture is far smaller or larger than the element on screen.
        EXPECT_EQ(picture->getPixel32(0, 0), 0xFFFF0000u) << label;
    }
}

// Sizes that no drawing has are refused where the file is read, rather than carried into the arithmetic of
// placing and rasterising.
TEST_F(ArtLibraryTest, AnElementReachingBeyondAMillionUnitsIsRefused)
{
    // Covers both directions, a position, a path and a transform. -1000001 is only one unit past
    // the limit, so the position counts and not just the size. In the last one the rectangle is a
    // mere 10 wide, and the group's scale takes it to 1e12.
    for (const std::string element :
         {R"(<rect width="1e12" height="10"/>)", R"(<rect width="10" height="1e12"/>)",
          R"(<rect x="-1000001" width="1" height="1"/>)", R"(<path d="M0 0 H1e12 V10 H0 Z"/>)",
          R"x(<g transform="scale(1e11)"><rect width="10" height="10"/></g>)x"}) {
        writeArt("FarOff", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><g id="r">)" + element +
                               "</g></svg>");
        // The file has just been replaced under the same name, so the library is emptied to make
        // it read the new one.
        ArtLibrary::reset();
        library().setRoot(m_root.string());
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(library().create("FarOff"), nullptr) << element;
        const std::string error = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(error.find("beyond 1000000 units"), std::string::npos) << error;
    }
}

// A class that gives a symbol behaviour, as the arrow button and the busy bar do.
class BehavingSymbol : public ArtSymbol {
public:
    // Building inside the constructor works because the ArtSymbol part is complete by then. A
    // constructor cannot return the outcome, so it goes out through the reference.
    explicit BehavingSymbol(bool& built) { built = ArtLibrary::instance().build(*this, "BasicBtnBg"); }
};

TEST_F(ArtLibraryTest, BuildsAClassOfItsOwnFromTheArtOnce)
{
    bool built = false;
    auto symbol = std::make_shared<BehavingSymbol>(built);
    EXPECT_TRUE(built);
    EXPECT_NE(symbol->getChildByName("grad"), nullptr);

    ::testing::internal::CaptureStderr();
    // A symbol that already has its art refuses a second build with an error and stays as it was:
    // still the three children and the name of the first, with nothing of the dot mixed in.
    EXPECT_FALSE(library().build(*symbol, "Dot"));
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(symbol->numChildren(), 3);
    EXPECT_EQ(symbol->symbolName(), "BasicBtnBg");
}

TEST_F(ArtLibraryTest, ANewRootReadsItsOwnFiles)
{
    ASSERT_NE(library().create("Dot"), nullptr);
    const fs::path other = m_root / "other";
    fs::create_directories(other / "art");
    // Stores the icon under the name "Dot", so that two frames instead of one prove the symbol
    // came from the new root and not from what was loaded before.
    std::ofstream(other / "art" / "Dot.svg") << ICON;
    library().setRoot(other.string());
    const ArtSymbolPtr dot = library().create("Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->totalFrames(), 2);
    ::testing::internal::CaptureStderr();
    // This file exists only under the old root, so finding it would mean that the library still
    // remembers or searches there. The error it prints is captured to keep it out of the test
    // output.
    EXPECT_EQ(library().create("BasicBtnBg"), nullptr);
    ::testing::internal::GetCapturedStderr();
}

}  // namespace
}  // namespace qm
