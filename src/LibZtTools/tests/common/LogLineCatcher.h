#pragma once

#include "LogLevel.h"
#include "LogModules.h"

#include <QList>
#include <QObject>
#include <QString>

// Collects the lines leaving the process-wide log node while it lives.
class LogLineCatcher : public QObject
{
public:
    struct Line
    {
        LogLevel::Level level;
        LogModules modules;
        QString message;
    };

    LogLineCatcher();
    ~LogLineCatcher() override;

    QList<Line> lines;

private:
    QMetaObject::Connection m_connection;
};
