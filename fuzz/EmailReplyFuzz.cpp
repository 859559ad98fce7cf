// The e-mail dialog's reply: a user sends the avatar and the site answers with the input. The dialog's wait
// ends on that one answer: the e-mail counts as sent only for a success the reply states, with the sent
// message; anything else shows the failure message and keeps the fields for another try. The input is a
// status byte, then the reply's body.
#include "core/events/SaveShareEvent.h"
#include "dialogs/DialogInput.h"
#include "dialogs/EmailScrim.h"
#include "platform/display/BitmapData.h"
#include "platform/time/Clock.h"
#include "support/FuzzDialog.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"
#include "support/FuzzStage.h"

namespace {

using namespace qm;

const std::string RECIPIENT = "friend@example.com";

// The dialog asked, its picture given, and its fields filled in.
std::shared_ptr<EmailScrim> openFilledIn(FuzzStage& stage)
{
    auto dialog = std::make_shared<EmailScrim>();
    stage.stage().addChild(dialog);
    SaveShareEvent request(SaveShareEvent::EMAIL_REQUEST);
    stage.stage().dispatchEvent(request);
    SaveShareEvent picture(SaveShareEvent::EMAIL_SNAP_SHOT_COMPLETE,
                           {.bmpData = std::make_shared<BitmapData>(2, 2, true, 0xFF336699)});
    stage.stage().dispatchEvent(picture);
    Clock::instance().advance(FuzzDialog::OPENING_MS);
    stage.type(*dialog->toInput()->field(), RECIPIENT);
    stage.type(*dialog->fromInput()->field(), "Ann");
    return dialog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    FuzzInput input(data, size);
    const int status = input.takeReplyShape(FuzzDialog::STATUSES).status;
    FuzzStage::useShippedWeb();
    FuzzStage stage;
    const std::shared_ptr<EmailScrim> dialog = openFilledIn(stage);
    stage.click(*dialog->button(EmailScrim::SEND_BUTTON));
    FuzzSession::settle();
    if (session.answerOpen(status, input.text()) != 1) __builtin_trap();
    FuzzDialog::check(*dialog, {.done = dialog->sent(),
                                .status = status,
                                .failureKeys = {EmailScrim::FAIL_KEY, EmailScrim::NETWORK_FAIL_KEY},
                                .input = *dialog->toInput(),
                                .typed = RECIPIENT,
                                .button = EmailScrim::SEND_BUTTON});
    stage.stage().removeChild(dialog.get());
    return 0;
}
