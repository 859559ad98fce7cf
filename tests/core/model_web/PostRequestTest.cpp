#include "core/net/PostRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

std::string bodyOf(const PostRequest& post)
{
    const std::vector<std::uint8_t>& bytes = post.getPostData();
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// What the e-mail dialog and the device upload send: one message, one PNG as "image/jpg", the end.
PostRequest upload(const std::string& message, const std::string& fileName, const std::string& file)
{
    PostRequest post;
    post.writePostData("message", message);
    post.writeFileData(fileName, bytesOf(file), "image/jpg");
    post.close();
    return post;
}

TEST(PostRequestTest, TheUploadHasTheExactByteForm)
{
    const PostRequest post = upload("hi", "avatar.png", std::string("\x89PNG", 4));

    const std::string expected =
        "-------\r\n"
        "Content-Disposition: form-data; name=\"message\"\r\n"
        "\r\n"
        "hi\r\n"
        "-------\r\n"
        "Content-Disposition: form-data; filename=\"avatar.png\"\r\n"
        "Content-type: image/jpg\r\n"
        "\r\n"
        "\x89PNG\r\n"
        "---------";
    EXPECT_EQ(bodyOf(post), expected);
    EXPECT_EQ(post.boundary, "-----");
}

struct PartCase {
    const char* name;
    std::string message;
    std::string fileName;
    std::string file;
    std::string expectedTextPart;
    std::string expectedFilePart;

    friend void PrintTo(const PartCase& c, std::ostream* out) { *out << c.name; }
};

class PostRequestPartTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(PostRequestPartTest, PartsAreWrittenAsGiven)
{
    const PartCase& c = GetParam();
    const std::string body = bodyOf(upload(c.message, c.fileName, c.file));

    EXPECT_EQ(body, "-------\r\n" + c.expectedTextPart + "-------\r\n" + c.expectedFilePart + "---------");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostRequestPartTest,
    ::testing::Values(
        PartCase{"EmptyValue", "", "a.png", "x", "Content-Disposition: form-data; name=\"message\"\r\n\r\n\r\n",
                 "Content-Disposition: form-data; filename=\"a.png\"\r\nContent-type: image/jpg\r\n\r\nx\r\n"},
        PartCase{"Utf8ValueAndFileName", "Gr\xC3\xBC\xC3\x9F" "e", "B\xC3\xA4r.png", "",
                 "Content-Disposition: form-data; name=\"message\"\r\n\r\nGr\xC3\xBC\xC3\x9F" "e\r\n",
                 "Content-Disposition: form-data; filename=\"B\xC3\xA4r.png\"\r\nContent-type: image/jpg\r\n\r\n"
                 "\r\n"},
        PartCase{"FileBytesUnchanged", "m", "f.png", std::string("\0\r\n\xFF--", 6),
                 "Content-Disposition: form-data; name=\"message\"\r\n\r\nm\r\n",
                 "Content-Disposition: form-data; filename=\"f.png\"\r\nContent-type: image/jpg\r\n\r\n" +
                     std::string("\0\r\n\xFF--", 6) + "\r\n"},
        PartCase{"QuotesAndLineBreaksInNamesAreEscaped", "m", "a\"b\r\nContent-type: text/html.png", "x",
                 "Content-Disposition: form-data; name=\"message\"\r\n\r\nm\r\n",
                 "Content-Disposition: form-data; filename=\"a%22b%0D%0AContent-type: text/html.png\"\r\n"
                 "Content-type: image/jpg\r\n\r\nx\r\n"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PostRequestTest, AFieldNameCannotEndItsHeader)
{
    PostRequest post;
    post.writePostData("a\"; filename=\"x", "v");
    post.close();

    EXPECT_EQ(bodyOf(post), "-------\r\nContent-Disposition: form-data; name=\"a%22; filename=%22x\"\r\n\r\nv\r\n---------");
}

TEST(PostRequestTest, APartHoldingTheDelimiterGetsALongerBoundary)
{
    const std::string message = "before\r\n-------\r\nafter";
    const PostRequest post = upload(message, "avatar.png", "png");

    const std::string& boundary = post.boundary;
    ASSERT_EQ(boundary.size(), 21u);
    EXPECT_EQ(boundary.substr(0, 5), "-----");
    const std::string delimiter = "--" + boundary;
    const std::string expected = delimiter + "\r\nContent-Disposition: form-data; name=\"message\"\r\n\r\n" + message +
                                 "\r\n" + delimiter +
                                 "\r\nContent-Disposition: form-data; filename=\"avatar.png\"\r\n"
                                 "Content-type: image/jpg\r\n\r\npng\r\n" +
                                 delimiter + "--";
    EXPECT_EQ(bodyOf(post), expected);
    EXPECT_EQ(message.find(delimiter), std::string::npos);
}

TEST(PostRequestTest, FileBytesHoldingTheDelimiterAlsoChangeIt)
{
    const PostRequest post = upload("hi", "avatar.png", std::string("\x89PNG-------", 11));

    EXPECT_NE(post.boundary, "-----");
    EXPECT_EQ(bodyOf(post).substr(0, post.boundary.size() + 4), "--" + post.boundary + "\r\n");
}

TEST(PostRequestTest, BeforeCloseTheBodyHasNoEnd)
{
    PostRequest post;
    post.writePostData("message", "hi");

    EXPECT_EQ(bodyOf(post), "-------\r\nContent-Disposition: form-data; name=\"message\"\r\n\r\nhi\r\n");
}

TEST(PostRequestTest, NothingIsAddedAfterClose)
{
    PostRequest post = upload("hi", "avatar.png", "x");
    const std::string closed = bodyOf(post);

    post.writePostData("late", "part");
    post.close();

    EXPECT_EQ(bodyOf(post), closed);
}

}  // namespace
}  // namespace qm
