#pragma once

#include "platform/device/WebView.h"

#include <QPointer>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

namespace qm {

// A web view for tests, without a window: it fetches its pages from their servers as a browser does, one
// redirect at a time, with cookies kept in memory for the installation, and tells a change of address when a
// page arrives. The test acts as the user: it follows a link, submits the page's first form, or closes the
// view.
class ScriptedWebView : public WebView {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // Makes WebView::create() give scripted views from now on, with a fresh cookie jar.
    static void install();
    // Every view made since install(), oldest first.
    static const std::vector<std::shared_ptr<ScriptedWebView>>& made();
    // Back to the real web view; forgets the views made.
    static void uninstall();

    void open(const Rectangle& viewport) override;
    void load(const std::string& address) override;
    std::string location() const override { return m_location; }
    void dispose() override;

    bool isOpen() const { return m_open; }
    bool isDisposed() const { return m_disposed; }
    const Rectangle& viewport() const { return m_viewport; }
    // The page shown now, as the server sent it.
    const std::string& page() const { return m_page; }
    // True while a page is on its way.
    bool isLoading() const { return m_loading; }

    // As the page would on a click: tells the move first, and goes only when the owner lets it.
    void followLink(const std::string& address);
    // Fills the named fields of the page's first form and submits it, pressing the submit button `button`
    // (its name and value are sent with the form) when one is given.
    void submitForm(const Fields& fields, const std::string& button = {});
    // As the user pressing Escape or closing the window.
    void closeByUser();

private:
    void fetch(const std::string& address, const std::string& method, const std::string& body);
    void arrived(QNetworkReply* reply, const std::string& address);

    Rectangle m_viewport;
    std::string m_location;
    std::string m_page;
    bool m_open = false;
    bool m_disposed = false;
    bool m_loading = false;
    QPointer<QNetworkReply> m_reply;
};

}  // namespace qm
