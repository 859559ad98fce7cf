/*
 * Shows web pages in a frameless tool window laid over the program's own. open() builds the window
 * on first use or after a close, then places, shows and focuses it; load() and location() reach
 * the view inside and do nothing, or give an empty string, while there is none. Main-frame
 * navigations started by the page are first put to tellChanging(), and a false answer rejects
 * them. Guarded pointers turn null when Qt deletes the window, so a close by the user needs no
 * clean-up here.
 */
#include "platform/webview/QtWebEngineView.h"

#include "platform/webview/QtQuietWebEnginePage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWebEngineNavigationRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace qm {

namespace {

// A profile without a storage name is off the record: nothing of it is written to disk.
QWebEngineProfile& runProfile()
{
    // The application owns the profile, so the guarded pointer turns null when the application
    // goes, and a later call makes a new profile instead of using a deleted one.
    static QPointer<QWebEngineProfile> profile;
    if (!profile) {
        profile = new QWebEngineProfile(QCoreApplication::instance());
        profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    }
    return *profile;
}

// The window the program draws its stage in: the focused one, or else the first one shown.
QWindow* programWindow()
{
    if (QWindow* focused = QGuiApplication::focusWindow()) return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) return window;
    }
    return nullptr;
}

// Link clicks, sent forms and navigations of kind Other count when they concern the main frame.
// The rest, such as reloads, back and forward, redirects and whatever happens in a subframe, gives
// false and is accepted without asking tellChanging().
bool startedByPage(const QWebEngineNavigationRequest& request)
{
    switch (request.navigationType()) {
    case QWebEngineNavigationRequest::LinkClickedNavigation:
    case QWebEngineNavigationRequest::FormSubmittedNavigation:
    case QWebEngineNavigationRequest::OtherNavigation: return request.isMainFrame();
    default: return false;
    }
}

}  // namespace

QtWebEngineView::QtWebEngineView() = default;

QtWebEngineView::~QtWebEngineView()
{
    dispose();
}

void QtWebEngineView::open(const Rectangle& viewport)
{
    if (!m_window) makeWindow();
    placeOverProgram(viewport);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_view->setFocus();
}

void QtWebEngineView::makeWindow()
{
    m_context = std::make_unique<QObject>();
    m_window = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QWebEngineView(m_window);
    auto* page = new QtQuietWebEnginePage(&runProfile(), m_view);
    m_view->setPage(page);
    layout->addWidget(m_view);
    QObject::connect(page, &QWebEnginePage::navigationRequested, m_context.get(),
                     [this](QWebEngineNavigationRequest& request) {
                         const bool sendsForm = request.navigationType() ==
                                                QWebEngineNavigationRequest::FormSubmittedNavigation;
                         if (!startedByPage(request) ||
                             tellChanging(request.url().toString().toStdString(), sendsForm)) {
                             request.accept();
                         } else {
                             request.reject();
                         }
                     });
    QObject::connect(m_view, &QWebEngineView::urlChanged, m_context.get(), [this] { tellChanged(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_window);
    QObject::connect(escape, &QShortcut::activated, m_window, &QWidget::close);
    // Closing by the user deletes the window; dispose() first drops this connection, so it closes silently.
    QObject::connect(m_window, &QObject::destroyed, m_context.get(), [this] { tellClosedByUser(); });
}

void QtWebEngineView::placeOverProgram(const Rectangle& viewport)
{
    QPoint origin;
    if (QWindow* program = programWindow()) {
        // winId() forces the native window into being; without it windowHandle() may still be null
        // here.
        m_window->winId();
        m_window->windowHandle()->setTransientParent(program);
        origin = program->geometry().topLeft();
    }
    // The viewport counts from the program window's top left corner, and each value is rounded to
    // the nearest pixel: with that window at x 100, a viewport x of 10.6 gives 111. Without a
    // program window the origin stays 0, 0.
    m_window->setGeometry(origin.x() + static_cast<int>(std::lround(viewport.x)),
                          origin.y() + static_cast<int>(std::lround(viewport.y)),
                          static_cast<int>(std::lround(viewport.width)), static_cast<int>(std::lround(viewport.height)));
}

void QtWebEngineView::load(const std::string& address)
{
    if (m_view) m_view->load(QUrl(QString::fromStdString(address)));
}

std::string QtWebEngineView::location() const
{
    return m_view ? m_view->url().toString().toStdString() : std::string();
}

void QtWebEngineView::dispose()
{
    forgetHandlers();
    closeWindow();
}

void QtWebEngineView::closeWindow()
{
    // Deleting the context cuts the connections whose lambdas hold `this`, so the close below
    // cannot call back into a view that is being destroyed.
    m_context.reset();
    if (m_window) m_window->close();
}

}  // namespace qm
