#include "RotatingLogFile.h"

#include "Log.h"
#include "LogFormatter.h"
#include "LogRenderer.h"
#include "WindowsTools.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

QString const s_archiveSuffix = QStringLiteral(".tar.gz");

} // namespace

RotatingLogFile::RotatingLogFile(RotatingLogFileConfiguration const &configuration, QObject *parent)
    : QObject(parent)
    , maximumSize(static_cast<qint64>(static_cast<double>(configuration.maximumSizeMiB) * 1024.0 * 1024.0))
    , secondaryFilesCount(configuration.secondaryFilesCount)
    , m_compress(configuration.compressSecondaryFiles)
{
    connect(this, &RotatingLogFile::workCompleted, this, &RotatingLogFile::onWorkCompleted);
}

RotatingLogFile::~RotatingLogFile()
{
    if (file.isOpen())
        file.close();
}

void RotatingLogFile::setMaximumSizeMiB(double mib) { maximumSize = static_cast<qint64>(mib * 1024.0 * 1024.0); }

void RotatingLogFile::enableDeletedFilesStorage(bool enable) { m_deletedFilesStorage = enable; }

bool RotatingLogFile::setPrimaryFilename(QString const &name)
{
    QMutexLocker locker(&mutex);
    if (file.isOpen()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "File is already opened !";
        return false;
    }
    m_primaryFilename = name;
    file.setFileName(name);
    return true;
}

bool RotatingLogFile::openForAppend()
{
    QMutexLocker locker(&mutex);
    if (file.isOpen())
        return true;
    if (file.open(QIODevice::Append))
        return true;
    reportFailure(QStringLiteral("Cannot open \"%1\" for appending: %2").arg(file.fileName(), file.errorString()));
    return false;
}

QString RotatingLogFile::filename(int index) const
{
    if (m_primaryFilename.isEmpty() || index <= 0)
        return m_primaryFilename;
    return m_primaryFilename + QLatin1Char('.') + QString::number(index);
}

QStringList RotatingLogFile::filenames(Order order) const
{
    QStringList names;
    for (int index = 0; index <= secondaryFilesCount; ++index) {
        if (order == NewestFirst)
            names.append(filename(index));
        else
            names.prepend(filename(index));
    }
    return names;
}

QStringList RotatingLogFile::deletedFilenames(Order order)
{
    QStringList names;
    for (QString const &name : filenames(order))
        names.append(deletedFilename(name));
    return names;
}

QString RotatingLogFile::deletedFilename(QString const &name)
{
    QFileInfo const info(name);
    return info.absoluteDir().canonicalPath() + QLatin1Char('/') + info.baseName() + QStringLiteral("_deleted.")
        + info.completeSuffix();
}

bool RotatingLogFile::isReady()
{
    QMutexLocker locker(&mutex);
    return maximumSize > 0 && !m_primaryFilename.isEmpty() && file.isOpen();
}

bool RotatingLogFile::isLinux() const
{
#ifdef PLATFORM_BOARD
    return true;
#else
    return false;
#endif
}

qint64 RotatingLogFile::write(char const *data, qint64 length)
{
    QMutexLocker locker(&mutex);
    if (!isReady())
        return -1;
    rotateIfNeeded(length);
    if (!file.isOpen())
        return -1;
    qint64 const written = file.write(data, length);
    bool const stored = flushToDisk(m_syncEachWrite);
    if (written != length || !stored) {
        reportFailure(QStringLiteral("Cannot write to \"%1\": %2").arg(m_primaryFilename, file.errorString()));
        // Closing drops what the file object still buffers, so lines do not pile up in memory while the
        // disk stays full.
        file.close();
        file.open(QIODevice::Append);
        return -1;
    }
    m_failureReported = false;
    return written;
}

qint64 RotatingLogFile::write(char const *text) { return write(text, text ? static_cast<qint64>(qstrlen(text)) : 0); }

qint64 RotatingLogFile::write(QByteArray const &data) { return write(data.constData(), data.size()); }

bool RotatingLogFile::rotateIfNeeded(qint64 length)
{
    QMutexLocker locker(&mutex);
    if (file.size() + length <= maximumSize)
        return true;
    file.close();
    if (secondaryFilesCount <= 0) {
        // Without secondary files the old content is dropped, so the file stays within its limit.
        QFile::remove(m_primaryFilename);
    } else {
        QString const suffix = m_compress ? s_archiveSuffix : QString();
        QFile::remove(filename(secondaryFilesCount) + suffix);
        for (int target = secondaryFilesCount; target > 1; --target) {
            QFile::remove(filename(target) + suffix);
            QFile::rename(filename(target - 1) + suffix, filename(target) + suffix);
        }
        // With compression P.1 only exists while it is being archived, or after a failed archiving.
        QFile::remove(filename(1));
        QFile::rename(m_primaryFilename, filename(1));
        if (m_compress)
            compressFile(filename(1), this);
    }
    file.setFileName(m_primaryFilename);
    openForAppend();
    return true;
}

void RotatingLogFile::sync()
{
    QMutexLocker locker(&mutex);
    flushToDisk();
}

void RotatingLogFile::onDataWritten()
{
    QMutexLocker locker(&mutex);
    flushToDisk();
}

bool RotatingLogFile::flushToDisk(bool toDisk)
{
    if (!file.isOpen())
        return true;
    if (!file.flush())
        return false;
    if (!toDisk)
        return true;
    // Down to the disk, so that a power cut loses at most the line being written.
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0 || errno == EBADF;
#else
    return ::fdatasync(file.handle()) == 0 || errno == EINVAL || errno == EROFS;
#endif
}

void RotatingLogFile::reportFailure(QString const &what)
{
    // Straight to the console: the log files themselves may be what fails. Once per run of failures.
    if (m_failureReported)
        return;
    m_failureReported = true;
    QByteArray const line
        = LogRenderer::formattedMessage(LogLevel::Error, QStringLiteral("RotatingLogFile : ") + what).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

bool RotatingLogFile::deleteFile()
{
    QMutexLocker locker(&mutex);
    if (file.isOpen()) {
        file.flush();
        file.close();
    }
    if (m_primaryFilename.isEmpty())
        return true;
    bool deleted = true;
    QStringList const names = filenames(NewestFirst);
    QStringList const deletedNames = deletedFilenames(NewestFirst);
    if (m_deletedFilesStorage) {
        // An earlier set-aside that stays only blocks the rename below, which reports it.
        for (QString const &name : deletedNames) {
            if (QFile::exists(name))
                QFile::remove(name);
        }
        for (int i = 0; i < names.size(); ++i) {
            if (QFile::exists(names.at(i)) && !QFile::rename(names.at(i), deletedNames.at(i)))
                deleted = false;
        }
    } else {
        for (QString const &name : names) {
            if (QFile::exists(name) && !QFile::remove(name))
                deleted = false;
        }
    }
    file.setFileName(m_primaryFilename);
    openForAppend();
    return deleted;
}

bool RotatingLogFile::deleteFileByName(QString const &path)
{
    QMutexLocker locker(&mutex);
    if (!QFile::exists(path))
        return false;
    return QFile::remove(path);
}

QStringList RotatingLogFile::getLogLines(QString path)
{
    QFile input(path);
    if (!input.exists() || !input.open(QIODevice::ReadOnly))
        return QStringList();
    QByteArray const bytes = input.read(input.size());
    input.close();
    static QRegularExpression const s_breaks(QStringLiteral("[\\x{0}\\n]+"));
    return QString::fromUtf8(bytes.constData(), bytes.size()).trimmed().split(s_breaks);
}

QString RotatingLogFile::totalContent(Order order)
{
    QMutexLocker locker(&mutex);
    if (!isReady())
        return QString();
    QStringList names = filenames(order);
    if (!names.contains(m_primaryFilename))
        names.append(m_primaryFilename);
    QString content;
    for (QString const &name : qAsConst(names)) {
        QStringList lines = getLogLines(name);
        if (lines.isEmpty())
            continue;
        if (order == NewestFirst)
            std::reverse(lines.begin(), lines.end());
        content += lines.join(QLatin1Char('\n'));
        content += QLatin1Char('\n');
    }
    return content;
}

QString RotatingLogFile::pageContent(unsigned pageIndex, unsigned pageSize, Order order)
{
    QMutexLocker locker(&mutex);
    if (!isReady())
        return QString();
    unsigned const first = pageIndex * pageSize;
    unsigned const last = first + pageSize - 1u;
    QStringList page;
    unsigned seen = 0;
    for (QString const &name : filenames(order)) {
        QStringList lines = getLogLines(name);
        if (order == NewestFirst)
            std::reverse(lines.begin(), lines.end());
        for (int i = 0; i < lines.size(); ++i) {
            unsigned const number = seen + static_cast<unsigned>(i);
            if (number >= first && number <= last)
                page.append(lines.at(i));
        }
        seen += static_cast<unsigned>(lines.size());
        if (seen > last)
            break;
    }
    return page.join(QLatin1Char('\n'));
}

void RotatingLogFile::compressFile(QString const &path, RotatingLogFile *owner)
{
    QString const archive = owner->filename(0) + QStringLiteral(".1") + s_archiveSuffix;
    QFileInfo const info(path);
    QString const folder = info.path();
    QString const name = info.fileName();
    // Program and argument list: no shell sees the file names.
    bool const compressed = WindowsTools::runProgram(
        QStringLiteral("tar"), { QStringLiteral("-C"), folder, QStringLiteral("-zcvf"), archive, name });
    if (compressed) {
        emit owner->workCompleted(path);
    } else {
        emit owner->workCompleted(QString());
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Failed to compress " << path;
    }
}

void RotatingLogFile::onWorkCompleted(QString const &path)
{
    if (path.isEmpty())
        return;
    if (!deleteFileByName(path))
        LogFormatter(LogLevel::Error).log(Log::Global)
            << Q_FUNC_INFO << "Failed to delete file after compression" << path;
}
