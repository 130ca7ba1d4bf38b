#include "bridge/ArdeaProperties.h"

#include "bridge/utils/Reports.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

namespace bridge {
namespace qml {

ArdeaProperties *ArdeaProperties::s_instance = nullptr;

ArdeaProperties::ArdeaProperties()
    : QObject(nullptr)
{
}

ArdeaProperties *ArdeaProperties::instance()
{
    if (!s_instance)
        s_instance = new ArdeaProperties();
    return s_instance;
}

template <typename T> void ArdeaProperties::set(T &member, T const &value, void (ArdeaProperties::*changed)())
{
    if (member == value)
        return;
    member = value;
    emit(this->*changed)();
}

bool ArdeaProperties::isTestServerEnabled() const
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        bridge::utils::refuseWithoutConfiguration("bool bridge::qml::ArdeaProperties::isTestServerEnabled() const");
        return false;
    }
    return configuration->generalSettings()->isArdeaTestServerEnabled();
}

void ArdeaProperties::setIsTestServerEnabled(bool enabled)
{
    Configuration *const configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration) {
        bridge::utils::refuseWithoutConfiguration("void bridge::qml::ArdeaProperties::setIsTestServerEnabled(bool)");
        return;
    }
    bool const current = configuration->generalSettings()->isArdeaTestServerEnabled();
    if (current == enabled)
        return;
    LogFormatter(LogLevel::Info).log(Log::Global)
        << Q_FUNC_INFO << "Ardea test server switched from" << current << "to" << enabled;
    configuration->generalSettings()->setIsArdeaTestServerEnabled(enabled);
    emit isTestServerEnabledChanged();
}

void ArdeaProperties::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
}

void ArdeaProperties::setHostname(QString const &hostname)
{
    set(m_hostname, hostname, &ArdeaProperties::hostnameChanged);
}

void ArdeaProperties::setPort(int port)
{
    if (m_port == port)
        return;
    m_port = port;
    emit portChanged();
}

void ArdeaProperties::setSimIdentifier(QString const &simIdentifier)
{
    set(m_simIdentifier, simIdentifier, &ArdeaProperties::simIdentifierChanged);
}

void ArdeaProperties::setFirmware(QString const &firmware)
{
    set(m_firmware, firmware, &ArdeaProperties::firmwareChanged);
}

void ArdeaProperties::setDbm(int dbm)
{
    if (m_dbm == dbm)
        return;
    m_dbm = dbm;
    emit dbmChanged();
}

void ArdeaProperties::setIsConnected(bool isConnected)
{
    if (m_isConnected == isConnected)
        return;
    m_isConnected = isConnected;
    emit isConnectedChanged();
}

void ArdeaProperties::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void ArdeaProperties::setNetworkLog(QString const &networkLog)
{
    set(m_networkLog, networkLog, &ArdeaProperties::networkLogChanged);
}

void ArdeaProperties::startModemDeamon() { emit modemDeamonStartAsked(); }

void ArdeaProperties::stopModemDeamon() { emit modemDeamonStopAsked(); }

} // namespace qml
} // namespace bridge
