/*
 * Turns the Base64 picture texts of the configuration database into files named by their decoded
 * bytes. Reading and writing are separate steps: getImagesToExport collects the texts into
 * objects, and exportImage later needs no database. A text is decoded only while its own picture
 * is written, so waiting pictures hold just the text.
 */
#include "tavlo/ImageToExportDB.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"

#include "Log.h"
#include "LogFormatter.h"
#include "System.h"

#include <QFile>
#include <QPair>
#include <QSet>

namespace tavlo {

ImageToExportDB::ImageToExportDB(QByteArray const &data)
    : m_data(data)
{
}

bool ImageToExportDB::exportImage(QString const &folder) const
{
    // Decoded before the name is made, since the digest covers the picture's bytes and not their
    // Base64 text.
    QByteArray const bytes = QByteArray::fromBase64(m_data);
    QString const destination = computeDstFileName(folder, bytes, QStringLiteral("png"));
    QFile file(destination);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed opening output file" << destination;
        return false;
    }
    // The bytes are flushed to the stick's file here: a write that only reached the buffer is not done.
    if (file.write(bytes) != bytes.size() || !System::syncFile(file)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Failed writing to" << destination << file.errorString();
        return false;
    }
    return true;
}

QVector<ImageToExport *> ImageToExportDB::getImagesToExport(bool *readOk)
{
    QVector<ImageToExport *> images;
    // Set before the early return below: a missing configuration counts as a read that found
    // nothing, not as a failure.
    if (readOk)
        *readOk = true;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return images;
    QPair<QString, QString> const columns[] = { { QLatin1String(configdb::Product), QLatin1String(configdb::source) },
        { QLatin1String(configdb::Product_Category), QLatin1String(configdb::image) } };
    for (auto const &column : columns) {
        // Starts empty for each column, so a text present in both columns gives two objects; their
        // equal bytes then end up in one file.
        QSet<QByteArray> taken;
        bool read = false;
        QVector<QByteArray> const values
            = configuration->loader()->loadImagesFromDb(column.first, column.second, &read);
        // One unreadable column turns the flag false for good, while the loop still goes on to the
        // next column.
        if (!read && readOk)
            *readOk = false;
        for (QByteArray const &value : values) {
            if (taken.contains(value))
                continue;
            taken.insert(value);
            images.append(new ImageToExportDB(value));
        }
    }
    return images;
}

} // namespace tavlo
