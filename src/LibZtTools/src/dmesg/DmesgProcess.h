#pragma once

#include "System.h"
#include "zttools_export.h"

#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QThread>

namespace dmesg {

// The child process that prints the kernel log, run on a worker thread of its own. start and stop block their
// caller until the worker thread has handled them, so they must not be called from that thread.
class ZTTOOLS_EXPORT DmesgProcess : public QObject
{
    Q_OBJECT

public:
    DmesgProcess();
    ~DmesgProcess() override;

    void start();
    void stop();
    void setCommand(System::Command const &command) { m_command = command; }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }

    static constexpr int waitTimeoutMs = 30000;

signals:
    // Every complete line of one read of the child's output.
    void newLines(QStringList lines);
    void startSignal();
    void stopSignal();

private slots:
    void startSlot();
    void stopSlot();
    void onProcessStdoutReadyRead();
    void onProcessStderrReadyRead();
    void onProcessFinished(int exitCode);

private:
    QProcess m_process;
    QThread m_thread;
    System::Command m_command;
};

} // namespace dmesg
