/*
 * Reports the result of saving to the camera roll. The event's message is not shown as it is but
 * used as a configuration key for the text, and the same key decides whether the save is tracked.
 */
#include "dialogs/SaveToCameraRollScrim.h"

#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "core/tracking/Tracking.h"
#include "platform/display/Stage.h"

namespace qm {

SaveToCameraRollScrim::SaveToCameraRollScrim()
    : DialogFrame({.section = SECTION,
                   .widthSection = "facebook",
                   .messageSize = 29,
                   .messageColor = TextLook::WHITE,
                   .buttons = {CLOSE_BUTTON}})
{
}

SaveToCameraRollScrim::~SaveToCameraRollScrim() = default;

void SaveToCameraRollScrim::onBuilt()
{
    stage()->addEventListener(SaveShareEvent::CAMERAROLL_SAVE_COMPLETE, this,
                              &SaveToCameraRollScrim::cameraRollComplete);
}

void SaveToCameraRollScrim::cameraRollComplete(SaveShareEvent& event)
{
    const std::string result = event.data().message.value_or("");
    // A dialog still fading out is reset by show(), so the text goes in after it.
    show();
    setMessage(configText(result));
    // Success is judged by the key, not by the displayed text, so translated wording has no
    // effect; the match is case-sensitive, and a key such as failMessage is not tracked.
    if (result.find("fail") == std::string::npos) {
        Tracking::instance().trackPageView(Model::instance().appConfig().text(PAGE_NAME));
    }
}

void SaveToCameraRollScrim::onButton(const std::string& name)
{
    if (name == CLOSE_BUTTON) hide();
}

}  // namespace qm
