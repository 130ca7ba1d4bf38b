#pragma once

#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// The machine's statistics: the terminal of the last audit readout, the dispensing totals and the resets the
// machine asks for (kept here until the statistics subsystem records them).
class ZTCORE_EXPORT Statistics : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString lastReadoutTerminalId() const { return m_lastReadoutTerminalId; }
    void saveLastReadoutTerminalId(QString const &terminalId) { m_lastReadoutTerminalId = terminalId; }

    // Dispensing totals.
    int totalErogationCount() const { return m_totalErogationCount; }
    int maxErogationCount() const { return m_maxErogationCount; }
    void setTotalErogationCount(int count) { m_totalErogationCount = count; }
    void setMaxErogationCount(int count) { m_maxErogationCount = count; }

    // One EVA-DTS reset: its type, whether it is partial and whether an audit readout asked for it.
    struct EvadtsReset
    {
        int resetType = 0;
        bool partial = false;
        bool triggeredByAuditRead = false;
    };
    void clearEvadtsStatistics(int resetType, bool partial, bool triggeredByAuditRead)
    {
        m_evadtsResets.append({ resetType, partial, triggeredByAuditRead });
        emit evadtsStatisticsCleared(resetType, partial, triggeredByAuditRead);
    }
    // Every statistic, as without a configuration.
    void clearAll()
    {
        m_totalErogationCount = 0;
        ++m_clearAllCount;
        emit allCleared();
    }
    QList<EvadtsReset> evadtsResets() const { return m_evadtsResets; }
    int clearAllCount() const { return m_clearAllCount; }

    // Telemetry: the events the machine and its attached machines report, and the connectivity events that
    // wait in the machine's queue until the Televend service may take them.
    struct TelemetryEvent
    {
        QString name;
        QString data1;
        QString data2;
        bool operator==(TelemetryEvent const &other) const
        {
            return name == other.name && data1 == other.data1 && data2 == other.data2;
        }
    };
    struct ConnectivityTelemetryEvent
    {
        QString name;
        QString data1;
        QString data2;
        int type = 0;
        QDateTime time;
        int value1 = 0;
        int value2 = 0;
        bool operator==(ConnectivityTelemetryEvent const &other) const
        {
            return name == other.name && data1 == other.data1 && data2 == other.data2 && type == other.type
                && time == other.time && value1 == other.value1 && value2 == other.value2;
        }
    };
    // Records the event; announced by telemetryEventLogged.
    void logTelemetryEvent(TelemetryEvent const &event);
    QList<TelemetryEvent> loggedTelemetryEvents() const { return m_loggedTelemetryEvents; }
    // Passes the event to the connectivity side (connectivityEventEmitted).
    void emitConnectivityEvent(ConnectivityTelemetryEvent const &event);

signals:
    void evadtsStatisticsCleared(int resetType, bool partial, bool triggeredByAuditRead);
    void allCleared();
    void telemetryEventLogged(Statistics::TelemetryEvent const &event);
    void connectivityEventEmitted(Statistics::ConnectivityTelemetryEvent const &event);

private:
    QString m_lastReadoutTerminalId;
    int m_totalErogationCount = 0;
    int m_maxErogationCount = 0;
    QList<EvadtsReset> m_evadtsResets;
    int m_clearAllCount = 0;
    QList<TelemetryEvent> m_loggedTelemetryEvents;
};

Q_DECLARE_METATYPE(Statistics::TelemetryEvent)
Q_DECLARE_METATYPE(Statistics::ConnectivityTelemetryEvent)
