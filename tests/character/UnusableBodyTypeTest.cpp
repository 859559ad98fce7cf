/*
 * Checks how the item lists, an avatar and the random generator cope when the middle one of three
 * body types cannot be worn. The fixture hands over character data with one node cut out, and the
 * tests read back what the catalogue made of it. Body type 2 has to keep index 2 in the bodies
 * list, because an avatar looks up its body there by its body type.
 */
#include "CharacterFixture.h"
#include "FixtureCatalogue.h"

#include "character/Character.h"
#include "character/CharacterItem.h"
#include "character/RandomCharacter.h"
#include "core/catalogue/AssetManager.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <sstream>

namespace qm {
namespace {

using F = FixtureCatalogue;

// The fixture catalogue with the middle body type lacking its underwear, so it cannot be worn.
class UnusableBodyTypeTest : public CharacterFixture {
protected:
    std::string characterData() const override
    {
        pugi::xml_document document;
        document.load_string(F::characterData().c_str());
        const auto underwear = document.select_node("//bodyType[@pos='1']/bodyPart[@name='underwear']").node();
        // A node is removed through its parent. Had the path matched nothing, pugixml would
        // quietly do nothing here and the catalogue would stay complete.
        underwear.parent().remove_child(underwear);
        std::ostringstream text;
        document.save(text);
        return text.str();
    }

    static const CharacterItemRegistry::ItemList& bodies(int bodyType)
    {
        return AssetManager::instance().getCharacterItems(bodyType).at("bodies").at("bodies");
    }
};

TEST_F(UnusableBodyTypeTest, TheBodyOfALaterBodyTypeKeepsItsPlaceAfterAnUnusableOne)
{
    for (int page : {0, 2}) {
        const auto& list = bodies(page);
        ASSERT_EQ(list.size(), 3u) << "the bodies page of body type " << page;
        EXPECT_EQ(list[1], nullptr) << "an empty place where the unusable body would be";
        ASSERT_NE(list[2], nullptr);
        // The fixture's formula gives 1000 * (2 + 1) + 20 * 0 + 0 = 3000. A list closed up over
        // the gap would have this body at index 1.
        EXPECT_EQ(list[2]->objectId(), F::objectId(2, F::BODIES, 0));
        EXPECT_EQ(list[2]->id(), 2);
    }
}

// The avatar wears its body by its body type's index in the bodies list.
TEST_F(UnusableBodyTypeTest, AnAvatarOfTheLaterBodyTypeWearsItsBody)
{
    auto avatar = std::make_shared<Character>();
    m_harness.stage().addChild(avatar);
    avatar->config(2);
    avatar->setBuilder(m_builder);
    avatar->setDefaultBody();
    const auto character = CharacterXml::characterOf(*avatar->characterData());
    std::vector<int> bodies;
    for (const auto& object : character.children(CharacterXml::OBJECT))
        if (std::string("bodies") == object.attribute("category").value())
            bodies.push_back(object.attribute("id").as_int());
    EXPECT_EQ(bodies, (std::vector<int>{F::objectId(2, F::BODIES, 0)}));
}

TEST_F(UnusableBodyTypeTest, ARandomCharacterIsNeverOfTheUnusableBodyType)
{
    EXPECT_EQ(RandomCharacter::usableBodyTypes(AssetManager::instance()), (std::vector<int>{0, 2}));
    // Were body type 1 still drawn one time in three, 200 draws would have next to no chance of
    // missing it.
    for (int i = 0; i < 200; ++i) {
        const auto xml = m_builder->randomize(-1);
        EXPECT_NE(CharacterXml::readBodyType(CharacterXml::characterOf(*xml)), 1);
    }
}

}  // namespace
}  // namespace qm
