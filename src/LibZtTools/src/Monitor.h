#pragma once

#include "zttools_export.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>

Q_DECLARE_METATYPE(std::chrono::milliseconds)

namespace monitored_threads {

// Process-wide supervisor of worker threads and busy loops. Supervision is off in the desktop build:
// ticks and registrations do nothing and every query answers that nothing is wrong.
class ZTTOOLS_EXPORT Monitor : public QObject
{
    Q_OBJECT

public:
    static Monitor *instance();

    bool isEnabled();
    std::chrono::milliseconds threadsTickPeriod() const;
    void startMonitoringPeriod();
    void tickFromCurrentThread();
    void pauseCurrentThreadMonitoring(std::chrono::milliseconds duration);
    bool hasStalledThread();
    int registeredItemsCount();
    QString registeredItemsStatusString(QString const &separator);
    void registerKernelFailureStrings(QStringList const &failureStrings);
    bool hasKernelFailure();

public slots:
    void setThreadsTickPeriod(std::chrono::milliseconds period);
    void onDmesgNewLine(QString line);

private:
    Monitor();
};

} // namespace monitored_threads
