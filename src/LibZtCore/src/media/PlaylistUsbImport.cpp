#include "media/PlaylistUsbImport.h"

#include "JsonText.h"
#include "filesystemutility/FileSystemUtility.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtConcurrent>

namespace playlistusbimport {

QString const c_archiveName = QStringLiteral("playlist.tgz");
QString const c_mediaSubfolder = QStringLiteral("playlistMedia/");

char const *const c_uncompressionFailed = "Error during uncompression of the archive; import stopped.";
char const *const c_noJsonFile = "Json file impossible to find.";
char const *const c_badJson = "Json file not correctly formed.";
char const *const c_fileNotFound = "File not found.";
char const *const c_copyFailed = "File copy failed. Import stopped.";
char const *const c_imported = "Playlists and medias successfully imported";

PlaylistUsbImport::Outcome ended(char const *text)
{
    PlaylistUsbImport::Outcome outcome;
    outcome.status = QString::fromLatin1(text);
    return outcome;
}

} // namespace playlistusbimport

PlaylistUsbImport::PlaylistUsbImport(FileSystemUtility *fileSystemUtility, QObject *parent)
    : QObject(parent)
    , m_pFileSystemUtility(fileSystemUtility)
    , m_downloadFolder(path ? path->playlistUpdatePath() : QString())
{
    if (m_pFileSystemUtility) {
        connect(m_pFileSystemUtility, &FileSystemUtility::usbDeviceAvailableChanged, this,
            &PlaylistUsbImport::searchPlaylistArchive);
    }
    connect(&m_import, &QFutureWatcher<Outcome>::finished, this, &PlaylistUsbImport::onImportFinished);
}

PlaylistUsbImport::~PlaylistUsbImport() { m_import.waitForFinished(); }

void PlaylistUsbImport::searchPlaylistArchive(bool deviceAvailable)
{
    m_playlistImportSuccessfull = false;
    if (!deviceAvailable || !m_pFileSystemUtility) {
        m_containsPlaylist = false;
        return;
    }
    QString const usbPath = m_pFileSystemUtility->getUsbPath();
    // An empty path would name the working folder.
    if (usbPath.isEmpty() || !QDir(usbPath).exists())
        return;
    m_containsPlaylist = QDir(usbPath).exists(playlistusbimport::c_archiveName);
    emit containsPlaylistChanged(m_containsPlaylist);
}

void PlaylistUsbImport::startImport()
{
    if (!m_containsPlaylist || m_importInProgress || !m_pFileSystemUtility)
        return;
    m_importInProgress = true;
    QString const archive = m_pFileSystemUtility->getUsbPath() + QLatin1Char('/') + playlistusbimport::c_archiveName;
    qint64 const margin = path ? m_pFileSystemUtility->remainingDiskSpaceMargin(path->videosFolderPath()) : 0;
    m_import.setFuture(QtConcurrent::run([this, archive, margin] { return importArchive(archive, margin); }));
}

PlaylistUsbImport::Outcome PlaylistUsbImport::importArchive(QString const &archivePath, qint64 spaceMargin) const
{
    using namespace playlistusbimport;
    if (!path || m_downloadFolder.isEmpty())
        return ended(c_uncompressionFailed);
    QDir().mkpath(m_downloadFolder);
    QDir().mkpath(path->videosFolderPath() + c_mediaSubfolder);
    QDir().mkpath(path->imagesFolderPath() + c_mediaSubfolder);

    qint64 const freeSpace = FileSystemUtility::getRemainingDiskSpaceForPath(path->videosFolderPath());
    if (!FileSystemUtility::extractFromArchive(
            archivePath, m_downloadFolder, qMax(Q_INT64_C(0), freeSpace - spaceMargin)))
        return ended(c_uncompressionFailed);

    std::unique_ptr<QFile> const jsonFile = findJsonFile();
    if (!jsonFile)
        return ended(c_noJsonFile);
    QByteArray content;
    if (jsonFile->open(QIODevice::ReadOnly | QIODevice::Text)) {
        content = jsonFile->readAll();
        jsonFile->close();
    }
    QJsonDocument const description = JsonText::parse(content);
    if (!description.isArray())
        return ended(c_badJson);

    QJsonArray const playlists = description.array();
    for (QJsonValue const &playlist : playlists) {
        QJsonObject const object = playlist.toObject();
        if (!object.contains(QStringLiteral("steps")) || !object.contains(QStringLiteral("id")))
            return ended(c_badJson);
        QJsonArray const steps = object.value(QStringLiteral("steps")).toArray();
        for (QJsonValue const &step : steps) {
            QJsonObject const stepObject = step.toObject();
            QString const fileName = stepFileName(stepObject.value(QStringLiteral("url")).toString());
            QString const source = downloadedFile(fileName);
            if (fileName.isEmpty() || !QFileInfo(source).isFile())
                return ended(c_fileNotFound);
            QString const destination = destinationPath(fileName, stepObject.value(QStringLiteral("type")).toInt());
            if (!QFileInfo::exists(destination) && !QFile::copy(source, destination))
                return ended(c_copyFailed);
        }
    }

    QJsonObject const message { { QStringLiteral("payloadUUID"), QStringLiteral("PLAYLIST_DOWNLOAD") },
        { QStringLiteral("payload"), QString::fromUtf8(QJsonDocument(playlists).toJson(QJsonDocument::Indented)) } };
    Outcome outcome = ended(c_imported);
    outcome.success = true;
    outcome.message = QJsonDocument(message).toJson(QJsonDocument::Indented);
    return outcome;
}

void PlaylistUsbImport::onImportFinished()
{
    Outcome const outcome = m_import.result();
    if (outcome.success)
        m_playlistImportSuccessfull = true;
    emitProcessFinished(outcome.status);
    if (outcome.success)
        emit simulateNewMessageIncomming(outcome.message);
}

std::unique_ptr<QFile> PlaylistUsbImport::findJsonFile() const
{
    QFileInfoList const files = QDir(m_downloadFolder).entryInfoList(QDir::Files);
    for (QFileInfo const &file : files) {
        if (file.completeSuffix() == QLatin1String("json"))
            return std::make_unique<QFile>(file.filePath());
    }
    return nullptr;
}

bool PlaylistUsbImport::clearDownloadDirectory() const
{
    bool removed = true;
    QFileInfoList const files = QDir(m_downloadFolder).entryInfoList(QDir::Files);
    for (QFileInfo const &file : files)
        removed = QFile::remove(file.filePath()) && removed;
    return removed;
}

void PlaylistUsbImport::emitProcessFinished(QString const &text)
{
    m_importFinishedStatus = text;
    if (!clearDownloadDirectory()) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Impossible to delete some of the files used to import playlists throught USB";
    }
    m_importInProgress = false;
    emit importProcessFinished();
}

QString PlaylistUsbImport::stepFileName(QString const &url)
{
    QString const name = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('\\')))
        return QString();
    return name;
}

QString PlaylistUsbImport::downloadedFile(QString const &fileName) const
{
    return QDir(m_downloadFolder).path() + QLatin1Char('/') + fileName;
}

QString PlaylistUsbImport::destinationPath(QString const &fileName, int type)
{
    QString const folder = type == 1 ? path->videosFolderPath() : path->imagesFolderPath();
    return folder + playlistusbimport::c_mediaSubfolder + fileName;
}
