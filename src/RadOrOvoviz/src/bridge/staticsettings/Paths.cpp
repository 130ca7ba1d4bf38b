#include "bridge/staticsettings/Paths.h"

#include "HardwareEnvironment.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "VersionNumber.h"
#include "bridge/utils/CloudImportFolders.h"
#include "bridge/utils/DownloadFolders.h"
#include "bridge/utils/Reports.h"
#include "system/SystemRoot.h"

#include <QDir>

namespace bridge {
namespace staticsettings {

namespace {

char const *const PathsHeader = "../../../src/RadOrOvoviz/src/bridge/staticsettings/paths";

Path const *table() { return Path::instance(); }

} // namespace

QString const Paths::DownloadedMediasRelativePath = utils::downloadedMediasRelativePath();
QString const Paths::FixedUpdateAtNextBootFolder = QStringLiteral("/home/root/bin_update_at_next_boot/");

Paths::Paths(QObject *parent)
    : kio::staticsettings::Paths(parent)
{
}

QString Paths::createIfMissing(QString const &folder) const
{
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Cannot create" << folder;
    return folder;
}

QString Paths::playlistImages() const { return table()->imagesFolderPath(); }

QString Paths::playlistVideos() const { return table()->videosFolderPath(); }

QString Paths::downloadedPlaylistImages() const { return createIfMissing(utils::downloadFolders().playlistImages); }

QString Paths::downloadedPlaylistVideos() const { return createIfMissing(utils::downloadFolders().playlistVideos); }

QString Paths::downloadedLogos() const { return createIfMissing(utils::downloadFolders().logos); }

QString Paths::downloadedIcons() const { return createIfMissing(utils::downloadFolders().icons); }

QString Paths::downloadedSystemUpdate() const
{
    return createIfMissing(table()->softwarePath() + QStringLiteral("firmware/"));
}

QString Paths::downloadedApplicationUpdate() const
{
    return createIfMissing(table()->softwarePath() + QStringLiteral("applicative/"));
}

QString Paths::downloadedConfigurationGroup() const
{
    return createIfMissing(utils::cloudImportFolders().configurationGroup);
}

QString Paths::configurationGroupUncompressed() const
{
    return createIfMissing(utils::cloudImportFolders().configurationGroupUncompressed);
}

QString Paths::downloadedCompleteBackup() const { return createIfMissing(utils::cloudImportFolders().completeBackup); }

QString Paths::completeBackupUncompressed() const
{
    return createIfMissing(utils::cloudImportFolders().completeBackupUncompressed);
}

QString Paths::downloadedUiUpdate() const
{
    return createIfMissing(table()->softwarePath() + QStringLiteral("uiUpdate/"));
}

QString Paths::customizationsPath() const { return createIfMissing(table()->customizationFolderPath()); }

QString Paths::webUiCustomizationsPath() const { return createIfMissing(table()->webuiCustomConfigPath()); }

QString Paths::downloadTemporaries() const { return table()->downloadPath(); }

QString Paths::credits() const { return table()->creditsPath(); }

QString Paths::applicationUpdateAtNextBoot() const
{
    VersionNumber const systemKey = HardwareEnvironment::systemKeyVersion();
    HardwareEnvironment::MachineModel const model = gHardwareEnv->machineModel();
    bool const shareFolder = (systemKey >= VersionNumber { 1, 1, 8, 2 } && model == HardwareEnvironment::VeltaMiravel)
        || (systemKey >= VersionNumber { 3, 0, 14, 0 } && model == HardwareEnvironment::Tamber);
    if (shareFolder)
        return createIfMissing(table()->shareFolderPath() + QStringLiteral("res/bin_update_at_next_boot/"));
    // The board's own folder: made below the system root, and never in a desktop computer's own tree.
    if (zttools::system::SystemRoot::systemFilesReachable())
        createIfMissing(zttools::system::SystemRoot::path(FixedUpdateAtNextBootFolder));
    return FixedUpdateAtNextBootFolder;
}

QString Paths::tavlo() const { return table()->tavloPath(); }

QString Paths::vorna() const { return table()->vornaPath(); }

QString Paths::logs() const { return table()->debugLogsPath(); }

QString Paths::sales() const
{
    utils::warnNotProvided(Q_FUNC_INFO, PathsHeader, 43);
    return QString();
}

QString Paths::nimbexPersistentDir() const { return table()->nimbexPersistentPath(); }

QString Paths::nimbexDir() const { return table()->nimbexPath(); }

QString Paths::machineFactorySettingsFile() const { return table()->machineFactorySettingsFile(); }

QString Paths::grivoLinkPersistentDir() const
{
    utils::warnNotProvided(Q_FUNC_INFO, PathsHeader, 47);
    return QString();
}

QString Paths::grivoLinkActivationDataFile() const
{
    utils::warnNotProvided(Q_FUNC_INFO, PathsHeader, 48);
    return QString();
}

} // namespace staticsettings
} // namespace bridge
