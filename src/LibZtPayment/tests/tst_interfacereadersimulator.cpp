/*
 * Feeds bytes to an InterfaceReaderSimulator as the near end of the line would, and checks where
 * they go and what comes back. Each Bus joins one router to a set of scripted simulators. A test
 * sets a simulator's script, writes bytes or calls a simulate function, then reads the script's
 * records, the bytes collected in the Bus and the caught log lines. The collecting runs inside the
 * router's own calls, so results are read straight after a write with no event loop. Scripts must
 * be set before the bytes that use them are written.
 */
#include "LogCounting.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "ScriptedSimulators.h"

#include "payment/devices/CashlessKey.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/protocol/mdb/Mdb.h"

#include "Log.h"

#include <QTest>

#include <functional>

namespace {

// The router's warnings are expected to begin with this signature and a space, so renaming the
// slot or changing its parameter makes frameDrops and decodingFailure fail until this text
// follows.
QString const s_signature = QStringLiteral("void InterfaceReaderSimulator::onMdbByteWritten(MdbByte)");

// A router on scripted peripherals, with what it sends back to the line.
struct Bus
{
    // The router gets its simulators from the factory of sims, so the pointers in sims are the
    // very objects the router drives, and a script changed there takes effect on the next byte.
    Bus()
        : router(sims.factory())
    {
        // The lambdas capture this and have no context object, so they run directly in the
        // emitting call and hold the address of this Bus. A Bus must therefore stay where it was
        // built and not be copied or moved.
        QObject::connect(
            &router, &InterfaceReaderSimulator::mdbByteFromDevice, [this](MdbByte byte) { sent.append(byte); });
        QObject::connect(&router, &InterfaceReaderSimulator::executiveByteFromDevice,
            [this](quint8 byte) { executiveSent.append(static_cast<char>(byte)); });
        QObject::connect(&router, &InterfaceReaderSimulator::bytesFromDevice,
            [this](QByteArray const &bytes) { blocksSent.append(bytes); });
        // Only the number of time-outs is kept, which is enough to tell a silent device (1) from
        // one that answered or failed to decode (0).
        QObject::connect(&router, &InterfaceReaderSimulator::rxTimeout, [this]() { ++rxTimeouts; });
    }

    // Passes the bytes one at a time, as a line does, so the router has to find the frame borders
    // itself. The flag in a written byte marks an address byte; in a byte sent back it marks the
    // last one of the answer.
    void write(MdbMessage const &bytes)
    {
        for (MdbByte const &byte : bytes)
            router.onMdbByteWritten(byte);
    }

    // Must stay declared before router: members are built in this order, and the router's
    // constructor already needs the factory. It also means the router is destroyed first.
    ScriptedSet sims;
    InterfaceReaderSimulator router;
    MdbMessage sent;
    QByteArray executiveSent;
    QList<QByteArray> blocksSent;
    int rxTimeouts = 0;
};

// Builds the text the router logs for a dropped frame: the whole frame in double quotes.
QString quoted(MdbMessage const &frame) { return QLatin1Char('"') + Mdb::msgToString(frame) + QLatin1Char('"'); }

} // namespace

// The far end of the simulated line: MDB frame assembly and routing, answer framing, the general protocol and
// the simulated actions.
class TestInterfaceReaderSimulator : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds tests through the private slots and pairs each one with the slot of the same
    // name ending in _data, running it once per row. A data slot with another ending would be run
    // as a test of its own.
    void addressTable_data();
    void addressTable();
    void frameOfferedAfterEveryByte();
    void frameDrops_data();
    void frameDrops();
    void signalizationReachesLastAnswering_data();
    void signalizationReachesLastAnswering();
    void answerFraming_data();
    void answerFraming();
    void decodingFailure();
    void generalProtocol_data();
    void generalProtocol();
    void cashlessKeys();
    void simulateOperations_data();
    void simulateOperations();
    void executiveAndBlockTraffic_data();
    void executiveAndBlockTraffic();
};

void TestInterfaceReaderSimulator::addressTable_data()
{
    // The address is the byte with its low three bits cleared, the rest being the command. For
    // example 0x67 & 0xF8 = 0x60 and 0x1F & 0xF8 = 0x18. The rows use non-zero commands except for
    // cashless 1, so a router comparing the whole byte would fail.
    QTest::addColumn<int>("addressByte");
    QTest::addColumn<int>("address");
    QTest::newRow("changer") << 0x0B << 0x08;
    QTest::newRow("cashless 1") << 0x10 << 0x10;
    QTest::newRow("audit") << 0x1F << 0x18;
    QTest::newRow("bill validator") << 0x33 << 0x30;
    QTest::newRow("cashless 2") << 0x67 << 0x60;
}

void TestInterfaceReaderSimulator::addressTable()
{
    QFETCH(int, addressByte);
    QFETCH(int, address);
    Bus bus;
    bus.write({ { true, quint8(addressByte) } });
    // Looks at all five addresses, so that a byte delivered to a second simulator as well is
    // noticed too.
    for (quint8 other : { 0x08, 0x10, 0x18, 0x30, 0x60 }) {
        SimulatorScript const *const script = bus.sims.scriptAt(other);
        QCOMPARE(script->offered.size(), other == address ? 1 : 0);
    }
    QCOMPARE(bus.sims.scriptAt(quint8(address))->offered.first(), (MdbMessage { { true, quint8(addressByte) } }));

    // Created only now so that it holds nothing but the lines of the lookup below.
    LogLineCatcher catcher;
    CashlessDeviceSimulator *const atAddress = bus.router.cashlessDeviceSimulatorAtAddr(quint8(address));
    bool const cashless = address == 0x10 || address == 0x60;
    // The cast gives both sides of QCOMPARE the same pointer type. For an address that belongs to
    // another device, such as 0x08, the lookup is expected to give null and log one error.
    QCOMPARE(atAddress,
        cashless ? static_cast<CashlessDeviceSimulator *>(address == 0x10 ? bus.sims.cashless1 : bus.sims.cashless2)
                 : nullptr);
    QCOMPARE(countLines(catcher, LogLevel::Error, Log::Payment, QStringLiteral("Invalid device address !")),
        cashless ? 0 : 1);
    // Lookup by index does not depend on the address written: index 0 is the reader at 0x10 and
    // index 1 the one at 0x60.
    QCOMPARE(bus.router.cashlessDeviceSimulatorAtIndex(0), bus.sims.cashless1);
    QCOMPARE(bus.router.cashlessDeviceSimulatorAtIndex(1), bus.sims.cashless2);
}

void TestInterfaceReaderSimulator::frameOfferedAfterEveryByte()
{
    Bus bus;
    SimulatorScript &script = bus.sims.changeGiver->script;
    // The script reports the frame complete at its second byte, so the first offer must leave the
    // frame pending and the second must trigger the answer.
    script.frameLength = 2;
    script.answer = { { false, 0x01 }, { false, 0x02 }, { false, 0x03 } };
    bus.write({ { true, 0x0B }, { false, 0x0B } });
    // The router does not know frame lengths; it offers everything gathered so far after each byte
    // and lets the simulator decide. Hence one byte in the first offer and both in the second.
    QCOMPARE(script.offered, (QList<MdbMessage> { { { true, 0x0B } }, { { true, 0x0B }, { false, 0x0B } } }));
    // The router adds the checksum, 0x01 + 0x02 + 0x03 = 0x06, and sets the flag on that byte
    // alone.
    QCOMPARE(bus.sent, (MdbMessage { { false, 0x01 }, { false, 0x02 }, { false, 0x03 }, { true, 0x06 } }));
    // Both the gathered frame and the simulator's answer are cleared after sending; a leftover
    // would be mixed into the next exchange.
    QVERIFY(bus.router.pendingFrame().isEmpty());
    QVERIFY(bus.sims.changeGiver->answer().isEmpty());
    QCOMPARE(bus.router.lastAnsweringSimulator(), bus.sims.changeGiver);
}

void TestInterfaceReaderSimulator::frameDrops_data()
{
    QTest::addColumn<MdbMessage>("bytes");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("frameText");
    // Counts offers to the changer only, not to the other simulators.
    QTest::addColumn<int>("offers");
    QTest::addColumn<bool>("lastAnsweringKept");

    // 0x0B and 0x01 give two offers. Then 0x13 arrives while that frame is open: the frame is
    // dropped and 0x13 does not start a new one, so the changer stays the last answering simulator
    // and 0x05 is dropped as well.
    QTest::newRow("address byte inside a frame")
        << MdbMessage { { true, 0x0B }, { false, 0x01 }, { true, 0x13 }, { false, 0x05 } }
        << "Got an address byte in frame !" << quoted({ { true, 0x0B }, { false, 0x01 } }) << 2 << true;
    // One address byte and 35 data bytes make 36. The first 35 bytes are each offered; the last
    // one exceeds the limit and discards the frame. Here a single warning is expected, without the
    // frame text.
    MdbMessage tooLong { { true, 0x0B } };
    for (int i = 0; i < 35; ++i)
        tooLong.append({ false, quint8(i + 1) });
    QTest::newRow("36th byte") << tooLong << "Frame is too long, dropping data !" << QString() << 35 << true;
    // No simulator sits at 0x40, so nothing is offered. Unlike the other two drops, this one also
    // makes the router forget who answered last.
    QTest::newRow("unknown address") << MdbMessage { { true, 0x40 } } << "Got data for bad address !"
                                     << quoted({ { true, 0x40 } }) << 0 << false;
}

void TestInterfaceReaderSimulator::frameDrops()
{
    QFETCH(MdbMessage, bytes);
    QFETCH(QString, warning);
    QFETCH(QString, frameText);
    QFETCH(int, offers);
    QFETCH(bool, lastAnsweringKept);
    Bus bus;
    // A first exchange makes the changer the last answering simulator.
    bus.sims.changeGiver->script.answer = { { false, 0x00 } };
    bus.write({ { true, 0x08 } });
    QCOMPARE(bus.router.lastAnsweringSimulator(), bus.sims.changeGiver);
    SimulatorScript &script = bus.sims.changeGiver->script;
    // Removes the offer of the first exchange, so the count below covers the row's bytes only.
    script.offered.clear();
    // Keeps the frame open whatever its length, which is what lets a row run into an inner address
    // byte or the length limit.
    script.mode = SimulatorScript::NeverComplete;

    LogLineCatcher catcher;
    bus.write(bytes);
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    // Each logged message ends in a space, and the frame text comes as a separate warning after
    // the first.
    QStringList expected { s_signature + QLatin1Char(' ') + warning + QLatin1Char(' ') };
    if (!frameText.isEmpty())
        expected.append(s_signature + QLatin1Char(' ') + frameText + QLatin1Char(' '));
    QCOMPARE(warnings, expected);
    QCOMPARE(script.offered.size(), offers);
    QVERIFY(bus.router.pendingFrame().isEmpty());

    // What follows up to the next address byte is dropped, except an ACK for the last answering simulator.
    bus.write({ { false, 0x07 }, { false, 0x00 } });
    // Neither byte may reach the changer as frame data: with the frame gone, the router waits for
    // an address byte.
    QCOMPARE(script.offered.size(), offers);
    // 0x07 is no signalization and vanishes in every row. 0x00 is the ACK and is delivered when a
    // last answering simulator is still known, so the count is 1 or 0.
    QCOMPARE(script.signalizations.size(), lastAnsweringKept ? 1 : 0);
    QCOMPARE(bus.router.lastAnsweringSimulator(),
        lastAnsweringKept ? static_cast<AbstractDeviceSimulator *>(bus.sims.changeGiver) : nullptr);
}

void TestInterfaceReaderSimulator::signalizationReachesLastAnswering_data()
{
    QTest::addColumn<int>("data");
    QTest::addColumn<bool>("delivered");
    // The three values the router passes on as signalizations when they arrive without an address
    // flag and outside a frame; 0x55 stands for everything else.
    QTest::newRow("ACK") << 0x00 << true;
    QTest::newRow("RET") << 0xAA << true;
    QTest::newRow("NAK") << 0xFF << true;
    QTest::newRow("other data") << 0x55 << false;
}

void TestInterfaceReaderSimulator::signalizationReachesLastAnswering()
{
    QFETCH(int, data);
    QFETCH(bool, delivered);
    Bus bus;
    // Before the first exchange there is nobody to receive the byte; it must neither cause a crash
    // nor set a last answering simulator.
    bus.write({ { false, quint8(data) } });
    QVERIFY(bus.router.lastAnsweringSimulator() == nullptr);
    bus.sims.cashless2->script.answer = { { false, 0x01 } };
    // After this exchange the second cashless reader is the last to have answered, so the same
    // byte written again now has a receiver.
    bus.write({ { true, 0x60 } });
    bus.write({ { false, quint8(data) } });
    QList<MdbByte> const expected = delivered ? QList<MdbByte> { { false, quint8(data) } } : QList<MdbByte>();
    QCOMPARE(bus.sims.cashless2->script.signalizations, expected);
    // The signalization goes to the last answering simulator only and is not spread to the others.
    QCOMPARE(bus.sims.changeGiver->script.signalizations, QList<MdbByte>());
}

void TestInterfaceReaderSimulator::answerFraming_data()
{
    QTest::addColumn<MdbMessage>("answer");
    // Tells an ACK, RET or NAK from a data byte of the same value, which the byte alone cannot
    // show.
    QTest::addColumn<bool>("dataAnswer");
    QTest::addColumn<MdbMessage>("sent");
    QTest::newRow("empty") << MdbMessage() << false << MdbMessage();
    // A lone ACK, RET or NAK is sent as one flagged byte with no checksum, as the next two rows
    // show too.
    QTest::newRow("ACK") << MdbMessage { { false, 0x00 } } << false << MdbMessage { { true, 0x00 } };
    QTest::newRow("RET") << MdbMessage { { false, 0xAA } } << false << MdbMessage { { true, 0xAA } };
    QTest::newRow("NAK") << MdbMessage { { false, 0xFF } } << false << MdbMessage { { true, 0xFF } };
    // Marked as data, the same 0xAA is followed by its checksum. The sum of a single byte is the
    // byte itself, so it appears twice, the second time flagged.
    QTest::newRow("data 0xAA") << MdbMessage { { false, 0xAA } } << true
                               << MdbMessage { { false, 0xAA }, { true, 0xAA } };
    QTest::newRow("data 0xFF") << MdbMessage { { false, 0xFF } } << true
                               << MdbMessage { { false, 0xFF }, { true, 0xFF } };
    QTest::newRow("data 0x00") << MdbMessage { { false, 0x00 } } << true
                               << MdbMessage { { false, 0x00 }, { true, 0x00 } };
    // 0x55 is none of the three signalization values, so it counts as data and gets a checksum
    // even without the mark.
    QTest::newRow("other single byte") << MdbMessage { { false, 0x55 } } << false
                                       << MdbMessage { { false, 0x55 }, { true, 0x55 } };
    QTest::newRow("two zero bytes") << MdbMessage { { false, 0x00 }, { false, 0x00 } } << false
                                    << MdbMessage { { false, 0x00 }, { false, 0x00 } };
    // The sum is kept to eight bits: 0xF0 + 0x20 = 0x110, sent as 0x10.
    QTest::newRow("checksum wraps") << MdbMessage { { false, 0xF0 }, { false, 0x20 } } << false
                                    << MdbMessage { { false, 0xF0 }, { false, 0x20 }, { true, 0x10 } };
}

void TestInterfaceReaderSimulator::answerFraming()
{
    QFETCH(MdbMessage, answer);
    QFETCH(bool, dataAnswer);
    QFETCH(MdbMessage, sent);
    Bus bus;
    bus.sims.billValidator->script.answer = answer;
    bus.sims.billValidator->script.dataAnswer = dataAnswer;
    bus.write({ { true, 0x33 } });
    QCOMPARE(bus.sent, sent);
    // An empty answer puts nothing on the line and is reported as one receive time-out instead.
    QCOMPARE(bus.rxTimeouts, answer.isEmpty() ? 1 : 0);
    // Holds for the empty answer too: completing the frame is what makes a simulator the last
    // answering one, not sending bytes.
    QCOMPARE(bus.router.lastAnsweringSimulator(), bus.sims.billValidator);
    QVERIFY(bus.sims.billValidator->answer().isEmpty());
    // The data mark must be reset along with the answer, or a later plain ACK would go out with a
    // checksum.
    QVERIFY(!bus.sims.billValidator->isDataAnswer());
}

void TestInterfaceReaderSimulator::decodingFailure()
{
    Bus bus;
    SimulatorScript &script = bus.sims.audit->script;
    script.mode = SimulatorScript::FailDecoding;
    // The failure comes at the second byte, so the first is still accepted as an unfinished frame
    // and both appear in the logged text.
    script.frameLength = 2;
    LogLineCatcher catcher;
    bus.write({ { true, 0x18 }, { false, 0x42 } });
    QCOMPARE(caughtMessages(catcher, LogLevel::Warning),
        (QStringList { s_signature + QStringLiteral(" Failed decoding frame, dropping data "),
            s_signature + QLatin1Char(' ') + quoted({ { true, 0x18 }, { false, 0x42 } }) + QLatin1Char(' ') }));
    QVERIFY(bus.router.pendingFrame().isEmpty());
    // A frame that fails to decode is dropped silently on the line: no answer and, unlike an empty
    // answer, no time-out signal.
    QVERIFY(bus.sent.isEmpty());
    QCOMPARE(bus.rxTimeouts, 0);
    // The next frame starts afresh.
    bus.write({ { true, 0x18 } });
    // Only the new address byte is offered. Had the failed frame been kept, the offer would hold
    // its two bytes as well or be refused as an address byte inside a frame.
    QCOMPARE(script.offered.last(), (MdbMessage { { true, 0x18 } }));
}

void TestInterfaceReaderSimulator::generalProtocol_data()
{
    // Enabled flags of changer, cashless 1, cashless 2, bill validator, Executive, CCI/CSI.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("enabled");
    // The protocol the router reports afterwards, which differs from the requested one where it
    // falls back to Executive.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("warning");
    QTest::newRow("none") << 0 << "000000" << 0 << QString();
    QTest::newRow("MDB") << 1 << "111100" << 1 << QString();
    // Protocol 2 is replaced by Executive: the fifth flag is set, 3 is stored and one warning is
    // logged. Values outside the enumeration, 7 and -1 below, end the same way with another text.
    QTest::newRow("BDV") << 2 << "000010" << 3 << "BDV protocol is not implemented yet";
    QTest::newRow("Executive") << 3 << "000010" << 3 << QString();
    QTest::newRow("CCI/CSI") << 4 << "000001" << 4 << QString();
    QTest::newRow("invalid") << 7 << "000010" << 3 << "Invalid protocol 7";
    QTest::newRow("negative") << -1 << "000010" << 3 << "Invalid protocol -1";
}

void TestInterfaceReaderSimulator::generalProtocol()
{
    QFETCH(int, protocol);
    QFETCH(QString, enabled);
    QFETCH(int, stored);
    QFETCH(QString, warning);
    Bus bus;
    QCOMPARE(bus.router.generalProtocol(), Payment::GeneralProtocolNone);
    // Switched on by hand so that the check at the end can show that a protocol change leaves the
    // audit device alone.
    bus.sims.audit->setEnabled(true);
    // Starting from Executive makes each row prove that devices are also switched off: "000000"
    // for none is reached only if the Executive simulator is disabled again.
    bus.router.setGeneralProtocol(Payment::GeneralProtocolExe);
    LogLineCatcher catcher;
    bus.router.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol));
    QString actual;
    // The order here must match the digits of the enabled column. The casts are needed because the
    // list's elements must share one type.
    for (AbstractDeviceSimulator *simulator : { static_cast<AbstractDeviceSimulator *>(bus.sims.changeGiver),
             static_cast<AbstractDeviceSimulator *>(bus.sims.cashless1),
             static_cast<AbstractDeviceSimulator *>(bus.sims.cashless2),
             static_cast<AbstractDeviceSimulator *>(bus.sims.billValidator),
             static_cast<AbstractDeviceSimulator *>(bus.sims.executive),
             static_cast<AbstractDeviceSimulator *>(bus.sims.cciCsi) })
        actual += simulator->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(actual, enabled);
    QCOMPARE(int(bus.router.generalProtocol()), stored);
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    QCOMPARE(warnings.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
    // Neither the audit device nor the parallel validator is switched.
    QVERIFY(bus.sims.audit->isEnabled());
    QVERIFY(!bus.sims.parallel->isEnabled());
    // Checks the record as well as the state, since switching the device on and off again would
    // leave it disabled all the same.
    QCOMPARE(bus.sims.parallel->script.enabledChanges, QList<bool>());
    // The list is the same four devices in this order under every protocol, and the audit device
    // is not among them.
    QCOMPARE(bus.router.mdbSimulatorDevices(),
        (QList<AbstractDeviceSimulator *> {
            bus.sims.changeGiver, bus.sims.cashless1, bus.sims.cashless2, bus.sims.billValidator }));
}

void TestInterfaceReaderSimulator::cashlessKeys()
{
    // Built without the scripted factory, so the insertions at the end run through the router's
    // own simulators.
    InterfaceReaderSimulator router;
    QCOMPARE(router.cashlessKeys().size(), 4);
    for (int n = 0; n < 4; ++n) {
        CashlessKey *const key = router.cashlessKeyWithId(n);
        QVERIFY(key);
        // With the router as parent, the keys are deleted together with it and must not be deleted
        // by callers.
        QCOMPARE(key->parent(), &router);
        QCOMPARE(key->userGroup, n);
        // Credits start at 250, 500, 750 and 1000 for ids 0 to 3. The row "key insertion, MDB"
        // relies on this, expecting 750 for key 2.
        QCOMPARE(key->credit, 250 * (n + 1));
        QCOMPARE(key->maximumCredit, 2000);
    }
    // Ids run from 0 to 3; the first one past the end gives null.
    QCOMPARE(router.cashlessKeyWithId(4), nullptr);
    CashlessKey *const key = router.cashlessKeyWithId(0);
    // setCredit limits the value to the range from 0 to maximumCredit: 5000 becomes 2000 and -5
    // becomes 0.
    key->setCredit(5000);
    QCOMPARE(key->credit, 2000);
    key->setCredit(-5);
    QCOMPARE(key->credit, 0);
    // Under MDB the reader takes the key of that id; the changer takes the coin.
    router.setGeneralProtocol(Payment::GeneralProtocolMdb);
    QVERIFY(router.simulateKeyInsertion(0, 1));
    QCOMPARE(router.cashlessDeviceSimulatorAtIndex(0)->currentKey(), router.cashlessKeyWithId(1));
    QVERIFY(router.simulateCoinsInsertion(1, 1));
}

namespace {
using Operation = std::function<bool(InterfaceReaderSimulator &)>;

// Maps the name in a data row to the call it stands for, so the rows can stay plain text. A name
// absent here yields an empty function, and calling that throws std::bad_function_call, so a new
// row needs its entry in this table.
QMap<QString, Operation> const &operations()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The time-outs of 60000 are long enough to be still running when the test looks at
    // them.
    static QMap<QString, Operation> const table {
        { "coins", [](InterfaceReaderSimulator &r) { return r.simulateCoinsInsertion(2, 3); } },
        { "coinValue", [](InterfaceReaderSimulator &r) { return r.simulateCoinsInsertionWithValue(50, 2); } },
        { "coinLine", [](InterfaceReaderSimulator &r) { return r.simulateCoinsInsertionWithLine(4); } },
        { "billValue", [](InterfaceReaderSimulator &r) { return r.simulateBillInsertionWithValue(500, 2); } },
        { "billLine", [](InterfaceReaderSimulator &r) { return r.simulateBillInsertionWithLine(1); } },
        { "coinsList", [](InterfaceReaderSimulator &r) { return r.simulateSetCoinsList(2); } },
        { "billsList", [](InterfaceReaderSimulator &r) { return r.simulateSetBillsList(1); } },
        { "escrow", [](InterfaceReaderSimulator &r) { return r.simulateEscrowRequested(); } },
        { "changerTimeout", [](InterfaceReaderSimulator &r) { return r.simulateChangeGiverCommTimeout(60000); } },
        { "billTimeout", [](InterfaceReaderSimulator &r) { return r.simulateBillValidatorCommTimeout(60000); } },
        { "cashlessTimeout1", [](InterfaceReaderSimulator &r) { return r.simulateCashlessCommTimeout(1, 60000); } },
        { "cashlessTimeout2", [](InterfaceReaderSimulator &r) { return r.simulateCashlessCommTimeout(2, 60000); } },
        { "remoteSelection", [](InterfaceReaderSimulator &r) { return r.simulateRemoteSelectionRequest(0, 12, 34); } },
        { "faiSession", [](InterfaceReaderSimulator &r) { return r.simulateFakeAlwaysIdleStartVendSession(1); } },
        { "faiSessionBadIndex",
            [](InterfaceReaderSimulator &r) { return r.simulateFakeAlwaysIdleStartVendSession(-1); } },
        { "keyIn", [](InterfaceReaderSimulator &r) { return r.simulateKeyInsertion(0, 2); } },
        { "keyInUnknown", [](InterfaceReaderSimulator &r) { return r.simulateKeyInsertion(0, 7); } },
        { "keyInBadIndex", [](InterfaceReaderSimulator &r) { return r.simulateKeyInsertion(5, 1); } },
        { "keyOut", [](InterfaceReaderSimulator &r) { return r.simulateKeyEjection(1, 3); } },
        { "prices", [](InterfaceReaderSimulator &r) { return r.simulateExecutivePricesChanged(); } },
        { "exeSelection", [](InterfaceReaderSimulator &r) { return r.simulateExecutiveRemoteSelection(9); } },
        { "hiFile", [](InterfaceReaderSimulator &r) { return r.simulateExecutiveHiFileTransfer(); } },
        { "exactChange", [](InterfaceReaderSimulator &r) { return r.simulateExecutiveSetExactChange(true); } },
        { "parallel", [](InterfaceReaderSimulator &r) { return r.simulateParallelCoinInsertion(20); } },
    };
    return table;
}
} // namespace

void TestInterfaceReaderSimulator::simulateOperations_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("protocol");
    // The expected return value when the target simulator agrees.
    QTest::addColumn<bool>("result");
    // The calls the simulators recorded as "simulator:call", or the simulator whose time-out runs ("simulator:silent").
    QTest::addColumn<QString>("reached");
    // Whether the result is the target's own (a refusing target then makes it false).
    QTest::addColumn<bool>("targetResult");
    // Part of the one warning or error expected; empty means that none may be logged.
    QTest::addColumn<QString>("log");

    // Held as int because the protocol column is an int, and Qt Test requires the streamed type to
    // match the column's type.
    int const none = Payment::GeneralProtocolNone;
    int const mdb = Payment::GeneralProtocolMdb;
    int const exe = Payment::GeneralProtocolExe;
    int const cci = Payment::GeneralProtocolCciCsi;
    QTest::newRow("coins, MDB") << "coins" << mdb << true << "changer:coins(2,3)" << true << "";
    QTest::newRow("coins, Executive") << "coins" << exe << false << "" << false << "";
    // A coin by value follows the protocol: to the changer under MDB, to the Executive simulator
    // under Executive, and refused without a log line under CCI/CSI.
    QTest::newRow("coin value, MDB") << "coinValue" << mdb << true << "changer:coinValue(50,2)" << true << "";
    QTest::newRow("coin value, Executive") << "coinValue" << exe << true << "executive:coinValue(50,2)" << true << "";
    QTest::newRow("coin value, CCI/CSI") << "coinValue" << cci << false << "" << false << "";
    QTest::newRow("coin line, MDB") << "coinLine" << mdb << true << "changer:coinLine(4)" << true << "";
    QTest::newRow("coin line, Executive") << "coinLine" << exe << false << "" << false
                                          << "simulateCoinsInsertionWithLine to be implemented for Executive protocol";
    QTest::newRow("coin line, none") << "coinLine" << none << false << "" << false << "";
    // The bill and list actions are expected to reach their device under protocols that do not
    // enable it, in contrast to the coin insertions above.
    QTest::newRow("bill value, none") << "billValue" << none << true << "bill:billValue(500,2)" << true << "";
    QTest::newRow("bill line, Executive") << "billLine" << exe << true << "bill:billLine(1)" << true << "";
    QTest::newRow("coins list, CCI/CSI") << "coinsList" << cci << true << "changer:coinsList(2)" << true << "";
    QTest::newRow("bills list, none") << "billsList" << none << true << "bill:billsList(1)" << true << "";
    QTest::newRow("escrow, MDB") << "escrow" << mdb << true << "changer:escrow()" << true << "";
    QTest::newRow("escrow, Executive") << "escrow" << exe << true << "executive:escrow()" << true << "";
    QTest::newRow("escrow, none") << "escrow" << none << false << "" << false << "";
    // Starting a time-out succeeds whenever a device is found, so targetResult is false: a
    // refusing script does not change the result.
    QTest::newRow("changer time-out, MDB") << "changerTimeout" << mdb << true << "changer:silent" << false << "";
    QTest::newRow("changer time-out, Executive")
        << "changerTimeout" << exe << true << "executive:silent" << false << "";
    QTest::newRow("changer time-out, CCI/CSI") << "changerTimeout" << cci << false << "" << false << "";
    QTest::newRow("bill time-out, none") << "billTimeout" << none << true << "bill:silent" << false << "";
    QTest::newRow("cashless time-out, index 1")
        << "cashlessTimeout1" << cci << true << "cashless2:silent" << false << "";
    // Only the indexes 0 and 1 exist, so 2 is the first one refused.
    QTest::newRow("cashless time-out, index 2")
        << "cashlessTimeout2" << mdb << false << "" << false << "Invalid device address !";
    QTest::newRow("remote selection, MDB")
        << "remoteSelection" << mdb << true << "cashless1:selection(12,34)" << true << "";
    QTest::newRow("remote selection, Executive") << "remoteSelection" << exe << false << "" << false << "";
    QTest::newRow("fake always-idle session") << "faiSession" << none << true << "cashless2:faiSession()" << true << "";
    QTest::newRow("fake always-idle session, bad index")
        << "faiSessionBadIndex" << mdb << false << "" << false << "Invalid device address !";
    // Key 2 is looked up first and handed over with its credit, 250 * 3 = 750.
    QTest::newRow("key insertion, MDB") << "keyIn" << mdb << true << "cashless1:keyIn(2,750)" << true << "";
    QTest::newRow("key insertion, unknown key") << "keyInUnknown" << mdb << false << "" << false << "Invalid key id 7";
    QTest::newRow("key insertion, bad index")
        << "keyInBadIndex" << mdb << false << "" << false << "Invalid device address !";
    QTest::newRow("key insertion, Executive") << "keyIn" << exe << true << "executive:keyIn(2)" << true << "";
    // Under Executive the id is passed on without a lookup, so 7, which MDB refuses, is accepted
    // here. The reader index is not used either.
    QTest::newRow("key insertion, unknown key under Executive")
        << "keyInUnknown" << exe << true << "executive:keyIn(7)" << true << "";
    QTest::newRow("key insertion, none") << "keyIn" << none << false << "" << false << "";
    QTest::newRow("key ejection, MDB") << "keyOut" << mdb << true << "cashless2:keyOut(3)" << true << "";
    QTest::newRow("key ejection, Executive") << "keyOut" << exe << true << "executive:keyOut(3)" << true << "";
    QTest::newRow("key ejection, CCI/CSI") << "keyOut" << cci << false << "" << false << "";
    // The Executive actions do not depend on the protocol; the rows call them under none, MDB and
    // CCI/CSI.
    QTest::newRow("Executive prices") << "prices" << none << true << "executive:prices()" << true << "";
    QTest::newRow("Executive remote selection")
        << "exeSelection" << mdb << true << "executive:selection(9)" << true << "";
    QTest::newRow("Hi file transfer") << "hiFile" << cci << true << "executive:hiFile()" << true << "";
    QTest::newRow("exact change") << "exactChange" << none << true << "executive:exactChange(1)" << true << "";
    // The call reaches the simulator, yet the result stays true even if the script refuses.
    QTest::newRow("parallel coin") << "parallel" << none << true << "parallel:parallelCoin(20)" << false << "";
}

void TestInterfaceReaderSimulator::simulateOperations()
{
    QFETCH(QString, operation);
    QFETCH(int, protocol);
    QFETCH(bool, result);
    QFETCH(QString, reached);
    QFETCH(bool, targetResult);
    QFETCH(QString, log);

    // Each row runs twice, with agreeing and with refusing simulators, to show whether the router
    // hands on the target's result or returns its own. A new Bus each time keeps the records
    // apart.
    for (bool const targetAgrees : { true, false }) {
        Bus bus;
        bus.router.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol));
        // The two maps must have the same keys: the loop below takes a name from scripts and uses
        // the device found under it in byName without a null check.
        QMap<QString, AbstractDeviceSimulator *> const byName { { "changer", bus.sims.changeGiver },
            { "cashless1", bus.sims.cashless1 }, { "cashless2", bus.sims.cashless2 }, { "parallel", bus.sims.parallel },
            { "bill", bus.sims.billValidator }, { "audit", bus.sims.audit }, { "executive", bus.sims.executive },
            { "cciCsi", bus.sims.cciCsi } };
        QMap<QString, SimulatorScript *> const scripts { { "changer", &bus.sims.changeGiver->script },
            { "cashless1", &bus.sims.cashless1->script }, { "cashless2", &bus.sims.cashless2->script },
            { "parallel", &bus.sims.parallel->script }, { "bill", &bus.sims.billValidator->script },
            { "audit", &bus.sims.audit->script }, { "executive", &bus.sims.executive->script },
            { "cciCsi", &bus.sims.cciCsi->script } };
        for (SimulatorScript *script : scripts)
            script->result = targetAgrees;

        LogLineCatcher catcher;
        // A refusing target turns the result to false only where targetResult is set. With
        // refusal, "escrow, MDB" expects false, while "parallel coin" still expects true.
        QCOMPARE(operations().value(operation)(bus.router), targetAgrees || !targetResult ? result : false);

        QStringList actual;
        // Walks over all eight simulators, so a call that reached a wrong or additional one shows
        // up in the text and fails the comparison.
        for (auto it = scripts.cbegin(); it != scripts.cend(); ++it) {
            for (QString const &call : it.value()->calls)
                actual.append(it.key() + QLatin1Char(':') + call);
            // A running time-out is a state and not a recorded call, so it is added under the word
            // "silent".
            if (byName.value(it.key())->isCommTimeoutActive())
                actual.append(it.key() + QStringLiteral(":silent"));
        }
        // The same in both passes: a refusing target must still have been called.
        QCOMPARE(actual.join(QLatin1Char(' ')), reached);
        QStringList logged = caughtMessages(catcher, LogLevel::Warning) + caughtMessages(catcher, LogLevel::Error);
        // Holds for the refusing pass too, so a refusal by the target must not add a log line of
        // its own.
        QCOMPARE(logged.size(), log.isEmpty() ? 0 : 1);
        if (!log.isEmpty())
            QVERIFY2(logged.first().contains(log), qPrintable(logged.first()));
    }
}

void TestInterfaceReaderSimulator::executiveAndBlockTraffic_data()
{
    QTest::addColumn<int>("protocol");
    // True if the block is to be split up for the Executive simulator, false if it goes whole to
    // the CCI/CSI one, which is also the case under MDB.
    QTest::addColumn<bool>("toExecutive");
    QTest::newRow("Executive: byte by byte to the Executive simulator") << int(Payment::GeneralProtocolExe) << true;
    QTest::newRow("CCI/CSI: the block to the CCI/CSI simulator") << int(Payment::GeneralProtocolCciCsi) << false;
    QTest::newRow("MDB: the block to the CCI/CSI simulator") << int(Payment::GeneralProtocolMdb) << false;
}

void TestInterfaceReaderSimulator::executiveAndBlockTraffic()
{
    QFETCH(int, protocol);
    QFETCH(bool, toExecutive);
    Bus bus;
    bus.router.setGeneralProtocol(Payment::PaymentGeneralProtocol(protocol));
    // The Executive simulator answers each of the two bytes as it arrives; the CCI/CSI one answers a block.
    bus.sims.executive->answers.insert(0x2B, QByteArray("\x3B", 1));
    bus.sims.executive->answers.insert(0x01, QByteArray("\x3C", 1));
    bus.sims.cciCsi->answer = QByteArray("\x06\x07", 2);
    QByteArray const block("\x2B\x01", 2);
    // Under Executive the answers 0x3B and 0x3C come back through the byte signal in the order of
    // the bytes written. Otherwise one block comes back through the block signal.
    bus.router.onRawByteWritten(block);
    QCOMPARE(bus.sims.executive->received, toExecutive ? block : QByteArray());
    QCOMPARE(bus.executiveSent, toExecutive ? QByteArray("\x3B\x3C", 2) : QByteArray());
    // Each side is checked for silence as well, so traffic copied to both simulators would fail.
    QCOMPARE(bus.sims.cciCsi->blocks, toExecutive ? QList<QByteArray>() : QList<QByteArray> { block });
    QCOMPARE(bus.blocksSent, toExecutive ? QList<QByteArray>() : QList<QByteArray> { QByteArray("\x06\x07", 2) });

    // A plain byte always goes to the Executive simulator.
    bus.router.onExecutiveByteWritten(0x01);
    // Only the last byte is compared, because in the Executive row the two bytes of the block are
    // already in front of it.
    QCOMPARE(bus.sims.executive->received.right(1), QByteArray("\x01", 1));
    // Neither path may put anything on the MDB line.
    QVERIFY(bus.sent.isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestInterfaceReaderSimulator)
#include "tst_interfacereadersimulator.moc"
