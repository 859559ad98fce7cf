#include "platform/net/FormEncoder.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

struct EncodingCase {
    const char* name;
    UrlVariables variables;
    std::string expected;
};

class FormEncoderTest : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(FormEncoderTest, EncodesAsAFormBody)
{
    EXPECT_EQ(FormEncoder::encode(GetParam().variables), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormEncoderTest,
    ::testing::Values(
        EncodingCase{"plain", {{"usr", "quill"}}, "usr=quill"},
        EncodingCase{"pairsInOrder", {{"b", "2"}, {"a", "1"}}, "b=2&a=1"},
        EncodingCase{"none", {}, ""},
        EncodingCase{"emptyValue", {{"pswd", ""}}, "pswd="},
        EncodingCase{"spaceIsPlus", {{"name", "Mrs Quill"}}, "name=Mrs+Quill"},
        EncodingCase{"separatorsEscaped", {{"a&b", "c=d+e%f"}}, "a%26b=c%3Dd%2Be%25f"},
        EncodingCase{"unreservedKept", {{"k", "AZaz09*-._"}}, "k=AZaz09*-._"},
        EncodingCase{"tildeAndSlash", {{"k", "~/?#"}}, "k=%7E%2F%3F%23"},
        EncodingCase{"quotesAndMarkup", {{"xml", "<c n=\"a'b\"/>"}}, "xml=%3Cc+n%3D%22a%27b%22%2F%3E"},
        EncodingCase{"lineEnds", {{"k", "a\r\nb"}}, "k=a%0D%0Ab"},
        EncodingCase{"utf8Bytes", {{"k", "Gr\xC3\xBC\xC3\x9F" "e"}}, "k=Gr%C3%BC%C3%9Fe"},
        EncodingCase{"zeroByte", {{"k", std::string("a\0b", 3)}}, "k=a%00b"}),
    [](const auto& param) { return std::string(param.param.name); });

struct PercentCase {
    const char* name;
    std::string text;
    std::string expected;
};

class PercentEncodeTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PercentEncodeTest, KeepsOnlyTheUnreservedCharacters)
{
    EXPECT_EQ(FormEncoder::percentEncode(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PercentEncodeTest,
    ::testing::Values(PercentCase{"unreservedKept", "AZaz09-._~", "AZaz09-._~"},
                      PercentCase{"spaceIsEscaped", "Mrs Quill", "Mrs%20Quill"},
                      PercentCase{"plusAndStar", "a+b*c", "a%2Bb%2Ac"},
                      PercentCase{"pathAndQuery", "../x?y#z", "..%2Fx%3Fy%23z"},
                      PercentCase{"utf8Bytes", "\xC3\xBC", "%C3%BC"},
                      PercentCase{"empty", "", ""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qm
