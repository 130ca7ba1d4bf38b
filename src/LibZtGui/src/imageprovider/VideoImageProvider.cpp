/*
 * Turns a video id into the pixmap of the PNG stored beside it. The id is first mapped to a file
 * path confined to the resources folder; the file is then read and decoded, and a refused or
 * unreadable path ends in a transparent placeholder.
 */
#include "imageprovider/VideoImageProvider.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

namespace {

// The preview file of the id, empty when the id or the file leaves the resources folder.
QString previewFile(QString const &id)
{
    QString relative = id;
    relative.replace(QStringLiteral(".mp4"), QStringLiteral(".png"));
    relative.replace(QStringLiteral(".mov"), QStringLiteral(".png"));
    if (QDir::isAbsolutePath(relative) || relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    QString const folder = Path::instance()->resFolderPath();
    // No separator is added here, so the folder path has to end in one.
    QString const file = folder + relative;
    // Canonical paths have symbolic links and dots resolved, so a link inside the folder that
    // points elsewhere is caught too. The slash added below keeps a sibling such as /res2 from
    // passing as /res.
    QString const canonicalFolder = QFileInfo(folder).canonicalFilePath();
    QString const canonicalFile = QFileInfo(file).canonicalFilePath();
    // A missing file has no canonical path; opening it fails below anyway.
    if (!canonicalFile.isEmpty()
        && (canonicalFolder.isEmpty() || !canonicalFile.startsWith(canonicalFolder + QLatin1Char('/'))))
        return QString();
    return file;
}

} // namespace

VideoImageProvider::VideoImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
{
}

QPixmap VideoImageProvider::requestPixmap(QString const &id, QSize *size, QSize const &requestedSize)
{
    Q_UNUSED(size)
    Q_UNUSED(requestedSize)
    QString const name = previewFile(id);
    if (name.isEmpty())
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << ": Preview outside the resources folder refused:" << id;
    QFile file(name);
    if (!name.isEmpty() && file.open(QIODevice::ReadOnly)) {
        QPixmap preview;
        preview.loadFromData(file.readAll());
        return preview;
    }
    QPixmap missing(160, 80);
    missing.fill(Qt::transparent);
    return missing;
}
