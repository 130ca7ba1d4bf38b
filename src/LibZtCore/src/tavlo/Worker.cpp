/*
 * Carries out one export run on the thread the worker lives in. prepareRun stores the input first;
 * onStarted then checks it, makes the target folder and a temporary one, gathers the pictures and
 * passes them to exportAll. Each way through the run emits one closing signal, finished or
 * cancelled. The database pictures change owner on the way: from prepareRun to the worker, then to
 * the run that collects them.
 */
#include "tavlo/Worker.h"

#include "tavlo/ImageToExportDB.h"
#include "tavlo/ImageToExportFS.h"
#include "tavlo/ImageToExportQRC.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Monitor.h"
#include "System.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace tavlo {

namespace worker {

QString const c_exportFolder = QStringLiteral("tavlo-pictures");

// A stick's folder that is no folder ("." while none is mounted) must not become one on the machine's disk.
bool isUsableFolder(QString const &folder)
{
    return !folder.isEmpty() && folder != QLatin1String(".") && QFileInfo(folder).isDir();
}

} // namespace worker

Worker::Worker(QObject *parent)
    : QObject(parent)
{
}

// Frees pictures that were prepared but not collected by a run.
Worker::~Worker() { qDeleteAll(m_databaseImages); }

void Worker::prepareRun(QString const &usbFolder, QVector<ImageToExport *> const &databaseImages, bool databaseRead)
{
    // Pictures of an earlier preparation that no run collected would leak otherwise.
    qDeleteAll(m_databaseImages);
    m_usbFolder = usbFolder;
    m_databaseImages = databaseImages;
    m_databaseRead = databaseRead;
}

QVector<ImageToExport *> Worker::getImagesToExport() const
{
    QVector<ImageToExport *> images = ImageToExportFS::getImagesToExport(m_temporaryFolder);
    images += m_databaseImages;
    // The list is given up with the handover, or the destructor would delete the same pictures
    // again. It is mutable because this method is const.
    m_databaseImages.clear();
    return images + ImageToExportQRC::getImagesToExport();
}

bool Worker::createDir(QString const &path)
{
    QDir const folder(path);
    return folder.exists() || folder.mkpath(QStringLiteral("."));
}

void Worker::onStarted()
{
    // The worker serves several runs, and a cancelled one leaves the flag set.
    m_cancelled = false;
    QString const folder = m_usbFolder + QDir::separator() + worker::c_exportFolder;
    // An export without the stored pictures would look complete on the server.
    if (!m_databaseRead) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Failed reading the stored pictures, nothing exported to" << folder;
        qDeleteAll(m_databaseImages);
        m_databaseImages.clear();
        emit finished(false);
        LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Done, success:" << false;
        return;
    }
    // The stick's folder is tested first, because mkpath in createDir would also create missing
    // parents.
    if (!worker::isUsableFolder(m_usbFolder) || !createDir(folder)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed creating export directory" << folder;
        qDeleteAll(m_databaseImages);
        m_databaseImages.clear();
        emit finished(false);
        return;
    }
    // Owner-only, and gone with the run: the shrunk copies never pass through a name others can predict.
    QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/tavlo-XXXXXX"));
    // An empty path makes exportResized fail, so without a temporary folder the run fails at the
    // first picture that needs shrinking.
    m_temporaryFolder = temporary.isValid() ? temporary.path() : QString();
    QVector<ImageToExport *> const images = getImagesToExport();
    // Frees the pictures on leaving the method; the raw pointers in the list stay valid as long as
    // this vector lives.
    std::vector<std::unique_ptr<ImageToExport>> owned(images.cbegin(), images.cend());

    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "Exporting" << images.size() << "tavlo images to" << folder;
    bool const result = exportAll(folder, images);
    LogFormatter(LogLevel::Info).log(Log::Global) << Q_FUNC_INFO << "Done, success:" << result;
    m_temporaryFolder.clear();
}

bool Worker::exportAll(QString const &folder, QVector<ImageToExport *> const &images)
{
    emit currentImageIndexChanged(0);
    emit imagesCountChanged(images.size());
    // The end is tested before the cancel flag: with 3 pictures, a cancel during the third still
    // ends in finished. An empty list goes straight to the sync.
    for (int i = 0;; ++i) {
        if (i == images.size()) {
            // Success only once the pictures are on the stick, not in the page cache.
            bool const synced = syncFolder(folder);
            emit finished(synced);
            return synced;
        }
        if (m_cancelled) {
            emit cancelled();
            return false;
        }
        if (!images.at(i)->exportImage(folder)) {
            emit finished(false);
            return false;
        }
        emit currentImageIndexChanged(i + 1);
        // The event loop stands still during the run, so the tick is given by hand after each
        // picture.
        monitored_threads::Monitor::instance()->tickFromCurrentThread();
    }
}

bool Worker::syncFolder(QString const &folder)
{
    QDir const exported(folder);
    // Takes in whatever files the folder holds, those of earlier exports included, so one of them
    // can fail the run too.
    for (QString const &name : exported.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QString const path = exported.filePath(name);
        if (!System::syncFile(path)) {
            LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Failed syncing" << path;
            return false;
        }
    }
    return true;
}

} // namespace tavlo
