/*
 * Keeps one process-wide map from names to factories, which the registry's static methods reach
 * through factories().
 */
#include "platform/host/ModuleRegistry.h"

#include <map>

namespace qm {

namespace {

std::map<std::string, ModuleRegistry::Factory>& factories()
{
    // Built on first use, so a registration made during static initialisation finds it ready.
    static std::map<std::string, ModuleRegistry::Factory> all;
    return all;
}

}  // namespace

void ModuleRegistry::add(const std::string& name, Factory factory)
{
    factories()[name] = std::move(factory);
}

bool ModuleRegistry::has(const std::string& name)
{
    return factories().contains(name);
}

DisplayObjectPtr ModuleRegistry::create(const std::string& name, const StartOptions& options)
{
    const auto found = factories().find(name);
    // Calling an empty std::function would throw, so one gives nullptr here, though has() still
    // reports its name.
    return found == factories().end() || !found->second ? nullptr : found->second(options);
}

void ModuleRegistry::clear()
{
    factories().clear();
}

}  // namespace qm
