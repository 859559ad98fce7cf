/*
 * Checks how FontBank loads the configured font bundle, registers its face and reports the
 * outcome. startWith hands over the configuration and the callback and begins the load; settle
 * then runs the clock past it and returns what was printed to standard error. A load ends as
 * Loaded, FaceMissing or Failed, and in the tests the callback comes after the first two but not
 * after the third.
 */
#include "core/device/DeviceFixture.h"

#include "core/device/FontBank.h"
#include "platform/net/UrlLoader.h"
#include "platform/text/FontRegistry.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace qm {
namespace {

// The family name must be the one stored in the shipped font file, as it is looked up in the
// registry.
constexpr const char* SHIPPED_FACE = "Open Sans Extrabold";

// The fonts bundle is the shipped font file, copied into the test's install directory.
class FontBankTest : public DeviceFixture {
protected:
    // The base set-up has to come first because it empties the install directory that the font is
    // copied into. If the shipped font cannot be opened, the copy is an empty file and the tests
    // that load it fail later.
    void SetUp() override
    {
        DeviceFixture::SetUp();
        FontRegistry::reset();
        std::ifstream font(std::string(QM_DATA_DIR) + "/fonts/OpenSans-ExtraBold.ttf", std::ios::binary);
        writeFile("fonts/face.ttf",
                  std::vector<std::uint8_t>(std::istreambuf_iterator<char>(font), std::istreambuf_iterator<char>()));
    }
    // Clears the registered fonts so that no face from this test is found by a later one.
    void TearDown() override
    {
        FontRegistry::reset();
        DeviceFixture::TearDown();
    }

    // The bank as start-up sets it: the `fonts` element, the callback, the load.
    void startWith(const std::string& path, const std::string& face)
    {
        // This document is gone when the function returns, while the load finishes on later
        // frames, so the bank cannot depend on the nodes passed to it.
        pugi::xml_document config;
        pugi::xml_node fonts = config.append_child("data").append_child("fonts");
        fonts.append_attribute("path") = path.c_str();
        fonts.append_child("ExtraBoldFont").append_attribute("face") = face.c_str();
        FontBank& bank = FontBank::instance();
        bank.setXmlRoot(fonts);
        // The callback must be set before startLoading; one set after the load has finished is not
        // called.
        bank.setDONE_FUNC([this] { ++m_doneCount; });
        bank.startLoading();
    }

    // Runs the clock past the load; gives what went to standard error meanwhile.
    static std::string settle()
    {
        testing::internal::CaptureStderr();
        runFramesUntil([] { return FontBank::instance().loadState() != FontBank::LoadState::Loading; });
        // The extra frames give a late or repeated callback the chance to show up in m_doneCount.
        runFrames(5);
        return testing::internal::GetCapturedStderr();
    }

    // Counts the callbacks, so tests can tell none, one and several apart.
    int m_doneCount = 0;
};

// The callback must not run from within startLoading, so the count is checked before any frame has
// passed.
TEST_F(FontBankTest, RegistersTheFaceAndCallsBackOnceOnALaterTick)
{
    startWith("fonts/face.ttf", SHIPPED_FACE);
    EXPECT_EQ(m_doneCount, 0) << "never inside startLoading";
    EXPECT_EQ(FontBank::instance().loadState(), FontBank::LoadState::Loading);

    EXPECT_EQ(settle(), "");
    EXPECT_EQ(m_doneCount, 1);
    EXPECT_EQ(FontBank::instance().loadState(), FontBank::LoadState::Loaded);
    EXPECT_EQ(FontBank::instance().error(), "");
    EXPECT_TRUE(FontRegistry::instance().hasFamily(SHIPPED_FACE));
}

TEST_F(FontBankTest, TheTextFormatIsANewOneInTheConfiguredFace)
{
    startWith("fonts/face.ttf", SHIPPED_FACE);
    settle();
    std::optional<TextFormat> format = FontBank::instance().extraBoldFont();
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->font, SHIPPED_FACE);
    // Apart from the face, the format keeps the defaults of TextFormat.
    EXPECT_EQ(*format, TextFormat{.font = SHIPPED_FACE});

    // Changes one copy and asks the bank for another, whose size must still be the default.
    format->size = 40;
    EXPECT_EQ(FontBank::instance().extraBoldFont()->size, TextFormat{}.size) << "a change to one stays in it";
}

TEST_F(FontBankTest, ATextFormatBeforeTheConfigurationIsNone)
{
    EXPECT_FALSE(FontBank::instance().extraBoldFont().has_value());
}

// A sound font file without the configured face does not hold up start-up: the callback still runs
// once, but the state is FaceMissing, and the error names both the wanted face and the one found.
TEST_F(FontBankTest, AFaceTheBundleDoesNotHoldIsReportedAndStartUpGoesOn)
{
    startWith("fonts/face.ttf", "Quillmoor Display");
    const std::string diagnostics = settle();

    EXPECT_EQ(m_doneCount, 1);
    EXPECT_EQ(FontBank::instance().loadState(), FontBank::LoadState::FaceMissing);
    EXPECT_NE(FontBank::instance().error().find("\"Quillmoor Display\""), std::string::npos);
    EXPECT_NE(FontBank::instance().error().find(SHIPPED_FACE), std::string::npos) << "names what the bundle holds";
    EXPECT_NE(diagnostics.find(FontBank::instance().error()), std::string::npos) << diagnostics;
    EXPECT_FALSE(FontRegistry::instance().hasFamily("Quillmoor Display"));
    // Text asks for the configured face and is drawn with the fallback.
    EXPECT_EQ(FontBank::instance().extraBoldFont()->font, "Quillmoor Display");
}

// The path is relative to the install directory, and why is a fragment expected in the error text.
struct BrokenBundleCase {
    const char* name;
    const char* path;
    const char* why;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second Test base next
// to the one from FontBankTest.
class FontBankBrokenBundle : public FontBankTest, public ::testing::WithParamInterface<BrokenBundleCase> {};

TEST_P(FontBankBrokenBundle, StopsStartUpWithTheReasonOnStandardError)
{
    // Written for each case, though only NotAFont points at it.
    writeFile("fonts/not-a-font.ttf", std::string("this is no font"));
    startWith(GetParam().path, SHIPPED_FACE);
    const std::string diagnostics = settle();

    // No callback arrives, so start-up does not go on; this is the difference from a missing face.
    EXPECT_EQ(m_doneCount, 0);
    EXPECT_EQ(FontBank::instance().loadState(), FontBank::LoadState::Failed);
    EXPECT_NE(FontBank::instance().error().find(GetParam().why), std::string::npos) << FontBank::instance().error();
    EXPECT_NE(diagnostics.find(FontBank::instance().error()), std::string::npos) << diagnostics;
}

INSTANTIATE_TEST_SUITE_P(Bundles, FontBankBrokenBundle,
                         ::testing::Values(BrokenBundleCase{"Missing", "fonts/none.ttf", "io error"},
                                           BrokenBundleCase{"NotAFont", "fonts/not-a-font.ttf", "not a TrueType"},
                                           BrokenBundleCase{"NoPath", "", "\"\""}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(FontBankTest, ACallbackSetAfterTheLoadIsNeverCalled)
{
    startWith("fonts/face.ttf", SHIPPED_FACE);
    settle();
    int lateCalls = 0;
    FontBank::instance().setDONE_FUNC([&lateCalls] { ++lateCalls; });
    // Starting again after the load has ended neither calls the new callback nor repeats the old
    // one.
    FontBank::instance().startLoading();
    settle();
    EXPECT_EQ(lateCalls, 0);
    EXPECT_EQ(m_doneCount, 1);
}

TEST_F(FontBankTest, LoadsOnlyOnce)
{
    startWith("fonts/face.ttf", SHIPPED_FACE);
    FontBank::instance().startLoading();
    // Checked before any frame has passed, while the first load is still under way: the second
    // call must not have added another.
    EXPECT_EQ(UrlLoader::activeLoadCount(), 1u);
    settle();
    EXPECT_EQ(m_doneCount, 1);
}

TEST_F(FontBankTest, KeepsItsOwnCopyOfTheFontsElement)
{
    {
        // The inner block destroys the document before the bank is used, so what is read below
        // must come from the bank's copy. The second fonts element is there to show that the copy
        // holds the one passed in.
        pugi::xml_document config;
        config.load_string(R"(<data><fonts path="fonts/face.ttf"><ExtraBoldFont face="Open Sans Extrabold"/></fonts>
                              <fonts path="other.ttf"/></data>)");
        FontBank::instance().setXmlRoot(config.child("data").child("fonts"));
    }
    EXPECT_STREQ(FontBank::instance().xmlRoot().attribute("path").value(), "fonts/face.ttf");
    FontBank::instance().startLoading();
    settle();
    EXPECT_EQ(FontBank::instance().loadState(), FontBank::LoadState::Loaded);
}

TEST_F(FontBankTest, TheShippedConfigurationNamesTheShippedFace)
{
    // The path in the shipped configuration is relative to the shipped data, so the root is moved
    // there from the test's own directory.
    UrlLoader::setResourceRoot(QM_DATA_DIR);
    pugi::xml_document config;
    ASSERT_TRUE(config.load_file((std::string(QM_DATA_DIR) + "/xml/app_config.xml").c_str()));
    FontBank::instance().setXmlRoot(config.child("data").child("fonts"));
    FontBank::instance().setDONE_FUNC([this] { ++m_doneCount; });
    FontBank::instance().startLoading();
    // Nothing on standard error means that the shipped file and the face named in the
    // configuration fit together.
    EXPECT_EQ(settle(), "");
    EXPECT_EQ(m_doneCount, 1);
    EXPECT_EQ(FontBank::instance().loadState(), FontBank::LoadState::Loaded);
}

}  // namespace
}  // namespace qm
