#include "configuration/email/EmailSettings.h"

#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"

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

bool EmailEvadtsSettings::saveOnSpecificDB(TaskSchedulerSettings *settings)
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration && configuration->saveEmailEvadtsSettings(settings);
}
