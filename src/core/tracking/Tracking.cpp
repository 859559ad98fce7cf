#include "core/tracking/Tracking.h"

#include "core/startup/ConfigReader.h"
#include "core/util/SingletonSlot.h"

#include <iostream>

namespace qm {

class Tracking::ConstructionToken {};

Tracking::Tracking(const ConstructionToken&) {}

Tracking& Tracking::instance()
{
    return SingletonSlot<Tracking>::instance(ConstructionToken{});
}

void Tracking::reset()
{
    SingletonSlot<Tracking>::reset();
}

void Tracking::setAppConfigXML(Document document)
{
    m_appConfigXML = std::move(document);
    if (!m_tracker && m_appConfigXML) setUp();
}

void Tracking::trackPageView(const std::string& page)
{
    if (!m_tracker) {
        std::cerr << "quillmoor: tracking: a page view before the configuration; not sent\n";
        return;
    }
    const std::string root = trackingInit().text("pageNameRoot");
    if (m_environment == MOBILE_APP) {
        m_tracker->setVariable("pageName", root + PAGE_SEPARATOR_ON_DEVICE + page);
    } else {
        setWebPageVariables(root + page);
    }
    m_tracker->track();
}

ConfigReader Tracking::trackingInit() const
{
    return ConfigReader(m_appConfigXML, m_environment).section("tracking/init");
}

void Tracking::setUp()
{
    const ConfigReader init = trackingInit();
    m_tracker = std::make_unique<AnalyticsTracker>();
    for (const char* name : TEXT_VARIABLES) m_tracker->setVariable(name, init.text(name));
    m_tracker->setVariable(AnalyticsTracker::SERVER, init.address(AnalyticsTracker::SERVER));
    for (const char* name : FLAG_VARIABLES) m_tracker->setVariable(name, init.flag(name));
    if (m_environment == MOBILE_APP) return;
    for (const char* name : WEB_VARIABLES) m_tracker->setVariable(name, init.text(name));
}

void Tracking::setWebPageVariables(const std::string& pageName)
{
    const TrackingTime time = m_timeSource();
    const std::string weekday = time.weekdayName();
    const std::string clockTime = time.usClockTime();
    m_tracker->setVariable("pageName", pageName);
    m_tracker->setVariable("c6", m_loggedIn ? LOGGED_IN : NOT_LOGGED_IN);
    m_tracker->setVariable("c33", weekday);
    m_tracker->setVariable("c34", clockTime);
    m_tracker->setVariable("c35", pageName);
    m_tracker->setVariable("v45", weekday);
    m_tracker->setVariable("v46", clockTime);
}

}  // namespace qm
