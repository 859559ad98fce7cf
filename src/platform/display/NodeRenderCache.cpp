/*
 * Creates a node's render cache on first use and hands out increasing stamps from one atomic
 * counter.
 */
#include "platform/display/NodeRenderCache.h"

#include "platform/display/DisplayObject.h"

#include <atomic>

namespace qm {

NodeRenderCache& NodeRenderCache::of(DisplayObject& node)
{
    std::shared_ptr<void>& slot = node.renderCache();
    if (!slot) slot = std::make_shared<NodeRenderCache>();
    return *static_cast<NodeRenderCache*>(slot.get());
}

std::uint64_t NodeRenderCache::nextStamp()
{
    // The first stamp is 1, so the fields' default of 0 never matches one handed out.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace qm
