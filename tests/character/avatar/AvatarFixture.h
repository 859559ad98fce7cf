#pragma once

#include "character/Character.h"
#include "character/CharacterBuilder.h"
#include "platform/display/ListenerOwner.h"
#include "platform/net/FakeTransport.h"
#include "support/StageHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qm {

class Stage;

// What the avatar sends on the stage, as "undoAvailable", "undoUnAvailable", "changeCategory 3 quick" and the
// picture and save replies by type.
class AvatarBusLog : public ListenerOwner {
public:
    explicit AvatarBusLog(Stage& bus);
    std::vector<std::string> entries;
};

// One avatar of body type 0 on the stage, with the shipped catalogue and the shared compositor. On the web
// the pictures come through the fake transport only when a test answers them.
class AvatarFixture : public ::testing::Test {
public:
    static constexpr const char* BASE_URL = "https://pictures.example/images/";

protected:
    void SetUp() override;
    // Starts the world over in another environment.
    void restart(const std::string& environment);

    // Answers every open picture request with the shipped picture, or with the status given, then lets the
    // replies arrive.
    void deliverPictures(int status = 200);
    // The shipped picture a request asks for.
    static std::vector<std::uint8_t> shippedPicture(const FakeRequest& request);
    // Every picture the build asks for arrives.
    void loadAllPictures();

    // The object ids of a character XML.
    static std::set<int> objectsOf(const Character::Document& state);
    // The object id of the item at the index of a slot of body type 0.
    static int objectIdOf(const std::string& category, const std::string& bodypart, int index);
    static std::string undoCategoryOf(const Character::Document& state);
    static int pageOf(const std::string& category);

    std::unique_ptr<StageHarness> m_harness;
    std::shared_ptr<FakeTransport> m_fake;
    CharacterBuilderPtr m_builder;
    std::shared_ptr<Character> m_avatar;
    std::unique_ptr<AvatarBusLog> m_bus;
};

}  // namespace qm
