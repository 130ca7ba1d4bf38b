#include "LogLineCatcher.h"

#include "LogNode.h"

LogLineCatcher::LogLineCatcher()
{
    connect(LogNode::instance(), &LogNode::logged, this,
        [this](LogLevel::Level level, LogModules const &modules, QString const &message) {
            lines.append({ level, modules, message });
        });
}
