#pragma once

#include "database/ZtSqlQuery.h"
#include "ztcore_export.h"

// Brings a configuration-group database from its stored version to the current one, step by step.
class ZTCORE_EXPORT ConfigurationUpgrader
{
public:
    // No upgrade step exists yet: a file at the schema version (15612) or above needs none and passes; an
    // older file is refused with an Error line, so that the opening is rolled back and fails.
    static bool upgradeDatabase(ZtSqlQuery &query, int version);
};
