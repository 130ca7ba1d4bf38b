#include "LogFormatter.h"

#include "LogManager.h"
#include "LogNode.h"
#include "LogRenderer.h"

LogFormatter::LogFormatter(LogLevel::Level const &level)
    : m_stream(std::make_unique<Stream>(&m_message))
    , m_level(level)
    , m_modules(Log::None)
{
}

LogFormatter::~LogFormatter()
{
    m_stream->ts.flush();
    if (m_level == LogLevel::Event) {
        m_message = QStringLiteral(" %1| %2").arg(LogRenderer::eventToString(m_event), m_message);
        LogManager::instance()->emitLogEvent(m_event, QStringList{m_message});
    }
    LogNode::log(m_level, m_modules, m_message);
    m_stream.reset();
}

LogFormatter &LogFormatter::log(LogModules const &modules)
{
    m_modules = modules;
    return *this;
}

LogFormatter &LogFormatter::log(char const *context)
{
    m_stream->ts.flush();
    bool const empty = m_message.isEmpty();
    if (m_stream->space)
        m_stream->ts << ' ';
    if (!empty) {
        m_stream->ts << ':';
        if (m_stream->space)
            m_stream->ts << ' ';
    }
    m_stream->ts << QString::fromUtf8(context);
    return space();
}

LogFormatter &LogFormatter::log(QString const &context)
{
    return log(context.toLocal8Bit().constData());
}

LogFormatter &LogFormatter::logEvent(LogEventModule::EventModule const &event)
{
    m_event = event;
    return *this;
}
