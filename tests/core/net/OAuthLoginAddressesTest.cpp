#include "core/net/OAuthLoginAddresses.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qm {

namespace {

const std::string REDIRECT = "http://127.0.0.1:8765/facebook/redirect";

struct RedirectCase {
    std::string redirect;
    std::string location;
    bool ends;
};

class RedirectTest : public ::testing::TestWithParam<RedirectCase> {};

struct TokenCase {
    std::string location;
    std::optional<std::string> token;
};

class TokenTest : public ::testing::TestWithParam<TokenCase> {};

}  // namespace

TEST(OAuthLoginAddressesTest, TheAuthorizeAddressEncodesEveryValueAsAQueryComponent)
{
    const OAuthLoginAddresses addresses("http://127.0.0.1:8765/facebook", "app&x=1", REDIRECT + "?from=creator&y=2");
    EXPECT_EQ(addresses.authorizeAddress("publish_stream,user_photos"),
              "http://127.0.0.1:8765/facebook/oauth/authorize?client_id=app%26x%3D1"
              "&redirect_uri=http%3A%2F%2F127.0.0.1%3A8765%2Ffacebook%2Fredirect%3Ffrom%3Dcreator%26y%3D2"
              "&type=user_agent&display=popup&scope=publish_stream%2Cuser_photos");
}

TEST_P(RedirectTest, TheLoginEndsOnlyAtTheRedirectAddressOwnSchemeHostPortAndPath)
{
    const OAuthLoginAddresses addresses("https://graph.example", "app", GetParam().redirect);
    EXPECT_EQ(addresses.isRedirect(GetParam().location), GetParam().ends) << GetParam().location;
}

INSTANTIATE_TEST_SUITE_P(
    Locations, RedirectTest,
    ::testing::Values(RedirectCase{REDIRECT, REDIRECT + "#access_token=T&expires_in=3600", true},
                      RedirectCase{REDIRECT, REDIRECT + "?code=1#error=access_denied", true},
                      RedirectCase{REDIRECT, REDIRECT + "/done#access_token=T", true},
                      RedirectCase{REDIRECT, "http://127.0.0.1:8765/facebook/redirected#access_token=T", false},
                      RedirectCase{REDIRECT, "http://127.0.0.1:8765/facebook/Redirect#access_token=T", false},
                      RedirectCase{REDIRECT, "http://127.0.0.1:8766/facebook/redirect#access_token=T", false},
                      RedirectCase{REDIRECT, "https://127.0.0.1:8765/facebook/redirect#access_token=T", false},
                      RedirectCase{REDIRECT, "http://127.0.0.1:8765.evil.example/facebook/redirect#access_token=T", false},
                      RedirectCase{REDIRECT, "http://127.0.0.1:8765@evil.example/facebook/redirect#access_token=T", false},
                      RedirectCase{REDIRECT, "http://evil.example/?next=" + REDIRECT + "#access_token=T", false},
                      RedirectCase{REDIRECT, "http://127.0.0.1:8765/facebook/oauth/authorize?redirect_uri=" + REDIRECT, false},
                      RedirectCase{"https://app.example", "https://app.example.evil.example/#access_token=T", false},
                      RedirectCase{"https://app.example", "https://app.example/#access_token=T", true},
                      RedirectCase{"https://app.example", "https://app.example:443/welcome#access_token=T", true},
                      RedirectCase{"https://app.example", "https://app.example:444/#access_token=T", false},
                      RedirectCase{REDIRECT, "not an address", false}));

TEST_P(TokenTest, TheTokenIsTheValueOfItsKeyAmongTheFragmentsPairs)
{
    EXPECT_EQ(OAuthLoginAddresses::accessToken(GetParam().location), GetParam().token) << GetParam().location;
}

INSTANTIATE_TEST_SUITE_P(
    Locations, TokenTest,
    ::testing::Values(TokenCase{REDIRECT + "#access_token=T0k3n&expires_in=3600", "T0k3n"},
                      TokenCase{REDIRECT + "#expires_in=3600&access_token=T0k3n", "T0k3n"},
                      TokenCase{REDIRECT + "#access_token=T0k3n", "T0k3n"},
                      TokenCase{REDIRECT + "#access_token=a%2Bb%3D&expires_in=1", "a+b="},
                      TokenCase{REDIRECT + "?access_token=Q#", "Q"},
                      TokenCase{REDIRECT + "?access_token=Q#state=1", std::nullopt},
                      TokenCase{REDIRECT + "#access_token=&expires_in=3600", std::nullopt},
                      TokenCase{REDIRECT + "#my_access_token=X&expires_in=3600", std::nullopt},
                      TokenCase{REDIRECT + "#error=access_denied&error_reason=user_denied", std::nullopt},
                      TokenCase{REDIRECT, std::nullopt}));

struct DenialCase {
    std::string location;
    bool denied;
};

class DenialTest : public ::testing::TestWithParam<DenialCase> {};

TEST_P(DenialTest, OnlyAnAccessDeniedAnswerIsTheUserTurningTheLoginDown)
{
    EXPECT_EQ(OAuthLoginAddresses::deniedByUser(GetParam().location), GetParam().denied) << GetParam().location;
}

INSTANTIATE_TEST_SUITE_P(
    Locations, DenialTest,
    ::testing::Values(DenialCase{REDIRECT + "#error=access_denied&error_reason=user_denied", true},
                      DenialCase{REDIRECT + "?error=access_denied", true},
                      DenialCase{REDIRECT + "#error_reason=user_denied&error=access_denied", true},
                      DenialCase{REDIRECT + "#error=server_error", false},
                      DenialCase{REDIRECT + "?error=access_denied#state=1", false},
                      DenialCase{REDIRECT + "#my_error=access_denied", false},
                      DenialCase{REDIRECT + "#access_token=T0k3n", false}, DenialCase{REDIRECT, false}));

}  // namespace qm
