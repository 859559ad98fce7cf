#pragma once

namespace qm {

// The saved list a flow's saves build on: copied from the list shown now when a flow that may save starts, so
// that every save of the flow writes that list plus the avatar saved (a second save replaces the first).
class FlowBase {
public:
    // On the device the device's list, on the web the site's.
    static void copyCurrentList();
};

}  // namespace qm
