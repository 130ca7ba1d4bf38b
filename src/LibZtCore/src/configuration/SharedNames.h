#pragma once

// Every group of shared names, in their order.
// clang-format off
#include "configuration/DatabaseFileNames.h"
#include "configuration/ModelSettingsKeys.h"
#include "configuration/StatisticsNames.h"
#include "configuration/MachineDatabaseNames.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/ImageColumnNames.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/EarlierConfigurationNames.h"
// clang-format on
