#pragma once

#include "core/events/SaveShareEvent.h"
#include "core/net/SendData.h"
#include "core/tracking/Tracking.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/DialogInput.h"
#include "site/LocalSite.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteAnalyticsRoutes.h"
#include "site/SiteGalleryRoutes.h"
#include "site/SiteMailRoutes.h"
#include "support/EventLoopWait.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qm {

// The shipped configuration with every service address moved to a fresh local site that has the demo
// account, an empty gallery folder, the e-mail service with its outbox and the page-view service.
class DialogSiteFixture : public DialogFixture {
protected:
    static inline const std::string DEMO_USER = "demo";
    static inline const std::string DEMO_PASSWORD = "a setting of this test";
    static inline const std::string DEMO_ID = "123";
    static inline const std::string SHIPPED_SITE = "http://127.0.0.1:8765";

    explicit DialogSiteFixture(const std::string& environment = Model::FLAG_SHIP) : DialogFixture(environment)
    {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        m_folder = std::string(QM_TEST_BINARY_DIR) + "/dialog_site/" + name;
        std::filesystem::remove_all(m_folder);
        m_accounts = SiteAccountRoutes::install(m_site, {{DEMO_USER, DEMO_PASSWORD, DEMO_ID}});
        m_galleries = SiteGalleryRoutes::install(m_site, m_accounts, m_folder + "/galleries");
        m_mail = SiteMailRoutes::install(m_site, SiteMailRoutes::settingsIn(shippedConfigFile()), outbox());
        EXPECT_TRUE(m_site.start());
        useConfiguration(shippedConfigText());
    }

    static std::string shippedConfigFile() { return std::string(QM_DATA_DIR) + "/xml/app_config.xml"; }
    static std::string shippedConfigText()
    {
        std::ifstream in(shippedConfigFile());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The configuration text with the shipped site's addresses pointing at this test's site.
    void useConfiguration(std::string text)
    {
        const std::string here = m_site.url("");
        for (std::size_t at = text.find(SHIPPED_SITE); at != std::string::npos; at = text.find(SHIPPED_SITE, at)) {
            text.replace(at, SHIPPED_SITE.size(), here);
            at += here.size();
        }
        auto document = std::make_shared<pugi::xml_document>();
        document->load_string(text.c_str());
        Model::instance().setAppConfigXML(document);
        Tracking::instance().setAppConfigXML(document);
    }

    // Signs the demo account in on the site (the session cookie) and in the model, as the login dialog does.
    void signIn()
    {
        bool done = false;
        SendData::send(m_site.url(SiteAccountRoutes::PATH), UrlVariables{{"usr", DEMO_USER}, {"pswd", DEMO_PASSWORD}},
                       [&done](const SendData::Reply&) { done = true; });
        ASSERT_TRUE(EventLoopWait::until([&] { return done; }));
        Model::instance().setQmLoginId(DEMO_ID);
        Model::instance().setLoggedIn(true);
    }

    void type(const DialogInputPtr& input, const std::string& text)
    {
        harness().click(*input->field());
        harness().typeText(text);
    }

    std::string outbox() const { return m_folder + "/outbox"; }
    LocalSite& site() { return m_site; }

    LocalSite m_site;
    std::shared_ptr<SiteAccountRoutes> m_accounts;
    std::shared_ptr<SiteGalleryRoutes> m_galleries;
    std::shared_ptr<SiteMailRoutes> m_mail;
    SiteAnalyticsRoutes m_analytics{m_site};

private:
    std::string m_folder;
};

}  // namespace qm
