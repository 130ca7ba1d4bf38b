#pragma once

#include "connectivity/DriverScriptWorker.h"
#include "zthardwareclasses_export.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>

// Brings the connectivity driver down (OFF script) and up (ON script, then the driver test) as the switch
// changes. Scripts run on a worker thread; at most one runs at a time.
class ZTHARDWARECLASSES_EXPORT DriverScript : public QObject
{
    Q_OBJECT

public:
    enum State
    {
        StateUninitialized = 0,
        StateRunningOffScript = 1,
        StateOff = 2,
        StateRunningOnScript = 3,
        StateOn = 4
    };
    Q_ENUM(State)

    DriverScript(QString const &offScript, QString const &onScript, std::function<bool()> driverTest);
    ~DriverScript() override;

    State state() const { return m_state; }

    void setState(DriverScript::State state);
    void onStateChanged(DriverScript::State oldState, DriverScript::State newState);
    static QString stateToString(DriverScript::State state);

signals:
    void readyChanged(bool ready);
    void runScriptRequest(QString path, QPrivateSignal);

private slots:
    void onSwitchConnectedChanged(bool switchConnected);
    void onScriptFinished();

private:
    friend class ConnectivitySwitch;

    State m_state = StateUninitialized;
    QThread m_thread;
    bool m_busy = false;
    bool m_restartRequested = false;
    bool m_switchConnected = false;
    QMap<State, QString> m_scripts;
    std::function<bool()> m_driverTest;
    DriverScriptWorker m_worker;
};

Q_DECLARE_METATYPE(DriverScript::State)
