#include "SiteRequests.h"
#include "site/LocalSite.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteFacebookRoutes.h"
#include "site/SiteForumRoutes.h"
#include "site/SiteMailRoutes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {
namespace {

using Picture = std::vector<std::uint8_t>;

// Bytes that start as a PNG does and go wrong after.
struct Damage {
    std::string name;
    std::function<Picture(Picture)> apply;
};

const std::vector<Damage> DAMAGES = {
    {"signatureOnly", [](Picture) { return Picture{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 'x', 'y'}; }},
    {"cutShort", [](Picture png) { return Picture(png.begin(), png.begin() + static_cast<long>(png.size() / 2)); }},
    {"pixelDataChanged",
     [](Picture png) {
         png[png.size() - 20] ^= 0x5A;
         return png;
     }},
};

// The three services that take a picture from outside, each asked to take one.
class SiteUploadsTest : public ::testing::Test {
protected:
    SiteUploadsTest()
    {
        EXPECT_TRUE(m_site.start());
        m_cookie = SiteRequests::sessionCookie(*m_accounts);
        m_token = SiteRequests::facebookToken(m_facebook, m_site.url(SiteFacebookRoutes::REDIRECT_PATH));
    }

    bool mailTakes(const Picture& picture)
    {
        return SiteRequests::isAccepted(m_mail.handle(SiteRequests::mail("hi", picture)));
    }
    bool forumTakes(const Picture& picture)
    {
        LocalSiteRequest request{"POST", SiteForumRoutes::PATH};
        request.query = {{"emotion", "1"}};
        request.headers = {{"cookie", m_cookie}};
        request.body = picture;
        return m_forum.upload(request).status == 200;
    }
    bool photosTake(const Picture& picture) { return m_facebook.photos(SiteRequests::photo(m_token, picture)).status == 200; }

    std::vector<std::function<bool(const Picture&)>> services()
    {
        return {[this](const Picture& p) { return mailTakes(p); }, [this](const Picture& p) { return forumTakes(p); },
                [this](const Picture& p) { return photosTake(p); }};
    }

    const std::string m_folder = SiteRequests::freshFolder("site-uploads");
    LocalSite m_site;
    std::shared_ptr<SiteAccountRoutes> m_accounts =
        std::make_shared<SiteAccountRoutes>(std::vector<SiteAccountRoutes::Account>{{"demo", "secret", "123"}});
    SiteMailRoutes m_mail{{SiteRequests::MAIL_CHECK_WORD, ""}, m_folder + "/outbox"};
    SiteForumRoutes m_forum{m_accounts, m_folder + "/forum"};
    SiteFacebookRoutes m_facebook{m_site, m_folder + "/photos"};
    std::string m_cookie;
    std::string m_token;
};

TEST_F(SiteUploadsTest, EveryServiceTakesAPngThatDecodes)
{
    for (const auto& takes : services()) EXPECT_TRUE(takes(SiteRequests::png()));
}

TEST_F(SiteUploadsTest, NoServiceTakesBytesThatOnlyStartLikeAPng)
{
    const auto all = services();
    for (std::size_t service = 0; service < all.size(); ++service) {
        for (const Damage& damage : DAMAGES) {
            EXPECT_FALSE(all[service](damage.apply(SiteRequests::png()))) << "service " << service << ", " << damage.name;
        }
    }
}

}  // namespace
}  // namespace qm
