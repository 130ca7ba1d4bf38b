#include "configuration/email/EmailEventSettings.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

#include "LogRenderer.h"

#include <QMetaEnum>

QList<LogEventModule::EventModule> EmailEventSettings::allEvents()
{
    QList<LogEventModule::EventModule> events;
    QMetaEnum const meta = QMetaEnum::fromType<LogEventModule::EventModule>();
    for (int index = 0; index < meta.keyCount(); ++index) {
        auto const event = LogEventModule::EventModule(meta.value(index));
        // Neither is a category of its own.
        if (event != LogEventModule::NoneEvent && event != LogEventModule::AllEvents)
            events.append(event);
    }
    return events;
}

QList<int> EmailEventSettings::allEventCodes() const
{
    QList<int> codes;
    for (LogEventModule::EventModule const event : allEvents())
        codes.append(int(event));
    return codes;
}

void EmailEventSettings::initEventModules(QList<LogEventModule::EventModule> const &events)
{
    m_eventModules = events;
    m_initialEventModules = events;
    m_isInitState = true;
    emit isInitStateChanged();
}

void EmailEventSettings::setSlaveMachinesEnabled(bool enabled)
{
    if (enabled == m_slaveMachinesEnabled)
        return;
    m_slaveMachinesEnabled = enabled;
    emit slaveMachinesEnabledChanged();
}

void EmailEventSettings::setEvent(LogEventModule::EventModule event, bool enabled)
{
    if (enabled && !m_eventModules.contains(event))
        m_eventModules.append(event);
    else if (!enabled)
        m_eventModules.removeAll(event);
    updateInitailState();
}

QString EmailEventSettings::getEventModuleToString(LogEventModule::EventModule event) const
{
    return LogRenderer::eventToString(event);
}

void EmailEventSettings::restoreEventModules()
{
    initEventModules(QList<LogEventModule::EventModule>(m_initialEventModules));
}

bool EmailEventSettings::saveAll()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration || !configuration->saveEmailEventSettings(this))
        return false;
    initEventModules(QList<LogEventModule::EventModule>(m_eventModules));
    return true;
}

void EmailEventSettings::updateInitailState()
{
    bool const asInit = m_eventModules == m_initialEventModules;
    if (asInit == m_isInitState)
        return;
    m_isInitState = asInit;
    emit isInitStateChanged();
}
