#pragma once

#include "zttools_export.h"

#include <QFlags>
#include <QObject>

// Carries the event categories of event log lines.
class ZTTOOLS_EXPORT LogEventModule : public QObject
{
    Q_OBJECT

public:
    enum EventModule
    {
        NoneEvent = 1,
        MenuAccess = 2,
        MenuParameter = 4,
        CleaningEvent = 8,
        DispensedDrinkEvent = 16,
        DatabaseError = 32,
        CPUFanEvent = 64,
        UpdateEvent = 128,
        ConfigurationEvent = 256,
        ApplicationStartEvent = 512,
        IngredientLevel = 1024,
        WasteLevel = 2048,
        WarningEvent = 4096,
        EnergySavingEvent = 8192,
        AllEvents = 65534
    };
    Q_ENUM(EventModule)
    Q_DECLARE_FLAGS(EventModules, EventModule)

    using QObject::QObject;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LogEventModule::EventModules)
Q_DECLARE_METATYPE(LogEventModule::EventModule)
