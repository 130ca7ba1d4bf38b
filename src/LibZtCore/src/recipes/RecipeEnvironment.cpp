#include "recipes/RecipeEnvironment.h"

#include "configuration/Configuration.h"
#if __has_include("coreenvironment/CoreEnvironment.h")
#include "coreenvironment/CoreEnvironment.h"
#define ZT_HAS_CORE_ENV 1
#endif

namespace recipeenv {

#ifndef ZT_HAS_CORE_ENV
bool hasCoreEnvironment() { return false; }
Machine *machine() { return nullptr; }
Configuration *configuration() { return nullptr; }
Configuration *loadedConfiguration() { return nullptr; }
#else
bool hasCoreEnvironment() { return gCoreEnv != nullptr; }

Machine *machine()
{
    if (!gCoreEnv || !gCoreEnv->isCoreModuleEnabled(CoreEnvironment::MachineModule))
        return nullptr;
    return gCoreEnv->machine();
}

Configuration *configuration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

Configuration *loadedConfiguration()
{
    Configuration *current = configuration();
    return current && current->isLoaded() ? current : nullptr;
}
#endif

} // namespace recipeenv
