/*
 * Chooses which kind of view create() makes and passes a view's notices to its owner. An installed
 * factory takes precedence over the web engine module until reset(). Subclasses raise notices
 * through the tell methods, which do nothing when no handler is set.
 */
#include "platform/device/WebView.h"

#include "platform/device/WebViewModule.h"

namespace qm {

namespace {

WebView::Factory& installed()
{
    static WebView::Factory factory;
    return factory;
}

}  // namespace

std::shared_ptr<WebView> WebView::create()
{
    if (const Factory& factory = installed()) return factory();
    return WebViewModule::create();
}

void WebView::install(Factory factory)
{
    installed() = std::move(factory);
}

void WebView::reset()
{
    installed() = {};
}

bool WebView::tellChanging(const std::string& address, bool sendsForm)
{
    // Copied, so a handler that disposes of the view does not destroy itself while it runs.
    const ChangingHandler changing = m_changing;
    // Without a handler, or when it leaves the flag alone, the move goes ahead.
    bool cancel = false;
    if (changing) changing(address, sendsForm, cancel);
    return !cancel;
}

void WebView::tellChanged()
{
    if (const Handler changed = m_changed) changed();
}

void WebView::tellClosedByUser()
{
    // Runs a copy, since the handler may call dispose().
    if (const Handler closed = m_closed) closed();
}

void WebView::forgetHandlers()
{
    m_changing = {};
    m_changed = {};
    m_closed = {};
}

}  // namespace qm
