#include "ConnectivityLog.h"

#include "GLogs.h"

#include "kio/staticsettings/Paths.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIODevice>

namespace connectivity {

namespace {

// The accessor joins its lines with line feeds: one entry per line, none for the empty text.
QStringList splitLines(QString const &content) { return content.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

} // namespace

ConnectivityLog *ConnectivityLog::m_instance = nullptr;

ConnectivityLog::ConnectivityLog(kio::staticsettings::Paths const *paths, kio::persistence::Logs *logs)
    : m_logs(logs)
    , m_logId(nullptr)
{
    kio::persistence::Logs::CustomLogConfig config;
    config.maximumSize = MaximumSize;
    // The logs folder ends in a separator.
    config.file = QFileInfo(paths->logs() + QStringLiteral("Connectivity.log"));
    config.secondaryFileCount = FileCount;
    config.openMode = QIODevice::Append;
    m_logId = LogId(m_logs->createCustomLog(config));
}

void ConnectivityLog::setup(kio::staticsettings::Paths const *paths, kio::persistence::Logs *logs)
{
    if (m_instance)
        logs->onReleaseAssertFail(
            "!m_instance", "ConnectivityLog::setup must be called exactly once", __FILE__, __LINE__);
    m_instance = new ConnectivityLog(paths, logs);
}

ConnectivityLog &ConnectivityLog::instance()
{
    if (!m_instance)
        gLogs->onReleaseAssertFail(
            "m_instance", "ConnectivityLog::setup must be called before ConnectivityLog::writer", __FILE__, __LINE__);
    return *m_instance;
}

QString ConnectivityLog::formatLine(QString const &timeStamp, QString const &category, QString const &text)
{
    return QStringLiteral("%1 || %2 | %3\n").arg(timeStamp).arg(category).arg(text);
}

void ConnectivityLog::write(QString const &category, QString const &text)
{
    QString const stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz"));
    m_logs->pushToCustomLog(m_logId.get(), formatLine(stamp, category, text));
}

QStringList ConnectivityLog::totalContent(LinesOrder order) const
{
    return splitLines(m_logs->getCustomLogContents(m_logId.get(), order));
}

QStringList ConnectivityLog::pageContent(unsigned page, unsigned pageSize, LinesOrder order) const
{
    return splitLines(m_logs->getCustomLogPage(m_logId.get(), page, pageSize, order));
}

ConnectivityLog::Writer ConnectivityLog::prepare(QString &&category)
{
    Writer writer;
    writer.log = this;
    writer.category = std::move(category);
    return writer;
}

} // namespace connectivity
