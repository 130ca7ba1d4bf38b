#include "connectivity/ConnectivitySwitch.h"

#include "Log.h"
#include "LogFormatter.h"

#include <QElapsedTimer>

namespace {
qint64 monotonicMs()
{
    static QElapsedTimer const s_origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return s_origin.elapsed();
}
} // namespace

ConnectivitySwitch::ConnectivitySwitch(
    QString const &offScript, QString const &onScript, std::function<bool()> driverTest)
    : m_clock(&monotonicMs)
    , m_driverScript(offScript, onScript, std::move(driverTest))
{
    connect(&m_driverScript, &DriverScript::readyChanged, this, &ConnectivitySwitch::driverReadyChanged);
    connect(
        this, &ConnectivitySwitch::switchConnectedChanged, &m_driverScript, &DriverScript::onSwitchConnectedChanged);
}

QString ConnectivitySwitch::stateToString(ConnectivitySwitch::SwitchState state)
{
    switch (state) {
    case StateUnknown:
        return QStringLiteral("Unknown");
    case StateConnected:
        return QStringLiteral("Connected");
    case StateDisconnected:
        return QStringLiteral("Disconnected");
    }
    return QStringLiteral("Invalid state value");
}

void ConnectivitySwitch::setClock(Clock clock) { m_clock = clock ? std::move(clock) : Clock(&monotonicMs); }

void ConnectivitySwitch::setSwitchConnected(bool switchConnected)
{
    SwitchState const newState = switchConnected ? StateConnected : StateDisconnected;
    if (newState == m_state)
        return;
    LogFormatter(LogLevel::Info).log(Log::Hardware).noquote()
        << "ConnectivitySwitch: switch state changing from" << stateToString(m_state) << "to"
        << stateToString(newState);
    checkFrequentChange();
    m_state = newState;
    emit switchConnectedChanged(switchConnected);
}

void ConnectivitySwitch::checkFrequentChange()
{
    bool const inHoldOff = m_holdOffTimer.isValid() && elapsed(m_holdOffTimer) < m_holdOffDuration;
    if (m_lastChangeTimer.isValid() && elapsed(m_lastChangeTimer) < m_minChangeInterval && !inHoldOff) {
        emit tooFrequentChange();
        m_holdOffTimer.start = m_clock();
    }
    m_lastChangeTimer.start = m_clock();
}
