#include "SiteRequests.h"

#include "platform/display/BitmapData.h"
#include "platform/media/Md5.h"
#include "site/SiteAccountRoutes.h"
#include "site/SiteFacebookRoutes.h"
#include "site/SiteMailRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace qm {

namespace {

LocalSiteRequest multipartPost(const std::string& path, const std::string& body)
{
    LocalSiteRequest request;
    request.method = "POST";
    request.path = path;
    request.headers = {{"content-type", "multipart/form-data; boundary=b"}};
    request.body.assign(body.begin(), body.end());
    return request;
}

std::string filePart(const std::string& disposition, const std::vector<std::uint8_t>& picture)
{
    return "--b\r\nContent-Disposition: form-data; " + disposition + "\r\nContent-type: image/jpg\r\n\r\n" +
           std::string(picture.begin(), picture.end()) + "\r\n--b--\r\n";
}

std::string messagePart(const std::string& text)
{
    return "--b\r\nContent-Disposition: form-data; name=\"message\"\r\n\r\n" + text + "\r\n";
}

}  // namespace

std::string SiteRequests::freshFolder(const std::string& area)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    const std::filesystem::path folder = std::filesystem::path(QM_TEST_BINARY_DIR) / area / name;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return folder.string();
}

std::vector<std::uint8_t> SiteRequests::png()
{
    return BitmapData(3, 2, true, 0xFF336699).encodePng();
}

LocalSiteRequest SiteRequests::mail(const std::string& message, const std::vector<std::uint8_t>& picture)
{
    const std::string to = "friend@example.org";
    const std::string from = "Ann";
    LocalSiteRequest request =
        multipartPost(SiteMailRoutes::PATH, messagePart(message) + filePart("filename=\"avatar.png\"", picture));
    request.query = {{"to", to}, {"from", from}, {"check", Md5::hex(to + MAIL_CHECK_WORD + from)}};
    return request;
}

LocalSiteRequest SiteRequests::photo(const std::string& token, const std::vector<std::uint8_t>& picture)
{
    LocalSiteRequest request = multipartPost(
        SiteFacebookRoutes::PHOTOS_PATH, messagePart("hello") + filePart("name=\"source\"; filename=\"a.png\"", picture));
    request.query = {{"access_token", token}};
    return request;
}

std::string SiteRequests::bodyOf(const LocalSiteReply& reply)
{
    return std::string(reply.body.begin(), reply.body.end());
}

bool SiteRequests::isAccepted(const LocalSiteReply& reply)
{
    return bodyOf(reply).find("success=\"true\"") != std::string::npos;
}

std::string SiteRequests::header(const LocalSiteReply& reply, const std::string& name)
{
    for (const auto& [key, value] : reply.headers) {
        if (key == name) return value;
    }
    return {};
}

std::string SiteRequests::sessionCookie(SiteAccountRoutes& accounts)
{
    LocalSiteRequest signIn{"POST", SiteAccountRoutes::PATH};
    const std::string form = "usr=demo&pswd=secret";
    signIn.body.assign(form.begin(), form.end());
    const std::string cookie = header(accounts.handle(signIn), "Set-Cookie");
    return cookie.substr(0, cookie.find(';'));
}

std::string SiteRequests::facebookToken(SiteFacebookRoutes& facebook, const std::string& redirect)
{
    LocalSiteRequest authorize{"GET", SiteFacebookRoutes::AUTHORIZE_PATH};
    authorize.query = {{"client_id", "app"}, {"redirect_uri", redirect}};
    const std::string cookie = header(facebook.authorize(authorize), "Set-Cookie");
    const std::string attempt = cookie.substr(0, cookie.find(';'));
    LocalSiteRequest login{"POST", SiteFacebookRoutes::LOGIN_PATH};
    login.headers = {{"cookie", attempt}};
    const std::string form =
        "redirect_uri=" + redirect + "&attempt=" + attempt.substr(attempt.find('=') + 1) + "&email=fan&pass=x";
    login.body.assign(form.begin(), form.end());
    const std::string location = header(facebook.login(login), "Location");
    const std::size_t begin = location.find("access_token=");
    if (begin == std::string::npos) return {};
    const std::size_t start = begin + std::string("access_token=").size();
    return location.substr(start, location.find('&', start) - start);
}

}  // namespace qm
