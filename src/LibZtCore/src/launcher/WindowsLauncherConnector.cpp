/*
 * Starts and ends the SDK and the web UI. Two started flags steer everything: a start does nothing
 * while its flag is set, an end does nothing while it is clear. The SDK starts first and is ended
 * last. Program names pass through resolved() before use, so relative paths do not depend on the
 * working directory.
 */
#include "WindowsLauncherConnector.h"

#include "Path.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

QString const WindowsLauncherConnector::SDK_PATH = QStringLiteral("cmd.exe");
// The SDK program must stay the last entry: the Programs default reads it with last(), and
// startSdk() overwrites that entry.
QStringList const WindowsLauncherConnector::SDK_PARAMS { QStringLiteral("/c"), QStringLiteral("start"),
    QStringLiteral("/min"), QStringLiteral("./sdk/vm_sdk.exe") };
QString const WindowsLauncherConnector::WEBUI_PATH = QStringLiteral("./webui/webui.exe");
QStringList const WindowsLauncherConnector::WEBUI_PARAMS {};
QString const WindowsLauncherConnector::WEBUI_TMP_PATH = QStringLiteral("./webui/webui.exe.tmp");
QString const WindowsLauncherConnector::WEBUI_CFG_PATH = QStringLiteral("./webui/webui-config.json");

WindowsLauncherConnector::WindowsLauncherConnector(QObject *parent)
    : QObject(parent)
{
    // Without an application object at construction there is no quit hook, and only the destructor
    // ends the programs. After a quit the flags are already clear, so the destructor runs no
    // second kill.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &WindowsLauncherConnector::finalizeComponents);
}

WindowsLauncherConnector::~WindowsLauncherConnector()
{
    endWebui();
    endSdk();
}

// With the application in "C:/app", "./webui/webui.exe" becomes "C:/app/webui/webui.exe", while
// "taskkill" has no separator and stays as it is.
QString WindowsLauncherConnector::resolved(QString const &path)
{
    if (!path.contains(QLatin1Char('/')) && !path.contains(QLatin1Char('\\')))
        return path;
    return QDir::cleanPath(QDir(Path::instance()->applicationPath()).absoluteFilePath(path));
}

bool WindowsLauncherConnector::startProcess(QString const &program, QStringList const &arguments, long long &processId)
{
    qint64 pid = 0;
    bool const started = QProcess::startDetached(program, arguments, QString(), &pid);
    processId = started ? pid : 0;
    return started;
}

void WindowsLauncherConnector::startSdk()
{
    if (m_sdkStarted)
        return;
    QStringList arguments = SDK_PARAMS;
    arguments.last() = resolved(m_programs.sdk);
    // The process id and the result belong to the launcher program, by default cmd.exe, not to the
    // SDK it starts; ending the SDK therefore goes by image name.
    m_sdkStarted = startProcess(resolved(m_programs.sdkLauncher), arguments, m_sdkProcessId);
}

void WindowsLauncherConnector::startWebui()
{
    if (m_webuiStarted)
        return;
    m_webuiStarted = startProcess(resolved(m_programs.webui), WEBUI_PARAMS, m_webuiProcessId);
}

void WindowsLauncherConnector::killImage(QString const &program) const
{
    QProcess kill;
    kill.start(resolved(m_programs.kill), { QStringLiteral("/im"), QFileInfo(program).fileName() });
    // -1 waits without a time limit, so the caller blocks until the kill program exits.
    kill.waitForFinished(-1);
}

void WindowsLauncherConnector::endSdk()
{
    if (!m_sdkStarted)
        return;
    killImage(m_programs.sdk);
    m_sdkProcessId = 0;
    m_sdkStarted = false;
}

void WindowsLauncherConnector::endWebui()
{
    if (!m_webuiStarted)
        return;
    killImage(m_programs.webui);
    m_webuiProcessId = 0;
    m_webuiStarted = false;
}

// A failed SDK start keeps the web UI from starting. If only the web UI fails, the SDK keeps
// running and the next call retries just the web UI.
bool WindowsLauncherConnector::initComponents()
{
    startSdk();
    if (!m_sdkStarted)
        return false;
    startWebui();
    return m_webuiStarted;
}

void WindowsLauncherConnector::finalizeComponents()
{
    endWebui();
    endSdk();
}

bool WindowsLauncherConnector::initialize() { return initComponents(); }

bool WindowsLauncherConnector::link() { return true; }

bool WindowsLauncherConnector::showWebUI() { return initComponents(); }

bool WindowsLauncherConnector::hideWebUI() { return true; }

// The web UI must be ended first, as startWebui() returns at once while its flag is set. The start
// follows whether or not the deployment succeeded.
void WindowsLauncherConnector::restartWebUI()
{
    endWebui();
    deployTmpWebuiAppImage();
    startWebui();
}

bool WindowsLauncherConnector::launchMotion() { return true; }

bool WindowsLauncherConnector::killMotion() { return true; }

bool WindowsLauncherConnector::reboot() { return false; }

bool WindowsLauncherConnector::startWatchdog() { return false; }

bool WindowsLauncherConnector::stopWatchdog() { return false; }

QFileInfo WindowsLauncherConnector::webuiConfigFileInfo() const { return QFileInfo(resolved(WEBUI_CFG_PATH)); }

QFileInfo WindowsLauncherConnector::webuiAppImageFileInfo() const { return QFileInfo(resolved(m_programs.webui)); }

// The temporary path is not part of Programs, so setPrograms() changes the deployment's target but
// not its source.
QFileInfo WindowsLauncherConnector::webuiAppImageTmpFileInfo() const { return QFileInfo(resolved(WEBUI_TMP_PATH)); }
