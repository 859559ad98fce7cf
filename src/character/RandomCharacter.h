#pragma once

#include "core/catalogue/CharacterItemRegistry.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class AssetManager;

// Decides what a random character wears: its body type and, slot by slot, whether the slot is filled and with
// which unlocked item. Every draw comes from one replaceable source of uniform numbers in [0, 1), so a seeded
// source gives the same characters again.
class RandomCharacter {
public:
    using Source = std::function<double()>;
    using SlotNames = std::map<std::string, std::vector<std::string>>;

    // Hair, shirts, pants and each accessory slot are filled this often (accessories also by the caller's
    // accessory probability); body, underwear, skin and expression always.
    static constexpr double SLOT_PROBABILITY = 0.8;
    static inline const std::string ACCESSORIES = "accessories";

    // One item to wear, in the order the compositor must place them.
    struct Wear {
        std::string category;
        std::string bodypart;
        int index = 0;
        friend bool operator==(const Wear&, const Wear&) = default;
    };

    // Draws from a generator seeded by the system.
    RandomCharacter();
    explicit RandomCharacter(Source source);

    void setSource(Source source);
    // A reproducible source: the same seed gives the same draws.
    static Source seeded(std::uint64_t seed);

    // The requested body type when it is 0 or more, otherwise one drawn uniformly among `usable` (the body
    // types that can be worn); 0 when there is none.
    int drawBodyType(int requested, const std::vector<int>& usable);
    // The body types of the catalogue that can be worn.
    static std::vector<int> usableBodyTypes(const AssetManager& catalogue);
    // The items of a random character of the body type, from the wardrobe of `catalogue`.
    std::vector<Wear> drawWears(const AssetManager& catalogue, int bodyType, double accessoryProbability);
    std::vector<Wear> drawWears(const CharacterItemRegistry::ItemsByCategory& wardrobe,
                                const std::vector<std::string>& categoriesOrdered, const SlotNames& slots,
                                int bodyType, double accessoryProbability);
    // Uniform over the unlocked items; none when every item is locked (the slot then stays empty) or the slot
    // is empty.
    std::optional<int> pickRandomItem(const CharacterItemRegistry::ItemList& items);

private:
    double draw();
    bool slotIsDrawn(const std::string& category, const std::string& bodypart);
    void addSlotItem(const CharacterItemRegistry::ItemList* items, const std::string& category,
                     const std::string& bodypart, double accessoryProbability, std::vector<Wear>& wears);
    static void addBodyAndUnderwear(const CharacterItemRegistry::ItemsByCategory& wardrobe, int bodyType,
                                    std::vector<Wear>& wears);

    Source m_source;
};

}  // namespace qm
