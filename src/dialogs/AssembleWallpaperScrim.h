#pragma once

#include "dialogs/DialogFrame.h"
#include "widgets/LoaderBar.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class SaveShareEvent;

// The wallpaper dialog: a busy bar while the full-size picture is built, then the offer to save it under a
// default name through the desktop's save-file dialog; a build without a background ends in a notice that
// can only be closed.
class AssembleWallpaperScrim : public DialogFrame {
public:
    static inline const std::string SECTION = "assembleWallpaperScrim";
    static inline const std::string CANCEL_BUTTON = "cancelBtn";
    static inline const std::string SAVE_BUTTON = "saveBtn";
    static inline const std::string SUCCESS_KEY = "successMessage";
    static inline const std::string FAIL_KEY = "failMessage";

    AssembleWallpaperScrim();
    ~AssembleWallpaperScrim() override;

    const std::shared_ptr<LoaderBar>& loaderBar() const { return m_bar; }
    const std::shared_ptr<const std::vector<std::uint8_t>>& imgData() const { return m_imgData; }
    const std::string& fileName() const { return m_fileName; }

private:
    void buildRows() override;
    void onBuilt() override;
    double rowsHeight() const override;
    void layOutRows(const Rectangle& panel, double top) override;
    void onButton(const std::string& name) override;
    void onReset() override;
    void onRequest(SaveShareEvent& event);
    void onComplete(SaveShareEvent& event);
    void showOnly(const std::vector<std::string>& names);
    void close();

    std::shared_ptr<LoaderBar> m_bar;
    std::shared_ptr<const std::vector<std::uint8_t>> m_imgData;
    std::string m_fileName;
};

}  // namespace qm
