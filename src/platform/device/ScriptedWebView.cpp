/*
 * Plays a browser by fetching pages over the network and picking forms apart with regular
 * expressions. The user's actions first ask the owner through tellChanging(), then go to fetch(),
 * whose reply ends in arrived(). There a redirect starts another fetch, while any other reply
 * becomes the current page and is announced. All views share one network manager, and so one
 * cookie jar, until uninstall(). Replies need a running event loop.
 */
#include "platform/device/ScriptedWebView.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

#include <regex>
#include <utility>

namespace qm {

namespace {

constexpr int MAX_REDIRECTS = 10;

struct Installation {
    std::vector<std::shared_ptr<ScriptedWebView>> views;
    // The application owns the manager; the pointer turns null when it is deleted, and manager()
    // then makes a new one.
    QPointer<QNetworkAccessManager> manager;
};

Installation& installation()
{
    static Installation state;
    return state;
}

QNetworkAccessManager& manager()
{
    Installation& state = installation();
    if (!state.manager) {
        state.manager = new QNetworkAccessManager(QCoreApplication::instance());
        state.manager->setCookieJar(new QNetworkCookieJar(state.manager));
        // Redirects must come back as replies, since arrived() follows them itself.
        state.manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    return *state.manager;
}

std::string decodedEntities(std::string text)
{
    // The ampersand comes last, so "&amp;lt;" ends as "&lt;" and is not decoded twice.
    static const std::vector<std::pair<std::string, std::string>> ENTITIES = {
        {"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
    for (const auto& [entity, character] : ENTITIES) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
            text.replace(at, entity.size(), character);
        }
    }
    return text;
}

std::string attribute(const std::string& tag, const std::string& name)
{
    // The leading white space keeps a search for "name" from matching inside "data-name". Only
    // values in double quotes are found.
    const std::regex pattern("\\s" + name + "\\s*=\\s*\"([^\"]*)\"", std::regex::icase);
    std::smatch match;
    return std::regex_search(tag, match, pattern) ? decodedEntities(match[1].str()) : std::string();
}

// The first form of the page: its own tag and the tags of its fields (inputs and buttons).
struct PageForm {
    std::string tag;
    std::vector<std::string> fields;
};

// A page without a complete form gives an empty tag and no fields.
PageForm firstForm(const std::string& page)
{
    PageForm form;
    std::smatch match;
    const std::regex formPattern("<form\\b[^>]*>([\\s\\S]*?)</form>", std::regex::icase);
    if (!std::regex_search(page, match, formPattern)) return form;
    const std::string whole = match[0].str();
    form.tag = whole.substr(0, whole.find('>') + 1);
    const std::string inner = match[1].str();
    const std::regex fieldPattern("<(input|button)\\b[^>]*>", std::regex::icase);
    for (auto it = std::sregex_iterator(inner.begin(), inner.end(), fieldPattern); it != std::sregex_iterator(); ++it) {
        form.fields.push_back(it->str());
    }
    return form;
}

bool isButton(const std::string& tag)
{
    const std::string type = attribute(tag, "type");
    return tag.rfind("<button", 0) == 0 || type == "submit";
}

}  // namespace

void ScriptedWebView::install()
{
    uninstall();
    WebView::install([] {
        auto view = std::make_shared<ScriptedWebView>();
        // The list shares ownership, so a test can still inspect a view that the program has let
        // go.
        installation().views.push_back(view);
        return view;
    });
}

const std::vector<std::shared_ptr<ScriptedWebView>>& ScriptedWebView::made()
{
    return installation().views;
}

void ScriptedWebView::uninstall()
{
    WebView::reset();
    Installation& state = installation();
    // Takes the cookies along, and the pointer clears itself, so the next request starts with a
    // new jar.
    delete state.manager.data();
    state.views.clear();
}

void ScriptedWebView::open(const Rectangle& viewport)
{
    m_viewport = viewport;
    m_open = true;
}

void ScriptedWebView::load(const std::string& address)
{
    fetch(address, "GET", {});
}

void ScriptedWebView::dispose()
{
    forgetHandlers();
    m_open = false;
    m_disposed = true;
    // abort() emits finished at once; m_disposed must be set by then, or arrived() would take the
    // aborted reply for a page.
    if (m_reply) m_reply->abort();
}

void ScriptedWebView::followLink(const std::string& address)
{
    if (tellChanging(address, false)) load(address);
}

void ScriptedWebView::submitForm(const Fields& fields, const std::string& button)
{
    const PageForm form = firstForm(m_page);
    QUrlQuery values;
    for (const std::string& tag : form.fields) {
        const std::string name = attribute(tag, "name");
        // As in a browser, fields without a name and buttons that were not pressed are not sent.
        if (name.empty() || (isButton(tag) && name != button)) continue;
        std::string value = attribute(tag, "value");
        // A given text replaces the page's own value, the last one winning; names the form lacks
        // are ignored.
        for (const auto& [field, text] : fields) {
            if (field == name) value = text;
        }
        values.addQueryItem(QString::fromStdString(name), QString::fromStdString(value));
    }
    const QUrl here(QString::fromStdString(m_location));
    // The action may be relative: "next" on a page at /a/b leads to /a/next.
    const QUrl action = here.resolved(QUrl(QString::fromStdString(attribute(form.tag, "action"))));
    const std::string body = values.toString(QUrl::FullyEncoded).toStdString();
    const bool posts = attribute(form.tag, "method") == "post";
    // A form sent by GET is an address like any other: the fields travel in its query.
    const std::string address = action.toString().toStdString() + (posts ? "" : "?" + body);
    if (!tellChanging(address, posts)) return;
    if (posts) fetch(address, "POST", body);
    else fetch(address, "GET", {});
}

void ScriptedWebView::closeByUser()
{
    tellClosedByUser();
}

void ScriptedWebView::fetch(const std::string& address, const std::string& method, const std::string& body)
{
    // Also covers a handler that disposes of the view while being asked about a move.
    if (m_disposed) return;
    // m_reply is emptied before the abort, so the finished signal raised inside it finds a
    // different reply in arrived() and is ignored.
    if (QNetworkReply* earlier = std::exchange(m_reply, nullptr)) earlier->abort();
    QNetworkRequest request(QUrl(QString::fromStdString(address)));
    request.setMaximumRedirectsAllowed(MAX_REDIRECTS);
    QNetworkReply* reply = nullptr;
    if (method == "POST") {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = manager().post(request, QByteArray::fromStdString(body));
    } else {
        reply = manager().get(request);
    }
    m_reply = reply;
    m_loading = true;
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, reply, address] { arrived(reply, address); });
}

// A redirect moves on to its target without showing anything; any other reply is the page at that address.
void ScriptedWebView::arrived(QNetworkReply* reply, const std::string& address)
{
    // Done before the checks so that ignored replies are freed too, and deferred because the reply
    // is still emitting its signal.
    reply->deleteLater();
    if (reply != m_reply || m_disposed) return;
    m_loading = false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (status >= 300 && status < 400 && target.isValid()) {
        const QUrl next = QUrl(QString::fromStdString(address)).resolved(target.toUrl());
        // The target is fetched with GET even after a POST, and the owner is not asked about this
        // move.
        fetch(next.toString().toStdString(), "GET", {});
        return;
    }
    // Location and page are set before the notice, so the handler already reads the new ones.
    m_location = address;
    m_page = reply->readAll().toStdString();
    tellChanged();
}

}  // namespace qm
