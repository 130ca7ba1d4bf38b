#pragma once

#include "AbstractAuditProtocol.h"
#include "uart/AuditUartInterface.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

// The machine's audit link: the settings the statistics hub writes, the audit serial line and the telemetry
// events waiting for the line. It relays the protocols' EVA-DTS signals to the hub's report generator. The
// protocols themselves are not built yet: initialisation opens nothing.
class ZTCORE_EXPORT AuditDevicesManager : public QObject
{
    Q_OBJECT

public:
    enum SlaveOrMaster
    {
        Slave = 0,
        Master = 1
    };

    explicit AuditDevicesManager(QObject *parent = nullptr);
    ~AuditDevicesManager() override;

    AbstractAuditProtocol::AuditProtocol auditProtocol() const { return m_auditProtocol; }
    void setAuditProtocol(AbstractAuditProtocol::AuditProtocol protocol) { m_auditProtocol = protocol; }
    AbstractAuditProtocol::EvadtsMode evadtsMode() const { return m_evadtsMode; }
    void setEvadtsMode(AbstractAuditProtocol::EvadtsMode mode) { m_evadtsMode = mode; }
    int baudrate() const { return m_baudrate; }
    void setBaudrate(int baudrate) { m_baudrate = baudrate; }
    int useSelectFlag() const { return m_useSelectFlag; }
    void setUseSelectFlag(int flag) { m_useSelectFlag = flag; }
    bool limitBlockSize() const { return m_limitBlockSize; }
    void setLimitBlockSize(bool limit) { m_limitBlockSize = limit; }
    bool synchronizeDate() const { return m_synchronizeDate; }
    void setSynchronizeDate(bool synchronize) { m_synchronizeDate = synchronize; }
    bool extendAckTimeout() const { return m_extendAckTimeout; }
    void setExtendAckTimeout(bool extend) { m_extendAckTimeout = extend; }
    int passcode() const { return m_passcode; }
    void setPasscode(int passcode) { m_passcode = passcode; }
    int secucode() const { return m_secucode; }
    void setSecucode(int secucode) { m_secucode = secucode; }
    QString portName() const { return m_portName; }
    void setPortName(QString const &name) { m_portName = name; }

    AbstractAuditUartInterface *auditInterface() const { return m_pAuditInterface.get(); }

    bool initFromSettings();
    // Stages one telemetry event for the master protocol.
    void addTelemetryEvent(QVariantMap const &event);
    QList<QVariantMap> const &telemetryEvents() const { return m_telemetryEvents; }

signals:
    void startReceivingEvadtsFile(int listNumber);
    void receivedEvadtsBuffer(QByteArray bytes);
    void finishedReceivingEvadtsFile();
    void transmitAuditReportDone(QDateTime dateTime, QString terminalId);
    void transmitEvadtsReportDone(bool success);

private:
    AbstractAuditProtocol::AuditProtocol m_auditProtocol = AbstractAuditProtocol::AuditProtocolDisabled;
    AbstractAuditProtocol::EvadtsMode m_evadtsMode = AbstractAuditProtocol::EvadtsModeSerialRS232;
    int m_baudrate = 0;
    int m_useSelectFlag = 0;
    bool m_limitBlockSize = false;
    bool m_synchronizeDate = false;
    bool m_extendAckTimeout = false;
    int m_passcode = 0;
    int m_secucode = 0;
    std::unique_ptr<AuditUartInterface> m_pAuditInterface;
    QString m_portName;
    QList<QVariantMap> m_telemetryEvents;
};
