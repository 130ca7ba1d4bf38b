/*
 * Runs a ModemManager inside a ModemRig and checks how it supervises the link: the connection
 * check, the counting of failures, the check intervals, the cell data and the modem description.
 * Each case prepares interfaces, files or modem replies, creates the manager, waits until it is
 * idle with its first state entered, and then emits the manager's request signals. The work is
 * asynchronous, so results are awaited with the QTRY macros in rig.entered, rig.infos and the
 * manager's getters. The records are cleared where only the entries after a request matter.
 */
#include "ModemManagerRig.h"

#include <QScopeGuard>
#include <QSignalSpy>

namespace tstmodemmanager {

// Counts the signals it is connected to, and those that came on another thread than the test's.
class ThreadWitness : public QObject
{
    Q_OBJECT

public:
    int count() const { return m_count; }
    int offMainThread() const { return m_offMainThread; }

public slots:
    void emitted()
    {
        ++m_count;
        // Over a direct connection the slot runs in the emitting thread, while thread() is the one
        // the witness was created in; a difference means an emission from elsewhere.
        if (QThread::currentThread() != thread())
            ++m_offMainThread;
    }

private:
    // Atomic, because direct connections can run the slot in several threads at once.
    QAtomicInt m_count = 0;
    QAtomicInt m_offMainThread = 0;
};

} // namespace tstmodemmanager

using namespace tstmodemmanager;

class TestModemSupervision : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void supervision_data();
    void supervision();
    void pingSettings_data();
    void pingSettings();
    void redialThenReset();
    void applyStartsFreshCount();
    void intervalSwitchWhileWaiting();
    void cellDataAndDescription();
    void descriptionBusyAndDesktop();
    void resetWithoutModem();
};

void TestModemSupervision::initTestCase()
{
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the pseudo-terminals");
}

// The check needs an IPv4 address, a name server and an answered ping. Each failing row breaks one
// of them and expects the status and text of that one; the ping is sent only when the other two
// are there.
void TestModemSupervision::supervision_data()
{
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("addresses"); // "4:" or "6:" and the address
    QTest::addColumn<QByteArray>("resolver");
    QTest::addColumn<int>("pingExit");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("info");

    QStringList const v4 { "4:10.0.0.2" };
    QTest::newRow("good") << true << v4 << QByteArray("nameserver 1.1.1.1\n") << 0 << int(ModemManager::csConnOK)
                          << "Internet connection OK\nIP:  10.0.0.2\nDNS: 1.1.1.1";
    QTest::newRow("last usable IPv4 wins")
        << true << QStringList { "4:10.0.0.2", "6:fe80::2", "4:10.0.0.3" } << QByteArray("nameserver 1.1.1.1\n") << 0
        << int(ModemManager::csConnOK) << "Internet connection OK\nIP:  10.0.0.3\nDNS: 1.1.1.1";
    QTest::newRow("no interface") << false << QStringList() << QByteArray("nameserver 1.1.1.1\n") << 0
                                  << int(ModemManager::csIpError) << ipMissing;
    QTest::newRow("IPv6 only") << true << QStringList { "6:2001:db8::5" } << QByteArray("nameserver 1.1.1.1\n") << 0
                               << int(ModemManager::csIpError) << ipMissing;
    QTest::newRow("comment first") << true << v4 << QByteArray("# generated\nnameserver 1.1.1.1\n") << 0
                                   << int(ModemManager::csDNSerror) << dnsMissing;
    // Empty contents mean that the test writes no resolver file at all, not an empty one.
    QTest::newRow("no resolver file") << true << v4 << QByteArray() << 0 << int(ModemManager::csDNSerror) << dnsMissing;
    QTest::newRow("name server not an address")
        << true << v4 << QByteArray("nameserver provider\n") << 0 << int(ModemManager::csDNSerror) << dnsMissing;
    QTest::newRow("ping fails") << true << v4 << QByteArray("nameserver 1.1.1.1\n") << 1
                                << int(ModemManager::csConnError) << pingFailed;
}

void TestModemSupervision::supervision()
{
    QFETCH(bool, found);
    QFETCH(QStringList, addresses);
    QFETCH(QByteArray, resolver);
    QFETCH(int, pingExit);
    QFETCH(int, status);
    QFETCH(QString, info);

    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plugTelit());
    QList<NetworkManager::InterfaceAddress> entries;
    for (QString const &address : addresses)
        entries.append({ address.mid(2), QString(), address.startsWith(QLatin1String("4:")) });
    rig.setInterfaces(entries, found);
    if (!resolver.isEmpty())
        QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), resolver));
    rig.system()->setExitCode(pingLine, pingExit);
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    // Startup leaves a state entry and possibly commands of its own; emptied records hold only
    // what the requested check causes.
    rig.system()->clearCalls();
    rig.entered.clear();

    emit manager->checkConnectionRequest();
    // The text is sought among all those gathered, because after a failure the manager goes on to
    // the reset and the last text may be another by then.
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(info), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(int(manager->connectionStatus()), status, WaitMs);
    bool const good = status == ModemManager::csConnOK;
    if (good) {
        QCOMPARE(manager->failureCount(), 0);
    } else {
        // The normal interval: every failure resets the modem after "poff".
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.contains(StateMachine3G::sm3gModemIsResetting), WaitMs);
        QVERIFY(rig.linkCommands().contains(QStringLiteral("poff")));
    }
    bool const pinged = rig.linkCommands().contains(pingLine);
    QCOMPARE(pinged, status == ModemManager::csConnOK || status == ModemManager::csConnError);
    // The ping runs as a program with its arguments under the time limit.
    for (WindowsTools::Invocation const &call : rig.system()->calls()) {
        if (call.program == QLatin1String("ping")) {
            QCOMPARE(call.arguments, (QStringList { "-s", "1", "-c", "1", "8.8.8.8" }));
            QCOMPARE(call.timeoutMs, ModemManager::commandTimeLimitMs());
        }
    }
}

void TestModemSupervision::pingSettings_data()
{
    QTest::addColumn<QByteArray>("target"); // null: not set
    QTest::addColumn<QByteArray>("seconds");
    QTest::addColumn<QString>("pinged");
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<int>("warnings");

    QTest::newRow("not set") << QByteArray() << QByteArray() << "8.8.8.8" << 60000 << 0;
    QTest::newRow("set") << QByteArray("192.0.2.10") << QByteArray("15") << "192.0.2.10" << 15000 << 0;
    // Blanks around the address are dropped, and seconds become milliseconds: 90 gives 90000.
    QTest::newRow("IPv6 address") << QByteArray(" 2001:db8::1 ") << QByteArray("90") << "2001:db8::1" << 90000 << 0;
    // Only a bare address is accepted, so this text does not reach the arguments of ping, and
    // "ten" is no number: two unusable settings, two warnings.
    QTest::newRow("options instead of an address")
        << QByteArray("-c 100 192.0.2.10") << QByteArray("ten") << "8.8.8.8" << 60000 << 2;
    // A host name is no address and 0 is no usable limit, so both defaults stay here too.
    QTest::newRow("host name, zero seconds")
        << QByteArray("ping.example.com") << QByteArray("0") << "8.8.8.8" << 60000 << 2;
}

// The ping target and the commands' time limit are settings; an unusable one keeps its default with a warning.
void TestModemSupervision::pingSettings()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, seconds);
    QFETCH(QString, pinged);
    QFETCH(int, limitMs);
    QFETCH(int, warnings);

    // A failing check returns from the function at once, so a guard removes the variables; left
    // set, they would change the rows and cases that follow.
    auto const unset = qScopeGuard([] {
        qunsetenv(ModemManager::PingTargetSettingName);
        qunsetenv(ModemManager::CommandTimeoutSettingName);
    });
    if (!target.isNull())
        qputenv(ModemManager::PingTargetSettingName, target);
    if (!seconds.isNull())
        qputenv(ModemManager::CommandTimeoutSettingName, seconds);
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plugTelit());
    rig.setInterfaces({ { QStringLiteral("10.0.0.2"), QString(), true } });
    QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 1.1.1.1\n"));
    // Catches from before the manager exists, so that a warning given during its creation counts
    // too.
    LogCatcher log;
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    rig.system()->clearCalls();

    emit manager->checkConnectionRequest();
    // Filters the recorded calls anew on each use, so that the wait below notices a ping made in
    // the meantime.
    auto pings = [&rig] {
        QList<WindowsTools::Invocation> found;
        for (WindowsTools::Invocation const &call : rig.system()->calls()) {
            if (call.program == QLatin1String("ping"))
                found.append(call);
        }
        return found;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!pings().isEmpty(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    WindowsTools::Invocation const call = pings().constFirst();
    QCOMPARE(call.arguments, (QStringList { "-s", "1", "-c", "1", pinged }));
    QCOMPARE(call.timeoutMs, limitMs);
    // Each unusable value is reported once, however often it is read.
    QCOMPARE(log.count(QStringLiteral("Unusable setting, the default kept:"), LogLevel::Warning), warnings);
}

// Without an interface every check fails, so the order of the states entered shows how the manager
// answers a first and a second failure in either mode.
void TestModemSupervision::redialThenReset()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plugTelit());
    rig.setInterfaces({}, false);
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    int const check = StateMachine3G::sm3gCheckConnection;
    int const start = StateMachine3G::sm3gStartInternetConnection;
    int const reset = StateMachine3G::sm3gModemIsResetting;

    // The page open: the first failure re-dials, the second consecutive one resets, the reset starts a fresh
    // count. The timer drives the checks.
    manager->increase3GCheckFreq();
    QCOMPARE(manager->checkIntervalMs(), ModemManager::FastCheckIntervalMs);
    rig.entered.clear();
    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() >= 9, WaitMs);
    // Failure 1 re-dials (check, start); failure 2 resets and dials (check, reset, start) and puts
    // the count back to 0, so the same steps follow again. Only nine entries are compared, as the
    // timer keeps adding checks.
    QCOMPARE(rig.entered.mid(0, 9), (QList<int> { check, start, check, reset, start, check, start, check, reset }));

    // A good check in between starts the count again: the next failure re-dials.
    rig.setInterfaces({ { QStringLiteral("10.1.1.1"), QString(), true } });
    QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 1.1.1.1\n"));
    QTRY_VERIFY_WITH_TIMEOUT(manager->connectionStatus() == ModemManager::csConnOK, WaitMs);
    QCOMPARE(manager->failureCount(), 0);
    rig.entered.clear();
    rig.setInterfaces({}, false);
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.contains(start), WaitMs);
    // A good check may still add entries after the clearing, so the first re-dial is searched for:
    // no reset may stand before it, and the entry just before it must be a check.
    QVERIFY(!rig.entered.mid(0, rig.entered.indexOf(start)).contains(reset));
    QCOMPARE(rig.entered.at(rig.entered.indexOf(start) - 1), check);

    // The page closed: every failure resets (checks asked for at once, the timer being far).
    manager->decrease3GCheckFreq();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && manager->stateMachine().state() == start, WaitMs);
    // Two rounds, because a single reset could also be the second failure of a count begun while
    // the page was open.
    for (int round = 0; round < 2; ++round) {
        rig.entered.clear();
        emit manager->checkConnectionRequest();
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() >= 3 && rig.idle(), WaitMs);
        QCOMPARE(rig.entered.mid(0, 3), (QList<int> { check, reset, start }));
    }
    QVERIFY(rig.linkCommands().contains(QStringLiteral("poff")));
}

void TestModemSupervision::applyStartsFreshCount()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plugTelit());
    rig.setInterfaces({}, false);
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    int const check = StateMachine3G::sm3gCheckConnection;
    int const start = StateMachine3G::sm3gStartInternetConnection;
    int const reset = StateMachine3G::sm3gModemIsResetting;
    // Both conditions are needed: the manager can be idle before it takes up a request, and it can
    // be in the state while still working.
    auto settled = [&rig](int state) { return rig.idle() && rig.manager->stateMachine().state() == state; };

    // The page open, its timer armed far away (150 s) while the pauses stay short: the test asks for each check.
    TimerScale::setFactor(10);
    // The timer is armed with the factor in force now: 15000 ms * 10 = 150000 ms. Lowering the
    // factor afterwards leaves the armed timer as it is, and checkIntervalMs() does not include
    // the factor.
    manager->increase3GCheckFreq();
    TimerScale::setFactor(0.1);
    QCOMPARE(manager->checkIntervalMs(), ModemManager::FastCheckIntervalMs);
    QCOMPARE(manager->checkTimerIntervalMs(), 150000);

    // One failure: re-dial.
    rig.entered.clear();
    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(settled(start), WaitMs);
    QCOMPARE(rig.entered, (QList<int> { check, start }));
    QCOMPARE(manager->failureCount(), 1);

    // Applied settings (the switch off: the link stops) start the count again.
    rig.entered.clear();
    emit manager->modemSettingsChanged();
    QTRY_VERIFY_WITH_TIMEOUT(settled(StateMachine3G::sm3gDisabled), WaitMs);
    QCOMPARE(rig.entered, (QList<int> { StateMachine3G::sm3gApplyingSettings, StateMachine3G::sm3gDisabled }));
    // If the count stayed at 1, the next failure would be the second and would reset the modem.
    QCOMPARE(manager->failureCount(), 0);

    // So the next failure is a first one again: re-dial, not reset; the one after it resets.
    rig.entered.clear();
    emit manager->checkConnectionRequest();
    QTRY_VERIFY_WITH_TIMEOUT(settled(start), WaitMs);
    QCOMPARE(rig.entered, (QList<int> { check, start }));
    QCOMPARE(manager->failureCount(), 1);
    rig.entered.clear();
    emit manager->checkConnectionRequest();
    // The state is still start from the re-dial before, so settled(start) can hold before the new
    // check begins; the three entries show that it has run.
    QTRY_VERIFY_WITH_TIMEOUT(settled(start) && rig.entered.size() == 3, WaitMs);
    QCOMPARE(rig.entered, (QList<int> { check, reset, start }));
    QCOMPARE(manager->failureCount(), 0);
}

// The wait text names the seconds to the next check, 120 normally and 15 with the page open, and
// has to follow a switch made during the wait.
void TestModemSupervision::intervalSwitchWhileWaiting()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    // Real intervals: the wait must outlast the test's steps.
    TimerScale::setFactor(1);
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    emit manager->startInternetConnectionRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->lastInfo(), waitText(120), WaitMs);
    QVERIFY(manager->isCheckTimerActive());
    QCOMPARE(manager->checkTimerIntervalMs(), 120000);
    manager->increase3GCheckFreq();
    // Compared without waiting: the text is changed and the running timer armed anew before the
    // call returns.
    QCOMPARE(manager->lastInfo(), waitText(15));
    QVERIFY(manager->isCheckTimerActive());
    QCOMPARE(manager->checkTimerIntervalMs(), 15000);
    manager->decrease3GCheckFreq();
    QCOMPARE(manager->lastInfo(), waitText(120));
    QCOMPARE(manager->checkTimerIntervalMs(), 120000);
    // Outside the wait the text stays.
    emit manager->stopInternetConnectionRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->stateMachine().state(), int(StateMachine3G::sm3gDisabled), WaitMs);
    QVERIFY(!manager->isCheckTimerActive());
    manager->increase3GCheckFreq();
    // The interval is the fast one again, yet the text of the last wait remains, since no wait is
    // running that it could describe.
    QCOMPARE(manager->lastInfo(), waitText(120));
}

void TestModemSupervision::cellDataAndDescription()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.linkModem(QStringLiteral("/dev/ttyUSB3")));
    rig.setInterfaces({ { QStringLiteral("10.1.1.1"), QString(), true } });
    QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 1.1.1.1\n"));
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: READY"));
    rig.modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 21,99"));
    rig.modem->setReply("AT+COPS?", FakeModem::answer("+COPS: 0,2,\"22210\",7"));
    rig.modem->setReply("AT+CIMI?", FakeModem::answer("+CIMI: 222100123456789"));
    rig.modem->setReply("AT+CGSN?", FakeModem::answer("+CGSN: \"356938035643809\""));
    // The second number is the registration state, where 5 means registered and roaming; the area
    // code and the cell id follow in quotes.
    rig.modem->setReply("AT+CREG?", FakeModem::answer("+CREG: 2,5,\"1A2B\",\"00C0FFEE\",7"));
    // Quectel modems echo the command; the executor keeps each line's carriage return.
    rig.modem->setReply("AT+CGMI", "AT+CGMI\r\r\nQuectel\r\n\r\nOK\r\n");
    rig.modem->setReply("AT+CGMM", "AT+CGMM\r\r\nEG25\r\n\r\nOK\r\n");
    rig.modem->setReply("AT+CGMR", "AT+CGMR\r\r\nEG25GGBR07A08M2G\r\n\r\nOK\r\n");

    ModemManager *manager = rig.create();
    ThreadWitness witness;
    // Connecting by signal text lets one loop take them all, but a wrong name shows only at run
    // time, so each connect is checked.
    for (char const *signal :
        { SIGNAL(lastInfoChanged()), SIGNAL(plmnChanged()), SIGNAL(imsiChanged()), SIGNAL(imeiChanged()),
            SIGNAL(rssiChanged()), SIGNAL(isRoamingChanged()), SIGNAL(mobileCountryCodeChanged()),
            SIGNAL(mobileNetworkCodeChanged()), SIGNAL(locationAreaCodeChanged()), SIGNAL(cellIdChanged()),
            SIGNAL(checkSimRequest()), SIGNAL(startInternetConnectionRequest()), SIGNAL(resetModemRequest()) })
        QVERIFY(QObject::connect(manager, signal, &witness, SLOT(emitted()), Qt::DirectConnection));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    // Each part is the line after the echo, still ending in its carriage return. The manager must
    // be idle before this call, or it answers with the busy text.
    QCOMPARE(manager->getModemDescription(), QStringLiteral("Quectel\r , EG25\r , EG25GGBR07A08M2G\r"));

    emit manager->checkSimRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(QStringLiteral("SIM is ready")), WaitMs);
    // The values below are read without waiting, so the test relies on their being passed on by
    // the time the cell id arrives.
    QTRY_COMPARE_WITH_TIMEOUT(manager->cellId(), QStringLiteral("00C0FFEE"), WaitMs);
    QCOMPARE(manager->rssi(), 21);
    // The operator keeps the quotes of the reply, while the IMEI, the area code and the cell id
    // lose theirs.
    QCOMPARE(manager->plmn(), QStringLiteral("\"22210\""));
    // 222 and 10 are the first three and the next two digits of 22210; the IMSI 222100123456789
    // begins with the same five.
    QCOMPARE(manager->mobileCountryCode(), QStringLiteral("222"));
    QCOMPARE(manager->mobileNetworkCode(), QStringLiteral("10"));
    QCOMPARE(manager->imsi(), QStringLiteral("222100123456789"));
    QCOMPARE(manager->imei(), QStringLiteral("356938035643809"));
    QVERIFY(manager->isRoaming());
    QCOMPARE(manager->locationAreaCode(), QStringLiteral("1A2B"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);

    // Failed queries pass their empty values on; without a signal value roaming is off.
    rig.modem->setReply("AT+CSQ", FakeModem::answer("", "ERROR"));
    rig.modem->setReply("AT+CIMI?", FakeModem::answer("", "ERROR"));
    rig.modem->setReply("AT+CGMM", QByteArray(), FakeModem::Silent);
    emit manager->checkSimRequest();
    // 99 is the AT+CSQ code for an unknown signal, and it also stands for a query that failed.
    QTRY_COMPARE_WITH_TIMEOUT(manager->rssi(), 99, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(manager->imsi(), QString(), WaitMs);
    // AT+CREG? still answers with state 5, so roaming goes off only for want of a signal value.
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isRoaming(), WaitMs);
    QCOMPARE(manager->cellId(), QStringLiteral("00C0FFEE"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    // The silent AT+CGMM leaves its part out altogether, with no empty place between the
    // separators.
    QCOMPARE(manager->getModemDescription(), QStringLiteral("Quectel\r , EG25GGBR07A08M2G\r"));

    // A reset cleans operator, signal and roaming; the rest stays.
    rig.modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 21,99"));
    emit manager->checkSimRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->rssi(), 21, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    // With the switch off the manager ends in the disabled state after the reset and does not
    // dial, which gives the test a fixed point to wait for.
    manager->modemSettings()->setIsEnabled(false);
    emit manager->resetModemRequest();
    QTRY_COMPARE_WITH_TIMEOUT(manager->rssi(), 99, WaitMs);
    QCOMPARE(manager->plmn(), QString());
    QVERIFY(!manager->isRoaming());
    QCOMPARE(manager->mobileCountryCode(), QStringLiteral("222"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && manager->stateMachine().state() == StateMachine3G::sm3gDisabled, WaitMs);
    QVERIFY(witness.count() > 0);
    QCOMPARE(witness.offMainThread(), 0);

    // Every query failing: not available.
    rig.modem->setReply("AT+CGMI", QByteArray(), FakeModem::Silent);
    rig.modem->setReply("AT+CGMR", QByteArray(), FakeModem::Silent);
    // AT+CGMM has been silent since the failed queries above, so now none of the three parts is
    // left.
    QCOMPARE(manager->getModemDescription(), QStringLiteral("Not available"));
}

void TestModemSupervision::descriptionBusyAndDesktop()
{
    {
        // In a block of its own, so that this rig is gone before the second one is built.
        ModemRig rig(HardwareEnvironment::PlatformDesktop);
        QVERIFY(rig.ready());
        QVERIFY(plug(quectelFolder, "2c7c", "0125"));
        ModemManager *manager = rig.create();
        QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
        QCOMPARE(manager->getModemDescription(), QStringLiteral("Not available"));
        // The desktop writes no link file and runs nothing.
        emit manager->modemSettingsChanged();
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() >= 2 && rig.idle(), WaitMs);
        QVERIFY(!QFile::exists(rootPath(PppConfigurator::ChatScriptFile)));
        QCOMPARE(rig.linkCommands(), QStringList());
    }
    // Busy while a task runs; the manager goes while it still waits for the modem's restart (28 s).
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    ModemManager *manager = rig.create();
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    // At full length the pause of the reset lasts well beyond the checks below; shortened, it
    // could be over before the busy state is seen.
    TimerScale::setFactor(1);
    emit manager->resetModemRequest();
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() == 2, WaitMs);
    QVERIFY(manager->isModemBusy());
    QCOMPARE(manager->getModemDescription(), QStringLiteral("Modem busy, reload this page later"));
    LogCatcher log;
    // Destroys the manager in the middle of that pause; the plain pointer must not be used from
    // here on.
    rig.manager.reset();
    QVERIFY(log.contains(QStringLiteral("Waiting for modem manager thread"), LogLevel::Info));
}

void TestModemSupervision::resetWithoutModem()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    ModemManager *manager = rig.create(false);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    LogCatcher log;
    emit manager->resetModemRequest();
    // No model: the assertion, the longest wait, then the stop (disabled).
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() == 3 && rig.idle(), WaitMs);
    // Startup, reset and disabled make the three entries. The assertion is only logged, so a
    // missing model does not keep the reset from coming to its end.
    QCOMPARE(rig.entered.last(), int(StateMachine3G::sm3gDisabled));
    QVERIFY(anyContains(log.messages(), QStringLiteral("case not handled")));
}

QTEST_GUILESS_MAIN(TestModemSupervision)
#include "tst_modemsupervision.moc"
