#include "LogFormatter.h"

#include "LogManager.h"
#include "LogNode.h"
#include "LogRenderer.h"

namespace {

int const s_lineCapacity = 160;

// True when the line would be dropped by every receiver of the node: nothing of it needs building. Without any
// receiver every line but an Event one (announced by the manager as well) goes nowhere.
bool unwanted(LogLevel::Level level, quint32 module, LogModules const *modules)
{
    LogNode *node = LogNode::s_instance;
    if (!node)
        return false;
    if (level != LogLevel::Event && !node->hasListeners())
        return true;
    if (level != LogLevel::Debug && level != LogLevel::Grinder)
        return false;
    if (!node->hasOnlyFilteringListeners())
        return false;
    return modules ? LogManager::isSwitchedOff(level, *modules) : LogManager::isSwitchedOff(level, module);
}

} // namespace

LogFormatter::LogFormatter(LogLevel::Level const &level)
    : m_level(level)
    , m_module(Log::None.id())
{
    m_dropped = unwanted(m_level, m_module, nullptr);
}

LogFormatter::~LogFormatter()
{
    if (m_dropped)
        return;
    if (m_level == LogLevel::Event) {
        m_message = QStringLiteral(" %1| %2").arg(LogRenderer::eventToString(m_event), m_message);
        LogManager::instance()->emitLogEvent(m_event, QStringList { m_message });
    }
    LogNode::log(m_level, modules(), m_message);
}

LogFormatter &LogFormatter::log(LogModules const &modules) { return tag(0, &modules); }

LogFormatter &LogFormatter::tag(quint32 module, LogModules const *modules)
{
    m_single = !modules;
    m_module = module;
    m_modulesBuilt = false;
    m_modules = modules ? *modules : LogModules();
    // Once values were left out the line cannot come back; a line already holding text is kept.
    if (!m_skipped && (m_dropped || m_message.isEmpty()))
        m_dropped = unwanted(m_level, m_module, modules);
    // One buffer for the whole line.
    if (!m_dropped && m_message.capacity() == 0)
        m_message.reserve(s_lineCapacity);
    return *this;
}

void LogFormatter::appendUtf8(char const *text)
{
    if (!text)
        return;
    // Plain ASCII, the usual signature or text, is copied without a converted temporary.
    char const *end = text;
    bool ascii = true;
    for (; *end; ++end)
        ascii = ascii && static_cast<unsigned char>(*end) < 0x80;
    int const length = static_cast<int>(end - text);
    if (ascii)
        m_message.append(QLatin1String(text, length));
    else
        m_message.append(QString::fromUtf8(text, length));
}

LogModules const &LogFormatter::modules() const
{
    if (m_single && !m_modulesBuilt) {
        m_modules = LogModules::ofId(m_module);
        m_modulesBuilt = true;
    }
    return m_modules;
}

LogFormatter &LogFormatter::log(char const *context)
{
    if (m_dropped)
        return skip();
    if (!m_message.isEmpty())
        m_message.append(QLatin1String(" : "));
    else
        m_message.append(QLatin1Char(' '));
    appendUtf8(context);
    return space();
}

LogFormatter &LogFormatter::log(QString const &context)
{
    if (m_dropped)
        return skip();
    return log(context.toLocal8Bit().constData());
}

LogFormatter &LogFormatter::logEvent(LogEventModule::EventModule const &event)
{
    m_event = event;
    return *this;
}

LogFormatter &LogFormatter::operator<<(void const *pointer)
{
    if (m_dropped)
        return skip();
    m_message.append(QLatin1String("0x")).append(QString::number(reinterpret_cast<quintptr>(pointer), 16));
    return space();
}

LogFormatter &LogFormatter::real(double value)
{
    if (m_dropped)
        return skip();
    // The framework text stream's default: six significant digits, printf's %g form.
    m_message.append(QString::number(value, 'g', 6));
    return space();
}
