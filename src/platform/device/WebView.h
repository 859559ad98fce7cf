#pragma once

#include "platform/display/Rectangle.h"

#include <functional>
#include <memory>
#include <string>

namespace qm {

// An embedded web browser shown in a window of its own over the program, for logins that must run on the
// service's own pages. It tells its owner before the page itself moves to another address, and whether the
// move sends a form (the owner may cancel the move), after every change of address, and when the user closes it (Escape or the window's close
// button). Notices never come inside the call that caused them, nor after dispose().
class WebView {
public:
    using ChangingHandler = std::function<void(const std::string& address, bool sendsForm, bool& cancel)>;
    using Handler = std::function<void()>;
    using Factory = std::function<std::shared_ptr<WebView>()>;

    WebView() = default;
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;
    virtual ~WebView() = default;

    void onLocationChanging(ChangingHandler handler) { m_changing = std::move(handler); }
    void onLocationChange(Handler handler) { m_changed = std::move(handler); }
    void onClosedByUser(Handler handler) { m_closed = std::move(handler); }

    // Shows the view with the keyboard focus over `viewport`, a rectangle of the stage.
    virtual void open(const Rectangle& viewport) = 0;
    virtual void load(const std::string& address) = 0;
    // The address shown now, fragment included; empty before the first load.
    virtual std::string location() const = 0;
    // Closes the window and forgets the handlers.
    virtual void dispose() = 0;

    // A new view of the installed kind: the web engine's, loaded with the first view, until a test installs another.
    static std::shared_ptr<WebView> create();
    static void install(Factory factory);
    static void reset();

protected:
    // True when the owner let the move go ahead.
    bool tellChanging(const std::string& address, bool sendsForm);
    void tellChanged();
    void tellClosedByUser();
    void forgetHandlers();

private:
    ChangingHandler m_changing;
    Handler m_changed;
    Handler m_closed;
};

}  // namespace qm
