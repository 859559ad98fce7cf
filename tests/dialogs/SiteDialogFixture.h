#pragma once

#include "character/Character.h"
#include "character/CharacterBuilder.h"
#include "core/net/SendData.h"
#include "dialogs/DialogFixture.h"
#include "site/LocalSite.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteForumRoutes.h"
#include "site/SiteUnlockRoutes.h"
#include "support/EventLoopWait.h"
#include "support/ShippedWardrobe.h"

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace qm {

// A dialog stage against the local site: the shipped catalogue with its pictures, the shared compositor and a
// visible avatar in its default body, the site's sign-in, forum and unlock services with the configuration
// pointing at them, and the site session of the demo user (login id "123") in the shared cookie jar.
class SiteDialogFixture : public DialogFixture {
protected:
    static inline const std::string USER = "demo";
    static inline const std::string PASSWORD = "site-test-password";
    static inline const std::string LOGIN_ID = "123";

    explicit SiteDialogFixture(const std::string& environment = Model::FLAG_SHIP) : DialogFixture(environment)
    {
        m_folder = std::filesystem::path(QM_TEST_BINARY_DIR) / "site-dialogs" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        EXPECT_TRUE(m_site.start());
        m_accounts = SiteAccountRoutes::install(m_site, {{USER, PASSWORD, LOGIN_ID}});
        m_forum = SiteForumRoutes::install(m_site, m_accounts, (m_folder / "forum").string());
        m_unlock = SiteUnlockRoutes::install(m_site, m_accounts, (m_folder / "unlocks").string());
        EXPECT_TRUE(ShippedWardrobe::load(environment));
        useConfig([](pugi::xml_document&) {});
        Model& model = Model::instance();
        model.setCharacterBuilder(m_builder);
        stage().addChild(m_builder);
        m_builder->setVisible(false);
        m_avatar->setBuilder(m_builder);
        m_avatar->setDefaultBody();
        model.setCharacter(m_avatar);
        signInToSite();
    }

    // The shipped configuration with the site's addresses on the test site, changed further by `edit`.
    template <class Edit>
    void useConfig(Edit edit)
    {
        auto config = std::make_shared<pugi::xml_document>();
        config->load_file((std::string(QM_DATA_DIR) + "/xml/app_config.xml").c_str());
        pugi::xml_node root = config->document_element();
        root.child("forumAvatarScrim").child("uploadService").text().set(m_site.url(SiteForumRoutes::PATH).c_str());
        root.child("unlockScrim").child("addItem").text().set(m_site.url(SiteUnlockRoutes::ADD_PATH).c_str());
        root.child("unlockScrim").child("listItems").text().set(m_site.url(SiteUnlockRoutes::LIST_PATH).c_str());
        edit(*config);
        Model::instance().setAppConfigXML(config);
    }

    void signInToSite()
    {
        bool answered = false;
        SendData::send(m_site.url(SiteAccountRoutes::PATH), UrlVariables{{"usr", USER}, {"pswd", PASSWORD}},
                       [&answered](const SendData::Reply&) { answered = true; },
                       [&answered](const std::string&) { answered = true; });
        EXPECT_TRUE(EventLoopWait::until([&answered] { return answered; }));
    }

    // Requests the site answered at `path` (forum uploads: of that emotion).
    std::size_t requestsTo(const std::string& path, const std::string& emotion = {}) const
    {
        std::size_t count = 0;
        for (const auto& request : m_site.requests()) {
            if (request.path != path) continue;
            if (emotion.empty() || request.queryValue("emotion") == emotion) ++count;
        }
        return count;
    }

    std::filesystem::path m_folder;
    LocalSite m_site;
    std::shared_ptr<SiteAccountRoutes> m_accounts;
    std::shared_ptr<SiteForumRoutes> m_forum;
    std::shared_ptr<SiteUnlockRoutes> m_unlock;
    CharacterBuilderPtr m_builder = std::make_shared<CharacterBuilder>();
    CharacterPtr m_avatar = std::make_shared<Character>();
};

}  // namespace qm
