/*
 * Gives the kinds of picture their content-based file name and a copy that overwrites.
 */
#include "tavlo/ImageToExport.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace tavlo {

ImageToExport::~ImageToExport() = default;

QString ImageToExport::computeDstFileName(QString const &folder, QByteArray const &data, QString const &extension)
{
    // Of the 64 hexadecimal digits, 12 are kept, so the name carries 48 bits of the digest.
    QByteArray const digest = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(12);
    return folder + QDir::separator() + QString::fromLatin1(digest) + QLatin1Char('.') + extension;
}

bool ImageToExport::copyReplacing(char const *caller, QString const &source, QString const &destination)
{
    // QFile::copy refuses an existing destination; a failed copy therefore leaves neither old nor
    // new file.
    QFile::remove(destination);
    if (QFile::copy(source, destination))
        return true;
    LogFormatter(LogLevel::Warning).log(Log::Global) << caller << "Failed copying" << source << "to" << destination;
    return false;
}

} // namespace tavlo
