/*
 * Gives the save, share and picture flows one event class, in which the type text tells a listener
 * what happened and a single struct carries the values. The payload is moved in at construction
 * and can only be read afterwards through the event.
 */
#pragma once

#include "core/events/SaveShareData.h"
#include "platform/display/Event.h"

namespace qm {

// Requests and replies of the save, share and picture flows; the payload is in `data`.
class SaveShareEvent : public Event {
public:
    // The type texts in this class all differ from one another, and a new one must too, or
    // listeners could not tell the two apart.
    static inline const std::string SAVE_DATA = "saveData";
    static inline const std::string SAVE_REQUEST_XML = "saveRequestData";
    static inline const std::string SAVE_REQUEST_XML_COMPLETE = "saveRequestDataComplete";
    static inline const std::string FACEBOOK_SHARE = "facebookShare";
    // Login, snapshot and upload are request and complete pairs. Both halves use the same payload
    // struct, so only the type says which half has arrived.
    static inline const std::string FACEBOOK_LOGIN_REQUEST = "facebookLoginRequest";
    static inline const std::string FACEBOOK_LOGIN_COMPLETE = "facebookLoginComplete";
    static inline const std::string FACEBOOK_SNAPSHOT_REQUEST = "facebookSnapShotRequest";
    static inline const std::string FACEBOOK_SNAPSHOT_COMPLETE = "facebookSnapShotComplete";
    static inline const std::string FACEBOOK_UPLOAD_REQUEST = "facebookUploadRequest";
    static inline const std::string FACEBOOK_UPLOAD_COMPLETE = "facebookUploadComplete";
    static inline const std::string FACEBOOK_ERROR = "facebookError";
    static inline const std::string CAMERAROLL_SNAPSHOT_REQUEST = "cameraRollSnapShotRequest";
    static inline const std::string CAMERAROLL_SNAPSHOT_COMPLETE = "cameraRollSnapShotComplete";
    static inline const std::string CAMERAROLL_SAVE_COMPLETE = "cameraRollSaveComplete";
    static inline const std::string EMAIL_REQUEST = "emailRequest";
    // These two names split SNAP_SHOT where the other snapshot types write SNAPSHOT; the texts
    // spell it "SnapShot" throughout.
    static inline const std::string EMAIL_SNAP_SHOT_REQUEST = "emailSnapShotRequest";
    static inline const std::string EMAIL_SNAP_SHOT_COMPLETE = "emailSnapShotComplete";
    static inline const std::string HELPSCEEN_SHOW = "helpScreenShow";
    static inline const std::string FORUM_AVATAR = "createForumAvatar";
    static inline const std::string SHOW_BG_SCRIM = "showBgScrim";
    static inline const std::string HIDE_BG_SCRIM = "hideBgScrim";
    static inline const std::string WALLPAPER_SNAPSHOT_REQUEST = "wallpaperSnapShotRequest";
    static inline const std::string WALLPAPER_SNAPSHOT_COMPLETE = "wallpaperSnapShotComplete";
    static inline const std::string ADD_UNLOCKED_ITEM = "unlockItem";
    // The text lacks the "Complete" ending that the other _COMPLETE types have, so it cannot be
    // derived from the name.
    static inline const std::string UNLOCKED_ITEMS_LIST_COMPLETE = "unlockItemsList";
    static inline const std::string ASK_TO_SAVE = "askToSave";
    // Kept for completeness of the type set; nothing sends these.
    static inline const std::string SAVE_TO_DEVICE = "saveToDevice";
    static inline const std::string EMAIL_COMPLETE = "emailComplete";
    static inline const std::string FORUM_SNAPSHOT_REQUEST = "forumSnapShotRequest";
    static inline const std::string FORUM_SNAPSHOT_COMPLETE = "forumSnapShotComplete";
    static inline const std::string CHARACTER_REQUEST_XML = "characterRequestXml";
    static inline const std::string CHARACTER_REQUEST_XML_COMPLETE = "characterRequestXmlComplete";

    // With no `data` the payload has all its members absent. `bubbles` comes after it, so an event
    // without values that should bubble is written with {} in between. Moving the payload hands
    // over the picture pointers without copying pixels.
    explicit SaveShareEvent(std::string type, SaveShareData data = {}, bool bubbles = false)
        : Event(std::move(type), bubbles), m_data(std::move(data))
    {
    }

    // The reference lives only as long as the event, so a listener that needs the values later has
    // to copy them.
    const SaveShareData& data() const { return m_data; }

private:
    // Copies of the payload share the picture behind bmpData, which is not const: a change to its
    // pixels shows for every holder. The bytes behind imgData are const.
    SaveShareData m_data;
};

}  // namespace qm
