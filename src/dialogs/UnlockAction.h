#pragma once

#include "core/events/SaveShareEvent.h"

#include <string>

namespace qm {

// The items a share unlocks: the `action` elements of the unlock dialog's section, found by their `desc`.
class UnlockAction {
public:
    static inline const std::string SAVE = "saveToQuillmoor";
    static inline const std::string EMAIL = "email";

    // ADD_UNLOCKED_ITEM for the `objid` of the action whose `desc` is `desc`, as the configuration writes it
    // (none when the configuration has no such action).
    static SaveShareEvent request(const std::string& desc);
};

}  // namespace qm
