#pragma once

#include "platform/display/DisplayObjectContainer.h"

#include <functional>
#include <string>
#include <vector>

namespace qm {

// The last step of start-up: the screen controller and every dialog, each created once and added to the main
// module in drawing order, so later ones lie above earlier ones. The list of them, with the environments each
// belongs to, is given by whoever puts the program together.
class StartupBuild {
public:
    using Factory = std::function<DisplayObjectPtr()>;
    // Runs right after the component has been added (the screen controller's init, the model's references).
    using AfterAdd = std::function<void(const DisplayObjectPtr& component)>;

    struct Entry {
        std::string name;
        // Where the component is built; empty means every environment.
        std::vector<std::string> environments;
        // Not set while the component is not part of the program yet: it is passed over.
        Factory create;
        AfterAdd afterAdd;
    };

    // Whether the entry is built in the environment (whether or not it has a factory yet).
    static bool belongsTo(const Entry& entry, const std::string& environment);
    // Creates and adds, in list order, every entry of the environment that has a factory.
    static void run(const std::vector<Entry>& entries, const std::string& environment,
                    DisplayObjectContainer& parent);
};

}  // namespace qm
