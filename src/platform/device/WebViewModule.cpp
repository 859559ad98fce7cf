#include "platform/device/WebViewModule.h"

#include "platform/device/UnavailableWebView.h"

#include <QCoreApplication>
#include <QLibrary>

#include <iostream>

namespace qm {

namespace {

using MakeWebView = WebView* (*)();

constexpr const char* MODULE_NAME = "qm_webview";
constexpr const char* ENTRY_NAME = "qm_make_web_view";

// Looked for once, beside the program; never unloaded, so no view outlives its code.
MakeWebView entry()
{
    static const MakeWebView found = [] {
        QLibrary module(QCoreApplication::applicationDirPath() + "/" + MODULE_NAME);
        auto make = reinterpret_cast<MakeWebView>(module.resolve(ENTRY_NAME));
        if (!make) std::cerr << "quillmoor: the web view cannot be loaded: " << module.errorString().toStdString() << "\n";
        return make;
    }();
    return found;
}

}  // namespace

std::shared_ptr<WebView> WebViewModule::create()
{
    if (const MakeWebView make = entry()) return std::shared_ptr<WebView>(make());
    return std::make_shared<UnavailableWebView>();
}

}  // namespace qm
