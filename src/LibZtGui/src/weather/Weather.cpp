#include "weather/Weather.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"

Weather::Weather(QObject *parent)
    : QObject(parent)
{
}

void Weather::load()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    GeneralSettings const *general = configuration ? configuration->generalSettings() : nullptr;
    m_address = general ? general->weatherAddresses().value(general->weatherIndex()) : QString();
    m_city = general ? general->weatherCity() : QString();
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << m_address << m_city;
}

void Weather::setIsActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged();
}
