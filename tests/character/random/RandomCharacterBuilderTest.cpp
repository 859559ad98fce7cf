/*
 * Draws many random characters from the shipped catalogue and checks both what holds for each one
 * and how often the optional parts turn up. Each draw comes back as character XML, which objectsOf
 * turns into a count per body part while checking that every item is known and unlocked. The
 * frequencies are gathered over all draws and compared with the expected share at the end. The
 * random source is seeded in SetUp, so a run repeats the same draws.
 */
#include "character/CharacterBuilder.h"
#include "character/CharacterXml.h"
#include "core/catalogue/AssetManager.h"
#include "core/model/Model.h"
#include "support/ShippedWardrobe.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace qm {
namespace {

// Random characters composed by the compositor from the shipped catalogue.
class ShippedRandomCharacters : public ::testing::Test {
protected:
    static constexpr int DRAWS = 2000;
    // With 2000 independent draws a share of 0.8 strays by about 0.009 as a rule, so 0.04 leaves
    // more than four times that while still catching a wrong probability.
    static constexpr double TOLERANCE = 0.04;

    void SetUp() override
    {
        if (!ShippedWardrobe::available()) GTEST_SKIP() << "no shipped content at " << QM_DATA_DIR;
        ASSERT_TRUE(ShippedWardrobe::load(Model::FLAG_SHIP));
        m_builder = std::make_shared<CharacterBuilder>();
        m_harness.stage().addChild(m_builder);
        // A fixed seed keeps the shares below from passing in one run and failing in the next.
        m_builder->setRandomSource(RandomCharacter::seeded(2024));
    }

    // Body part -> number of objects of it in one character's XML; also checks what every character shares.
    static std::map<std::string, int> objectsOf(const CharacterXml::Document& xml)
    {
        const pugi::xml_node character = CharacterXml::characterOf(*xml);
        EXPECT_STREQ(character.attribute("name").value(), "");
        EXPECT_STREQ(character.child(CharacterXml::UNDO).attribute("category").value(), "");
        std::map<std::string, int> counts;
        // An object that fails the item check is still counted, as EXPECT records the failure and
        // goes on.
        for (const auto& object : character.children(CharacterXml::OBJECT)) {
            ++counts[object.attribute("bodypart").value()];
            const auto item = AssetManager::instance().getObjectById(object.attribute("id").as_int());
            EXPECT_TRUE(item && !item->locked()) << "object " << object.attribute("id").value();
        }
        return counts;
    }

    static bool lacksSlot(int bodyType, const std::string& bodypart)
    {
        const auto& accessories = AssetManager::instance().getCharacterItems(bodyType);
        const auto slots = accessories.find("accessories");
        // Facial hair is the only slot that can be reported as lacking: either the body type has
        // no accessories at all, or none of that kind. For other body parts the answer is false.
        return bodypart == "facial hair" && (slots == accessories.end() || !slots->second.count(bodypart));
    }

    StageHarness m_harness;
    CharacterBuilderPtr m_builder;
};

TEST_F(ShippedRandomCharacters, EveryMandatorySlotIsFilledAndTheOthersFourTimesInFive)
{
    const std::set<std::string> optional = {"hair", "shirts", "pants", "back", "mouth accessory", "chest accessory",
                                            "hats", "facial hair", "eye accessory", "neck accessory",
                                            "hand accessory"};
    std::map<std::string, int> worn;
    // Counts the draws in which the body type offers the slot, and serves as the divisor: 1200
    // worn out of 1500 possible gives 0.8, whatever the total number of draws.
    std::map<std::string, int> possible;
    std::map<int, int> bodyTypes;
    for (int i = 0; i < DRAWS; ++i) {
        const auto xml = m_builder->randomize(-1);
        const int bodyType = CharacterXml::readBodyType(CharacterXml::characterOf(*xml));
        ++bodyTypes[bodyType];
        const auto objects = objectsOf(xml);
        // Asserted, because the at() below would throw if the body were absent.
        for (const char* mandatory : {"bodies", "skin", "expression"}) ASSERT_EQ(objects.count(mandatory), 1u);
        EXPECT_EQ(objects.at("bodies"), 1);
        // Only the round body type takes its underwear off under a shirt or pants.
        const bool covered = objects.count("shirts") || objects.count("pants");
        // Both sides must agree: the round type with a shirt has no underwear, the same type with
        // neither shirt nor pants has one, and any other type has one in either case.
        EXPECT_EQ(objects.count("underwear") == 1, bodyType != CharacterBuilder::UNDERWEAR_RULE_BODY_TYPE || !covered)
            << CharacterXml::text(*xml);
        for (const auto& bodypart : optional) {
            if (lacksSlot(bodyType, bodypart)) {
                // A slot the body type does not offer must stay empty and is left out of the
                // share.
                EXPECT_EQ(objects.count(bodypart), 0u);
                continue;
            }
            ++possible[bodypart];
            if (objects.count(bodypart)) ++worn[bodypart];
        }
        // No body part may hold two objects at once, whether mandatory or optional.
        for (const auto& [bodypart, count] : objects) EXPECT_EQ(count, 1) << bodypart;
    }
    for (const auto& bodypart : optional)
        EXPECT_NEAR(worn[bodypart] / double(possible[bodypart]), 0.8, TOLERANCE) << bodypart;
    ASSERT_EQ(bodyTypes.size(), 4u) << "every body type comes, the locked one too";
    for (const auto& [bodyType, count] : bodyTypes) EXPECT_NEAR(count / double(DRAWS), 0.25, TOLERANCE) << bodyType;
}

TEST_F(ShippedRandomCharacters, TheStartScreensSamplesAreOfBodyTypeZeroWithHalfTheAccessories)
{
    int accessories = 0;
    int accessorySlots = 0;
    for (int i = 0; i < DRAWS; ++i) {
        const auto xml = m_builder->randomize(0, 0.5);
        EXPECT_EQ(CharacterXml::readBodyType(CharacterXml::characterOf(*xml)), 0);
        for (const auto& object : CharacterXml::characterOf(*xml).children(CharacterXml::OBJECT))
            if (std::string(object.attribute("category").value()) == "accessories") ++accessories;
        // Eight is the number of optional slots in the first test without hair, shirts and pants.
        accessorySlots += 8;
    }
    // The usual share of 0.8 halved by the factor 0.5 gives 0.4: about 6400 accessories in 16000
    // slots, with 5760 to 7040 accepted.
    EXPECT_NEAR(accessories / double(accessorySlots), 0.4, TOLERANCE);
}

TEST_F(ShippedRandomCharacters, NoAccessoryAtProbabilityZero)
{
    // Fewer draws are enough here, since no share is estimated and a single accessory fails the
    // test.
    for (int i = 0; i < 300; ++i) {
        const auto xml = m_builder->randomize(-1, 0);
        for (const auto& object : CharacterXml::characterOf(*xml).children(CharacterXml::OBJECT))
            EXPECT_STRNE(object.attribute("category").value(), "accessories");
    }
}

TEST_F(ShippedRandomCharacters, TheBuildHoldsTheCharacterAndWritesTheSameTextTwice)
{
    const auto xml = m_builder->randomize(1);
    // The draw must leave its character in the compositor's build, since generateXML gets no
    // document and still has to give the same text.
    EXPECT_EQ(CharacterXml::text(*xml), m_builder->generateXML(1));
    // Writing the text must not alter the build, or the second call would differ from the first.
    EXPECT_EQ(m_builder->generateXML(1), m_builder->generateXML(1));
    EXPECT_FALSE(m_builder->characterAssets().empty());
}

}  // namespace
}  // namespace qm
