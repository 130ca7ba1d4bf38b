#include "LogInFile.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutexLocker>

#include <tuple>

LogInFile::WriterThread::WriterThread(RotatingLogFile *file)
    : m_pFile(file)
{
}

void LogInFile::WriterThread::onWriteStringToFile(QString line)
{
    QMutexLocker guard(&m_fileGuard);
    if (!m_pFile)
        return;
    QMutexLocker locker(&m_pFile->mutex);
    // A dump file cannot log its own failure: the line would only come back here.
    if (m_pFile->file.isOpen())
        std::ignore = m_pFile->write(line.toUtf8());
}

void LogInFile::WriterThread::detach()
{
    QMutexLocker guard(&m_fileGuard);
    m_pFile = nullptr;
}

LogInFile::LogInFile(QObject *parent, QString name, LogModule module, RotatingLogFileConfiguration const &configuration)
    : QObject(parent)
    , m_file(configuration, this)
    , m_module(module)
{
    m_file.setPrimaryFilename(Path::instance()->debugLogsPath() + QFileInfo(name).fileName());
    m_pWriter = new WriterThread(&m_file);
    m_pWriter->setObjectName(QStringLiteral("Log thread ") + name);
    m_pWriter->start();
    m_pWriter->setPriority(QThread::IdlePriority);
    connect(this, &LogInFile::writeStringToFile, m_pWriter, &WriterThread::onWriteStringToFile, Qt::QueuedConnection);
}

LogInFile::~LogInFile()
{
    disconnect(this, &LogInFile::writeStringToFile, m_pWriter, &WriterThread::onWriteStringToFile);
    // The writer object may live in another thread, with lines still queued or one being written: wait for
    // that one, then leave the file it would write to.
    m_pWriter->detach();
    m_pWriter->quit();
    m_pWriter->wait();
    // In the writer object's own thread nothing else can be using it: delete it now (its queued lines are
    // discarded with it) rather than rely on an event loop that may never run again.
    if (m_pWriter->thread() == QThread::currentThread())
        delete m_pWriter;
    else
        m_pWriter->deleteLater();
}

void LogInFile::logString(QString const &text)
{
    if (m_logInDebug.loadRelaxed())
        LogFormatter(LogLevel::Info).log(m_module).noquote() << text;
    if (m_logInFile.loadRelaxed()) {
        QString const stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz"));
        emit writeStringToFile(QStringLiteral("%1|").arg(stamp) + text + QLatin1Char('\n'));
    }
}

void LogInFile::setLogInDebug(bool on) { m_logInDebug.storeRelaxed(on); }

void LogInFile::setLogInFile(bool on)
{
    if (m_logInFile.loadRelaxed() == on)
        return;
    m_logInFile.storeRelaxed(on);
    QMutexLocker locker(&m_file.mutex);
    if (on)
        m_file.openForAppend();
    else
        m_file.file.close();
}

bool LogInFile::openFile()
{
    QMutexLocker locker(&m_file.mutex);
    if (m_file.file.isOpen()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << "Log file is already opened !";
        return false;
    }
    if (!m_file.file.open(QIODevice::Append)) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << Q_FUNC_INFO << "Failed opening log file" << m_file.filename(0);
        return false;
    }
    return true;
}

bool LogInFile::closeFile()
{
    QMutexLocker locker(&m_file.mutex);
    if (m_file.file.isOpen())
        m_file.file.close();
    else
        LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << "Log file is not opened";
    return true;
}
