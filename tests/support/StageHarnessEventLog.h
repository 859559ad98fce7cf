#pragma once

#include "platform/display/DisplayObject.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace qm {

// Records events as "type@node" in the order they arrive, where node is the name of the node whose listener
// heard it (the current target), so a test can compare a whole sequence at once.
class StageHarnessEventLog : public ListenerOwner {
public:
    void watch(DisplayObject& node, std::initializer_list<std::string> types);
    // Also records the target: "type@currentTarget<target".
    void watchWithTarget(DisplayObject& node, std::initializer_list<std::string> types);

    const std::vector<std::string>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    void listen(DisplayObject& node, std::initializer_list<std::string> types, bool withTarget);

    std::vector<std::string> m_entries;
};

}  // namespace qm
