#include "imageprovider/DatabaseImageProvider.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"

#include <QPixmap>

DatabaseImageProvider::DatabaseImageProvider(DatabaseImageProviderModel const &model)
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
    , m_model(model)
{
}

QPixmap DatabaseImageProvider::requestPixmap(QString const &id, QSize *size, QSize const &requestedSize)
{
    Q_UNUSED(requestedSize)
    if (Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr) {
        // Not a number reads as record 0.
        int const record = id.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('/'), -1).toInt();
        QByteArray const stored
            = configuration->loader()->loadImageFromDb(m_model.table, m_model.imageColumn, m_model.idColumn, record);
        QPixmap pixmap;
        if (!stored.isEmpty() && pixmap.loadFromData(QByteArray::fromBase64(stored))) {
            if (size)
                *size = pixmap.size();
            return pixmap;
        }
    }
    QPixmap missing(10, 10);
    missing.fill(Qt::transparent);
    return missing;
}
