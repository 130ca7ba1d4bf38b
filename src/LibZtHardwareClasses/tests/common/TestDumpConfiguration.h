#pragma once

#include "RotatingLogFileConfiguration.h"

// A small dump file for the interfaces that tests create; none of them switches it on unless it says so.
inline RotatingLogFileConfiguration testDumpConfiguration()
{
    RotatingLogFileConfiguration configuration;
    configuration.maximumSizeMiB = 1.0f;
    configuration.secondaryFilesCount = 1;
    return configuration;
}
