// The unlock dialog's replies: the site's answer to an item's addition, then the list of unlocked items. The
// first byte picks which one the input answers (the other is the site's plain success), and the status. The
// addition's answer leads either to the list's request or to the failure message, never both and never
// neither; the list's answer is taken at most once, and nothing unlocks without it.
#include "character/CharacterItem.h"
#include "core/catalogue/AssetManager.h"
#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"
#include "dialogs/UnlockScrim.h"
#include "platform/display/ListenerOwner.h"
#include "platform/display/Stage.h"
#include "support/FuzzCatalogue.h"
#include "support/FuzzInput.h"
#include "support/FuzzSession.h"
#include "support/ShippedWardrobe.h"

#include <array>
#include <string>

namespace {

using namespace qm;

constexpr std::array STATUSES = {200, 200, 500};
const std::string SUCCESS = "<response><result>success</result></response>";
// The locked item the share unlocks.
constexpr int SHARED_ITEM = 1086;

bool anyUnlocked()
{
    for (const CharacterItemPtr& item : AssetManager::instance().sameItems(SHARED_ITEM)) {
        if (!item->locked()) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const FuzzSession session;
    FuzzInput input(data, size);
    const auto [status, listFromInput] = input.takeReplyShape(STATUSES);
    const std::string reply = input.text();
    if (!ShippedWardrobe::load(Model::FLAG_SHIP)) return 0;
    Model& model = Model::instance();
    model.setAppConfigXML(FuzzCatalogue::shipped("app_config.xml"));
    model.setLoggedIn(true);
    const auto stage = std::make_shared<Stage>(990, 600);
    const auto dialog = std::make_shared<UnlockScrim>();
    stage->addChild(dialog);
    int completions = 0;
    ListenerOwner listener;
    stage->addEventListener(SaveShareEvent::UNLOCKED_ITEMS_LIST_COMPLETE, listener, "fuzz",
                            [&completions](Event&) { ++completions; });
    SaveShareEvent share(SaveShareEvent::ADD_UNLOCKED_ITEM, {.objid = std::to_string(SHARED_ITEM)});
    stage->dispatchEvent(share);
    FuzzSession::settle();
    const ConfigReader config = model.appConfig().section(UnlockScrim::SECTION);
    const std::string addAddress = config.address("addItem");
    if (session.answerOpen(listFromInput ? 200 : status, listFromInput ? SUCCESS : reply, addAddress) == 0)
        __builtin_trap();
    const bool failed = dialog->visible() && dialog->message() == dialog->configText("failMessage");
    const std::string listAddress = config.address("listItems");
    const bool listAsked =
        session.answerOpen(listFromInput ? status : 200, listFromInput ? reply : "<items/>", listAddress) != 0;
    if (failed == listAsked || completions > 1 || (!listAsked && anyUnlocked())) __builtin_trap();
    stage->removeChild(dialog.get());
    return 0;
}
