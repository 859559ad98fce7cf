#pragma once

#include "character/Character.h"
#include "platform/display/Point.h"

#include <pugixml.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace qm {

class DisplayObjectContainer;

// The gallery's ring: one avatar per saved entry, in list order, each on its own slot of a wrap-around strip
// whose front slot stands on the base point. An entry whose body type the catalogue does not have is shown
// as a blank avatar.
class AvatarEditorRing {
public:
    static constexpr double SLOT_SPACING = 900;
    static constexpr int FIRST_AVATAR_ID = 10;
    static constexpr double SETTLE_SECONDS = 0.01;

    struct Placement {
        Point basePoint;
        double scale = 1;
        // Avatars go in at this depth of the holder, just above its background; each new one goes under the
        // ones before it, so the first covers the rest.
        int depth = 0;
    };

    // Builds an avatar for every entry, in `holder`.
    void build(DisplayObjectContainer& holder, const std::vector<pugi::xml_node>& entries, const Placement& place);
    // Destroys every avatar and takes it off the screen.
    void clear();

    std::size_t size() const { return m_avatars.size(); }
    bool empty() const { return m_avatars.empty(); }
    const std::vector<CharacterPtr>& avatars() const { return m_avatars; }
    // The entry's body type, or none for an entry that is shown blank.
    std::optional<int> bodyTypeAt(std::size_t index) const;

    // Draws the avatar at `front` and its two neighbours, unless drawn already.
    void drawAround(std::size_t front);
    // Every avatar one slot to the left (forward, -1) or to the right (back, 1).
    void slide(int steps);

private:
    CharacterPtr makeAvatar(std::size_t index, const std::vector<pugi::xml_node>& entries, const Placement& place,
                            int bodyTypes);

    std::vector<CharacterPtr> m_avatars;
    std::vector<std::optional<int>> m_bodyTypes;
    std::vector<bool> m_drawn;
};

}  // namespace qm
