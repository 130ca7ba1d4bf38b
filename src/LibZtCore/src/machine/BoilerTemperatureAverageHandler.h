#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QTimer>

// The mean of one boiler's temperature samples (tenths of °C) over a sending period, published when the period
// ends.
class ZTCORE_EXPORT BoilerTemperatureAverageHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultPeriod = 600000;

    explicit BoilerTemperatureAverageHandler(QObject *parent = nullptr);

    // Starts a new period; a period of 0 keeps the current one. A running period restarts in full.
    void start(int period);
    // The samples gathered so far stay.
    void stop();
    // Forgets the samples of the current period; the timer is left as it is.
    void init();

    int average() const { return m_average; }
    int period() const { return m_period; }
    bool isRunning() const { return m_sendingTimer.isActive(); }

signals:
    void newTemperatureSampleReady(int temperature);
    void notifyBoilerTemperatureEvent(int temperature);

private slots:
    void onNewTemperatureSampleReady(int temperature);
    void onSendingTimerTimeout();

private:
    int m_sum = 0;
    int m_count = 0;
    int m_average = 0;
    int m_period = DefaultPeriod;
    QTimer m_sendingTimer;
};
