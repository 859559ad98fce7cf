#include "core/startup/StartupBuild.h"

#include "character/CharacterBuilder.h"
#include "core/events/CategoryEvent.h"
#include "core/events/CharacterEvent.h"
#include "core/model/Model.h"
#include "dialogs/SaveAskScrim.h"
#include "picker/Picker.h"
#include "picker/PickerUI.h"
#include "platform/display/Stage.h"

#include <algorithm>

namespace qm {

namespace {

const std::vector<std::string> WEB = {Model::FLAG_SHIP, Model::MOBILE_SITE};
const std::vector<std::string> DEVICE = {Model::MOBILE_APP};
const std::vector<std::string> FLAG_SHIP_ONLY = {Model::FLAG_SHIP};
const std::vector<std::string> EVERYWHERE = {};

// The screen controller will own the builder; until it exists the builder is made here, with its toolbar,
// and opened for a new avatar as soon as its pages are built.
DisplayObjectPtr makeBuilder()
{
    Model& model = Model::instance();
    if (!model.characterBuilder()) model.setCharacterBuilder(std::make_shared<CharacterBuilder>());
    return std::make_shared<Picker>();
}

void openBuilder(const DisplayObjectPtr& component)
{
    auto& picker = static_cast<Picker&>(*component);
    picker.addChild(std::make_shared<PickerUI>());
    Stage* bus = picker.stage();
    if (!bus) return;
    bus->addEventListener(CategoryEvent::CREATION_COMPLETE, picker, "open", [&picker](Event&) {
        Stage* onStage = picker.stage();
        if (!onStage) return;
        onStage->removeEventListener(CategoryEvent::CREATION_COMPLETE, picker, "open");
        picker.onBodySelect(0);
        CharacterEvent begin(CharacterEvent::BEGIN);
        onStage->dispatchEvent(begin);
    });
}

DisplayObjectPtr makeSaveAskScrim()
{
    return std::make_shared<SaveAskScrim>();
}

}  // namespace

std::vector<StartupBuild::Entry> StartupBuild::standardEntries()
{
    return {
        {"AvatarCreator", EVERYWHERE, {}, {}},
        {"Picker", EVERYWHERE, makeBuilder, openBuilder},
        {"AssembleWallpaperScrim", EVERYWHERE, {}, {}},
        {"FacebookScrim", EVERYWHERE, {}, {}},
        {"ForumAvatarScrim", EVERYWHERE, {}, {}},
        {"UnlockScrim", WEB, {}, {}},
        {"SaveAskScrim", EVERYWHERE, makeSaveAskScrim, {}},
        {"LoginScrim", EVERYWHERE, {}, {}},
        {"SaveToCameraRollScrim", DEVICE, {}, {}},
        {"SaveScrim", EVERYWHERE, {}, {}},
        {"EmailScrim", EVERYWHERE, {}, {}},
        {"HelpScrimFlagShip", FLAG_SHIP_ONLY, {}, {}},
    };
}

bool StartupBuild::belongsTo(const Entry& entry, const std::string& environment)
{
    return entry.environments.empty() ||
           std::find(entry.environments.begin(), entry.environments.end(), environment) != entry.environments.end();
}

void StartupBuild::run(const std::vector<Entry>& entries, const std::string& environment,
                       DisplayObjectContainer& parent)
{
    for (const Entry& entry : entries) {
        if (!entry.create || !belongsTo(entry, environment)) continue;
        const DisplayObjectPtr component = entry.create();
        if (!component) continue;
        parent.addChild(component);
        if (entry.afterAdd) entry.afterAdd(component);
    }
}

}  // namespace qm
