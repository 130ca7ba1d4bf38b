#pragma once

#include "ztcore_export.h"

#include <QFileInfo>

// The process-wide connection to the programs and services of the machine's launcher: the web user interface
// and its SDK, the webcam motion detector, the watchdog and the system reboot.
class ZTCORE_EXPORT LauncherConnector
{
public:
    virtual ~LauncherConnector();

    virtual bool initialize() = 0;
    virtual bool link() = 0;
    virtual bool showWebUI() = 0;
    virtual bool hideWebUI() = 0;
    virtual void restartWebUI() = 0;
    virtual bool launchMotion() = 0;
    virtual bool killMotion() = 0;
    virtual bool reboot() = 0;
    virtual bool startWatchdog() = 0;
    virtual bool stopWatchdog() = 0;
    virtual QFileInfo webuiConfigFileInfo() const = 0;
    virtual QFileInfo webuiAppImageFileInfo() const = 0;
    virtual QFileInfo webuiAppImageTmpFileInfo() const = 0;

    // Puts the temporary web UI program in place of the current one, which is kept aside until the new one is
    // in place and put back when that fails. True when there was nothing to deploy.
    bool deployTmpWebuiAppImage();

    // Pause between two attempts to move the current program aside, 1000 ms unless set.
    void setDeployAttemptPause(int milliseconds) { m_deployAttemptPause = milliseconds; }
    int deployAttemptPause() const { return m_deployAttemptPause; }

    // The one connector of the process, created on the first call.
    static LauncherConnector *instance();

private:
    int m_deployAttemptPause = 1000;
};
