#include "HardwareEnvironment.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "ModelNewFenzoSettings.h"
#include "Path.h"
#include "PlatformEnvVars.h"
#include "PlatformEnvironment.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/LauncherEnvironment.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QtWebEngine>

#ifdef ZT_HAS_BRIDGE
#include <bridge/Bridge.h>
#endif
#ifdef ZT_HAS_CONNECTIVITY
#include <common/Manager.h>
#endif

#include <optional>

#ifndef OS_WINDOWS
#include <unistd.h>
#endif

namespace {

// The web engine refuses to run as root inside its sandbox: a desktop run as root starts it without.
void allowWebEngineAsRoot()
{
#if defined(PLATFORM_DESKTOP) && !defined(OS_WINDOWS)
    if (::geteuid() != 0)
        return;
    QByteArray const flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains(QByteArrayLiteral("--no-sandbox")))
        return;
    qputenv(
        "QTWEBENGINE_CHROMIUM_FLAGS", flags.isEmpty() ? QByteArrayLiteral("--no-sandbox") : flags + " --no-sandbox");
#endif
}

} // namespace

// The whole life of the process: everything lives on this frame and goes in the reverse order of its
// construction. Returns the event loop's exit code, or -1 when the start failed.
int qMain(int argc, char **argv)
{
    // The web engine shares its graphics context with the window and is set up before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    allowWebEngineAsRoot();
    QtWebEngine::initialize();
    QGuiApplication application(argc, argv);

    Path::instance()->init(QCoreApplication::applicationDirPath(), QStringLiteral("default"), QString());
    LogManager::initialize();
    ztstandardplatform::envvars::init();
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ApplicationStartEvent).noquote()
        << LogManager::APP_STARTED_MSG;
    zttools::envvar::copyLauncherEnvironment(Path::instance()->launcherEnvironmentFile());

    ModelNewFenzoSettings settings;
    settings.modelName = QStringLiteral("newfenzo");
    settings.configurationGroupName = QStringLiteral("newfenzogroup");
    AbstractSettings::setSettingsFile(QStringLiteral(":/settingsNewFenzo.json"));

    PlatformEnvironment environment(application, HardwareEnvironment::NewFenzo, &settings);
    if (environment.platform() == HardwareEnvironment::PlatformBoard)
        environment.setHardwareModuleEnabled(HardwareEnvironment::BoardDigitalOutputModule, true);
#ifdef ZT_HAS_MULTI_MACHINES
    environment.setCoreModuleEnabled(CoreEnvironment::MultiMachinesModule, true);
#endif

    if (!environment.loadAll(true)) {
        LogFormatter(LogLevel::Error) << "Application failed to start";
        return -1;
    }

#ifdef ZT_HAS_BRIDGE
    std::optional<bridge::Bridge> bridgeFactories;
    bridgeFactories.emplace();
    bridgeFactories->exposeToQml(*environment.rootContext());
#ifdef ZT_HAS_CONNECTIVITY
    std::optional<connectivity::Manager> connectivityManager;
    connectivityManager.emplace(*bridgeFactories, nullptr);
#endif
#else
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "Bridge and connectivity manager are not part of this build: neither is created";
#endif

    int const exitCode = QGuiApplication::exec();

#ifdef ZT_HAS_BRIDGE
#ifdef ZT_HAS_CONNECTIVITY
    connectivityManager.reset();
#endif
    bridgeFactories.reset();
#endif
    return exitCode;
}

#ifndef OS_WINDOWS
int main(int argc, char **argv) { return qMain(argc, argv); }
#endif
