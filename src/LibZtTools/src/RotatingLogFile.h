#pragma once

#include "RotatingLogFileConfiguration.h"
#include "zttools_export.h"

#include <QFile>
#include <QObject>
#include <QRecursiveMutex>
#include <QStringList>

// An append-only text file of limited size that keeps its older content in numbered secondary files
// (P.1 newest ... P.N oldest, or P.k.tar.gz when compressed). Any thread may write: every access to the
// files runs under `mutex`. The owner sets the primary name and opens `file` for appending itself.
class ZTTOOLS_EXPORT RotatingLogFile : public QObject
{
    Q_OBJECT

public:
    enum Order
    {
        NewestFirst = 0,
        OldestFirst = 1
    };

    RotatingLogFile(RotatingLogFileConfiguration const &configuration, QObject *parent);
    ~RotatingLogFile() override;

    void setMaximumSizeMiB(double mib);
    void enableDeletedFilesStorage(bool enable);
    bool setPrimaryFilename(QString const &name);

    // Opens `file` for appending; a failure prints one error line on the console.
    bool openForAppend();

    QString filename(int index) const;
    QStringList filenames(Order order) const;
    QStringList deletedFilenames(Order order);

    bool isReady();
    bool isLinux() const;

    [[nodiscard]] qint64 write(char const *data, qint64 length);
    [[nodiscard]] qint64 write(char const *text);
    [[nodiscard]] qint64 write(QByteArray const &data);
    bool rotateIfNeeded(qint64 length);
    void sync();
    void onDataWritten();
    // Every write reaches the operating system at once; with this set it also reaches the disk.
    void setSyncEachWrite(bool sync) { m_syncEachWrite = sync; }

    // Removes the primary and secondary files (or sets them aside under their deleted names) and opens an empty
    // primary; false when one of them stays.
    [[nodiscard]] bool deleteFile();
    [[nodiscard]] bool deleteFileByName(QString const &path);

    static QStringList getLogLines(QString path);
    QString totalContent(Order order);
    QString pageContent(unsigned pageIndex, unsigned pageSize, Order order);

    static void compressFile(QString const &path, RotatingLogFile *owner);

    QFile file;
    qint64 maximumSize = 0;
    int secondaryFilesCount = 0;
    QRecursiveMutex mutex;

signals:
    void asynchronousCompression(QString path);
    void workCompleted(QString iFilename);

public slots:
    void onWorkCompleted(QString const &path);

private:
    static QString deletedFilename(QString const &name);
    bool flushToDisk(bool toDisk = true);
    void reportFailure(QString const &what);

    QString m_primaryFilename;
    bool m_deletedFilesStorage = false;
    bool m_compress = false;
    bool m_failureReported = false;
    bool m_syncEachWrite = false;
};
