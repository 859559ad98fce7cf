#include "platform/device/WebViewModule.h"

#include "platform/device/UnavailableWebView.h"

#include <QApplication>
#include <QLibrary>
#include <QOpenGLContext>

#include <iostream>

// Qt's own setter of the context every OpenGL context of the application shares with; exported by Qt Gui
// but declared in none of its public headers.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace qm {

namespace {

using MakeWebView = WebView* (*)();

constexpr const char* MODULE_NAME = "qm_webview";
constexpr const char* ENTRY_NAME = "qm_make_web_view";

// The web engine draws through a context shared with the application's. Qt would make it as the
// application starts, which loads the software graphics driver (some 60 MB) into every run; made here, only
// a run that opens a web view pays for it. It must exist before the engine's code is loaded.
void shareGraphicsContext()
{
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    if (!context->create()) std::cerr << "quillmoor: no OpenGL context for the web view\n";
    qt_gl_set_global_share_context(context);
}

// Looked for once, beside the program; never unloaded, so no view outlives its code.
MakeWebView entry()
{
    static const MakeWebView found = [] {
        shareGraphicsContext();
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
    // The engine's window is a widget: without the widget application it cannot be made.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::cerr << "quillmoor: the web view needs the widget application; it is closed\n";
        return std::make_shared<UnavailableWebView>();
    }
    if (const MakeWebView make = entry()) return std::shared_ptr<WebView>(make());
    return std::make_shared<UnavailableWebView>();
}

}  // namespace qm
