#pragma once

#include "launcher/LauncherConnector.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The launcher connection of this system: the web UI and SDK run as detached processes, started with argument
// lists (never through a shell) and ended by image name; the launcher's other services do nothing.
class ZTCORE_EXPORT WindowsLauncherConnector : public QObject, public LauncherConnector
{
    Q_OBJECT

public:
    static QString const SDK_PATH;
    static QStringList const SDK_PARAMS;
    static QString const WEBUI_PATH;
    static QStringList const WEBUI_PARAMS;
    static QString const WEBUI_TMP_PATH;
    static QString const WEBUI_CFG_PATH;

    // The outside programs. Relative paths are taken against the application folder; a bare name is looked up
    // in the search path.
    struct Programs
    {
        QString sdkLauncher = SDK_PATH;
        QString sdk = SDK_PARAMS.last();
        QString webui = WEBUI_PATH;
        QString kill = QStringLiteral("taskkill");
    };

    explicit WindowsLauncherConnector(QObject *parent = nullptr);
    ~WindowsLauncherConnector() override;

    Programs programs() const { return m_programs; }
    void setPrograms(Programs const &programs) { m_programs = programs; }

    // Starts the program detached in the inherited working directory; its process id goes to the third argument.
    static bool startProcess(QString const &program, QStringList const &arguments, long long &processId);

    bool initialize() override;
    bool link() override;
    bool showWebUI() override;
    bool hideWebUI() override;
    void restartWebUI() override;
    bool launchMotion() override;
    bool killMotion() override;
    bool reboot() override;
    bool startWatchdog() override;
    bool stopWatchdog() override;
    QFileInfo webuiConfigFileInfo() const override;
    QFileInfo webuiAppImageFileInfo() const override;
    QFileInfo webuiAppImageTmpFileInfo() const override;

    bool isSdkStarted() const { return m_sdkStarted; }
    bool isWebuiStarted() const { return m_webuiStarted; }
    long long sdkProcessId() const { return m_sdkProcessId; }
    long long webuiProcessId() const { return m_webuiProcessId; }

private slots:
    void finalizeComponents();

private:
    static QString resolved(QString const &path);
    void startSdk();
    void startWebui();
    void endSdk();
    void endWebui();
    // Ends every process of the program's image name and waits for the kill program.
    void killImage(QString const &program) const;
    bool initComponents();

    bool m_sdkStarted = false;
    bool m_webuiStarted = false;
    long long m_sdkProcessId = 0;
    long long m_webuiProcessId = 0;
    Programs m_programs;
};
