/*
 * Works on the compositor itself: placing an item that is not in the catalogue, and finding the
 * layer under a point for colouring. SetUp dresses the avatar, loads the pictures and only then
 * builds the layers from the avatar's state, because picking depends on opaque pixels. The tests
 * then read the layer list of m_builder, sample the avatar's bitmap, or move and click the pointer
 * through the harness.
 */
#include "AvatarFixture.h"

#include "character/CharacterLayerPicker.h"
#include "character/LayerGlow.h"

#include <algorithm>

namespace qm {
namespace {

// The compositor's direct placement of an item outside the catalogue, and the pointer picking of the colour
// screen, on a loaded default body wearing the tee.
class CompositorExtras : public AvatarFixture {
protected:
    // In the order getPixel32 uses, alpha first: FF means opaque, so the drawn pixel can be
    // compared exactly, with nothing beneath showing through.
    static constexpr std::uint32_t BROW_INK = 0xFF2B2233;

    void SetUp() override
    {
        AvatarFixture::SetUp();
        if (IsSkipped()) return;
        m_avatar->setDefaultBody();
        m_avatar->addCharacterItem("shirts", "shirts", 0, true);
        m_avatar->listenForAssetLoads();
        loadAllPictures();
        m_builder->buildFromXML(*m_avatar->characterData(), true);
    }

    // A forum face: an expression outside the catalogue (item id -1) with one layer at z 50.
    CharacterItemPtr forumFace()
    {
        auto item = std::make_shared<CharacterItem>();
        item->config("expression", "expression", 400, -1, 0);
        // The object id repeats the 400 given to config, so the layer and its item name the same
        // object.
        item->addAsset(CharacterAssetFields{.url = std::string(BASE_URL) + "FS/Q0EX01L000_FS.png",
                                            .fileBase = "Q0EX01L000",
                                            .id = 4000,
                                            .objectId = 400,
                                            .zIndex = 50});
        return item;
    }

    // Gives one entry per layer, not per item, so a slot whose item has several layers appears
    // several times.
    std::vector<std::string> slotsInBuild() const
    {
        std::vector<std::string> slots;
        for (const auto& layer : m_builder->characterAssets()) slots.push_back(layer->item()->bodypart());
        return slots;
    }

    // The tee has more than one layer, and the tintable test picks its fill rather than its
    // outline. The result is null when no such layer is in the build, so callers check it first.
    CharacterAssetPtr teeFill() const
    {
        for (const auto& layer : m_builder->characterAssets())
            if (layer->item()->bodypart() == "shirts" && layer->isTintable()) return layer;
        return nullptr;
    }
};

TEST_F(CompositorExtras, ADirectItemReplacesTheItemOfItsSlotAndKeepsTheZOrder)
{
    const auto face = forumFace();
    const auto expression = std::find_if(m_builder->characterAssets().begin(), m_builder->characterAssets().end(),
                                         [](const auto& layer) { return layer->item()->bodypart() == "expression"; });
    ASSERT_NE(expression, m_builder->characterAssets().end());
    // Copied out of the list before the direct placement changes it; the iterator must not be used
    // after that call.
    const CharacterAssetPtr replaced = *expression;

    m_builder->setCharacterItemDirect(face);
    const auto& build = m_builder->characterAssets();
    // Exactly one: the new layer is in the build and was not added twice.
    EXPECT_EQ(std::count(build.begin(), build.end(), face->assets().front()), 1);
    EXPECT_EQ(replaced->parent(), nullptr) << "the catalogue face is taken out";
    const auto slots = slotsInBuild();
    EXPECT_EQ(std::count(slots.begin(), slots.end(), "expression"), 1);
    // Layers of equal z may stand in either order; only a layer below its predecessor's z fails.
    EXPECT_TRUE(std::is_sorted(build.begin(), build.end(),
                               [](const auto& a, const auto& b) { return a->zIndex() < b->zIndex(); }));
    // The list and the child list must run in step, since child order decides what is drawn on
    // top. Sorting one without the other would leave the picture wrong.
    for (std::size_t i = 0; i < build.size(); ++i)
        EXPECT_EQ(m_builder->getChildIndex(build[i].get()), static_cast<int>(i));
    EXPECT_TRUE(m_fake->last().isOpen()) << "its picture is on the way";
}

TEST_F(CompositorExtras, TheAvatarDrawsTheExtraItemOnceItsPictureHasCome)
{
    const auto face = forumFace();
    m_avatar->setCharacterItemDirect(face);
    m_avatar->listenForAssetLoads();
    // Placing the face starts a load that has not been answered yet, so the avatar reports waiting
    // and the pixel below must still lack the brow.
    EXPECT_TRUE(m_avatar->isWaitingForPictures());
    // The forum face frowns: the inner end of its left brow lies on the bare forehead of the catalogue's
    // happy face, at (75, 86) of the picture.
    EXPECT_NE(m_avatar->snapshot()->bitmapData()->getPixel32(75, 86), BROW_INK) << "no brow before its picture";
    loadAllPictures();
    // The face is handed over again with the refresh, now that its picture is there to be drawn.
    m_avatar->refreshBitmap(true, face);
    EXPECT_EQ(m_avatar->snapshot()->bitmapData()->getPixel32(75, 86), BROW_INK) << "the forum face's brow";
}

TEST_F(CompositorExtras, PickingFindsTheFirstTintableOpaqueLayerAndPassesOverTheBody)
{
    // Three points cover the three outcomes: a tintable opaque layer, opaque layers that take no
    // colour, and no opaque layer at all. The last two both give null.
    const auto fill = teeFill();
    ASSERT_TRUE(fill);
    // Where the tee is opaque: its outline above is transparent there, so the pick goes through it.
    EXPECT_EQ(CharacterLayerPicker::layerAt(m_builder->characterAssets(), {100, 200}), fill);
    EXPECT_EQ(CharacterLayerPicker::layerAt(m_builder->characterAssets(), {100, 95}), nullptr)
        << "the face: body and expression take no colour";
    EXPECT_EQ(CharacterLayerPicker::layerAt(m_builder->characterAssets(), {2, 2}), nullptr) << "nothing there";
}

TEST_F(CompositorExtras, ThePointerHighlightsAndAClickChoosesTheColourTarget)
{
    m_builder->enableMouse();
    m_builder->setVisible(true);
    // Starts without a target, so the null after the click on the body and the fill after the
    // click on the tee can only come from those clicks.
    m_builder->setColorTarget(nullptr);
    const auto fill = teeFill();
    ASSERT_TRUE(fill);

    m_harness->move(100, 200);
    // The hover is checked after a frame has run, both when the pointer comes onto the tee and
    // when it goes over to the face.
    m_harness->advanceFrames(1);
    EXPECT_TRUE(glows(*fill));
    EXPECT_TRUE(m_harness->input().handCursor());
    m_harness->move(100, 95);
    m_harness->advanceFrames(1);
    EXPECT_FALSE(glows(*fill));
    EXPECT_FALSE(m_harness->input().handCursor());
    m_harness->click(100, 95);
    EXPECT_EQ(m_builder->colorTarget(), nullptr) << "a click on the body picks nothing";

    // The click has to bring the pointer back from the face to the tee, choose the fill as target
    // and still leave it without a glow.
    m_harness->click(100, 200);
    EXPECT_EQ(m_builder->colorTarget(), fill);
    EXPECT_FALSE(glows(*fill)) << "no screen holds the compositor: a picked layer is not marked";

    m_harness->move(100, 200);
    // No frame runs between these two moves or before the check, so a pointer that leaves at once
    // must not leave a glow behind.
    m_harness->move(980, 590);
    EXPECT_FALSE(glows(*fill)) << "rolled out";
}

}  // namespace
}  // namespace qm
