#pragma once

#include "platform/device/WebView.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

// A web view whose pages the test plays: it notes what its owner loads, and tells the owner of the addresses
// and page moves the test gives it.
class ManualWebView : public WebView {
public:
    // Makes WebView::create() give manual views into `made` until WebView::reset().
    static void install(std::vector<std::shared_ptr<ManualWebView>>& made)
    {
        WebView::install([&made] {
            auto view = std::make_shared<ManualWebView>();
            made.push_back(view);
            return view;
        });
    }

    void open(const Rectangle& area) override
    {
        viewport = area;
        opened = true;
    }
    void load(const std::string& address) override { loads.push_back(address); }
    std::string location() const override { return m_location; }
    void dispose() override
    {
        forgetHandlers();
        disposed = true;
    }

    // The view has reached `address`.
    void arrive(const std::string& address)
    {
        m_location = address;
        tellChanged();
    }
    // The page moves to `address` by itself; true when the owner let it.
    bool pageMoves(const std::string& address, bool sendsForm) { return tellChanging(address, sendsForm); }
    void closeByUser() { tellClosedByUser(); }

    Rectangle viewport;
    bool opened = false;
    bool disposed = false;
    std::vector<std::string> loads;

private:
    std::string m_location;
};

}  // namespace qm
