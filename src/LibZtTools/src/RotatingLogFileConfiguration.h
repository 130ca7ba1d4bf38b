#pragma once

// Size limit and rotation of one rotating log file.
struct RotatingLogFileConfiguration
{
    float maximumSizeMiB = 0.0f;
    int secondaryFilesCount = 0;
    bool compressSecondaryFiles = false;

    // The dump file of a device interface: 2.5 MiB with one older file, not compressed.
    static RotatingLogFileConfiguration deviceDump() { return { 2.5f, 1, false }; }
};
