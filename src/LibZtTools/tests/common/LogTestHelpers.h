#pragma once

#include "LogLineCatcher.h"
#include "Path.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// The messages of the caught lines at one level, in order.
inline QStringList caughtMessages(LogLineCatcher const &catcher, LogLevel::Level level)
{
    QStringList messages;
    for (LogLineCatcher::Line const &line : catcher.lines) {
        if (line.level == level)
            messages.append(line.message);
    }
    return messages;
}

// The same, without the separator the formatter leaves at the end of each.
inline QStringList trimmedMessages(LogLineCatcher const &catcher, LogLevel::Level level)
{
    QStringList messages;
    for (QString const &message : caughtMessages(catcher, level))
        messages.append(message.trimmed());
    return messages;
}

// Whether any of the lines holds the text.
inline bool anyContains(QStringList const &lines, QString const &text)
{
    for (QString const &line : lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

// The whole text of a file; empty when it cannot be read.
inline QString readTextFile(QString const &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Regular expression of a log line's timestamp.
inline QString timestampPattern() { return QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d:\\d{3}"); }

// The path table of an application installed in <root>/app/bin, machine files under <root>/system.
inline void initTestPaths(QTemporaryDir const &root)
{
    Path::instance()->setSystemRoot(root.filePath(QStringLiteral("system")));
    Path::instance()->init(root.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
}
