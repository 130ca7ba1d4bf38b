/*
 * Tests ModemManager from the detection of a modem to a running link, with a ModemRig in place of
 * the hardware: USB folders below a test root, recorded commands and a fake modem on
 * pseudo-terminals. A test takes its manager from the rig or from the machine and drives it
 * through request signals, whose work goes on after the call returns. Results are therefore
 * awaited with the QTRY macros, by state or by idle(). The manager first enters the disabled state
 * and sends "poff", so most tests wait for that before they clear the recorded lists and start
 * their own step.
 */
#include "ModemManagerRig.h"
#include "QmlWarningCollector.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

using namespace tstmodemmanager;

class TestModemManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void detection_data();
    void detection();
    void entryActions_data();
    void entryActions();
    void typicalLife();
    void applyWritesChangedFilesOnly();
    void applyRefusesBadStoredValues();
    void saveRefusesBadValues();
    void save_data();
    void save();
    void machinePublishesManager();
};

void TestModemManager::initTestCase()
{
    // A skip in initTestCase() skips all tests of the class, not just this function.
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the pseudo-terminals");
}

// Folder, vendor and product decide together: 2c7c with 0125 is logged as EG25-G in 1-1 but as
// EM05 in 2-1.2, although both give the model QuectelEG25G. Only the log text tells such rows
// apart.
void TestModemManager::detection_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("system");
    QTest::addColumn<QStringList>("devices"); // folder, vendor, product, ...
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("atPort");
    QTest::addColumn<QString>("dataPort");
    QTest::addColumn<QString>("logText");

    int const board = HardwareEnvironment::PlatformBoard;
    int const linux = HardwareEnvironment::Linux;
    QString const f11 = QStringLiteral("/sys/bus/usb/drivers/usb/1-1/");
    QString const f212 = QStringLiteral("/sys/bus/usb/drivers/usb/2-1.2/");
    QString const f14 = QStringLiteral("/sys/bus/usb/drivers/usb/1-4/");
    // Platform and system come last and have defaults, so only the two rows that leave the Linux
    // board need to name them.
    auto row = [&](char const *name, QStringList const &devices, int model, char const *at, char const *data,
                   char const *log, int platform = HardwareEnvironment::PlatformBoard,
                   int system = HardwareEnvironment::Linux) {
        QTest::newRow(name) << platform << system << devices << model << at << data << log;
    };
    row("Telit HE910-D", { f11, "1bc7", "0021" }, modem3Gnamespace::TelitHE910D, "/dev/ttyACM3", "/dev/ttyACM0",
        "Detected modem Telit HE910-D");
    row("Quectel EG25-G", { f11, "2c7c", "0125" }, modem3Gnamespace::QuectelEG25G, "/dev/ttyUSB3", "/dev/ttyUSB2",
        "Detected modem Quectel EG25-G");
    row("Fibocom NL668-EU in 1-1", { f11, "1508", "1001" }, modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2",
        "/dev/ttyUSB1", "Detected modem Fibocom NL668-EU");
    row("Fibocom H380-GL 1519", { f212, "1519", "0020" }, modem3Gnamespace::FibocomH380GL, "/dev/ttyACM4",
        "/dev/ttyACM0", "Detected modem Fibocom H380-GL");
    row("Fibocom H380-GL 2cb7", { f212, "2cb7", "000d" }, modem3Gnamespace::FibocomH380GL, "/dev/ttyACM4",
        "/dev/ttyACM0", "Detected modem Fibocom H380-GL");
    row("Quectel EM05", { f212, "2c7c", "0125" }, modem3Gnamespace::QuectelEG25G, "/dev/ttyUSB3", "/dev/ttyUSB2",
        "Detected modem Quectel EM05");
    row("Fibocom L830-EB-11", { f212, "2cb7", "000b" }, modem3Gnamespace::FibocomL830EB11, "/dev/ttyACM2",
        "/dev/ttyACM0", "Detected modem Fibocom L830-EB-11");
    row("Fibocom NL668-EAU", { f212, "1508", "1001" }, modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2", "/dev/ttyUSB1",
        "Detected modem Fibocom NL668-EAU");
    row("Fibocom NL668-EU in 1-4", { f14, "1508", "1001" }, modem3Gnamespace::FibocomNL668, "/dev/ttyUSB2",
        "/dev/ttyUSB1", "Detected modem Fibocom NL668-EU");
    // The device in 2-1.2 is plugged first, yet the one in 1-1 is reported: the search order of
    // the manager decides, not the order of plugging.
    row("same identifiers twice: first folder wins", { f212, "2c7c", "0125", f11, "2c7c", "0125" },
        modem3Gnamespace::QuectelEG25G, "/dev/ttyUSB3", "/dev/ttyUSB2", "Detected modem Quectel EG25-G");
    // Both devices are known and would be accepted alone. The L830 is reported although the other
    // one is listed first, so the order of the known modems comes before the order of the folders.
    row("an earlier row wins over a later folder", { f14, "1508", "1001", f212, "2cb7", "000b" },
        modem3Gnamespace::FibocomL830EB11, "/dev/ttyACM2", "/dev/ttyACM0", "Detected modem Fibocom L830-EB-11");
    // A matching vendor is not enough when the product is empty.
    row("vendor without product", { f11, "1bc7", "" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found");
    row("unknown identifiers", { f11, "1bc7", "0022" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found");
    row("unreadable files", { f11, "unreadable", "" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found");
    row("desktop platform", { f11, "1bc7", "0021" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found",
        HardwareEnvironment::PlatformDesktop, linux);
    row("another operating system", { f11, "1bc7", "0021" }, modem3Gnamespace::NoModem, "", "", "No 3G modem found",
        board, HardwareEnvironment::Windows);
}

void TestModemManager::detection()
{
    QFETCH(int, platform);
    QFETCH(int, system);
    QFETCH(QStringList, devices);
    QFETCH(int, model);
    QFETCH(QString, atPort);
    QFETCH(QString, dataPort);
    QFETCH(QString, logText);

    ModemRig rig(platform, static_cast<HardwareEnvironment::OperatingSystem>(system));
    QVERIFY(rig.ready());
    // The list is read in groups of three. Six entries give at = 0 and at = 3; at 6 the condition
    // ends the loop, and an incomplete last group would be left out.
    for (int at = 0; at + 2 < devices.size(); at += 3) {
        if (devices.at(at + 1) == QLatin1String("unreadable")) {
            // Folders where the files should be: nothing to read.
            QVERIFY(QDir().mkpath(rootPath(devices.at(at) + QStringLiteral("idVendor"))));
            QVERIFY(QDir().mkpath(rootPath(devices.at(at) + QStringLiteral("idProduct"))));
        } else {
            QVERIFY(plug(devices.at(at), devices.at(at + 1).toLatin1(), devices.at(at + 2).toLatin1()));
        }
    }
    // Creating the manager already runs the detection, so the catcher has to exist before it. The
    // count of 1 below also rules out a second report.
    LogCatcher log;
    ModemManager *manager = rig.create();
    QCOMPARE(int(manager->model()), model);
    QCOMPARE(manager->atPort(), atPort);
    QCOMPARE(manager->dataPort(), dataPort);
    QCOMPARE(log.count(logText, LogLevel::Info), 1);
    // The executor follows the detected port below the root.
    if (!atPort.isEmpty()) {
        QCOMPARE(manager->atExecutor()->portName(), rootPath(atPort));
        QCOMPARE(int(manager->atExecutor()->model()), model);
    }
    // Detection runs again at each call.
    QVERIFY(QFile::remove(rootPath(devices.at(0) + QStringLiteral("idVendor")))
        || QDir(rootPath(devices.at(0) + QStringLiteral("idVendor"))).removeRecursively());
    // Rows with two devices are left out, because the second one is still plugged. In "first
    // folder wins" the removed device is the one in 2-1.2, and the one in 1-1 would still be
    // found. The recursive removal above serves the unreadable row, where idVendor is a folder
    // that QFile::remove() cannot delete.
    if (devices.size() == 3) {
        QVERIFY(!manager->isModemSupported());
        QCOMPARE(int(manager->model()), int(modem3Gnamespace::NoModem));
        QCOMPARE(manager->atPort(), QString());
    }
    // The startup work has to be over before the commands are read, or one sent later would escape
    // the check for an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    // Off the board nothing runs.
    if (platform != HardwareEnvironment::PlatformBoard || system != HardwareEnvironment::Linux)
        QCOMPARE(rig.linkCommands(), QStringList());
}

// An empty "info" is not checked. "commands" is compared with the start of the recorded list, so
// an empty one matches whatever was sent and only the other rows make a demand.
void TestModemManager::entryActions_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("modemPlugged");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("timerActive");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("commands");

    QTest::newRow("disabled") << "stopInternetConnectionRequest" << false << int(StateMachine3G::sm3gDisabled) << false
                              << QString() << QStringList { "poff" };
    QTest::newRow("enabled, no modem") << "checkSimRequest" << false << int(StateMachine3G::sm3gEnabled) << false
                                       << "3G modem not found or model not supported" << QStringList();
    QTest::newRow("resetting") << "resetModemRequest" << true << int(StateMachine3G::sm3gModemIsResetting) << false
                               << "resetting modem..." << QStringList();
    QTest::newRow("applying") << "modemSettingsChanged" << false << int(StateMachine3G::sm3gApplyingSettings) << false
                              << QString() << QStringList { "poff" };
    QTest::newRow("start link") << "startInternetConnectionRequest" << false
                                << int(StateMachine3G::sm3gStartInternetConnection) << true << waitText(120)
                                << QStringList { "pon" };
    // This test sets no interface address, so the check reports the missing address and takes the
    // link down with "poff".
    QTest::newRow("check") << "checkConnectionRequest" << false << int(StateMachine3G::sm3gCheckConnection) << true
                           << ipMissing << QStringList { "poff" };
}

void TestModemManager::entryActions()
{
    QFETCH(QString, request);
    QFETCH(bool, modemPlugged);
    QFETCH(int, state);
    QFETCH(bool, timerActive);
    QFETCH(QString, info);
    QFETCH(QStringList, commands);

    ModemRig rig;
    QVERIFY(rig.ready());
    if (modemPlugged)
        QVERIFY(plugTelit());
    ModemManager *manager = rig.create();
    QTRY_COMPARE_WITH_TIMEOUT(rig.entered, QList<int> { StateMachine3G::sm3gDisabled }, WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    // The first stop leaves the link down.
    QCOMPARE(rig.linkCommands(), QStringList { "poff" });
    // Start from another state, so that the disabled state is entered again.
    if (state == StateMachine3G::sm3gDisabled) {
        // This request enters the enabled state, which makes two entries together with the first
        // stop.
        emit manager->checkSimRequest();
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.size() == 2 && rig.idle(), WaitMs);
    }
    // The lists still hold the startup. Without clearing them, first() below would read the old
    // disabled state and not the one this request leads to.
    rig.system()->clearCalls();
    rig.entered.clear();
    rig.timerAtEntry.clear();
    rig.busyAtEntry.clear();

    // Calling the signal by name lets the row choose the request.
    QVERIFY(QMetaObject::invokeMethod(manager, request.toLatin1().constData()));
    QTRY_VERIFY_WITH_TIMEOUT(!rig.entered.isEmpty(), WaitMs);
    // Only the first entry is compared, because a state may lead on to others by itself. The timer
    // and busy values are taken at the same position, as they describe that entry.
    QCOMPARE(rig.entered.first(), state);
    QCOMPARE(rig.timerAtEntry.first(), timerActive);
    // The enabled state is the only one in the table that is entered without being busy.
    QCOMPARE(rig.busyAtEntry.first(), state != StateMachine3G::sm3gEnabled);
    if (!info.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(rig.infos.contains(info), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.linkCommands().mid(0, commands.size()) == commands, WaitMs);
}

void TestModemManager::typicalLife()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    // /dev/ttyUSB3 is the AT port that detection gives for these identifiers, so the fake modem
    // has to answer there.
    QVERIFY2(rig.linkModem(QStringLiteral("/dev/ttyUSB3")), qPrintable(rig.pty ? rig.pty->error() : QString()));
    rig.modem->setReply("AT+CPIN?", FakeModem::answer("+CPIN: SIM PIN"));
    rig.modem->setReply("AT+QPINC?", FakeModem::answer("+QPINC: \"SC\",3,10"));
    rig.modem->setReply("AT+CPIN=\"2468\"", FakeModem::answer(""));
    // The SIM asks for its PIN until the line with 2468 arrives, and from then on the same
    // question is answered with READY. With a fixed reply the SIM would look locked for good.
    rig.modem->setReplyAfter("AT+CPIN=\"2468\"", "AT+CPIN?", FakeModem::answer("+CPIN: READY"));
    // The manager should take 17 from this reply as rssi, and from the next one the name as plmn
    // with its quotes kept.
    rig.modem->setReply("AT+CSQ", FakeModem::answer("+CSQ: 17,99"));
    rig.modem->setReply("AT+COPS?", FakeModem::answer("+COPS: 0,0,\"Provider\",7"));
    QVERIFY(writeFile(QStringLiteral("/etc/resolv.conf"), "nameserver 9.9.9.9\n"));
    rig.setInterfaces(
        { { QStringLiteral("fe80::1"), QString(), false }, { QStringLiteral("10.64.1.7"), QString(), true } });

    // The catcher is created before the PIN is set, so the search for 2468 at the end covers
    // everything logged from here on.
    LogCatcher log;
    QVERIFY(rig.switchOn());
    ModemManager *manager = rig.create();
    manager->modemSettings()->setPin(QStringLiteral("2468"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);

    // Saved settings: applied, the SIM checked with its PIN, the link started.
    emit manager->modemSettingsChanged();
    QTRY_COMPARE_WITH_TIMEOUT(
        manager->stateMachine().state(), int(StateMachine3G::sm3gStartInternetConnection), WaitMs);
    // mid(0, 4) compares the way to the link exactly but allows further entries after it. The
    // first entry is the disabled state of the startup.
    QVERIFY(rig.entered.mid(0, 4)
        == (QList<int> { StateMachine3G::sm3gDisabled, StateMachine3G::sm3gApplyingSettings,
            StateMachine3G::sm3gEnabled, StateMachine3G::sm3gStartInternetConnection }));
    QTRY_VERIFY_WITH_TIMEOUT(rig.linkCommands().contains(QStringLiteral("pon")), WaitMs);
    QVERIFY(rig.modem->receivedLines().contains("AT+CPIN=\"2468\""));
    // The PIN request stays on.
    for (QByteArray const &line : rig.modem->receivedLines())
        QVERIFY2(!line.startsWith("AT+CLCK"), line.constData());
    QTRY_COMPARE_WITH_TIMEOUT(manager->plmn(), QStringLiteral("\"Provider\""), WaitMs);
    QCOMPARE(manager->rssi(), 17);

    // Checks (here asked for at once rather than after the timer) while the link is good.
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    // Round n waits for n entries of the check state. Without the count, the second round could
    // pass on the entry of the first.
    for (int check = 1; check <= 2; ++check) {
        emit manager->checkConnectionRequest();
        QTRY_VERIFY_WITH_TIMEOUT(rig.entered.count(StateMachine3G::sm3gCheckConnection) >= check && rig.idle(), WaitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        manager->lastInfo(), QStringLiteral("Internet connection OK\nIP:  10.64.1.7\nDNS: 9.9.9.9"), WaitMs);
    QVERIFY(manager->isCheckTimerActive());
    QCOMPARE(manager->connectionStatus(), ModemManager::csConnOK);
    QCOMPARE(manager->ipAddress(), QStringLiteral("10.64.1.7"));
    QCOMPARE(manager->dnsAddress(), QStringLiteral("9.9.9.9"));
    QVERIFY(rig.linkCommands().contains(pingLine));

    // A failed ping with the page closed: the modem is reset, waits and dials again.
    rig.entered.clear();
    rig.system()->setExitCode(pingLine, 1);
    emit manager->checkConnectionRequest();
    // The reset state has to be present before indexOf() is used below, which gives -1 otherwise.
    // Cutting the list at that position shows that dialling came after the reset and not before
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.contains(StateMachine3G::sm3gModemIsResetting), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.entered.mid(rig.entered.indexOf(StateMachine3G::sm3gModemIsResetting))
                                 .contains(StateMachine3G::sm3gStartInternetConnection),
        WaitMs);
    QVERIFY(rig.modem->receivedLines().contains("AT+CFUN=1,1"));

    // The modem disabled: the link goes down.
    rig.entered.clear();
    // The ping succeeds again, so the stop that follows is due to the disabled modem and not to
    // another failed check.
    rig.system()->setExitCode(pingLine, 0);
    manager->modemSettings()->setIsEnabled(false);
    // The flag is cleared first, so the handler already finds the modem disabled when it runs.
    QVERIFY(QMetaObject::invokeMethod(manager, "onSafetySwitchChanged", Q_ARG(bool, true)));
    QTRY_COMPARE_WITH_TIMEOUT(manager->stateMachine().state(), int(StateMachine3G::sm3gDisabled), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    QVERIFY(!manager->isCheckTimerActive());
    QCOMPARE(rig.linkCommands().constLast(), QStringLiteral("poff"));

    // The PIN never reaches the log.
    QTRY_VERIFY(true);
    for (QString const &line : log.messages())
        QVERIFY2(!line.contains(QStringLiteral("2468")), qPrintable(line));
}

void TestModemManager::applyWritesChangedFilesOnly()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    ModemManager *manager = rig.create(false);
    manager->modemSettings()->setApn(QStringLiteral("web.provider"));
    manager->modemSettings()->setUser(QStringLiteral("user"));
    manager->modemSettings()->setPassword(QStringLiteral("secret"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);

    QString const chat = rootPath(PppConfigurator::ChatScriptFile);
    QString const options = rootPath(PppConfigurator::PppdConfigFile);
    QVERIFY(QDir().mkpath(QFileInfo(chat).absolutePath()));
    QVERIFY(QDir().mkpath(QFileInfo(options).absolutePath()));
    // Each run has its own spy and expects two entries, the applying state and then the disabled
    // one. Waiting for idle() alone could succeed before the work has begun.
    auto apply = [&] {
        QSignalSpy entered(&manager->stateMachine(), &StateMachine::stateEnter);
        emit manager->modemSettingsChanged();
        // Disabled: the apply ends in the stop.
        QTRY_VERIFY_WITH_TIMEOUT(entered.size() >= 2 && rig.idle(), WaitMs);
        QCOMPARE(manager->stateMachine().state(), int(StateMachine3G::sm3gDisabled));
    };
    apply();
    // The expected text comes from PppConfigurator itself, so this tests which model, port and
    // values reach it, not the wording of the files.
    QCOMPARE(readTextFile(chat),
        PppConfigurator::getChatScript(modem3Gnamespace::QuectelEG25G, QStringLiteral("web.provider")));
    QCOMPARE(readTextFile(options),
        PppConfigurator::getPppdConfig(
            QStringLiteral("/dev/ttyUSB2"), QStringLiteral("user"), QStringLiteral("secret")));
    // The options file contains the password, so neither the group nor others may read it. The
    // mask keeps just these two bits, and both have to be off.
    QCOMPARE(QFileInfo(options).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
    // A file that is replaced by a new one gets another inode. An equal inode therefore shows that
    // the file was left alone, which comparing the text could not show.
    ino_t const chatInode = inodeOf(chat);
    ino_t const optionsInode = inodeOf(options);
    // Two zeros would compare equal below and prove nothing.
    QVERIFY(chatInode != 0 && optionsInode != 0);

    // Unchanged: neither file is replaced.
    apply();
    QCOMPARE(inodeOf(chat), chatInode);
    QCOMPARE(inodeOf(options), optionsInode);

    // A new access point: only the chat script changes.
    manager->modemSettings()->setApn(QStringLiteral("other.provider"));
    apply();
    QVERIFY(inodeOf(chat) != chatInode);
    QCOMPARE(inodeOf(options), optionsInode);

    // The modem unplugged: re-detection in the task, the chat script of no modem, no link options.
    QVERIFY(QFile::remove(rootPath(quectelFolder + QStringLiteral("idVendor"))));
    // The test deletes the old options itself, so finding none afterwards shows that the apply
    // wrote no new ones.
    QVERIFY(QFile::remove(options));
    apply();
    QCOMPARE(int(manager->model()), int(modem3Gnamespace::NoModem));
    QCOMPARE(manager->dataPort(), QString());
    QCOMPARE(readTextFile(chat),
        PppConfigurator::getChatScript(modem3Gnamespace::NoModem, QStringLiteral("other.provider")));
    QVERIFY(!QFile::exists(options));
    // "poff" by each apply and each stop.
    QCOMPARE(rig.linkCommands().count(QStringLiteral("poff")), 9);
}

void TestModemManager::applyRefusesBadStoredValues()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    QVERIFY(plug(quectelFolder, "2c7c", "0125"));
    QVERIFY(rig.switchOn());
    ModemManager *manager = rig.create(true);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    // The startup entry is removed, so the comparison at the end sees only what the refused apply
    // entered.
    rig.entered.clear();
    // The quote and the line break could end a quoted name in the chat script and leave ATD123 on
    // a line of its own, so the value has to be refused before a file is written.
    manager->modemSettings()->setApn(QStringLiteral("apn\"\nATD123"));
    emit manager->modemSettingsChanged();
    QTRY_COMPARE_WITH_TIMEOUT(manager->lastInfo(), ModemManager::refusedSettingsText(), WaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle(), WaitMs);
    QVERIFY(!QFile::exists(rootPath(PppConfigurator::ChatScriptFile)));
    QVERIFY(!QFile::exists(rootPath(PppConfigurator::PppdConfigFile)));
    // Nothing started from them: no SIM check, no link.
    QCOMPARE(rig.entered, QList<int> { StateMachine3G::sm3gApplyingSettings });
    QVERIFY(!rig.linkCommands().contains(QStringLiteral("pon")));
}

void TestModemManager::saveRefusesBadValues()
{
    ModemRig rig;
    QVERIFY(rig.ready());
    ModemManager *manager = rig.create(false);
    QTRY_VERIFY_WITH_TIMEOUT(rig.idle() && rig.entered.size() == 1, WaitMs);
    QSignalSpy changed(manager, &AbstractModemManager::modemSettingsChanged);
    // The stored text is read before the attempt, so the comparison at the end can show that a
    // refused save changed nothing.
    QString const stored = rig.configuration().storedModule(QStringLiteral("ModemSettings"));
    // Letters make the PIN invalid. save() has to notice this before it stores or signals
    // anything.
    manager->modemSettings()->setPin(QStringLiteral("12ab"));
    QVERIFY(!manager->save());
    QCOMPARE(manager->lastInfo(), ModemManager::refusedSettingsText());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rig.configuration().storedModule(QStringLiteral("ModemSettings")), stored);
}

// The PIN belongs to the machine database and the access point to the configuration, and save()
// succeeds only if both accept. A value whose store fails goes back: with the database failing,
// the new access point stays but the PIN reads 4719 and not 2580.
void TestModemManager::save_data()
{
    QTest::addColumn<bool>("machineStoreWorks");
    QTest::addColumn<bool>("configurationStoreWorks");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("apnAfter");
    QTest::addColumn<QString>("storedApn");
    QTest::addColumn<QString>("pinAfter");

    QTest::newRow("both stores") << true << true << true << "new.apn"
                                 << "new.apn"
                                 << "2580";
    QTest::newRow("configuration fails") << true << false << false << "stored.apn"
                                         << "stored.apn"
                                         << "2580";
    QTest::newRow("machine database fails") << false << true << false << "new.apn"
                                            << "new.apn"
                                            << "4719";
    QTest::newRow("both fail") << false << false << false << "stored.apn"
                               << "stored.apn"
                               << "4719";
}

void TestModemManager::save()
{
    QFETCH(bool, machineStoreWorks);
    QFETCH(bool, configurationStoreWorks);
    QFETCH(bool, result);
    QFETCH(QString, apnAfter);
    QFETCH(QString, storedApn);
    QFETCH(QString, pinAfter);

    ModemRig rig(HardwareEnvironment::PlatformBoard, HardwareEnvironment::Linux, true);
    QVERIFY(rig.ready());
    Machine *machine = rig.configuration().environment()->machine();
    QVERIFY(machine);
    // This is the machine's own manager and not one made by rig.create(), so save() uses the
    // database of that machine.
    ModemManager *manager = machine->modemManager();
    QTemporaryDir folder;
    // Leaving the database unopened is how a row makes the machine store fail.
    if (machineStoreWorks)
        QVERIFY(machine->machineDatabase()->open(
            folder.path() + QStringLiteral("/machine"), AbstractDatabase::CreateIfMissing));
    // The old values have to be written before refuseWrites(), which would turn this write away as
    // well.
    QVERIFY(rig.configuration().writeModule(
        QStringLiteral("ModemSettings"), QStringLiteral(R"({"Enabled":false,"APN":"stored.apn","Roaming":false})")));
    if (!configurationStoreWorks)
        QVERIFY(rig.configuration().refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    ModemParameters *settings = manager->modemSettings();
    settings->setApn(QStringLiteral("new.apn"));
    settings->setPin(QStringLiteral("2580"));
    QSignalSpy changed(manager, &AbstractModemManager::modemSettingsChanged);
    LogCatcher log;

    QCOMPARE(manager->save(), result);
    QCOMPARE(settings->apn(), apnAfter);
    QCOMPARE(settings->pin(), pinAfter);
    QVERIFY(rig.configuration().storedModule(QStringLiteral("ModemSettings")).contains(storedApn));
    // Applied at once on success; a reload from the configuration applies what it read.
    QCOMPARE(changed.count(), result || !configurationStoreWorks ? 1 : 0);
    // Going by the table, the signal count above is 0 in one row only, where the database alone
    // fails: the save is no success, and there is no reload from the configuration either.
    QCOMPARE(
        log.contains(QStringLiteral("Error on saving data into confGroup DB"), LogLevel::Error), !machineStoreWorks);
    if (machineStoreWorks) {
        // A new object is filled from the database, so the PIN cannot be one left in memory. It is
        // stored even in the row where the configuration fails and save() returns false.
        ModemParameters stored;
        QVERIFY(machine->loadModemSettings(&stored));
        QCOMPARE(stored.pin(), QStringLiteral("2580"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isModemBusy(), WaitMs);
}

void TestModemManager::machinePublishesManager()
{
    ModemRig rig(HardwareEnvironment::PlatformBoard, HardwareEnvironment::Linux, true);
    QVERIFY(rig.ready());
    Machine *machine = rig.configuration().environment()->machine();
    ModemManager *manager = machine->modemManager();
    // The property is read by name, the way QML reaches it, and must give the same object as the
    // getter.
    QCOMPARE(machine->property("modemManager").value<ModemManager *>(), manager);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isModemBusy(), WaitMs);

    QmlWarningCollector warnings;
    {
        // The inner block destroys the page and the engine before the warnings are checked, so
        // warnings from the teardown count too.
        QQmlEngine engine;
        // The name has to be known before create(), which evaluates the bindings. Otherwise each
        // use of "machine" would end in a warning.
        engine.rootContext()->setContextProperty(QStringLiteral("machine"), machine);
        QQmlComponent component(&engine);
        component.setData(R"(
import QtQml 2.15
QtObject {
    property var modem: machine.modemManager
    property string info: modem.lastInfo
    property string apn: modem.modemSettings.apn
    property string plmn: modem.plmn
    property int rssi: modem.rssi
    property bool roaming: modem.isRoaming
}
)",
            QUrl());
        // create() passes ownership to the caller. The page is declared after the engine and is
        // therefore destroyed before it.
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        // No modem has answered yet, so the page shows the starting values; 99 is the AT+CSQ value
        // for an unknown signal strength.
        QCOMPARE(page->property("rssi").toInt(), 99);
        QCOMPARE(page->property("roaming").toBool(), false);
        QCOMPARE(page->property("plmn").toString(), QString());
        QCOMPARE(page->property("apn").toString(), manager->modemSettings()->apn());
        // The page has to follow a later change too, which works only if the settings object
        // announces it. A value read once at creation would keep the old text.
        manager->modemSettings()->setApn(QStringLiteral("page.apn"));
        QCOMPARE(page->property("apn").toString(), QStringLiteral("page.apn"));
        // No modem on this board: the SIM check says so.
        manager->modemSettings()->setIsEnabled(true);
        emit manager->checkSimRequest();
        QTRY_COMPARE_WITH_TIMEOUT(
            page->property("info").toString(), QStringLiteral("3G modem not found or model not supported"), WaitMs);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.warnings().join(QLatin1Char('\n'))));
    // The SIM check may still be at work after its text has appeared, so the test waits for it
    // before the rig is destroyed.
    QTRY_VERIFY_WITH_TIMEOUT(!manager->isModemBusy(), WaitMs);
}

QTEST_GUILESS_MAIN(TestModemManager)
#include "tst_modemmanager.moc"
