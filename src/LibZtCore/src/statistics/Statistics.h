#pragma once

#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

// The machine's statistics: the terminal of the last audit readout.
class ZTCORE_EXPORT Statistics : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    QString lastReadoutTerminalId() const { return m_lastReadoutTerminalId; }
    void saveLastReadoutTerminalId(QString const &terminalId) { m_lastReadoutTerminalId = terminalId; }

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
    void telemetryEventLogged(Statistics::TelemetryEvent const &event);
    void connectivityEventEmitted(Statistics::ConnectivityTelemetryEvent const &event);

private:
    QString m_lastReadoutTerminalId;
    QList<TelemetryEvent> m_loggedTelemetryEvents;
};

Q_DECLARE_METATYPE(Statistics::TelemetryEvent)
Q_DECLARE_METATYPE(Statistics::ConnectivityTelemetryEvent)
