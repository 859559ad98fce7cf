#pragma once

#include <memory>

namespace qm {

class WebView;

// The web engine lives in a module of its own, loaded when the first web view is made: until a flow opens
// one, the program holds neither the engine nor the graphics driver it sets up as it loads.
class WebViewModule {
public:
    // A view of the web engine; without the widget application, or when the module cannot be loaded (it
    // says why on standard error), a view that reports itself closed by the user as soon as it is opened.
    static std::shared_ptr<WebView> create();
};

}  // namespace qm
