/*
 * Checks a logo file by reading it through ImageFileSource and turns its absolute path into a
 * source text.
 */
#include "bridge/interface/LogoFile.h"

#include "database/ImageFileSource.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QUrl>

namespace bridge {
namespace interface {

QString admittedLogoSource(char const *signature, QFileInfo const &file)
{
    QString const path = file.absoluteFilePath();
    QByteArray content;
    QString reason;
    // The empty path is tested first, so nothing is read for it and the logged reason stays empty.
    if (path.isEmpty() || !ImageFileSource::read(QUrl::fromLocalFile(path), &content, &reason)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << signature << "Logo file refused:" << path << reason;
        return QString();
    }
    // An absolute path such as "/a/logo.png" brings the third slash itself.
    return QStringLiteral("file://") + path;
}

} // namespace interface
} // namespace bridge
