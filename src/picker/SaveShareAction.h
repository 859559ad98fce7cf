#pragma once

#include <optional>
#include <string>

namespace qm {

// What one save/share button does in an environment: the request it sends on the stage (with the
// compositor's mode for SHOW_BG_SCRIM), whether the site login comes first, or the gallery's choice between
// opening at once and asking to save first. An action of no kind does nothing.
struct SaveShareAction {
    enum class Kind { None, Request, Gallery };

    static constexpr int FACEBOOK = 101;
    static constexpr int WALLPAPER = 102;
    static constexpr int FORUM_AVATAR = 103;
    static constexpr int GALLERY = 105;
    static constexpr int CAMERA_ROLL = 106;
    static constexpr int EMAIL = 107;
    static constexpr int SAVE = 108;

    Kind kind = Kind::None;
    std::string eventType;
    std::optional<std::string> compositorType;
    bool loginFirst = false;

    static SaveShareAction forButton(const std::string& environment, int id);

    friend bool operator==(const SaveShareAction&, const SaveShareAction&) = default;
};

}  // namespace qm
