// The save dialog's reply on the web: a signed-in user names the avatar and saves it, and the site answers
// every request of the save with the input. The dialog's wait ends once: a save counts only with the saved
// message and never for an error status; a failed one shows the failure and keeps the name for another try.
// The input is a status byte, then the reply's body.
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "dialogs/DialogInput.h"
#include "dialogs/SaveScrim.h"
#include "core/util/SharedXml.h"
#include "platform/display/ListenerOwner.h"
#include "platform/time/Clock.h"
#include "support/FuzzDialog.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"
#include "support/FuzzStage.h"

#include <pugixml.hpp>

namespace {

using namespace qm;

// The gallery's fetch before the save, the save, and a spare.
constexpr int MAX_ROUNDS = 3;
const std::string NAME = "Pip";

// Plays the avatar: every request for the character XML is answered with one under the asked name.
void answerCharacterRequests(Stage& stage, const ListenerOwner& owner)
{
    stage.addEventListener(SaveShareEvent::SAVE_REQUEST_XML, owner, "avatar", [&stage](Event& event) {
        pugi::xml_document character;
        pugi::xml_node node = character.append_child("character");
        node.append_attribute("name").set_value(
            static_cast<SaveShareEvent&>(event).data().characterName.value_or("").c_str());
        SaveShareEvent reply(SaveShareEvent::SAVE_REQUEST_XML_COMPLETE, {.xmlData = SharedXml::copyOf(node)});
        stage.dispatchEvent(reply);
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    FuzzInput input(data, size);
    const int status = input.takeReplyShape(FuzzDialog::STATUSES).status;
    const std::string reply = input.text();
    FuzzStage::useShippedWeb();
    Model::instance().setQmLoginId("123");
    Model::instance().setLoggedIn(true);
    FuzzStage stage;
    const ListenerOwner owner;
    answerCharacterRequests(stage.stage(), owner);
    const auto dialog = std::make_shared<SaveScrim>();
    stage.stage().addChild(dialog);
    SaveShareEvent open(SaveShareEvent::SAVE_DATA);
    stage.stage().dispatchEvent(open);
    Clock::instance().advance(FuzzDialog::OPENING_MS);
    stage.type(*dialog->nameInput()->field(), NAME);
    stage.click(*dialog->button(SaveScrim::SAVE_BUTTON));
    FuzzSession::settle();
    int answered = 0;
    for (int round = 0; round < MAX_ROUNDS; ++round) answered += session.answerOpen(status, reply);
    if (answered == 0) __builtin_trap();
    FuzzDialog::check(*dialog, {.done = dialog->saved(),
                                .status = status,
                                .failureKeys = {SaveScrim::FAIL_MESSAGE},
                                .input = *dialog->nameInput(),
                                .typed = NAME,
                                .button = SaveScrim::SAVE_BUTTON});
    stage.stage().removeChild(dialog.get());
    return 0;
}
