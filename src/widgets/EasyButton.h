#pragma once

#include "core/util/Tween.h"
#include "platform/media/ArtSymbol.h"

#include <string>

namespace qm {

class MouseEvent;

// A drawn button (the arrow art) with a roll-over highlight and enabled and disabled looks. Its art has the
// children `out`, the normal look, and `over`, the highlight laid over it. Disabled, it still takes clicks:
// its owner decides what a click on it does.
class EasyButton : public ArtSymbol {
public:
    static inline const std::string ARROW_ART = "ArrowButton";
    static constexpr double DEFAULT_ROLLOVER_TIME = 0.1;
    static constexpr double ROLLOUT_TIME = 0.2;
    static constexpr double ENABLE_TIME = 0.1;
    static constexpr double DISABLED_ALPHA = 0.4;
    static constexpr double EASE_SEVERITY = 2;

    // Built from the art `symbol`; nothing is shown (one line on standard error) when there is no such art.
    explicit EasyButton(const std::string& symbol = ARROW_ART);
    ~EasyButton() override;

    bool enableEffects() const { return m_effects; }
    void setEnableEffects(bool value);
    void setRolloverTime(double seconds) { m_rolloverTime = seconds; }
    double rolloverTime() const { return m_rolloverTime; }

    // The highlight, or nullptr when the art has none.
    DisplayObject* overPart() const { return m_over.get(); }

private:
    void onRollOver(MouseEvent& event);
    void onRollOut(MouseEvent& event);
    void fadeOver(double target, double seconds);

    DisplayObjectPtr m_over;
    Tween m_alphaTween;
    Tween m_overTween;
    double m_rolloverTime = DEFAULT_ROLLOVER_TIME;
    bool m_effects = false;
};

using EasyButtonPtr = std::shared_ptr<EasyButton>;

}  // namespace qm
