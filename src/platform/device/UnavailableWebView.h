#pragma once

#include "platform/device/WebView.h"

#include <memory>

class QObject;

namespace qm {

// The web view where none can be shown: opening it reports it closed by the user, later, so the flow that
// opened it ends as if the user had given up.
class UnavailableWebView : public WebView {
public:
    UnavailableWebView();
    ~UnavailableWebView() override;

    void open(const Rectangle& viewport) override;
    void load(const std::string& address) override;
    std::string location() const override;
    void dispose() override;

private:
    // The context of the pending report, so none comes after dispose().
    std::unique_ptr<QObject> m_context;
};

}  // namespace qm
