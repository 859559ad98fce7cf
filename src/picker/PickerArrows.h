#pragma once

#include "widgets/EasyButton.h"

#include <string>

namespace qm {

class DisplayObjectContainer;

// The builder's four arrow buttons, one art turned to point its way: next and previous page, next and previous
// item. It places them from the configuration and gives them their enabled, dimmed and faded looks; their
// owner listens for the clicks.
class PickerArrows {
public:
    static constexpr double FADE_SECONDS = 0.3;

    // Made and added on top of `parent`, in the stage size given.
    void build(DisplayObjectContainer& parent, double stageWidth, double stageHeight);

    const EasyButtonPtr& nextPage() const { return m_nextPage; }
    const EasyButtonPtr& prevPage() const { return m_prevPage; }
    const EasyButtonPtr& nextItem() const { return m_nextItem; }
    const EasyButtonPtr& prevItem() const { return m_prevItem; }

    // On "flagShip" the next-page arrow dims and lights up; elsewhere it fades out and in.
    void showNextPage(bool enabled);
    void enablePrevPage(bool enabled);
    void showItemArrows(bool shown);

private:
    EasyButtonPtr make(DisplayObjectContainer& parent, const std::string& controlPath, double scaleX,
                       double rotation, double stageWidth, double stageHeight);

    EasyButtonPtr m_nextPage;
    EasyButtonPtr m_prevPage;
    EasyButtonPtr m_nextItem;
    EasyButtonPtr m_prevItem;
};

}  // namespace qm
