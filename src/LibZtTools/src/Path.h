/*
 * Declares the table through which the program looks up its folders and files. The object is
 * obtained from instance(), optionally given a system root, and then filled by init(); after that
 * the getters just hand out stored names. Calling init() again recomputes all of them, while the
 * system root is kept. The getters return strings by value, so a name fetched earlier does not
 * follow such a change.
 */
#pragma once

#include "zttools_export.h"

#include <QObject>
#include <QString>

// The application's folder and file names, all derived from the application directory by init().
// Folder names end with "/" except televendPermanentFilesPath, databaseResourcesPath and licensesPath.
class ZTTOOLS_EXPORT Path : public QObject
{
    Q_OBJECT

public:
    // Registers nothing by itself: an object built directly does not become the shared table.
    Path();
    // Clears the global pointer if it refers to this object, after which instance() would create a
    // new, empty table.
    ~Path() override;

    // Creates the table on the first call but does not fill it; init() is a separate step.
    static Path *instance();

    // Apart from computing the names, this creates a number of folders on disk. The media
    // subfolder is either empty or ends with a slash, because further folder names are appended
    // straight to it.
    void init(QString const &applicationDirPath, QString const &videosRoot, QString const &mediaSubfolder);

    // Prefix of the machine's own absolute names (GPIO folder, boot-reason file, CAN test folder); empty
    // by default. Tests point it at a temporary folder. Takes effect at the next init().
    void setSystemRoot(QString const &root) { m_systemRoot = root; }
    // The value for the next init(); the names already computed may still carry an earlier root.
    QString const &systemRoot() const { return m_systemRoot; }

    // Creates the permanent files folder when it is missing; init() already calls it.
    bool fixTelevendPermanentFilesLink();
    // This and the next method do nothing and return true.
    bool fixMachineDataLink();
    bool fixDefaultVideosPath();
    [[nodiscard]] bool deleteFileOrFolder(QString const &fileOrFolder);
    // Does nothing.
    void copyDbusConfigFile();

    // Returned exactly as passed to init(), thus without a final slash, unlike most folder names
    // here.
    QString applicationPath() const { return m_applicationPath; }
    // Two levels above the application directory, written with "/../../" and not resolved.
    // Comparing it as text with a cleaned path therefore fails even when both mean the same
    // folder.
    QString rootFolderPath() const { return m_rootFolderPath; }
    QString shareFolderPath() const { return m_shareFolderPath; }
    QString dataBasesPath() const { return m_dataBasesPath; }
    QString configurationsPath() const { return m_configurationsPath; }
    QString configurationsBackupPath() const { return m_configurationsBackupPath; }
    QString configurationsAutoBackupPath() const { return m_configurationsAutoBackupPath; }
    // Lies below the application directory, while the configurations in use and their backups lie
    // below the share folder.
    QString configurationsFactoryPath() const { return m_configurationsFactoryPath; }
    // Holds the two settings files named below; init() does not create it.
    QString machineDatabasePath() const { return m_machineDatabasePath; }
    QString machineAutoBackupPath() const { return m_machineAutoBackupPath; }
    QString timeSettingsFile() const { return m_timeSettingsFile; }
    QString machineFactorySettingsFile() const { return m_machineFactorySettingsFile; }
    QString translationsPath() const { return m_translationsPath; }
    QString customizationFolderPath() const { return m_customizationFolderPath; }
    QString customizationFactoryPath() const { return m_customizationFactoryPath; }
    QString resFolderPath() const { return m_resFolderPath; }
    // Ends with the media subfolder given to init(), and may lie outside the share folder when
    // another videos root was given.
    QString videosFolderPath() const { return m_videosFolderPath; }
    QString defaultVideosPath() const { return m_defaultVideosPath; }
    // Always below the share folder: the videos root has no influence on images, the media
    // subfolder does.
    QString imagesFolderPath() const { return m_imagesFolderPath; }
    QString defaultImagesPath() const { return m_defaultImagesPath; }
    // The launcher names, this one included, lead to a "launcher" folder beside the share folder.
    QString appLoadedFile() const { return m_appLoadedFile; }
    QString updaterLoadedFile() const { return m_updaterLoadedFile; }
    QString simulatorScriptsPath() const { return m_simulatorScriptsPath; }
    QString debugLogsPath() const { return m_debugLogsPath; }
    QString eventLogsPath() const { return m_eventLogsPath; }
    QString tempPath() const { return m_tempPath; }
    QString guiPackagesPath() const { return m_guiPackagesPath; }
    QString touchTestPath() const { return m_touchTestPath; }
    QString systemKeyVersionsFile() const { return m_systemKeyVersionsFile; }
    QString launcherEnvironmentFile() const { return m_launcherEnvironmentFile; }
    // Begins with the system root, as does the boot-reason file; the two depend on neither the
    // application directory nor the share folder.
    QString gpioPath() const { return m_gpioPath; }
    QString fontsPath() const { return m_fontsPath; }
    QString ffmpegPath() const { return m_ffmpegPath; }
    QString bootReasonFile() const { return m_bootReasonFile; }
    QString downloadPath() const { return m_downloadPath; }
    QString softwarePath() const { return m_softwarePath; }
    QString salesPath() const { return m_salesPath; }
    // A subfolder of softwarePath(); init() creates the parent but not this one.
    QString applicativeSoftwarePath() const { return m_applicativeSoftwarePath; }
    QString creditsPath() const { return m_creditsPath; }
    QString tavloPath() const { return m_tavloPath; }
    QString vornaPath() const { return m_vornaPath; }
    // The copy of the name below the databases folder; nimbexPath() lies below the application
    // directory instead.
    QString nimbexPersistentPath() const { return m_nimbexPersistentPath; }
    QString nimbexPath() const { return m_nimbexPath; }
    QString playlistUpdatePath() const { return m_playlistUpdatePath; }
    QString webuiCustomPath() const { return m_webuiCustomPath; }
    QString webuiCustomConfigPath() const { return m_webuiCustomConfigPath; }
    QString webuiCustomAppImagePath() const { return m_webuiCustomAppImagePath; }
    // Built on the factory customization folder, whereas the other webui names build on the
    // customization folder of the share.
    QString webuiCustomFactoryPath() const { return m_webuiCustomFactoryPath; }
    QString televendAppPath() const { return m_televendAppPath; }
    // Has no final slash, so a caller adds one before appending a file name; the same goes for the
    // database resources and the licenses.
    QString televendPermanentFilesPath() const { return m_televendPermanentFilesPath; }
    QString databaseResourcesPath() const { return m_databaseResourcesPath; }
    // Either the machine's own folder or one in the share folder, depending on what existed when
    // init() ran.
    QString canTestPath() const { return m_canTestPath; }
    QString licensesPath() const { return m_licensesPath; }

private:
    // These names are written by init() alone and are empty before it. A new one needs its
    // assignment there, placed after the names it is built from, and an entry in the folder list
    // if it must exist on disk.
    QString m_applicationPath;
    QString m_rootFolderPath;
    QString m_shareFolderPath;
    QString m_dataBasesPath;
    QString m_configurationsPath;
    QString m_configurationsBackupPath;
    QString m_configurationsAutoBackupPath;
    QString m_configurationsFactoryPath;
    QString m_machineDatabasePath;
    QString m_machineAutoBackupPath;
    QString m_timeSettingsFile;
    QString m_machineFactorySettingsFile;
    QString m_translationsPath;
    QString m_customizationFolderPath;
    QString m_customizationFactoryPath;
    QString m_resFolderPath;
    QString m_videosFolderPath;
    // Its creation in init() also creates the videos folder above it.
    QString m_defaultVideosPath;
    QString m_imagesFolderPath;
    QString m_defaultImagesPath;
    QString m_appLoadedFile;
    QString m_updaterLoadedFile;
    QString m_simulatorScriptsPath;
    QString m_debugLogsPath;
    QString m_eventLogsPath;
    QString m_tempPath;
    QString m_guiPackagesPath;
    QString m_touchTestPath;
    QString m_systemKeyVersionsFile;
    QString m_launcherEnvironmentFile;
    QString m_gpioPath;
    QString m_fontsPath;
    QString m_ffmpegPath;
    QString m_bootReasonFile;
    QString m_downloadPath;
    QString m_softwarePath;
    QString m_salesPath;
    QString m_applicativeSoftwarePath;
    QString m_creditsPath;
    QString m_tavloPath;
    QString m_vornaPath;
    QString m_nimbexPersistentPath;
    QString m_nimbexPath;
    // Built from the res folder, so it must be assigned after that one.
    QString m_playlistUpdatePath;
    QString m_webuiCustomPath;
    QString m_webuiCustomConfigPath;
    QString m_webuiCustomAppImagePath;
    QString m_webuiCustomFactoryPath;
    QString m_televendAppPath;
    QString m_televendPermanentFilesPath;
    QString m_databaseResourcesPath;
    QString m_canTestPath;
    QString m_licensesPath;

    // An input of init(), not a result: it is set only by setSystemRoot() and survives repeated
    // calls of init().
    QString m_systemRoot;
};

// The one path table of the process; null until Path::instance() creates it.
extern ZTTOOLS_EXPORT Path *path;
