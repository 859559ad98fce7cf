/*
 * Shows nothing and ignores addresses; its one action is to queue a closed-by-user notice on
 * opening.
 */
#include "platform/device/UnavailableWebView.h"

#include <QObject>

namespace qm {

UnavailableWebView::UnavailableWebView() = default;

UnavailableWebView::~UnavailableWebView() = default;

void UnavailableWebView::open(const Rectangle&)
{
    m_context = std::make_unique<QObject>();
    // Queued, so the notice comes from the event loop after open() has returned; destroying the
    // context drops it.
    QMetaObject::invokeMethod(m_context.get(), [this] { tellClosedByUser(); }, Qt::QueuedConnection);
}

void UnavailableWebView::load(const std::string&) {}

std::string UnavailableWebView::location() const
{
    return {};
}

void UnavailableWebView::dispose()
{
    forgetHandlers();
    m_context.reset();
}

}  // namespace qm
