#include "screens/AvatarEditorRing.h"

#include "core/catalogue/AssetManager.h"
#include "core/gallery/SavedList.h"
#include "core/model/Model.h"
#include "platform/display/DisplayObjectContainer.h"

#include <memory>

namespace qm {

namespace {

Character::Document ownCopyOf(const pugi::xml_node& entry)
{
    auto document = std::make_shared<pugi::xml_document>();
    document->append_copy(entry);
    return document;
}

}  // namespace

void AvatarEditorRing::build(DisplayObjectContainer& holder, const std::vector<pugi::xml_node>& entries,
                             const Placement& place)
{
    const int bodyTypes = static_cast<int>(AssetManager::instance().bodyTypesOrdered().size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_avatars.push_back(makeAvatar(i, entries, place, bodyTypes));
        holder.addChildAt(m_avatars.back(), place.depth);
    }
    const double ringWidth = static_cast<double>(m_avatars.size()) * SLOT_SPACING;
    for (const CharacterPtr& avatar : m_avatars) {
        avatar->setCarouselWidth(ringWidth);
        avatar->moveBy(0, SETTLE_SECONDS);
    }
    m_drawn.assign(m_avatars.size(), false);
    drawAround(0);
}

// Slots are wider than the stage, so only the front avatar and the two that slide in next can be seen: those
// are drawn (and wait for their pictures) now, the others when they come next to the front. Opening a long
// gallery then costs about as much as a short one.
void AvatarEditorRing::drawAround(std::size_t front)
{
    const std::size_t count = m_avatars.size();
    if (count == 0) return;
    for (const std::size_t index : {front, (front + 1) % count, (front + count - 1) % count}) {
        if (m_drawn[index]) continue;
        m_drawn[index] = true;
        m_avatars[index]->refreshBitmap(true);
        if (m_bodyTypes[index]) m_avatars[index]->listenForAssetLoads();
    }
}

// The avatar is placed before it draws, so its first snapshot is already where it stands.
CharacterPtr AvatarEditorRing::makeAvatar(std::size_t index, const std::vector<pugi::xml_node>& entries,
                                          const Placement& place, int bodyTypes)
{
    const pugi::xml_node& entry = entries[index];
    auto avatar = std::make_shared<Character>();
    avatar->setBuilder(Model::instance().characterBuilder());
    avatar->setBaseX(place.basePoint.x);
    avatar->setBaseY(place.basePoint.y);
    avatar->setScale(place.scale);
    const int slot = static_cast<int>(index);
    // Half the ring until every avatar is made; the whole ring then puts each on its own slot.
    avatar->config(slot, SLOT_SPACING, static_cast<double>(entries.size()) * SLOT_SPACING / 2);
    avatar->setId(FIRST_AVATAR_ID + slot);
    const std::optional<int> bodyType = SavedList::bodyTypeOf(entry, bodyTypes);
    m_bodyTypes.push_back(bodyType);
    avatar->setCharacterData(bodyType ? ownCopyOf(entry) : nullptr);
    avatar->setBodyTypeId(bodyType.value_or(0));
    return avatar;
}

void AvatarEditorRing::clear()
{
    for (const CharacterPtr& avatar : m_avatars) {
        avatar->destroy();
        if (DisplayObjectContainer* holder = avatar->parent()) holder->removeChild(avatar.get());
    }
    m_avatars.clear();
    m_bodyTypes.clear();
    m_drawn.clear();
}

std::optional<int> AvatarEditorRing::bodyTypeAt(std::size_t index) const
{
    return index < m_bodyTypes.size() ? m_bodyTypes[index] : std::nullopt;
}

void AvatarEditorRing::slide(int steps)
{
    for (const CharacterPtr& avatar : m_avatars) avatar->moveBy(steps);
}

}  // namespace qm
