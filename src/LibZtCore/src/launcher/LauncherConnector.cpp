/*
 * Replaces the web UI program with a waiting temporary one by renames alone, so nothing is copied.
 * The platform's connector supplies the paths through virtual functions. The old program goes to a
 * ".bak" name first, and the new one then takes its place.
 */
#include "LauncherConnector.h"

#include "LogFormatter.h"
#include "launcher/WindowsLauncherConnector.h"

#include <QFile>
#include <QThread>

namespace {

constexpr int DeployAttempts = 5;

// Moves the current program to the backup name; a missing program has nothing to move.
bool moveAside(QString const &current, QString const &backup)
{
    // exists() follows links and is false for a dangling one, so the link itself is checked too;
    // it would still block the rename.
    if (!QFileInfo::exists(current) && !QFileInfo(current).isSymLink())
        return true;
    // QFile::rename() does not overwrite, so an older backup has to go first.
    if (QFileInfo::exists(backup) && !QFile::remove(backup))
        return false;
    return QFile::rename(current, backup);
}

} // namespace

LauncherConnector::~LauncherConnector() = default;

LauncherConnector *LauncherConnector::instance()
{
    static WindowsLauncherConnector connector;
    return &connector;
}

bool LauncherConnector::deployTmpWebuiAppImage()
{
    QString const temporary = webuiAppImageTmpFileInfo().absoluteFilePath();
    if (!QFileInfo::exists(temporary))
        return true;
    QString const current = webuiAppImageFileInfo().absoluteFilePath();
    QString const backup = current + QStringLiteral(".bak");

    // Only moving aside is retried; a failed rename of the temporary file ends the call. With five
    // attempts and the default pause, the calling thread can sleep 4 × 1000 ms.
    for (int attempt = 1;; ++attempt) {
        LogFormatter(LogLevel::Info).log(Log::Event).noquote()
            << Q_FUNC_INFO << QStringLiteral("Removing current WebUI image file (attempt: %1)").arg(attempt);
        if (moveAside(current, backup)) {
            LogFormatter(LogLevel::Info).log(Log::Event) << Q_FUNC_INFO << "Restoring temporary WebUI image file";
            if (QFile::rename(temporary, current)) {
                QFile::remove(backup);
                return true;
            }
            LogFormatter(LogLevel::Error).log(Log::Event)
                << Q_FUNC_INFO << "Failed to rename temporary WebUI image file";
            // The machine keeps the program it had.
            if (QFileInfo::exists(backup) && !QFile::rename(backup, current)) {
                LogFormatter(LogLevel::Error).log(Log::Event)
                    << Q_FUNC_INFO << "Failed to put back the previous WebUI image file";
            }
            return false;
        }
        if (attempt == DeployAttempts) {
            LogFormatter(LogLevel::Error).log(Log::Event) << Q_FUNC_INFO << "Failed to remove current WebUI image file";
            return false;
        }
        QThread::msleep(ulong(m_deployAttemptPause));
    }
}
