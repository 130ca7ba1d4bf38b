/*
 * Decides at construction whether the QML player is used, and turns failure messages in the output
 * of a video process into the exited signal. Both output handlers work alike: read what has
 * arrived, cut it at the first zero byte, log it line by line, then search it for known failure
 * texts. They only emit exited; neither stops the process nor hides the module.
 */
#include "guimodule/ScreenSaverModule.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "envvar/EnvVars.h"

#include <QStringList>

namespace {

// Text up to the first zero byte.
QString chunkText(QByteArray const &bytes)
{
    int const end = bytes.indexOf('\0');
    return QString::fromLocal8Bit(end < 0 ? bytes : bytes.left(end));
}

void logLines(char const *caller, QString const &text, LogLevel::Level level)
{
    for (QString const &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        LogFormatter(level).log(Log::Global).noquote() << caller << line;
}

} // namespace

ScreenSaverModule::ScreenSaverModule(QObject *parent)
    : GuiModule(parent)
{
    // The outside player is chosen only on the board platform, only for the models listed, and
    // only while EnvVars::QmlScreenSaver() is false; otherwise the initial true stands.
    if (gHardwareEnv && gHardwareEnv->platform() == HardwareEnvironment::PlatformBoard) {
        switch (gHardwareEnv->machineModel()) {
        case HardwareEnvironment::Mursa:
        case HardwareEnvironment::VeltaMiravel:
        case HardwareEnvironment::SirkoTouch:
        case HardwareEnvironment::SirkoCapacitiveKeys:
        case HardwareEnvironment::NewFenzo:
            if (zttools::envvar::EnvVars::QmlScreenSaver())
                LogFormatter(LogLevel::Info).log(Log::Global)
                    << Q_FUNC_INFO << "QML_SCREENSAVER env variable is set to 1, using qml screensaver";
            else
                m_useQmlScreenSaver = false;
            break;
        default:
            break;
        }
    }
    connect(this, &GuiModule::visibleChanged, this, &ScreenSaverModule::onVisibleChanged);
    connect(&m_videoProcess, &QProcess::readyReadStandardOutput, this, &ScreenSaverModule::onProcessStdoutReadyRead);
    connect(&m_videoProcess, &QProcess::readyReadStandardError, this, &ScreenSaverModule::onProcessStderrReadyRead);
}

ScreenSaverModule::~ScreenSaverModule()
{
    setVisible(false);
    // Members are destroyed after this body, and the QProcess destructor kills a process still
    // running. Without the disconnect its last signals could reach slots of an object already half
    // destroyed.
    m_videoProcess.disconnect(this);
}

void ScreenSaverModule::startPlayer() { }

void ScreenSaverModule::stopPlayer(bool) { }

void ScreenSaverModule::exit() { emit exited(); }

void ScreenSaverModule::onVisibleChanged() { }

void ScreenSaverModule::onPlaylistChanged() { }

void ScreenSaverModule::onProcessStdoutReadyRead()
{
    QString const text = chunkText(m_videoProcess.readAllStandardOutput());
    if (text.isEmpty())
        return;
    logLines(Q_FUNC_INFO, text, LogLevel::Info);
    // The two parts of the second message may stand anywhere in the chunk, so "memory alloc size
    // 4096 failed" matches.
    if (text.contains(QLatin1String("g2d_open: fail with status -27"))
        || (text.contains(QLatin1String("memory alloc size")) && text.contains(QLatin1String("failed")))) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Detected failure from video process, will exit scrensaver module !";
        emit exited();
    }
}

void ScreenSaverModule::onProcessStderrReadyRead()
{
    QString const text = chunkText(m_videoProcess.readAllStandardError());
    if (text.isEmpty())
        return;
    logLines(Q_FUNC_INFO, text, LogLevel::Error);
    // Case matters: a line with "error" in small letters is logged but does not emit exited.
    if (text.contains(QLatin1String("ERROR")) || text.contains(QLatin1String("Caught SIGSEGV"))) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Detected failure from video process, will exit screensaver module !";
        emit exited();
    }
}
