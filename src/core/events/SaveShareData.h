#pragma once

#include "core/util/SharedXml.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class BitmapData;

// The named values a SaveShareEvent carries; which keys are filled depends on the event type.
// A struct of optional members rather than values looked up by name: every key has one meaning and one
// type on every event that carries it, so a misspelt key or a wrong type is a compile error instead of
// a value that silently reads as missing. An empty member is an absent key. Pictures and bytes are
// shared, not copied, because replies hand them on from listener to listener; XML is an owned copy.
struct SaveShareData {
    // The status of a login the user gave up.
    static inline const std::string CANCELLED = "cancel";

    std::optional<std::string> characterName;  // the name typed in the save dialog
    std::optional<int> bodyTypeId;
    SharedXml xmlData;                           // one `character` element
    std::optional<std::string> status;         // "success", "error" or CANCELLED
    std::optional<std::string> key;            // the access token, in the form the upload address takes
    std::optional<std::string> error;          // a failed reply's body
    std::optional<std::string> message;        // the configuration key of the text to show
    std::optional<std::string> type;           // the compositor's mode: "facebook", "email" or "wallpaper"
    std::shared_ptr<BitmapData> bmpData;
    std::shared_ptr<const std::vector<std::uint8_t>> imgData;  // PNG bytes
    std::optional<std::string> dim;            // width "x" height in pixels
    std::optional<std::string> objid;          // the object id to unlock, as configured
    std::optional<std::vector<std::string>> items;  // the unlocked object ids, in reply order
    std::optional<std::string> nextOperation;
};

}  // namespace qm
