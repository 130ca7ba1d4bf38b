#include "database/ImageFileSource.h"

#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"

#include "ImageValidator.h"
#include "Path.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// A path below the folder, both canonical.
bool liesUnder(QString const &canonicalFile, QString const &root)
{
    QString const canonicalRoot = QFileInfo(root).canonicalFilePath();
    if (canonicalRoot.isEmpty())
        return false;
    QString const prefix = canonicalRoot.endsWith(QLatin1Char('/')) ? canonicalRoot : canonicalRoot + QLatin1Char('/');
    return canonicalFile.startsWith(prefix);
}

bool readResource(QString const &address, QByteArray *content, QString *reason)
{
    ImageValidator validator;
    if (validator.validatedUrl(address).isEmpty()) {
        *reason = QStringLiteral("no such resource");
        return false;
    }
    QFile file(QStringLiteral(":") + QUrl(address).path());
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("resource cannot be opened");
        return false;
    }
    *content = file.readAll();
    return true;
}

bool readLocalFile(QString const &path, QByteArray *content, QString *reason)
{
    QFileInfo const info(path);
    if (!info.exists() || !info.isFile()) {
        *reason = QStringLiteral("no such file");
        return false;
    }
    QString const canonical = info.canonicalFilePath();
    bool allowed = false;
    for (QString const &root : ImageFileSource::allowedRoots())
        allowed = allowed || liesUnder(canonical, root);
    if (!allowed) {
        *reason = QStringLiteral("outside the allowed folders");
        return false;
    }
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("file cannot be opened");
        return false;
    }
    qint64 const cap = ImageFileSource::maxFileBytes();
    if (file.size() > cap) {
        *reason = QStringLiteral("larger than %1 bytes").arg(cap);
        return false;
    }
    *content = file.read(cap + 1);
    if (content->size() > cap) {
        *reason = QStringLiteral("larger than %1 bytes").arg(cap);
        return false;
    }
    return true;
}

} // namespace

char const *const ImageFileSource::MaxFileBytesName = "ZT_IMAGE_FILE_MAX_BYTES";
qint64 const ImageFileSource::DefaultMaxFileBytes = 16 * 1024 * 1024;

qint64 ImageFileSource::maxFileBytes()
{
    if (!qEnvironmentVariableIsSet(MaxFileBytesName))
        return DefaultMaxFileBytes;
    bool ok = false;
    qint64 const value = qgetenv(MaxFileBytesName).trimmed().toLongLong(&ok, 0);
    return ok && value >= 0 ? value : DefaultMaxFileBytes;
}

QStringList ImageFileSource::allowedRoots()
{
    QStringList roots;
    if (Path *path = Path::instance()) {
        roots.append(path->resFolderPath());
        roots.append(path->tempPath());
        // Read-only data that the configuration upgrader imports.
        roots.append(path->databaseResourcesPath());
    }
    if (gCoreEnv && gCoreEnv->fileSystemUtility())
        roots.append(gCoreEnv->fileSystemUtility()->folderPath(FileSystemUtility::USBFolder));
    roots.removeAll(QString());
    return roots;
}

bool ImageFileSource::read(QUrl const &url, QByteArray *content, QString *reason)
{
    QByteArray bytes;
    QString why;
    bool read = false;
    QString const scheme = url.scheme();
    if (scheme == QLatin1String("qrc"))
        read = readResource(url.toString(), &bytes, &why);
    else if (scheme == QLatin1String("file") || scheme.isEmpty())
        read = readLocalFile(scheme.isEmpty() ? url.path() : url.toLocalFile(), &bytes, &why);
    else
        why = QStringLiteral("scheme \"%1\" not accepted").arg(scheme);

    if (read) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        if (!reader.canRead()) {
            read = false;
            why = QStringLiteral("not an image");
        }
    }
    if (!read) {
        if (reason)
            *reason = why;
        return false;
    }
    *content = bytes;
    return true;
}
