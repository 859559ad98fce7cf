#pragma once

namespace qm {

// Translates the window system's keys (Qt::Key values) into the browser key codes the application reads.
class BrowserKeyCode {
public:
    // 0 for a key without a browser code.
    static int fromQtKey(int qtKey);
};

}  // namespace qm
