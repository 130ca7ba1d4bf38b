#include "newsfeeds/NewsFeeds.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"

NewsFeeds::NewsFeeds(QObject *parent)
    : QObject(parent)
{
}

void NewsFeeds::load()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    GeneralSettings const *general = configuration ? configuration->generalSettings() : nullptr;
    m_address = general ? general->feedAddresses().value(general->feedsIndex()) : QString();
    LogFormatter(LogLevel::Debug).log(Log::Global) << Q_FUNC_INFO << m_address;
}

void NewsFeeds::setIsActive(bool active)
{
    if (m_isActive == active)
        return;
    m_isActive = active;
    emit isActiveChanged();
}
