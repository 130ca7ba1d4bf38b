#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QFile;

// The backup manager's worker: writes a complete backup into a folder and reads one back (also one of the
// older, wholly enciphered format), on the thread it is moved to. Every operation reports its progress and
// exactly one completion. Work on the current configuration group's database (synchronising, closing,
// reopening, checking a group file) runs on the thread of the owner context, whose SQL connection it is.
class ZTCORE_EXPORT BackupManagerThread : public QObject
{
    Q_OBJECT

public:
    explicit BackupManagerThread(QObject *parent = nullptr);
    ~BackupManagerThread() override;

    // The object on whose thread the database work runs; without one it runs on the caller's thread.
    void setOwnerContext(QObject *context) { m_pOwnerContext = context; }

    // Enciphers the groups, group backups and INI files of the source folder into the destination folder.
    [[nodiscard]] bool exportConfidentialFiles(QString const &sourceFolder, QString const &destinationFolder);
    // Deciphers them back; the destination ends with a separator.
    [[nodiscard]] bool importConfidentialFiles(QString const &sourceFolder, QString const &destinationFolder);
    // Whether the group that the folder's "init.ini" names is in the folder and fits this machine.
    bool isBackupConfigurationImportable(QString const &folder) const;

    void errorOnExporting(QString message, QFile &file);
    void errorOnImporting(QString message);

signals:
    void progressMsg(QString message, int percentage);
    void operationCompleted(bool success, QString message);

public slots:
    [[nodiscard]] bool exportBackup(QString destinationFolder);
    [[nodiscard]] bool importBackup(QString file);
    [[nodiscard]] bool importOldBackup(QString file);

private:
    // Runs the function on the owner context's thread and waits for its answer.
    bool onOwnerThread(std::function<bool()> const &function) const;
    [[nodiscard]] bool synchronizeCurrentGroup();
    bool closeCurrentGroup();
    // Reopens the group closed by closeCurrentGroup; a failure ends the program.
    void reopenCurrentGroup();
    // The reopening, then errorOnImporting.
    void failImport(QString const &message);
    // Puts the staged groups, group backups, customisations and resources in place of the machine's; any
    // failed copy puts every folder back as it was.
    bool installStagedShare(QString const &stagedShare, bool customizationsRecursive);
    void completeImport(QString const &file);

    QPointer<QObject> m_pOwnerContext;
    // The database of the current group while an import holds it closed.
    bool m_groupClosed = false;
};
