#include "dmesg/Dmesg.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "RotatingLogFile.h"
#include "ZtAssert.h"
#include "system/SystemRoot.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cstdlib>
#include <tuple>

namespace dmesg {

namespace {

QMutex s_instanceMutex;
Dmesg *s_instance = nullptr;

// A programming error the process does not survive.
void fatal(char const *condition, char const *message, int line)
{
    printReleaseAssertMsg(condition, message, __FILE__, line);
    std::exit(EXIT_FAILURE);
}

} // namespace

System::Command const Dmesg::defaultCommand { QStringLiteral("script"),
    { QStringLiteral("--quiet"), QStringLiteral("--command"), QStringLiteral("dmesg --follow --ctime"),
        QStringLiteral("/dev/null") } };

Dmesg *Dmesg::instance()
{
    QMutexLocker locker(&s_instanceMutex);
    if (!s_instance)
        s_instance = new Dmesg(); // kept until someone destroys it
    return s_instance;
}

Dmesg::Dmesg()
{
    connect(&m_process, &DmesgProcess::newLines, this, &Dmesg::onProcessNewLines, Qt::DirectConnection);
    initLogFile();
    setCommand(defaultCommand);
}

Dmesg::~Dmesg()
{
    {
        QMutexLocker locker(&s_instanceMutex);
        if (s_instance == this)
            s_instance = nullptr;
    }
    if (m_process.isRunning())
        m_process.stop();
    deinitLogFile();
}

void Dmesg::start()
{
#ifdef PLATFORM_BOARD
    m_process.start();
#endif
}

void Dmesg::setCommand(System::Command const &command)
{
    if (m_process.isRunning())
        fatal("!m_process.isRunning()", "Can't set command while running", __LINE__);
    m_process.setCommand(command);
}

void Dmesg::setConfig(Config &config)
{
    if (m_process.isRunning())
        fatal("!m_process.isRunning()", "Can't set config while running", __LINE__);
    deinitLogFile();
    {
        QMutexLocker locker(&m_mutex);
        m_config = config;
        // Lines kept under a larger limit must not break the new one.
        bool const shrinks = m_dataSize_B > m_config.maximumStoredSize;
        while (m_dataSize_B > m_config.maximumStoredSize)
            removeOldestLine();
        if (shrinks)
            emit changed();
    }
    initLogFile();
}

QStringList Dmesg::lines()
{
    QMutexLocker locker(&m_mutex);
    return m_lines;
}

QString Dmesg::linesToString(int maxLines, Order order)
{
    QMutexLocker locker(&m_mutex);
    if (maxLines < 0)
        return QString();
    int const count = (maxLines == 0 || maxLines > m_lines.size()) ? m_lines.size() : maxLines;
    QStringList selected = m_lines.mid(m_lines.size() - count);
    if (order == NewerFirst)
        std::reverse(selected.begin(), selected.end());
    return selected.join(QLatin1Char('\n'));
}

void Dmesg::syncLogFile()
{
    if (m_config.logToFile && m_logFile)
        m_logFile->sync();
}

QString Dmesg::logFileName(int index) const
{
    if (!m_logFile)
        fatal("m_logFile", "Can't query logFileName if logging is not enabled", __LINE__);
    return m_logFile->filename(index);
}

QString Dmesg::generateLogFileName() { return Path::instance()->debugLogsPath() + QStringLiteral("dmesg.log"); }

RotatingLogFileConfiguration Dmesg::makeLogFileConfig(float maximumSizeMiB, int secondaryFiles, bool compress)
{
    return RotatingLogFileConfiguration { maximumSizeMiB, secondaryFiles, compress };
}

bool Dmesg::isKmsgWrittable()
{
    return QFileInfo(zttools::system::SystemRoot::path(QStringLiteral("/dev/kmsg"))).isWritable();
}

bool Dmesg::isDmesgRestricted()
{
    QFile file(zttools::system::SystemRoot::path(QStringLiteral("/proc/sys/kernel/dmesg_restrict")));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char byte = 0;
    return !(file.getChar(&byte) && byte != '1');
}

void Dmesg::onProcessNewLines(QStringList const &newLines)
{
    QMutexLocker locker(&m_mutex);
    for (QString const &line : newLines) {
        storeLine(line);
        // The kernel lines' own copy: a failed write is not logged, or every kernel line would add one.
        if (m_config.logToFile && m_logFile)
            std::ignore = m_logFile->write(line.toLocal8Bit() + '\n');
    }
    if (m_config.logToFile && m_logFile)
        m_logFile->sync();
}

void Dmesg::storeLine(QString const &line)
{
    qint64 const length = line.size();
    if (length > m_config.maximumStoredSize) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << "Line length is bigger than max ram size, dropping it";
        emit tooLongLine();
        return;
    }
    while (m_dataSize_B + length > m_config.maximumStoredSize)
        removeOldestLine();
    m_lines.append(line);
    m_dataSize_B += length;
    emit changed();
    emit newLine(line);
}

void Dmesg::removeOldestLine()
{
    if (m_lines.isEmpty())
        fatal("!m_lines.isEmpty()", "Trying to remove a line while lines are empty", __LINE__);
    qint64 const lineLength = m_lines.first().size();
    if (!(lineLength <= m_dataSize_B))
        fatal("lineLength <= m_dataSize_B", "m_dataSize_B is smaller than first line length", __LINE__);
    m_lines.removeFirst();
    m_dataSize_B -= lineLength;
}

void Dmesg::initLogFile()
{
    if (m_logFile) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "void dmesg::Dmesg::initLogFile()"
                                                       << "log file is already initialized";
        return;
    }
    if (!m_config.logToFile)
        return;
    m_logFile = std::make_unique<RotatingLogFile>(m_config.logFileConfiguration, nullptr);
    QString const name = generateLogFileName();
    m_logFile->setPrimaryFilename(name);
    if (!m_logFile->openForAppend()) {
        LogFormatter(LogLevel::Error).log(Log::Global) << "void dmesg::Dmesg::initLogFile()"
                                                       << "Failed opening log file" << name;
    }
}

void Dmesg::deinitLogFile()
{
    if (!m_logFile)
        return;
    m_logFile->disconnect();
    m_logFile.reset();
}

} // namespace dmesg
