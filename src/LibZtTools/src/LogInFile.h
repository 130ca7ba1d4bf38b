#pragma once

#include "LogModule.h"
#include "RotatingLogFile.h"
#include "zttools_export.h"

#include <QAtomicInteger>
#include <QMutex>
#include <QObject>
#include <QThread>

// The traffic record of a device interface or protocol: each line goes to the debug log (an Info line of the
// interface's module) and, when switched on, stamped to the interface's own rotating dump file in the
// debug-log folder. Dump lines are written by a writer object through a queued connection, so a thread that
// reports traffic never waits for the disk.
class ZTTOOLS_EXPORT LogInFile : public QObject
{
    Q_OBJECT

public:
    // Runs an empty event loop; its object lives in the thread that built the LogInFile, which performs the
    // queued writes.
    class WriterThread : public QThread
    {
    public:
        explicit WriterThread(RotatingLogFile *file);
        void onWriteStringToFile(QString line);
        // Forgets the dump file: lines still queued are dropped from now on.
        void detach();

    private:
        QMutex m_fileGuard;
        RotatingLogFile *m_pFile;
    };

    LogInFile(QObject *parent, QString name, LogModule module, RotatingLogFileConfiguration const &configuration);
    ~LogInFile() override;

    void logString(QString const &text);
    void setLogInDebug(bool on);
    void setLogInFile(bool on);
    bool isLogInDebug() const { return m_logInDebug.loadRelaxed(); }
    bool isLogInFile() const { return m_logInFile.loadRelaxed(); }
    bool openFile();
    bool closeFile();

    // The dump file, for owners and log viewers.
    RotatingLogFile &dumpFile() { return m_file; }

signals:
    void writeStringToFile(QString string);

private:
    RotatingLogFile m_file;
    QAtomicInteger<bool> m_logInFile { false };
    QAtomicInteger<bool> m_logInDebug { true };
    LogModule m_module;
    WriterThread *m_pWriter = nullptr;
};
