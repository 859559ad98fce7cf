/*
 * Checks upper-casing of UTF-8 text against a table of words from several scripts.
 */
#include "platform/text/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

struct UpperCase {
    const char* name;
    std::string text;
    std::string upper;

    // Makes googletest print the case name on a failure instead of the raw bytes of the struct.
    friend void PrintTo(const UpperCase& c, std::ostream* out) { *out << c.name; }
};

class TextCaseUpper : public ::testing::TestWithParam<UpperCase> {};

TEST_P(TextCaseUpper, FollowsTheUnicodeCaseMapping)
{
    EXPECT_EQ(TextCase::upper(GetParam().text), GetParam().upper);
}

// The result may have more characters than the input: the sharp s turns into SS and the fi
// ligature into F and I. Characters without case pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextCaseUpper,
    ::testing::Values(UpperCase{"Ascii", "Striped cap 2!", "STRIPED CAP 2!"},
                      UpperCase{"Accents", "café crème", "CAFÉ CRÈME"},
                      UpperCase{"SharpS", "Straße", "STRASSE"},
                      UpperCase{"Ligature", "ﬁsh", "FISH"},
                      UpperCase{"Greek", "ωμέγα", "ΩΜΈΓΑ"},
                      UpperCase{"Cyrillic", "шапка", "ШАПКА"},
                      UpperCase{"NoCase", "帽子 ☂", "帽子 ☂"},
                      UpperCase{"Empty", "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qm
