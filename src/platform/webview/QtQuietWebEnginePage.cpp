/*
 * Drops every console message by overriding Qt's handler with an empty body.
 */
#include "platform/webview/QtQuietWebEnginePage.h"

namespace qm {

void QtQuietWebEnginePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&)
{
}

}  // namespace qm
