#pragma once

#include "media/PreviewHelper.h"
#include "ztcore_export.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

class BeveragesTableExporter;
class QFile;

// The core's one file-system object: folders of each folder type with creation and deletion confined to
// them, the USB stick, media formats and copies, tar archives and free space. The class-level operations use
// no object state and are also called on the backup worker's thread.
class ZTCORE_EXPORT FileSystemUtility : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString usbImportExportPath READ usbImportExportPath NOTIFY usbImportExportPathChanged)
    Q_PROPERTY(bool usbDeviceAvailable READ isUsbDeviceAvailable NOTIFY usbDeviceAvailableChanged)
    Q_PROPERTY(QStringList supportedVideoFiles READ supportedVideoFiles CONSTANT)
    Q_PROPERTY(QStringList supportedImageFiles READ supportedImageFiles CONSTANT)
    Q_PROPERTY(PreviewHelper *previewHelper READ previewHelper CONSTANT)
    Q_PROPERTY(BeveragesTableExporter *beveragesTableExporter READ beveragesTableExporter CONSTANT)

public:
    enum FolderType
    {
        ImageFolder = 0,
        VideoFolder = 1,
        SimulatorFolder = 2,
        USBFolder = 3,
        WebuiCustomConfigFolder = 4
    };
    Q_ENUM(FolderType)

    enum MediaFileType
    {
        ImageFile = 0,
        VideoFile = 1
    };
    Q_ENUM(MediaFileType)

    enum MediaFormatCode
    {
        Mp4Format = 0,
        WebmFormat = 1,
        OggFormat = 2,
        MovFormat = 3,
        AviFormat = 4
    };

    struct MediaFormat
    {
        MediaFormatCode code;
        char const *description; // untranslated; may be empty
        QStringList nameFilters;
    };

    static constexpr qint64 m_USBRemainingDiskSpaceThreshold = 10485760;
    static constexpr qint64 m_MachineRemainingDiskSpaceThreshold = 157286400;
    static constexpr qint64 m_FileSizeWarningLimit = 104857600;
    // Free space reported where no "df" is asked (not Linux).
    static constexpr qint64 c_unlimitedDiskSpace = 4611686018427387903LL;

    explicit FileSystemUtility(QObject *parent = nullptr);
    ~FileSystemUtility() override;

    QString usbImportExportPath() const { return m_usbDir.path(); }
    QStringList supportedVideoFiles() const;
    QStringList supportedImageFiles() const { return m_supportedImageFiles; }
    PreviewHelper *previewHelper() { return &m_previewHelper; }
    BeveragesTableExporter *beveragesTableExporter() const { return m_beveragesTableExporter; }

    // The folder of a folder type; the stick's folder follows the stick and is empty while none is known.
    QString folderPath(FolderType folderType) const;

    // Whether the path equals the folder or lies below it, after cleaning and resolving links; an empty
    // folder contains nothing.
    static bool isInFolder(QString const &path, QString const &folder);

    // Appends the input file to the output file in chunks of 1 MiB.
    static bool mergeFiles(QFile &outFile, QFile &inFile);
    // Writes size bytes of the input file from the offset on (0: up to the end) into the output file.
    static bool substractFile(QFile &inFile, QFile &outFile, qint64 offset, qint64 size);

    static QString readFirstLineOfFile(QString const &filePath);
    // Bytes, or -1 when the file cannot be opened.
    static qint64 getFileSize(QString const &filePath);

    // USB stick.
    QString getUsbPath() const;
    QString linuxMountedUsbPath() const;
    QString windowsTryMountUsb() const;
    bool isUsbDeviceAvailable() const;
    bool isPathMounted(QString const &path) const;

    // Media.
    static QList<MediaFormat const *> filteredVideoFormats(QList<MediaFormatCode> const &codes);
    QStringList mediaFileFilters(MediaFileType mediaFileType) const;
    static bool verifiedCopy(QString const &source, QString const &destination, QString const &sourceFolder,
        QString const &destinationFolder);
    bool fileCopy(QString const &source, QString const &destination, bool isImport, QString const &machineFolder);
    bool imageCopy(QString const &source, QString const &destination, bool isImport);
    bool videoCopy(QString const &source, QString const &destination, bool isImport, bool removeAudio);
    [[nodiscard]] static bool removeConnectivityIdFromJson(QString const &filePath);
    [[nodiscard]] static bool copyFilesInFolder(QString const &sourceFolder, QString const &destinationFolder, bool recursive);

    // Archives: tar archives of the listed paths, relative to the working folder.
    static bool createArchive(QStringList const &paths, QString const &archivePath, QString const &workingFolder,
        QString const &excludePattern);
    // One archive of the paths of several folders, each path named relative to its own folder.
    struct ArchiveSource
    {
        QString workingFolder;
        QStringList paths;
    };
    static bool createArchive(
        QList<ArchiveSource> const &sources, QString const &archivePath, QString const &excludePattern);
    // Refuses an archive with an absolute or climbing member name, a link or a device before writing anything.
    static bool extractFromArchive(QString const &archivePath, QString const &destinationFolder);
    // The same, also refusing an archive whose members' listed sizes add up to more than maximumSize bytes
    // (negative: no limit).
    static bool extractFromArchive(QString const &archivePath, QString const &destinationFolder, qint64 maximumSize);
    // Checks a listing, the member names and their verbose lines ("tar -t -v --numeric-owner") in the same order:
    // true when every member is a plain file or a folder with a relative name without "..", each with a readable
    // size; the sizes' sum goes to listedSize, the first refused name to refusedMember.
    static bool isArchiveListingSafe(QList<QByteArray> const &names, QList<QByteArray> const &details,
        qint64 *listedSize, QString *refusedMember = nullptr);
    // Time limit of one archiver run, in milliseconds.
    static int archiveTimeLimit();
    static void setArchiveTimeLimit(int milliseconds);

    // Disk space.
    static qint64 getTotalFileAndDirSize(QStringList const &paths, QStringList const &nameFilters);
    // The free space in bytes that "df" prints for the path; 0 when its output cannot be read.
    static qint64 parseDfOutput(QByteArray const &output, bool *ok = nullptr);
    // Free space that must remain at the destination after a copy.
    qint64 remainingDiskSpaceMargin(QString const &destinationPath) const;

    // Small files.
    Q_INVOKABLE static bool fileExists(QString fileName);
    Q_INVOKABLE static bool folderExists(QString folderPath);
    Q_INVOKABLE static bool filenameAlreadyExists(QString sourceFileName, QString destinationDirectory);
    Q_INVOKABLE QString getFilenameFromPath(QString path);
    Q_INVOKABLE static QString readFileToString(QString filePath);
    Q_INVOKABLE QString toLocalFolder(QUrl url);

    Q_INVOKABLE bool createFolder(QString folderPath, FolderType folderType);
    [[nodiscard]] Q_INVOKABLE bool deleteFolder(QString folderPath, FolderType folderType);
    [[nodiscard]] Q_INVOKABLE bool deleteFile(QString filePath, FolderType folderType);

    Q_INVOKABLE bool mediaFileCopy(
        QString sourcePath, QString destinationPath, bool isImport, MediaFileType mediaFileType);
    [[nodiscard]] Q_INVOKABLE bool copyMediaDirectory(
        QString sourcePath, QString destinationPath, bool isImport, MediaFileType mediaFileType);
    Q_INVOKABLE bool translationCopy(QString sourcePath, QString destinationPath, bool isImport);
    Q_INVOKABLE bool simulatorScriptsCopy(QString sourcePath, QString destinationPath, bool isImport);
    [[nodiscard]] Q_INVOKABLE bool copyWebuiCustomConfigFile(QString sourcePath, QString destinationPath, bool isImport);
    Q_INVOKABLE QString supportedVideoFormatsInfo();
    Q_INVOKABLE QString supportedImageFormatsInfo();

    Q_INVOKABLE static bool isFileSizeOverWarningLimit(QString filePath);
    Q_INVOKABLE bool directorySizeOverWarningLimit(QString directoryPath, MediaFileType mediaFileType);
    Q_INVOKABLE bool isRemainingDiskSpaceEnoughForFile(QString filePath, QString destinationPath);
    Q_INVOKABLE bool isRemainingDiskSpaceEnoughForDirectory(
        QString directoryPath, QString destinationPath, MediaFileType mediaFileType);
    Q_INVOKABLE static qlonglong getRemainingDiskSpaceForPath(QString path);
    Q_INVOKABLE int VideoFileSizeWarningLimit();

signals:
    void usbImportExportPathChanged(QString path);
    void usbDeviceAvailableChanged(bool available);

public slots:
    bool ejectUsb();
    void updateUsbPath();
    void updateUsbPathIfNeeded();

private slots:
    void usbDirectoryChanged(QString path);

private:
    static QList<MediaFormat> const m_availableVideoFormats;
    static QStringList const m_supportedImageFiles;

    QDir m_usbDir;
    QDir m_usbWatchDir;
    QFileSystemWatcher m_usbWatcher;
    QTimer m_usbPollTimer;
    PreviewHelper m_previewHelper;
    QList<MediaFormat const *> m_videoFormats;
    BeveragesTableExporter *m_beveragesTableExporter = nullptr;
};
