#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QTimer>

// Inactivity timer: fires every interval while no activity restarts it. It never runs without a positive
// interval. Armed through the process time scale.
class ZTGUI_EXPORT GuiTimer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    explicit GuiTimer(QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Restarts when enabled.
    void restart();
    void setInactivityIntervalInMinutes(float minutes);
    void setInactivityIntervalInSeconds(float seconds);
    // The interval in milliseconds, before the time scale.
    int interval() const { return m_interval; }
    bool isRunning() const { return m_inactivityTimer.isActive(); }

public slots:
    void onActivityDetected();

signals:
    void enabledChanged();
    void inactivityDetected();
    void timerStarted();

private slots:
    void onInactivityTimeout();

private:
    // False (and stopped) without a positive interval.
    bool start();

    bool m_enabled = true;
    int m_interval = 0;
    QTimer m_inactivityTimer;
};
