#pragma once

#include "site/LocalSiteReply.h"
#include "site/LocalSiteRequest.h"
#include "site/SiteExpiringTokens.h"
#include "site/SiteFacebookLimits.h"

#include <memory>
#include <mutex>
#include <string>

namespace qm {

class LocalSite;

// The site's stand-in for Facebook: the OAuth user-agent login (an authorize page with a login form, which
// sends the browser on to the redirect address with an access token in the fragment, or with an error when
// the user cancels) and the Graph-style photo service, which stores every photo it accepts in its folder as
// photo-<n>.png with its caption beside it in photo-<n>.txt. The one registered redirect address is the
// site's own REDIRECT_PATH (scheme, host and port as the site listens; the query is the client's), and the
// login form needs the cookie its page set. Any non-empty e-mail and password log in. Login attempts and
// access tokens end after their lifetimes, and only so many of each are kept.
class SiteFacebookRoutes {
public:
    static inline const std::string BASE = "/facebook";
    static inline const std::string AUTHORIZE_PATH = BASE + "/oauth/authorize";
    static inline const std::string LOGIN_PATH = BASE + "/login";
    static inline const std::string REDIRECT_PATH = BASE + "/redirect";
    static inline const std::string PHOTOS_PATH = BASE + "/me/photos";
    static inline const std::string ATTEMPT_COOKIE = "fb_attempt";

    // `site` is the site the service answers on, whose address makes the registered redirect.
    SiteFacebookRoutes(const LocalSite& site, std::string folder, SiteFacebookLimits limits = {});
    // Makes the service and adds its routes to the site.
    static std::shared_ptr<SiteFacebookRoutes> install(LocalSite& site, std::string folder, SiteFacebookLimits limits = {});

    LocalSiteReply authorize(const LocalSiteRequest& request);
    LocalSiteReply login(const LocalSiteRequest& request);
    LocalSiteReply redirect(const LocalSiteRequest& request) const;
    LocalSiteReply photos(const LocalSiteRequest& request);

    const std::string& folder() const { return m_folder; }

private:
    LocalSiteReply loginPage(const LocalSiteRequest& request, const std::string& attempt,
                             const std::string& note) const;
    bool storePhoto(const std::vector<std::uint8_t>& png, const std::string& caption, std::string& id);
    bool isRegisteredRedirect(const std::string& address) const;

    const LocalSite& m_site;
    std::string m_folder;
    std::mutex m_lock;
    SiteExpiringTokens m_attempts;
    SiteExpiringTokens m_tokens;
};

}  // namespace qm
