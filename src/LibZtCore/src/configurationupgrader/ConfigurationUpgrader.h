#pragma once

#include "database/ZtSqlQuery.h"
#include "ztcore_export.h"

// Brings a configuration-group database from its stored version to the current one, step by step.
class ZTCORE_EXPORT ConfigurationUpgrader
{
public:
    // No step exists yet: every stored version is current.
    static bool upgradeDatabase(ZtSqlQuery &, int) { return true; }
};
