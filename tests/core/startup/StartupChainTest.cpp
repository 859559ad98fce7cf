/*
 * Drives the whole start-up chain against a fake site and checks the order of loads, the built
 * components, the loading screen, the progress text and the effect of files that fail. A test
 * calls start() and then lets runUntil() or runUntilStep() answer requests and advance frames
 * until the state it wants is reached. Fixture members steer the run: m_build and
 * m_editConfiguration are read inside start() and must be set before it, while m_held, m_missing
 * and m_broken are looked up whenever a request is served. Parameterised suites repeat the same
 * steps for each environment, event type or failing file.
 */
#include "StartupFixture.h"

#include "core/catalogue/AssetManager.h"
#include "core/device/FontBank.h"
#include "core/device/LocalLoader.h"
#include "core/model/Model.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace qm {
namespace {

using Step = QuillmoorAvatar::Step;

class StartupChainTest : public StartupFixture {
protected:
    // With a reply set, the check is answered as soon as requests are served, so these tests do
    // not have to sit out the fallback time.
    StartupChainTest() { m_signInReply = SIGNED_OUT; }
};

// --- the order of loads and what each environment has ------------------------------------------------------

struct EnvironmentCase {
    std::string browser;
    // The expected requests in the order they are made. The list is compared as a whole, so an
    // extra, repeated or swapped request fails the test.
    std::vector<std::string> loads;
    bool loadingScreen;
    // Component names in the order they are added, which is also their drawing order from bottom
    // to top.
    std::vector<std::string> built;
};

void PrintTo(const EnvironmentCase& environment, std::ostream* out)
{
    *out << environment.browser;
}

// Must stay above ENVIRONMENTS, which copies it: objects in one file are initialised in the order
// of their definitions.
const std::vector<std::string> WEB_LOADS = {
    StartupFixture::CONFIG_PATH,    StartupFixture::FONTS_PATH,          StartupFixture::SPONSOR_PATH,
    StartupFixture::LOGIN_PATH,     StartupFixture::SITE_DATA_PATH,      StartupFixture::CHARACTER_DATA_PATH};

// The app asks for neither the sponsor's picture nor the sign-in check and has no loading screen.
// It builds SaveToCameraRollScrim and no UnlockScrim, and the help screen belongs to the flagship
// alone.
const EnvironmentCase ENVIRONMENTS[] = {
    {Model::FLAG_SHIP, WEB_LOADS, true,
     {"AvatarCreator", "AssembleWallpaperScrim", "FacebookScrim", "ForumAvatarScrim", "UnlockScrim", "SaveAskScrim",
      "LoginScrim", "SaveScrim", "EmailScrim", "HelpScrimFlagShip"}},
    {Model::MOBILE_SITE, WEB_LOADS, true,
     {"AvatarCreator", "AssembleWallpaperScrim", "FacebookScrim", "ForumAvatarScrim", "UnlockScrim", "SaveAskScrim",
      "LoginScrim", "SaveScrim", "EmailScrim"}},
    {Model::MOBILE_APP,
     {StartupFixture::CONFIG_PATH, StartupFixture::FONTS_PATH, StartupFixture::SITE_DATA_PATH,
      StartupFixture::CHARACTER_DATA_PATH},
     false,
     {"AvatarCreator", "AssembleWallpaperScrim", "FacebookScrim", "ForumAvatarScrim", "SaveAskScrim", "LoginScrim",
      "SaveToCameraRollScrim", "SaveScrim", "EmailScrim"}},
};

class StartupEnvironmentTest : public StartupChainTest, public ::testing::WithParamInterface<EnvironmentCase> {};

INSTANTIATE_TEST_SUITE_P(All, StartupEnvironmentTest, ::testing::ValuesIn(ENVIRONMENTS),
                         [](const auto& test) { return test.param.browser; });

TEST_P(StartupEnvironmentTest, LoadsTheStartupFilesOneAfterAnotherInOrder)
{
    start(GetParam().browser);
    // Each file is asked for only once the one before has arrived; the sponsor's picture loads beside them.
    std::size_t checked = 0;
    // The condition does the checking too. The counter lives outside it, so each call looks just
    // at requests made since the last call and compares every new one with all those before it.
    ASSERT_TRUE(runUntil([&] {
        for (; checked < m_site->requestCount(); ++checked) {
            const std::vector<std::string> paths = requestedPaths();
            for (std::size_t before = 0; before < checked; ++before) {
                // Two overlaps are allowed: the sponsor's picture may be asked for while the fonts
                // are open, and later files may be asked for while the picture is open. The
                // sign-in check, for example, may overtake the picture but not the fonts.
                const bool besideIt = paths[before] == SPONSOR_PATH ||
                                      (paths[checked] == SPONSOR_PATH && paths[before] == FONTS_PATH);
                if (!besideIt) {
                    EXPECT_FALSE(m_site->request(before).isOpen()) << paths[checked] << " before " << paths[before];
                }
            }
        }
        return module().step() == Step::Built;
    }));

    EXPECT_EQ(requestedPaths(), GetParam().loads);
    EXPECT_EQ(Model::instance().environment(), GetParam().browser);
    EXPECT_FALSE(module().hasStopped());
}

TEST_P(StartupEnvironmentTest, ShowsTheLoadingScreenOnTheWebOnly)
{
    start(GetParam().browser);
    harness().advanceFrames(1);

    // No request has been answered yet, as advancing the harness directly serves none. The loading
    // screen therefore has to come from the browser parameter and cannot wait for the
    // configuration.
    EXPECT_EQ(module().loadingClip() != nullptr, GetParam().loadingScreen);
    if (GetParam().loadingScreen) {
        EXPECT_EQ(module().getChildAt(0), module().loadingClip());
    }
    // The text needs the fonts, which have not arrived at this point.
    EXPECT_EQ(module().progressText(), nullptr);
}

TEST_P(StartupEnvironmentTest, BuildsTheComponentsOfTheEnvironmentInDrawingOrder)
{
    std::vector<std::string> built;
    m_build = namedEntries(built);
    start(GetParam().browser);
    ASSERT_TRUE(runUntilStep(Step::Built));

    EXPECT_EQ(built, GetParam().built);
    // Above the loading screen and the progress text, later ones over earlier ones.
    const int first = module().numChildren() - static_cast<int>(built.size());
    // Counting back from the end finds the text whether or not a loading clip lies beneath it. On
    // the flagship ten of twelve children are components, so first is 2 and the text is child 1.
    ASSERT_GE(first, 1);
    EXPECT_EQ(module().getChildAt(first - 1), module().progressText());
    for (std::size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(module().getChildAt(first + static_cast<int>(i))->name(), built[i]);
}

TEST_F(StartupChainTest, OnTheDeviceTheBundlesLoadBeforeTheBuild)
{
    std::vector<std::string> built;
    m_build = namedEntries(built);
    bool bundlesWereReady = false;
    // The factory is copied before it is replaced, because the wrapper still has to call it to
    // make the component.
    const StartupBuild::Factory makeFirst = m_build.front().create;
    m_build.front().create = [&] {
        const std::shared_ptr<LocalLoader>& bundles = AssetManager::instance().localLoader();
        // A loader that does not exist yet counts as not ready, so a build that ran before the
        // bundles were even started would be noticed.
        bundlesWereReady = bundles && bundles->isComplete();
        return makeFirst();
    };
    start(Model::MOBILE_APP);
    ASSERT_TRUE(runUntilStep(Step::ParsingCatalogue));
    // The bundles are not started until the catalogue has been parsed, hence no loader at this
    // step.
    EXPECT_EQ(AssetManager::instance().localLoader(), nullptr);

    ASSERT_TRUE(runUntilStep(Step::Built));

    EXPECT_TRUE(bundlesWereReady);
    EXPECT_EQ(built.size(), 9u);
}

// --- start parameters --------------------------------------------------------------------------------------

struct ParametersCase {
    const char* name;
    QuillmoorAvatar::Parameters parameters;
    // Whether something must be written to the error stream; the wording is not checked.
    bool complains;
};

void PrintTo(const ParametersCase& parameters, std::ostream* out)
{
    *out << parameters.name;
}

// An empty value is treated like a missing one and passes silently. An unknown browser also ends
// up as the flagship, but with a complaint.
const ParametersCase PARAMETERS[] = {
    {"None", {}, false},
    {"EmptyValues", {{QuillmoorAvatar::BROWSER, ""}, {QuillmoorAvatar::LOCAL_APP_CONFIG, ""}}, false},
    {"UnknownBrowser", {{QuillmoorAvatar::BROWSER, "tablet"}}, true},
};

class StartParametersTest : public StartupChainTest, public ::testing::WithParamInterface<ParametersCase> {};

INSTANTIATE_TEST_SUITE_P(All, StartParametersTest, ::testing::ValuesIn(PARAMETERS),
                         [](const auto& test) { return test.param.name; });

// Without a configuration address the shipped one is read from the install directory: its sign-in check is
// the one the fake site sees.
TEST_P(StartParametersTest, RunAsFlagShipWithTheShippedConfiguration)
{
    ::testing::internal::CaptureStderr();
    // This overload passes the parameters on untouched, whereas the one taking a browser name
    // would add the fake site's configuration address.
    start(GetParam().parameters, stageWidthFor(Model::FLAG_SHIP), stageHeightFor(Model::FLAG_SHIP));
    ASSERT_TRUE(runUntilStep(Step::Built));
    const std::string complaints = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(Model::instance().environment(), Model::FLAG_SHIP);
    EXPECT_NE(module().loadingClip(), nullptr);
    EXPECT_EQ(requestedPaths(), std::vector<std::string>{LOGIN_PATH});
    EXPECT_EQ(!complaints.empty(), GetParam().complains) << complaints;
}

// --- the loading screen ------------------------------------------------------------------------------------

double rounded(double value)
{
    return std::floor(value + 0.5);
}

class LoadingScreenTest : public StartupChainTest, public ::testing::WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(Web, LoadingScreenTest, ::testing::Values(Model::FLAG_SHIP, Model::MOBILE_SITE));

TEST_P(LoadingScreenTest, CentresTheClipAndPlacesTitleAndNoticeForTheStage)
{
    start(GetParam());
    harness().advanceFrames(1);
    const ArtSymbolPtr clip = module().loadingClip();
    ASSERT_NE(clip, nullptr);
    const double width = stageWidthFor(GetParam());
    const double height = stageHeightFor(GetParam());
    const DisplayObjectPtr title = clip->getChildByName("titleImage");
    const DisplayObjectPtr notice = clip->getChildByName("pleaseWait");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(notice, nullptr);

    EXPECT_EQ(clip->x(), rounded(width / 2 - clip->width() / 2));
    EXPECT_EQ(clip->y(), 0);
    // Three quarters of the title's height lie above the middle of the stage and one quarter below
    // it.
    EXPECT_EQ(title->y(), rounded(height / 2 - title->height() * 0.75));
    // It is the notice's lower edge that sits at 0.8125 of the height, which is 487.5 on a stage
    // 600 high, before its top is rounded.
    EXPECT_EQ(notice->y(), rounded(height * 0.8125 - notice->height()));
}

TEST_P(LoadingScreenTest, PutsTheSponsorAboveTheBackdropAtTheStagesLeftEdge)
{
    start(GetParam());
    const ArtSymbolPtr clip = module().loadingClip();
    ASSERT_NE(clip, nullptr);
    // Counted before any request is served, so the picture cannot be among these parts yet.
    const int parts = clip->numChildren();
    ASSERT_TRUE(runUntil([&] { return clip->numChildren() == parts + 1; }));

    // Index 1 is directly above the backdrop at 0 and below the clip's other parts.
    const auto sponsor = std::dynamic_pointer_cast<Bitmap>(clip->getChildAt(1));
    ASSERT_NE(sponsor, nullptr);
    // The clip is shifted to centre it, and the picture has to undo that shift to touch the
    // stage's edge: in a clip at -20 it sits at 20, which is 0 on the stage.
    EXPECT_EQ(sponsor->x(), -clip->x());
    EXPECT_EQ(sponsor->y(), 0);
    EXPECT_EQ(sponsor->localToGlobal({0, 0}).x, 0);
}

TEST_F(StartupChainTest, WithoutASponsorAddressNoPictureIsAskedFor)
{
    // Runs after the fixture has pointed the sponsor addresses at the fake site, so the empty
    // address is what the module reads.
    m_editConfiguration = [](pugi::xml_document& configuration) {
        configuration.document_element().child("sponsor").child("img").child("flagShip").attribute("href") = "";
    };
    start(Model::FLAG_SHIP);
    ASSERT_TRUE(runUntilStep(Step::Built));

    EXPECT_EQ(timesRequested(SPONSOR_PATH), 0);
}

TEST_F(StartupChainTest, AFailedSponsorPictureShowsNothingAndHoldsNothingUp)
{
    m_missing = {SPONSOR_PATH};
    start(Model::FLAG_SHIP);
    ASSERT_TRUE(runUntilStep(Step::Built));

    // The clip's own three parts, without a fourth for the picture.
    EXPECT_EQ(module().loadingClip()->numChildren(), 3);
}

// --- the progress text -------------------------------------------------------------------------------------

class ProgressTextTest : public StartupChainTest {
protected:
    // Requests for held paths are left open when the others are served, so a test can report
    // progress on them step by step.
    ProgressTextTest() { m_held = {SITE_DATA_PATH, CHARACTER_DATA_PATH}; }

    // The chain asks for one file at a time here, so once the path has been requested the newest
    // request is the one wanted. The test has to answer it itself to let the chain go on.
    FakeRequest& heldRequest(const std::string& path)
    {
        EXPECT_TRUE(runUntil([&] { return timesRequested(path) == 1; }));
        return m_site->last();
    }

    // An empty total stands for a file whose length is not known.
    std::string progressAfter(FakeRequest& request, std::uint64_t loaded, std::optional<std::uint64_t> total)
    {
        request.progress(loaded, total);
        harness().advanceFrames(1);
        return module().progressText()->text();
    }

    // The field's width changes with its text, so the middle is what can be compared between
    // captions, not x.
    double centre() const
    {
        const TextField& field = *module().progressText();
        return field.x() + field.width() / 2;
    }
};

TEST_F(ProgressTextTest, ShowsTheLoadingTitleWithTheShareOfEachFile)
{
    start(Model::FLAG_SHIP);
    ASSERT_TRUE(runUntilStep(Step::CheckingSignIn));
    EXPECT_EQ(module().progressText()->text(), "");
    FakeRequest& siteData = heldRequest(SITE_DATA_PATH);

    EXPECT_EQ(progressAfter(siteData, 50, 200), "LOADING 25%");
    EXPECT_EQ(progressAfter(siteData, 90, std::nullopt), "LOADING");
    EXPECT_EQ(progressAfter(siteData, 90, 0), "LOADING");
    EXPECT_EQ(progressAfter(siteData, 300, 200), "LOADING 100%");
    // Answering by hand lets the chain move on; the character data is not asked for before this.
    answerFromFiles(siteData);

    FakeRequest& characterData = heldRequest(CHARACTER_DATA_PATH);
    EXPECT_EQ(progressAfter(characterData, 1, 8), "LOADING 13%");
    EXPECT_EQ(progressAfter(characterData, 4, 8), "LOADING 50%");
}

TEST_F(ProgressTextTest, ShowsTheProcessingTitleWhileTheCatalogueIsParsed)
{
    // The catalogue's own share of the progress: nothing is built after it here.
    m_build.clear();
    // Nothing is held back, so that the chain reaches the parsing by itself.
    m_held.clear();
    start(Model::FLAG_SHIP);
    ASSERT_TRUE(runUntilStep(Step::ParsingCatalogue));

    std::vector<int> percentages;
    // The text is sampled once per frame, the last time in the frame that reaches Built, so the
    // list holds the final percentage too.
    ASSERT_TRUE(runUntil([&] {
        const std::string text = module().progressText()->text();
        EXPECT_EQ(text.rfind("PROCESSING ", 0), 0u) << text;
        EXPECT_EQ(text.back(), '%') << text;
        // "PROCESSING " is eleven characters long, so the number starts at index 11, and std::stoi
        // stops at the percent sign.
        percentages.push_back(std::stoi(text.substr(11)));
        return module().step() == Step::Built;
    }));

    EXPECT_TRUE(std::is_sorted(percentages.begin(), percentages.end()));
    EXPECT_GT(percentages.front(), 0);
    // Parsing fills the first half of the scale. With an empty build list nothing moves the figure
    // beyond 50.
    EXPECT_EQ(percentages.back(), 50);
    EXPECT_EQ(module().progressText()->text(), "PROCESSING 50%");
}

TEST_F(ProgressTextTest, ReportsOfOtherPartsAreRoundedHalvesUpAndHeldWithinTheScale)
{
    start(Model::FLAG_SHIP);
    ASSERT_TRUE(runUntilStep(Step::CheckingSignIn));
    const struct {
        double fraction;
        const char* processing;
        const char* loading;
    } cases[] = {{0.125, "PROCESSING 13%", "LOADING 13%"}, {0.5, "PROCESSING 50%", "LOADING 50%"},
                 {0.404, "PROCESSING 40%", "LOADING 40%"}, {1.7, "PROCESSING 100%", "LOADING 100%"},
                 {-0.2, "PROCESSING 0%", "LOADING 0%"}};
    // Both calls treat the fraction alike and differ in the title. They write to the same field,
    // so each replaces the caption the other left.
    for (const auto& c : cases) {
        module().updateProgress(c.fraction);
        EXPECT_EQ(module().progressText()->text(), c.processing);
        module().displayLoadProgress(c.fraction);
        EXPECT_EQ(module().progressText()->text(), c.loading);
    }
}

TEST_F(ProgressTextTest, HasTheLookOfTheLoadingScreenAndStaysCentred)
{
    m_held.clear();
    start(Model::FLAG_SHIP);
    ASSERT_TRUE(runUntilStep(Step::CheckingSignIn));
    const TextField& field = *module().progressText();
    const TextFormat& format = field.defaultTextFormat();
    EXPECT_EQ(format.font, FontBank::instance().extraBoldFont()->font);
    EXPECT_EQ(format.size, 25);
    EXPECT_EQ(format.color, 0xCCCCCCu);
    EXPECT_EQ(format.letterSpacing, -1.5);
    EXPECT_EQ(field.autoSize(), TextFieldAutoSize::Center);
    // Index 1 puts the text directly above the loading clip.
    EXPECT_EQ(module().getChildIndex(&field), 1);
    // The shipped place is (0.5, 0.86) of the stage.
    EXPECT_DOUBLE_EQ(centre(), 495);
    // 0.86 of 600 is 516 for the top edge. Across, 0.5 of 990 is 495 for the middle of the field,
    // not its left edge.
    EXPECT_EQ(field.y(), 516);

    // Captions of one and two digits differ in width, so the field has to move for its middle to
    // stay put.
    for (const double fraction : {0.0, 0.07, 0.5}) {
        module().updateProgress(fraction);
        EXPECT_DOUBLE_EQ(centre(), 495);
    }
}

TEST_F(ProgressTextTest, IsAbsentUntilTheFontsHaveLoaded)
{
    m_held = {FONTS_PATH};
    start(Model::FLAG_SHIP);
    ASSERT_TRUE(runUntil([&] { return timesRequested(FONTS_PATH) == 1; }));
    // These frames pass without serving anything, and the font file is held in any case, so the
    // step cannot change.
    harness().advanceFrames(10);

    EXPECT_EQ(module().step(), Step::LoadingFonts);
    EXPECT_EQ(module().progressText(), nullptr);
    // A report that comes before the text exists is dropped and must not create it.
    module().displayLoadProgress(0.3);
    EXPECT_EQ(module().progressText(), nullptr);
}

// --- hiding the progress text ------------------------------------------------------------------------------

class LeavingTheStartScreenTest : public StartupChainTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The event's class has to match its type: BEGIN travels as a CharacterEvent, the other two as
    // a CategoryEvent.
    static void send(Stage& stage, const std::string& type)
    {
        if (type == CharacterEvent::BEGIN) {
            CharacterEvent event(type);
            stage.dispatchEvent(event);
        } else {
            CategoryEvent event(type);
            stage.dispatchEvent(event);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Each, LeavingTheStartScreenTest,
                         ::testing::Values(CharacterEvent::BEGIN, CategoryEvent::EDIT_AVATAR, CategoryEvent::RANDOM));

TEST_P(LeavingTheStartScreenTest, AloneOnTheStageTheFirstLeaveHidesTheProgressText)
{
    // Stand-ins for the screens, which listen to the same events.
    std::vector<std::string> built;
    m_build = namedEntries(built);
    start(Model::FLAG_SHIP);
    ASSERT_TRUE(runUntilStep(Step::Built));
    EXPECT_TRUE(module().isRoot());
    // Alone on the stage the module clips itself to the stage's size and sets the full-screen
    // area. Inside another module it does neither.
    ASSERT_TRUE(module().clipRect().has_value());
    EXPECT_EQ(module().clipRect()->width, 990);
    EXPECT_EQ(module().clipRect()->height, 600);
    EXPECT_EQ(harness().stage().fullScreenArea(), (Rectangle{0, 0, 990, 600}));
    EXPECT_TRUE(module().progressText()->visible());

    send(harness().stage(), GetParam());

    EXPECT_FALSE(module().progressText()->visible());
    for (const std::string& type : {CharacterEvent::BEGIN, CategoryEvent::EDIT_AVATAR, CategoryEvent::RANDOM})
        EXPECT_FALSE(harness().stage().hasEventListener(type)) << type;
}

TEST_P(LeavingTheStartScreenTest, InsideAnotherModuleTheProgressTextStays)
{
    start(Model::FLAG_SHIP, true);
    ASSERT_TRUE(runUntilStep(Step::Built));
    EXPECT_FALSE(module().isRoot());
    EXPECT_FALSE(module().clipRect().has_value());
    EXPECT_FALSE(harness().stage().fullScreenArea().has_value());

    send(harness().stage(), GetParam());

    EXPECT_TRUE(module().progressText()->visible());
}

// --- a start-up file that does not arrive ------------------------------------------------------------------

struct MissingCase {
    const char* name;
    std::string path;
    // True for a file that arrives with status 200 but is not well-formed XML, false for one
    // answered with 404.
    bool broken;
    Step stays;
};

void PrintTo(const MissingCase& missing, std::ostream* out)
{
    *out << missing.name;
}

// The sponsor's picture and the sign-in check have no row, since start-up goes on when either of
// them fails.
const MissingCase MISSING[] = {
    {"Configuration", StartupFixture::CONFIG_PATH, false, Step::LoadingConfiguration},
    {"ConfigurationNotXml", StartupFixture::CONFIG_PATH, true, Step::LoadingConfiguration},
    {"Fonts", StartupFixture::FONTS_PATH, false, Step::LoadingFonts},
    {"SiteData", StartupFixture::SITE_DATA_PATH, false, Step::LoadingSiteData},
    {"SiteDataNotXml", StartupFixture::SITE_DATA_PATH, true, Step::LoadingSiteData},
    {"CharacterData", StartupFixture::CHARACTER_DATA_PATH, false, Step::LoadingCharacterData},
};

class MissingStartupFileTest : public StartupChainTest, public ::testing::WithParamInterface<MissingCase> {};

INSTANTIATE_TEST_SUITE_P(Each, MissingStartupFileTest, ::testing::ValuesIn(MISSING),
                         [](const auto& test) { return test.param.name; });

TEST_P(MissingStartupFileTest, StaysAtItsStepWithTheLoadingScreenAndNamesTheFileOnce)
{
    (GetParam().broken ? m_broken : m_missing).insert(GetParam().path);
    ::testing::internal::CaptureStderr();
    start(Model::FLAG_SHIP);
    // The condition never holds, so all 600 frames run and the result is of no interest. That
    // leaves time for a late step or a repeated complaint to show.
    runUntil([] { return false; }, 600);
    const std::string complaints = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(module().step(), GetParam().stays);
    EXPECT_TRUE(module().hasStopped());
    ASSERT_NE(module().loadingClip(), nullptr);
    EXPECT_EQ(module().getChildAt(0), module().loadingClip());
    EXPECT_TRUE(module().loadingClip()->visible());
    // Each complaint ends in a line break, so one break means the file was reported once and not
    // again in later frames.
    EXPECT_EQ(std::count(complaints.begin(), complaints.end(), '\n'), 1) << complaints;
    EXPECT_NE(complaints.find(GetParam().path), std::string::npos) << complaints;
}

}  // namespace
}  // namespace qm
