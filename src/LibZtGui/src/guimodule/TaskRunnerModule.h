#pragma once

#include "ztgui_export.h"

#include <QObject>

// Runs the configuration manager's deferred tasks when the GUI finds it safe.
class ZTGUI_EXPORT TaskRunnerModule : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    // Runs every pending configuration task, then reports that it has finished.
    void runTasks();

signals:
    void finished();
};
