#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/host/StartOptions.h"

#include <functional>
#include <string>

namespace qm {

// The compiled-in modules, created by name: the host makes the application's top-level display object from
// here, and a shell can make the main module as its child. Nothing is ever loaded from outside the program.
class ModuleRegistry {
public:
    using Factory = std::function<DisplayObjectPtr(const StartOptions& options)>;

    // A second registration of a name replaces the first.
    static void add(const std::string& name, Factory factory);
    static bool has(const std::string& name);
    // A new instance of the module, or nullptr when no module has that name (or its factory gave none).
    static DisplayObjectPtr create(const std::string& name, const StartOptions& options);
    // Forgets every registration (tests).
    static void clear();
};

}  // namespace qm
