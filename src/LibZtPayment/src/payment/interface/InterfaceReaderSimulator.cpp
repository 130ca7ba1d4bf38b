#include "payment/interface/InterfaceReaderSimulator.h"

#include "payment/devices/CashlessKey.h"
#include "payment/protocol/mdb/Mdb.h"
#include "payment/simulators/AuditDeviceSimulator.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "payment/simulators/CciCsiDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"
#include "payment/simulators/ParallelCoinValidatorDeviceSimulator.h"

#include "Log.h"
#include "LogFormatter.h"

namespace {
quint8 const s_ack = 0x00;
quint8 const s_ret = 0xAA;
quint8 const s_nak = 0xFF;

bool isSignalization(quint8 data) { return data == s_ack || data == s_ret || data == s_nak; }

// The frame's bytes as a Warning line of the caller; the text is built only for a line that goes somewhere.
void logFrame(char const *signature, MdbMessage const &frame)
{
    LogFormatter line(LogLevel::Warning);
    line.log(Log::Payment);
    if (!line.isDropped())
        line << signature << Mdb::msgToString(frame);
}
} // namespace

InterfaceReaderSimulator::InterfaceReaderSimulator(QObject *parent)
    : InterfaceReaderSimulator(&InterfaceReaderSimulator::createSimulators, parent)
{
}

InterfaceReaderSimulator::InterfaceReaderSimulator(SimulatorFactory const &factory, QObject *parent)
    : QObject(parent)
{
    init(factory);
}

InterfaceReaderSimulator::~InterfaceReaderSimulator()
{
    LogFormatter(LogLevel::Debug).log(Log::Payment) << Q_FUNC_INFO << "++";
}

InterfaceReaderSimulator::Simulators InterfaceReaderSimulator::createSimulators(QObject *parent)
{
    Simulators sims;
    sims.changeGiver = new ChangeGiverDeviceSimulator(parent);
    sims.cashless1 = new CashlessDeviceSimulator(0, parent);
    sims.cashless2 = new CashlessDeviceSimulator(1, parent);
    sims.parallelCoinValidator = new ParallelCoinValidatorDeviceSimulator(parent);
    sims.billValidator = new BillValidatorDeviceSimulator(parent);
    sims.auditDevice = new AuditDeviceSimulator(parent);
    sims.executiveChangeGiver = new ExecutiveChangeGiverDeviceSimulator(parent);
    sims.cciCsi = new CciCsiDeviceSimulator(parent);
    return sims;
}

void InterfaceReaderSimulator::init(SimulatorFactory const &factory)
{
    m_sims = factory(this);
    setGeneralProtocol(m_generalProtocol);
    if (m_sims.executiveChangeGiver)
        connect(m_sims.executiveChangeGiver, &ExecutiveChangeGiverDeviceSimulator::executiveByteWritten, this,
            &InterfaceReaderSimulator::onExecutiveByteFromDevice);
    if (m_sims.cciCsi)
        connect(
            m_sims.cciCsi, &CciCsiDeviceSimulator::bytesFromDevice, this, &InterfaceReaderSimulator::bytesFromDevice);
    if (m_sims.auditDevice)
        connect(m_sims.auditDevice, &AuditDeviceSimulator::frameEndedBySilence, this, [this]() {
            AuditDeviceSimulator *const audit = m_sims.auditDevice;
            // The machine has moved on: the answer is too late.
            if (m_frame.isEmpty() || simulatorAtAddress(m_currentAddress) != audit) {
                audit->clearAnswer();
                return;
            }
            m_frame.clear();
            simulateAnswer(audit);
        });
    setupCashlessKeys();
}

void InterfaceReaderSimulator::setupCashlessKeys()
{
    for (int n = 0; n < 4; ++n) {
        auto *key = new CashlessKey(this);
        key->id = n;
        key->userGroup = n;
        key->setCredit(250 * (n + 1));
        m_keys.append(key);
    }
}

void InterfaceReaderSimulator::setGeneralProtocol(Payment::PaymentGeneralProtocol protocol)
{
    QList<AbstractDeviceSimulator *> enabled;
    QList<AbstractDeviceSimulator *> disabled;
    switch (protocol) {
    case Payment::GeneralProtocolNone:
        disabled << executiveSimulatorDevices() << mdbSimulatorDevices() << cciCsiSimulatorDevices();
        break;
    case Payment::GeneralProtocolMdb:
        enabled << mdbSimulatorDevices();
        disabled << executiveSimulatorDevices() << cciCsiSimulatorDevices();
        break;
    case Payment::GeneralProtocolBdv:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "BDV protocol is not implemented yet";
        return;
    case Payment::GeneralProtocolExe:
        enabled << executiveSimulatorDevices();
        disabled << mdbSimulatorDevices() << cciCsiSimulatorDevices();
        break;
    case Payment::GeneralProtocolCciCsi:
        enabled << cciCsiSimulatorDevices();
        disabled << executiveSimulatorDevices() << mdbSimulatorDevices();
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Invalid protocol" << int(protocol);
        return;
    }
    for (AbstractDeviceSimulator *simulator : qAsConst(enabled))
        simulator->setEnabled(true);
    for (AbstractDeviceSimulator *simulator : qAsConst(disabled))
        simulator->setEnabled(false);
    m_generalProtocol = protocol;
}

QList<AbstractDeviceSimulator *> InterfaceReaderSimulator::mdbSimulatorDevices() const
{
    QList<AbstractDeviceSimulator *> list;
    for (AbstractDeviceSimulator *simulator : { static_cast<AbstractDeviceSimulator *>(m_sims.changeGiver),
             static_cast<AbstractDeviceSimulator *>(m_sims.cashless1),
             static_cast<AbstractDeviceSimulator *>(m_sims.cashless2),
             static_cast<AbstractDeviceSimulator *>(m_sims.billValidator) }) {
        if (simulator)
            list.append(simulator);
    }
    return list;
}

QList<AbstractDeviceSimulator *> InterfaceReaderSimulator::executiveSimulatorDevices() const
{
    QList<AbstractDeviceSimulator *> list;
    if (m_sims.executiveChangeGiver)
        list.append(m_sims.executiveChangeGiver);
    return list;
}

QList<AbstractDeviceSimulator *> InterfaceReaderSimulator::cciCsiSimulatorDevices() const
{
    QList<AbstractDeviceSimulator *> list;
    if (m_sims.cciCsi)
        list.append(m_sims.cciCsi);
    return list;
}

AbstractDeviceSimulator *InterfaceReaderSimulator::simulatorAtAddress(quint8 address) const
{
    switch (address) {
    case 0x08:
        return m_sims.changeGiver;
    case 0x10:
        return m_sims.cashless1;
    case 0x18:
        return m_sims.auditDevice;
    case 0x30:
        return m_sims.billValidator;
    case 0x60:
        return m_sims.cashless2;
    default:
        return nullptr;
    }
}

void InterfaceReaderSimulator::onMdbByteWritten(MdbByte byte)
{
    bool decoding = true;
    if (byte.mode) {
        if (!m_frame.isEmpty()) {
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Got an address byte in frame !";
            logFrame(Q_FUNC_INFO, m_frame);
            m_frame.clear();
            return;
        }
        m_currentAddress = byte.data & 0xF8;
        m_frame.append(byte);
    } else {
        if (m_frame.size() >= MaxFrameLength) {
            LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Frame is too long, dropping data !";
            m_frame.clear();
            return;
        }
        if (m_frame.isEmpty()) {
            if (isSignalization(byte.data) && m_pLastAnswering)
                m_pLastAnswering->handleMdbSignalization(byte);
            return;
        }
        m_frame.append(byte);
    }

    AbstractDeviceSimulator *const simulator = simulatorAtAddress(m_currentAddress);
    if (!simulator) {
        m_pLastAnswering = nullptr;
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Got data for bad address !";
        logFrame(Q_FUNC_INFO, m_frame);
        m_frame.clear();
        return;
    }
    MdbMessage const frame = m_frame;
    if (simulator->handleCommand(frame, &decoding)) {
        m_frame.clear();
        simulateAnswer(simulator);
    }
    if (!decoding) {
        LogFormatter(LogLevel::Warning).log(Log::Payment) << Q_FUNC_INFO << "Failed decoding frame, dropping data";
        logFrame(Q_FUNC_INFO, frame);
        m_frame.clear();
    }
}

void InterfaceReaderSimulator::simulateAnswer(AbstractDeviceSimulator *simulator)
{
    m_pLastAnswering = simulator;
    MdbMessage answer = simulator->answer();
    if (answer.isEmpty()) {
        emit rxTimeout();
        return;
    }
    if (answer.size() == 1 && isSignalization(answer.first().data) && !simulator->isDataAnswer()) {
        answer.first().mode = true;
    } else if (answer.size() == 2 && answer.at(0).data == 0x00 && answer.at(1).data == 0x00) {
        // Sent as prepared.
    } else {
        answer.append(MdbByte(true, Mdb::msgComputeChecksum(answer)));
    }
    for (MdbByte const &byte : qAsConst(answer))
        emit mdbByteFromDevice(byte);
    simulator->clearAnswer();
}

void InterfaceReaderSimulator::onExecutiveByteWritten(quint8 byte)
{
    if (m_sims.executiveChangeGiver)
        m_sims.executiveChangeGiver->handleByte(byte);
}

void InterfaceReaderSimulator::onRawByteWritten(QByteArray const &bytes)
{
    // Under Executive the blocks are the Hi answers of the machine: a serial line carries them byte by byte
    // to the Executive change giver, which holds the Hi device.
    if (m_generalProtocol == Payment::GeneralProtocolExe) {
        for (char const byte : bytes)
            onExecutiveByteWritten(static_cast<quint8>(byte));
        return;
    }
    if (m_sims.cciCsi)
        m_sims.cciCsi->handleRawBytes(bytes);
}

void InterfaceReaderSimulator::onExecutiveByteFromDevice(quint8 byte) { emit executiveByteFromDevice(byte); }

CashlessDeviceSimulator *InterfaceReaderSimulator::cashlessDeviceSimulatorAtAddr(quint8 address)
{
    if (address == 0x10)
        return m_sims.cashless1;
    if (address == 0x60)
        return m_sims.cashless2;
    LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Invalid device address !";
    return nullptr;
}

CashlessDeviceSimulator *InterfaceReaderSimulator::cashlessDeviceSimulatorAtIndex(int index)
{
    if (index == 0)
        return m_sims.cashless1;
    if (index == 1)
        return m_sims.cashless2;
    LogFormatter(LogLevel::Error).log(Log::Payment) << Q_FUNC_INFO << "Invalid device address !";
    return nullptr;
}

CashlessKey *InterfaceReaderSimulator::cashlessKeyWithId(int id) const
{
    for (CashlessKey *key : m_keys) {
        if (key->id == id)
            return key;
    }
    return nullptr;
}

bool InterfaceReaderSimulator::simulateCoinsInsertion(int coinType, int count)
{
    if (m_generalProtocol == Payment::GeneralProtocolMdb && m_sims.changeGiver)
        return m_sims.changeGiver->simulateCoinsInsertion(coinType, count);
    return false;
}

bool InterfaceReaderSimulator::simulateCoinsInsertionWithValue(int value, int decimals)
{
    if (m_generalProtocol == Payment::GeneralProtocolMdb && m_sims.changeGiver)
        return m_sims.changeGiver->simulateCoinsInsertionWithValue(value, decimals);
    if (m_generalProtocol == Payment::GeneralProtocolExe && m_sims.executiveChangeGiver)
        return m_sims.executiveChangeGiver->simulateCoinsInsertionWithValue(value, decimals);
    return false;
}

bool InterfaceReaderSimulator::simulateCoinsInsertionWithLine(int line)
{
    if (m_generalProtocol == Payment::GeneralProtocolMdb && m_sims.changeGiver)
        return m_sims.changeGiver->simulateCoinsInsertionWithLine(line);
    if (m_generalProtocol == Payment::GeneralProtocolExe)
        LogFormatter(LogLevel::Error).log(Log::Payment)
            << Q_FUNC_INFO << "simulateCoinsInsertionWithLine to be implemented for Executive protocol";
    return false;
}

bool InterfaceReaderSimulator::simulateBillInsertionWithValue(int value, int decimals)
{
    return m_sims.billValidator && m_sims.billValidator->simulateBillInsertionWithValue(value, decimals);
}

bool InterfaceReaderSimulator::simulateBillInsertionWithLine(int line)
{
    return m_sims.billValidator && m_sims.billValidator->simulateBillInsertionWithLine(line);
}

bool InterfaceReaderSimulator::simulateSetCoinsList(int listIndex)
{
    return m_sims.changeGiver && m_sims.changeGiver->simulateSetCoinsList(listIndex);
}

bool InterfaceReaderSimulator::simulateSetBillsList(int listIndex)
{
    return m_sims.billValidator && m_sims.billValidator->simulateSetBillsList(listIndex);
}

bool InterfaceReaderSimulator::simulateEscrowRequested()
{
    if (m_generalProtocol == Payment::GeneralProtocolMdb && m_sims.changeGiver)
        return m_sims.changeGiver->simulateEscrowRequested();
    if (m_generalProtocol == Payment::GeneralProtocolExe && m_sims.executiveChangeGiver)
        return m_sims.executiveChangeGiver->simulateEscrowRequested();
    return false;
}

bool InterfaceReaderSimulator::simulateChangeGiverCommTimeout(int durationMs)
{
    if (m_generalProtocol == Payment::GeneralProtocolMdb && m_sims.changeGiver)
        return m_sims.changeGiver->simulateCommTimeout(durationMs);
    if (m_generalProtocol == Payment::GeneralProtocolExe && m_sims.executiveChangeGiver)
        return m_sims.executiveChangeGiver->simulateCommTimeout(durationMs);
    return false;
}

bool InterfaceReaderSimulator::simulateBillValidatorCommTimeout(int durationMs)
{
    if (!m_sims.billValidator)
        return false;
    m_sims.billValidator->simulateCommTimeout(durationMs);
    return true;
}

bool InterfaceReaderSimulator::simulateCashlessCommTimeout(int deviceIndex, int durationMs)
{
    CashlessDeviceSimulator *const simulator = cashlessDeviceSimulatorAtIndex(deviceIndex);
    if (!simulator)
        return false;
    simulator->simulateCommTimeout(durationMs);
    return true;
}

bool InterfaceReaderSimulator::simulateRemoteSelectionRequest(int deviceIndex, quint16 itemNumber, quint32 options)
{
    if (m_generalProtocol != Payment::GeneralProtocolMdb)
        return false;
    CashlessDeviceSimulator *const simulator = cashlessDeviceSimulatorAtIndex(deviceIndex);
    return simulator && simulator->simulateRemoteSelection(itemNumber, options);
}

bool InterfaceReaderSimulator::simulateFakeAlwaysIdleStartVendSession(int deviceIndex)
{
    CashlessDeviceSimulator *const simulator = cashlessDeviceSimulatorAtIndex(deviceIndex);
    return simulator && simulator->simulateFAIStartVendSession();
}

bool InterfaceReaderSimulator::simulateKeyInsertion(int deviceIndex, int keyId)
{
    return simulateKeyMove(KeyMove::Insertion, deviceIndex, keyId, Q_FUNC_INFO);
}

bool InterfaceReaderSimulator::simulateKeyEjection(int deviceIndex, int keyId)
{
    return simulateKeyMove(KeyMove::Ejection, deviceIndex, keyId, Q_FUNC_INFO);
}

bool InterfaceReaderSimulator::simulateKeyMove(KeyMove move, int deviceIndex, int keyId, char const *signature)
{
    bool const insertion = move == KeyMove::Insertion;
    if (m_generalProtocol == Payment::GeneralProtocolMdb) {
        CashlessKey *const key = cashlessKeyWithId(keyId);
        if (!key) {
            LogFormatter(LogLevel::Warning).log(Log::Payment).noquote()
                << signature << QStringLiteral("Invalid key id %1").arg(keyId);
            return false;
        }
        CashlessDeviceSimulator *const simulator = cashlessDeviceSimulatorAtIndex(deviceIndex);
        if (!simulator)
            return false;
        return insertion ? simulator->simulateKeyInsertion(key) : simulator->simulateKeyEjection(key);
    }
    if (m_generalProtocol == Payment::GeneralProtocolExe && m_sims.executiveChangeGiver) {
        return insertion ? m_sims.executiveChangeGiver->simulateKeyInsertion(keyId)
                         : m_sims.executiveChangeGiver->simulateKeyEjection(keyId);
    }
    return false;
}

bool InterfaceReaderSimulator::simulateExecutivePricesChanged()
{
    return m_sims.executiveChangeGiver && m_sims.executiveChangeGiver->simulatePricesChanged();
}

bool InterfaceReaderSimulator::simulateExecutiveRemoteSelection(int productId)
{
    return m_sims.executiveChangeGiver && m_sims.executiveChangeGiver->simulateRemoteSelection(productId);
}

bool InterfaceReaderSimulator::simulateExecutiveHiFileTransfer()
{
    return m_sims.executiveChangeGiver && m_sims.executiveChangeGiver->simulateHiFileTransfer();
}

bool InterfaceReaderSimulator::simulateExecutiveSetExactChange(bool exactChange)
{
    return m_sims.executiveChangeGiver && m_sims.executiveChangeGiver->simulateSetExactChange(exactChange);
}

bool InterfaceReaderSimulator::simulateParallelCoinInsertion(int value)
{
    if (!m_sims.parallelCoinValidator)
        return false;
    m_sims.parallelCoinValidator->simulateCoinInsertionWithValue(value);
    return true;
}
