#include "platform/net/JsonObjectReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(JsonObjectReader, OnlyOneWholeWellFormedObjectIsRead)
{
    const std::vector<std::string> refused = {
        "", "   ", "[1, 2]", "\"id\"", "17", R"({"id":8)", R"({"id":"1"")", "{\"id\":123456\xb7" "89}",
        R"({"id":"1"} {"id":"2"})", R"({"id":"1"},)", "{\"id\":\"\xff\"}", "{'id':'1'}",
    };
    for (const std::string& text : refused) EXPECT_FALSE(JsonObjectReader::parse(text)) << text;
    EXPECT_TRUE(JsonObjectReader::parse(" {} \n"));
}

TEST(JsonObjectReader, MembersAreReadOnlyAsTheKindTheyAre)
{
    const auto object = JsonObjectReader::parse(
        R"({"id":"17","count":3.5,"big":123456789012345678,"name":"Gr\u00fc\u00dfe","flag":true,"none":null,)"
        R"("nested":{"id":"9"}})");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->string("id"), "17");
    EXPECT_EQ(object->number("id"), std::nullopt);
    EXPECT_EQ(object->number("count"), 3.5);
    EXPECT_TRUE(object->number("big"));
    EXPECT_EQ(object->string("name"), "Gr\xC3\xBC\xC3\x9F" "e");
    for (const char* other : {"flag", "none", "nested", "missing"}) {
        EXPECT_EQ(object->string(other), std::nullopt) << other;
        EXPECT_EQ(object->number(other), std::nullopt) << other;
    }
}

}  // namespace
}  // namespace qm
