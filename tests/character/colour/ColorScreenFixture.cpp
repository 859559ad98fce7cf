/*
 * Builds a stage with one compositor, a dressed avatar and the colour screen, then finds spots
 * where a single layer shows so that tests can click it and read its colour. SetUp makes the
 * compositor first, because dressing the avatar needs it, and then the screen. The probing helpers
 * read whatever build m_builder holds at the time of the call and work in the compositor's own
 * space. Points are turned into stage points only for clicks, drags and snapshots.
 */
#include "ColorScreenFixture.h"

#include "core/events/ColorEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "support/ShippedWardrobe.h"

#include <cmath>

namespace qm {

namespace {

// Upper bound on each wait for pictures, so one that never arrives ends in a failed assertion and
// not in an endless loop.
constexpr int MAX_PICTURE_FRAMES = 120;

// The alpha of the layer's own picture at a point of the compositor (0 when it is hidden or has none).
int alphaAt(const CharacterAsset& layer, const Point& compositorPoint)
{
    if (!layer.visible() || !layer.img() || !layer.img()->bitmapData()) return 0;
    const auto toLayer = layer.matrix().inverted();
    // A matrix without an inverse, such as one with a scale of 0, covers no area, so the layer
    // counts as transparent.
    if (!toLayer) return 0;
    const Point local = toLayer->map(compositorPoint);
    const Bitmap& img = *layer.img();
    // Undoes the picture's own offset and scale: with the picture at x 10 and scale 2, a local x
    // of 30 reads pixel 10. The shift leaves the top byte, the alpha from 0 to 255.
    return static_cast<int>(img.bitmapData()->getPixel32((local.x - img.x()) / img.scaleX(),
                                                         (local.y - img.y()) / img.scaleY()) >> 24);
}

}  // namespace

ColorScreenFixture::ColorScreenFixture(const std::string& environment)
    : DialogFixture(environment), m_environment(environment)
{
}

void ColorScreenFixture::SetUp()
{
    if (!ShippedWardrobe::available()) GTEST_SKIP() << "no shipped content at " << QM_DATA_DIR;
    ASSERT_TRUE(ShippedWardrobe::load(m_environment));
    m_builder = std::make_shared<CharacterBuilder>();
    m_builder->setVisible(false);
    Model::instance().setCharacterBuilder(m_builder);
    stage().addChild(m_builder);
    m_avatar = dressedAvatar(0);
    Model::instance().setCharacter(m_avatar);
    m_screen = ColorPickerScrim::create();
    stage().addChild(m_screen);
    // Stands in for the slide: y 0 brings the screen into view, and a y of the stage height puts
    // it just below the lower edge. Each event is recorded before the screen moves.
    stage().addEventListener(ColorEvent::SHOW_COLORIZE_SCRIM, *this, "show", [this](Event& event) {
        m_sent.push_back(event.type());
        m_screen->setY(0);
    });
    stage().addEventListener(ColorEvent::HIDE_COLORIZE_SCRIM, *this, "hide", [this](Event& event) {
        m_sent.push_back(event.type());
        m_screen->setY(stage().stageHeight());
    });
    for (int frame = 0; frame < MAX_PICTURE_FRAMES && !m_screen->paletteCopy(); ++frame) harness().advanceFrames(1);
    ASSERT_TRUE(m_screen->paletteCopy()) << "the palette picture arrives";
}

std::shared_ptr<Character> ColorScreenFixture::dressedAvatar(int id)
{
    auto avatar = std::make_shared<Character>();
    stage().addChild(avatar);
    avatar->setBuilder(m_builder);
    avatar->config(id);
    avatar->setBodyTypeId(0);
    avatar->setDefaultBody();
    avatar->addCharacterItem("hair", "hair", HAIR, true);
    avatar->addCharacterItem("shirts", "shirts", STRIPED_TEE, true);
    avatar->addCharacterItem("pants", "pants", 0, true);
    waitForPictures(*avatar);
    return avatar;
}

void ColorScreenFixture::waitForPictures(Character& avatar)
{
    avatar.listenForAssetLoads();
    for (int frame = 0; frame < MAX_PICTURE_FRAMES && avatar.isWaitingForPictures(); ++frame)
        harness().advanceFrames(1);
    ASSERT_FALSE(avatar.isWaitingForPictures()) << "the pictures arrive";
}

std::vector<CharacterAssetPtr> ColorScreenFixture::layersOf(const std::string& bodypart) const
{
    std::vector<CharacterAssetPtr> layers;
    for (const auto& layer : m_builder->characterAssets())
        if (layer->item() && layer->item()->bodypart() == bodypart) layers.push_back(layer);
    return layers;
}

CharacterAssetPtr ColorScreenFixture::tintableLayerOf(const std::string& bodypart, int tintGroup) const
{
    for (const auto& layer : layersOf(bodypart))
        if (layer->isTintable() && layer->tintGroup() == tintGroup) return layer;
    return nullptr;
}

std::optional<Point> ColorScreenFixture::solePointOf(const CharacterAsset& layer) const
{
    const auto& build = m_builder->characterAssets();
    // One pixel with any alpha at all in the 5 by 5 block is enough, so even a faint edge of a
    // higher layer rules the spot out.
    const auto coversAround = [&](const CharacterAsset& other, double x, double y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (alphaAt(other, {x + dx, y + dy}) > 0) return true;
        return false;
    };
    // All 25 samples must have alpha 255, which keeps the spot away from soft edges where colours
    // underneath would mix in.
    const auto opaqueAround = [&](double x, double y) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (alphaAt(layer, {x + dx, y + dy}) < 255) return false;
        return true;
    };
    const Rectangle area = m_builder->getBounds(m_builder.get());
    // Samples pixel centres on a grid with steps of 3: an area starting at y -2.3 is tried at
    // -1.5, 1.5, 4.5 and so on. The first spot that qualifies is returned.
    for (double y = std::ceil(area.y) + 0.5; y < area.y + area.height; y += 3) {
        for (double x = std::ceil(area.x) + 0.5; x < area.x + area.width; x += 3) {
            if (!opaqueAround(x, y)) continue;
            bool covered = false;
            // Turns true once the loop has passed the layer itself. Entries before it in the build
            // lie underneath and cannot hide it, so they are not tested.
            bool above = false;
            for (const auto& other : build) {
                if (other.get() == &layer) {
                    above = true;
                    continue;
                }
                if (above && coversAround(*other, x, y)) covered = true;
            }
            if (!covered) return Point{x, y};
        }
    }
    return std::nullopt;
}

std::uint32_t ColorScreenFixture::stageColorAt(const Point& compositorPoint)
{
    // The conversion takes in the position and scale of the holder the compositor sits in, so a
    // point found in compositor space stays usable after the screen has moved or enlarged it.
    const Point onStage = m_builder->localToGlobal(compositorPoint);
    return harness().snapshot()->getPixel32(onStage.x, onStage.y) & 0xFFFFFF;
}

Point ColorScreenFixture::paletteToStage(double x, double y) const
{
    return m_screen->palette()->localToGlobal({x, y});
}

void ColorScreenFixture::clickCompositor(const Point& compositorPoint)
{
    const Point onStage = m_builder->localToGlobal(compositorPoint);
    harness().click(onStage.x, onStage.y);
}

void ColorScreenFixture::dragOnPalette(const Point& from, const Point& to)
{
    // Both ends are fixed before the swipe starts. Equal ends make it a press and release on a
    // single spot.
    const Point start = paletteToStage(from.x, from.y);
    const Point end = paletteToStage(to.x, to.y);
    harness().swipe(start, end, 4);
}

}  // namespace qm
