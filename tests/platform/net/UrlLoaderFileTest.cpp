/*
 * Builds a small folder tree on disk for a test, points UrlLoader at its root subfolder and checks
 * how addresses without a network host are read. A loading test starts a load, calls tick() to
 * advance the clock by one frame, and then reads what LoadOutcome recorded. Clock, transport and
 * resource root are set through static calls and outlive a fixture, so SetUp and TearDown both
 * reset state. The installed FakeTransport counts requests, which lets the address tests show that
 * the network was left alone.
 */
#include "LoadOutcome.h"

#include "platform/net/FakeTransport.h"
#include "platform/net/UrlLoader.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace qm {
namespace {

namespace fs = std::filesystem;

// A resource root of its own with a text file, a picture and a sibling folder outside the root.
class UrlLoaderFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::reset();
        m_fake = FakeTransport::install();
        m_base = fs::temp_directory_path() / uniqueFolderName();
        // A folder left behind by an earlier process with the same id would otherwise add its
        // stale files to this test.
        fs::remove_all(m_base);
        fs::create_directories(m_base / "root" / "xml");
        fs::create_directories(m_base / "outside");
        write(m_base / "root" / "xml" / "app_config.xml", "<data>config</data>");
        write(m_base / "root" / "with space.txt", "spaced");
        write(m_base / "outside" / "sibling.txt", "sibling");
        const std::vector<std::uint8_t> png = BitmapData(4, 1, true, 0x80FF0000).encodePng();
        write(m_base / "root" / "picture.png", std::string(png.begin(), png.end()));
        // The root is the subfolder, not m_base, so "../outside/sibling.txt" really leaves the
        // root while staying inside the folder that TearDown deletes.
        UrlLoader::setResourceRoot((m_base / "root").string());
    }
    void TearDown() override
    {
        UrlLoader::reset();
        Clock::reset();
        fs::remove_all(m_base);
    }
    static std::string uniqueFolderName()
    {
        // The process id keeps parallel runs apart and the test name keeps tests apart.
        // current_test_info() is null when no test is running, so this may be called only during
        // one.
        std::string name = std::string("quillmoor-net-") + std::to_string(::getpid()) + "-" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests contain a slash, as in "IsAnIoError/missing", which would
        // turn the one folder into two nested ones.
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    }
    static void write(const fs::path& path, const std::string& content)
    {
        // The temporary stream is closed at the end of the statement, so the content is on disk
        // before a load can look for it.
        std::ofstream(path, std::ios::binary) << content;
    }
    static void tick() { Clock::instance().advanceFrames(1); }
    std::string fileUrl(const std::string& relative) const { return "file://" + (m_base / relative).string(); }

    std::shared_ptr<FakeTransport> m_fake;
    fs::path m_base;
    ListenerOwner m_owner;
    LoadOutcome m_outcome;
};

struct AddressCase {
    const char* name;
    std::string address;
    std::string expected;
};

class UrlLoaderLocalAddressTest : public UrlLoaderFileTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(UrlLoaderLocalAddressTest, ReadsTheFileFromDiskWithoutTheNetwork)
{
    std::string address = GetParam().address;
    // The temporary folder is not known when the parameter list is built, so "file:" serves as a
    // marker here. "file:root/xml/app_config.xml" loses its first 5 characters, and fileUrl() puts
    // the scheme and the absolute m_base in front of the rest.
    if (address.starts_with("file:")) address = fileUrl(address.substr(5));
    m_outcome.loadText(m_owner, UrlRequest::get(address));
    // A load must not report anything from inside the call that starts it; the outcome arrives
    // with the next frame.
    EXPECT_TRUE(m_outcome.events.empty());
    tick();
    EXPECT_EQ(m_outcome.text, GetParam().expected);
    EXPECT_EQ(m_fake->requestCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlLoaderLocalAddressTest,
    ::testing::Values(AddressCase{"relative", "xml/app_config.xml", "<data>config</data>"},
                      AddressCase{"relativeWithDot", "./xml/../xml/app_config.xml", "<data>config</data>"},
                      AddressCase{"relativeWithQuery", "xml/app_config.xml?v=3", "<data>config</data>"},
                      AddressCase{"relativeEncodedSpace", "with%20space.txt", "spaced"},
                      AddressCase{"relativeToASibling", "../outside/sibling.txt", "sibling"},
                      AddressCase{"fileUrl", "file:root/xml/app_config.xml", "<data>config</data>"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UrlLoaderFileTest, AFileReportsItsWholeSizeAsProgressBeforeCompleting)
{
    m_outcome.loadBytes(m_owner, UrlRequest::get("xml/app_config.xml"));
    tick();
    using Step = std::pair<std::uint64_t, std::optional<std::uint64_t>>;
    // The content "<data>config</data>" has 6 + 6 + 7 = 19 bytes, reported as loaded and as total
    // in a single step.
    EXPECT_EQ(m_outcome.progress, (std::vector<Step>{{19, 19}}));
    EXPECT_EQ(m_outcome.events, (std::vector<std::string>{"progress", "complete"}));
}

struct FileFailureCase {
    const char* name;
    UrlRequest request;
};

class UrlLoaderFileFailureTest : public UrlLoaderFileTest, public ::testing::WithParamInterface<FileFailureCase> {};

TEST_P(UrlLoaderFileFailureTest, IsAnIoError)
{
    m_outcome.loadText(m_owner, GetParam().request);
    tick();
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "io error");
    // No HTTP reply is involved in reading a file, so the status stays 0.
    EXPECT_EQ(m_outcome.error->status, 0);
}

// The posted address names a file that exists and loads with a GET, so that case fails because of
// the method alone. The two folder cases exist on disk too, but have no content to read.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlLoaderFileFailureTest,
    ::testing::Values(FileFailureCase{"missing", UrlRequest::get("xml/missing.xml")},
                      FileFailureCase{"aFolder", UrlRequest::get("xml")},
                      FileFailureCase{"theRootItself", UrlRequest::get("./")},
                      FileFailureCase{"postedTo", UrlRequest::formPost("xml/app_config.xml", {{"usr", "a"}})}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(UrlLoaderFileTest, APictureFileDecodes)
{
    m_outcome.loadPicture(m_owner, UrlRequest::get("picture.png"));
    tick();
    ASSERT_TRUE(m_outcome.picture);
    EXPECT_EQ(m_outcome.picture->width(), 4);
    // Column 3 is the last of the four, and its alpha of 0x80 has to survive both encoding and
    // decoding.
    EXPECT_EQ(m_outcome.picture->getPixel32(3, 0), 0x80FF0000u);
}

TEST_F(UrlLoaderFileTest, ATextFileIsNotAPicture)
{
    m_outcome.loadPicture(m_owner, UrlRequest::get("xml/app_config.xml"));
    tick();
    ASSERT_TRUE(m_outcome.error);
    EXPECT_EQ(m_outcome.error->text(), "decode error");
}

TEST_F(UrlLoaderFileTest, TheDefaultRootIsTheDataFolderNextToTheProgram)
{
    // Drops the root that SetUp chose, so that resourceRoot() falls back to its default.
    UrlLoader::reset();
    EXPECT_TRUE(UrlLoader::resourceRoot().ends_with("/data"));
    EXPECT_NE(UrlLoader::resourceRoot(), (m_base / "root").string());
}

}  // namespace
}  // namespace qm
