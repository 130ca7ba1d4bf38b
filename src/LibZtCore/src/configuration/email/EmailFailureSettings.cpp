#include "configuration/email/EmailFailureSettings.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

void EmailFailureSettings::initEnabledFailures(QList<FailureCommonList::FailureID> const &failures)
{
    m_enabledFailures = failures;
    m_initialEnabledFailures = failures;
    m_isInitState = true;
    emit isInitStateChanged();
}

void EmailFailureSettings::setFailure(FailureCommonList::FailureID failure, bool enabled)
{
    if (enabled && !m_enabledFailures.contains(failure))
        m_enabledFailures.append(failure);
    else if (!enabled)
        m_enabledFailures.removeAll(failure);
    updateInitailState();
}

void EmailFailureSettings::restoreFailures()
{
    initEnabledFailures(QList<FailureCommonList::FailureID>(m_initialEnabledFailures));
}

bool EmailFailureSettings::saveAll()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration || !configuration->saveEmailFailureSettings(this))
        return false;
    initEnabledFailures(QList<FailureCommonList::FailureID>(m_enabledFailures));
    return true;
}

void EmailFailureSettings::updateInitailState()
{
    bool const asInit = m_enabledFailures == m_initialEnabledFailures;
    if (asInit == m_isInitState)
        return;
    m_isInitState = asInit;
    emit isInitStateChanged();
}
