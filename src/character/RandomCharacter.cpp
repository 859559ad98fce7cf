/*
 * Draws a random outfit as a list of wears, each a category, a body part and an index into that
 * slot's item list. Chance comes from one replaceable source through draw, so a fixed seed and the
 * same catalogue repeat the same outfit. drawWears walks the categories in order, lets slotIsDrawn
 * decide on each slot, and adds either a random unlocked item or, for the body slot, the body with
 * its underwear.
 */
#include "character/RandomCharacter.h"

#include "character/CharacterBuilder.h"
#include "character/CharacterItem.h"
#include "core/catalogue/AssetManager.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace qm {

namespace {

// Null when the category or the slot is missing. The result points into the wardrobe and lasts no
// longer than it does.
const CharacterItemRegistry::ItemList* slotOf(const CharacterItemRegistry::ItemsByCategory& wardrobe,
                                              const std::string& category, const std::string& bodypart)
{
    const auto byCategory = wardrobe.find(category);
    if (byCategory == wardrobe.end()) return nullptr;
    const auto bySlot = byCategory->second.find(bodypart);
    return bySlot == byCategory->second.end() ? nullptr : &bySlot->second;
}

bool hasIndex(const CharacterItemRegistry::ItemList* items, int index)
{
    return items && index >= 0 && index < static_cast<int>(items->size()) &&
           (*items)[static_cast<std::size_t>(index)] != nullptr;
}

// floor(u x n), kept below n for a source that strays to 1.
int scaledIndex(double u, std::size_t n)
{
    const auto index = static_cast<std::size_t>(std::floor(u * static_cast<double>(n)));
    return static_cast<int>(std::min(index, n - 1));
}

}  // namespace

RandomCharacter::RandomCharacter() : RandomCharacter(seeded(std::random_device{}())) {}

RandomCharacter::RandomCharacter(Source source)
{
    setSource(std::move(source));
}

void RandomCharacter::setSource(Source source)
{
    // An empty source is replaced by a freshly seeded one, so draw can call m_source without a
    // check.
    m_source = source ? std::move(source) : seeded(std::random_device{}());
}

RandomCharacter::Source RandomCharacter::seeded(std::uint64_t seed)
{
    // The engine lives inside the returned function, so a copy of the source carries its own state
    // and repeats the same numbers from there on.
    return [engine = std::mt19937_64(seed), unit = std::uniform_real_distribution<double>(0.0, 1.0)]() mutable {
        return unit(engine);
    };
}

double RandomCharacter::draw()
{
    const double u = m_source();
    // A source outside [0, 1) must not pick past the end of a list.
    return std::isfinite(u) ? std::clamp(u, 0.0, std::nextafter(1.0, 0.0)) : 0.0;
}

// A request of 0 or more is returned unchecked and uses up no draw; a negative one asks for a
// random choice. With nothing usable the answer is 0.
int RandomCharacter::drawBodyType(int requested, const std::vector<int>& usable)
{
    if (requested >= 0) return requested;
    if (usable.empty()) return 0;
    return usable[static_cast<std::size_t>(scaledIndex(draw(), usable.size()))];
}

// The position in the catalogue's list is the body type: lists of 3, 0 and 2 assets give 0 and 2.
std::vector<int> RandomCharacter::usableBodyTypes(const AssetManager& catalogue)
{
    std::vector<int> usable;
    const auto bodies = catalogue.getBodyAssets();
    for (std::size_t bodyType = 0; bodyType < bodies.size(); ++bodyType)
        if (!bodies[bodyType].empty()) usable.push_back(static_cast<int>(bodyType));
    return usable;
}

std::vector<RandomCharacter::Wear> RandomCharacter::drawWears(const AssetManager& catalogue, int bodyType,
                                                              double accessoryProbability)
{
    return drawWears(catalogue.getCharacterItems(bodyType), catalogue.categoriesOrdered(), catalogue.categories(),
                     bodyType, accessoryProbability);
}

std::vector<RandomCharacter::Wear> RandomCharacter::drawWears(const CharacterItemRegistry::ItemsByCategory& wardrobe,
                                                              const std::vector<std::string>& categoriesOrdered,
                                                              const SlotNames& slots, int bodyType,
                                                              double accessoryProbability)
{
    std::vector<Wear> wears;
    for (const std::string& category : categoriesOrdered) {
        const auto names = slots.find(category);
        // A category without slot names is skipped before any draw is made for it.
        if (names == slots.end()) continue;
        for (const std::string& bodypart : names->second) {
            if (slotIsDrawn(category, bodypart))
                addSlotItem(slotOf(wardrobe, category, bodypart), category, bodypart, accessoryProbability, wears);
            else if (bodypart == CharacterItem::BODIES)
                addBodyAndUnderwear(wardrobe, bodyType, wears);
        }
    }
    return wears;
}

// One draw per slot, taken whatever the slot is, so that the draws of later slots do not depend on it.
bool RandomCharacter::slotIsDrawn(const std::string& category, const std::string& bodypart)
{
    // Drawn ahead of the test, as the slots of skin and expression are taken whatever comes out.
    const double r = draw();
    return (r < SLOT_PROBABILITY && bodypart != CharacterItem::BODIES) || category == CharacterItem::SKIN ||
           category == CharacterBuilder::EXPRESSION;
}

void RandomCharacter::addSlotItem(const CharacterItemRegistry::ItemList* items, const std::string& category,
                                  const std::string& bodypart, double accessoryProbability, std::vector<Wear>& wears)
{
    // A body type that lacks the slot wears nothing there.
    if (!items) return;
    // An accessory has to pass this second draw as well. As draw stays below 1, a probability of 1
    // lets each one through and 0 none.
    if (category == ACCESSORIES && !(draw() < accessoryProbability)) return;
    if (const auto index = pickRandomItem(*items)) wears.push_back({category, bodypart, *index});
}

// Nothing is drawn here: the body item is the one whose index equals the body type, and the
// underwear is the first item. Each is left out on its own if its slot or item is missing, and
// locks are not looked at.
void RandomCharacter::addBodyAndUnderwear(const CharacterItemRegistry::ItemsByCategory& wardrobe, int bodyType,
                                          std::vector<Wear>& wears)
{
    if (hasIndex(slotOf(wardrobe, CharacterItem::BODIES, CharacterItem::BODIES), bodyType))
        wears.push_back({CharacterItem::BODIES, CharacterItem::BODIES, bodyType});
    if (hasIndex(slotOf(wardrobe, CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR), 0))
        wears.push_back({CharacterItem::UNDERWEAR, CharacterItem::UNDERWEAR, 0});
}

std::optional<int> RandomCharacter::pickRandomItem(const CharacterItemRegistry::ItemList& items)
{
    // Drawing again until an unlocked item comes would never end on a slot whose items are all locked, so
    // the draw is made among the unlocked ones: the same uniform choice, always one draw.
    std::vector<int> unlocked;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && !items[i]->locked()) unlocked.push_back(static_cast<int>(i));
    if (unlocked.empty()) return std::nullopt;
    // Returns the index in the full list, not among the unlocked: with items 1, 2 and 4 unlocked,
    // a draw of 0.5 gives position 1 and so item 2.
    return unlocked[static_cast<std::size_t>(scaledIndex(draw(), unlocked.size()))];
}

}  // namespace qm
