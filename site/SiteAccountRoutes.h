#pragma once

#include "site/LocalSiteRoute.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class LocalSite;

// The site's sign-in service at one address: a GET tells whether the session cookie belongs to a signed-in
// user, a POST of `usr` and `pswd` signs in and sets that cookie. The accounts are settings of the site; an
// account without a password never signs in. A session ends its lifetime after signing in.
class SiteAccountRoutes : public LocalSiteRoute {
public:
    static inline const std::string PATH = "/login";
    static inline const std::string SESSION_COOKIE = "qmSession";
    static constexpr std::chrono::milliseconds SESSION_LIFETIME = std::chrono::hours(2);

    struct Account {
        std::string user;
        std::string password;
        std::string loginId;
    };

    explicit SiteAccountRoutes(std::vector<Account> accounts,
                               std::chrono::milliseconds sessionLifetime = SESSION_LIFETIME);

    // Makes the service and adds it to the site at PATH.
    static std::shared_ptr<SiteAccountRoutes> install(LocalSite& site, std::vector<Account> accounts,
                                                      std::chrono::milliseconds sessionLifetime = SESSION_LIFETIME);

    LocalSiteReply handle(const LocalSiteRequest& request) override;
    // The login id of the request's session; empty when it has none or it has ended.
    std::string signedInId(const LocalSiteRequest& request) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Session {
        std::string loginId;
        Clock::time_point end;
    };

    LocalSiteReply signIn(const LocalSiteRequest& request);
    void forgetEndedSessions();

    std::vector<Account> m_accounts;
    std::chrono::milliseconds m_sessionLifetime;
    // By session token.
    std::map<std::string, Session> m_sessions;
};

}  // namespace qm
