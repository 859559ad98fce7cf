/*
 * Runs the shared Model against a local web site and checks how a signed-in user's gallery is
 * fetched, extended, overwritten and restored after failures. Tests put a list in the site's
 * folder, sign in, call the model, and wait on the event loop for the answer. They then compare
 * three views: the list the model shows, the list it fetched, and the file the site stored. The
 * site's request log shows what was really sent. Signing in at the site and telling the model
 * about it are separate steps, which some tests use to leave the model without a fetched gallery.
 */
#include "ModelWebFixtures.h"

#include "core/model/LoginDialog.h"
#include "core/model/Model.h"
#include "core/gallery/SavedList.h"
#include "core/net/SendData.h"
#include "platform/display/ListenerOwner.h"
#include "platform/net/UrlLoader.h"
#include "support/EventLoopWait.h"
#include "site/LocalSite.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteGalleryRoutes.h"
#include "support/StageHarnessResets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

using Names = std::vector<std::string>;

const std::string DEMO_USER = "demo";
const std::string DEMO_PASSWORD = "a setting of this test";
const std::string DEMO_ID = "123";
// A fetch answers its callback with one string: "success", or this prefix followed by the reason.
// Save errors carry the reason without the prefix.
const std::string FAILED_FETCH = "Model.getCharacterXMLFromWebError Error: ";

// A fresh local site with the demo account and an empty gallery folder, and the model in "flagShip" with a
// configuration that points at the site.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All tests use the one Model::instance(), so the resets run before and after each test to
        // keep state from carrying over.
        StageHarnessResets::runAll();
        // The folder is named after the running test. For a parameterized test that name contains
        // a slash, so each case gets a nested folder of its own. Removing it first drops lists
        // left by an earlier run.
        m_folder = std::string(QM_TEST_BINARY_DIR) + "/model_web_galleries/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        // The second account makes "456" the id of a real other user, which the refused fetch
        // relies on.
        m_accounts = SiteAccountRoutes::install(m_site, {{DEMO_USER, DEMO_PASSWORD, DEMO_ID}, {"other", "pw", "456"}});
        m_galleries = SiteGalleryRoutes::install(m_site, m_accounts, m_folder);
        ASSERT_TRUE(m_site.start());

        model().setEnvironment("flagShip");
        // The gallery path is only a prefix: the model adds the login id and ".xml", so "123" is
        // fetched from "/gallery/123.xml".
        model().setAppConfigXML(documentOf("<data>"
                                           "<characterSaveWebPath>" + m_site.url("/save") + "</characterSaveWebPath>"
                                           "<characterGetXMLWebPath>" + m_site.url("/gallery/") +
                                           "</characterGetXMLWebPath>"
                                           "<loginScrim><loginUrl>" + m_site.url("/login") + "</loginUrl></loginScrim>"
                                           "</data>"));
        // These two callbacks are how tests learn that a save was answered. They capture the
        // fixture, so they must not be called once it is gone.
        model().setSaveCallBack([this](const SendData::Reply&) { ++m_saved; });
        model().setSaveCallBackError([this](const std::string& error) { m_saveErrors.push_back(error); });
    }
    void TearDown() override { StageHarnessResets::runAll(); }

    static Model& model() { return Model::instance(); }

    void storeOnSite(const std::string& loginId, const Names& names) const
    {
        // Writes the file straight into the site's folder, without a request, so the request log
        // holds only what the test itself causes.
        SavedList::Document list = documentOf("<characters/>");
        for (const std::string& name : names) list = SavedList::appended(list, characterNamed(name)->first_child());
        std::filesystem::create_directories(m_folder);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before any request can read it.
        std::ofstream(m_folder + "/" + loginId + ".xml") << SavedList::text(*list);
    }
    Names storedOnSite(const std::string& loginId) const
    {
        const std::optional<std::string> text = m_galleries->storedList(loginId);
        // The marker separates a user without a stored list from one whose stored list is empty.
        return text ? namesIn(documentOf(*text)) : Names{"(nothing stored)"};
    }

    // What the login dialog sends; the reply's `user` id when the site accepted, otherwise empty.
    std::string postLogin(const std::string& user, const std::string& password)
    {
        // Stays unset until a reply or an error arrives, so an empty id can mean a refused
        // sign-in. The callbacks refer to this local variable, which is why the function waits
        // before it returns.
        std::optional<std::string> id;
        SendData::send(m_site.url("/login"), UrlVariables{{"usr", user}, {"pswd", password}},
                       [&id](const SendData::Reply& reply) {
                           const pugi::xml_node response = reply->document_element();
                           // pugixml returns an empty string for a missing node or attribute, so a
                           // reply without an error element passes the test on its first
                           // character, and a missing user gives an empty id.
                           id = *response.child("error").text().get() ? "" : response.child("user").attribute("id").value();
                       },
                       [&id](const std::string&) { id = ""; });
        // EXPECT is used because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(EventLoopWait::until([&id] { return id.has_value(); }));
        return id.value_or("");
    }
    // A sign-in as the login dialog makes it.
    void signIn()
    {
        ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
        // The id must be set first: setLoggedIn(true) starts the gallery fetch, and without an
        // accepted id no request is made.
        ASSERT_TRUE(model().setQmLoginId(DEMO_ID));
        model().setLoggedIn(true);
    }
    void signInAndWaitForTheGallery()
    {
        signIn();
        // This also works for a user with nothing stored, because a missing list counts as a
        // fetched, empty gallery.
        ASSERT_TRUE(EventLoopWait::until([] { return model().galleryState() == WebGallery::FetchState::Fetched; }));
    }
    void save(const std::string& name) { model().toSaveXML(characterNamed(name)->first_child()); }
    bool waitForSaveAnswers(std::size_t count)
    {
        // `count` is the total since the test began, successes and errors together, not the number
        // of new answers. A test with two saves in turn waits for 1 and then for 2.
        return EventLoopWait::until([this, count] { return m_saved + m_saveErrors.size() >= count; });
    }

    std::size_t requestsTo(const std::string& method, const std::string& pathStart) const
    {
        const auto& requests = m_site.requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [&](const LocalSiteRequest& r) {
            // rfind with position 0 can only match at the start, so this is a prefix test:
            // "/gallery/" counts requests for every user.
            return r.method == method && r.path.rfind(pathStart, 0) == 0;
        }));
    }
    void failRoute(const std::string& path, LocalSiteReply reply)
    {
        // Takes the place of the route installed in SetUp and gives the same reply to each
        // request. The reply need not be a failure; the tests for missing lists use it for replies
        // that count as success.
        m_site.addRoute(path, [reply](const LocalSiteRequest&) { return reply; });
    }

    LocalSite m_site;
    std::shared_ptr<SiteAccountRoutes> m_accounts;
    std::shared_ptr<SiteGalleryRoutes> m_galleries;
    std::string m_folder;
    int m_saved = 0;
    std::vector<std::string> m_saveErrors;
    ListenerOwner m_owner;
};

TEST_F(GalleryTest, TheSiteSignsInWithTheDemoAccountAndKnowsTheSessionAfterwards)
{
    EXPECT_EQ(postLogin(DEMO_USER, "wrong"), "");
    EXPECT_EQ(postLogin("nobody", DEMO_PASSWORD), "");
    std::optional<std::string> before;
    // A request without variables doesn't sign in; it asks the site who is signed in. The two
    // refused attempts above must not have opened a session, so an error text is expected.
    SendData::send(m_site.url("/login"), std::nullopt, [&before](const SendData::Reply& reply) {
        before = reply->document_element().child("error").text().get();
    });
    ASSERT_TRUE(EventLoopWait::until([&before] { return before.has_value(); }));
    EXPECT_FALSE(before->empty());

    EXPECT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);

    std::optional<std::string> after;
    SendData::send(m_site.url("/login"), std::nullopt, [&after](const SendData::Reply& reply) {
        const pugi::xml_node response = reply->document_element();
        after = std::string(response.child("error").text().get()) + "|" + response.child("user").attribute("id").value();
    });
    ASSERT_TRUE(EventLoopWait::until([&after] { return after.has_value(); }));
    // Nothing before the bar means no error text, and the id after it shows that the session was
    // remembered between requests.
    EXPECT_EQ(*after, "|" + DEMO_ID);
}

TEST_F(GalleryTest, AFetchFillsBothListsAndAnswersSuccess)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    std::optional<std::string> result;

    // The model itself isn't signed in here; an explicit fetch needs only the site's session.
    model().getCharacterXMLFromWeb(DEMO_ID, [&result](const std::string& text) { result = text; });

    ASSERT_TRUE(EventLoopWait::until([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, "success");
    EXPECT_EQ(namesIn(model().currentXML()), (Names{"Ann", "Bob"}));
    // Compares the document handles, not their contents: after a fetch both lists are the same
    // document.
    EXPECT_EQ(model().fromWebXML(), model().currentXML());
    EXPECT_EQ(requestsTo("GET", "/gallery/" + DEMO_ID + ".xml"), 1u);
}

TEST_F(GalleryTest, AFetchTheSiteRefusesIsReportedAndChangesNoList)
{
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    std::optional<std::string> result;

    // The session belongs to "123", so the site refuses this id. Although nothing is stored for
    // "456", the refusal must not be taken for an empty gallery, and both lists stay null.
    model().getCharacterXMLFromWeb("456", [&result](const std::string& text) { result = text; });

    ASSERT_TRUE(EventLoopWait::until([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, FAILED_FETCH + "io error");
    EXPECT_EQ(model().currentXML(), nullptr);
    EXPECT_EQ(model().fromWebXML(), nullptr);
}

TEST_F(GalleryTest, ALoginIdWithBadCharactersIsNeverSentToTheSite)
{
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    std::optional<std::string> result;

    // Either id would alter the request: "../" changes the path and "?x=1" adds a query. The fetch
    // reports a security error, while setQmLoginId returns false and keeps the id empty, so
    // setLoggedIn has nothing to fetch.
    model().getCharacterXMLFromWeb("../" + DEMO_ID, [&result](const std::string& text) { result = text; });
    EXPECT_FALSE(model().setQmLoginId(DEMO_ID + "?x=1"));
    model().setLoggedIn(true);

    ASSERT_TRUE(EventLoopWait::until([&result] { return result.has_value(); }));
    // Gives a request sent by mistake time to reach the log before the zero count is checked.
    EventLoopWait::frames(5);
    EXPECT_EQ(*result, FAILED_FETCH + "security error");
    EXPECT_EQ(requestsTo("GET", "/gallery/"), 0u);
    EXPECT_EQ(model().qmLoginId(), "");
}

TEST_F(GalleryTest, SigningInFetchesTheGalleryAndTheDialogsFetchJoinsIt)
{
    storeOnSite(DEMO_ID, {"Ann"});
    signIn();
    std::optional<std::string> result;
    // signIn() has already started a fetch. This call joins it, so its callback is answered
    // although the site sees a single GET.
    model().getCharacterXMLFromWeb(DEMO_ID, [&result](const std::string& text) { result = text; });

    ASSERT_TRUE(EventLoopWait::until([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, "success");
    EXPECT_EQ(namesIn(model().currentXML()), Names{"Ann"});
    EXPECT_EQ(requestsTo("GET", "/gallery/"), 1u);
}

TEST_F(GalleryTest, ASaveAppendsToTheFetchedListAndShowsItBeforeTheReply)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    signInAndWaitForTheGallery();

    save("Cat");
    EXPECT_EQ(namesIn(model().currentXML()), (Names{"Ann", "Bob", "Cat"}));
    // The event loop hasn't run since save(), so no reply can have been handled; the new name is
    // shown ahead of the site's answer.
    EXPECT_EQ(m_saved, 0);

    ASSERT_TRUE(waitForSaveAnswers(1));
    EXPECT_EQ(m_saved, 1);
    EXPECT_TRUE(m_saveErrors.empty());
    EXPECT_EQ(storedOnSite(DEMO_ID), (Names{"Ann", "Bob", "Cat"}));
    // A save leaves the fetched list alone; only the shown list gains "Cat".
    EXPECT_EQ(namesIn(model().fromWebXML()), (Names{"Ann", "Bob"}));
    const LocalSiteRequest& post = m_site.requests().back();
    EXPECT_EQ(post.formValue("userID"), DEMO_ID);
}

// A save under a new name is one more avatar; under the name of the flow's earlier save it takes its place.
TEST_F(GalleryTest, TwoSavesInOneFlowKeepBothUnlessTheyHaveTheSameName)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    signInAndWaitForTheGallery();

    save("Cat");
    ASSERT_TRUE(waitForSaveAnswers(1));
    save("Dan");
    ASSERT_TRUE(waitForSaveAnswers(2));
    EXPECT_EQ(storedOnSite(DEMO_ID), (Names{"Ann", "Bob", "Cat", "Dan"}));
    EXPECT_EQ(namesIn(model().currentXML()), (Names{"Ann", "Bob", "Cat", "Dan"}));

    // From here the fetched list already includes "Cat" and "Dan". "Eve" is then saved twice and
    // the second save replaces the first, so four answered saves add only three names to the two
    // stored ones.
    model().setFromWebXML(model().currentXML());
    save("Eve");
    ASSERT_TRUE(waitForSaveAnswers(3));
    save("Eve");
    ASSERT_TRUE(waitForSaveAnswers(4));
    EXPECT_EQ(m_saved, 4);
    EXPECT_EQ(storedOnSite(DEMO_ID), (Names{"Ann", "Bob", "Cat", "Dan", "Eve"}));
    EXPECT_EQ(namesIn(model().currentXML()), (Names{"Ann", "Bob", "Cat", "Dan", "Eve"}));
}

TEST_F(GalleryTest, ASaveBeforeTheFetchAnsweredWaitsForItAndLosesNothing)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    signIn();
    // Makes sure the save really falls into the time before the fetch is answered.
    ASSERT_EQ(model().galleryState(), WebGallery::FetchState::Fetching);

    save("Cat");

    ASSERT_TRUE(waitForSaveAnswers(1));
    EXPECT_EQ(m_saved, 1);
    EXPECT_EQ(storedOnSite(DEMO_ID), (Names{"Ann", "Bob", "Cat"}));
    EXPECT_EQ(namesIn(model().currentXML()), (Names{"Ann", "Bob", "Cat"}));
    // The three requests are the sign-in, the fetch and the save, in that order. A save posts the
    // whole list, so sending it before the GET was answered would have lost "Ann" and "Bob".
    ASSERT_EQ(m_site.requests().size(), 3u);
    EXPECT_EQ(m_site.requests()[1].method, "GET");
    EXPECT_EQ(m_site.requests()[2].method, "POST");
}

TEST_F(GalleryTest, ASaveWithoutAFetchedGalleryFetchesFirst)
{
    storeOnSite(DEMO_ID, {"Ann"});
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    // Without setLoggedIn(true) no fetch starts, so the save has to start it.
    model().setQmLoginId(DEMO_ID);

    save("Cat");

    ASSERT_TRUE(waitForSaveAnswers(1));
    EXPECT_EQ(storedOnSite(DEMO_ID), (Names{"Ann", "Cat"}));
    EXPECT_EQ(requestsTo("GET", "/gallery/"), 1u);
}

TEST_F(GalleryTest, AFailedFetchIsAFailedSaveAndNothingIsPosted)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    failRoute("/gallery/", LocalSiteReply::text("<error>busy</error>", 503));
    signIn();
    ASSERT_TRUE(EventLoopWait::until([] { return model().galleryState() == WebGallery::FetchState::Failed; }));

    save("Cat");

    ASSERT_TRUE(waitForSaveAnswers(1));
    EXPECT_EQ(m_saveErrors, std::vector<std::string>{"io error"});
    EXPECT_EQ(m_saved, 0);
    // One GET comes from signing in and one from the save, which tries the fetch again. When that
    // fails too, nothing is posted, because a list built without the stored names would replace
    // them.
    EXPECT_EQ(requestsTo("GET", "/gallery/"), 2u);
    EXPECT_EQ(requestsTo("POST", "/save"), 0u);
    EXPECT_EQ(storedOnSite(DEMO_ID), (Names{"Ann", "Bob"}));
}

TEST_F(GalleryTest, AFetchReplyThatIsNoSavedListIsAFailure)
{
    // The reply is well-formed and has status 200, but its root isn't a saved list. Taking it for
    // an empty gallery would let the next save overwrite the stored one.
    failRoute("/gallery/", LocalSiteReply::text("<html><body>welcome</body></html>"));
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    std::optional<std::string> result;

    model().getCharacterXMLFromWeb(DEMO_ID, [&result](const std::string& text) { result = text; });

    ASSERT_TRUE(EventLoopWait::until([&result] { return result.has_value(); }));
    EXPECT_EQ(*result, FAILED_FETCH + "io error");
    EXPECT_EQ(model().currentXML(), nullptr);
}

TEST_F(GalleryTest, TheSiteAnswersNotFoundForAUserWithoutAGallery)
{
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    std::optional<int> status;
    // Loads the address directly instead of through the model, which would turn the 404 into an
    // empty gallery and hide the status.
    UrlLoader::loadText(
        m_owner, UrlRequest::get(m_site.url("/gallery/" + DEMO_ID + ".xml")), [&status](const std::string&) { status = 200; },
        [&status](const LoadError& error) { status = error.status; });

    ASSERT_TRUE(EventLoopWait::until([&status] { return status.has_value(); }));
    EXPECT_EQ(*status, 404);
    EXPECT_EQ(storedOnSite(DEMO_ID), Names{"(nothing stored)"});
}

// A user who never saved: the site has no list for them and says so in one of these ways.
struct NoGalleryCase {
    // Also becomes the last part of the test's name, so it must be unique and use only letters,
    // digits and underscores.
    const char* name;
    std::optional<LocalSiteReply> reply;  // none: the local site's own answer for a user without a gallery

    // gtest calls this to print the parameter, so a failed test shows the case name.
    friend void PrintTo(const NoGalleryCase& c, std::ostream* out) { *out << c.name; }
};

class GalleryNoListTest : public GalleryTest, public ::testing::WithParamInterface<NoGalleryCase> {};

TEST_P(GalleryNoListTest, IsAnEmptyGalleryAndTheFirstSavePostsTheNewAvatarAlone)
{
    // Replaces only the gallery route. Saving still uses the real one, so the stored file can be
    // checked at the end.
    if (GetParam().reply) failRoute("/gallery/", *GetParam().reply);
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    ASSERT_TRUE(model().setQmLoginId(DEMO_ID));
    std::optional<std::string> result;

    model().getCharacterXMLFromWeb(DEMO_ID, [&result](const std::string& text) { result = text; });
    ASSERT_TRUE(EventLoopWait::until([&result] { return result.has_value(); }));

    EXPECT_EQ(*result, "success");
    // The shown list must be a real, empty list and not null, which is what a failed fetch leaves.
    ASSERT_NE(model().currentXML(), nullptr);
    EXPECT_TRUE(SavedList::isSavedList(*model().currentXML()));
    EXPECT_EQ(namesIn(model().currentXML()), Names{});
    EXPECT_EQ(model().fromWebXML(), model().currentXML());

    save("Cat");
    ASSERT_TRUE(waitForSaveAnswers(1));
    EXPECT_TRUE(m_saveErrors.empty());
    EXPECT_EQ(m_saved, 1);
    EXPECT_EQ(requestsTo("POST", "/save"), 1u);
    EXPECT_EQ(storedOnSite(DEMO_ID), Names{"Cat"});
    EXPECT_EQ(namesIn(model().currentXML()), Names{"Cat"});
}

// The first case uses the site's own 404. The others cover a 404 whose body is a page, and
// successful replies that contain no element at all: an empty body, a declaration with a comment,
// and plain text.
INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryNoListTest,
    ::testing::Values(NoGalleryCase{"SiteWithoutAList", std::nullopt},
                      NoGalleryCase{"NotFoundWithAPage", LocalSiteReply::text("<html><body>no such file</body></html>", 404)},
                      NoGalleryCase{"EmptyBody", LocalSiteReply::text("")},
                      NoGalleryCase{"NoElements", LocalSiteReply::text("<?xml version=\"1.0\"?>\n<!-- nothing saved -->\n")},
                      NoGalleryCase{"PlainText", LocalSiteReply::text("no gallery yet")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GalleryTest, AFailureOtherThanAMissingListStaysAFailedFetch)
{
    storeOnSite(DEMO_ID, {"Ann"});
    // Each reply resembles a missing list but isn't one: an empty list with status 500, an error
    // element sent with status 200, and markup that breaks off after its first elements. Treating
    // one as an empty gallery would put the stored "Ann" at risk on the next save.
    const std::vector<LocalSiteReply> failures = {LocalSiteReply::text("<characters/>", 500),
                                                  LocalSiteReply::text("<result><error>busy</error></result>"),
                                                  LocalSiteReply::text("<characters><character>")};
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    for (const LocalSiteReply& failure : failures) {
        failRoute("/gallery/", failure);
        std::optional<std::string> result;
        model().getCharacterXMLFromWeb(DEMO_ID, [&result](const std::string& text) { result = text; });
        ASSERT_TRUE(EventLoopWait::until([&result] { return result.has_value(); }));
        // The reply's body is added to the message to show which round of the loop failed.
        EXPECT_EQ(*result, FAILED_FETCH + "io error") << std::string(failure.body.begin(), failure.body.end());
        EXPECT_EQ(model().currentXML(), nullptr);
    }
}

struct FailedSaveCase {
    const char* name;
    LocalSiteReply reply;

    friend void PrintTo(const FailedSaveCase& c, std::ostream* out) { *out << c.name; }
};

class GalleryFailedSaveTest : public GalleryTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(GalleryFailedSaveTest, AFailedSaveIsReportedAndPutsBackTheListTheSiteHas)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    signInAndWaitForTheGallery();
    // Replaced only after the gallery was fetched, so the model has a confirmed list to return to.
    failRoute("/save", GetParam().reply);

    save("Cat");
    // "Cat" is shown while the save is under way and must disappear again when it fails.
    EXPECT_EQ(namesIn(model().currentXML()), (Names{"Ann", "Bob", "Cat"}));

    ASSERT_TRUE(waitForSaveAnswers(1));
    EXPECT_EQ(m_saveErrors, std::vector<std::string>{"io error"});
    EXPECT_EQ(m_saved, 0);
    EXPECT_EQ(namesIn(model().currentXML()), (Names{"Ann", "Bob"}));
}

// A save can fail in three ways: an error text in a reply with status 200, a server error with a
// well-formed body, and a body that can't be parsed. All three give the same "io error".
INSTANTIATE_TEST_SUITE_P(
    Cases, GalleryFailedSaveTest,
    ::testing::Values(FailedSaveCase{"ErrorChildWithText", LocalSiteReply::text("<result><error>disk full</error></result>")},
                      FailedSaveCase{"ServerError", LocalSiteReply::text("<result/>", 500)},
                      FailedSaveCase{"BrokenMarkup", LocalSiteReply::text("<result><error></result>")}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GalleryTest, TheSecondOfTwoFailedSavesPutsBackWhatTheSiteConfirmed)
{
    storeOnSite(DEMO_ID, {"Ann"});
    signInAndWaitForTheGallery();
    failRoute("/save", LocalSiteReply::text("<result/>", 500));

    // When "Dan" is saved, the shown list already includes the unconfirmed "Cat". Going back to
    // the list shown just before each save would therefore leave "Cat" behind; the list to restore
    // is the one the site has, "Ann" alone.
    save("Cat");
    save("Dan");
    ASSERT_TRUE(waitForSaveAnswers(2));

    EXPECT_EQ(m_saveErrors.size(), 2u);
    EXPECT_EQ(namesIn(model().currentXML()), Names{"Ann"});
}

TEST_F(GalleryTest, NamesWithMarkupCharactersSurviveTheRoundTrip)
{
    // The name has to survive both XML and form encoding. Markup characters and quotes must be
    // escaped in the XML, while in a form a bare "+" would be read as a space and "%" as the start
    // of an escape. The line break at the end must not be trimmed.
    const std::string name = "<Tom & \"Jerry's\"> 100% + more\n";
    signInAndWaitForTheGallery();

    save(name);
    ASSERT_TRUE(waitForSaveAnswers(1));
    std::optional<std::string> result;
    // Fetches again, so the shown name comes from the site's copy and not from the one kept by the
    // save.
    model().getCharacterXMLFromWeb(DEMO_ID, [&result](const std::string& text) { result = text; });
    ASSERT_TRUE(EventLoopWait::until([&result] { return result.has_value(); }));

    EXPECT_EQ(storedOnSite(DEMO_ID), Names{name});
    EXPECT_EQ(namesIn(model().currentXML()), Names{name});
}

TEST_F(GalleryTest, AnOverwriteStoresTheListAndCallsNoSaveCallback)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob", "Cat"});
    signInAndWaitForTheGallery();
    // Builds the gallery as it looks after "Bob" is removed. Writing it to text and parsing it
    // again gives a separate document.
    const SavedList::Document remaining = documentOf(SavedList::text(*SavedList::appended(
        SavedList::appended(documentOf("<characters/>"), characterNamed("Ann")->first_child()),
        characterNamed("Cat")->first_child())));

    model().toSaveXMLData(remaining);
    // The shown list becomes the very document that was passed in, before the site answers.
    EXPECT_EQ(model().currentXML(), remaining);

    // An overwrite calls neither save callback, so the test watches the stored file instead. The
    // extra frames then give a wrongly made callback time to arrive.
    ASSERT_TRUE(EventLoopWait::until([this] { return storedOnSite(DEMO_ID) == Names{"Ann", "Cat"}; }));
    EventLoopWait::frames(5);
    EXPECT_EQ(m_saved, 0);
    EXPECT_TRUE(m_saveErrors.empty());
}

TEST_F(GalleryTest, AFailedOverwritePutsBackTheFetchedList)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    signInAndWaitForTheGallery();
    // Kept so that the check below can require the same document to return, not just equal names.
    const SavedList::Document fetched = model().currentXML();
    failRoute("/save", LocalSiteReply::text("<result/>", 500));

    model().toSaveXMLData(documentOf("<characters/>"));

    // The site logs the request before the model has handled the reply, so the list's return needs
    // a wait of its own.
    ASSERT_TRUE(EventLoopWait::until([this] { return requestsTo("POST", "/save") == 1u; }));
    ASSERT_TRUE(EventLoopWait::until([&fetched] { return model().currentXML() == fetched; }));
    EXPECT_EQ(m_saved, 0);
    EXPECT_TRUE(m_saveErrors.empty());
}

TEST_F(GalleryTest, AnOverwriteOfAGalleryNeverFetchedIsNotSent)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    ASSERT_EQ(postLogin(DEMO_USER, DEMO_PASSWORD), DEMO_ID);
    model().setQmLoginId(DEMO_ID);

    // Unlike a save, an overwrite doesn't fetch first: with no fetched gallery it is dropped, and
    // the two stored names survive. The frames after it leave time for a request to show up.
    model().toSaveXMLData(documentOf("<characters/>"));
    EventLoopWait::frames(10);

    EXPECT_EQ(requestsTo("POST", "/save"), 0u);
    EXPECT_EQ(storedOnSite(DEMO_ID), (Names{"Ann", "Bob"}));
}

// Stands in for the login dialog: signs in at the site as the user would, then fetches the gallery and
// runs the caller's callback, as the dialog does on an accepted reply.
class SiteLoginDialog : public LoginDialog {
public:
    explicit SiteLoginDialog(std::string loginUrl) : m_loginUrl(std::move(loginUrl)) {}

    // Only keeps the callback; it runs from answered() once the site has accepted the sign-in.
    void show(std::function<void()> onSignedIn, bool) override { m_onSignedIn = std::move(onSignedIn); }
    void submit(const std::string& user, const std::string& password)
    {
        // The reply handler uses this object, so the dialog must stay alive until the reply
        // arrives. The test holds a shared pointer to it for that reason.
        SendData::send(m_loginUrl, UrlVariables{{"usr", user}, {"pswd", password}},
                       [this](const SendData::Reply& reply) { answered(*reply); });
    }

private:
    void answered(const pugi::xml_document& reply)
    {
        const pugi::xml_node response = reply.document_element();
        // A refused sign-in ends here: the model stays signed out and the caller's callback isn't
        // run.
        if (*response.child("error").text().get()) return;
        Model& model = Model::instance();
        if (!model.setQmLoginId(response.child("user").attribute("id").value())) return;
        // Starts the gallery fetch for the id set above, and the explicit fetch on the next line
        // joins it. The caller's callback runs last, so a save made in it finds the user known and
        // the fetch under way.
        model.setLoggedIn(true);
        model.getCharacterXMLFromWeb(model.qmLoginId(), [](const std::string&) {});
        if (m_onSignedIn) m_onSignedIn();
    }

    std::string m_loginUrl;
    std::function<void()> m_onSignedIn;
};

TEST_F(GalleryTest, LoginFirstThenSaveKeepsTheUsersGallery)
{
    storeOnSite(DEMO_ID, {"Ann", "Bob"});
    const auto dialog = std::make_shared<SiteLoginDialog>(m_site.url("/login"));
    model().setLoginScrimRef(dialog);
    bool signedIn = false;

    model().login([this, &signedIn] {
        signedIn = true;
        // Runs while the gallery is still being fetched, so this save must wait for the list
        // before it posts.
        save("Cat");
    }, true);
    dialog->submit(DEMO_USER, DEMO_PASSWORD);

    ASSERT_TRUE(waitForSaveAnswers(1));
    EXPECT_TRUE(signedIn);
    EXPECT_TRUE(model().loggedIn());
    EXPECT_EQ(m_saved, 1);
    EXPECT_EQ(storedOnSite(DEMO_ID), (Names{"Ann", "Bob", "Cat"}));
    // Signing in, the dialog's own fetch and the waiting save all share one GET.
    EXPECT_EQ(requestsTo("GET", "/gallery/"), 1u);
}

}  // namespace
}  // namespace qm
