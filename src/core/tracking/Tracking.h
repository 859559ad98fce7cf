#pragma once

#include "core/tracking/AnalyticsTracker.h"
#include "core/tracking/TrackingTime.h"

#include <pugixml.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace qm {

class ConfigReader;

// Page-view analytics: sets the one tracker up from the configuration's `tracking/init` the first time a
// configuration arrives, and sends each page view with its name and, on the web, the sign-in state and the
// local weekday and time. The device shell and the main module share it.
class Tracking {
    class ConstructionToken;

public:
    using Document = std::shared_ptr<const pugi::xml_document>;
    using TimeSource = std::function<TrackingTime()>;

    static inline const std::string MOBILE_APP = "mobileApp";
    static inline const std::string PAGE_SEPARATOR_ON_DEVICE = " : ";
    static inline const std::string LOGGED_IN = "logged-in";
    static inline const std::string NOT_LOGGED_IN = "not logged-in";
    // Set-up variables, each the text of the `tracking/init` child of the same name; the server (an address,
    // trimmed) comes right after them.
    static constexpr std::array<const char*, 1> TEXT_VARIABLES = {"account"};
    static constexpr std::array<const char*, 3> FLAG_VARIABLES = {"trackClickMap", "debugTracking", "trackLocal"};
    // Set up as well unless the environment is "mobileApp" at that moment.
    static constexpr std::array<const char*, 17> WEB_VARIABLES = {"ce", "ndh", "g",   "client", "ch", "events",
                                                                  "h1", "c5",  "c21", "v49",    "s",  "j",
                                                                  "v",  "k",   "bw",  "bh",     "AQE"};

    // Only instance() can make the token.
    explicit Tracking(const ConstructionToken&);
    Tracking(const Tracking&) = delete;
    Tracking& operator=(const Tracking&) = delete;

    static Tracking& instance();
    // Drops the one tracking and its tracker (tests); a view on its way is not sent.
    static void reset();

    // The first document sets the tracker up; later ones only replace the stored document (and so the page
    // name root of later views).
    const Document& appConfigXML() const { return m_appConfigXML; }
    void setAppConfigXML(Document document);
    // Empty until Model sets it.
    const std::string& environment() const { return m_environment; }
    void setEnvironment(std::string environment) { m_environment = std::move(environment); }
    bool loggedIn() const { return m_loggedIn; }
    void setLoggedIn(bool value) { m_loggedIn = value; }

    // One page view named `page`; nothing is sent before the tracker is set up.
    void trackPageView(const std::string& page);

    // None before the set-up.
    const AnalyticsTracker* tracker() const { return m_tracker.get(); }
    // Where the local date and time come from (tests).
    void setTimeSource(TimeSource source) { m_timeSource = std::move(source); }

private:
    ConfigReader trackingInit() const;
    void setUp();
    void setWebPageVariables(const std::string& pageName);

    Document m_appConfigXML;
    std::string m_environment;
    bool m_loggedIn = false;
    std::unique_ptr<AnalyticsTracker> m_tracker;
    TimeSource m_timeSource = &TrackingTime::now;
};

}  // namespace qm
