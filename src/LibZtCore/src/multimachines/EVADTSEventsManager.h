#pragma once

#include "statistics/Statistics.h"
#include "ztcore_export.h"

#include "canbus/CanAnswer.h"
#include "canbus/CanMessage.h"
#include "canbus/CanSenderReceiver.h"
#include "canbus/CanZt.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSharedPointer>

class EvadtsReport;

namespace MultiMachines {

// The master's end of a slave's audit events: the slave announces an event and its length, the master asks
// for the data, collects the data frames until the announced length has arrived, hands the text on as a
// parsed report and as telemetry events and closes the exchange.
class ZTCORE_EXPORT EVADTSEventsManager : public CanSenderReceiver
{
    Q_OBJECT

public:
    explicit EVADTSEventsManager(CanZt::Channels channel, QObject *parent = nullptr);

    void setSlaveMachineAddress(int address);
    int slaveMachineAddress() const { return m_slaveAddress; }

    // 0 while nothing is announced.
    int announcedLength() const { return m_announcedLength; }
    int receivedCount() const { return m_receivedCount; }
    bool isCollecting() const { return m_collecting; }

    static QList<int> const s_acceptedEVADTSCommands;

signals:
    void evadtsEventsReceived(QList<Statistics::TelemetryEvent> events);
    // The report is not copyable: it travels shared, read-only.
    void evadtsReportReceived(QSharedPointer<const EvadtsReport> report);
    void communicationError();

protected:
    void configureDispatchRule() override;

private slots:
    void onMessageReceived(QSharedPointer<const CanMessage> pMessage) override;
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> pMessage) override;
    void sendEvadtsDataRequest();
    void sendEndOfTransmission();
    void reset();

private:
    CanMessage *addressed(CanMessage *pMessage) const;

    int m_slaveAddress = -1;
    int m_announcedLength = 0;
    int m_receivedCount = 0;
    // An announcement of length 0 is still an announcement.
    bool m_collecting = false;
    QByteArray m_buffer;
};

} // namespace MultiMachines

Q_DECLARE_METATYPE(QSharedPointer<const EvadtsReport>)
