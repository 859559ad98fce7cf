/*
 * Asks whether to save before going on to another operation, which is kept in the model rather
 * than here. Saving leaves that operation in place, the close button lets onReset carry it out,
 * and dismissing drops it.
 */
#include "dialogs/SaveAskScrim.h"

#include "core/events/CategoryEvent.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "platform/display/Stage.h"

namespace qm {

SaveAskScrim::SaveAskScrim()
    : DialogFrame({.section = SECTION,
                   .widthSection = "facebook",
                   .messageSize = 29,
                   .messageColor = TextLook::WHITE,
                   .buttons = {CLOSE_BUTTON, SAVE_BUTTON}})
{
}

SaveAskScrim::~SaveAskScrim() = default;

void SaveAskScrim::onBuilt()
{
    stage()->addEventListener(SaveShareEvent::ASK_TO_SAVE, this, &SaveAskScrim::onAskToSave);
}

void SaveAskScrim::onAskToSave(SaveShareEvent& event)
{
    Model::instance().setSaveNextOperation(event.data().nextOperation);
    show();
}

void SaveAskScrim::onButton(const std::string& name)
{
    if (name == CLOSE_BUTTON) {
        // Set before hide(), because onReset reads it to tell this button from the other ways of
        // closing.
        m_closedByClose = true;
        hide();
    } else if (name == SAVE_BUTTON) {
        save();
    }
}

void SaveAskScrim::dismiss()
{
    m_closedByClose = false;
    // Cleared before hiding, so the reset finds no operation to carry out.
    Model::instance().setSaveNextOperation(std::nullopt);
    hide();
}

void SaveAskScrim::save()
{
    m_closedByClose = false;
    hide();
    Model& model = Model::instance();
    // The mobile app saves without a login; elsewhere a user who is not signed in logs in first,
    // and the save follows from the callback.
    if (model.environment() == Model::MOBILE_APP || model.loggedIn()) {
        sendSaveData();
        return;
    }
    std::weak_ptr<DisplayObject> self = weak_from_this();
    model.login([self] {
        auto prompt = std::static_pointer_cast<SaveAskScrim>(self.lock());
        if (!prompt) return;
        prompt->sendSaveData();
        prompt->hide();
    }, true);
}

void SaveAskScrim::sendSaveData()
{
    SaveShareEvent saveData(SaveShareEvent::SAVE_DATA);
    sendOnStage(saveData);
}

void SaveAskScrim::onReset()
{
    const bool closed = m_closedByClose;
    m_closedByClose = false;
    Model& model = Model::instance();
    // An operation other than the edit one stays in the model untouched.
    if (!closed || model.saveNextOperation() != EDIT_OPERATION) return;
    // Cleared before the event goes out, so its listeners do not find the operation still pending.
    model.setSaveNextOperation(std::nullopt);
    CategoryEvent edit(CategoryEvent::EDIT_AVATAR);
    sendOnStage(edit);
}

}  // namespace qm
