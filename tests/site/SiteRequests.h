#pragma once

#include "site/LocalSiteReply.h"
#include "site/LocalSiteRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class SiteAccountRoutes;
class SiteFacebookRoutes;

// The requests the program sends to the site's upload services, made by hand for the services' own tests.
class SiteRequests {
public:
    static inline const std::string MAIL_CHECK_WORD = "quillmo";

    // An empty folder of the running test's own under the build folder, so tests may run side by side.
    static std::string freshFolder(const std::string& area);
    // A small PNG that decodes.
    static std::vector<std::uint8_t> png();
    // An e-mail to friend@example.org from Ann, checked with MAIL_CHECK_WORD.
    static LocalSiteRequest mail(const std::string& message, const std::vector<std::uint8_t>& picture);
    // A photo with a caption for the Facebook stand-in.
    static LocalSiteRequest photo(const std::string& token, const std::vector<std::uint8_t>& picture);
    static std::string bodyOf(const LocalSiteReply& reply);
    // Whether the reply is the upload services' `success="true"` result.
    static bool isAccepted(const LocalSiteReply& reply);
    // The value of the reply's header (the first of that name); empty when it has none.
    static std::string header(const LocalSiteReply& reply, const std::string& name);

    // The cookie ("name=value") of a session of demo, signed in with the password "secret".
    static std::string sessionCookie(SiteAccountRoutes& accounts);
    // An access token of the stand-in, from its login as a browser goes through it.
    static std::string facebookToken(SiteFacebookRoutes& facebook, const std::string& redirect);
};

}  // namespace qm
