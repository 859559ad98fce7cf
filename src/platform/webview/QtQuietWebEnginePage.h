#pragma once

#include <QWebEnginePage>

namespace qm {

// A page whose scripts' console messages go nowhere: Qt writes them to the log with the page's address,
// and during a login that address may carry an access token.
class QtQuietWebEnginePage : public QWebEnginePage {
    Q_OBJECT

public:
    using QWebEnginePage::QWebEnginePage;

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceId) override;
};

}  // namespace qm
