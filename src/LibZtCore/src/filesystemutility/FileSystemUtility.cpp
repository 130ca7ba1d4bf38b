/*
 * Handles the machine's files: finding and ejecting a USB stick, copying media and settings
 * between stick and machine, packing and unpacking archives, and judging disk space. A timer and a
 * folder watcher lead to one detection method that keeps the current stick folder, and the copies
 * take their allowed stick side from it, so without a detected stick they are refused. Copying,
 * creating and deleting first check that the paths lie in the folder meant for them. Much of the
 * work is done by external programs (mount, df, tar or 7-Zip, ffmpeg), whose text output is parsed
 * here. Failures are mostly reported as false and a log entry.
 */
#include "filesystemutility/FileSystemUtility.h"

#include "JsonText.h"
#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "System.h"
#include "WindowsTools.h"
#include "ZtAssert.h"
#include "configuration/CoreSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "product/BeveragesTableExporter.h"
#include "system/SystemRoot.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <limits>

namespace {

// One MiB per read. It is also cast to int for the buffer size, so it must stay within the int
// range.
constexpr qint64 c_chunkSize = 1048576;

// Generous: a backup archive of a full machine takes minutes, a hanging run must not block for ever.
std::atomic<int> s_archiveTimeLimitMs { 30 * 60 * 1000 };

// Texts logged last, so that a repeated detection logs nothing (main thread only).
QString s_lastLoggedUsbPath;
QString s_lastLoggedFatPartitions;

#ifdef OS_WINDOWS
// Used when paths are compared in continuesFolder(): on Windows "C:/Data" and "c:/data" name the
// same folder, elsewhere they are two.
Qt::CaseSensitivity const c_pathCase = Qt::CaseInsensitive;
#else
Qt::CaseSensitivity const c_pathCase = Qt::CaseSensitive;
#endif

// Asked at run time, with a fallback for calls made before the core environment exists. It steers
// stick detection, ejecting and disk space, while the archiver and the path case depend on
// OS_WINDOWS at compile time; a new platform has to be considered in both.
HardwareEnvironment::OperatingSystem operatingSystem()
{
    return gCoreEnv ? gCoreEnv->operatingSystem() : HardwareEnvironment::getOperatingSystemVariable();
}

bool isLinux() { return operatingSystem() == HardwareEnvironment::Linux; }

bool isTamber() { return gCoreEnv && gCoreEnv->machineModel() == HardwareEnvironment::Tamber; }

// Works on the text alone: "/a/b/../c" becomes "/a/c" without asking the disk, so links are not
// followed here. A relative path is taken from the process's working folder.
QString cleanAbsolutePath(QString const &path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The cleaned absolute path with its deepest existing folder replaced by its canonical form (links resolved).
QString resolvedPath(QString const &path)
{
    QString existing = cleanAbsolutePath(path);
    QString rest;
    // Walks up until something exists, collecting the cut-off part. For "/img/new/a.png" where
    // only "/img" exists and links to "/data/img", rest grows from "/a.png" to "/new/a.png" and
    // the result is "/data/img/new/a.png". This lets a target be judged before it is created.
    while (!QFileInfo::exists(existing)) {
        int const slash = existing.lastIndexOf(QLatin1Char('/'));
        // No parent folder is left to try, so the path stays as its text says.
        if (slash <= 0)
            return cleanAbsolutePath(path);
        rest = existing.mid(slash) + rest;
        existing.truncate(slash);
    }
    QString const canonical = QFileInfo(existing).canonicalFilePath();
    return canonical.isEmpty() ? cleanAbsolutePath(path) : QDir::cleanPath(canonical + rest);
}

bool continuesFolder(QString const &candidate, QString const &folder)
{
    // After cleaning, only a root such as "/" still ends in a slash, and then a plain prefix test
    // is enough.
    if (folder.endsWith(QLatin1Char('/')))
        return candidate.startsWith(folder, c_pathCase);
    // The character after the prefix must be a slash: "/data/img2/a" starts with "/data/img", but
    // its character 9 is "2", so it is not inside. The folder itself counts as inside.
    return candidate.compare(folder, c_pathCase) == 0
        || (candidate.startsWith(folder, c_pathCase) && candidate.at(folder.size()) == QLatin1Char('/'));
}

// Text of a line up to its first zero byte, without its line end.
QByteArray lineUpToZero(QByteArray line)
{
    int const zero = line.indexOf('\0');
    if (zero >= 0)
        line.truncate(zero);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

// A final line end would leave an empty last entry, which is dropped: "a\nb\n" gives two lines.
// Empty lines in between stay, which matters where two listings are compared line by line.
QList<QByteArray> outputLines(QByteArray const &output)
{
    QList<QByteArray> lines = output.split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// For the log only: the parts are joined by blanks without quoting, so the text is not fit to be
// run as a command.
QString shownCommand(QString const &program, QStringList const &arguments)
{
    return (QStringList { program } + arguments).join(QLatin1Char(' '));
}

QString archiver()
{
#ifdef OS_WINDOWS
    return QStringLiteral("7z.exe");
#else
    return QStringLiteral("tar");
#endif
}

// The archiver under the time limit of the setting.
bool runArchiver(QStringList const &arguments, QByteArray *output)
{
    return WindowsTools::runProgramForOutput(archiver(), arguments, output, FileSystemUtility::archiveTimeLimit());
}

bool listArchive(QStringList const &arguments, QList<QByteArray> *lines)
{
    QByteArray output;
    if (!runArchiver(arguments, &output))
        return false;
    *lines = outputLines(output);
    return true;
}

// Refuses an empty name, one that starts at a root, one with a drive letter such as "C:x", and one
// with ".." as a whole segment. "a/../b" is refused while "a..b" passes. Backslashes are turned
// into slashes first, so that "a\..\b" is split into the same segments.
bool isSafeMemberName(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return false;
    QStringList const segments = name.split(QLatin1Char('/'));
    return !segments.contains(QStringLiteral(".."));
}

void logRefusedArchive(QString const &archivePath, QString const &member)
{
    LogFormatter(LogLevel::Error).log(Log::Global)
        << "static bool FileSystemUtility::extractFromArchive(const QString&, const QString&)"
        << "Refused archive" << archivePath << "member:" << member;
}

// Adds without passing the largest size, so that a forged listing cannot wrap the sum.
qint64 saturatedSum(qint64 total, qint64 size)
{
    qint64 const largest = std::numeric_limits<qint64>::max();
    // Comparing with largest - total avoids computing a sum that could overflow. This needs total
    // and size to be zero or more, which the callers ensure before adding.
    return size > largest - total ? largest : total + size;
}

// Every member is a plain file or a folder with a relative name that stays below the destination; the sum of
// the members' listed sizes goes to listedSize.
bool archiveMembersAreSafe(QString const &archivePath, qint64 *listedSize)
{
#ifdef OS_WINDOWS
    QList<QByteArray> lines;
    if (!listArchive({ QStringLiteral("l"), QStringLiteral("-ttar"), QStringLiteral("-slt"), QStringLiteral("--"),
                         QDir::toNativeSeparators(archivePath) },
            &lines))
        return false;
    bool inMembers = false;
    qint64 total = 0;
    for (QByteArray const &rawLine : qAsConst(lines)) {
        QString const line = QString::fromLocal8Bit(lineUpToZero(rawLine));
        // The listing opens with a block about the archive itself, including its own absolute
        // "Path = " line, which would be refused as a member name. Only what follows the dashed
        // separator describes members.
        if (line.startsWith(QLatin1String("----------")))
            inMembers = true;
        if (!inMembers)
            continue;
        if (line.startsWith(QLatin1String("Path = ")) && !isSafeMemberName(line.mid(7))) {
            logRefusedArchive(archivePath, line.mid(7));
            return false;
        }
        // The label is 16 characters long, so only a longer line names a link target; an empty
        // value belongs to an ordinary member.
        if (line.startsWith(QLatin1String("Symbolic Link = ")) && line.size() > 16) {
            logRefusedArchive(archivePath, line.mid(16));
            return false;
        }
        // The label must start the line, so "Packed Size = " is not added too. A value that is
        // missing or negative counts as 0.
        if (line.startsWith(QLatin1String("Size = ")))
            total = saturatedSum(total, qMax(Q_INT64_C(0), line.mid(7).toLongLong()));
    }
    *listedSize = total;
    return true;
#else
    // The archive is listed twice: the short listing gives the bare names and the verbose one the
    // types and sizes. Both are then matched by position.
    QList<QByteArray> names;
    QList<QByteArray> details;
    // Numeric owners: a forged owner name with blanks cannot shift the size column.
    if (!listArchive({ QStringLiteral("-t"), QStringLiteral("-f"), archivePath }, &names)
        || !listArchive({ QStringLiteral("-t"), QStringLiteral("-v"), QStringLiteral("--numeric-owner"),
                            QStringLiteral("-f"), archivePath },
            &details))
        return false;
    QString refused;
    if (!FileSystemUtility::isArchiveListingSafe(names, details, listedSize, &refused)) {
        logRefusedArchive(archivePath, refused);
        return false;
    }
    return true;
#endif
}

} // namespace

// Entries are handed out as pointers by filteredVideoFormats(), so the table must stay constant
// for the life of the process. An entry with an empty description still works as a filter but is
// not named in the text shown to the user. The texts are only marked for translation here and
// translated when shown.
QList<FileSystemUtility::MediaFormat> const FileSystemUtility::m_availableVideoFormats {
    { Mp4Format, QT_TRANSLATE_NOOP("FileSystemUtility", "MPEG 4 files with H264 video codec and AAC audio codec"),
        { QStringLiteral("*.mp4") } },
    { WebmFormat, QT_TRANSLATE_NOOP("FileSystemUtility", "WebM files with VP8 video codec and Vorbis audio codec"),
        { QStringLiteral("*.webm") } },
    { OggFormat, QT_TRANSLATE_NOOP("FileSystemUtility", "Ogg files with Theora video codec and Vorbis audio codec"),
        { QStringLiteral("*.ogg"), QStringLiteral("*.ogv") } },
    { MovFormat, "", { QStringLiteral("*.mov") } },
    { AviFormat, "", { QStringLiteral("*.avi") } },
};

QStringList const FileSystemUtility::m_supportedImageFiles { QStringLiteral("*.jpeg"), QStringLiteral("*.jpg"),
    QStringLiteral("*.png"), QStringLiteral("*.bmp"), QStringLiteral("*.gif") };

FileSystemUtility::FileSystemUtility(QObject *parent)
    : QObject(parent)
    , m_usbDir(QString())
    , m_usbWatchDir(QString())
{
    // Tamber machines take MP4, WebM and Ogg, the others MP4, MOV and AVI. File filters and the
    // info text both follow from this choice.
    m_videoFormats = filteredVideoFormats(isTamber() ? QList<MediaFormatCode> { Mp4Format, WebmFormat, OggFormat }
                                                     : QList<MediaFormatCode> { Mp4Format, MovFormat, AviFormat });

    m_beveragesTableExporter = new BeveragesTableExporter(this);

    // The folder to watch comes from the settings on the board, and is "/dev" on another Linux
    // system. Otherwise, or when the setting is empty, it stays at the default ".", which the
    // check below takes as "nothing to watch".
    if (gCoreEnv && gCoreEnv->platform() == HardwareEnvironment::PlatformBoard) {
        QString const usbPath
            = coreSettings() ? coreSettings()->stringSetting(QStringLiteral("hardware/usbPath")) : QString();
        if (!usbPath.isEmpty())
            m_usbWatchDir = QDir(zttools::system::SystemRoot::path(usbPath));
    } else if (isLinux()) {
        m_usbWatchDir = QDir(zttools::system::SystemRoot::path(QStringLiteral("/dev")));
    }

    m_usbPollTimer.setInterval(1000);
    connect(&m_usbPollTimer, &QTimer::timeout, this, &FileSystemUtility::updateUsbPathIfNeeded);
    // Without a folder to watch, polling is the only way to notice a stick and runs each second.
    // With one, the watcher does the main work and the poll runs each four seconds beside it,
    // which also covers a watch that could not be set up.
    if (m_usbWatchDir == QDir(QString())) {
        m_usbPollTimer.start();
    } else {
        if (!m_usbWatcher.addPath(m_usbWatchDir.path())) {
            LogFormatter(LogLevel::Error).log(Log::Configuration)
                << "FileSystemUtility::FileSystemUtility(QObject*)"
                << "Failed to monitor usb folder" << m_usbWatchDir.path();
        }
        connect(&m_usbWatcher, &QFileSystemWatcher::directoryChanged, this, &FileSystemUtility::usbDirectoryChanged);
        m_usbPollTimer.setInterval(4000);
        m_usbPollTimer.start();
    }
    // Looks once for a stick that was plugged in before the start, since the watcher only reports
    // changes and the poll is idle while the technical interface is hidden.
    usbDirectoryChanged(m_usbWatchDir.path());

    if (path) {
        QDir().mkpath(path->videosFolderPath());
        QDir().mkpath(path->imagesFolderPath());
    }
}

FileSystemUtility::~FileSystemUtility() = default;

QStringList FileSystemUtility::supportedVideoFiles() const
{
    QStringList patterns;
    for (MediaFormat const *format : m_videoFormats)
        patterns += format->nameFilters;
    return patterns;
}

QString FileSystemUtility::folderPath(FolderType folderType) const
{
    switch (folderType) {
    case ImageFolder:
        return path->imagesFolderPath();
    case VideoFolder:
        return path->videosFolderPath();
    case SimulatorFolder:
        return path->simulatorScriptsPath();
    case USBFolder:
        // A default QDir has the path ".", which exists, so it is excluded by name. The empty
        // result for a missing stick makes isInFolder() false and thereby blocks copies from or to
        // it.
        return m_usbDir.path() != QLatin1String(".") && m_usbDir.exists() ? m_usbDir.path() : QString();
    case WebuiCustomConfigFolder:
        return path->webuiCustomConfigPath();
    }
    LogFormatter(LogLevel::Error).log(Log::Global) << "No path defined for " << int(folderType);
    printAssertMsg("", "Could not find a path for given FolderType", __FILE__, __LINE__);
    return QString();
}

// Asks twice, first by the cleaned text and then with links resolved, and both must agree.
// "/data/img/../x" fails the first test for "/data/img"; a link inside "/data/img" that leads
// elsewhere passes the first and fails the second. An empty folder contains nothing. The parameter
// named path hides the object of that name which other methods use.
bool FileSystemUtility::isInFolder(QString const &path, QString const &folder)
{
    if (folder.isEmpty())
        return false;
    if (!continuesFolder(cleanAbsolutePath(path), cleanAbsolutePath(folder)))
        return false;
    return continuesFolder(resolvedPath(path), resolvedPath(folder));
}

// Appends inFile to outFile, opening both itself, so they must be passed closed. When a read or
// write fails midway, the chunks already appended stay in outFile.
bool FileSystemUtility::mergeFiles(QFile &outFile, QFile &inFile)
{
    if (!outFile.open(QIODevice::WriteOnly | QIODevice::Append) || !inFile.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed on merging file " << inFile.fileName() << "with" << outFile.fileName();
        outFile.close();
        return false;
    }
    QByteArray buffer(int(c_chunkSize), Qt::Uninitialized);
    for (;;) {
        qint64 const read = inFile.read(buffer.data(), c_chunkSize);
        if (read < 0) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Failed reading" << inFile.fileName() << inFile.errorString();
            outFile.close();
            return false;
        }
        if (read == 0)
            break;
        // QFile buffers what it writes, so a full disk may show only at the flush; checking both
        // reports it at the chunk where it happens.
        if (outFile.write(buffer.constData(), read) != read || !outFile.flush()) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Failed writing" << outFile.fileName() << outFile.errorString();
            outFile.close();
            return false;
        }
    }
    outFile.close();
    return true;
}

// Copies size bytes from offset into a newly emptied outFile; a size of 0 means up to the end.
// From a file of 2500000 bytes with offset 1000000 and size 0, 1500000 bytes remain and go over as
// chunks of 1048576 and 451424.
bool FileSystemUtility::substractFile(QFile &inFile, QFile &outFile, qint64 offset, qint64 size)
{
    if (!inFile.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << QStringLiteral("Failed opening %1").arg(inFile.fileName());
        return false;
    }
    if (!outFile.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << QStringLiteral("Failed opening %1").arg(outFile.fileName());
        inFile.close();
        return false;
    }
    bool succeeded = true;
    if (offset < 0 || !inFile.seek(offset)) {
        printAssertMsg("inFile.seek(offset)",
            QStringLiteral("Failed on seek file %1 at pos : %2").arg(inFile.fileName()).arg(offset), __FILE__,
            __LINE__);
        succeeded = false;
    }
    // Never negative, so an offset behind the end leaves nothing to copy.
    qint64 remaining = std::max<qint64>(0, inFile.size() - offset);
    if (size != 0 && remaining > size)
        remaining = size;
    QByteArray buffer(int(c_chunkSize), Qt::Uninitialized);
    while (succeeded && remaining > 0) {
        qint64 const read = inFile.read(buffer.data(), std::min(remaining, c_chunkSize));
        if (read < 0) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Failed reading" << inFile.fileName() << inFile.errorString();
            succeeded = false;
        } else if (read == 0) {
            // The file ended earlier than its size promised; the loop stops without counting this
            // as a failure.
            break;
        } else if (outFile.write(buffer.constData(), read) != read || !outFile.flush()) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Failed writing" << outFile.fileName() << outFile.errorString();
            succeeded = false;
        } else {
            remaining -= read;
        }
    }
    inFile.close();
    outFile.close();
    return succeeded;
}

QString FileSystemUtility::readFirstLineOfFile(QString const &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line = file.readLine();
    file.close();
    // The text counts only up to its first zero byte, as a C string would.
    int const zero = line.indexOf('\0');
    if (zero >= 0)
        line.truncate(zero);
    return QString::fromUtf8(line).remove(QLatin1Char('\n'));
}

qint64 FileSystemUtility::getFileSize(QString const &filePath)
{
    QFile file(filePath);
    // -1 keeps a file that cannot be opened apart from an empty one of size 0.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

bool FileSystemUtility::fileExists(QString fileName) { return System::fileExists(fileName); }

bool FileSystemUtility::folderExists(QString folderPath) { return System::folderExists(folderPath); }

bool FileSystemUtility::filenameAlreadyExists(QString sourceFileName, QString destinationDirectory)
{
    // Joined without a separator, so the folder must end in a slash, as toLocalFolder() returns
    // it. From "/media/usb" and "a.png" the name tested would be "/media/usba.png".
    return System::fileExists(destinationDirectory + sourceFileName);
}

QString FileSystemUtility::getFilenameFromPath(QString path)
{
    return QUrl(path, QUrl::TolerantMode).fileName(QUrl::FullyDecoded);
}

QString FileSystemUtility::readFileToString(QString filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text;
    // The cut at a zero byte applies to each line, not to the whole file: reading goes on with the
    // next line, and the cut line loses its line end as well. Decoding line by line is sound
    // because no UTF-8 sequence contains a line feed byte.
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        int const zero = line.indexOf('\0');
        if (zero >= 0)
            line.truncate(zero);
        text += QString::fromUtf8(line);
    }
    file.close();
    return text;
}

QString FileSystemUtility::toLocalFolder(QUrl url) { return url.toLocalFile() + QLatin1Char('/'); }

namespace {

// Logs and asserts when the target lies outside its folder.
bool targetInFolder(char const *item, QString const &target, QString const &folder)
{
    if (FileSystemUtility::isInFolder(target, folder))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Global) << item << target << "is not in folder" << folder;
    printAssertMsg("isInFolder", "Folder is not right", __FILE__, __LINE__);
    return false;
}

} // namespace

// False has three causes: the target lies outside its folder, it exists already, or it could not
// be made. The call through this-> is needed because the parameter hides the method folderPath().
bool FileSystemUtility::createFolder(QString folderPath, FolderType folderType)
{
    if (!targetInFolder("Folder", folderPath, this->folderPath(folderType)))
        return false;
    if (QFileInfo::exists(folderPath))
        return false;
    bool const created = QDir().mkpath(folderPath);
    System::syncFileSystem();
    return created;
}

// Removes the folder with its whole content, so the check that it lies in the folder of the given
// type has to come first.
bool FileSystemUtility::deleteFolder(QString folderPath, FolderType folderType)
{
    if (!targetInFolder("Folder path", folderPath, this->folderPath(folderType)))
        return false;
    bool const removed = QDir(folderPath).removeRecursively();
    System::syncFileSystem();
    return removed;
}

bool FileSystemUtility::deleteFile(QString filePath, FolderType folderType)
{
    if (!targetInFolder("file path", filePath, folderPath(folderType)))
        return false;
    bool const removed = QFile::remove(filePath);
    System::syncFileSystem();
    return removed;
}

// ---- USB stick

QString FileSystemUtility::getUsbPath() const { return isLinux() ? linuxMountedUsbPath() : windowsTryMountUsb(); }

QString FileSystemUtility::linuxMountedUsbPath() const
{
    QByteArray output;
    WindowsTools::runProgramForOutput(
        QStringLiteral("mount"), { QStringLiteral("-t"), QStringLiteral("vfat") }, &output);
    QStringList folders;
    // Reads lines such as "/dev/sda1 on /media/my stick type vfat (rw)". The first word must
    // contain "sd", which leaves out card partitions named like "mmcblk0p1". The third word is
    // only "/media/my", so the folder is taken from there up to " type", giving "/media/my stick".
    for (QByteArray const &rawLine : outputLines(output)) {
        QString const line = QString::fromLocal8Bit(lineUpToZero(rawLine));
        QStringList const parts = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (parts.size() <= 3 || !parts.at(0).contains(QLatin1String("sd")))
            continue;
        QString folder = parts.at(2);
        if (line.contains(QLatin1String("type"))) {
            // The folder runs up to " type", so that a folder name with blanks stays whole.
            int const start = line.indexOf(parts.at(2));
            int const end = line.indexOf(QLatin1String(" type"), start);
            if (start >= 0 && end > start)
                folder = line.mid(start, end - start);
        }
        folders.append(folder);
    }
    QString const joined = folders.join(QLatin1Char('\n'));
    // Detection repeats within seconds, so the list is logged only when it differs from the last
    // one.
    if (joined != s_lastLoggedFatPartitions) {
        s_lastLoggedFatPartitions = joined;
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "fatPartitions :" << joined;
    }
    // With several matching partitions the one mounted last in the listing wins. The slash lets
    // file names be appended directly.
    return folders.isEmpty() ? QString() : folders.constLast() + QLatin1Char('/');
}

QString FileSystemUtility::windowsTryMountUsb() const
{
    QByteArray output;
    WindowsTools::runCommandForOutput(
        QStringLiteral("wmic logicaldisk where drivetype=2 get deviceid, freespace"), &output);
    // A row looks like "E:   15728640000": the first word is the drive and the free space the
    // number searched for, giving "E:/". The heading has no number, and a reader without a medium
    // shows no free space, so both are passed over, as is a drive with 0 bytes free.
    for (QByteArray const &rawLine : outputLines(output)) {
        QStringList const parts
            = QString::fromLocal8Bit(lineUpToZero(rawLine)).split(QLatin1Char(' '), Qt::KeepEmptyParts);
        for (QString const &part : parts) {
            bool isNumber = false;
            qulonglong const value = part.toULongLong(&isNumber);
            if (isNumber && value != 0)
                return parts.at(0) + QLatin1Char('/');
        }
    }
    // In debug mode the application's folder takes the place of a missing stick.
    if (gCoreEnv && gCoreEnv->isDebugMode() && path)
        return path->applicationPath();
    return QString();
}

bool FileSystemUtility::isUsbDeviceAvailable() const
{
    bool const exists = m_usbDir.exists();
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << exists;
    return m_usbDir.path() != QLatin1String(".") && exists;
}

bool FileSystemUtility::isPathMounted(QString const &path) const
{
    QByteArray output;
    WindowsTools::runProgramForOutput(
        QStringLiteral("mount"), { QStringLiteral("-t"), QStringLiteral("vfat") }, &output);
    // The whole output is split at blanks and one word must equal the path exactly, so
    // "/media/usb" matches but "/media/usb/" does not. Line breaks do not get in the way, because
    // the mount folder stands between blanks in the middle of its line.
    QStringList const parts = QString::fromLocal8Bit(lineUpToZero(output)).split(QLatin1Char(' '), Qt::KeepEmptyParts);
    return parts.contains(path);
}

// The one place that changes m_usbDir after construction. The new folder is stored before the two
// signals, so receivers that ask back already see it. Without a stick the detected path is ".",
// which equals the initial state and therefore signals nothing at start. After a removal the
// second signal carries ".".
void FileSystemUtility::updateUsbPath()
{
    QDir const detected(getUsbPath());
    if (detected.path() != s_lastLoggedUsbPath) {
        s_lastLoggedUsbPath = detected.path();
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << detected.path();
    }
    if (detected == m_usbDir)
        return;
    m_usbDir = detected;
    System::syncFileSystem();
    emit usbDeviceAvailableChanged(isUsbDeviceAvailable());
    emit usbImportExportPathChanged(m_usbDir.path());
}

// Each detection starts an external program, so the poll does it only while the technical
// interface is visible. Changes seen by the watcher do not pass through here.
void FileSystemUtility::updateUsbPathIfNeeded()
{
    if (gCoreEnv && gCoreEnv->isTechnicalUiVisible())
        updateUsbPath();
}

void FileSystemUtility::usbDirectoryChanged(QString path)
{
    // Waits half a second because a device can appear before its file system is mounted. Several
    // changes in a row queue several detections, of which those that find nothing new end early.
    if (path == m_usbWatchDir.path())
        QTimer::singleShot(500, this, &FileSystemUtility::updateUsbPath);
}

bool FileSystemUtility::ejectUsb()
{
    // The empty path "." exists too: without a stick the working folder must not be unmounted.
    if (m_usbDir.path() == QLatin1String(".") || !m_usbDir.exists()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "NO PATH VALID";
        return false;
    }
    // Only Linux needs an unmount here; elsewhere success is reported and the stored folder stays
    // as it is.
    if (!isLinux())
        return true;
    QStringList const arguments { m_usbDir.path() };
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << shownCommand(QStringLiteral("umount"), arguments);
    bool const ejected = WindowsTools::runProgram(QStringLiteral("umount"), arguments);
    if (ejected) {
        // The mount folder can still exist after the unmount, so the state is refreshed from the
        // mount table instead of by testing the folder.
        QTimer::singleShot(100, this, &FileSystemUtility::updateUsbPath);
    } else {
        //: Toast to inform the usb eject failed
        if (gCoreEnv)
            gCoreEnv->displayToast(tr("Failed to eject USB"));
    }
    return ejected;
}

// ---- Media

QList<FileSystemUtility::MediaFormat const *> FileSystemUtility::filteredVideoFormats(
    QList<MediaFormatCode> const &codes)
{
    QList<MediaFormat const *> formats;
    // The result follows the order of the table, not that of the codes. The loop must run by
    // reference: the pointers are kept in m_videoFormats and have to point into the static table,
    // not at a loop copy.
    for (MediaFormat const &format : m_availableVideoFormats) {
        if (codes.contains(format.code))
            formats.append(&format);
    }
    return formats;
}

QStringList FileSystemUtility::mediaFileFilters(MediaFileType mediaFileType) const
{
    switch (mediaFileType) {
    case ImageFile:
        return supportedImageFiles();
    case VideoFile:
        return supportedVideoFiles();
    }
    return QStringList();
}

QString FileSystemUtility::supportedVideoFormatsInfo()
{
    QString descriptions;
    for (MediaFormat const *format : qAsConst(m_videoFormats)) {
        if (format->description[0] != '\0')
            descriptions += QLatin1Char('\n') + tr(format->description);
    }
    return tr("Supported video formats (all 25 FPS): %1").arg(descriptions);
}

QString FileSystemUtility::supportedImageFormatsInfo()
{
    QString patterns;
    for (QString const &pattern : m_supportedImageFiles) {
        if (!pattern.isEmpty())
            patterns += tr(pattern.toUtf8().constData()) + QLatin1Char(' ');
    }
    return tr("Supported images formats: \n %1").arg(patterns);
}

// Copies one file only when source and destination lie in the folders named for them. Any failure
// gives false; by then an earlier file at the destination has already been removed.
bool FileSystemUtility::verifiedCopy(
    QString const &source, QString const &destination, QString const &sourceFolder, QString const &destinationFolder)
{
    if (!isInFolder(source, sourceFolder) || !isInFolder(destination, destinationFolder))
        return false;
    // QFile::copy() does not overwrite, so an existing destination has to go first.
    if (QFileInfo::exists(destination)) {
        QFile::remove(destination);
        System::syncFileSystem();
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << "verifiedCopy : opening";
    QFile sourceFile(source);
    if (!sourceFile.open(QIODevice::ReadOnly))
        return false;
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << QStringLiteral("verifiedCopy : copying source:") + source + QStringLiteral(" dest:") + destination;
    if (!sourceFile.copy(destination)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << sourceFile.errorString();
        return false;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << "verifiedCopy : syncing";
    QFile destinationFile(destination);
    // The copied data may still sit in the system's cache, so success is reported only after the
    // sync has worked too.
    if (!System::syncFile(destinationFile)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "verifiedCopy : can't sync" << destination;
        return false;
    }
    return true;
}

bool FileSystemUtility::fileCopy(
    QString const &source, QString const &destination, bool isImport, QString const &machineFolder)
{
    // One side of the copy is always the stick and the other the given machine folder; isImport
    // only sets the direction. A copy between two machine folders is refused, and so is any copy
    // while no stick is known.
    QString const usbFolder = folderPath(USBFolder);
    return isImport ? verifiedCopy(source, destination, usbFolder, machineFolder)
                    : verifiedCopy(source, destination, machineFolder, usbFolder);
}

bool FileSystemUtility::imageCopy(QString const &source, QString const &destination, bool isImport)
{
    LogFormatter(LogLevel::Info).log(Log::Global) << "fileCopy";
    bool const copied = fileCopy(source, destination, isImport, folderPath(ImageFolder));
    LogFormatter(LogLevel::Info).log(Log::Global) << "syncFileSystem";
    System::syncFileSystem();
    return copied;
}

bool FileSystemUtility::videoCopy(QString const &source, QString const &destination, bool isImport, bool removeAudio)
{
    QFileInfo const destinationInfo(destination);
    // Blanks in the name become underscores, so "my film.mp4" is stored as "my_film.mp4". Code
    // that looks for the copy later must expect the changed name.
    QString const name = destinationInfo.fileName().replace(QLatin1Char(' '), QLatin1Char('_'));
    QString const target = destinationInfo.path() + QLatin1Char('/') + name;
    if (!fileCopy(source, target, isImport, folderPath(VideoFolder)))
        return false;
    System::syncFileSystem();
    if (!removeAudio)
        return true;

    // "tmp" before the extension, or at the end of a name without one: never the copy's own name.
    int const dot = name.lastIndexOf(QLatin1Char('.'));
    // "my_film.mp4" gives "my_filmtmp.mp4". The extension stays at the end because ffmpeg chooses
    // the container format by it.
    QString const tmpName
        = dot < 0 ? name + QStringLiteral("tmp") : name.left(dot) + QStringLiteral("tmp") + name.mid(dot);
    QString const temporary
        = QFileInfo(QString(destinationInfo.path() + QLatin1Char('/') + tmpName).remove(QStringLiteral("file://")))
              .absoluteFilePath();
    QString const input = QFileInfo(QString(target).remove(QStringLiteral("file://"))).absoluteFilePath();
    // The video stream is copied without encoding it again, "-an" drops the audio, and "-y"
    // overwrites a temporary file left from an earlier run, where ffmpeg would otherwise ask.
    bool const converted = WindowsTools::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-i"), input, QStringLiteral("-c:v"), QStringLiteral("copy"), QStringLiteral("-an"),
            QStringLiteral("-y"), temporary });
    // Both the program's result and the file itself are checked. On failure the temporary file is
    // removed and the copy with its sound stays in place, although the result is false.
    if (!converted || !QFileInfo(temporary).isFile()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Audio removal failed for" << input;
        QFile::remove(temporary);
        return false;
    }
#ifdef OS_WINDOWS
    // QFile::rename() does not replace an existing file, so the copy is deleted first.
    bool const replaced = deleteFile(input, VideoFolder) && QFile::rename(temporary, input);
#else
    // One rename replaces the copy: it keeps either its audio or none, never half a file.
    bool const replaced
        = std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(input).constData()) == 0;
#endif
    if (!replaced) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed to replace" << input << "by" << temporary;
        QFile::remove(temporary);
        return false;
    }
    System::syncFileSystem();
    return true;
}

// Sends a file down the image or the video path. Sound is removed only when isImport is true and
// the machine is not a Tamber; exports keep it.
bool FileSystemUtility::mediaFileCopy(
    QString sourcePath, QString destinationPath, bool isImport, MediaFileType mediaFileType)
{
    switch (mediaFileType) {
    case ImageFile:
        return imageCopy(sourcePath, destinationPath, isImport);
    case VideoFile: {
        // The audio track goes only from videos coming into the machine.
        return videoCopy(sourcePath, destinationPath, isImport, isImport && !isTamber());
    }
    }
    LogFormatter(LogLevel::Error).log(Log::Global)
        << Q_FUNC_INFO << "Not supported media file type: " << int(mediaFileType);
    printAssertMsg("", "Not supported MediaFileType", __FILE__, __LINE__);
    return false;
}

bool FileSystemUtility::copyMediaDirectory(
    QString sourcePath, QString destinationPath, bool isImport, MediaFileType mediaFileType)
{
    QFileInfo const sourceInfo(sourcePath);
    if (!sourceInfo.isDir()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "No source directory: " << sourcePath;
        return false;
    }
    QDir const sourceRoot(sourceInfo.absoluteFilePath());
    if (destinationPath.startsWith(QLatin1String("file://")))
        destinationPath.remove(0, 7);
    QDir const destination(destinationPath);
    if (!destination.exists())
        QDir().mkpath(destinationPath);

    QDirIterator files(sourceRoot.path(), mediaFileFilters(mediaFileType), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFileInfo const file(files.next());
        // Keeps the folder structure: with the root "/usb/films", the file
        // "/usb/films/summer/a.mp4" has the relative folder "summer" and goes to "summer/a.mp4"
        // below the destination. A file directly in the root gives ".". Subfolders without a
        // matching file are not created.
        QString const relative = sourceRoot.relativeFilePath(file.absolutePath());
        QString target;
        if (relative == QLatin1String(".")) {
            target = destination.path() + QLatin1Char('/') + file.fileName();
        } else {
            QDir().mkpath(destination.path() + QLatin1Char('/') + relative);
            target = destination.path() + QLatin1Char('/') + relative + QLatin1Char('/') + file.fileName();
        }
        // The first failure ends the run; files copied before it stay at the destination.
        if (!mediaFileCopy(file.filePath(), target, isImport, mediaFileType)) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Failed to copy " << file.filePath() << " into " << target;
            return false;
        }
    }
    return true;
}

bool FileSystemUtility::translationCopy(QString sourcePath, QString destinationPath, bool isImport)
{
    return fileCopy(sourcePath, destinationPath, isImport, path->translationsPath());
}

bool FileSystemUtility::simulatorScriptsCopy(QString sourcePath, QString destinationPath, bool isImport)
{
    return fileCopy(sourcePath, destinationPath, isImport, folderPath(SimulatorFolder));
}

bool FileSystemUtility::copyWebuiCustomConfigFile(QString sourcePath, QString destinationPath, bool isImport)
{
    if (!fileCopy(sourcePath, destinationPath, isImport, folderPath(WebuiCustomConfigFolder)))
        return false;
    // Works on the copy, in both directions, so the source keeps its id. A failure here is logged
    // but does not change the result, which speaks for the copy alone.
    if (!removeConnectivityIdFromJson(destinationPath))
        LogFormatter(LogLevel::Error).log(Log::Global)
            << "Can't remove connectivityId from Json file :" << destinationPath;
    return true;
}

bool FileSystemUtility::removeConnectivityIdFromJson(QString const &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "Can't open file in read only " << filePath;
        return false;
    }
    QJsonDocument document = JsonText::parse(file.readAll());
    file.close();
    QString const key = QStringLiteral("connectivityId");
    // Text that is not a JSON object, or has no such key at its top level, is left untouched and
    // counts as success. Nested objects are not searched.
    if (!document.isObject() || !document.object().contains(key))
        return true;
    QJsonObject object = document.object();
    object.remove(key);
    document.setObject(object);
    // The file is replaced only at commit(), so an error before that leaves the former content in
    // place.
    QSaveFile output(filePath);
    if (!output.open(QIODevice::WriteOnly)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "Can't open file in write only " << filePath;
        return false;
    }
    QByteArray const json = document.toJson(QJsonDocument::Indented);
    if (output.write(json) != json.size() || !output.commit()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "Can't write file " << filePath << output.errorString();
        return false;
    }
    return true;
}

bool FileSystemUtility::copyFilesInFolder(QString const &sourceFolder, QString const &destinationFolder, bool recursive)
{
    QDir const destination(destinationFolder);
    if (!destination.exists())
        QDir().mkpath(destinationFolder);
    // The dot entries must stay out, or the recursion would enter the same folder and its parent
    // again. Hidden files are not listed either, since the filter does not ask for them. The list
    // is complete before the first copy, so new files do not change it.
    QFileInfoList const entries
        = QDir(sourceFolder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (QFileInfo const &entry : entries) {
        if (entry.isDir()) {
            // Without recursion, subfolders are skipped silently. With it, a failure deep inside
            // travels up and ends the whole copy.
            if (recursive
                && !copyFilesInFolder(
                    entry.filePath(), destination.filePath(entry.fileName()) + QLatin1Char('/'), true))
                return false;
            continue;
        }
        QString const target = destination.filePath(entry.fileName());
        // A file of the same name is replaced; other files already in the destination stay.
        if (QFileInfo::exists(target))
            QFile::remove(target);
        QFile file(entry.filePath());
        if (!file.copy(target)) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << "Failed to copy file : " << entry.fileName() << " to " << target;
            LogFormatter(LogLevel::Error).log(Log::Global) << "   ERROR : " << file.errorString();
            return false;
        }
    }
    return true;
}

// ---- Archives

int FileSystemUtility::archiveTimeLimit() { return s_archiveTimeLimitMs; }

// Applies to the whole process: each later run through runArchiver() reads it. It is atomic, so it
// may be set while another thread is archiving.
void FileSystemUtility::setArchiveTimeLimit(int milliseconds) { s_archiveTimeLimitMs = milliseconds; }

bool FileSystemUtility::createArchive(
    QStringList const &paths, QString const &archivePath, QString const &workingFolder, QString const &excludePattern)
{
#ifdef OS_WINDOWS
    QString const program = archiver();
    QStringList arguments { QStringLiteral("a"), QStringLiteral("-ttar") };
    if (!excludePattern.isEmpty())
        arguments << QStringLiteral("-xr!") + excludePattern;
    // The program runs in the working folder, and a relative archive name is resolved against that
    // folder too: "b.tar" with "/data" gives "/data/b.tar". An absolute name stays as it is.
    arguments << QStringLiteral("--") << QDir::toNativeSeparators(QDir(workingFolder).absoluteFilePath(archivePath));
    for (QString const &listed : paths)
        arguments << QDir::toNativeSeparators(listed);
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "launching cmd:" << shownCommand(program, arguments);
    bool const created = WindowsTools::runProgram(program, arguments, workingFolder);
#else
    QString const program = archiver();
    // The names follow "--", so that none reads as a switch; "-C" stands for running in the working folder.
    QStringList arguments { QStringLiteral("-c"), QStringLiteral("-f"),
        QDir(workingFolder).absoluteFilePath(archivePath) };
    if (!excludePattern.isEmpty())
        arguments << QStringLiteral("--exclude=") + excludePattern;
    if (!workingFolder.isEmpty())
        arguments << QStringLiteral("-C") << workingFolder;
    arguments << QStringLiteral("--") << paths;
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "launching cmd:" << shownCommand(program, arguments);
    QByteArray output;
    bool const created = runArchiver(arguments, &output);
#endif
    if (!created) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed to create archive with commands: " << shownCommand(program, arguments);
    }
    return created;
}

bool FileSystemUtility::createArchive(
    QList<ArchiveSource> const &sources, QString const &archivePath, QString const &excludePattern)
{
    QString const program = archiver();
    // Resolved against the process's own folder, unlike in the other overload, because here each
    // source brings a different working folder.
    QString const archive = QFileInfo(archivePath).absoluteFilePath();
#ifdef OS_WINDOWS
    // 7-Zip adds to an existing archive: one run per folder.
    for (ArchiveSource const &source : sources) {
        QStringList arguments { QStringLiteral("a"), QStringLiteral("-ttar") };
        if (!excludePattern.isEmpty())
            arguments << QStringLiteral("-xr!") + excludePattern;
        arguments << QStringLiteral("--") << QDir::toNativeSeparators(archive);
        for (QString const &listed : source.paths)
            arguments << QDir::toNativeSeparators(listed);
        LogFormatter(LogLevel::Info).log(Log::Global)
            << Q_FUNC_INFO << "launching cmd:" << shownCommand(program, arguments);
        // The first folder that fails ends the loop, and the archive keeps what the earlier runs
        // added.
        if (!WindowsTools::runProgram(program, arguments, source.workingFolder)) {
            LogFormatter(LogLevel::Error).log(Log::Global)
                << Q_FUNC_INFO << "Failed to create archive with commands: " << shownCommand(program, arguments);
            return false;
        }
    }
    return true;
#else
    // "-C" applies to the names after it; "--add-file" keeps a name that begins with a dash a name.
    QStringList arguments { QStringLiteral("-c"), QStringLiteral("-f"), archive };
    if (!excludePattern.isEmpty())
        arguments << QStringLiteral("--exclude=") + excludePattern;
    // Two sources yield "-C /data --add-file=a -C /etc --add-file=b". tar takes a relative "-C"
    // from the folder set by the previous one, so absolute working folders keep the sources
    // independent of each other.
    for (ArchiveSource const &source : sources) {
        arguments << QStringLiteral("-C") << source.workingFolder;
        for (QString const &listed : source.paths)
            arguments << QStringLiteral("--add-file=") + listed;
    }
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "launching cmd:" << shownCommand(program, arguments);
    QByteArray output;
    bool const created = runArchiver(arguments, &output);
    if (!created) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed to create archive with commands: " << shownCommand(program, arguments);
    }
    return created;
#endif
}

bool FileSystemUtility::isArchiveListingSafe(
    QList<QByteArray> const &names, QList<QByteArray> const &details, qint64 *listedSize, QString *refusedMember)
{
    // Returns false in any case, so a check can name the member and leave in one statement.
    auto refuse = [refusedMember](QString const &member) {
        if (refusedMember)
            *refusedMember = member;
        return false;
    };
    // Entry i of both lists has to describe the same member. With different counts that pairing
    // cannot be trusted, so the archive is refused as a whole.
    if (names.size() != details.size())
        return refuse(QStringLiteral("listing does not match"));
    qint64 total = 0;
    for (int i = 0; i < names.size(); ++i) {
        QString const name = QString::fromLocal8Bit(names.at(i));
        QByteArray const detail = details.at(i);
        // The first letter of a verbose line is the member's type: '-' a file, 'd' a folder.
        char const type = detail.isEmpty() ? '?' : detail.at(0);
        // Links, devices and other special members are refused by their type letter, and an empty
        // line gets "?" and fails as well.
        if ((type != '-' && type != 'd') || !isSafeMemberName(name))
            return refuse(name);
        // "-rw-r--r-- 0/0 1234 2026-12-31 07:00 name": the size is the third column.
        QList<QByteArray> const columns = detail.simplified().split(' ');
        bool isNumber = false;
        // value() returns an empty text for a missing column, which is not a number and is refused
        // below. simplified() first reduces the padding between columns to single blanks, so the
        // index stays right for sizes of any width.
        qint64 const size = columns.value(2).toLongLong(&isNumber);
        if (!isNumber || size < 0)
            return refuse(name);
        total = saturatedSum(total, size);
    }
    // Written only after the whole list has passed; on a refusal the caller's value is unchanged.
    if (listedSize)
        *listedSize = total;
    return true;
}

bool FileSystemUtility::extractFromArchive(QString const &archiveName, QString const &destinationFolder)
{
    // A negative maximum switches the size check off.
    return extractFromArchive(archiveName, destinationFolder, -1);
}

bool FileSystemUtility::extractFromArchive(
    QString const &archiveName, QString const &destinationFolder, qint64 maximumSize)
{
    // Absolute, so that an archive named "-" is never read from the standard input.
    QString const archivePath = QFileInfo(archiveName).absoluteFilePath();
    qint64 listedSize = 0;
    bool extracted = archiveMembersAreSafe(archivePath, &listedSize);
    // The sum comes from the listing, so an archive that is too large is refused before anything
    // is written. Equal is still accepted: 500 listed bytes fit a maximum of 500.
    if (extracted && maximumSize >= 0 && listedSize > maximumSize) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << "static bool FileSystemUtility::extractFromArchive(const QString&, const QString&, qint64)"
            << "Refused archive" << archivePath << "listed size:" << QString::number(listedSize)
            << "space:" << QString::number(maximumSize);
        extracted = false;
    }
    if (extracted) {
#ifdef OS_WINDOWS
        QString const program = archiver();
        QStringList const arguments { QStringLiteral("x"), QStringLiteral("-y"), QDir::toNativeSeparators(archivePath),
            QStringLiteral("-o") + QDir::toNativeSeparators(destinationFolder) };
#else
        QString const program = archiver();
        // tar changes into the folder given with "-C" and fails when it does not exist.
        QDir().mkpath(destinationFolder);
        // Owners and permissions of the archive are not taken over, also when running as root.
        QStringList const arguments { QStringLiteral("-x"), QStringLiteral("-f"), archivePath,
            QStringLiteral("--no-same-owner"), QStringLiteral("--no-same-permissions"), QStringLiteral("-C"),
            destinationFolder };
#endif
        LogFormatter(LogLevel::Debug).log(Log::Global)
            << Q_FUNC_INFO << "Executing command: " << shownCommand(program, arguments);
        QByteArray output;
        // A run that fails or exceeds the time limit can leave files already unpacked in the
        // destination.
        extracted = runArchiver(arguments, &output);
    }
    if (!extracted) {
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO
            << "Failed to uncompress tar!\nOn Windows check if 7z.exe is in Path Variable and if it runs as admin";
    }
    return extracted;
}

// ---- Disk space

qint64 FileSystemUtility::parseDfOutput(QByteArray const &output, bool *ok)
{
    int const zero = output.indexOf('\0');
    QStringList const lines = QString::fromLatin1(zero >= 0 ? output.left(zero) : output).split(QLatin1Char('\n'));
    QRegularExpression const blanks(QStringLiteral("\\s+"));
    bool parsed = false;
    qint64 available = 0;
    // The first line is the heading and the second holds the numbers: "/dev/sda1 1000 400 600 40%
    // /data" has 600 in field 3, and 600 blocks of 1024 bytes give 614400. A wrapped entry is
    // joined with its next line first, after which the fields sit in the same places.
    if (lines.size() >= 2) {
        QString line = lines.at(1);
        // A long device name on a line of its own: its numbers follow on the next line.
        if (lines.size() >= 3 && !line.trimmed().isEmpty() && !line.trimmed().contains(blanks))
            line += QLatin1Char(' ') + lines.at(2);
        QStringList const fields = line.split(blanks, Qt::KeepEmptyParts);
        if (fields.size() > 3)
            available = fields.at(3).toLongLong(&parsed);
    }
    // The result is 0 both for a full disk and for unreadable output; only ok tells them apart.
    if (ok)
        *ok = parsed;
    return parsed ? available * 1024 : 0;
}

qlonglong FileSystemUtility::getRemainingDiskSpaceForPath(QString path)
{
    // df is used on Linux only. Elsewhere the space counts as unlimited, so the checks built on
    // this value are not a real measurement there.
    if (!isLinux())
        return c_unlimitedDiskSpace;
    QByteArray output;
    WindowsTools::runProgramForOutput(
        QStringLiteral("df"), { QStringLiteral("-k"), QStringLiteral("--"), path }, &output);
    bool parsed = false;
    qint64 const available = parseDfOutput(output, &parsed);
    // Unreadable output is logged and leaves 0, which the callers treat as a disk without room.
    if (!parsed)
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Error parsing df command";
    return available;
}

qint64 FileSystemUtility::getTotalFileAndDirSize(QStringList const &paths, QStringList const &nameFilters)
{
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << QStringLiteral("called for dirs and files:\n") + paths.join(QStringLiteral("\n "));
    qint64 total = 0;
    for (QString const &listed : paths) {
        QFileInfo const info(listed);
        if (info.isDir()) {
            // The name filters apply only to files found inside a listed folder, at any depth; a
            // file listed by itself always counts. A path that does not exist adds nothing.
            QDirIterator files(listed, nameFilters, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                files.next();
                total += files.fileInfo().size();
            }
        } else if (info.exists()) {
            total += info.size();
        }
    }
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "Total byte after parsing is:" << QString::number(total) << "bytes";
    return total;
}

// The number of bytes that must stay free after a copy: one threshold for the video folder,
// another for the stick, and 0 for any other destination, the image folder included.
qint64 FileSystemUtility::remainingDiskSpaceMargin(QString const &destinationPath) const
{
    if (isInFolder(destinationPath, path->videosFolderPath()))
        return m_MachineRemainingDiskSpaceThreshold;
    if (isInFolder(destinationPath, folderPath(USBFolder)))
        return m_USBRemainingDiskSpaceThreshold;
    return 0;
}

bool FileSystemUtility::isRemainingDiskSpaceEnoughForFile(QString filePath, QString destinationPath)
{
    qint64 const margin = remainingDiskSpaceMargin(destinationPath);
    qint64 const available = getRemainingDiskSpaceForPath(destinationPath);
    // With 900 bytes free and a margin of 500, a file of 300 leaves 600 and fits, while one of 450
    // leaves 450 and does not. Leaving exactly the margin is enough.
    return available - getFileSize(filePath) >= margin;
}

bool FileSystemUtility::isRemainingDiskSpaceEnoughForDirectory(
    QString directoryPath, QString destinationPath, MediaFileType mediaFileType)
{
    qint64 const margin = remainingDiskSpaceMargin(destinationPath);
    qint64 const available = getRemainingDiskSpaceForPath(destinationPath);
    // Counts the files that copyMediaDirectory() would pick, using the same filters, so other
    // files in the folder do not affect the answer.
    return available - getTotalFileAndDirSize({ directoryPath }, mediaFileFilters(mediaFileType)) >= margin;
}

bool FileSystemUtility::directorySizeOverWarningLimit(QString directoryPath, MediaFileType mediaFileType)
{
    return getTotalFileAndDirSize({ directoryPath }, mediaFileFilters(mediaFileType)) > m_FileSizeWarningLimit;
}

bool FileSystemUtility::isFileSizeOverWarningLimit(QString filePath)
{
    qint64 const size = getFileSize(filePath);
    // A file that cannot be opened has no size to judge, so it is logged and gives no warning.
    if (size == -1) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "Could not open file" << filePath;
        printAssertMsg("", "Could not open file", __FILE__, __LINE__);
        return false;
    }
    return size > m_FileSizeWarningLimit;
}

// Narrowed to int, so the limit must not exceed 2147483647 bytes.
int FileSystemUtility::VideoFileSizeWarningLimit() { return int(m_FileSizeWarningLimit); }
