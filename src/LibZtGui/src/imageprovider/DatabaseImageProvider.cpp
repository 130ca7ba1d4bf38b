#include "imageprovider/DatabaseImageProvider.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace {
// How long a loader thread waits for the main thread to read a picture. A reader still waiting when the
// engine goes keeps the engine's teardown waiting this long at most.
constexpr int MainThreadWaitMs = 5000;
}

DatabaseImageProvider::DatabaseImageProvider(DatabaseImageProviderModel const &model)
    : QQuickImageProvider(QQuickImageProvider::Pixmap)
    , m_model(model)
{
}

QByteArray DatabaseImageProvider::storedPicture(DatabaseImageProviderModel const &model, int record)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration
        ? configuration->loader()->loadImageFromDb(model.table, model.imageColumn, model.idColumn, record)
        : QByteArray();
}

QByteArray DatabaseImageProvider::storedPictureFromMainThread(int record) const
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return QByteArray();
    if (QThread::currentThread() == application->thread())
        return storedPicture(m_model, record);

    // Asynchronous images are asked for on the engine's loader thread; the configuration's connection
    // belongs to the main thread, so the query runs there.
    struct Request
    {
        QSemaphore done;
        QByteArray stored;
    };
    auto request = std::make_shared<Request>();
    DatabaseImageProviderModel const model = m_model;
    QMetaObject::invokeMethod(
        application,
        [request, model, record] {
            request->stored = storedPicture(model, record);
            request->done.release();
        },
        Qt::QueuedConnection);
    if (!request->done.tryAcquire(1, MainThreadWaitMs)) {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO << "No answer from the main thread for picture" << record << "of" << model.table;
        return QByteArray();
    }
    return request->stored;
}

QPixmap DatabaseImageProvider::requestPixmap(QString const &id, QSize *size, QSize const &requestedSize)
{
    Q_UNUSED(requestedSize)
    // Not a number reads as record 0.
    int const record = id.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('/'), -1).toInt();
    QByteArray const stored = storedPictureFromMainThread(record);
    QPixmap pixmap;
    if (!stored.isEmpty() && pixmap.loadFromData(QByteArray::fromBase64(stored))) {
        if (size)
            *size = pixmap.size();
        return pixmap;
    }
    QPixmap missing(10, 10);
    missing.fill(Qt::transparent);
    return missing;
}
