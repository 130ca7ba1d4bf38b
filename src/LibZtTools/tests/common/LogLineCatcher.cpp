#include "LogLineCatcher.h"

#include "LogNode.h"

#include <QPointer>

namespace {

// Lines logged on other threads are queued to this receiver, which outlives every catcher: a line posted while
// a catcher is being destroyed reaches the relay, never the destroyed catcher.
QObject *relay()
{
    static QObject *const object = new QObject;
    return object;
}

} // namespace

LogLineCatcher::LogLineCatcher()
{
    QPointer<LogLineCatcher> const self(this);
    m_connection = connect(LogNode::instance(), &LogNode::logged, relay(),
        [self](LogLevel::Level level, LogModules const &modules, QString const &message) {
            if (self)
                self->lines.append({ level, modules, message });
        });
}

LogLineCatcher::~LogLineCatcher() { disconnect(m_connection); }
