#include "ModelWebFixtures.h"

#include "core/catalogue/AssetManager.h"
#include "core/model/LoginDialog.h"
#include "core/model/LoginId.h"
#include "core/model/Model.h"
#include "core/gallery/WebGallery.h"
#include "platform/display/Sprite.h"
#include "platform/net/FakeTransport.h"
#include "platform/time/Clock.h"
#include "support/StageHarnessResets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override { StageHarnessResets::runAll(); }
    void TearDown() override { StageHarnessResets::runAll(); }

    static Model& model() { return Model::instance(); }
};

struct SoundCase {
    const char* name;
    std::string environment;
    bool mute;
    std::string label;
    bool plays;

    friend void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }
};

class ModelSoundTest : public ModelTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(ModelSoundTest, OnlyFlagShipUnmutedNonRollOverSoundsPlay)
{
    const SoundCase& c = GetParam();
    std::vector<std::string> played;
    model().setSoundPlayer([&played](const std::string& label) { played.push_back(label); });
    model().setEnvironment(c.environment);
    model().setMute(c.mute);

    model().playSound(c.label);

    EXPECT_EQ(played, c.plays ? std::vector<std::string>{c.label} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelSoundTest,
                         ::testing::Values(SoundCase{"ClickOnFlagShip", "flagShip", false, "btnClick", true},
                                           SoundCase{"FlickOnFlagShip", "flagShip", false, "dropDownFlick", true},
                                           SoundCase{"RollOver", "flagShip", false, "btnOver", false},
                                           SoundCase{"ArrowRollOver", "flagShip", false, "arrowOver", false},
                                           SoundCase{"Muted", "flagShip", true, "btnClick", false},
                                           SoundCase{"MobileSite", "mobileSite", false, "btnClick", false},
                                           SoundCase{"MobileApp", "mobileApp", false, "btnClick", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ModelTest, WithoutASoundPlayerPlayingIsSilent)
{
    model().playSound("btnClick");

    EXPECT_EQ(model().environment(), "flagShip");
}

TEST_F(ModelTest, TextFieldFocusFallsBackTwoSecondsAfterTheFirstOfSeveralWrites)
{
    model().setTextFieldFocus(true);
    Clock::instance().advance(1500);
    model().setTextFieldFocus(true);
    Clock::instance().advance(499);
    EXPECT_TRUE(model().textFieldFocus());

    Clock::instance().advance(1);
    EXPECT_FALSE(model().textFieldFocus());
    Clock::instance().advance(1500);
    EXPECT_FALSE(model().textFieldFocus());
}

struct EnvironmentCase {
    const char* name;
    std::string given;
    std::string taken;

    friend void PrintTo(const EnvironmentCase& c, std::ostream* out) { *out << c.name; }
};

class ModelEnvironmentTest : public ModelTest, public ::testing::WithParamInterface<EnvironmentCase> {};

TEST_P(ModelEnvironmentTest, AnythingButTheThreeEnvironmentsRunsAsFlagShip)
{
    model().setEnvironment("mobileSite");
    model().setEnvironment(GetParam().given);

    EXPECT_EQ(model().environment(), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelEnvironmentTest,
                         ::testing::Values(EnvironmentCase{"FlagShip", "flagShip", "flagShip"},
                                           EnvironmentCase{"MobileSite", "mobileSite", "mobileSite"},
                                           EnvironmentCase{"MobileApp", "mobileApp", "mobileApp"},
                                           EnvironmentCase{"Empty", "", "flagShip"},
                                           EnvironmentCase{"Unknown", "tablet", "flagShip"},
                                           EnvironmentCase{"WrongCase", "mobileapp", "flagShip"}),
                         [](const auto& param) { return std::string(param.param.name); });

const std::string CONFIG = "<data>"
                           "<imageBasePath><flagShip>http://pics.example/fs/</flagShip>"
                           "<mobileApp>app/</mobileApp><mobileSite>http://pics.example/ms/</mobileSite></imageBasePath>"
                           "<characterDataPath><flagShip>xml/fs.xml</flagShip><mobileApp>xml/app.xml</mobileApp>"
                           "</characterDataPath>"
                           "</data>";

TEST_F(ModelTest, TheConfigurationGivesTheCatalogueItsEnvironmentAndPictureBase)
{
    model().setEnvironment("mobileSite");
    model().setAppConfigXML(documentOf(CONFIG));

    EXPECT_EQ(AssetManager::instance().environment(), "mobileSite");
    EXPECT_EQ(AssetManager::instance().baseUrl(), "http://pics.example/ms/");
    EXPECT_EQ(model().getCharacterDataPath(), "");
}

TEST_F(ModelTest, TheCharacterDataPathIsTheEnvironmentsChild)
{
    model().setEnvironment("mobileApp");
    model().setAppConfigXML(documentOf(CONFIG));

    EXPECT_EQ(model().getCharacterDataPath(), "xml/app.xml");
    EXPECT_EQ(model().appConfig().text("imageBasePath/<env>"), "app/");
}

// A hand-written configuration puts blanks and line breaks around its addresses.
TEST_F(ModelTest, AddressesFromTheConfigurationAreUsedWithoutTheBlanksAroundThem)
{
    model().setAppConfigXML(documentOf("<data>"
                                       "<imageBasePath><flagShip>\n  http://pics.example/fs/ \n</flagShip></imageBasePath>"
                                       "<characterDataPath><flagShip>\t xml/fs.xml\n</flagShip></characterDataPath>"
                                       "<characterGetXMLWebPath> http://site.example/gallery/\n</characterGetXMLWebPath>"
                                       "</data>"));

    EXPECT_EQ(AssetManager::instance().baseUrl(), "http://pics.example/fs/");
    EXPECT_EQ(model().getCharacterDataPath(), "xml/fs.xml");
    const auto fake = FakeTransport::install();
    model().getCharacterXMLFromWeb("123", {});
    ASSERT_EQ(fake->requestCount(), 1u);
    EXPECT_EQ(fake->last().request().url, "http://site.example/gallery/123.xml");
}

class ModelSiteDataTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        model().setSiteDataXML(documentFromFile(std::string(QM_DATA_DIR) + "/xml/site_data.xml"));
        ASSERT_TRUE(model().siteDataXML()->document_element());
    }
};

TEST_F(ModelSiteDataTest, TitlesAreFoundByCategoryId)
{
    EXPECT_EQ(model().getCategoryTitle(0), "SELECT BODY STYLE");
    EXPECT_EQ(model().getCategoryTitle(6), "SELECT ACCESSORIES");
    EXPECT_EQ(model().getNPCategoryTitle(7), "SAVE | SHARE");
    EXPECT_EQ(model().getCategoryTitle(7), "");
    EXPECT_EQ(model().getNPCategoryTitle(0), "");
    EXPECT_EQ(model().getCategoryTitle(42), "");
}

TEST_F(ModelSiteDataTest, GridModeAndTogglingFollowTheSiteDataTruthRule)
{
    EXPECT_FALSE(model().getGridMode(0));
    EXPECT_TRUE(model().getGridMode(6));
    EXPECT_FALSE(model().getModeTogglable(0));
    EXPECT_TRUE(model().getModeTogglable(2));
    EXPECT_TRUE(model().getGridMode(42));
    EXPECT_TRUE(model().getModeTogglable(42));
}

TEST_F(ModelTest, AMissingOrEmptyGridModeIsTrueAndOnlyZeroOrFalseAreFalse)
{
    model().setSiteDataXML(documentOf("<siteData><picker>"
                                      "<category id=\"0\" name=\"A\"/>"
                                      "<category id=\"1\" name=\"B\" gridMode=\"\" modeTogglable=\"false\"/>"
                                      "<category id=\"2\" name=\"C\" gridMode=\"no\" modeTogglable=\"0\"/>"
                                      "</picker></siteData>"));

    EXPECT_TRUE(model().getGridMode(0));
    EXPECT_TRUE(model().getGridMode(1));
    EXPECT_TRUE(model().getGridMode(2));
    EXPECT_FALSE(model().getModeTogglable(1));
    EXPECT_FALSE(model().getModeTogglable(2));
}

TEST_F(ModelTest, PagesAreFiledPerBodyTypeInOrder)
{
    const auto bodies0 = std::make_shared<Sprite>();
    const auto skin0 = std::make_shared<Sprite>();
    const auto bodies1 = std::make_shared<Sprite>();

    EXPECT_TRUE(model().addCategory(0, bodies0));
    EXPECT_TRUE(model().addCategory(0, skin0));
    EXPECT_TRUE(model().addCategory(1, bodies1));

    EXPECT_EQ(model().getCategory(0, 1), skin0);
    EXPECT_EQ(model().getCategory(1, 0), bodies1);
    EXPECT_EQ(model().getCategory(1, 1), nullptr);
    EXPECT_EQ(model().getCategory(2, 0), nullptr);
    ASSERT_EQ(model().categories().size(), 2u);
    EXPECT_EQ(model().categories()[0].size(), 2u);
}

TEST_F(ModelTest, APageForABodyTypeFurtherAheadIsNotFiledUnderAnotherIndex)
{
    model().addCategory(0, std::make_shared<Sprite>());

    EXPECT_FALSE(model().addCategory(2, std::make_shared<Sprite>()));
    EXPECT_FALSE(model().addCategory(-1, std::make_shared<Sprite>()));
    EXPECT_EQ(model().categories().size(), 1u);
}

TEST_F(ModelTest, AComponentThatWentAwayReadsAsNone)
{
    auto page = std::make_shared<Sprite>();
    model().addCategory(0, page);
    page.reset();

    EXPECT_EQ(model().getCategory(0, 0), nullptr);
}

class RecordingLoginDialog : public LoginDialog {
public:
    void show(std::function<void()> onSignedIn, bool disableUnlockList) override
    {
        ++shown;
        callback = std::move(onSignedIn);
        unlockListDisabled = disableUnlockList;
    }

    int shown = 0;
    std::function<void()> callback;
    bool unlockListDisabled = false;
};

TEST_F(ModelTest, LoginOpensTheDialogWithTheCallbackAndTheFlag)
{
    const auto dialog = std::make_shared<RecordingLoginDialog>();
    model().setLoginScrimRef(dialog);
    int called = 0;

    model().login([&called] { ++called; });
    EXPECT_EQ(dialog->shown, 1);
    EXPECT_FALSE(dialog->unlockListDisabled);
    model().login([&called] { called += 10; }, true);
    EXPECT_TRUE(dialog->unlockListDisabled);

    dialog->callback();
    EXPECT_EQ(called, 10);
}

TEST_F(ModelTest, LoginBeforeTheDialogExistsDoesNothing)
{
    bool called = false;
    model().login([&called] { called = true; });
    {
        const auto dialog = std::make_shared<RecordingLoginDialog>();
        model().setLoginScrimRef(dialog);
    }
    model().login([&called] { called = true; });

    EXPECT_FALSE(called);
    EXPECT_EQ(model().loginScrimRef(), nullptr);
}

struct LoginIdCase {
    const char* name;
    std::string id;
    bool taken;

    friend void PrintTo(const LoginIdCase& c, std::ostream* out) { *out << c.name; }
};

class ModelLoginIdTest : public ModelTest, public ::testing::WithParamInterface<LoginIdCase> {};

TEST_P(ModelLoginIdTest, OnlyAPlainLoginIdIsTaken)
{
    model().setQmLoginId("first");

    EXPECT_EQ(model().setQmLoginId(GetParam().id), GetParam().taken);
    EXPECT_EQ(model().qmLoginId(), GetParam().taken ? GetParam().id : "first");
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelLoginIdTest,
                         ::testing::Values(LoginIdCase{"Digits", "123", true},
                                           LoginIdCase{"LettersDashUnderscore", "Ab-c_9", true},
                                           LoginIdCase{"SixtyFourLong", std::string(64, 'a'), true},
                                           LoginIdCase{"SixtyFiveLong", std::string(65, 'a'), false},
                                           LoginIdCase{"Empty", "", false},
                                           LoginIdCase{"ParentFolder", "../x", false},
                                           LoginIdCase{"Query", "a?b", false},
                                           LoginIdCase{"Fragment", "a#b", false},
                                           LoginIdCase{"Blank", "a b", false},
                                           LoginIdCase{"Dot", "a.b", false},
                                           LoginIdCase{"NonAscii", "J\xC3\xB6rg", false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct AddressCase {
    const char* name;
    std::string id;
    std::string address;

    friend void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }
};

class GalleryAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(GalleryAddressTest, TheLoginIdIsOnePercentEncodedPathSegment)
{
    EXPECT_EQ(WebGallery::fetchAddress("http://127.0.0.1:8765/gallery/", GetParam().id), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryAddressTest,
    ::testing::Values(AddressCase{"PlainId", "Ab-c_9", "http://127.0.0.1:8765/gallery/Ab-c_9.xml"},
                      AddressCase{"Separators", "a/b?c#d", "http://127.0.0.1:8765/gallery/a%2Fb%3Fc%23d.xml"},
                      AddressCase{"ParentFolder", "../x", "http://127.0.0.1:8765/gallery/..%2Fx.xml"},
                      AddressCase{"BlankAndPercent", "a b%", "http://127.0.0.1:8765/gallery/a%20b%25.xml"},
                      AddressCase{"NonAscii", "J\xC3\xB6rg", "http://127.0.0.1:8765/gallery/J%C3%B6rg.xml"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qm
