/*
 * Stands in for the simulators behind the router and turns each simulate call into a short text
 * such as "coins(2,3)", passed to record, whose result the caller gets. The Executive and CCI/CSI
 * ones also keep the raw bytes they receive and can answer them from what the test has set.
 * ScriptedSet builds the whole group through a factory and keeps pointers to it, so a test can
 * reach each simulator afterwards.
 */
#include "ScriptedSimulators.h"

#include "payment/devices/CashlessKey.h"

#include <QVariant>

namespace {
QString args(std::initializer_list<QVariant> values)
{
    // Values are joined in the given order without spaces, so 150 and 2 become "150,2".
    QStringList texts;
    for (QVariant const &value : values)
        texts.append(value.toString());
    return texts.join(QLatin1Char(','));
}
} // namespace

bool ScriptedChangeGiver::simulateCoinsInsertion(int coinType, int count)
{
    return record(QStringLiteral("coins(%1)").arg(args({ coinType, count })));
}
bool ScriptedChangeGiver::simulateCoinsInsertionWithValue(int value, int decimals)
{
    return record(QStringLiteral("coinValue(%1)").arg(args({ value, decimals })));
}
bool ScriptedChangeGiver::simulateCoinsInsertionWithLine(int line)
{
    return record(QStringLiteral("coinLine(%1)").arg(line));
}
bool ScriptedChangeGiver::simulateSetCoinsList(int listIndex)
{
    return record(QStringLiteral("coinsList(%1)").arg(listIndex));
}
bool ScriptedChangeGiver::simulateEscrowRequested() { return record(QStringLiteral("escrow()")); }

bool ScriptedCashless::simulateKeyInsertion(CashlessKey *key)
{
    // Id and credit are written out at the time of the call, so later changes to the key do not
    // alter the text. The key must not be null.
    return record(QStringLiteral("keyIn(%1,%2)").arg(key->id).arg(key->credit));
}
bool ScriptedCashless::simulateKeyEjection(CashlessKey *key)
{
    return record(QStringLiteral("keyOut(%1)").arg(key->id));
}
bool ScriptedCashless::simulateRemoteSelection(quint16 itemNumber, quint32 options)
{
    return record(QStringLiteral("selection(%1,%2)").arg(itemNumber).arg(options));
}
bool ScriptedCashless::simulateFAIStartVendSession() { return record(QStringLiteral("faiSession()")); }

bool ScriptedBillValidator::simulateBillInsertionWithValue(int value, int decimals)
{
    return record(QStringLiteral("billValue(%1)").arg(args({ value, decimals })));
}
bool ScriptedBillValidator::simulateBillInsertionWithLine(int line)
{
    return record(QStringLiteral("billLine(%1)").arg(line));
}
bool ScriptedBillValidator::simulateSetBillsList(int listIndex)
{
    return record(QStringLiteral("billsList(%1)").arg(listIndex));
}

bool ScriptedParallelCoinValidator::simulateCoinInsertionWithValue(int value)
{
    return record(QStringLiteral("parallelCoin(%1)").arg(value));
}

bool ScriptedExecutive::handleByte(quint8 byte)
{
    // Stored before the answers go out, so code reacting to an answer already finds the byte that
    // caused it.
    received.append(static_cast<char>(byte));
    // A byte without an entry gets no answer. An entry of several bytes raises one signal per
    // byte, in order, before this call returns.
    for (char const answerByte : answers.value(byte))
        emit executiveByteWritten(static_cast<quint8>(answerByte));
    return true;
}
bool ScriptedExecutive::simulateCoinsInsertionWithValue(int value, int decimals)
{
    return record(QStringLiteral("coinValue(%1)").arg(args({ value, decimals })));
}
bool ScriptedExecutive::simulateEscrowRequested() { return record(QStringLiteral("escrow()")); }
bool ScriptedExecutive::simulateHiFileTransfer() { return record(QStringLiteral("hiFile()")); }
bool ScriptedExecutive::simulatePricesChanged() { return record(QStringLiteral("prices()")); }
bool ScriptedExecutive::simulateRemoteSelection(int productId)
{
    return record(QStringLiteral("selection(%1)").arg(productId));
}
bool ScriptedExecutive::simulateSetExactChange(bool exactChange)
{
    // The flag is written as 1 or 0, so true gives "exactChange(1)".
    return record(QStringLiteral("exactChange(%1)").arg(exactChange));
}
bool ScriptedExecutive::simulateKeyInsertion(int keyId) { return record(QStringLiteral("keyIn(%1)").arg(keyId)); }
bool ScriptedExecutive::simulateKeyEjection(int keyId) { return record(QStringLiteral("keyOut(%1)").arg(keyId)); }

void ScriptedCciCsi::handleRawBytes(QByteArray const &bytes)
{
    // Each call stays one entry, so a test can see how the bytes were grouped.
    blocks.append(bytes);
    // The same answer is sent for every block until the test changes it; an empty one keeps the
    // device silent.
    if (!answer.isEmpty())
        emit bytesFromDevice(answer);
}

InterfaceReaderSimulator::SimulatorFactory ScriptedSet::factory()
{
    // The returned function holds a pointer to this set, so the set must stay alive and in place
    // for as long as the function may be called.
    return [this](QObject *parent) {
        InterfaceReaderSimulator::Simulators sims;
        // Each new object goes both to the router's group and to this set. A second call replaces
        // the set's pointers, which then refer to the newest group.
        sims.changeGiver = changeGiver = new ScriptedChangeGiver(parent);
        sims.cashless1 = cashless1 = new ScriptedCashless(0, parent);
        sims.cashless2 = cashless2 = new ScriptedCashless(1, parent);
        sims.parallelCoinValidator = parallel = new ScriptedParallelCoinValidator(parent);
        sims.billValidator = billValidator = new ScriptedBillValidator(parent);
        sims.auditDevice = audit = new ScriptedAudit(parent);
        sims.executiveChangeGiver = executive = new ScriptedExecutive(parent);
        sims.cciCsi = cciCsi = new ScriptedCciCsi(parent);
        return sims;
    };
}

SimulatorScript *ScriptedSet::scriptAt(quint8 address)
{
    // Call this only after the factory has run, since the pointers are assigned there. The
    // parallel validator, the Executive and the CCI/CSI simulators have no address here, so their
    // scripts cannot be reached this way.
    switch (address) {
    case 0x08:
        return &changeGiver->script;
    case 0x10:
        return &cashless1->script;
    case 0x18:
        return &audit->script;
    case 0x30:
        return &billValidator->script;
    case 0x60:
        return &cashless2->script;
    default:
        // An address outside the list gives null, which the caller has to check for.
        return nullptr;
    }
}
