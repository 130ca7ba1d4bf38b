/*
 * Runs the picture export on a thread of its own and mirrors its progress in properties.
 * startExport collects the input on the caller's thread, hands it to the worker and starts the
 * thread, whose started signal sets the worker going. The worker's signals come back queued, and
 * its final one leads to endRun, which joins the thread before the state changes.
 */
#include "tavlo/TavloImagesExport.h"

#include "tavlo/ImageToExportDB.h"

#include "coreenvironment/CoreEnvironment.h"
#include "filesystemutility/FileSystemUtility.h"

#include "Log.h"
#include "LogFormatter.h"

namespace tavlo {

TavloImagesExport::TavloImagesExport(QObject *parent)
    : QObject(parent)
    , m_thread(QStringLiteral("TavloImagesExport"), monitored_threads::MonitoredQThread::AutoTickOn)
{
    connect(&m_worker, &Worker::imagesCountChanged, this, &TavloImagesExport::setImagesCount);
    connect(&m_worker, &Worker::currentImageIndexChanged, this, &TavloImagesExport::setCurrentImageIndex);
    connect(&m_worker, &Worker::finished, this, &TavloImagesExport::onWorkerFinished);
    connect(&m_worker, &Worker::cancelled, this, &TavloImagesExport::onWorkerCancelled);
    connect(&m_thread, &QThread::started, &m_worker, &Worker::onStarted);
    // Automatic connections choose direct or queued at each emission, so those made before the
    // move still cross threads correctly.
    m_worker.moveToThread(&m_thread);
}

TavloImagesExport::~TavloImagesExport()
{
    if (m_thread.isRunning()) {
        // quit() takes effect only once onStarted has returned to the event loop, so the flag is
        // set too, to shorten the wait.
        m_worker.cancel();
        m_thread.quit();
        m_thread.wait();
    }
}

bool TavloImagesExport::startExport()
{
    if (m_state == Running) {
        LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Export is already in progress";
        return false;
    }
    setState(Running);
    FileSystemUtility const *files = gCoreEnv ? gCoreEnv->fileSystemUtility() : nullptr;
    bool databaseRead = true;
    QVector<ImageToExport *> const databaseImages = ImageToExportDB::getImagesToExport(&databaseRead);
    // Must come before the start: the worker's fields have no lock.
    m_worker.prepareRun(files ? files->usbImportExportPath() : QString(), databaseImages, databaseRead);
    m_thread.start(QThread::InheritPriority);
    return true;
}

// Only sets a flag; the state stays Running until the worker reports its end.
void TavloImagesExport::cancelExport() { m_worker.cancel(); }

void TavloImagesExport::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void TavloImagesExport::setImagesCount(int imagesCount)
{
    if (m_imagesCount == imagesCount)
        return;
    m_imagesCount = imagesCount;
    emit imagesCountChanged();
}

void TavloImagesExport::setCurrentImageIndex(int currentImageIndex)
{
    if (m_currentImageIndex == currentImageIndex)
        return;
    m_currentImageIndex = currentImageIndex;
    emit currentImageIndexChanged();
}

void TavloImagesExport::onWorkerFinished(bool result) { endRun(result ? Success : Failed); }

void TavloImagesExport::onWorkerCancelled() { endRun(Cancelled); }

void TavloImagesExport::endRun(State state)
{
    // The worker signals its end from inside onStarted, so the thread may still be busy here.
    m_thread.quit();
    m_thread.wait();
    setState(state);
}

} // namespace tavlo
