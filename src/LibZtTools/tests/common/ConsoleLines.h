#pragma once

#include <QStringList>
#include <QtGlobal>

// While it lives, the console's debug lines (console.log) are kept; the other messages are passed on.
class ConsoleLines
{
public:
    ConsoleLines()
    {
        s_lines.clear();
        s_previous = qInstallMessageHandler(&ConsoleLines::handle);
    }
    ~ConsoleLines() { qInstallMessageHandler(s_previous); }
    ConsoleLines(ConsoleLines const &) = delete;
    ConsoleLines &operator=(ConsoleLines const &) = delete;

    static QStringList lines() { return s_lines; }

private:
    static void handle(QtMsgType type, QMessageLogContext const &context, QString const &message)
    {
        if (type == QtDebugMsg)
            s_lines << message;
        else if (s_previous)
            s_previous(type, context, message);
    }

    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};
