#pragma once

#include "ztcore_export.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>

class FileSystemUtility;
class QFile;

// The import of a playlist archive ("playlist.tgz" at the root of a USB stick): the archive is unpacked into
// the download folder, its JSON description checked and the media it names copied below the media folders'
// "playlistMedia/", all in one task off the main thread; the end is applied on the main thread and the
// description handed on as a playlist-download message.
class ZTCORE_EXPORT PlaylistUsbImport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool containsPlaylist READ containsPlaylist NOTIFY containsPlaylistChanged)
    Q_PROPERTY(bool playlistImportSuccessfull READ playlistImportSuccessfull)
    Q_PROPERTY(QString importFinishedStatus READ importFinishedStatus)

public:
    // What the import's task found: the text of its end and, on success, the message.
    struct Outcome
    {
        QString status;
        bool success = false;
        QByteArray message;
    };

    // The utility is not owned.
    explicit PlaylistUsbImport(FileSystemUtility *fileSystemUtility, QObject *parent = nullptr);
    ~PlaylistUsbImport() override;

    FileSystemUtility *fileSystemUtility() const { return m_pFileSystemUtility; }
    bool containsPlaylist() const { return m_containsPlaylist; }
    bool playlistImportSuccessfull() const { return m_playlistImportSuccessfull; }
    bool importInProgress() const { return m_importInProgress; }
    QString importFinishedStatus() const { return m_importFinishedStatus; }
    QString downloadFolder() const { return m_downloadFolder; }

    Q_INVOKABLE void startImport();

    // The description file of the download folder, unopened, or none.
    std::unique_ptr<QFile> findJsonFile() const;
    // Removes the non-hidden files directly inside the download folder; true when every removal succeeded.
    bool clearDownloadDirectory() const;
    // Ends an import with the text.
    void emitProcessFinished(QString const &text);

    // The file name a step's "url" names: its last path component, or empty when that is no plain name
    // (empty, "." or "..", hidden, or holding a separator).
    static QString stepFileName(QString const &url);
    // Where a step's file lies once unpacked: directly in the download folder, whatever the name reads as in Qt
    // (a name that begins with ":" is no resource here).
    QString downloadedFile(QString const &fileName) const;
    // Where a step's file goes: below the videos folder for type 1, below the images folder otherwise.
    static QString destinationPath(QString const &fileName, int type);
    // The import's work on an archive: unpacking (refused when its listed size exceeds the media file system's
    // free space less the margin), checking the description, copying. Runs on any thread.
    [[nodiscard]] Outcome importArchive(QString const &archivePath, qint64 spaceMargin) const;

signals:
    void containsPlaylistChanged(bool containsPlaylist);
    void importProcessFinished();
    void simulateNewMessageIncomming(QByteArray message);

private slots:
    void searchPlaylistArchive(bool deviceAvailable);
    void onImportFinished();

private:
    FileSystemUtility *m_pFileSystemUtility;
    bool m_containsPlaylist = false;
    bool m_playlistImportSuccessfull = false;
    bool m_importInProgress = false;
    QFutureWatcher<Outcome> m_import;
    QString m_importFinishedStatus;
    QString m_downloadFolder;
};
