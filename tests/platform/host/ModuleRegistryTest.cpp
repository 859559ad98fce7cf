/*
 * Checks that modules are made by name through factories in a registry reached by static calls,
 * with the start options a factory was given read back from its module's name.
 */
#include "platform/host/ModuleRegistry.h"

#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

class ModuleRegistryTest : public ::testing::Test {
protected:
    // Registrations would outlive a single test, so the registry is emptied on both sides of each
    // one.
    void SetUp() override { ModuleRegistry::clear(); }
    void TearDown() override { ModuleRegistry::clear(); }
};

// A module that shows which start parameters it was made with.
DisplayObjectPtr namedAfterBrowser(const StartOptions& options)
{
    auto module = std::make_shared<Sprite>();
    module->setName(options.browser + "|" + options.localAppConfig);
    return module;
}

TEST_F(ModuleRegistryTest, MakesANewModuleByNameWithTheStartParameters)
{
    ModuleRegistry::add("QuillmoorAvatar", namedAfterBrowser);
    StartOptions options;
    options.browser = "mobileApp";
    options.localAppConfig = "xml/a.xml";

    const DisplayObjectPtr first = ModuleRegistry::create("QuillmoorAvatar", options);
    const DisplayObjectPtr second = ModuleRegistry::create("QuillmoorAvatar", options);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "mobileApp|xml/a.xml");
    // Both modules are still held here, so unequal pointers prove two objects and not a reused
    // address.
    EXPECT_NE(first, second);
    EXPECT_TRUE(ModuleRegistry::has("QuillmoorAvatar"));
}

TEST_F(ModuleRegistryTest, UnknownNamesAndEmptyFactoriesGiveNothing)
{
    ModuleRegistry::add("Empty", nullptr);
    ModuleRegistry::add("None", [](const StartOptions&) { return DisplayObjectPtr(); });
    for (const char* name : {"QuillmoorAvatar", "Empty", "None", ""}) {
        EXPECT_EQ(ModuleRegistry::create(name, StartOptions{}), nullptr) << name;
    }
    // The failed lookups above must not leave an entry behind.
    EXPECT_FALSE(ModuleRegistry::has("QuillmoorAvatar"));
}

TEST_F(ModuleRegistryTest, ALaterRegistrationReplacesAnEarlierOne)
{
    // This factory gives null, so a non-null module below can only come from its replacement.
    ModuleRegistry::add("Shell", [](const StartOptions&) { return DisplayObjectPtr(); });
    ModuleRegistry::add("Shell", namedAfterBrowser);
    const DisplayObjectPtr module = ModuleRegistry::create("Shell", StartOptions{});
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->name(), "flagShip|");
}

}  // namespace
}  // namespace qm
