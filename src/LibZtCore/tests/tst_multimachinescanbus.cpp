/*
 * Carries the multi-machine frames over the CAN stack in both directions and compares bytes and
 * records at the two ends. From the slave, a fake board sends a payload, a dispatch rule catches
 * the message and the protocol decodes it into a record. To the slave, a record is encoded,
 * addressed, sent through a bus node and read back from the messages the board received. Both
 * directions take their frames from a data table and run the event loop until the frame has
 * arrived. The bench is rebuilt for each row, while CanBus::instance() is shared, so a rule added
 * to it is taken out again.
 */
#include "BoardBench.h"
#include "MultiMachineFrames.h"

#include "multimachines/MultiMachinesProtocol.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusNode.h"
#include "canbus/CanDispatchRule.h"
#include "canbus/CanZt.h"

#include <QScopedPointer>
#include <QTest>

#include <memory>

using namespace MultiMachines;
using namespace MultiMachines::Commands;
using namespace multimachineframes;

using Record = std::shared_ptr<MultiMachineCommand const>;
// Qt Test stores table cells by meta type, so addColumn and QFETCH need this declaration. It has
// to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Record)

namespace {

// 1313 is 0x0521, which is why the bytes 05 21 appear in the discovery and configuration rows.
constexpr int SlaveAddress = 1313;
// Long enough never to expire under load: the tests wait for what the board receives, not for answers.
constexpr int AnswerTimeout = 30000;

// T can't be deduced from a lambda through std::function, so callers write it out, as in
// record<VendApproved>(...).
template <typename T> Record record(std::function<void(T &)> fill)
{
    // The object is filled while still mutable; the return converts it to a pointer to const, so a
    // test can't alter the row it shares.
    auto made = std::make_shared<T>();
    fill(*made);
    return made;
}

} // namespace

// The frames of the multi-machine link through the machine's CAN stack: a fake slave board on the loopback
// interface, the machine protocol and the bus's dispatch rules.
class TestMultiMachinesCanBus : public QObject
{
    Q_OBJECT

private slots:
    void framesFromTheSlave_data();
    void framesFromTheSlave();
    void framesToTheSlave_data();
    void framesToTheSlave();
};

// Payloads as the slave writes them; the bus delivers each with its length word in front.
void TestMultiMachinesCanBus::framesFromTheSlave_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("record");
    QTest::newRow("vend request") << hex("00 01 00 0a 00 00 00 00") << "1 selection 10";
    QTest::newRow("vend success") << hex("00 04 00 0d 00 64 00 00 00 00") << "4 selection 13 price 100 status 0";
    QTest::newRow("vend failure") << hex("00 05 00 0d 00 64 00 00 00 80") << "5 selection 13 price 100 status 128";
    QTest::newRow("selection state") << hex("00 09 00 0e 00 02") << "9 selection 14 state 2";
    QTest::newRow("pay type") << hex("00 13 00 03") << "19 payment 3";
    // After the sub-command come four address bytes (00 00 05 21 is 1313), sixteen name bytes, two
    // letters for the mode (53 36 is 21302), two for the type (53 46 is 21318) and a closing 0.
    QTest::newRow("discovery reply") << hex(
        "00 1a 00 00 05 21 20 20 20 20 52 51 20 53 4e 41 4b 20 20 20 20 20 53 36 53 46 00")
                                     << "26 address 1313 name '    RQ SNAK     ' mode 21302 type 21318";
    QTest::newRow("slave start-up") << hex("00 1c") << "28";
    QTest::newRow("display row") << hex("00 1f 01 01 07 03 e8 48 45 4c 4c 4f 00 00 00 00 00 00 00 00 00 00 00 00 00"
                                        " 00 00 00 00")
                                 << "31 rows 1 [row 1 column 0 length 22 parameter 7 command 1000 'HELLO']";
    QTest::newRow("revision reply") << hex("00 22 00 00 56 31 2e 32 2e 33 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
                                    << "34 revision 'V1.2.3'";
    QTest::newRow("open data transmission") << hex("00 26 00 07 00 46") << "38 description 7 length 70";
    QTest::newRow("data transmission") << hex("00 27 00 03 01 02 03") << "39 data '01 02 03'";
    QTest::newRow("layout reply") << hex("00 2f 00 01") << "47 layout 1";
    QTest::newRow("evadts data frame") << hex("00 17 04 03 00 02 41 42 43") << "23 type 4 frame 2 data '41 42 43'";
    QTest::newRow("evadts slave event") << hex("00 17 09 01 0e") << "23 type 9 length 270";
    QTest::newRow("temperature") << hex("00 3f 2d 31 32 2e 35") << "63";
}

void TestMultiMachinesCanBus::framesFromTheSlave()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, record);

    BoardBench bench(SlaveAddress, AnswerTimeout);
    CanDispatchRule rule;
    // Source and command together keep other traffic on the bus out of the count that is compared
    // below.
    rule.setSourceAddressList(SlaveAddress);
    rule.setCommandsList(CanZt::BatteryCommand);
    QList<QSharedPointer<const CanMessage>> matched;
    // The lambda stores the shared pointer itself, so the message stays alive after the signal has
    // returned.
    connect(&rule, &CanDispatchRule::messageMatched, this,
        [&matched](QSharedPointer<const CanMessage> pMessage) { matched.append(pMessage); });
    QVERIFY(CanBus::instance()->addDispatchRule(&rule));

    bench.board().sendMessage(CanBus::instance()->canProtocol()->address(), CanZt::BatteryCommand, payload);
    // Delivery needs the event loop, which this macro runs while it waits. A plain comparison here
    // would look before the frame had arrived.
    QTRY_COMPARE(matched.size(), 1);
    QSharedPointer<const CanMessage> const message = matched.first();
    QCOMPARE(message->sourceAddress(), SlaveAddress);
    // The received form: the payload length word, then the payload.
    QByteArray data;
    for (unsigned char byte : message->data())
        data.append(static_cast<char>(byte));
    QCOMPARE(data.mid(2), payload);
    // The length word counts the payload without itself: the vend request has 8 there, although
    // the message holds 10 bytes.
    QCOMPARE(message->dataUnsignedShortAt(0), payload.size());
    // The decoder hands over a raw pointer that the caller owns. A refused frame gives null, which
    // describe() turns into text, so the comparison fails instead of crashing.
    QScopedPointer<MultiMachineCommand const> decoded(MultiMachinesProtocol::decodeMultiMachineCommand(message));
    QCOMPARE(describe(decoded.data()), record);
    // The bus was given the address of a local object, so the rule is withdrawn before it goes out
    // of scope.
    QVERIFY(CanBus::instance()->removeDispatchRule(&rule));
}

void TestMultiMachinesCanBus::framesToTheSlave_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("vend approved") << record<VendApproved>([](VendApproved &r) {
        r.setSelectionNumber(11);
        r.setPrice(300);
    }) << hex("00 03 00 0b 01 2c");
    QTest::newRow("vend denied") << record<VendDenied>([](VendDenied &r) {
        r.setSelectionNumber(12);
        r.setPrice(0);
    }) << hex("00 02 00 0c 00 00");
    QTest::newRow("configuration") << record<ConfigurationSlave>([](ConfigurationSlave &r) {
        r.setSlaveAddress(1313);
        r.setMasterAddress(1198);
    }) << hex("00 0d 05 21 04 ae");
    QTest::newRow("bank mode") << record<BankMode>([](BankMode &r) {
        r.setTouchPatternMode(BankMode::TouchPatternAll);
        r.setMasterImediateChange(true);
    }) << hex("00 2d ff ff 00 01");
    QTest::newRow("send key") << record<SendKey>([](SendKey &r) { r.setKeyCode(RemoteDisplay::KeyRemoteOn); })
                              << hex("00 0c 00 0b");
    QTest::newRow("strings on can") << record<EnableStringsOnCan>([](EnableStringsOnCan &r) {
        r.setEnabled(true);
        r.setTargetAddress(1198);
    }) << hex("00 0e 00 01 04 ae");
    QTest::newRow("evadts data request") << record<EVADTSDataRequest>([](EVADTSDataRequest &) {})
                                         << hex("00 17 03 00 00 00");
    QTest::newRow("evadts master config")
        << record<EVADTSMasterConfig>([](EVADTSMasterConfig &r) { r.setMode(EVADTSMasterConfig::IRDA); })
        << hex("00 17 0a 01");
    // 840 is 0x0348, hence 03 48 after the description word 00 0a.
    QTest::newRow("open data transmission") << record<OpenDataTransmission>([](OpenDataTransmission &r) {
        r.setDataDescription(ReceiveSelectionsNamesOnCan);
        r.setDataToSendLenght(840);
    }) << hex("00 26 00 0a 03 48");
    // Longer than one CAN frame: the board reassembles it with its own codec.
    QTest::newRow("data transmission") << record<DataTransmission>([](DataTransmission &r) {
        // 36 characters give the length word 00 24, so the payload is 4 + 36 = 40 bytes.
        r.setData(QByteArray("0123456789abcdefghijklmnopqrstuvwxyz"));
    }) << hex("00 27 00 24") + QByteArray("0123456789abcdefghijklmnopqrstuvwxyz");
    QTest::newRow("check selection") << record<CheckSelectionForSuperMasterBank>(
        [](CheckSelectionForSuperMasterBank &r) { r.setSelection(16); })
                                     << hex("00 38 00 10 00 00");
    QTest::newRow("force exit from energy saving")
        << record<ForceExitFromEnergySaving>([](ForceExitFromEnergySaving &) {}) << hex("00 47");
    QTest::newRow("discovery request") << record<GetMachineOnCanRequest>([](GetMachineOnCanRequest &) {})
                                       << hex("00 1b");
}

void TestMultiMachinesCanBus::framesToTheSlave()
{
    QFETCH(Record, record);
    QFETCH(QByteArray, payload);

    BoardBench bench(SlaveAddress, AnswerTimeout);
    CanBusNode node(CanZt::ChannelFirstSlaveMachine);
    CanMessage *pMessage = MultiMachinesProtocol::encodeMultiMachineCommand(*record);
    QVERIFY(pMessage);
    // The encoder leaves both addresses at -1; the destination has to be set before the message is
    // sent.
    pMessage->setDestinationAddress(SlaveAddress);
    QVERIFY(CanBus::instance()->send(pMessage, &node));
    // Waits on the board's side, since send() returning true doesn't yet mean that the board has
    // the frame.
    QTRY_VERIFY(!bench.board().messages(CanZt::BatteryCommand).isEmpty());
    FakeCanBoard::Message const message = bench.board().messages(CanZt::BatteryCommand).first();
    QCOMPARE(message.data, payload);
    QCOMPARE(message.destination, SlaveAddress);
    // The test never set a source, so this shows that the sent frame carries the bus's own
    // address.
    QCOMPARE(message.source, CanBus::instance()->canProtocol()->address());
}

// Gives the test a core application without a GUI, whose event loop the waiting macros need. The
// moc output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestMultiMachinesCanBus)
#include "tst_multimachinescanbus.moc"
