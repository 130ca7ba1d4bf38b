#pragma once

#include "LogLevel.h"
#include "LogModules.h"
#include "zttools_export.h"

#include <QObject>

// The process-wide outlet of finished log lines; the log manager listens to it.
class ZTTOOLS_EXPORT LogNode : public QObject
{
    Q_OBJECT

public:
    explicit LogNode(QObject *parent = nullptr);

    static LogNode *instance();
    static void log(LogLevel::Level level, LogModules const &modules, QString const &message);
    void _log(LogLevel::Level level, LogModules const &modules, QString const &message);

    static LogNode *s_instance;

signals:
    void logged(LogLevel::Level level, Log::Modules const &modules, QString const &message);
};
