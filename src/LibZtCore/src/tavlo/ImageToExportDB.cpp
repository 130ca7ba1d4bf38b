#include "tavlo/ImageToExportDB.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"

#include "Log.h"
#include "LogFormatter.h"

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
    QByteArray const bytes = QByteArray::fromBase64(m_data);
    QString const destination = computeDstFileName(folder, bytes, QStringLiteral("png"));
    QFile file(destination);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed opening output file" << destination;
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed writing to" << destination;
        return false;
    }
    return true;
}

QVector<ImageToExport *> ImageToExportDB::getImagesToExport()
{
    QVector<ImageToExport *> images;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return images;
    QPair<QString, QString> const columns[] = { { QLatin1String(configdb::Product), QLatin1String(configdb::source) },
        { QLatin1String(configdb::Product_Category), QLatin1String(configdb::image) } };
    for (auto const &column : columns) {
        QSet<QByteArray> taken;
        for (QByteArray const &value : configuration->loader()->loadImagesFromDb(column.first, column.second)) {
            if (taken.contains(value))
                continue;
            taken.insert(value);
            images.append(new ImageToExportDB(value));
        }
    }
    return images;
}

} // namespace tavlo
