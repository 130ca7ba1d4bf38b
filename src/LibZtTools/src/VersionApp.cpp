#include "VersionApp.h"

#include <QDebug>

VersionApp::VersionApp(int major, int minor, int fix)
    : VersionNumber({ major, minor, fix })
{
}

bool VersionApp::isValidVersionApp() const
{
    if (size() == 3)
        return true;
    qWarning() << Q_FUNC_INFO << "Invalid version application (" << toString() << ") must contains 3 identifiers";
    return false;
}

int VersionApp::partOrZero(unsigned index) const { return isValidVersionApp() ? at(index) : 0; }

int VersionApp::majorVersionApp() const { return partOrZero(0); }

int VersionApp::minorVersionApp() const { return partOrZero(1); }

int VersionApp::fixVersionApp() const { return partOrZero(2); }
