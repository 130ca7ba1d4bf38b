#pragma once

#include "LogEventModule.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

// The event categories that the e-mail reports carry.
class ZTCORE_EXPORT EmailEventSettings : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Takes the categories as the enabled ones.
    void initEventModules(QList<LogEventModule::EventModule> const &events) { m_enabled = events; }
    bool slaveMachinesEnabled() const { return m_slaveMachinesEnabled; }
    void setSlaveMachinesEnabled(bool enabled) { m_slaveMachinesEnabled = enabled; }
    // Every event category, in the enumeration's order.
    static QList<LogEventModule::EventModule> allEvents();
    bool isEnabled(LogEventModule::EventModule event) const { return m_enabled.contains(event); }

private:
    QList<LogEventModule::EventModule> m_enabled;
    bool m_slaveMachinesEnabled = false;
};
