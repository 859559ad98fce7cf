#pragma once

#include "character/CharacterBuilder.h"
#include "platform/display/BitmapData.h"
#include "platform/net/FakeTransport.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CarouselEvent;

// A fresh world with the fixture catalogue parsed, its wardrobe made and a compositor on the stage. Pictures
// come through the fake transport when a test delivers them.
class CharacterFixture : public ::testing::Test {
public:
    static constexpr const char* BASE_URL = "https://pictures.example/";

protected:
    void SetUp() override;
    // The character data the catalogue parses; a fixture can change the fixture catalogue's.
    virtual std::string characterData() const;

    // Answers every open picture request from the fixture pictures (404 for an unknown one), then lets the
    // replies arrive.
    void deliverPictures();
    // Builds, lets the pictures arrive and builds again, as an avatar does once its layers have loaded.
    void buildLoaded(const pugi::xml_node& xml);
    void buildLoaded(const std::string& xml);

    // The compositor drawn in its own coordinates.
    BitmapDataPtr compose() const;
    std::uint32_t probe(int x, int y) const;

    // Character XML of a body type wearing the given objects (slot, object number), in this order.
    static std::string characterXml(int bodyType, const std::vector<std::pair<int, int>>& objects,
                                    const std::string& name = "");
    static CharacterItemPtr item(int bodyType, const std::string& category, const std::string& bodypart,
                                 int index);
    // The slots of the items in the build, in the order of their first layers.
    std::vector<std::string> wornSlots() const;

    StageHarness m_harness;
    std::shared_ptr<FakeTransport> m_fake;
    std::map<std::string, BitmapDataPtr> m_pictures;
    CharacterBuilderPtr m_builder;
};

}  // namespace qm
