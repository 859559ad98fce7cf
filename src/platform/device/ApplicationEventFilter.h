#pragma once

#include <QObject>

#include <functional>

namespace qm {

// Sees every event of the application's own windows before they do (window-system events, not those of
// dialogs made of widgets); the handler returns true to keep an event from its window.
class ApplicationEventFilter : public QObject {
public:
    using Handler = std::function<bool(QEvent& event)>;

    explicit ApplicationEventFilter(Handler handler);
    ~ApplicationEventFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};

}  // namespace qm
