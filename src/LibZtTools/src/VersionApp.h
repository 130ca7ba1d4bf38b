#pragma once

#include "VersionNumber.h"
#include "zttools_export.h"

// The application's own version: major, minor and fix.
class ZTTOOLS_EXPORT VersionApp : public VersionNumber
{
public:
    VersionApp(int major, int minor, int fix);
    using VersionNumber::operator=;

    bool isValidVersionApp() const;
    // Each is 0 when the version does not hold exactly three parts.
    int majorVersionApp() const;
    int minorVersionApp() const;
    int fixVersionApp() const;

private:
    int partOrZero(unsigned index) const;
};
