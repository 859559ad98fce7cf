#include "platform/device/ApplicationEventFilter.h"

#include <QCoreApplication>
#include <QWindow>

namespace qm {

ApplicationEventFilter::ApplicationEventFilter(Handler handler) : m_handler(std::move(handler))
{
    if (QCoreApplication* application = QCoreApplication::instance()) application->installEventFilter(this);
}

ApplicationEventFilter::~ApplicationEventFilter()
{
    if (QCoreApplication* application = QCoreApplication::instance()) application->removeEventFilter(this);
}

bool ApplicationEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    // A widget's window passes its events on to the widget; those belong to the widget dialogs.
    const bool ownWindow = watched->isWindowType() && !watched->inherits("QWidgetWindow");
    return ownWindow && m_handler(*event);
}

}  // namespace qm
