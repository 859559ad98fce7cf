/*
 * Follows the colour screen from opening to closing: what it shows, which layer it targets, what
 * it sends and when the new colours reach the avatar's state. The tests act through clicks and
 * drags on the stage, then compare the recorded events, the live layers and the character XML.
 * While the screen is open a colour is looked up on the layers of the compositor's build; after
 * closing it is looked up in the avatar's document. Layer ids link the two, since the XML knows
 * nothing of layer objects.
 */
#include "ColorScreenFixture.h"

#include "character/CharacterLayerPicker.h"
#include "character/LayerGlow.h"
#include "character/CharacterXml.h"
#include "character/ColorPicker.h"
#include "core/events/CharacterEvent.h"
#include "core/events/ColorEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"

namespace qm {
namespace {

// A spot in the palette picture's own coordinates, converted to the stage by dragOnPalette.
constexpr double SPOT_X = 40;
constexpr double SPOT_Y = 60;

class ColorScreenFlow : public ColorScreenFixture {
protected:
    // Opens the screen and gives the hair a colour from the palette; returns the colour.
    int openAndColourTheHair()
    {
        m_screen->activate();
        // The compositor is centred on the frame after opening, so a click aimed earlier could be
        // worked out from a position that is about to change.
        harness().advanceFrames(1);
        const auto point = solePointOf(*tintableLayerOf("hair", 0));
        // The function returns a value, which rules out the ASSERT macros here. Without a point
        // the failure is recorded and the click is skipped.
        EXPECT_TRUE(point);
        if (point) clickCompositor(*point);
        // Start and end are the same, so the only palette colour touched is the one at the spot.
        dragOnPalette({SPOT_X, SPOT_Y}, {SPOT_X, SPOT_Y});
        return tintableLayerOf("hair", 0)->color();
    }

    // The colour written for a layer of the slot in a character XML (-2 when there is no such layer).
    static int writtenColor(const Character::Document& state, const std::string& bodypart, int layerId)
    {
        // Takes the first layer with the id inside an object of the slot. The slot is checked
        // first, so a layer with the same id in another body part is not mistaken for it.
        for (const auto& object : CharacterXml::characterOf(*state).children(CharacterXml::OBJECT)) {
            if (object.attribute("bodypart").value() != bodypart) continue;
            for (const auto& asset : object.children(CharacterXml::ASSET))
                if (asset.attribute("id").as_int() == layerId)
                    return CharacterXml::readColor(asset.attribute("color").value());
        }
        return -2;
    }
};

TEST_F(ColorScreenFlow, OpeningShowsTheAvatarLiveAndEnlargedInTheHolder)
{
    EXPECT_EQ(Model::instance().colorPickerScrim(), m_screen);
    EXPECT_EQ(m_screen->y(), stageHeight()) << "made below the stage";
    EXPECT_FALSE(m_screen->isActive());

    // No frame is advanced between this call and the checks below, so the event, the new parent
    // and the holder's layout must all be in place when activate returns.
    m_screen->activate();
    EXPECT_TRUE(m_screen->isActive());
    EXPECT_EQ(m_sent, std::vector<std::string>{ColorEvent::SHOW_COLORIZE_SCRIM});
    EXPECT_EQ(m_builder->parent(), m_screen->holder().get());
    EXPECT_TRUE(m_builder->visible());
    EXPECT_DOUBLE_EQ(m_builder->alpha(), 1);
    const LayoutRecord pos = Model::instance().appConfig().layout("colorizerScrim/character");
    EXPECT_DOUBLE_EQ(m_screen->holder()->scaleX(), pos.number("scale"));
    // The layout holds fractions of a 990 by 600 area: an xPos of 0.5 would put the holder at x
    // 495.
    EXPECT_DOUBLE_EQ(m_screen->holder()->x(), pos.number("xPos") * 990);
    EXPECT_DOUBLE_EQ(m_screen->holder()->y(), pos.number("yPos") * 600);
    EXPECT_EQ(CharacterXml::readBodyType(CharacterXml::characterOf(*m_avatar->characterData())), 0);
    EXPECT_EQ(layersOf("hair").size(), 3u) << "the avatar's own build";

    harness().advanceFrames(1);
    // A compositor 200 wide would stand at x -100, which puts its middle on the holder's origin.
    EXPECT_DOUBLE_EQ(m_builder->x(), -m_builder->width() / 2) << "centred on the holder the next frame";
    EXPECT_DOUBLE_EQ(m_builder->y(), 0);
    // The colour target: the last layer of the last item, in document order, outside the expression, the body
    // and the skin.
    std::string lastBodypart;
    // Each match overwrites the one before, so the last one stands: with hair, shirts and pants in
    // that order the loop ends on pants.
    for (const auto& object : CharacterXml::characterOf(*m_avatar->characterData()).children(CharacterXml::OBJECT)) {
        const std::string category = object.attribute("category").value();
        if (category != "expression" && category != "bodies" && category != "skin")
            lastBodypart = object.attribute("bodypart").value();
    }
    const auto target = m_screen->currentAsset();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->item()->bodypart(), lastBodypart);
    EXPECT_EQ(target, target->item()->assets().back());
}

TEST_F(ColorScreenFlow, APickThroughTheScreenChoosesTheLayerUnderThePointer)
{
    m_screen->activate();
    harness().advanceFrames(1);
    const auto stripes = tintableLayerOf("shirts", 1);
    // The point must show the stripes themselves. Where a higher layer covered them, the click
    // would rightly choose that one.
    const auto point = solePointOf(*stripes);
    ASSERT_TRUE(point);
    clickCompositor(*point);
    EXPECT_EQ(m_screen->currentAsset(), stripes);
    // Just off the picture: the backdrop lies there, nothing is picked and the target stays.
    const Point off = m_builder->localToGlobal({-30, 40});
    harness().click(off.x, off.y);
    EXPECT_EQ(m_screen->currentAsset(), stripes);
}

// The piece the palette colours glows from the opening on, the mark follows each pick and the pointer, and
// nothing glows once the screen has closed (the glow would go into the avatar's picture).
TEST_F(ColorScreenFlow, ThePickedPieceStaysMarkedUntilTheScreenCloses)
{
    m_screen->activate();
    harness().advanceFrames(1);
    const auto opened = m_screen->currentAsset();
    ASSERT_TRUE(opened);
    // Nothing has been clicked yet, so this mark comes from the opening alone.
    EXPECT_TRUE(glows(*opened));
    const auto stripes = tintableLayerOf("shirts", 1);
    const auto point = solePointOf(*stripes);
    ASSERT_TRUE(point);
    clickCompositor(*point);
    EXPECT_TRUE(glows(*stripes));
    // The screen may already have opened on the stripes. Then the pick moves no mark and there is
    // nothing to check.
    if (opened != stripes) {
        EXPECT_FALSE(glows(*opened)) << "the mark moves";
    }
    const Point off = m_builder->localToGlobal({-30, 40});
    harness().move(off.x, off.y);
    EXPECT_TRUE(glows(*stripes)) << "the pointer has left; the mark stays";
    harness().click(*m_screen->doneBtn());
    for (const auto& layer : m_builder->characterAssets()) EXPECT_FALSE(glows(*layer));
}

// Close and done alike keep the colours; the undo afterwards goes back to the state queued before the screen
// opened, without them.
class ColorScreenLeaving : public ColorScreenFlow, public ::testing::WithParamInterface<std::string> {};

TEST_P(ColorScreenLeaving, WritesTheColoursIntoTheAvatarAndUndoReturnsToTheQueuedState)
{
    // Kept as the document itself, so the comparisons below ask for the very same document and not
    // merely one with equal content.
    const auto queued = m_avatar->undoQueue().back();
    // The id is what the XML stores, so it still finds the layer in a written document once the
    // screen has closed.
    const int hairLayer = tintableLayerOf("hair", 0)->id();
    const int color = openAndColourTheHair();
    // Rules out black and a layer without colour; otherwise the comparisons with the written state
    // would prove little.
    ASSERT_GT(color, 0);
    // Drops the event sent on opening, so the list below holds just what closing sends.
    m_sent.clear();

    harness().click(GetParam() == "done" ? *m_screen->doneBtn() : *m_screen->closeBtn());
    EXPECT_EQ(m_sent, std::vector<std::string>{ColorEvent::HIDE_COLORIZE_SCRIM});
    EXPECT_FALSE(m_screen->isActive());
    EXPECT_EQ(writtenColor(m_avatar->characterData(), "hair", hairLayer), color);
    EXPECT_EQ(CharacterXml::characterOf(*m_avatar->characterData()).child("undo").attribute("category").value(),
              std::string());
    EXPECT_NE(writtenColor(queued, "hair", hairLayer), color) << "the queued state is not touched";
    EXPECT_EQ(m_avatar->undoQueue().back(), queued);
    EXPECT_EQ(m_builder->parent(), m_screen->holder().get()) << "the compositor stays in the holder";

    m_avatar->undo();
    EXPECT_EQ(m_avatar->characterData(), queued);
    EXPECT_NE(writtenColor(m_avatar->characterData(), "hair", hairLayer), color);
}

// The parameter is both the button to click and the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Buttons, ColorScreenLeaving, ::testing::Values("close", "done"),
                         [](const auto& param) { return param.param; });

TEST_F(ColorScreenFlow, AStartOverWhileOpenWritesTheColoursBackOnceAndClosing)
{
    const int hairLayer = tintableLayerOf("hair", 0)->id();
    const int color = openAndColourTheHair();
    // Sent on the stage itself, so the screen has to close without either of its buttons being
    // clicked.
    CharacterEvent startOver(CharacterEvent::START_OVER);
    stage().dispatchEvent(startOver);
    EXPECT_FALSE(m_screen->isActive());
    EXPECT_EQ(writtenColor(m_avatar->characterData(), "hair", hairLayer), color);

    // Comparing the documents themselves shows that a second deactivate put no other one in the
    // avatar's place.
    const auto written = m_avatar->characterData();
    m_screen->deactivate();
    EXPECT_EQ(m_avatar->characterData(), written) << "a closed screen writes nothing";
}

TEST_F(ColorScreenFlow, ARedrawOfAnotherAvatarWaitsUntilTheScreenCloses)
{
    auto other = dressedAvatar(7);
    // Without hair the two avatars can be told apart by the compositor's build: three hair layers
    // mean the edited one, none would mean this one.
    other->removeCharacterItem("hair", "hair", HAIR, true);
    const int color = openAndColourTheHair();
    // Read after the opening, when the live build is the edited avatar's. Both avatars share the
    // compositor, so before that the build might be the one without hair.
    const int hairLayer = tintableLayerOf("hair", 0)->id();
    const auto pictureBefore = other->snapshot();

    // The other avatar's pictures arrive while the screen is open: it asks the compositor to redraw it.
    other->refreshBitmap(true);
    // Gives a redraw that did not wait time to happen, so the checks below would notice it.
    harness().advanceFrames(2);
    EXPECT_EQ(m_builder->parent(), m_screen->holder().get());
    EXPECT_EQ(layersOf("hair").size(), 3u) << "the live build is still the edited avatar";
    EXPECT_EQ(tintableLayerOf("hair", 0)->color(), color) << "and keeps its new colour";
    EXPECT_EQ(other->snapshot(), pictureBefore) << "the other avatar waits";

    harness().click(*m_screen->doneBtn());
    EXPECT_NE(other->snapshot(), pictureBefore) << "and redraws once the screen has closed";
    EXPECT_EQ(writtenColor(m_avatar->characterData(), "hair", hairLayer), color);
}

TEST_F(ColorScreenFlow, OnlyTheColoursChangeInTheAvatarsOwnState)
{
    // An object the compositor cannot place (its id is not in the catalogue) stays in the avatar's state.
    auto state = std::make_shared<pugi::xml_document>();
    // Makes a deep copy, so the added object does not get into the document the avatar holds now.
    state->reset(*m_avatar->characterData());
    auto stray = CharacterXml::appendObject(CharacterXml::characterOf(*state), 987654, "accessories", "back");
    CharacterXml::appendAsset(stray, {.bodypart = "back", .name = "null", .objectId = 987654, .id = 1, .color = 0,
                                      .z = 5, .file = "ZZZZZZZZZZ"});
    m_avatar->setCharacterData(state);
    const int hairLayer = tintableLayerOf("hair", 0)->id();

    const int color = openAndColourTheHair();
    harness().click(*m_screen->closeBtn());
    // The stray object has no layer in the compositor's build. A state written purely from that
    // build would lose it, so its survival shows that the colours were put into the avatar's own
    // document.
    const auto written = CharacterXml::characterOf(*m_avatar->characterData());
    EXPECT_EQ(writtenColor(m_avatar->characterData(), "hair", hairLayer), color);
    EXPECT_TRUE(written.find_child_by_attribute(CharacterXml::OBJECT, "id", "987654")) << "nothing else is dropped";
    // The ranges of children have no size, so their length is counted by walking them. Equal
    // counts mean that no object was dropped or added.
    EXPECT_EQ(std::distance(written.children(CharacterXml::OBJECT).begin(),
                            written.children(CharacterXml::OBJECT).end()),
              std::distance(CharacterXml::characterOf(*state).children(CharacterXml::OBJECT).begin(),
                            CharacterXml::characterOf(*state).children(CharacterXml::OBJECT).end()));
}

TEST_F(ColorScreenFlow, ThePaletteIconOpensTheScreen)
{
    auto icon = std::make_shared<ColorPicker>();
    stage().addChild(icon);
    icon->setPosition(90, 450);
    ASSERT_TRUE(icon->icon());
    EXPECT_TRUE(icon->icon()->useHandCursor());
    ASSERT_TRUE(icon->paletteCopy());
    EXPECT_DOUBLE_EQ(icon->paletteCopy()->scaleX(), 0);
    // The icon was given no reference to the screen, so the click alone has to bring about the
    // opening.
    harness().click(*icon->icon());
    EXPECT_TRUE(m_screen->isActive());
}

// Picking reads only what is shown, at whole pixels.
TEST_F(ColorScreenFlow, PickingSkipsHiddenAndFlattenedLayersAndReadsWholePixels)
{
    // Fills the compositor directly from the avatar's document, so picking is tested without
    // opening the screen.
    m_builder->buildFromXML(*m_avatar->characterData(), true);
    const auto stripes = tintableLayerOf("shirts", 1);
    const auto point = solePointOf(*stripes);
    ASSERT_TRUE(point);
    const auto& build = m_builder->characterAssets();
    ASSERT_EQ(CharacterLayerPicker::layerAt(build, *point), stripes);

    // Each change is taken back before the next, so a miss has a single cause: first visibility,
    // then a scale of 0.
    stripes->setVisible(false);
    EXPECT_NE(CharacterLayerPicker::layerAt(build, *point), stripes) << "hidden";
    stripes->setVisible(true);
    stripes->setScaleY(0);
    EXPECT_NE(CharacterLayerPicker::layerAt(build, *point), stripes) << "flattened to nothing";
    stripes->setScaleY(1);

    // A picture opaque to its edges: half a pixel before it is outside, the position is floored rather than
    // cut towards pixel 0; beyond it is transparent.
    const Bitmap& img = *stripes->img();
    // img() gives read access only, hence the cast. The new picture is 4 by 4 and fully opaque, so
    // a transparent answer can only come from a position outside it.
    const_cast<Bitmap&>(img).setBitmapData(std::make_shared<BitmapData>(4, 4, true, 0xFF808080));
    const double left = img.x();
    const double top = img.y();
    EXPECT_FALSE(stripes->isTransparent(left + 0.5, top + 0.5));
    // At scale 1 this is pixel -0.5: floored it becomes -1 and lies outside, while cutting towards
    // zero would give the opaque pixel 0.
    EXPECT_TRUE(stripes->isTransparent(left - 0.5, top + 0.5));
    EXPECT_TRUE(stripes->isTransparent(left + 0.5, top - 0.5));
    // Pixel 4 is the first one past the last column, which is 3.
    EXPECT_TRUE(stripes->isTransparent(left + 4.5, top + 0.5)) << "beyond the right edge";
    EXPECT_TRUE(stripes->isTransparent(left, top - 1e9)) << "far outside";
}

}  // namespace
}  // namespace qm
