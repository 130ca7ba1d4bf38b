/*
 * Holds the audit settings, the pointers to a slave and a master protocol and the line they share,
 * together with the calls that build, activate and feed them. The setters store a value and notify
 * nobody. Telemetry events are staged as variant maps in a list next to a pending flag, while
 * EVA-DTS data leaves through signals. The protocols and their machine interfaces are held by raw
 * pointers, the line and the MDB pair by unique_ptr, so the two groups need different care at
 * teardown.
 */
#pragma once

#include "AbstractAuditProtocol.h"
#include "uart/AbstractAuditUartInterface.h"
#include "ztcore_export.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class DdcmpProtocol;
class MachineInterface;
class MdbDevice;

// The machine's audit link: builds the chosen audit protocol as slave and, in telemetry mode, a second one as
// master, owns the audit line and wires exactly one of them to it, lends the line to the master for the
// telemetry events and relays the protocols' EVA-DTS signals to the hub's report generator.
class ZTCORE_EXPORT AuditDevicesManager : public QObject
{
    Q_OBJECT

public:
    // slot() and interfaceSlot() test for Slave and take a different value as Master, so a third
    // enumerator would silently land in the master's slot.
    enum SlaveOrMaster
    {
        Slave = 0,
        Master = 1
    };

    // Telemetry events waiting for the master at most; the oldest goes beyond.
    static constexpr int kTelemetryQueueLimit = 1000;
    // Delay of the telemetry retries.
    static constexpr int kRetryDelayMs = 10000;

    explicit AuditDevicesManager(QObject *parent = nullptr);
    // Cannot be defaulted in this header: MachineInterface and MdbDevice are merely
    // forward-declared here, and unique_ptr needs the complete type to delete them.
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
    [[nodiscard]] bool synchronizeDate() const { return m_synchronizeDate; }
    void setSynchronizeDate(bool synchronize) { m_synchronizeDate = synchronize; }
    bool extendAckTimeout() const { return m_extendAckTimeout; }
    void setExtendAckTimeout(bool extend) { m_extendAckTimeout = extend; }
    int passcode() const { return m_passcode; }
    void setPasscode(int passcode) { m_passcode = passcode; }
    int secucode() const { return m_secucode; }
    void setSecucode(int secucode) { m_secucode = secucode; }
    QString portName() const { return m_portName; }
    void setPortName(QString const &name) { m_portName = name; }
    int telemetryQueueLimit() const { return m_telemetryQueueLimit; }
    // The limit is stored as given, so the caller has to pass a sensible count. Until then
    // kTelemetryQueueLimit applies, 1000 events.
    void setTelemetryQueueLimit(int limit) { m_telemetryQueueLimit = limit; }

    // A borrowed pointer: the manager keeps ownership, and the result is null while no line
    // exists.
    AbstractAuditUartInterface *auditInterface() const { return m_pAuditInterface.get(); }
    // The audit device of the MDB audit peripheral.
    MdbDevice *mdbDevice() const { return m_pMdbDevice.get(); }

    bool initFromSettings();
    bool initProtocol(AbstractAuditProtocol::AuditProtocol protocol, AuditDevicesManager::SlaveOrMaster slaveOrMaster);
    void setActiveProtocol(AuditDevicesManager::SlaveOrMaster slaveOrMaster);
    void connectProtocol(AbstractAuditProtocol *protocol, AbstractAuditUartInterface *line);
    void disconnectProtocol(AbstractAuditProtocol *protocol, AbstractAuditUartInterface *line);

    AbstractAuditProtocol *protocol(AuditDevicesManager::SlaveOrMaster slaveOrMaster) const;
    DdcmpProtocol *ddcmpProtocol(AuditDevicesManager::SlaveOrMaster slaveOrMaster) const;
    // May be null. Evadts::readoutTerminalId() tests for that and then reports 0000.
    AbstractAuditProtocol *activeProtocol() const { return m_pActiveProtocol; }
    AbstractAuditProtocol::AuditProtocol slaveProtocolType() const;
    AbstractAuditProtocol::AuditProtocol masterProtocolType() const;

    // Stages one telemetry event for the master protocol.
    void addTelemetryEvent(QVariantMap const &event);
    bool transmitTelemetryEvent(QVariantMap const &event);
    bool flushTelemetryEvents();
    bool transmitRawData(QByteArray const &data);
    bool transmitRawData(QString const &data);
    // Refers to the live list, so its content changes as events are staged or removed, and it must
    // not be used after the manager is gone. Copy it to keep a snapshot.
    QList<QVariantMap> const &telemetryEvents() const { return m_telemetryEvents; }
    bool isTransmissionPending() const { return m_transmissionPending; }

signals:
    void startReceivingEvadtsFile(int listNumber);
    // The bytes travel by value, so a receiver on another thread gets its own implicitly shared
    // copy with the queued event.
    void receivedEvadtsBuffer(QByteArray bytes);
    void finishedReceivingEvadtsFile();
    void transmitAuditReportDone(QDateTime dateTime, QString terminalId);
    void transmitEvadtsReportDone(bool success);

private slots:
    // The codes arrive as quint16, thus 0 to 65535, a range that the int fields m_passcode and
    // m_secucode hold without loss.
    void onDdcmpSlaveCodesChanged(quint16 passcode, quint16 secucode);
    void onTransmitTelemetryEventDone(bool success);
    void dodivevavConnectionChanged(bool success);
    void onTransmitEvadtsReportDone(bool result);
    void onTransmitTelemetryEvents();
    void onRetryFlushTelemetryEvent();

private:
    // Returns a reference to the pointer itself, so the same code can build, replace or clear
    // either protocol: slot(Master) = nullptr clears m_pMaster.
    AbstractAuditProtocol *&slot(SlaveOrMaster slaveOrMaster) { return slaveOrMaster == Slave ? m_pSlave : m_pMaster; }
    // Must map the enum the same way as slot(), or a protocol would be paired with the other one's
    // interface.
    MachineInterface *&interfaceSlot(SlaveOrMaster slaveOrMaster)
    {
        return slaveOrMaster == Slave ? m_pSlaveInterface : m_pMasterInterface;
    }
    static AbstractAuditProtocol::AuditProtocol typeOf(AbstractAuditProtocol *protocol);
    // Which of the three refusals applies to a master transmission now; empty when none.
    QString refusal();
    void deleteProtocol(SlaveOrMaster slaveOrMaster);

    AbstractAuditProtocol *m_pSlave = nullptr;
    AbstractAuditProtocol *m_pMaster = nullptr;
    // Owns nothing. Whoever deletes a protocol that this points to must clear it too, or
    // activeProtocol() would hand out a dangling pointer.
    AbstractAuditProtocol *m_pActiveProtocol = nullptr;
    AbstractAuditProtocol::AuditProtocol m_auditProtocol = AbstractAuditProtocol::AuditProtocolDisabled;
    AbstractAuditProtocol::EvadtsMode m_evadtsMode = AbstractAuditProtocol::EvadtsModeSerialRS232;
    int m_baudrate = 0;
    int m_useSelectFlag = 0;
    bool m_limitBlockSize = false;
    bool m_synchronizeDate = false;
    bool m_extendAckTimeout = false;
    int m_passcode = 0;
    int m_secucode = 0;
    std::unique_ptr<AbstractAuditUartInterface> m_pAuditInterface;
    QString m_portName;
    // Declared before m_pMdbDevice on purpose of lifetime: members are destroyed in reverse order,
    // so the interface outlives the device.
    std::unique_ptr<MachineInterface> m_pMdbInterface;
    std::unique_ptr<MdbDevice> m_pMdbDevice;
    QList<QVariantMap> m_telemetryEvents;
    bool m_transmissionPending = false;
    MachineInterface *m_pSlaveInterface = nullptr;
    MachineInterface *m_pMasterInterface = nullptr;
    // Starts at the constant but can differ per instance through setTelemetryQueueLimit(), so
    // queue code has to compare with this field and not with the constant.
    int m_telemetryQueueLimit = kTelemetryQueueLimit;
    bool m_queueOverflowReported = false;
    bool m_dodivevavConnected = false;
};
