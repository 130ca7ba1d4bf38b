/*
 * Shields the recipe model from the global core environment by turning each missing part into a
 * null result.
 */
#include "recipes/RecipeEnvironment.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

namespace recipeenv {

bool hasCoreEnvironment() { return gCoreEnv != nullptr; }

Machine *machine()
{
    // The pointer test must come first, because the module query already dereferences gCoreEnv.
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

} // namespace recipeenv
