#pragma once

#include "ztcore_export.h"

class Configuration;
class Machine;

// What the recipe model reaches through the core environment, each answer null while the environment, its
// machine module or its configuration is missing: the model works before start-up and without a machine.
namespace recipeenv {

ZTCORE_EXPORT bool hasCoreEnvironment();
// The machine, only while the machine module is enabled.
ZTCORE_EXPORT Machine *machine();
ZTCORE_EXPORT Configuration *configuration();
// The configuration once its loading has finished.
ZTCORE_EXPORT Configuration *loadedConfiguration();

} // namespace recipeenv
