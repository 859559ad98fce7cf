/*
 * Maps a button id and an environment to a plain value that says what a click should do, without
 * doing it. SaveShareCaption carries the value out.
 */
#include "picker/SaveShareAction.h"

#include "core/events/SaveShareEvent.h"
#include "core/model/Model.h"

namespace qm {

namespace {

SaveShareAction request(const std::string& type, bool loginFirst = false)
{
    return {SaveShareAction::Kind::Request, type, std::nullopt, loginFirst};
}

// On "flagShip" the picture compositor comes first; elsewhere the request goes straight to its dialog.
SaveShareAction composedOnFlagShip(bool flagShip, const std::string& compositorType, const std::string& direct)
{
    // For "facebook", "flagShip" gives SHOW_BG_SCRIM with that mode; elsewhere the result is
    // FACEBOOK_SHARE with no mode.
    if (!flagShip) return request(direct);
    return {SaveShareAction::Kind::Request, SaveShareEvent::SHOW_BG_SCRIM, compositorType, false};
}

}  // namespace

SaveShareAction SaveShareAction::forButton(const std::string& environment, int id)
{
    const bool flagShip = environment == Model::FLAG_SHIP;
    const bool app = environment == Model::MOBILE_APP;
    switch (id) {
    case FACEBOOK: return composedOnFlagShip(flagShip, "facebook", SaveShareEvent::FACEBOOK_SHARE);
    case WALLPAPER: return {Kind::Request, SaveShareEvent::SHOW_BG_SCRIM, "wallpaper", false};
    case FORUM_AVATAR: return app ? SaveShareAction{} : request(SaveShareEvent::FORUM_AVATAR, true);
    // Gallery carries no event type, since run() picks the event from the save state at that time.
    case GALLERY: return {Kind::Gallery, {}, std::nullopt, !app};
    case CAMERA_ROLL: return request(SaveShareEvent::CAMERAROLL_SNAPSHOT_REQUEST);
    case EMAIL: return composedOnFlagShip(flagShip, "email", SaveShareEvent::EMAIL_REQUEST);
    case SAVE: return request(SaveShareEvent::SAVE_DATA, !app);
    // An id without a case, such as 104, yields kind None, which onButton() ignores.
    default: return {};
    }
}

}  // namespace qm
