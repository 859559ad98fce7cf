#include "site/SiteAccountRoutes.h"

#include "core/util/AsciiText.h"
#include "site/LocalSite.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace qm {

namespace {

constexpr int SESSION_TOKEN_DIGITS = 32;

// `<response><error>why</error></response>`, or with an empty `error` and the user when signed in.
LocalSiteReply answer(const std::string& error, const std::string& loginId = {})
{
    pugi::xml_document document;
    pugi::xml_node response = document.append_child("response");
    pugi::xml_node errorNode = response.append_child("error");
    if (!error.empty()) errorNode.text().set(error.c_str());
    if (!loginId.empty()) response.append_child("user").append_attribute("id").set_value(loginId.c_str());
    std::ostringstream text;
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    LocalSiteReply reply = LocalSiteReply::text(text.str());
    reply.contentType = "text/xml; charset=utf-8";
    return reply;
}

}  // namespace

SiteAccountRoutes::SiteAccountRoutes(std::vector<Account> accounts, std::chrono::milliseconds sessionLifetime,
                                     std::chrono::milliseconds firstPause)
    : m_accounts(std::move(accounts)), m_firstPause(firstPause), m_sessions(sessionLifetime, MAX_SESSIONS)
{
}

std::shared_ptr<SiteAccountRoutes> SiteAccountRoutes::install(LocalSite& site, std::vector<Account> accounts,
                                                              std::chrono::milliseconds sessionLifetime)
{
    auto routes = std::make_shared<SiteAccountRoutes>(std::move(accounts), sessionLifetime);
    site.addRoute(PATH, routes);
    return routes;
}

LocalSiteReply SiteAccountRoutes::handle(const LocalSiteRequest& request)
{
    if (request.method == "POST") return signIn(request);
    if (request.method != "GET") return LocalSiteReply::text("method not allowed", 405);
    const std::string id = signedInId(request);
    return id.empty() ? answer("not signed in") : answer({}, id);
}

std::string SiteAccountRoutes::signedInId(const LocalSiteRequest& request) const
{
    return m_sessions.find(request.cookie(SESSION_COOKIE)).value_or(std::string());
}

LocalSiteReply SiteAccountRoutes::signIn(const LocalSiteRequest& request)
{
    const std::string user = request.formValue("usr");
    const std::string password = request.formValue("pswd");
    const auto paused = m_refusals.find(user);
    if (paused != m_refusals.end() && Clock::now() < paused->second.pauseEnd) {
        LocalSiteReply reply = answer("too many wrong passwords, please wait");
        reply.delayMs = static_cast<int>(
            std::chrono::ceil<std::chrono::milliseconds>(paused->second.pauseEnd - Clock::now()).count());
        return reply;
    }
    const auto account = std::find_if(m_accounts.begin(), m_accounts.end(), [&](const Account& known) {
        return !known.password.empty() && known.user == user && known.password == password;
    });
    if (account == m_accounts.end()) return refuse(user);
    m_refusals.erase(user);
    const std::string token = AsciiText::randomHex(SESSION_TOKEN_DIGITS);
    m_sessions.add(token, account->loginId);
    LocalSiteReply reply = answer({}, account->loginId);
    const auto maxAge = std::chrono::duration_cast<std::chrono::seconds>(m_sessions.lifetime()).count();
    reply.headers.emplace_back("Set-Cookie", SESSION_COOKIE + "=" + token + "; Path=/; Max-Age=" +
                                                 std::to_string(maxAge) + "; HttpOnly; SameSite=Strict");
    return reply;
}

LocalSiteReply SiteAccountRoutes::refuse(const std::string& user)
{
    LocalSiteReply reply = answer("wrong user name or password");
    const bool isAccount = std::any_of(m_accounts.begin(), m_accounts.end(),
                                       [&user](const Account& known) { return known.user == user; });
    if (!isAccount) return reply;
    Refusals& refusals = m_refusals[user];
    const std::chrono::milliseconds pause = pauseAfter(++refusals.count);
    refusals.pauseEnd = Clock::now() + pause;
    reply.delayMs = static_cast<int>(pause.count());
    return reply;
}

std::chrono::milliseconds SiteAccountRoutes::pauseAfter(int refusals) const
{
    if (refusals <= FREE_REFUSALS) return std::chrono::milliseconds(0);
    std::chrono::milliseconds pause = m_firstPause;
    for (int more = refusals - FREE_REFUSALS - 1; more > 0 && pause < MAX_PAUSE; --more) pause *= 2;
    return std::min(pause, MAX_PAUSE);
}

}  // namespace qm
