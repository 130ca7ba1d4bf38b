#pragma once

#include "payment/Payment.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "ztpayment_export.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <functional>

class AbstractDeviceSimulator;
class AuditDeviceSimulator;
class BillValidatorDeviceSimulator;
class CashlessDeviceSimulator;
class CashlessKey;
class CciCsiDeviceSimulator;
class ChangeGiverDeviceSimulator;
class ExecutiveChangeGiverDeviceSimulator;
class ParallelCoinValidatorDeviceSimulator;

// The far end of the simulated payment line: assembles the MDB bytes the machine writes into frames, routes
// them by address to the peripheral simulators and frames their answers; Executive bytes go to the Executive
// change giver simulator, blocks to the CCI/CSI simulator.
class ZTPAYMENT_EXPORT InterfaceReaderSimulator : public QObject
{
    Q_OBJECT

public:
    // The peripheral simulators, each created with the given parent.
    struct Simulators
    {
        ChangeGiverDeviceSimulator *changeGiver = nullptr;
        CashlessDeviceSimulator *cashless1 = nullptr;
        CashlessDeviceSimulator *cashless2 = nullptr;
        ParallelCoinValidatorDeviceSimulator *parallelCoinValidator = nullptr;
        BillValidatorDeviceSimulator *billValidator = nullptr;
        AuditDeviceSimulator *auditDevice = nullptr;
        ExecutiveChangeGiverDeviceSimulator *executiveChangeGiver = nullptr;
        CciCsiDeviceSimulator *cciCsi = nullptr;
    };
    using SimulatorFactory = std::function<Simulators(QObject *parent)>;

    // The longest frame the machine may write.
    static constexpr int MaxFrameLength = 35;

    explicit InterfaceReaderSimulator(QObject *parent = nullptr);
    // Stands other simulators on the bus.
    explicit InterfaceReaderSimulator(SimulatorFactory const &factory, QObject *parent = nullptr);
    ~InterfaceReaderSimulator() override;

    // The simulators that a factory gives by default.
    static Simulators createSimulators(QObject *parent);

    Payment::PaymentGeneralProtocol generalProtocol() const { return m_generalProtocol; }
    void setGeneralProtocol(Payment::PaymentGeneralProtocol protocol);

    QList<AbstractDeviceSimulator *> mdbSimulatorDevices() const;
    QList<AbstractDeviceSimulator *> executiveSimulatorDevices() const;
    QList<AbstractDeviceSimulator *> cciCsiSimulatorDevices() const;

    // Frames the simulator's prepared answer and sends it.
    void simulateAnswer(AbstractDeviceSimulator *simulator);

    CashlessKey *cashlessKeyWithId(int id) const;
    QList<CashlessKey *> cashlessKeys() const { return m_keys; }
    AbstractDeviceSimulator *lastAnsweringSimulator() const { return m_pLastAnswering; }
    MdbMessage const &pendingFrame() const { return m_frame; }

    bool simulateCoinsInsertion(int coinType, int count);
    bool simulateCoinsInsertionWithValue(int value, int decimals);
    bool simulateCoinsInsertionWithLine(int line);
    bool simulateBillInsertionWithValue(int value, int decimals);
    bool simulateBillInsertionWithLine(int line);
    bool simulateSetCoinsList(int listIndex);
    bool simulateSetBillsList(int listIndex);
    bool simulateEscrowRequested();
    bool simulateChangeGiverCommTimeout(int durationMs);
    bool simulateBillValidatorCommTimeout(int durationMs);
    bool simulateCashlessCommTimeout(int deviceIndex, int durationMs);
    bool simulateRemoteSelectionRequest(int deviceIndex, quint16 itemNumber, quint32 options);
    bool simulateFakeAlwaysIdleStartVendSession(int deviceIndex);
    bool simulateKeyInsertion(int deviceIndex, int keyId);
    bool simulateKeyEjection(int deviceIndex, int keyId);
    bool simulateExecutivePricesChanged();
    bool simulateExecutiveRemoteSelection(int productId);
    bool simulateExecutiveHiFileTransfer();
    bool simulateExecutiveSetExactChange(bool exactChange);
    bool simulateParallelCoinInsertion(int value);

public slots:
    void onMdbByteWritten(MdbByte byte);
    void onExecutiveByteWritten(quint8 byte);
    void onRawByteWritten(QByteArray const &bytes);
    void onExecutiveByteFromDevice(quint8 byte);

    CashlessDeviceSimulator *cashlessDeviceSimulatorAtAddr(quint8 address);
    CashlessDeviceSimulator *cashlessDeviceSimulatorAtIndex(int index);
    ChangeGiverDeviceSimulator *changeGiverDeviceSimulator() const { return m_sims.changeGiver; }
    ParallelCoinValidatorDeviceSimulator *parallelCoinValidator() const { return m_sims.parallelCoinValidator; }
    BillValidatorDeviceSimulator *billValidatorDeviceSimulator() const { return m_sims.billValidator; }
    AuditDeviceSimulator *auditDeviceSimulator() const { return m_sims.auditDevice; }
    ExecutiveChangeGiverDeviceSimulator *executiveChangeGiverDeviceSimulator() const
    {
        return m_sims.executiveChangeGiver;
    }
    CciCsiDeviceSimulator *cciCsiDeviceSimulator() const { return m_sims.cciCsi; }

signals:
    void mdbByteFromDevice(MdbByte byte);
    void executiveByteFromDevice(quint8 byte);
    void bytesFromDevice(QByteArray bytes);
    // The addressed simulator prepared no answer.
    void rxTimeout();
    // Declared for listeners; never emitted.
    void rxError();

private:
    enum class KeyMove { Insertion, Ejection };
    // A key put into or taken out of a cashless reader (MDB) or the Executive change giver; signature heads
    // the Warning of an unknown key.
    bool simulateKeyMove(KeyMove move, int deviceIndex, int keyId, char const *signature);

    void init(SimulatorFactory const &factory);
    void setupCashlessKeys();
    AbstractDeviceSimulator *simulatorAtAddress(quint8 address) const;

    Payment::PaymentGeneralProtocol m_generalProtocol = Payment::GeneralProtocolNone;
    quint8 m_currentAddress = 0;
    MdbMessage m_frame;
    Simulators m_sims;
    QList<CashlessKey *> m_keys;
    AbstractDeviceSimulator *m_pLastAnswering = nullptr;
};
