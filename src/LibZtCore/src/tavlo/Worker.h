#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <atomic>

namespace tavlo {

class ImageToExport;

// One Tavlo export run on the export thread: the file pictures, then the database pictures, then the resource
// pictures, written one by one into the stick's "tavlo-pictures" folder.
class ZTCORE_EXPORT Worker : public QObject
{
    Q_OBJECT

public:
    explicit Worker(QObject *parent = nullptr);
    ~Worker() override;

    // What the run takes from the caller's thread before it starts: the stick's folder and the database
    // pictures (read through the caller's connection), which the worker then owns.
    // databaseRead false: the stored pictures could not be read, and the run fails before writing anything.
    void prepareRun(QString const &usbFolder, QVector<ImageToExport *> const &databaseImages, bool databaseRead = true);
    // Seen before the next picture; any thread may call it.
    void cancel() { m_cancelled = true; }

    // The pictures of one run, in order; the caller owns them, the prepared database pictures included, which
    // the first call after prepareRun hands over.
    QVector<ImageToExport *> getImagesToExport() const;
    static bool createDir(QString const &path);

signals:
    void imagesCountChanged(int imagesCount);
    void currentImageIndexChanged(int currentImageIndex);
    void finished(bool result);
    void cancelled();

public slots:
    void onStarted();

private:
    // True when every picture was written and synced; emits the run's end.
    [[nodiscard]] bool exportAll(QString const &folder, QVector<ImageToExport *> const &images);
    // Every file of the folder synced to the stick; false at the first that is not.
    [[nodiscard]] static bool syncFolder(QString const &folder);

    std::atomic_bool m_cancelled { false };
    QString m_usbFolder;
    mutable QVector<ImageToExport *> m_databaseImages;
    bool m_databaseRead = true;
    QString m_temporaryFolder;
};

} // namespace tavlo
