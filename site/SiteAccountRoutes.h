#pragma once

#include "site/LocalSiteRoute.h"
#include "site/SiteExpiringTokens.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class LocalSite;

// The site's sign-in service at one address: a GET tells whether the session cookie belongs to a signed-in
// user, a POST of `usr` and `pswd` signs in and sets that cookie. The accounts are settings of the site; an
// account without a password never signs in. A session ends its lifetime after signing in. After
// FREE_REFUSALS wrong passwords in a row for one account, every further refusal starts a pause that doubles
// each time (from the first pause up to MAX_PAUSE) and is answered only when it has passed; a sign-in of that
// account within the pause is refused unchecked, so guessing goes no faster than the pauses allow.
class SiteAccountRoutes : public LocalSiteRoute {
public:
    static inline const std::string PATH = "/login";
    static inline const std::string SESSION_COOKIE = "qmSession";
    static constexpr std::chrono::milliseconds SESSION_LIFETIME = std::chrono::hours(2);
    static constexpr std::size_t MAX_SESSIONS = 1000;
    static constexpr int FREE_REFUSALS = 3;
    static constexpr std::chrono::milliseconds FIRST_PAUSE = std::chrono::seconds(1);
    static constexpr std::chrono::milliseconds MAX_PAUSE = std::chrono::seconds(30);

    struct Account {
        std::string user;
        std::string password;
        std::string loginId;
    };

    explicit SiteAccountRoutes(std::vector<Account> accounts,
                               std::chrono::milliseconds sessionLifetime = SESSION_LIFETIME,
                               std::chrono::milliseconds firstPause = FIRST_PAUSE);

    // Makes the service and adds it to the site at PATH.
    static std::shared_ptr<SiteAccountRoutes> install(LocalSite& site, std::vector<Account> accounts,
                                                      std::chrono::milliseconds sessionLifetime = SESSION_LIFETIME);

    LocalSiteReply handle(const LocalSiteRequest& request) override;
    // The login id of the request's session; empty when it has none or it has ended.
    std::string signedInId(const LocalSiteRequest& request) const;

private:
    using Clock = std::chrono::steady_clock;
    struct Refusals {
        int count = 0;
        Clock::time_point pauseEnd;
    };

    LocalSiteReply signIn(const LocalSiteRequest& request);
    LocalSiteReply refuse(const std::string& user);
    std::chrono::milliseconds pauseAfter(int refusals) const;

    std::vector<Account> m_accounts;
    std::chrono::milliseconds m_firstPause;
    // The login id by session token.
    SiteExpiringTokens m_sessions;
    // By the user name of an account: names no account has are not kept.
    std::map<std::string, Refusals> m_refusals;
};

}  // namespace qm
