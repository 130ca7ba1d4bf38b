#pragma once

#include "connectivity/DriverScript.h"
#include "zthardwareclasses_export.h"

#include <QObject>
#include <QString>

#include <functional>

// State of the physical connectivity switch; drives the connectivity driver's scripts and reports switch
// changes that come too often.
class ZTHARDWARECLASSES_EXPORT ConnectivitySwitch : public QObject
{
    Q_OBJECT

public:
    enum SwitchState
    {
        StateUnknown = 0,
        StateConnected = 1,
        StateDisconnected = 2
    };
    Q_ENUM(SwitchState)

    // Monotonic milliseconds; replaceable so that the change-rate checks can be tested without waiting.
    using Clock = std::function<qint64()>;

    ConnectivitySwitch(QString const &offScript, QString const &onScript, std::function<bool()> driverTest);

    SwitchState state() const { return m_state; }
    DriverScript::State driverState() const { return m_driverScript.state(); }

    static QString stateToString(ConnectivitySwitch::SwitchState state);
    void checkFrequentChange();

    void setClock(Clock clock);

public slots:
    void setSwitchConnected(bool switchConnected);

signals:
    void tooFrequentChange();
    void switchConnectedChanged(bool switchConnected);
    void driverReadyChanged(bool driverReady);

private:
    // An elapsed-time timer on the switch's clock; not started until restarted.
    struct Timer
    {
        qint64 start = -1;
        bool isValid() const { return start >= 0; }
    };
    qint64 elapsed(Timer const &timer) const { return m_clock() - timer.start; }

    SwitchState m_state = StateUnknown;
    Timer m_holdOffTimer;
    Timer m_lastChangeTimer;
    qint64 m_minChangeInterval = 10000;
    qint64 m_holdOffDuration = 10000;
    Clock m_clock;
    DriverScript m_driverScript;
};
