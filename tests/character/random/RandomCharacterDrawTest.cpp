/*
 * Draws thousands of random characters from a small wardrobe built in memory and checks how often
 * slots are worn, which items are picked and in what order the wears come out. The fixture fills
 * the wardrobe before each test; draw hands it to drawWears, and slotShares turns many draws into
 * one share per slot. The later tests call pickRandomItem and drawBodyType directly. The random
 * sources are seeded or constant, so the statistical checks repeat their result from run to run.
 */
#include "character/CharacterItem.h"
#include "character/RandomCharacter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qm {
namespace {

// A hand-made wardrobe in the site data's shape: the picker categories in page order, then one that has no
// slots; each slot with a few items, some locked.
class RandomDraws : public ::testing::Test {
protected:
    // The spread of a share over 4000 draws is sqrt(p(1-p)/4000), about 0.006 at p = 0.8 and 0.008
    // at p = 0.4. With fewer draws the tolerance below would have to grow.
    static constexpr int DRAWS = 4000;
    static constexpr double TOLERANCE = 0.03;

    const std::vector<std::string> m_categoriesOrdered = {"bodies", "skin", "expression", "hair", "shirts",
                                                          "pants", "accessories", "saveShare"};
    const RandomCharacter::SlotNames m_slots = {
        {"bodies", {"bodies"}},
        {"skin", {"skin"}},
        {"expression", {"expression"}},
        {"hair", {"hair"}},
        {"shirts", {"shirts"}},
        {"pants", {"pants"}},
        {"accessories", {"back", "hats", "facial hair", "hand accessory"}},
        {"saveShare", {}},
    };

    void SetUp() override
    {
        fill("bodies", "bodies", {false, false, false});
        fill("underwear", "underwear", {false});
        fill("skin", "skin", {false, false});
        fill("expression", "expression", {false, false, false});
        fill("hair", "hair", {false, true, false, false});
        fill("shirts", "shirts", {false, false});
        fill("pants", "pants", {false, false});
        fill("accessories", "back", {false});
        fill("accessories", "hats", {false, false});
        fill("accessories", "hand accessory", {false});
        // "facial hair" is missing: this body type lacks the slot.
    }

    // Replaces the slot's items with one item per entry of locks, so a test can call it again to
    // lock a slot that SetUp filled. The fourth number given to config equals the item's place in
    // the list, so a drawn index can be read as either.
    void fill(const std::string& category, const std::string& bodypart, const std::vector<bool>& locks)
    {
        auto& items = m_wardrobe[category][bodypart];
        items.clear();
        for (std::size_t i = 0; i < locks.size(); ++i) {
            auto item = std::make_shared<CharacterItem>();
            item->config(category, bodypart, 100 + static_cast<int>(i), static_cast<int>(i), 0, locks[i]);
            items.push_back(item);
        }
    }

    std::vector<RandomCharacter::Wear> draw(RandomCharacter& random, double accessoryProbability, int bodyType = 1)
    {
        return random.drawWears(m_wardrobe, m_categoriesOrdered, m_slots, bodyType, accessoryProbability);
    }

    // How often each slot was worn over DRAWS characters (as a share), checking that no slot is worn twice.
    std::map<std::string, double> slotShares(double accessoryProbability)
    {
        // One generator serves all the draws; a new one with the same seed inside the loop would
        // repeat the first character 4000 times.
        RandomCharacter random(RandomCharacter::seeded(8));
        std::map<std::string, int> characters;
        for (int i = 0; i < DRAWS; ++i) {
            std::map<std::string, int> worn;
            for (const auto& wear : draw(random, accessoryProbability)) ++worn[wear.bodypart];
            for (const auto& [bodypart, count] : worn) {
                EXPECT_EQ(count, 1) << bodypart;
                ++characters[bodypart];
            }
        }
        // A slot that was never worn gets no key. Tests for absence therefore use count, while at
        // throws if an expected slot is missing.
        std::map<std::string, double> shares;
        for (const auto& [bodypart, count] : characters) shares[bodypart] = count / double(DRAWS);
        return shares;
    }

    CharacterItemRegistry::ItemsByCategory m_wardrobe;
};

TEST_F(RandomDraws, MandatorySlotsAreAlwaysWornAndTheOthersFourTimesInFive)
{
    const auto shares = slotShares(1);
    for (const char* mandatory : {"bodies", "underwear", "skin", "expression"})
        EXPECT_DOUBLE_EQ(shares.at(mandatory), 1.0) << mandatory;
    for (const char* optional : {"hair", "shirts", "pants", "back", "hats", "hand accessory"})
        EXPECT_NEAR(shares.at(optional), RandomCharacter::SLOT_PROBABILITY, TOLERANCE) << optional;
    EXPECT_EQ(shares.count("facial hair"), 0u) << "a slot the body type lacks is never worn";
}

TEST_F(RandomDraws, TheAccessoryProbabilityScalesOnlyTheAccessories)
{
    // The share is the product of two probabilities: 0.5 * 0.8 = 0.4 and 0.25 * 0.8 = 0.2. Hair
    // and bodies are checked in the same run to show that the factor does not reach them.
    const struct {
        double accessoryProbability;
        double accessoryShare;
    } cases[] = {{0.5, 0.4}, {0.25, 0.2}};
    for (const auto& row : cases) {
        const auto shares = slotShares(row.accessoryProbability);
        for (const char* accessory : {"back", "hats", "hand accessory"})
            EXPECT_NEAR(shares.at(accessory), row.accessoryShare, TOLERANCE) << accessory;
        EXPECT_NEAR(shares.at("hair"), RandomCharacter::SLOT_PROBABILITY, TOLERANCE);
        EXPECT_DOUBLE_EQ(shares.at("bodies"), 1.0);
    }
}

TEST_F(RandomDraws, NoAccessoryAtAccessoryProbabilityZero)
{
    const auto shares = slotShares(0);
    for (const char* accessory : {"back", "hats", "hand accessory"}) EXPECT_EQ(shares.count(accessory), 0u);
    EXPECT_NEAR(shares.at("shirts"), RandomCharacter::SLOT_PROBABILITY, TOLERANCE);
}

TEST_F(RandomDraws, TheBodyIsTheBodyTypesOwnAndComesWithItsUnderwearInSiteDataOrder)
{
    RandomCharacter random(RandomCharacter::seeded(3));
    for (int i = 0; i < 200; ++i) {
        const auto wears = draw(random, 1, 2);
        // The size is asserted first because the entries below are read by index. The body is not
        // left to chance: body type 2 wears item 2 of the bodies slot.
        ASSERT_GE(wears.size(), 4u);
        EXPECT_EQ(wears[0], (RandomCharacter::Wear{"bodies", "bodies", 2}));
        EXPECT_EQ(wears[1], (RandomCharacter::Wear{"underwear", "underwear", 0}));
        EXPECT_EQ(wears[2].category, "skin");
        EXPECT_EQ(wears[3].category, "expression");
    }
}

TEST_F(RandomDraws, ItemsAreDrawnUniformlyAmongTheUnlockedOnes)
{
    RandomCharacter random(RandomCharacter::seeded(21));
    std::map<int, int> counts;
    const auto& hair = m_wardrobe["hair"]["hair"];
    for (int i = 0; i < 3 * DRAWS; ++i) {
        const auto index = random.pickRandomItem(hair);
        ASSERT_TRUE(index);
        ++counts[*index];
    }
    EXPECT_EQ(counts.count(1), 0u) << "item 1 is locked";
    // 12000 draws over three unlocked items should give about 4000 each.
    for (const int index : {0, 2, 3}) EXPECT_NEAR(counts[index] / (3.0 * DRAWS), 1.0 / 3, TOLERANCE) << index;
}

TEST_F(RandomDraws, ASlotWhoseItemsAreAllLockedStaysEmptyAndTheDrawEnds)
{
    // Shirts are optional and expression is mandatory, so both kinds of slot are tried with
    // nothing to pick. pickRandomItem then gives an empty result, as it does for an empty list,
    // and the slot is left out of the wears.
    fill("shirts", "shirts", {true, true, true});
    fill("expression", "expression", {true});
    RandomCharacter random(RandomCharacter::seeded(5));
    EXPECT_FALSE(random.pickRandomItem(m_wardrobe["shirts"]["shirts"]));
    EXPECT_FALSE(random.pickRandomItem({}));
    for (int i = 0; i < 500; ++i) {
        for (const auto& wear : draw(random, 1)) {
            EXPECT_NE(wear.bodypart, "shirts");
            EXPECT_NE(wear.bodypart, "expression");
        }
    }
}

TEST_F(RandomDraws, TheSameSeedGivesTheSameCharacters)
{
    RandomCharacter first(RandomCharacter::seeded(77));
    RandomCharacter second(RandomCharacter::seeded(77));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(draw(first, 0.5), draw(second, 0.5));
}

const std::vector<int> ALL_FOUR = {0, 1, 2, 3};

TEST(RandomBodyType, TheRequestedOneOrOneDrawnUniformly)
{
    RandomCharacter random(RandomCharacter::seeded(9));
    EXPECT_EQ(random.drawBodyType(2, ALL_FOUR), 2);
    // 0 is a request for the first body type; -1 is what asks for a draw.
    EXPECT_EQ(random.drawBodyType(0, ALL_FOUR), 0);
    EXPECT_EQ(random.drawBodyType(-1, {}), 0) << "no body types: the first";
    std::map<int, int> counts;
    constexpr int draws = 4000;
    for (int i = 0; i < draws; ++i) ++counts[random.drawBodyType(-1, ALL_FOUR)];
    ASSERT_EQ(counts.size(), 4u);
    for (const auto& [bodyType, count] : counts) EXPECT_NEAR(count / double(draws), 0.25, 0.03) << bodyType;
}

TEST(RandomBodyType, OnlyABodyTypeThatCanBeWornIsDrawn)
{
    RandomCharacter random(RandomCharacter::seeded(4));
    std::map<int, int> counts;
    constexpr int draws = 3000;
    // The list names the body types themselves, so the gap at 1 must survive: a plain draw from 0
    // to 2 would give 1 and never 3.
    for (int i = 0; i < draws; ++i) ++counts[random.drawBodyType(-1, {0, 2, 3})];
    EXPECT_EQ(counts.count(1), 0u) << "body type 1 cannot be worn";
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [bodyType, count] : counts) EXPECT_NEAR(count / double(draws), 1 / 3.0, 0.03) << bodyType;
}

TEST(RandomBodyType, ASourceThatStraysOutsideTheUnitIntervalStillPicksInsideTheLists)
{
    // A source should give a value from 0 up to, but not including, 1. Scaled by four entries, 1.0
    // would give index 4, 7.5 index 30 and -3.0 index -12, so the pick has to be held inside the
    // list.
    for (const double stray : {1.0, 7.5, -3.0}) {
        RandomCharacter random([stray] { return stray; });
        const int bodyType = random.drawBodyType(-1, ALL_FOUR);
        EXPECT_GE(bodyType, 0);
        EXPECT_LT(bodyType, 4);
        auto item = std::make_shared<CharacterItem>();
        const auto index = random.pickRandomItem({item, item});
        ASSERT_TRUE(index);
        EXPECT_LT(*index, 2);
    }
}

}  // namespace
}  // namespace qm
