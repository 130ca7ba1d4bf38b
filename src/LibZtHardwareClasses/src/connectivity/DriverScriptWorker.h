#pragma once

#include "zthardwareclasses_export.h"

#include <QObject>
#include <QString>

// Runs one driver script at a time on the driver-script thread.
class ZTHARDWARECLASSES_EXPORT DriverScriptWorker : public QObject
{
    Q_OBJECT

public:
    explicit DriverScriptWorker(QObject *parent = nullptr);

public slots:
    // path is the configured command line: the script file and its arguments, run without a shell.
    void runScript(QString path);

signals:
    void scriptFinished(QPrivateSignal);
};
