/*
 * Drives the modem accessor end to end: canned AT replies go in at the fake modem, the manager
 * takes them up during a check, and the tests read figures and change signals at the accessor. The
 * work is asynchronous, so a test sets a reply first, calls check() and then waits for the figure.
 * One rig, manager and accessor serve the whole run, and replies and figures carry over from one
 * test to the next, so the order of the slots matters. The network side is set through m_link, the
 * resolver file and the ping exit code.
 */
#include "../../LibZtCore/tests/ModemManagerRig.h"

#include "bridge/hardware/Modem.h"
#include "machine/connectivity/modem3G/ModemParameters.h"

#include <QSignalSpy>
#include <QTest>

using namespace tstmodemmanager;

using Status = kio::hardware::Modem::ConnectionStatus;
template <typename T> using Opt = nonstd::optional_lite::optional<T>;

// The modem accessor over the machine's own modem manager, which talks to a fake modem on a pseudo-terminal.
class TestHardwareModemFigures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void identityAndCell();
    void signalStrength_data();
    void signalStrength();
    void switchedOffAndOn();
    // Last: a failed check leaves the modem resetting.
    void connectionStatus();

private:
    // Asks for a check at once rather than after the timer.
    void check();
    void setLink(bool withAddress);

    std::unique_ptr<ModemRig> m_rig;
    ModemManager *m_manager = nullptr;
    std::unique_ptr<bridge::hardware::Modem> m_accessor;
    QMutex m_mutex;
    NetworkManager::InterfaceInfo m_link;
};

void TestHardwareModemFigures::initTestCase()
{
    m_rig = std::make_unique<ModemRig>(HardwareEnvironment::PlatformBoard, HardwareEnvironment::Linux, true);
    QVERIFY(m_rig->ready());
    Machine *const machine = m_rig->configuration().environment()->machine();
    QVERIFY(machine);
    QCOMPARE(gCoreEnv->machine(), machine);
    m_manager = machine->modemManager();
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isModemBusy(), WaitMs);

    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY2(m_rig->linkModem(QStringLiteral("/dev/ttyUSB3")), qPrintable(m_rig->pty->error()));
    FakeModem *const modem = m_rig->modem.get();
    modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: READY"));
    modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 17,99"));
    modem->setReply("AT+COPS?", FakeModem::answer("+COPS: 0,2,\"22201\",7"));
    modem->setReply("AT+CIMI?", FakeModem::answer("+CIMI: 222015550001234"));
    modem->setReply("AT+CGSN?", FakeModem::answer("+CGSN: \"356938035643809\""));
    modem->setReply("AT+CREG?", FakeModem::answer("+CREG: 2,1,\"1A2B\",\"00C0FFEE\",7"));
    QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 9.9.9.9\n"));
    setLink(true);
    // The lambda keeps this, so the test object has to outlive the manager's use of it. A name
    // other than ppp0 gets a default InterfaceInfo.
    m_manager->setInterfaceLookup([this](QString const &name) {
        QMutexLocker locker(&m_mutex);
        return name == QLatin1String("ppp0") ? m_link : NetworkManager::InterfaceInfo();
    });
    m_manager->setConnectivitySwitch(&m_rig->connectivitySwitch);
    // Connected before switchOn(), so that a driver-ready change during that call reaches the
    // manager.
    QObject::connect(&m_rig->connectivitySwitch, &ConnectivitySwitch::driverReadyChanged, m_manager,
        &ModemManager::onSafetySwitchChanged);
    QVERIFY(m_rig->switchOn());

    m_accessor = std::make_unique<bridge::hardware::Modem>(nullptr);
    // APN, PIN and the enabled flag are set before modemSettingsChanged goes out, so whoever
    // listens to it reads the whole set.
    m_manager->modemSettings()->setApn(QStringLiteral("internet.example"));
    m_manager->modemSettings()->setPin(QString());
    m_manager->modemSettings()->setIsEnabled(true);
    emit m_manager->modemSettingsChanged();
}

void TestHardwareModemFigures::cleanupTestCase()
{
    // The accessor relays the manager's signals and the manager comes from the rig, so they go in
    // that order. m_manager is still null if initTestCase stopped before fetching it.
    m_accessor.reset();
    if (m_manager)
        m_manager->modemSettings()->setIsEnabled(false);
    m_rig.reset();
}

// Waits first, so the request does not fall into a check still running. If the wait times out, the
// macro returns from this helper alone: the request is not sent, yet the calling test goes on.
void TestHardwareModemFigures::check()
{
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->isModemBusy(), WaitMs);
    emit m_manager->checkConnectionRequest();
}

// The interface stays found in both cases; false only takes its address away. The lock is shared
// with the lookup installed in initTestCase, which copies m_link out, so a lookup from another
// thread cannot see the list half changed.
void TestHardwareModemFigures::setLink(bool withAddress)
{
    QMutexLocker locker(&m_mutex);
    m_link.found = true;
    m_link.addresses.clear();
    if (withAddress)
        m_link.addresses = { { QStringLiteral("10.64.1.7"), QString(), true } };
}

void TestHardwareModemFigures::identityAndCell()
{
    bridge::hardware::Modem const &modem = *m_accessor;
    QTRY_COMPARE_WITH_TIMEOUT(modem.imei(), Opt<QString>(QStringLiteral("356938035643809")), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(modem.imsi(), Opt<QString>(QStringLiteral("222015550001234")), WaitMs);
    // The operator number 22201 splits after three digits: 222 is the country, 01 the network, its
    // leading zero kept because the figure is text.
    QTRY_COMPARE_WITH_TIMEOUT(modem.mobileCountryCode(), Opt<QString>(QStringLiteral("222")), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(modem.mobileNetworkCode(), Opt<QString>(QStringLiteral("01")), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(modem.locationAreaCode(), Opt<QString>(QStringLiteral("1A2B")), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(modem.cellId(), Opt<QString>(QStringLiteral("00C0FFEE")), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(modem.plmn().has_value(), WaitMs);
    QCOMPARE(modem.apn(), Opt<QString>(QStringLiteral("internet.example")));

    // Another cell and operator: each change relayed, the new figures read.
    using Signal = void (kio::hardware::Modem::*)();
    Signal const figureSignals[] = { &kio::hardware::Modem::plmnChanged,
        &kio::hardware::Modem::mobileCountryCodeChanged, &kio::hardware::Modem::mobileNetworkCodeChanged,
        &kio::hardware::Modem::locationAreaCodeChanged, &kio::hardware::Modem::cellIdChanged };
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (Signal const signal : figureSignals)
        spies.push_back(std::make_unique<QSignalSpy>(m_accessor.get(), signal));
    QSignalSpy identity(m_accessor.get(), &kio::hardware::Modem::imeiChanged);
    // The IMSI still begins with 22201, so 310 and 410 can only come from this operator reply,
    // here with a network code of three digits.
    m_rig->modem->setReply("AT+COPS?", FakeModem::answer("+COPS: 0,2,\"310410\",7"));
    m_rig->modem->setReply("AT+CREG?", FakeModem::answer("+CREG: 2,1,\"3C4D\",\"0001\",7"));
    check();
    QTRY_COMPARE_WITH_TIMEOUT(modem.cellId(), Opt<QString>(QStringLiteral("0001")), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(modem.mobileCountryCode(), Opt<QString>(QStringLiteral("310")), WaitMs);
    // These two are compared without a wait: the network code comes in the same reply as the
    // country code, the area code in the same one as the cell id.
    QCOMPARE(modem.mobileNetworkCode(), Opt<QString>(QStringLiteral("410")));
    QCOMPARE(modem.locationAreaCode(), Opt<QString>(QStringLiteral("3C4D")));
    for (std::size_t i = 0; i < spies.size(); ++i)
        QVERIFY2(spies[i]->count() >= 1, qPrintable(QString::number(i)));
    // The same identity: no signal.
    QCOMPARE(identity.count(), 0);
    QCOMPARE(modem.imei(), Opt<QString>(QStringLiteral("356938035643809")));
}

void TestHardwareModemFigures::signalStrength_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("percent");

    // Rows in an order where each one changes the figure.
    QTest::newRow("none") << QByteArray("0") << 0;
    // The expected figures follow raw * 100 / 31 in whole numbers: 1 gives 3, 15 gives 48 (1500 /
    // 31 = 48.4) and 30 gives 96.
    QTest::newRow("weakest") << QByteArray("1") << 3;
    QTest::newRow("middle, rounded down") << QByteArray("15") << 48;
    QTest::newRow("middle") << QByteArray("16") << 51;
    QTest::newRow("one below full") << QByteArray("30") << 96;
    QTest::newRow("full") << QByteArray("31") << 100;
    // 99 means no reading, so the accessor gives an empty optional, marked here by -1. A raw 0 is
    // a reading and gives 0 percent.
    QTest::newRow("unknown") << QByteArray("99") << -1;
}

void TestHardwareModemFigures::signalStrength()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, percent);

    QSignalSpy changed(m_accessor.get(), &kio::hardware::Modem::rssiChanged);
    m_rig->modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: " + raw + ",99"));
    check();
    // The accessor is read only after the manager holds the new raw value, or the comparison could
    // still meet the previous row's figure.
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->rssi(), raw.toInt(), WaitMs);
    QCOMPARE(m_accessor->rssi(), percent < 0 ? Opt<int>() : Opt<int>(percent));
    QVERIFY(changed.count() >= 1);
}

void TestHardwareModemFigures::connectionStatus()
{
    QSignalSpy changed(m_accessor.get(), &kio::hardware::Modem::connectionStatusChanged);
    struct Step
    {
        char const *name;
        bool address;
        QByteArray resolver;
        int pingExit;
        Status status;
    };
    // Both steps have an address and a successful ping, so the emptied resolver file alone turns
    // ConnOk into DnsError.
    Step const steps[] = {
        { "connected", true, "nameserver 9.9.9.9\n", 0, Status::ConnOk },
        { "no name server", true, "", 0, Status::DnsError },
    };
    for (Step const &step : steps) {
        setLink(step.address);
        QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), step.resolver));
        m_rig->system()->setExitCode(pingLine, step.pingExit);
        check();
        QTRY_VERIFY2_WITH_TIMEOUT(m_accessor->connectionStatus() == Opt<Status>(step.status), step.name, 2 * WaitMs);
    }
    // The core tells no change of status.
    QCOMPARE(changed.count(), 0);
}

void TestHardwareModemFigures::switchedOffAndOn()
{
    // signalStrength ends on 99, which reads as no figure, so the wait below needs a real value
    // here to succeed.
    m_rig->modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 20,99"));
    check();
    QTRY_VERIFY_WITH_TIMEOUT(m_accessor->imei().has_value() && m_accessor->rssi().has_value(), WaitMs);
    using Signal = void (kio::hardware::Modem::*)();
    Signal const figureSignals[] = { &kio::hardware::Modem::rssiChanged, &kio::hardware::Modem::plmnChanged,
        &kio::hardware::Modem::imsiChanged, &kio::hardware::Modem::imeiChanged, &kio::hardware::Modem::apnChanged,
        &kio::hardware::Modem::mobileCountryCodeChanged, &kio::hardware::Modem::mobileNetworkCodeChanged,
        &kio::hardware::Modem::locationAreaCodeChanged, &kio::hardware::Modem::cellIdChanged };
    ModemParameters *const settings = m_manager->modemSettings();

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (Signal const signal : figureSignals)
        spies.push_back(std::make_unique<QSignalSpy>(m_accessor.get(), signal));
    // The spies are read without a wait: the signals have to go out within setIsEnabled itself.
    settings->setIsEnabled(false);
    for (std::size_t i = 0; i < spies.size(); ++i)
        QVERIFY2(spies[i]->count() >= 1, qPrintable(QString::number(i)));
    QVERIFY(!m_accessor->rssi());
    QVERIFY(!m_accessor->imei());
    QVERIFY(!m_accessor->imsi());
    QVERIFY(!m_accessor->plmn());
    QVERIFY(!m_accessor->apn());
    QVERIFY(!m_accessor->cellId());
    QVERIFY(!m_accessor->connectionStatus());

    for (auto &spy : spies)
        spy->clear();
    settings->setIsEnabled(true);
    for (std::size_t i = 0; i < spies.size(); ++i)
        QVERIFY2(spies[i]->count() >= 1, qPrintable(QString::number(i)));
    // No check was asked for since the modem was enabled again, so the figures are those kept
    // while the accessor hid them.
    QVERIFY(m_accessor->imei().has_value());
    QVERIFY(m_accessor->connectionStatus().has_value());
    QCOMPARE(m_accessor->apn(), Opt<QString>(QStringLiteral("internet.example")));
}

QTEST_GUILESS_MAIN(TestHardwareModemFigures)
#include "tst_hardwaremodemfigures.moc"
