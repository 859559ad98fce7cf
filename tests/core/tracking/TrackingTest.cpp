/*
 * Drives page views through the shared Tracking instance to a local site and compares the requests
 * that arrive there. A configuration has to be set before a view, since it supplies the server and
 * the set-up variables, while the page variables are worked out at each view. Model supplies the
 * environment and the sign-in state, so the order of setEnvironment and setAppConfigXML decides
 * which variables a request carries. Both are singletons that outlive a test, so the harness
 * resets run around each one. The last tests check the address and the time texts without sending
 * anything.
 */
#include "core/model/Model.h"
#include "core/tracking/Tracking.h"
#include "support/EventLoopWait.h"
#include "site/LocalSite.h"
#include "site/SiteAnalyticsRoutes.h"
#include "support/StageHarnessResets.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace qm {
namespace {

using Document = Tracking::Document;

// Page names are appended directly to this root, so its closing colon is the separator: "start"
// goes out as "quillmoor:avatar:start".
constexpr const char* ROOT = "quillmoor:avatar:";
// Wednesday, 23:59.
constexpr TrackingTime LATE_WEDNESDAY{3, 23, 59};

// The tracking section as configured, sending to the local site.
Document configuration(const std::string& server, const std::string& account = "quillmoor-test",
                       const std::string& root = ROOT)
{
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_node init = document->append_child("data").append_child("tracking").append_child("init");
    // The "yes" of debugTracking is expected to arrive as "false", while the "true" of
    // trackClickMap stays "true".
    const std::map<std::string, std::string> values = {
        {"account", account}, {"trackingServer", server}, {"trackClickMap", "true"}, {"debugTracking", "yes"},
        {"trackLocal", "false"}, {"pageNameRoot", root}, {"ce", "UTF-8"}, {"ch", "avatar creator"}, {"h1", "h&1"},
        {"AQE", "1"}};
    // A std::map is walked in key order, so AQE is written first here although the expected query
    // has it after bh: the order in a request does not follow the configuration.
    for (const auto& [name, value] : values) init.append_child(name.c_str()).text() = value.c_str();
    // An element without text: a web view still has to send g, with an empty value.
    init.append_child("g");
    return document;
}

class TrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StageHarnessResets::runAll();
        // A fatal failure here keeps the test body from running, so no test waits for a site that
        // never started.
        ASSERT_TRUE(m_site.start());
        // Fixes the weekday and clock variables, which would otherwise change with the moment of
        // the run.
        tracking().setTimeSource([] { return LATE_WEDNESDAY; });
    }
    void TearDown() override { StageHarnessResets::runAll(); }

    static Tracking& tracking() { return Tracking::instance(); }
    Document siteConfiguration() const { return configuration(m_analytics.trackingServer()); }

    // Sends one view and waits until the site has it; an empty request when none came.
    LocalSiteRequest viewOf(const std::string& page)
    {
        // The count is taken before sending, so the wait below is for this view and not satisfied
        // by an earlier one.
        const std::size_t before = m_analytics.pageViews().size();
        tracking().trackPageView(page);
        EXPECT_TRUE(EventLoopWait::until([&] { return m_analytics.pageViews().size() > before; }));
        // A few more frames let a surplus request arrive; without them the count below could pass
        // before a duplicate was seen.
        EventLoopWait::frames(3);
        // ASSERT needs a void function, so a failure is noted and the test goes on with whatever
        // is returned.
        EXPECT_EQ(m_analytics.pageViews().size(), before + 1) << "one request per view";
        return m_analytics.pageViews().size() > before ? m_analytics.pageViews().back() : LocalSiteRequest{};
    }

    static std::vector<std::string> namesOf(const LocalSiteRequest& view)
    {
        // Names keep the order they have in the query, so callers can compare order as well as
        // presence.
        std::vector<std::string> names;
        for (const auto& [name, value] : view.query) names.push_back(name);
        return names;
    }

    LocalSite m_site;
    // Built from m_site, so it has to be declared after it; it is also in place before SetUp
    // starts the site.
    SiteAnalyticsRoutes m_analytics{m_site};
};

TEST_F(TrackingTest, AWebPageViewIsOneGetWithTheSetUpAndPageVariables)
{
    Model::instance().setEnvironment("flagShip");
    tracking().setAppConfigXML(siteConfiguration());
    const LocalSiteRequest view = viewOf("start");

    EXPECT_EQ(view.method, "GET");
    EXPECT_EQ(view.path, AnalyticsTracker::TRACK_PATH);
    // The first 21 names belong to the set-up and the last seven to the page. Comparing the whole
    // list catches missing, extra and reordered parameters.
    const std::vector<std::string> expected = {
        "account", "trackClickMap", "debugTracking", "trackLocal", "ce", "ndh", "g", "client", "ch", "events", "h1",
        "c5", "c21", "v49", "s", "j", "v", "k", "bw", "bh", "AQE",
        "pageName", "c6", "c33", "c34", "c35", "v45", "v46"};
    EXPECT_EQ(namesOf(view), expected);

    // Variables such as bw and bh are left out here; for those the list of names above is the
    // whole check.
    const std::map<std::string, std::string> values = {
        {"account", "quillmoor-test"}, {"trackClickMap", "true"}, {"debugTracking", "false"},
        {"trackLocal", "false"}, {"ce", "UTF-8"}, {"g", ""}, {"client", ""}, {"ch", "avatar creator"},
        {"h1", "h&1"}, {"AQE", "1"},
        {"pageName", "quillmoor:avatar:start"}, {"c6", "not logged-in"}, {"c33", "Wednesday"},
        {"c34", "11:59PM"}, {"c35", "quillmoor:avatar:start"}, {"v45", "Wednesday"}, {"v46", "11:59PM"}};
    for (const auto& [name, value] : values) EXPECT_EQ(view.queryValue(name), value) << name;
}

TEST_F(TrackingTest, AServerWrittenWithBlanksAroundItIsStillReached)
{
    tracking().setAppConfigXML(configuration("\n    " + m_analytics.trackingServer() + " \n"));

    EXPECT_EQ(viewOf("start").path, AnalyticsTracker::TRACK_PATH);
}

TEST_F(TrackingTest, EveryValueArrivesAsItWasWhateverItHolds)
{
    // Unescaped, the &, +, =, % and # would split, alter or cut off the query. The last two bytes
    // are one UTF-8 character, so escaping has to work byte by byte.
    const std::string page = "Save & share + more = 100% ?#/ \xC3\xBC";
    tracking().setAppConfigXML(configuration(m_analytics.trackingServer(), "a b&c=d", "root: "));
    const LocalSiteRequest view = viewOf(page);
    EXPECT_EQ(view.queryValue("pageName"), "root: " + page);
    EXPECT_EQ(view.queryValue("c35"), "root: " + page);
    EXPECT_EQ(view.queryValue("account"), "a b&c=d");
    // The same 28 names as an ordinary web view; the & in the page or the account would raise this
    // count if it were sent raw.
    EXPECT_EQ(view.query.size(), 28u) << "no value split into more parameters";
}

TEST_F(TrackingTest, TheSignInStateFollowsModel)
{
    tracking().setAppConfigXML(siteConfiguration());
    EXPECT_EQ(viewOf("start").queryValue("c6"), Tracking::NOT_LOGGED_IN);
    // No new configuration follows, so the second view shows that the state is read when a view is
    // sent.
    Model::instance().setLoggedIn(true);
    EXPECT_TRUE(tracking().loggedIn());
    EXPECT_EQ(viewOf("randomizer").queryValue("c6"), Tracking::LOGGED_IN);
}

TEST_F(TrackingTest, OnTheDeviceOnlyThePageNameIsSetWithASeparator)
{
    // The device shell hands over its configuration before any environment is set.
    tracking().setAppConfigXML(siteConfiguration());
    // The set-up variables were already fixed by the call above, so this changes what the view
    // adds: the page name gets " : " after the root and the other page variables stay unset.
    Model::instance().setEnvironment("mobileApp");
    EXPECT_EQ(tracking().environment(), "mobileApp");
    const LocalSiteRequest view = viewOf("Save to my Gallery");

    EXPECT_EQ(view.queryValue("pageName"), "quillmoor:avatar: : Save to my Gallery");
    EXPECT_EQ(view.queryValue("ce"), "UTF-8") << "set up before the environment was known";
    const std::vector<std::string> names = namesOf(view);
    for (const char* name : {"c6", "c33", "c34", "c35", "v45", "v46"})
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
}

TEST_F(TrackingTest, ATrackerSetUpOnTheDeviceLeavesOutTheWebVariables)
{
    // With the environment known first, the set-up itself is the short one: four variables plus
    // the page name, without even ce or ch from the configuration.
    Model::instance().setEnvironment("mobileApp");
    tracking().setAppConfigXML(siteConfiguration());
    EXPECT_EQ(namesOf(viewOf("bodies")), (std::vector<std::string>{"account", "trackClickMap", "debugTracking",
                                                                     "trackLocal", "pageName"}));
}

TEST_F(TrackingTest, ASecondConfigurationKeepsTheTrackerAndItsSetUp)
{
    tracking().setAppConfigXML(siteConfiguration());
    const AnalyticsTracker* tracker = tracking().tracker();
    // Account and root both differ from the first configuration, to tell apart what is fixed at
    // set-up (account) from what is looked up later (root).
    const Document later = configuration(m_analytics.trackingServer(), "another-account", "later:");
    tracking().setAppConfigXML(later);

    EXPECT_EQ(tracking().tracker(), tracker);
    EXPECT_EQ(tracking().appConfigXML(), later);
    const LocalSiteRequest view = viewOf("start");
    EXPECT_EQ(view.queryValue("account"), "quillmoor-test");
    EXPECT_EQ(view.queryValue("pageName"), "later:start") << "the root is read at each view";
}

TEST_F(TrackingTest, VariablesOfOneViewStayForTheNext)
{
    tracking().setAppConfigXML(siteConfiguration());
    viewOf("start");
    // The device view sets pageName alone, so c35 still holds the value the web view before it
    // left in the tracker.
    Model::instance().setEnvironment("mobileApp");
    const LocalSiteRequest view = viewOf("Facebook");
    EXPECT_EQ(view.queryValue("pageName"), "quillmoor:avatar: : Facebook");
    EXPECT_EQ(view.queryValue("c35"), "quillmoor:avatar:start");
}

TEST_F(TrackingTest, NothingIsSentBeforeTheConfiguration)
{
    // Capturing lasts until GetCapturedStderr below, which also restores the stream. The view is
    // dropped with a message, not kept for a later configuration.
    testing::internal::CaptureStderr();
    tracking().trackPageView("start");
    // Absence cannot be waited for, so a fixed number of frames gives a stray request time to show
    // up.
    EventLoopWait::frames(10);
    EXPECT_NE(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(tracking().tracker(), nullptr);
    EXPECT_TRUE(m_analytics.pageViews().empty());
}

TEST_F(TrackingTest, AServerWithoutASchemeIsReachedOverHttps)
{
    // A tracker of its own, asked for its address without sending. The slash that ends the server
    // is not doubled before the path, and the blank becomes %20 rather than a plus.
    AnalyticsTracker tracker;
    tracker.setVariable(AnalyticsTracker::SERVER, std::string("stats.quillmoor.example/"));
    tracker.setVariable("pageName", std::string("a b"));
    EXPECT_EQ(tracker.viewAddress(), "https://stats.quillmoor.example/track?pageName=a%20b");
}

struct ClockCase {
    int hour;
    int minute;
    const char* text;
};

class TrackingClockTime : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TrackingClockTime, IsInTheUsForm)
{
    EXPECT_EQ((TrackingTime{0, GetParam().hour, GetParam().minute}.usClockTime()), GetParam().text);
}

// The edges of the 12-hour clock: hour 0 and hour 12 both read 12, and 13:07 becomes 01:07PM with
// its leading zero.
INSTANTIATE_TEST_SUITE_P(Times, TrackingClockTime,
                         ::testing::Values(ClockCase{0, 5, "12:05AM"}, ClockCase{9, 30, "09:30AM"},
                                           ClockCase{11, 59, "11:59AM"}, ClockCase{12, 0, "12:00PM"},
                                           ClockCase{13, 7, "01:07PM"}, ClockCase{23, 59, "11:59PM"}),
                         [](const auto& entry) {
                             // Test names must be unique and free of colons, so 23:59 becomes
                             // At2359 and 0:05 becomes At5.
                             return "At" + std::to_string(entry.param.hour * 100 + entry.param.minute);
                         });

TEST(TrackingWeekday, RunsFromSundayToSaturday)
{
    const std::vector<std::string> names = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                            "Saturday"};
    // Day 0 is Sunday, which makes the 3 of LATE_WEDNESDAY a Wednesday.
    for (int day = 0; day < 7; ++day) EXPECT_EQ((TrackingTime{day, 0, 0}.weekdayName()), names[static_cast<std::size_t>(day)]);
}

}  // namespace
}  // namespace qm
