#pragma once

#include "LogEventModule.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>

// The event categories that the e-mail reports carry.
class ZTCORE_EXPORT EmailEventSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isInitState READ isInitState NOTIFY isInitStateChanged)
    Q_PROPERTY(bool slaveMachinesEnabled READ slaveMachinesEnabled WRITE setSlaveMachinesEnabled NOTIFY
            slaveMachinesEnabledChanged)
    Q_PROPERTY(QList<int> allEvents READ allEventCodes CONSTANT)

public:
    using QObject::QObject;

    // Takes the categories as the current and the initial selection.
    void initEventModules(QList<LogEventModule::EventModule> const &events);
    // Every selectable category, in the enumeration's order.
    static QList<LogEventModule::EventModule> allEvents();
    QList<int> allEventCodes() const;
    QList<LogEventModule::EventModule> eventModules() const { return m_eventModules; }

public slots:
    bool isInitState() const { return m_isInitState; }
    bool slaveMachinesEnabled() const { return m_slaveMachinesEnabled; }
    void setSlaveMachinesEnabled(bool enabled);
    bool isEnabled(LogEventModule::EventModule event) const { return m_eventModules.contains(event); }
    void setEvent(LogEventModule::EventModule event, bool enabled);
    QString getEventModuleToString(LogEventModule::EventModule event) const;
    void restoreEventModules();
    [[nodiscard]] bool saveAll();

signals:
    void isInitStateChanged();
    void slaveMachinesEnabledChanged();

private:
    void updateInitailState();

    QList<LogEventModule::EventModule> m_initialEventModules;
    QList<LogEventModule::EventModule> m_eventModules;
    bool m_isInitState = true;
    bool m_slaveMachinesEnabled = false;
};
