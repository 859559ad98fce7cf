#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/media/ArtSymbol.h"

#include <memory>
#include <string>

namespace qm {

class MouseEvent;

// One entry of the chapter menu: a centred, word-wrapped label over a background that lights up under the
// pointer; the label of the selected entry is shown in the highlight colour. Owners listen for its clicks.
class SubNavBtn : public Sprite {
public:
    static inline const std::string BACKGROUND_ART = "SubBtnBg";
    static constexpr double FADE_SECONDS = 0.2;

    SubNavBtn();
    ~SubNavBtn() override;

    // Set before the title.
    int fontSize() const { return m_fontSize; }
    void setFontSize(int size) { m_fontSize = size; }
    double vSpace() const { return m_vSpace; }
    void setVSpace(double space) { m_vSpace = space; }

    const std::string& btnTitle() const { return m_title; }
    void setBtnTitle(const std::string& title);
    double btnWidth() const { return m_width; }
    // Draws the entry again at the new width.
    void setBtnWidth(double width);

    int id() const { return m_id; }
    void setId(int value) { m_id = value; }

    bool selected() const { return m_selected; }
    void setSelected(bool value);

    // The height of the background, which the list stacks by.
    double entryHeight() const;

    const ArtSymbolPtr& background() const { return m_background; }
    const BitmapPtr& labelBitmap() const { return m_label; }

private:
    void draw();
    // The label's colour when the pointer is not over the entry.
    void tintLabel(double seconds);

    void onRollOver(MouseEvent& event);
    void onRollOut(MouseEvent& event);
    void onClick(MouseEvent& event);

    int m_fontSize = 0;
    double m_vSpace = 0;
    std::string m_title;
    double m_width = 0;
    int m_id = -1;
    bool m_selected = false;
    ArtSymbolPtr m_background;
    BitmapPtr m_label;
};

using SubNavBtnPtr = std::shared_ptr<SubNavBtn>;

}  // namespace qm
