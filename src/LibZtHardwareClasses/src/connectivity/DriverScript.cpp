#include "connectivity/DriverScript.h"

#include "Log.h"
#include "LogFormatter.h"

DriverScript::DriverScript(QString const &offScript, QString const &onScript, std::function<bool()> driverTest)
    : m_driverTest(std::move(driverTest))
{
    qRegisterMetaType<DriverScript::State>("DriverScript::State");
    m_scripts.insert(StateRunningOffScript, offScript);
    m_scripts.insert(StateRunningOnScript, onScript);

    m_thread.setObjectName(QStringLiteral("DriverScript"));
    m_thread.start(QThread::InheritPriority);
    m_worker.moveToThread(&m_thread);
    connect(this, &DriverScript::runScriptRequest, &m_worker, &DriverScriptWorker::runScript, Qt::QueuedConnection);
    connect(
        &m_worker, &DriverScriptWorker::scriptFinished, this, &DriverScript::onScriptFinished, Qt::QueuedConnection);
}

DriverScript::~DriverScript()
{
    LogFormatter(LogLevel::Info).log(Log::Hardware) << "DriverScript: waiting for thread";
    m_thread.quit();
    m_thread.wait();
    LogFormatter(LogLevel::Info).log(Log::Hardware) << "DriverScript: got thread";
}

void DriverScript::setState(DriverScript::State state)
{
    State const oldState = m_state;
    LogFormatter(LogLevel::Info).log(Log::Global).noquote()
        << "DriverScript: state changing from" << stateToString(oldState) << "to" << stateToString(state);
    m_state = state;
    onStateChanged(oldState, state);
}

void DriverScript::onStateChanged(DriverScript::State oldState, DriverScript::State newState)
{
    if (oldState == StateOn && newState != StateOn)
        emit readyChanged(false);

    if (newState == StateRunningOffScript || newState == StateRunningOnScript) {
        if (newState == StateRunningOnScript)
            m_restartRequested = false;
        m_busy = true;
        emit runScriptRequest(m_scripts.value(newState), QPrivateSignal());
    }

    if (newState == StateOff && m_switchConnected)
        setState(StateRunningOnScript);

    if (newState == StateOn && oldState != StateOn)
        emit readyChanged(true);
}

QString DriverScript::stateToString(DriverScript::State state)
{
    switch (state) {
    case StateUninitialized:
        return QStringLiteral("Uninitialized");
    case StateRunningOffScript:
        return QStringLiteral("Running OFF script");
    case StateOff:
        return QStringLiteral("OFF");
    case StateRunningOnScript:
        return QStringLiteral("Running ON script");
    case StateOn:
        return QStringLiteral("ON");
    }
    return QStringLiteral("Invalid state");
}

void DriverScript::onSwitchConnectedChanged(bool switchConnected)
{
    m_switchConnected = switchConnected;

    if (m_busy) {
        // While the OFF script runs, its end looks at the stored switch state.
        if (m_state == StateRunningOnScript) {
            LogFormatter(LogLevel::Info).log(Log::Global)
                << "DriverScript: Switch state changed while setting up driver";
            m_restartRequested = true;
        }
        return;
    }

    if (m_state != StateUninitialized) {
        setState(switchConnected ? StateRunningOnScript : StateRunningOffScript);
        return;
    }

    // First switch state after start-up: bring the driver down first, unless told not to.
    if (!switchConnected)
        return;
    // Read straight from the process environment: this switch is not in the catalogue.
    bool const noKillOnStartup = qgetenv("NO_KILLCON_ON_STARTUP") == "1";
    setState(noKillOnStartup ? StateRunningOnScript : StateRunningOffScript);
}

void DriverScript::onScriptFinished()
{
    m_busy = false;
    switch (m_state) {
    case StateRunningOffScript:
        setState(StateOff);
        break;
    case StateRunningOnScript:
        if (m_restartRequested) {
            LogFormatter(LogLevel::Info).log(Log::Hardware)
                << "DriverScript: switch state during ON script, will restart init sequence";
            setState(StateRunningOffScript);
        } else if (!m_driverTest || m_driverTest()) { // without a test the script's end means ready
            setState(StateOn);
        } else {
            LogFormatter(LogLevel::Info).log(Log::Hardware)
                << "DriverScript: driver test failed after ON script, will restart init sequence";
            setState(StateRunningOffScript);
        }
        break;
    default:
        LogFormatter(LogLevel::Error).log(Log::Global).noquote()
            << "DriverScript: scriptFinished signal received in state" << stateToString(m_state) << ", this is a bug !";
        break;
    }
}
