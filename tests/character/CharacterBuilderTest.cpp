/*
 * Dresses a character through one builder and checks the outcome as a list of layers, as XML
 * written back and as pixels of the composed picture. Tests turn pairs of slot and item number
 * into character XML, let the builder place the items, then compare its layers with those of the
 * catalogue. Both sides hold the same layer objects, so a tint, mask or parent left on a layer by
 * one build can be seen from the catalogue and in the next build. Pixels can be read only after
 * the pictures have been delivered, which buildLoaded takes care of and plain build does not. The
 * parameterised suites run one scenario over a table of rows, each holding its input and the
 * expected result.
 */
#include "CharacterFixture.h"
#include "FixtureCatalogue.h"

#include "character/CharacterXml.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/CarouselEvent.h"
#include "platform/display/ColorMatrixFilter.h"
#include "platform/tween/ColorAdjustment.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace qm {
namespace {

using F = FixtureCatalogue;
using ::testing::ElementsAre;

// Pixels are compared as whole numbers, so a cut or empty spot must have zero colour bits as well
// as zero alpha.
constexpr std::uint32_t TRANSPARENT = 0;

std::uint32_t opaque(std::uint32_t rgb)
{
    // Catalogue colours carry no alpha while probed pixels do, so 0x808080 has to become
    // 0xFF808080 before the two can be compared.
    return 0xFF000000 | rgb;
}

pugi::xml_document parse(const std::string& text)
{
    pugi::xml_document document;
    // EXPECT is used because ASSERT can only stand in a function returning void. On malformed text
    // the test is marked failed, the text is printed and the run goes on with whatever was parsed.
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    return document;
}

bool hasObjectOf(const pugi::xml_node& document, const std::string& bodypart)
{
    // Only direct children of the character node count. A missing attribute reads as an empty
    // string in pugixml, so such an object matches no named slot.
    for (const auto& object : CharacterXml::characterOf(document).children("object"))
        if (object.attribute("bodypart").value() == bodypart) return true;
    return false;
}

class CharacterBuilderTest : public CharacterFixture {
protected:
    // The default outfit: body, underwear, skin, expression.
    static std::vector<std::pair<int, int>> basics(int bodyType)
    {
        // The item number of the body equals the body type, so basics(2) starts with {BODIES, 2};
        // the other three slots take their item 0.
        return {{F::BODIES, bodyType}, {F::UNDERWEAR, 0}, {F::SKIN, 0}, {F::EXPRESSION, 0}};
    }
    static std::vector<std::pair<int, int>> with(int bodyType, std::vector<std::pair<int, int>> extra)
    {
        auto objects = basics(bodyType);
        // Extras go behind the four basics, so with(0, {{HAIR, 0}}) gives five pairs with the hair
        // last. Tests that need another order write out the whole list.
        objects.insert(objects.end(), extra.begin(), extra.end());
        return objects;
    }
    void build(const std::string& xml, bool silent = true)
    {
        // The document ends with this call, so nothing that runs later may rely on its nodes. No
        // pictures are delivered here.
        const auto document = parse(xml);
        m_builder->buildFromXML(document, silent);
    }
    bool worn(const std::string& bodypart) const
    {
        // The list is fetched once because begin and end must come from the same container.
        const auto slots = wornSlots();
        return std::find(slots.begin(), slots.end(), bodypart) != slots.end();
    }
};

TEST_F(CharacterBuilderTest, ANewAvatarsTemplateBuildsNothing)
{
    m_builder->buildFromXML(*CharacterXml::newCharacter(0));
    EXPECT_TRUE(m_builder->characterAssets().empty());
    EXPECT_EQ(m_builder->numChildren(), 0);
}

TEST_F(CharacterBuilderTest, LayersAreStackedByZAndTheChildrenFollowTheBuild)
{
    build(characterXml(0, with(0, {{F::HAIR, 0}, {F::SHIRTS, 1}})));

    // The list given to characterXml names the body first and the hair fifth, yet the hair comes
    // out below the body: position follows z, not the order of the objects.
    EXPECT_THAT(wornSlots(), ElementsAre("skin", "hair", "bodies", "underwear", "shirts", "expression"));
    const auto& layers = m_builder->characterAssets();
    // The comparison is strict, so neighbouring layers with equal z still count as sorted.
    EXPECT_TRUE(std::is_sorted(layers.begin(), layers.end(),
                               [](const auto& a, const auto& b) { return a->zIndex() < b->zIndex(); }));
    // The counts agree because nothing in this outfit is masked; mask copies are children of the
    // builder too. ASSERT keeps the loop below from asking for children that are not there.
    ASSERT_EQ(m_builder->numChildren(), static_cast<int>(layers.size()));
    for (std::size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(m_builder->getChildAt(static_cast<int>(i)), layers[i]);
}

TEST_F(CharacterBuilderTest, TheBuildStaysHiddenAndSharesTheCatalogueLayers)
{
    build(characterXml(0, basics(0)));
    EXPECT_FALSE(m_builder->visible());
    // This compares identity, not content: the builder places the catalogue's own layer. Whatever
    // a build sets on it must therefore be undone when the layer leaves.
    EXPECT_EQ(m_builder->characterAssets().front(), item(0, "skin", "skin", 0)->assets().front());
}

// --- the underwear rule -------------------------------------------------------------------------------------

struct Placement {
    // Must be SHIRTS or PANTS, the two keys of the lookup table in the test; the lookup throws for
    // others.
    int slot;
    // True puts item 0 of the slot on, false takes it off.
    bool select;
};

struct UnderwearCase {
    const char* name;
    int bodyType;
    // The outfit before the first placement. It may lack underwear, which shows whether taking
    // something off adds it.
    std::vector<std::pair<int, int>> start;
    std::vector<Placement> placements;
    // Expected after the last placement, both in the XML and on the built character.
    bool underwearWorn;
};

class UnderwearRuleTest : public CharacterBuilderTest, public ::testing::WithParamInterface<UnderwearCase> {};

TEST_P(UnderwearRuleTest, ShirtsAndPantsTouchTheUnderwearOnlyOnBodyTypeTwo)
{
    const UnderwearCase& c = GetParam();
    static const std::map<int, std::pair<const char*, const char*>> slots = {
        {F::SHIRTS, {"shirts", "shirts"}}, {F::PANTS, {"pants", "pants"}}};
    auto xml = parse(characterXml(c.bodyType, c.start));
    CharacterXml::Document result;
    for (const Placement& placement : c.placements) {
        const auto& [category, bodypart] = slots.at(placement.slot);
        // The first placement starts from the parsed outfit and each later one from the document
        // the previous one returned, so the steps add up. The node points into the old result,
        // which stays alive until the call has returned its replacement.
        const pugi::xml_node from = result ? pugi::xml_node(*result) : pugi::xml_node(xml);
        result = placement.select ? m_builder->addCharacterItem(from, c.bodyType, category, bodypart, 0)
                                  : m_builder->removeCharacterItem(from, c.bodyType, category, bodypart, 0);
    }
    // Stops before the result is dereferenced; a row with no placements would end here as well.
    ASSERT_TRUE(result);
    EXPECT_EQ(hasObjectOf(*result, "underwear"), c.underwearWorn);
    // The XML was edited without being built, so the builder now has to reach the same answer from
    // the finished document.
    m_builder->buildFromXML(*result);
    EXPECT_EQ(worn("underwear"), c.underwearWorn);
}

// In shirtOffWhilePantsAreWorn the shirt takes the underwear off, the pants go on, and taking the
// shirt off does not bring the underwear back because the pants still cover it. The last row
// starts without underwear on body type 1 and must end without it. Row names become test names, so
// they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnderwearRuleTest,
    ::testing::Values(
        UnderwearCase{"shirtTakesItOff", 2, {{F::BODIES, 2}, {F::UNDERWEAR, 0}}, {{F::SHIRTS, true}}, false},
        UnderwearCase{"pantsTakeItOff", 2, {{F::BODIES, 2}, {F::UNDERWEAR, 0}}, {{F::PANTS, true}}, false},
        UnderwearCase{"shirtOffWithoutPantsPutsItBack", 2, {{F::BODIES, 2}, {F::UNDERWEAR, 0}},
                      {{F::SHIRTS, true}, {F::SHIRTS, false}}, true},
        UnderwearCase{"pantsOffWithoutShirtPutItBack", 2, {{F::BODIES, 2}, {F::UNDERWEAR, 0}},
                      {{F::PANTS, true}, {F::PANTS, false}}, true},
        UnderwearCase{"shirtOffWhilePantsAreWorn", 2, {{F::BODIES, 2}, {F::UNDERWEAR, 0}},
                      {{F::SHIRTS, true}, {F::PANTS, true}, {F::SHIRTS, false}}, false},
        UnderwearCase{"otherBodyTypeKeepsItUnderShirtAndPants", 0, {{F::BODIES, 0}, {F::UNDERWEAR, 0}},
                      {{F::SHIRTS, true}, {F::PANTS, true}}, true},
        UnderwearCase{"otherBodyTypeTakingOffChangesNothing", 1, {{F::BODIES, 1}},
                      {{F::SHIRTS, true}, {F::SHIRTS, false}}, false}),
    [](const auto& param) { return std::string(param.param.name); });

// --- one item per slot --------------------------------------------------------------------------------------

TEST_F(CharacterBuilderTest, ASecondHairStyleReplacesTheFirstWhichLosesItsTint)
{
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 0}})));
    const auto shortHair = item(0, "hair", "hair", 0);
    // Makes sure there is a tint to lose; without it the NO_COLOR check below could pass on hair
    // that was never coloured.
    ASSERT_EQ(shortHair->assets().front()->color(), static_cast<int>(F::SHORT_HAIR));

    m_builder->setCharacterItem(0, "hair", "hair", 1);

    const auto slots = wornSlots();
    EXPECT_EQ(std::count(slots.begin(), slots.end(), "hair"), 1);
    EXPECT_EQ(m_builder->characterAssets().back()->item(), item(0, "hair", "hair", 1));
    // The replaced layers live on in the catalogue, so a tint or parent left on them would turn up
    // the next time this hair is worn. The stored colour and the picture's transform are checked
    // separately, since one could be reset without the other.
    for (const auto& layer : shortHair->assets()) {
        EXPECT_EQ(layer->color(), CharacterAsset::NO_COLOR);
        EXPECT_TRUE(layer->img()->colorTransform().isIdentity());
        EXPECT_EQ(layer->parent(), nullptr);
    }
}

TEST_F(CharacterBuilderTest, TheColourTargetIsTheLastLayerOfTheLastItemOutsideBodyExpressionAndSkin)
{
    build(characterXml(0, with(0, {{F::SHIRTS, 0}})));
    EXPECT_EQ(m_builder->colorTarget(), item(0, "shirts", "shirts", 0)->assets().back());
    // The expression is now the item placed last, yet the target stays on the shirt. The hair
    // placed after it does take the target over.
    m_builder->setCharacterItem(0, "expression", "expression", 1);
    EXPECT_EQ(m_builder->colorTarget(), item(0, "shirts", "shirts", 0)->assets().back());
    m_builder->setCharacterItem(0, "hair", "hair", 1);
    EXPECT_EQ(m_builder->colorTarget(), item(0, "hair", "hair", 1)->assets().back());
}

TEST_F(CharacterBuilderTest, TakingOffAnItemThatIsNotWornChangesNothing)
{
    const auto xml = parse(characterXml(0, with(0, {{F::HAIR, 0}}), "Pat"));
    m_builder->buildFromXML(xml);
    const std::string before = m_builder->generateXML(0, "Pat");

    // Hair 1 is asked for while hair 0 is worn, so removal has to match the item and not just the
    // slot.
    const auto after = m_builder->removeCharacterItem(xml, 0, "hair", "hair", 1);

    // The comparison is on text, so removal must write in the same form as generateXML, with the
    // same name and body type.
    EXPECT_EQ(CharacterXml::text(*after), before);
    EXPECT_TRUE(worn("hair"));
}

TEST_F(CharacterBuilderTest, WearingOnXmlKeepsTheNameAndWritesTheNewItem)
{
    // The ampersand has to be escaped in the text and come back as a single character.
    const auto xml = parse(characterXml(0, basics(0), "Pat & Co"));
    // Category and slot differ here, unlike for hair or shirts: hats are a slot within
    // accessories.
    const auto after = m_builder->addCharacterItem(xml, 0, "accessories", "hats", 1);
    const auto character = CharacterXml::characterOf(*after);
    EXPECT_STREQ(character.attribute("name").value(), "Pat & Co");
    EXPECT_TRUE(hasObjectOf(*after, "hats"));
}

// --- masks and hands in the composed pixels -----------------------------------------------------------------

TEST_F(CharacterBuilderTest, AHatWithAMaskClipsEveryHairLayerByACopyOfItsMask)
{
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 0}, {F::HATS, 0}})));

    EXPECT_EQ(probe(10, 0), TRANSPARENT) << "hair above the cap is cut";
    EXPECT_EQ(probe(5, 5), opaque(F::SHORT_HAIR)) << "hair below the brim stays";
    EXPECT_EQ(probe(10, 2), opaque(F::CAP));
    const auto& masks = m_builder->characterHairMasks();
    const auto hair = item(0, "hair", "hair", 0);
    // One entry for each hair layer, in the layers' own order; ASSERT guards the indexing in the
    // loop.
    ASSERT_EQ(masks.size(), hair->assets().size());
    for (std::size_t i = 0; i < masks.size(); ++i) {
        EXPECT_EQ(masks[i].layer, hair->assets()[i]);
        EXPECT_EQ(masks[i].layer->mask(), masks[i].copy.get());
        // The copy is a child of the builder but hidden, so it cuts the hair without being painted
        // itself.
        EXPECT_FALSE(masks[i].copy->visible());
        EXPECT_EQ(masks[i].copy->parent(), m_builder.get());
    }
}

TEST_F(CharacterBuilderTest, TheSameHairWithoutTheHatIsWhole)
{
    // The hat is worn first on purpose: the second build reuses the same hair layers, so a mask
    // left on them would still cut the pixel probed below.
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 0}, {F::HATS, 0}})));
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 0}})));

    EXPECT_EQ(probe(10, 0), opaque(F::SHORT_HAIR));
    EXPECT_TRUE(m_builder->characterHairMasks().empty());
    for (const auto& layer : item(0, "hair", "hair", 0)->assets()) EXPECT_EQ(layer->mask(), nullptr);
}

TEST_F(CharacterBuilderTest, AMaskWhosePictureHasNotArrivedClipsNothingYet)
{
    // No picture has arrived, so there is no mask shape to copy yet. The hat also stands before
    // the hair, so the mask has to reach an item placed after it.
    build(characterXml(0, with(0, {{F::HATS, 0}, {F::HAIR, 0}})));
    EXPECT_TRUE(m_builder->characterHairMasks().empty());
    deliverPictures();
    build(characterXml(0, with(0, {{F::HATS, 0}, {F::HAIR, 0}})));
    // Two entries, one for each layer of this hair, appear once the outfit is built again with its
    // pictures present.
    EXPECT_EQ(m_builder->characterHairMasks().size(), 2u);
}

TEST_F(CharacterBuilderTest, ALayerThatLeavesTheBuildLosesItsMask)
{
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 0}, {F::HATS, 0}})));
    const auto shortHair = item(0, "hair", "hair", 0);

    m_builder->setCharacterItem(0, "hair", "hair", 1);

    for (const auto& layer : shortHair->assets()) EXPECT_EQ(layer->mask(), nullptr);
    EXPECT_TRUE(m_builder->characterHairMasks().empty());
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 0}})));
    EXPECT_EQ(probe(10, 0), opaque(0x808080)) << "no released copy clips it later (and its tint has gone)";
}

TEST_F(CharacterBuilderTest, ALayerThatADirectItemTakesOutLosesItsMaskCopy)
{
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 0}, {F::HATS, 0}})));
    ASSERT_EQ(m_builder->characterHairMasks().size(), 2u);
    // This item is made by hand and is not in the catalogue, so it goes in through
    // setCharacterItemDirect instead of by number. It claims the hair slot and so pushes out the
    // masked hair.
    auto wig = std::make_shared<CharacterItem>();
    wig->config("hair", "hair", 777, -1, 0);
    wig->addAsset(CharacterAssetFields{.url = std::string(BASE_URL) + "FS/F0HR01L000_FS.png",
                                       .fileBase = "F0HR01L000",
                                       .id = 7770,
                                       .objectId = 777,
                                       .zIndex = 56});

    m_builder->setCharacterItemDirect(wig);
    // Delivery has to come between placing and probing, as the wig has no pixels to read before
    // its picture arrives.
    deliverPictures();

    EXPECT_TRUE(m_builder->characterHairMasks().empty());
    // Mask copies count as children but not as layers, so two copies left behind would make the
    // first number larger by two.
    EXPECT_EQ(m_builder->numChildren(), static_cast<int>(m_builder->characterAssets().size()))
        << "no mask copy of a layer gone is left in the compositor";
    EXPECT_EQ(probe(10, 0), opaque(0x808080)) << "the wig is placed whole";
}

TEST_F(CharacterBuilderTest, ClearingReleasesEveryMaskAndEmptiesTheCompositor)
{
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 0}, {F::HATS, 0}, {F::SHIRTS, 0}, {F::HAND, 0}})));
    // A copy of the list, taken before clear empties the builder's own, so that the released
    // layers can still be examined.
    const auto layers = m_builder->characterAssets();
    ASSERT_FALSE(m_builder->characterShirtMasks().empty());

    m_builder->clear();

    EXPECT_EQ(m_builder->numChildren(), 0);
    EXPECT_TRUE(m_builder->characterAssets().empty());
    EXPECT_TRUE(m_builder->characterHairMasks().empty());
    EXPECT_TRUE(m_builder->characterShirtMasks().empty());
    for (const auto& layer : layers) EXPECT_EQ(layer->mask(), nullptr);
}

struct HandCase {
    const char* name;
    int handItem;  // -1: none
    // Stated for each row rather than derived from handItem, because item 1 fills the hand slot
    // without being held.
    bool holding;
};

class HeldItemTest : public CharacterBuilderTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HeldItemTest, AHeldItemShowsTheHoldingHandsAndClipsTheShirtByItsOwnMask)
{
    const HandCase& c = GetParam();
    // No skin object is included, so the hands keep the plain white of their pictures.
    std::vector<std::pair<int, int>> objects = {{F::BODIES, 0}, {F::SHIRTS, 0}};
    if (c.handItem >= 0) objects.push_back({F::HAND, c.handItem});
    buildLoaded(characterXml(0, objects));

    // The two probes in row 13 look at the two hand poses, at x 18 and x 1; exactly one of them
    // may show.
    EXPECT_EQ(probe(18, 13), c.holding ? opaque(F::WHITE) : TRANSPARENT) << "holding hands";
    EXPECT_EQ(probe(1, 13), c.holding ? TRANSPARENT : opaque(F::WHITE)) << "empty hands";
    EXPECT_EQ(probe(14, 10), c.holding ? TRANSPARENT : opaque(F::TEE)) << "right half of the shirt";
    EXPECT_EQ(probe(5, 10), opaque(F::TEE)) << "left half of the shirt; the mask layer itself never shows";
    EXPECT_EQ(m_builder->characterShirtMasks().size(), c.holding ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldItemTest,
                         ::testing::Values(HandCase{"held", 0, true}, HandCase{"notHeld", 1, false},
                                           HandCase{"none", -1, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CharacterBuilderTest, AHandItemBeforeTheBodyBuildsTheSameHands)
{
    buildLoaded(characterXml(0, {{F::HAND, 0}, {F::SHIRTS, 0}, {F::BODIES, 0}}));
    // Both outfits go through the same builder and share layers, so the first picture has to be
    // taken before the second build.
    const auto handFirst = compose();
    buildLoaded(characterXml(0, {{F::BODIES, 0}, {F::SHIRTS, 0}, {F::HAND, 0}}));
    const auto bodyFirst = compose();

    // Fixed pixels come first, because two pictures that are wrong in the same way would still
    // match each other below.
    EXPECT_EQ(handFirst->getPixel32(18, 13), opaque(F::WHITE));
    EXPECT_EQ(handFirst->getPixel32(1, 13), TRANSPARENT);
    EXPECT_EQ(handFirst->getPixel32(14, 10), TRANSPARENT);
    for (int y = 0; y < F::SIZE; ++y)
        for (int x = 0; x < F::SIZE; ++x)
            ASSERT_EQ(handFirst->getPixel32(x, y), bodyFirst->getPixel32(x, y)) << x << "," << y;
}

// --- skin tone ------------------------------------------------------------------------------------------------

class SkinToneTest : public CharacterBuilderTest, public ::testing::WithParamInterface<int> {};

TEST_P(SkinToneTest, TheSkinObjectColorizesEveryLayerOfTheBody)
{
    const int tone = GetParam() == 0 ? static_cast<int>(F::PEACH) : static_cast<int>(F::COCOA);
    // The skin stands before the body, so its tone has to reach layers that are placed later.
    buildLoaded(characterXml(1, {{F::SKIN, GetParam()}, {F::BODIES, 1}}));

    const ColorMatrixFilter expected(
        ColorAdjustment{static_cast<std::uint32_t>(tone), 1, 1.3}.matrix());
    // The expected tone is the filter applied to white, because the body's pictures are white.
    const std::uint32_t want = expected.apply(0xFFFFFFFF);
    const std::uint32_t got = probe(10, 12);
    // Channels are compared one by one, alpha included, to allow a rounding difference of 1 in
    // each. On the packed number a difference of 1 in red would already be 0x10000.
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1) << shift;
    for (const auto& layer : item(1, "bodies", "bodies", 1)->assets()) EXPECT_EQ(layer->color(), tone);
    EXPECT_EQ(probe(0, 0), TRANSPARENT) << "the skin layer itself never shows";
}

INSTANTIATE_TEST_SUITE_P(Tones, SkinToneTest, ::testing::Values(0, 1));

// Rebuilding keeps what stays the same and changes what does not: every build shows its own tone.
TEST_F(CharacterBuilderTest, EachRebuildShowsTheToneOfItsOwnSkinObject)
{
    const auto shown = [this](int skin) {
        buildLoaded(characterXml(1, {{F::SKIN, skin}, {F::BODIES, 1}}));
        return probe(10, 12);
    };
    const std::uint32_t peach = shown(0);
    const std::uint32_t cocoa = shown(1);
    // Without two distinct tones the repeats below would prove nothing.
    EXPECT_NE(peach, cocoa);
    // The same tone twice and then a return to the first one: a tone laid over the previous one,
    // instead of replacing it, would change these pixels.
    EXPECT_EQ(shown(1), cocoa);
    EXPECT_EQ(shown(0), peach);
    for (const auto& layer : item(1, "bodies", "bodies", 1)->assets()) EXPECT_EQ(layer->color(), F::PEACH);
}

// --- notices --------------------------------------------------------------------------------------------------

class NoticeLog : public ListenerOwner {
public:
    // Has to be created before the build it observes, since it hears only what is sent after it
    // has registered.
    explicit NoticeLog(Stage& stage)
    {
        stage.addEventListener(CarouselEvent::SET_CAROUSEL_ITEM, this, &NoticeLog::heard);
    }
    void heard(CarouselEvent& e)
    {
        // One line per notice, in the order heard: body type, category number, slot, item number,
        // object id. Hair 1 on body type 2 starts with "2 3 hair 1".
        lines.push_back(std::to_string(e.bodyTypeId()) + " " + std::to_string(e.category()) + " " + e.bodypart() +
                        " " + std::to_string(e.itemId()) + " " + std::to_string(e.objectId()));
    }
    std::vector<std::string> lines;
};

TEST_F(CharacterBuilderTest, ABuildThatIsNotSilentTellsTheCarouselsOfEveryPlacedObjectInOrder)
{
    NoticeLog log(m_harness.stage());
    build(characterXml(2, {{F::BODIES, 2}, {F::UNDERWEAR, 0}, {F::HAIR, 1}, {F::HATS, 1}}), false);

    const auto id = [](int slot, int n) { return std::to_string(F::objectId(2, slot, n)); };
    // The notices follow the order of the objects in the XML, not the stacking order. The body's
    // item number is its body type, 2.
    EXPECT_THAT(log.lines, ElementsAre("2 0 bodies 2 " + std::to_string(F::objectId(2, F::BODIES, 0)),
                                       "2 0 underwear 0 " + id(F::UNDERWEAR, 0), "2 3 hair 1 " + id(F::HAIR, 1),
                                       "2 6 hats 1 " + id(F::HATS, 1)));
}

TEST_F(CharacterBuilderTest, ASilentBuildSendsNoNotice)
{
    NoticeLog log(m_harness.stage());
    build(characterXml(0, with(0, {{F::HAIR, 0}})), true);
    EXPECT_TRUE(log.lines.empty());
}

// --- outside input --------------------------------------------------------------------------------------------

TEST_F(CharacterBuilderTest, AnExpressionTheSlotLacksFallsBackToTheFirst)
{
    NoticeLog log(m_harness.stage());
    build(R"(<character name="" bodytype="0"><undo category=""/>)"
          R"(<object id="99999" category="expression" bodypart="expression"/></character>)",
          false);
    ASSERT_EQ(m_builder->characterAssets().size(), 1u);
    EXPECT_EQ(m_builder->characterAssets().front()->item(), item(0, "expression", "expression", 0));
    // The notice names item 0, the one actually put on, but carries the id 99999 as the XML gave
    // it.
    EXPECT_THAT(log.lines, ElementsAre("0 2 expression 0 99999"));
}

struct OutsideCase {
    const char* name;
    std::string xml;
    // The slots expected to be worn; an empty list means the whole input was skipped.
    std::vector<std::string> slots;
};

class OutsideInputTest : public CharacterBuilderTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideInputTest, WhatTheCatalogueLacksIsSkipped)
{
    build(GetParam().xml);
    EXPECT_EQ(wornSlots(), GetParam().slots);
}

// The body type goes only into the id, so a row can pair an id of one body type with a character
// of another. The texts are inserted unescaped and must not contain markup characters.
std::string object(int bodyType, int slot, int n, const char* category, const char* bodypart)
{
    return "<object id=\"" + std::to_string(F::objectId(bodyType, slot, n)) + "\" category=\"" + category +
           "\" bodypart=\"" + bodypart + "\"/>";
}

// The body type is text so that rows can pass an empty or negative value.
std::string character(const std::string& bodytype, const std::string& objects)
{
    return "<character name=\"\" bodytype=\"" + bodytype + "\"><undo category=\"\"/>" + objects + "</character>";
}

// An empty body type reads as 0, so its hair is worn, while 3 and -1 yield nothing. In
// onlyTheKnownObjects hair 7 is dropped and the pants after it are still placed, so one unknown
// object does not end the build. In notACharacter a valid character sits below another root
// element and is not picked up.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideInputTest,
    ::testing::Values(
        OutsideCase{"bodyTypeAboveTheRange", character("3", object(0, F::HAIR, 0, "hair", "hair")), {}},
        OutsideCase{"negativeBodyType", character("-1", object(0, F::HAIR, 0, "hair", "hair")), {}},
        OutsideCase{"missingBodyTypeReadsZero", character("", object(0, F::HAIR, 0, "hair", "hair")), {"hair"}},
        OutsideCase{"unknownCategory", character("0", object(0, F::HAIR, 0, "wigs", "hair")), {}},
        OutsideCase{"unknownSlot", character("0", object(0, F::HAIR, 0, "hair", "wig")), {}},
        OutsideCase{"idOfAnotherBodyType", character("0", object(1, F::HAIR, 0, "hair", "hair")), {}},
        OutsideCase{"onlyTheKnownObjects",
                    character("0", object(0, F::HAIR, 7, "hair", "hair") + object(0, F::PANTS, 0, "pants", "pants")),
                    {"pants"}},
        OutsideCase{"notACharacter", "<characters>" + character("0", object(0, F::HAIR, 0, "hair", "hair")) +
                                         "</characters>",
                    {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(CharacterBuilderTest, PlacingAMissingCatalogueEntryChangesNothing)
{
    build(characterXml(0, basics(0)));
    const auto before = m_builder->characterAssets();
    // Each call has one argument out of bounds: a number the slot lacks, a negative number, an
    // unknown category and an unknown body type.
    m_builder->setCharacterItem(0, "hair", "hair", 2);
    m_builder->setCharacterItem(0, "hair", "hair", -1);
    m_builder->setCharacterItem(0, "wigs", "hair", 0);
    m_builder->setCharacterItem(5, "hair", "hair", 0);
    EXPECT_EQ(m_builder->characterAssets(), before);
}

struct ColorCase {
    const char* name;
    const char* text;
    // The colour expected on the layer, where -1 means untinted.
    int color;
};

class XmlColorTest : public CharacterBuilderTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(XmlColorTest, EachLayerTakesItsColourFromTheXml)
{
    // Brings the pictures in, so the second build below can be probed without another delivery.
    buildLoaded(characterXml(0, with(0, {{F::PANTS, 0}})));
    const auto jeans = item(0, "pants", "pants", 0)->assets().front();
    // The ids come from the catalogue layer itself, so the colour text is the only thing that
    // varies between rows.
    const std::string xml = character("0", "<object id=\"" + std::to_string(jeans->objectId()) +
                                               "\" category=\"pants\" bodypart=\"pants\"><asset id=\"" +
                                               std::to_string(jeans->id()) + "\" color=\"" + GetParam().text +
                                               "\"/></object>");
    build(xml);
    EXPECT_EQ(jeans->color(), GetParam().color);
    // The picture is mid grey, 0x808080, and a tint turns that grey into exactly the given colour,
    // so the pixel can be compared without tolerance.
    if (GetParam().color > 0)
        EXPECT_EQ(probe(10, 18), opaque(static_cast<std::uint32_t>(GetParam().color)));
    else
        EXPECT_EQ(probe(10, 18), opaque(0x808080)) << "the picture's own colour";
}

// Text is read as hexadecimal with or without the prefix, so "ff00" is 0x00ff00. Zero means no
// colour, so black cannot be asked for. "1000000" is one above 0xffffff, and twenty f digits need
// 80 bits; both leave the layer untinted.
INSTANTIATE_TEST_SUITE_P(Cases, XmlColorTest,
                         ::testing::Values(ColorCase{"hex", "ff00", 0x00ff00},
                                           ColorCase{"prefixed", "0xffcc00", 0xffcc00},
                                           ColorCase{"removed", "-1", -1}, ColorCase{"none", "0", -1},
                                           ColorCase{"empty", "", -1}, ColorCase{"noNumber", "zz", -1},
                                           ColorCase{"aboveRange", "1000000", -1},
                                           ColorCase{"overflowing", "ffffffffffffffffffff", -1}),
                         [](const auto& param) { return std::string(param.param.name); });

// An asset naming a layer of another object: the head's id inside the hair object must neither recolour the
// head nor take its skin tone off, while the hair's own layers take their colours.
TEST_F(CharacterBuilderTest, AnObjectsColoursReachOnlyItsOwnLayers)
{
    const std::string plain = characterXml(0, {{F::BODIES, 0}, {F::SKIN, 1}, {F::HAIR, 0}});
    buildLoaded(plain);
    const std::uint32_t toned = probe(7, 4);
    ASSERT_NE(toned, opaque(F::WHITE)) << "the head takes the skin tone";
    const auto head = item(0, "bodies", "bodies", 0)->assets()[3];
    // The index above relies on the layer order within the catalogue's body, so the name is
    // checked before the layer is used.
    ASSERT_EQ(head->bpname(), "HEAD");

    auto xml = parse(plain);
    // Copying the node is enough: pugixml nodes are handles, so edits made through the copy reach
    // the document.
    for (auto object : CharacterXml::characterOf(xml).children("object")) {
        if (std::string_view(object.attribute("bodypart").value()) != "hair") continue;
        // The hair object already lists its layers; this recolours the first one, and the foreign
        // entry is appended behind them.
        object.first_child().attribute("color").set_value("ff0000");
        auto foreign = object.append_child("asset");
        foreign.append_attribute("id") = head->id();
        foreign.append_attribute("color") = "00ff00";
    }
    m_builder->buildFromXML(xml, true);

    EXPECT_EQ(probe(7, 4), toned) << "the head keeps the skin tone";
    EXPECT_EQ(head->color(), static_cast<int>(F::COCOA));
    EXPECT_EQ(probe(5, 7), opaque(0xFF0000)) << "the hair's own layer takes its colour";
}

// --- writing back -------------------------------------------------------------------------------------------

TEST_F(CharacterBuilderTest, WritingTheSameBuildTwiceGivesTheSameTextAndItBuildsBackTheSame)
{
    // Hat and held item are both included, so mask copies for hair and shirt exist while writing
    // and must not end up in the text.
    buildLoaded(characterXml(0, with(0, {{F::HAIR, 1}, {F::SHIRTS, 0}, {F::PANTS, 0}, {F::HATS, 0}, {F::HAND, 0}})));
    const std::string first = m_builder->generateXML(0, "Pat");
    // Writing must leave the builder as it was, or the second text would differ.
    EXPECT_EQ(m_builder->generateXML(0, "Pat"), first);

    build(first);

    EXPECT_EQ(m_builder->generateXML(0, "Pat"), first);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the text has this prefix. The spacing inside the undo element is part of the comparison.
    EXPECT_EQ(first.rfind("<character name=\"Pat\" bodytype=\"0\"><undo category=\"\" /><object id=\"", 0), 0u)
        << first;
}

TEST_F(CharacterBuilderTest, TheWriterListsEveryLayerOfEachItemOnceInStackingOrder)
{
    build(characterXml(0, with(0, {{F::HAIR, 0}, {F::SHIRTS, 0}})));
    const auto written = parse(m_builder->generateXML(0));
    std::vector<std::string> objects;
    std::size_t layers = 0;
    for (const auto& each : CharacterXml::characterOf(written).children("object")) {
        objects.push_back(each.attribute("bodypart").value());
        // Layers are summed over all objects, so a layer left out or written twice shows up in the
        // total compared below.
        layers += static_cast<std::size_t>(std::distance(each.children("asset").begin(), each.children("asset").end()));
    }
    // The hair has two layers and still yields a single object.
    EXPECT_THAT(objects, ElementsAre("skin", "hair", "bodies", "underwear", "shirts", "expression"));
    EXPECT_EQ(layers, m_builder->characterAssets().size()) << "mask and hidden hand layers included";
}

}  // namespace
}  // namespace qm
