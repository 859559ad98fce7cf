#pragma once

#include "platform/device/WebView.h"

#include <QPointer>

#include <memory>

class QObject;
class QWebEngineView;
class QWidget;

namespace qm {

// The web view on Qt WebEngine: a window of its own laid over the program's window at the viewport, closed
// by Escape or its close button. Every view of the run shares one off-the-record profile, so cookies and
// caches stay in memory and are gone when the program ends. It needs the widget application.
class QtWebEngineView : public WebView {
public:
    QtWebEngineView();
    ~QtWebEngineView() override;

    void open(const Rectangle& viewport) override;
    void load(const std::string& address) override;
    std::string location() const override;
    void dispose() override;

private:
    void makeWindow();
    void placeOverProgram(const Rectangle& viewport);
    void closeWindow();

    QPointer<QWidget> m_window;
    QPointer<QWebEngineView> m_view;
    // The context of every connection to the window, so none outlives this view.
    std::unique_ptr<QObject> m_context;

};

}  // namespace qm
