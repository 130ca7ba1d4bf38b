#pragma once

// Size limit and rotation of one rotating log file.
struct RotatingLogFileConfiguration
{
    float maximumSizeMiB = 0.0f;
    int secondaryFilesCount = 0;
    bool compressSecondaryFiles = false;
};
