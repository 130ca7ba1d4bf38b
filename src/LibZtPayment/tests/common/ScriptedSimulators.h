#pragma once

#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "payment/simulators/AuditDeviceSimulator.h"
#include "payment/simulators/BillValidatorDeviceSimulator.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "payment/simulators/CciCsiDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"
#include "payment/simulators/ParallelCoinValidatorDeviceSimulator.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>

// What a scripted simulator does with the frames offered to it, and what it saw.
struct SimulatorScript
{
    enum Mode
    {
        Answer, // a frame of frameLength bytes is complete and gets the answer
        FailDecoding, // a frame of frameLength bytes cannot be decoded
        NeverComplete // every frame waits for more bytes
    };

    Mode mode = Answer;
    int frameLength = 1;
    MdbMessage answer;
    bool dataAnswer = false;
    // The result of every simulated action.
    bool result = true;

    QList<MdbMessage> offered;
    QList<MdbByte> signalizations;
    QStringList calls;
    QList<bool> enabledChanges;
};

// A peripheral simulator of the given kind that follows a script instead of a command set.
template <typename Base> class ScriptedSimulator : public Base
{
public:
    using Base::Base;

    SimulatorScript script;

protected:
    bool record(QString const &call)
    {
        script.calls.append(call);
        return script.result;
    }

    bool onHandleCommand(MdbMessage frame, bool *decoding) override
    {
        script.offered.append(frame);
        if (script.mode == SimulatorScript::NeverComplete || frame.size() < script.frameLength)
            return false;
        if (script.mode == SimulatorScript::FailDecoding) {
            *decoding = false;
            return false;
        }
        this->setAnswer(script.answer, script.dataAnswer);
        return true;
    }
    bool onHandleMdbSignalization(MdbByte byte) override
    {
        script.signalizations.append(byte);
        return true;
    }
    void onSetEnabled(bool enabled) override { script.enabledChanges.append(enabled); }
};

class ScriptedChangeGiver : public ScriptedSimulator<ChangeGiverDeviceSimulator>
{
public:
    using ScriptedSimulator::ScriptedSimulator;
    bool simulateCoinsInsertion(int coinType, int count) override;
    bool simulateCoinsInsertionWithValue(int value, int decimals) override;
    bool simulateCoinsInsertionWithLine(int line) override;
    bool simulateSetCoinsList(int listIndex) override;
    bool simulateEscrowRequested() override;
};

class ScriptedCashless : public ScriptedSimulator<CashlessDeviceSimulator>
{
public:
    using ScriptedSimulator::ScriptedSimulator;
    bool simulateKeyInsertion(CashlessKey *key) override;
    bool simulateKeyEjection(CashlessKey *key) override;
    bool simulateRemoteSelection(quint16 itemNumber, quint32 options) override;
    bool simulateFAIStartVendSession() override;
};

class ScriptedBillValidator : public ScriptedSimulator<BillValidatorDeviceSimulator>
{
public:
    using ScriptedSimulator::ScriptedSimulator;
    bool simulateBillInsertionWithValue(int value, int decimals) override;
    bool simulateBillInsertionWithLine(int line) override;
    bool simulateSetBillsList(int listIndex) override;
};

using ScriptedAudit = ScriptedSimulator<AuditDeviceSimulator>;

class ScriptedParallelCoinValidator : public ScriptedSimulator<ParallelCoinValidatorDeviceSimulator>
{
public:
    using ScriptedSimulator::ScriptedSimulator;
    bool simulateCoinInsertionWithValue(int value) override;
};

// Records every byte written to it and answers each byte listed in its echo table.
class ScriptedExecutive : public ScriptedSimulator<ExecutiveChangeGiverDeviceSimulator>
{
public:
    using ScriptedSimulator::ScriptedSimulator;
    bool handleByte(quint8 byte) override;
    bool simulateCoinsInsertionWithValue(int value, int decimals) override;
    bool simulateEscrowRequested() override;
    bool simulateHiFileTransfer() override;
    bool simulatePricesChanged() override;
    bool simulateRemoteSelection(int productId) override;
    bool simulateSetExactChange(bool exactChange) override;
    bool simulateKeyInsertion(int keyId) override;
    bool simulateKeyEjection(int keyId) override;

    QByteArray received;
    // Answer bytes sent for a received byte.
    QMap<quint8, QByteArray> answers;
};

// Records every block and answers with a fixed block when one is set.
class ScriptedCciCsi : public ScriptedSimulator<CciCsiDeviceSimulator>
{
public:
    using ScriptedSimulator::ScriptedSimulator;
    void handleRawBytes(QByteArray const &bytes) override;

    QList<QByteArray> blocks;
    QByteArray answer;
};

// The scripted simulators of one router, not owned (the router's children).
struct ScriptedSet
{
    ScriptedChangeGiver *changeGiver = nullptr;
    ScriptedCashless *cashless1 = nullptr;
    ScriptedCashless *cashless2 = nullptr;
    ScriptedParallelCoinValidator *parallel = nullptr;
    ScriptedBillValidator *billValidator = nullptr;
    ScriptedAudit *audit = nullptr;
    ScriptedExecutive *executive = nullptr;
    ScriptedCciCsi *cciCsi = nullptr;

    // Creates the simulators into this set.
    InterfaceReaderSimulator::SimulatorFactory factory();
    SimulatorScript *scriptAt(quint8 address);
};
