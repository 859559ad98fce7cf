#include "site/SiteFacebookRoutes.h"

#include "core/util/AsciiText.h"
#include "dialogs/EmailRequest.h"
#include "site/LocalSite.h"
#include "site/SiteFile.h"
#include "site/SiteMultipartForm.h"
#include "site/SitePicture.h"

#include <QUrl>

#include <filesystem>

namespace qm {

namespace {

constexpr int TOKEN_DIGITS = 32;

LocalSiteReply htmlPage(const std::string& title, const std::string& body, int status = 200)
{
    LocalSiteReply reply = LocalSiteReply::text(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
            "</title><style>body{font-family:sans-serif;background:#3b5998;color:#fff;margin:24px}"
            "form{background:#fff;color:#333;padding:16px;border-radius:6px;max-width:360px}"
            "input{display:block;width:95%;margin:4px 0 12px;padding:6px}button{padding:6px 14px;margin-right:8px}"
            "</style></head><body><h1>" + title + "</h1>" + body + "</body></html>\n",
        status);
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

LocalSiteReply jsonReply(const std::string& body, int status = 200)
{
    LocalSiteReply reply = LocalSiteReply::text(body, status);
    reply.contentType = "application/json; charset=utf-8";
    return reply;
}

LocalSiteReply graphError(const std::string& message, int status)
{
    return jsonReply("{\"error\":{\"message\":\"" + message + "\",\"type\":\"OAuthException\"}}", status);
}

LocalSiteReply seeOther(const std::string& location)
{
    LocalSiteReply reply = LocalSiteReply::text("", 302);
    reply.headers.emplace_back("Location", location);
    return reply;
}

const SiteMultipartForm::Part* pictureOf(const SiteMultipartForm& form)
{
    for (const SiteMultipartForm::Part& part : form.parts()) {
        if (!part.disposition("filename").empty()) return &part;
    }
    return nullptr;
}

std::string hiddenField(const std::string& name, const std::string& value)
{
    return "<input type=\"hidden\" name=\"" + name + "\" value=\"" + EmailRequest::htmlEscaped(value) + "\">";
}

}  // namespace

SiteFacebookRoutes::SiteFacebookRoutes(const LocalSite& site, std::string folder, SiteFacebookLimits limits)
    : m_site(site), m_folder(std::move(folder)), m_attempts(limits.attemptLifetime, limits.maxAttempts),
      m_tokens(limits.tokenLifetime, limits.maxTokens)
{
}

std::shared_ptr<SiteFacebookRoutes> SiteFacebookRoutes::install(LocalSite& site, std::string folder, SiteFacebookLimits limits)
{
    auto routes = std::make_shared<SiteFacebookRoutes>(site, std::move(folder), limits);
    site.addRoute(AUTHORIZE_PATH, [routes](const LocalSiteRequest& request) { return routes->authorize(request); });
    site.addRoute(LOGIN_PATH, [routes](const LocalSiteRequest& request) { return routes->login(request); });
    site.addRoute(REDIRECT_PATH, [routes](const LocalSiteRequest& request) { return routes->redirect(request); });
    site.addRoute(PHOTOS_PATH, [routes](const LocalSiteRequest& request) { return routes->photos(request); });
    return routes;
}

LocalSiteReply SiteFacebookRoutes::authorize(const LocalSiteRequest& request)
{
    if (request.queryValue("client_id").empty() || !isRegisteredRedirect(request.queryValue("redirect_uri"))) {
        return htmlPage("Invalid request", "<p>The application's address is not registered.</p>", 400);
    }
    const std::string attempt = AsciiText::randomHex(TOKEN_DIGITS);
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_attempts.add(attempt);
    }
    LocalSiteReply page = loginPage(request, attempt, {});
    page.headers.emplace_back("Set-Cookie", ATTEMPT_COOKIE + "=" + attempt + "; Path=" + BASE + "; HttpOnly");
    return page;
}

LocalSiteReply SiteFacebookRoutes::loginPage(const LocalSiteRequest& request, const std::string& attempt,
                                             const std::string& note) const
{
    auto value = [&request](const std::string& name) {
        return request.method == "POST" ? request.formValue(name) : request.queryValue(name);
    };
    return htmlPage("Log in to Facebook",
                    "<form method=\"post\" action=\"" + LOGIN_PATH + "\">" + (note.empty() ? "" : "<p>" + note + "</p>") +
                        hiddenField("client_id", value("client_id")) +
                        hiddenField("redirect_uri", value("redirect_uri")) + hiddenField("scope", value("scope")) +
                        hiddenField("attempt", attempt) +
                        "<label>E-mail<input type=\"text\" name=\"email\" value=\"\"></label>"
                        "<label>Password<input type=\"password\" name=\"pass\" value=\"\"></label>"
                        "<button type=\"submit\" name=\"login\" value=\"1\">Log In</button>"
                        "<button type=\"submit\" name=\"cancel\" value=\"1\">Cancel</button></form>");
}

LocalSiteReply SiteFacebookRoutes::login(const LocalSiteRequest& request)
{
    const std::string redirectUri = request.formValue("redirect_uri");
    if (request.method != "POST" || !isRegisteredRedirect(redirectUri)) {
        return htmlPage("Invalid request", "<p>The application's address is not registered.</p>", 400);
    }
    const std::string attempt = request.formValue("attempt");
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (attempt.empty() || request.cookie(ATTEMPT_COOKIE) != attempt || !m_attempts.contains(attempt)) {
            return htmlPage("Cookies needed", "<p>Your browser must keep cookies to log in.</p>", 403);
        }
    }
    if (!request.formValue("cancel").empty()) {
        return seeOther(redirectUri + "#error=access_denied&error_reason=user_denied");
    }
    if (request.formValue("email").empty() || request.formValue("pass").empty()) {
        return loginPage(request, attempt, "Please enter your e-mail and password.");
    }
    const std::string token = AsciiText::randomHex(TOKEN_DIGITS);
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_attempts.remove(attempt);
        m_tokens.add(token);
    }
    const auto lifetime = std::chrono::duration_cast<std::chrono::seconds>(m_tokens.lifetime()).count();
    return seeOther(redirectUri + "#access_token=" + token + "&expires_in=" + std::to_string(lifetime));
}

LocalSiteReply SiteFacebookRoutes::redirect(const LocalSiteRequest&) const
{
    return htmlPage("Logged in", "<p>You may go back to the avatar creator.</p>");
}

LocalSiteReply SiteFacebookRoutes::photos(const LocalSiteRequest& request)
{
    if (request.method != "POST") return graphError("Unsupported method.", 405);
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (!m_tokens.contains(request.queryValue("access_token"))) return graphError("Invalid OAuth access token.", 400);
    }
    const std::optional<std::string> boundary = SiteMultipartForm::boundaryOf(request.header("content-type"));
    const std::optional<SiteMultipartForm> form =
        boundary ? SiteMultipartForm::parse(request.body, *boundary) : std::nullopt;
    const SiteMultipartForm::Part* message = form ? form->find("name", "message") : nullptr;
    const SiteMultipartForm::Part* picture = form ? pictureOf(*form) : nullptr;
    if (!message || !picture || !SitePicture::isPng(picture->content)) {
        return graphError("The photo could not be read.", 400);
    }
    std::string id;
    if (!storePhoto(picture->content, message->text(), id)) return graphError("The photo could not be stored.", 500);
    return jsonReply("{\"id\":\"" + id + "\"}");
}

// Numbered after the photos already in the folder, so a new run never writes over an earlier one's.
bool SiteFacebookRoutes::storePhoto(const std::vector<std::uint8_t>& png, const std::string& caption, std::string& id)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    std::error_code error;
    const std::filesystem::path folder(m_folder);
    int number = 1;
    while (std::filesystem::exists(folder / ("photo-" + std::to_string(number) + ".png"), error)) ++number;
    id = std::to_string(number);
    const std::string stem = "photo-" + id;
    return SiteFile::replace(folder / (stem + ".txt"), caption) &&
           SiteFile::replace(folder / (stem + ".png"), png);
}

// The registered address exactly, port included; only the query is the client's own.
bool SiteFacebookRoutes::isRegisteredRedirect(const std::string& address) const
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QUrl registered(QString::fromStdString(m_site.url(REDIRECT_PATH)));
    return url.isValid() && url.adjusted(QUrl::RemoveQuery) == registered;
}

}  // namespace qm
