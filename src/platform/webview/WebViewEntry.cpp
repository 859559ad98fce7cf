#include "platform/webview/QtWebEngineView.h"

// The one entry of the web view module, found by name when the first web view is made.
extern "C" __attribute__((visibility("default"))) qm::WebView* qm_make_web_view()
{
    return new qm::QtWebEngineView();
}
