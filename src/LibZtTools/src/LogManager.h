#pragma once

#include "LogEventModule.h"
#include "LogLevel.h"
#include "LogModules.h"
#include "zttools_export.h"

#include <QObject>
#include <QStringList>

// The process-wide owner of the log. This class announces event lines; files, routing and the event
// history are added by the log manager proper.
class ZTTOOLS_EXPORT LogManager : public QObject
{
    Q_OBJECT

public:
    static LogManager *instance();

    void emitLogEvent(LogEventModule::EventModule const &eventModule, QStringList args);
    void emitStartApplicationEvent();

    static QString const APP_STARTED_MSG;

signals:
    void newLogEvent(LogEventModule::EventModule eventModules, QStringList args);

private:
    LogManager();
    ~LogManager() override;

    bool m_startEventEmitted = false;
};
