#pragma once

#include <cstddef>
#include <list>

namespace qm {

class CachedPixels;

// The decoded pictures kept ready to draw, within a byte budget: a picture used last stays, the least recently
// used ones beyond the budget are let go (they decode again from their bytes when next drawn). The picture in
// use is never let go, even when it alone is larger than the budget.
class DecodedPictureCache {
public:
    static constexpr std::size_t MIB = 1024 * 1024;
    // A dressed character and the pieces round it (the wardrobe open, the next shuffles) fit with room to spare;
    // the whole flagShip wardrobe decoded would take about three times as much.
    static constexpr std::size_t DEFAULT_BUDGET = 48 * MIB;

    static DecodedPictureCache& instance();

    std::size_t budget() const { return m_budget; }
    // Lets go at once of what no longer fits.
    void setBudget(std::size_t bytes);
    // The bytes of the decoded pictures held now, and how many they are.
    std::size_t heldBytes() const { return m_heldBytes; }
    std::size_t heldCount() const { return m_order.size(); }

    // The pixels (of this many bytes) were just decoded or drawn: they become the most recently used.
    void use(CachedPixels& pixels, std::size_t bytes);
    // The pixels are gone or no longer to be let go (they were written): the cache stops counting them.
    void forget(CachedPixels& pixels);

private:
    void trimTo(std::size_t bytes);

    std::list<CachedPixels*> m_order;
    std::size_t m_heldBytes = 0;
    std::size_t m_budget = DEFAULT_BUDGET;
};

}  // namespace qm
