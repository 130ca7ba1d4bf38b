#pragma once

#include "ztgui_export.h"

#include <QObject>
#include <QTimer>

// Application-wide event filter: touches and clicks count as user activity, the start of touches can be
// swallowed for a while, and presses and releases feed the touch recorder while it records.
class ZTGUI_EXPORT UserActivityMonitoring : public QObject
{
    Q_OBJECT

public:
    explicit UserActivityMonitoring(QObject *parent = nullptr);

    bool touchInhibited() const { return m_touchInhibited; }
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onActivityDetected();
    void inhibitTouchEvent(int durationMs);
    void deinhibitTouchEvent();

signals:
    void activityDetected();

private:
    void record(QObject *watched, QEvent *event);

    bool m_touchInhibited = false;
    QTimer m_inhibitionTimer;
};
