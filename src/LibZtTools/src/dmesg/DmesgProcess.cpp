#include "dmesg/DmesgProcess.h"

#include "Log.h"
#include "LogFormatter.h"

namespace dmesg {

namespace {

// A line of the child's output: without surrounding blanks, up to its first NUL byte.
QByteArray cleanLine(QByteArray line)
{
    line = line.trimmed();
    int const zero = line.indexOf('\0');
    return zero < 0 ? line : line.left(zero);
}

} // namespace

DmesgProcess::DmesgProcess()
{
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &DmesgProcess::onProcessStdoutReadyRead);
    connect(&m_process, &QProcess::readyReadStandardError, this, &DmesgProcess::onProcessStderrReadyRead);
    connect(&m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
        [this](int exitCode, QProcess::ExitStatus) { onProcessFinished(exitCode); });
    connect(this, &DmesgProcess::startSignal, this, &DmesgProcess::startSlot, Qt::BlockingQueuedConnection);
    connect(this, &DmesgProcess::stopSignal, this, &DmesgProcess::stopSlot, Qt::BlockingQueuedConnection);
    moveToThread(&m_thread);
    m_process.moveToThread(&m_thread);
    m_thread.setObjectName(QStringLiteral("dmesg"));
    m_thread.start(QThread::InheritPriority);
}

DmesgProcess::~DmesgProcess()
{
    // The child and its notifiers belong to the worker thread: end it there.
    QMetaObject::invokeMethod(
        this,
        [this]() {
            if (m_process.state() != QProcess::NotRunning) {
                m_process.kill();
                m_process.waitForFinished(waitTimeoutMs);
            }
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void DmesgProcess::start() { emit startSignal(); }

void DmesgProcess::stop() { emit stopSignal(); }

void DmesgProcess::startSlot()
{
    if (isRunning()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "void dmesg::DmesgProcess::startSlot()"
                                                       << "Process is already running";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << "Starting dmesg process";
    m_process.start(m_command.program, m_command.arguments, QIODevice::ReadWrite);
    if (!m_process.waitForStarted(waitTimeoutMs)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "void dmesg::DmesgProcess::startSlot()"
                                                       << "Failed starting process";
    }
}

void DmesgProcess::stopSlot()
{
    if (!isRunning()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "void dmesg::DmesgProcess::stopSlot()"
                                                       << "Process is not started";
        return;
    }
    LogFormatter(LogLevel::Info).log(Log::Global) << "Stopping dmesg process";
    m_process.terminate();
    if (!m_process.waitForFinished(waitTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(waitTimeoutMs);
    }
}

void DmesgProcess::onProcessStdoutReadyRead()
{
    m_process.setReadChannel(QProcess::StandardOutput);
    QStringList lines;
    while (m_process.canReadLine())
        lines.append(QString::fromUtf8(cleanLine(m_process.readLine())));
    emit newLines(lines);
}

void DmesgProcess::onProcessStderrReadyRead()
{
    m_process.setReadChannel(QProcess::StandardError);
    while (m_process.canReadLine()) {
        LogFormatter(LogLevel::Info).log(Log::Global)
            << "Got error from dmesg process: " << m_process.readLine().trimmed();
    }
    m_process.setReadChannel(QProcess::StandardOutput);
}

void DmesgProcess::onProcessFinished(int exitCode)
{
    LogFormatter(LogLevel::Info).log(Log::Global) << "Process exited with code " << exitCode;
}

} // namespace dmesg
