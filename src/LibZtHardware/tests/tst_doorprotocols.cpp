#include "FakeCanBoard.h"
#include "FakeDodivevavBoard.h"
#include "LogLineCount.h"
#include "LogTestHelpers.h"
#include "TestHardware.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/CanZt.h"
#include "dadd/DoorDeviceCanProtocol.h"
#include "dadd/DoorDeviceDodivevavProtocol.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace hardware::dadd;

using Request = std::function<void(hardware::dadd::DoorDeviceProtocol &)>;
Q_DECLARE_METATYPE(Request)

namespace {

constexpr int Cpu = 1198;
constexpr int OtherBoard = 1051;
constexpr int Patience = 20000;

// Every signal of a protocol as text, in order: "upper 1", "accepted", "firmware 2.5".
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(DoorDeviceProtocol &protocol)
    {
        auto add = [this](QString const &item) { items.append(item); };
        connect(&protocol, &DoorDeviceProtocol::lowerMicroswitchStatusChanged, this,
            [add](MicroswitchStatus status) { add(QStringLiteral("lower %1").arg(int(status))); });
        connect(&protocol, &DoorDeviceProtocol::upperMicroswitchStatusChanged, this,
            [add](MicroswitchStatus status) { add(QStringLiteral("upper %1").arg(int(status))); });
        connect(&protocol, &DoorDeviceProtocol::motorStatusChanged, this,
            [add](MotorStatus status) { add(QStringLiteral("motor %1").arg(int(status))); });
        connect(&protocol, &DoorDeviceProtocol::motorRequestAccepted, this, [add] { add(QStringLiteral("accepted")); });
        connect(&protocol, &DoorDeviceProtocol::motorRequestRejected, this, [add] { add(QStringLiteral("rejected")); });
        connect(&protocol, &DoorDeviceProtocol::safetyReport, this,
            [add](Activity activity) { add(QStringLiteral("safety %1").arg(int(activity))); });
        connect(&protocol, &DoorDeviceProtocol::warningReport, this,
            [add](Activity activity) { add(QStringLiteral("warning %1").arg(int(activity))); });
        connect(&protocol, &DoorDeviceProtocol::firmwareVersion, this,
            [add](QString const &version) { add(QStringLiteral("firmware ") + version); });
        connect(&protocol, &DoorDeviceProtocol::parameterStatus, this,
            [add](CommandStatus status) { add(QStringLiteral("parameter %1").arg(int(status))); });
    }
    QStringList items;
};

MovementProfile const InitProfile { 80, 7000, 0, 0 };
MovementProfile const CableOpenProfile { 90, 4000, 90, 6000 };

} // namespace

class TestDoorProtocols : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void parameterNumbers();
    void canRequests_data();
    void canRequests();
    void canBoardMessages_data();
    void canBoardMessages();
    void canOtherSendersIgnored();
    void canSendFailureLogged();
    void canRefusedRequestLogged();
    void canDestructorLeavesTheBusAlone();

    void dodivevavRequests_data();
    void dodivevavRequests();
    void dodivevavAnswers();
    void dodivevavSwitches();
    void dodivevavWithoutClient();

private:
    // The bus on the dummy interface with the door board behind it; the protocol on top.
    void setUpCan();
    // Sends a board message and waits until the protocol has handled it, by a firmware answer behind it.
    void fromBoard(QByteArray const &data, int source = CanZt::Address::daddBoard(), int command = 99);
    void setUpDodivevav(bool withClient = true);

    QTemporaryDir m_dir;
    std::unique_ptr<FakeCanBoard> m_canBoard;
    std::unique_ptr<FakeCanBoard> m_otherBoard;
    std::unique_ptr<DoorDeviceCanProtocol> m_canProtocol;
    std::unique_ptr<SignalRecorder> m_recorder;
    CanInterface_Dummy *m_dummy = nullptr;

    std::unique_ptr<FakeDodivevavBoard> m_dodivevavBoard;
    std::unique_ptr<TestHardwareSettings> m_settings;
    std::unique_ptr<TestHardwareEnvironment> m_environment;
    std::unique_ptr<Dodivevav> m_client;
    std::unique_ptr<DoorDeviceDodivevavProtocol> m_dodivevavProtocol;
};

void TestDoorProtocols::initTestCase()
{
    QVERIFY(m_dir.isValid());
    initTestPaths(m_dir);
    DodivevavInterface::setReconnectDelay(100);
}

void TestDoorProtocols::cleanup()
{
    m_recorder.reset();
    m_canProtocol.reset();
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
    m_dummy = nullptr;
    m_canBoard.reset();
    m_otherBoard.reset();

    m_dodivevavProtocol.reset();
    m_environment.reset();
    m_client.reset();
    m_settings.reset();
    m_dodivevavBoard.reset();
}

void TestDoorProtocols::setUpCan()
{
    CanBus *bus = CanBus::instance();
    QVERIFY(bus->setup(CanBus::DummyInterface, CanBus::MachineProtocol));
    bus->canProtocol()->setAddress(Cpu);
    m_dummy = qobject_cast<CanInterface_Dummy *>(bus->canInterface());
    QVERIFY(m_dummy);
    m_dummy->setSimulationEnabled(true); // the dummy acknowledges what the protocol sends
    m_canBoard = std::make_unique<FakeCanBoard>(CanZt::Address::daddBoard());
    m_canBoard->setFault(FakeCanBoard::FaultSilent);
    m_otherBoard = std::make_unique<FakeCanBoard>(OtherBoard);
    // The board reads what goes on the bus and sends its own messages through the dummy.
    connect(m_dummy, &CanInterface_Dummy::frameSent, m_canBoard.get(),
        [this] { m_canBoard->onBusFrame(m_dummy->lastSentFrame()); });
    connect(m_canBoard.get(), &FakeCanBoard::frameToBus, m_dummy, &CanInterface_Dummy::simulateIncomingFrame);
    connect(m_otherBoard.get(), &FakeCanBoard::frameToBus, m_dummy, &CanInterface_Dummy::simulateIncomingFrame);
    m_canProtocol = std::make_unique<DoorDeviceCanProtocol>();
    m_recorder = std::make_unique<SignalRecorder>(*m_canProtocol);
}

void TestDoorProtocols::fromBoard(QByteArray const &data, int source, int command)
{
    FakeCanBoard *board = source == OtherBoard ? m_otherBoard.get() : m_canBoard.get();
    board->sendMessage(Cpu, command, data);
    m_canBoard->sendMessage(Cpu, 99,
        QByteArray::fromHex("004663"
                            "63"));
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->items.contains(QStringLiteral("firmware 99.99")), Patience);
    m_recorder->items.removeAll(QStringLiteral("firmware 99.99"));
}

void TestDoorProtocols::parameterNumbers()
{
    QList<int> numbers;
    for (int type = 0; type <= 12; ++type)
        numbers.append(DoorDeviceProtocol::parameterNumber(DeviceParameterType(type)));
    QCOMPARE(numbers, (QList<int> { 0, 1, 2, 3, 2, 3, 4, 100, 100, 100, 100, 9, 100 }));
    QCOMPARE(DoorDeviceProtocol::parameterNumber(DeviceParameterType(-1)), ushort(100));
}

void TestDoorProtocols::canRequests_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("switches") << Request([](DoorDeviceProtocol &p) { p.microswitchesStatus(); })
                              << QByteArray::fromHex("0031");
    QTest::newRow("motor status") << Request([](DoorDeviceProtocol &p) { p.motorStatus(); })
                                  << QByteArray::fromHex("003501");
    QTest::newRow("stop") << Request([](DoorDeviceProtocol &p) { p.stopMotor(); }) << QByteArray::fromHex("003601");
    QTest::newRow("firmware") << Request([](DoorDeviceProtocol &p) { p.fetchFirmwareVersion(); })
                              << QByteArray::fromHex("0045");
    QTest::newRow("open") << Request([](DoorDeviceProtocol &p) { p.startMotor(DIRECTION_OPEN, CableOpenProfile); })
                          << QByteArray::fromHex("004a"
                                                 "01"
                                                 "00"
                                                 "005a"
                                                 "0fa0"
                                                 "005a"
                                                 "1770");
    QTest::newRow("close") << Request([](DoorDeviceProtocol &p) { p.startMotor(DIRECTION_CLOSE, InitProfile); })
                           << QByteArray::fromHex("004a"
                                                  "01"
                                                  "01"
                                                  "0050"
                                                  "1b58"
                                                  "0000"
                                                  "0000");
    QTest::newRow("parameter") << Request([](DoorDeviceProtocol &p) { p.setParameter(DeviceParameterType(4), 3000); })
                               << QByteArray::fromHex("004b"
                                                      "0002"
                                                      "0bb8");
    QTest::newRow("parameter without board number")
        << Request([](DoorDeviceProtocol &p) { p.setParameter(DeviceParameterType(7), 5); })
        << QByteArray::fromHex("004b"
                               "0064"
                               "0005");
}

void TestDoorProtocols::canRequests()
{
    QFETCH(Request, request);
    QFETCH(QByteArray, data);
    setUpCan();
    QVERIFY(CanBusChannel::channel(DoorDeviceCanProtocol::Channel));
    request(*m_canProtocol);
    QTRY_COMPARE_WITH_TIMEOUT(m_canBoard->messages(98).size(), 1, Patience);
    FakeCanBoard::Message const sent = m_canBoard->messages(98).first();
    QCOMPARE(sent.source, Cpu);
    QCOMPARE(sent.destination, CanZt::Address::daddBoard());
    QCOMPARE(sent.data.toHex(), data.toHex());
    QCOMPARE(m_canProtocol->supportedParameters(),
        (QList<DeviceParameterType> { DeviceParameterType(1), DeviceParameterType(0), DeviceParameterType(4),
            DeviceParameterType(6), DeviceParameterType(11) }));
}

void TestDoorProtocols::canBoardMessages_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("signals_");
    QTest::addColumn<bool>("wrongSubCommand");
    auto row = [](char const *name, char const *hex, QStringList items, bool wrong = false) {
        QTest::newRow(name) << QByteArray::fromHex(hex) << items << wrong;
    };
    row("states 0x0001",
        "0041"
        "ffff"
        "0001",
        { "upper 1", "lower 0" });
    row("states 0x0003",
        "0041"
        "0000"
        "0003",
        { "upper 0", "lower 0" });
    row("states 0x0000",
        "0041"
        "0000"
        "0000",
        { "upper 1", "lower 1" });
    row("start accepted",
        "0040"
        "4a00",
        { "accepted" });
    row("start rejected",
        "0040"
        "4a01",
        { "rejected" });
    row("start other status",
        "0040"
        "4a02",
        {});
    row("stop accepted",
        "0040"
        "3600",
        { "accepted" });
    row("parameter status",
        "0040"
        "4b03",
        { "parameter 3" });
    row("status of another command",
        "0040"
        "3500",
        {});
    row("motor 1",
        "0043"
        "0102",
        { "motor 2" });
    row("motor 2",
        "0043"
        "0201",
        {});
    row("upper event",
        "0044"
        "0007"
        "01",
        { "upper 1" });
    row("lower event",
        "0044"
        "0008"
        "00",
        { "lower 0" });
    row("safety event",
        "0044"
        "0009"
        "01",
        { "safety 1" });
    row("warning event",
        "0044"
        "000a"
        "01",
        { "warning 1" });
    row("other event",
        "0044"
        "000b"
        "01",
        {});
    row("firmware",
        "0046"
        "0205",
        { "firmware 2.5" });
    row("firmware 1.12",
        "0046"
        "010c",
        { "firmware 1.12" });
    row("unknown sub-command",
        "0050"
        "01",
        {}, true);
    row("no sub-command", "07", {}, true);
}

void TestDoorProtocols::canBoardMessages()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, signals_);
    QFETCH(bool, wrongSubCommand);
    setUpCan();
    LogLineCatcher log;
    fromBoard(data);
    QCOMPARE(m_recorder->items, signals_);
    QCOMPARE(countLines(log,
                 QStringLiteral("void hardware::dadd::DoorDeviceCanProtocol::processDaddAnwserCommand(QSharedPointer<"
                                "const CanMessage>) Wrong can subcommand for DADD!")),
        wrongSubCommand ? 1 : 0);
}

void TestDoorProtocols::canOtherSendersIgnored()
{
    setUpCan();
    LogLineCatcher log;
    fromBoard(QByteArray::fromHex("0043"
                                  "0102"),
        OtherBoard);
    fromBoard(QByteArray::fromHex("0043"
                                  "0102"),
        CanZt::Address::daddBoard(), 100);
    QCOMPARE(m_recorder->items, QStringList());
    QCOMPARE(countLines(log, QStringLiteral("Wrong can subcommand")), 0);
}

void TestDoorProtocols::canSendFailureLogged()
{
    setUpCan();
    CanBusChannel::setGlobalTimeoutValue(50);
    LogLineCatcher log;
    QSignalSpy dequeued(CanBus::instance(), &CanBus::dequedAllmessages);
    m_dummy->setSimulationEnabled(false); // nobody acknowledges
    m_canProtocol->stopMotor();
    QTRY_COMPARE_WITH_TIMEOUT(countLines(log,
                                  QStringLiteral("void hardware::dadd::DoorDeviceCanProtocol::processReceivedAnwser("
                                                 "CanAnswer, QSharedPointer<const CanMessage>) Dadd can message send "
                                                 "failure!")),
        1, Patience);
    QCOMPARE(m_recorder->items, QStringList());
    // The protocol does not retry on its own: the bus sent the request and its resends only.
    QTest::qWait(200);
    QCOMPARE(countLines(log, QStringLiteral("Dadd can message send failure!")), 1);
    CanBusChannel::setGlobalTimeoutValue(CanBusChannel::DefaultTimeout);
}

void TestDoorProtocols::canRefusedRequestLogged()
{
    setUpCan();
    // Nobody acknowledges: the first request waits for its answer, the second waits in the queue, and a busy
    // queue refuses the third.
    m_dummy->setSimulationEnabled(false);
    m_canProtocol->stopMotor();
    m_canProtocol->fetchFirmwareVersion();
    QTRY_COMPARE_WITH_TIMEOUT(m_canBoard->messages(98).size(), 1, Patience);
    LogLineCatcher log;
    m_canProtocol->motorStatus();
    QCOMPARE(countLines(log, LogLevel::Error, QStringLiteral("Dadd request refused by the CAN bus")), 1);
    QCOMPARE(countLines(log, LogLevel::Error, QStringLiteral("DoorDeviceCanProtocol::motorStatus()")), 1);
    QCOMPARE(m_canBoard->messages(98).size(), 1);
}

void TestDoorProtocols::canDestructorLeavesTheBusAlone()
{
    setUpCan();
    m_recorder.reset();
    CanBus::deleteInstance();
    m_dummy = nullptr;
    QVERIFY(!CanBus::hasInstance());
    m_canProtocol.reset();
    QVERIFY(!CanBus::hasInstance());

    // With the bus alive, the rule leaves it: later door board messages reach nobody.
    setUpCan();
    m_canProtocol.reset();
    m_canBoard->sendMessage(Cpu, 99,
        QByteArray::fromHex("0043"
                            "0102"));
    QTRY_VERIFY_WITH_TIMEOUT(m_canBoard->messages(1).size() >= 1, Patience); // acknowledged by the system
    QVERIFY(CanBus::hasInstance());
}

void TestDoorProtocols::setUpDodivevav(bool withClient)
{
    m_dodivevavBoard = std::make_unique<FakeDodivevavBoard>();
    QVERIFY(m_dodivevavBoard->start());
    m_settings = std::make_unique<TestHardwareSettings>();
    m_environment = std::make_unique<TestHardwareEnvironment>(HardwareEnvironment::NewFenzo, m_settings.get());
    if (withClient) {
        m_client = std::make_unique<Dodivevav>(QStringLiteral("127.0.0.1"), Dodivevav::ModeDodivevavBoard);
        m_dodivevavBoard->attach(*m_client);
        m_environment->setDodivevav(m_client.get());
        QSignalSpy connected(m_client.get(), &Dodivevav::dodivevavServerConnectedChanged);
        m_client->init(false);
        QTRY_VERIFY_WITH_TIMEOUT(m_client->isOpen(Dodivevav::InterfaceServer), Patience);
    }
    m_dodivevavProtocol = std::make_unique<DoorDeviceDodivevavProtocol>();
    m_recorder = std::make_unique<SignalRecorder>(*m_dodivevavProtocol);
}

void TestDoorProtocols::dodivevavRequests_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("open") << Request([](DoorDeviceProtocol &p) { p.startMotor(DIRECTION_OPEN, CableOpenProfile); })
                          << 0x4a
                          << QByteArray::fromHex("01"
                                                 "00"
                                                 "005a"
                                                 "0fa0"
                                                 "005a"
                                                 "1770")
                          << QStringList { "accepted" };
    QTest::newRow("close") << Request([](DoorDeviceProtocol &p) { p.startMotor(DIRECTION_CLOSE, InitProfile); }) << 0x4a
                           << QByteArray::fromHex("01"
                                                  "01"
                                                  "0050"
                                                  "1b58"
                                                  "0000"
                                                  "0000")
                           << QStringList { "accepted" };
    QTest::newRow("stop") << Request([](DoorDeviceProtocol &p) { p.stopMotor(); }) << 0x36 << QByteArray::fromHex("01")
                          << QStringList { "accepted" };
    QTest::newRow("motor status") << Request([](DoorDeviceProtocol &p) { p.motorStatus(); }) << 0x35
                                  << QByteArray::fromHex("01") << QStringList { "motor 2" };
    QTest::newRow("parameter") << Request([](DoorDeviceProtocol &p) { p.setParameter(DeviceParameterType(2), 60); })
                               << 0x4b
                               << QByteArray::fromHex("0002"
                                                      "003c")
                               << QStringList { "parameter 0" };
    QTest::newRow("parameter without board number")
        << Request([](DoorDeviceProtocol &p) { p.setParameter(DeviceParameterType(7), 5); }) << 0x4b
        << QByteArray::fromHex("0064"
                               "0005")
        << QStringList { "parameter 0" };
}

void TestDoorProtocols::dodivevavRequests()
{
    QFETCH(Request, request);
    QFETCH(int, command);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, answers);
    setUpDodivevav();
    m_dodivevavBoard->setMotorStatus(2);
    request(*m_dodivevavProtocol);
    QTRY_COMPARE_WITH_TIMEOUT(m_dodivevavBoard->frames(quint8(command)).size(), 1, Patience);
    QCOMPARE(m_dodivevavBoard->frames(quint8(command)).first().data.toHex(), data.toHex());
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->items, answers, Patience);
}

void TestDoorProtocols::dodivevavAnswers()
{
    setUpDodivevav();
    QCOMPARE(m_dodivevavProtocol->supportedParameters(),
        (QList<DeviceParameterType> { DeviceParameterType(1), DeviceParameterType(0), DeviceParameterType(2) }));
    m_dodivevavProtocol->fetchFirmwareVersion();
    QCOMPARE(m_recorder->items, QStringList { "firmware N/A" });
    m_recorder->items.clear();
    // Statuses from the board: the serial set-up's is none of the door's, an unknown motor nobody's.
    m_dodivevavBoard->sendFrame(0x40, QByteArray::fromHex("3000"));
    m_dodivevavBoard->sendFrame(0x40, QByteArray::fromHex("4a01"));
    m_dodivevavBoard->sendFrame(0x40, QByteArray::fromHex("4a05"));
    m_dodivevavBoard->sendFrame(0x43, QByteArray::fromHex("0201"));
    m_dodivevavBoard->sendFrame(0x40, QByteArray::fromHex("4b07"));
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->items, (QStringList { "rejected", "parameter 7" }), Patience);
}

void TestDoorProtocols::dodivevavSwitches()
{
    setUpDodivevav();
    QTest::qWait(100); // the client's own start-up read of the inputs
    // Inputs active low: 0x08 is the lower switch, 0x10 the upper one.
    QByteArray inputs(8, char(0));
    inputs[0] = char(0x10); // lower active, upper inactive
    m_dodivevavBoard->setInputs(inputs);
    m_dodivevavProtocol->microswitchesStatus();
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->items, (QStringList { "lower 1", "upper 0" }), Patience);
    // One answer per request.
    m_dodivevavBoard->sendInputs();
    m_dodivevavBoard->sendEvent(7, 1);
    m_dodivevavBoard->sendEvent(8, 4);
    QTRY_COMPARE_WITH_TIMEOUT(
        m_recorder->items, (QStringList { "lower 1", "upper 0", "upper 1", "lower 2" }), Patience);
}

void TestDoorProtocols::dodivevavWithoutClient()
{
    setUpDodivevav(false);
    m_dodivevavProtocol->microswitchesStatus();
    m_dodivevavProtocol->startMotor(DIRECTION_OPEN, InitProfile);
    m_dodivevavProtocol->stopMotor();
    m_dodivevavProtocol->motorStatus();
    m_dodivevavProtocol->setParameter(DeviceParameterType(0), 10);
    m_dodivevavProtocol->fetchFirmwareVersion();
    QTest::qWait(50);
    QCOMPARE(m_recorder->items, QStringList { "firmware N/A" });
    QCOMPARE(m_dodivevavBoard->frames().size(), 0);
}

QTEST_GUILESS_MAIN(TestDoorProtocols)
#include "tst_doorprotocols.moc"
