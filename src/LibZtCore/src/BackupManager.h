#pragma once

#include "BackupManagerThread.h"
#include "ztcore_export.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

// Names of the complete-backup format: metadata keys and separators, the format version, the suffix of
// enciphered small files and the archive folders of the enciphered groups and group backups.
namespace completebackup {

extern ZTCORE_EXPORT char const *const DatabaseVersionKey; // "DBver"
extern ZTCORE_EXPORT char const *const SpaceRequiredKey; // "spaceReq"
extern ZTCORE_EXPORT char const *const FormatVersionKey; // "BCK_VERS"
extern ZTCORE_EXPORT char const *const FormatVersion; // "001"
extern ZTCORE_EXPORT char const *const PairSeparator; // ";"
extern ZTCORE_EXPORT char const *const KeyValueSeparator; // "="
extern ZTCORE_EXPORT char const *const EncryptedFileSuffix; // ".encrypt"
extern ZTCORE_EXPORT char const *const ConfigurationsArchiveFolder; // "configurationTemp/"
extern ZTCORE_EXPORT char const *const BackupsArchiveFolder; // "configbackupTemp/"
// A complete backup smaller than this holds no data.
constexpr qint64 MinimumFileSize = 1048576;

} // namespace completebackup

// Complete backups of the machine's groups, group backups, INI files, media and customisations: the quick
// checks run here on the caller's thread, exports and imports on the worker's own thread, reached by the two
// start signals; the worker's progress and its one completion per operation are relayed.
class ZTCORE_EXPORT BackupManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString completeBackupFileExt READ completeBackupFileExt NOTIFY completeBackupFileExtChanged)

public:
    enum BackupErrors
    {
        NoError = 0,
        NotEnoughSpaceOnUSB = 1,
        NotEnoughSpaceOnMachine = 2,
        MetadataNotAvailble = 3,
        FileSizeError = 4
    };
    Q_ENUM(BackupErrors)

    static QString const COMPLETE_BACKUP_FILE_EXT;

    explicit BackupManager(QObject *parent = nullptr);
    ~BackupManager() override;

    QString completeBackupFileExt() const { return COMPLETE_BACKUP_FILE_EXT; }

    // Key to value of a metadata text; a part without key is ignored, a later key replaces an earlier one.
    static QMap<QString, QString> parseBackupMetada(QString const &metadata);
    // The configurations, configuration-backups, resources and customisations folders.
    static QStringList getBackupDirs();

    BackupManagerThread *worker() { return &m_worker; }
    // Something takes up importRequested (the technician's backup page while its body is loaded).
    bool isImportRequestHeard() const;
    // Operations started by the two start signals whose completion has not been relayed yet; the worker runs
    // them in that order.
    int operationsInFlight() const { return m_operationsInFlight; }

signals:
    void completeBackupFileExtChanged();
    void progressMsg(QString message, int percentage);
    void operationCompleted(bool success, QString message);
    void emitImportBackup(QString file);
    void emitExportBackup(QString file);
    void importRequested(QString selectedFile);
    // The answer to importRequested when the import will not be started (the technician declined it).
    void importDeclined(QString selectedFile);

public slots:
    bool checkDBversionBeforeImporting(QString filePath);
    BackupManager::BackupErrors checkSpaceBeforeImporting(QString filePath);
    bool checkSpaceBeforeExporting(QString destinationPath);
    QString getAllInfo(QString filePath);
    bool existsExportTools();
    bool backupImportPossible(QString file);

private:
    BackupManagerThread m_worker;
    QThread m_thread;
    int m_operationsInFlight = 0;
};
