#pragma once

#include "site/LocalSiteRoute.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class LocalSite;

// The site's sign-in service at one address: a GET tells whether the session cookie belongs to a signed-in
// user, a POST of `usr` and `pswd` signs in and sets that cookie. The accounts are settings of the site; an
// account without a password never signs in.
class SiteAccountRoutes : public LocalSiteRoute {
public:
    static inline const std::string PATH = "/login";
    static inline const std::string SESSION_COOKIE = "qmSession";

    struct Account {
        std::string user;
        std::string password;
        std::string loginId;
    };

    explicit SiteAccountRoutes(std::vector<Account> accounts);

    // Makes the service and adds it to the site at PATH.
    static std::shared_ptr<SiteAccountRoutes> install(LocalSite& site, std::vector<Account> accounts);

    LocalSiteReply handle(const LocalSiteRequest& request) override;
    // The login id of the request's session; empty when it has none.
    std::string signedInId(const LocalSiteRequest& request) const;

private:
    LocalSiteReply signIn(const LocalSiteRequest& request);

    std::vector<Account> m_accounts;
    // Session token to login id.
    std::map<std::string, std::string> m_sessions;
};

}  // namespace qm
