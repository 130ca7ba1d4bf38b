/*
 * Builds the table of the application's folder and file names and creates the folders that must
 * exist at run time. The single object comes from instance(), and init() then fills every name
 * from the application directory, the videos root, the media subfolder and the system root. Until
 * init() has run, the names are empty. The remaining maintenance methods touch no files, apart
 * from the one that creates the televend folder.
 */
#include "Path.h"

#include "System.h"

#include "ZtAssert.h"

#include <QDir>

// Set by instance() and cleared by the destructor of the same object.
Path *path = nullptr;

namespace {

void createFolder(QString const &folder)
{
    // A failure is not reported: the owner of the folder finds out when it uses it.
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
}

} // namespace

Path::Path()
{
    // While instance() creates the object the pointer is still null, so this reports only a
    // construction that follows the registered one.
    if (path != nullptr)
        printAssertMsg(
            "path == nullptr", "Constructor was already called !", "..\\..\\..\\src\\LibZtTools\\src\\path", 14);
}

Path::~Path()
{
    // Only the registered table unregisters itself; a stray second object leaves it in place.
    if (path == this)
        path = nullptr;
}

Path *Path::instance()
{
    if (path == nullptr)
        path = new Path(); // never destroyed by the system
    return path;
}

// The order of the assignments matters, because later names are built from earlier ones. For
// "/opt/zt/app/bin" the root is "/opt/zt/app/bin/../../", the share folder adds "share/" and the
// databases folder adds "databases/" to that. The ".." parts stay in the names as they are. The
// directory must come without a final slash, since the suffixes added to it bring their own.
void Path::init(QString const &applicationDirPath, QString const &videosRoot, QString const &mediaSubfolder)
{
    QString const &a = applicationDirPath;
    m_applicationPath = a;
    m_rootFolderPath = a + QStringLiteral("/../../");
    m_shareFolderPath = m_rootFolderPath + QStringLiteral("share/");
    // A reference to the member just set, as is d below; both must stay after the assignment of
    // their member.
    QString const &s = m_shareFolderPath;
    m_dataBasesPath = s + QStringLiteral("databases/");
    QString const &d = m_dataBasesPath;
    m_configurationsPath = d + QStringLiteral("configurations/");
    m_configurationsBackupPath = d + QStringLiteral("configbackup/");
    m_configurationsAutoBackupPath = d + QStringLiteral("autoconfigbackup/");
    m_configurationsFactoryPath = a + QStringLiteral("/databases/configfactory/");
    m_machineAutoBackupPath = d + QStringLiteral("automachinebackup/");
    m_machineDatabasePath = d + QStringLiteral("machine/");
    m_timeSettingsFile = m_machineDatabasePath + QStringLiteral("timeSettings.ini");
    m_machineFactorySettingsFile = m_machineDatabasePath + QStringLiteral("factorySettings.ini");
    m_translationsPath = a + QStringLiteral("/translations/");
    m_customizationFolderPath = s + QStringLiteral("customizations/");
    m_customizationFactoryPath = a + QStringLiteral("/guicustomfactory/");
    m_fontsPath = s + QStringLiteral("fonts/");
    m_resFolderPath = s + QStringLiteral("res/");
    // The word "default" selects the share folder. Another root is used as given and needs its own
    // final slash: "/mnt/" with the subfolder "hd/" gives "/mnt/res/videos/hd/" and, below it,
    // "defaultVideos/".
    QString const videosBase = videosRoot == QLatin1String("default") ? s : videosRoot;
    m_videosFolderPath = videosBase + QStringLiteral("res/videos/") + mediaSubfolder;
    m_defaultVideosPath = m_videosFolderPath + QStringLiteral("defaultVideos/");
    m_imagesFolderPath = s + QStringLiteral("res/images/") + mediaSubfolder;
    m_defaultImagesPath = m_imagesFolderPath + QStringLiteral("defaultImages/");
    m_appLoadedFile = a + QStringLiteral("/../../launcher/application_loaded");
    m_updaterLoadedFile = a + QStringLiteral("/../../launcher/updater_loaded");
    m_simulatorScriptsPath = s + QStringLiteral("touchsimulator/");
    m_eventLogsPath = s + QStringLiteral("zt/logs/events/");
    m_debugLogsPath = s + QStringLiteral("zt/logs/debug/");
    m_tempPath = s + QStringLiteral("temp/");
    m_guiPackagesPath = a + QStringLiteral("/guipackages/");
    m_touchTestPath = s + QStringLiteral("zt/touchtest/");
    m_systemKeyVersionsFile = s + QStringLiteral("zt/systemkey/versions.txt");
    m_launcherEnvironmentFile = a + QStringLiteral("/../../launcher/environment");
    m_ffmpegPath = a + QStringLiteral("/FFmpeg/");
    // The system root goes directly before an absolute name, so it has no final slash: "/tmp/t"
    // gives "/tmp/t/sys/class/gpio/".
    m_gpioPath = m_systemRoot + QStringLiteral("/sys/class/gpio/");
    m_bootReasonFile = m_systemRoot + QStringLiteral("/var/run/ztbootreason.txt");
    m_downloadPath = s + QStringLiteral("res/download/");
    m_salesPath = s + QStringLiteral("res/sales/");
    m_softwarePath = s + QStringLiteral("res/software/");
    m_applicativeSoftwarePath = m_softwarePath + QStringLiteral("applicative/");
    m_creditsPath = d + QStringLiteral("credits/");
    m_tavloPath = d + QStringLiteral("tavlo/");
    m_vornaPath = d + QStringLiteral("vorna/");
    m_nimbexPersistentPath = d + QStringLiteral("nimbex/");
    m_nimbexPath = a + QStringLiteral("/nimbex/");
    m_playlistUpdatePath = m_resFolderPath + QStringLiteral("playlistUpdate/");
    m_webuiCustomPath = m_customizationFolderPath + QStringLiteral("webui/");
    m_webuiCustomConfigPath = m_webuiCustomPath + QStringLiteral("config/");
    m_webuiCustomAppImagePath = m_webuiCustomPath + QStringLiteral("appImage/");
    m_webuiCustomFactoryPath = m_customizationFactoryPath + QStringLiteral("webui/");
    m_televendAppPath = a + QStringLiteral("/televend_app/");
    m_televendPermanentFilesPath = m_televendAppPath + QStringLiteral("permanent_files");
    m_databaseResourcesPath = a + QStringLiteral("/databases/resources");
    // The machine's own folder wins if it exists at this moment; otherwise the name points into
    // the share folder. The choice holds until the next init().
    QString const canTest = m_systemRoot + QStringLiteral("/home/root/cantest");
    m_canTestPath = QDir(canTest).exists() ? canTest + QLatin1Char('/') : s + QStringLiteral("cantest/");
    m_licensesPath = s + QStringLiteral("zt/licenses");

    // Missing parents are created along the way, so the default images folder also brings the
    // images folder into being. Folders not listed, such as the configurations, machine and nimbex
    // ones, are not created by name here.
    for (QString const *folder : { &m_rootFolderPath, &m_configurationsBackupPath, &m_configurationsAutoBackupPath,
             &m_eventLogsPath, &m_simulatorScriptsPath, &m_debugLogsPath, &m_tempPath, &m_touchTestPath,
             &m_downloadPath, &m_softwarePath, &m_salesPath, &m_creditsPath, &m_tavloPath, &m_vornaPath,
             &m_playlistUpdatePath, &m_defaultImagesPath, &m_defaultVideosPath })
        createFolder(*folder);

    fixTelevendPermanentFilesLink();
    // Comes last, after the folders have been created.
    System::syncFileSystem();
}

// Needs the name set by init(). The result is true even if the folder could not be created.
bool Path::fixTelevendPermanentFilesLink()
{
    createFolder(m_televendPermanentFilesPath);
    return true;
}

bool Path::fixMachineDataLink() { return true; }

bool Path::fixDefaultVideosPath() { return true; }

// Leaves the disk untouched and answers true for any name.
bool Path::deleteFileOrFolder(QString const &) { return true; }

void Path::copyDbusConfigFile() { }
