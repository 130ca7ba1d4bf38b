/*
 * Checks the statistics hub together with the machine, the audit link, the configuration, the
 * report generator and the payment devices it ties together. One machine is shared by nearly all
 * cases: the hub's settings are put back before a case, and the environment, current
 * configuration, line feature and report generator after it, also when the case failed. Two cases
 * look at a hub whose audit link has not started, which a shared machine cannot show twice, so
 * they make their own. Settings set on the hub reach the link in a second step, its
 * initialisation, and many checks compare the two sides. Exports run on the generator's thread, so
 * their results are awaited through a signal.
 */
#include "LogCatcher.h"
#include "RawFile.h"
#include "StatisticsFixture.h"
#include "TestEvadts.h"

#include "HardwareEnvironment.h"
#include "HardwareSettingsKeys.h"
#include "LogLevel.h"
#include "Path.h"
#include "configuration/Configuration.h"
#include "configuration/StatsAuditSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "erogation/ErogationManager.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "product/Beverage.h"
#include "recipes/Canister.h"
#include "statistics/Evadts.h"
#include "statistics/Statistics.h"
#include "uart/UARTManager.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaProperty>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <new>

using zttools::envvar::EnvVars::EncryptedMachine;
using zttools::envvar::EnvVars::EvadtsUartInterfacePath;

namespace {

// cleanPath() drops a trailing slash, so the cases can append a slash and a name of their own.
QString exportFolder() { return QDir::cleanPath(path->tempPath()); }

// Writes an entry of the data dictionary in place; without arguments it is unnamed again.
template <typename... Args> void fill(EvadtsExtr &entry, Args &&...args)
{
    // The entry is rebuilt in its own storage, so pointers to it held elsewhere stay valid.
    // Between these two statements it does not exist, so the arguments must not refer to the entry
    // itself.
    entry.~EvadtsExtr();
    new (&entry) EvadtsExtr(std::forward<Args>(args)...);
}

// The dictionary entries the data-element cases write, unnamed until then.
enum DictionaryEntry
{
    // Has no slot to write: the case finds such an entry by its name.
    ExistingEntry,
    CashEntry,
    CashlessDAEntry,
    CashlessDBEntry,
    CustomEntry
};

// Gives the first slot of the table in question, or null for an entry that is not to be written.
// The slots belong to the dictionary, so the caller may refill them but must not delete them.
EvadtsExtr *dictionaryEntry(int entry)
{
    switch (entry) {
    case CashEntry:
        return &Evadts::evadtsCashExtractors[0];
    case CashlessDAEntry:
        return &Evadts::evadtsCashlessDAExtractors[0];
    case CashlessDBEntry:
        return &Evadts::evadtsCashlessDBExtractors[0];
    case CustomEntry:
        return &Evadts::evadtsCustomExtractors[0];
    default:
        return nullptr;
    }
}

// The payment devices the data-element cases read.
enum DeviceChoice
{
    // As the state before a read it means unbound; as the expected state it means that the binding
    // must stay as it was.
    NoDevice = -1,
    // Counts from 0 in this order, because the cases also use these values as indexes into their
    // list of devices.
    ChangerDevice,
    Cashless1Device,
    Cashless2Device,
    BillValidatorChoice
};

// The cashless readers are numbered from 1 in the names and from 0 in the call, so the second
// reader is index 1. NoDevice gives null.
AbstractPaymentDevice *paymentDevice(Payment *payment, int choice)
{
    switch (choice) {
    case ChangerDevice:
        return payment->changeGiverDevice();
    case Cashless1Device:
        return payment->cashlessDevice(0);
    case Cashless2Device:
        return payment->cashlessDevice(1);
    case BillValidatorChoice:
        return payment->billValidatorDevice();
    default:
        return nullptr;
    }
}

} // namespace

class TestStatisticsHub : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { m_fixture.reset(); }
    void init();
    void cleanup();
    // Qt Test runs the slots in the order of declaration. These two come first, so the shared
    // machine is not yet built when init() drops it for them.
    void construction();
    void auditLinkStart();
    void properties_data();
    void properties();
    void texts_data();
    void texts();
    void plugin();
    void auditSerialPath_data();
    void auditSerialPath();
    void loadSettings_data();
    void loadSettings();
    void saveSettings_data();
    void saveSettings();
    void exportFileName_data();
    void exportFileName();
    void exportRefused_data();
    void exportRefused();
    void exportWhileRunning();
    void dataElements();
    void deviceElements_data();
    void deviceElements();
    void vendCounts();
    void machineReadsSales();
    void beveragesVendsUpdate();

private:
    // One machine for the class, made at the first case that needs it, its audit link started; each case begins
    // from the hub's defaults.
    std::unique_ptr<StatisticsFixture> m_fixture;
    // The state of the shared machine right after it was made; cleanup() puts it back after the
    // cases that change it.
    int m_platform = 0;
    HardwareEnvironment::OperatingSystem m_system = HardwareEnvironment::Linux;
    UARTSupportedFeature m_feature = UARTFeatureAudit;
};

void TestStatisticsHub::initTestCase()
{
    // Has to precede the first fixture, whose database is opened while it is made.
    EncryptedMachine.set(false);
    // Signals that carry these enumerations need the types registered before a spy can record them
    // or a queued connection can deliver them.
    qRegisterMetaType<AbstractAuditProtocol::AuditProtocol>();
    qRegisterMetaType<AbstractAuditProtocol::EvadtsMode>();
}

void TestStatisticsHub::init()
{
    // These look at a hub before its audit link started, on a fixture of their own.
    QByteArray const function = QTest::currentTestFunction();
    if (function == "construction" || function == "auditLinkStart") {
        // A later case finds the pointer empty and builds the shared machine again.
        m_fixture.reset();
        return;
    }
    if (!m_fixture) {
        m_fixture = std::make_unique<StatisticsFixture>(true, 12);
        QVERIFY(m_fixture->opened);
        // The end of this initialisation is what starts the audit link. Without it the calls to
        // initFromSettings() would answer true and leave the link untouched.
        m_fixture->finishInitialization();
        // Read once, before a case had a chance to change them.
        m_platform = m_fixture->group->environment()->platform();
        m_system = m_fixture->group->environment()->operatingSystem();
        m_feature = m_fixture->machine()->uartManager()->activeFeature();
    }
    Statistics *hub = m_fixture->hub();
    // The setters change the hub alone; the link still has the values of the previous case at this
    // point.
    hub->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDisabled);
    hub->setEvadtsMode(AbstractAuditProtocol::EvadtsModeSerialRS232);
    hub->setBaudrate(9600);
    hub->setPasscode(0);
    hub->setSecucode(0);
    hub->setSelectFlag(false);
    hub->setLimitBlockSize(false);
    hub->setSynchronizeDate(false);
    hub->setExtendACKTimeout(false);
    // Hands the defaults set above to the link, so that hub and link agree when the case begins.
    QVERIFY(hub->initFromSettings());
}

// Runs after a failed case too. What a case changes on the shared machine is therefore put back
// here and not at the end of the case.
void TestStatisticsHub::cleanup()
{
    EvadtsUartInterfacePath.set(QString());
    // The two cases with fixtures of their own leave nothing shared to restore.
    if (!m_fixture)
        return;
    m_fixture->group->environment()->setPlatform(m_platform);
    m_fixture->group->environment()->setOperatingSystem(m_system);
    // Comes before the feature of the line: a change of the feature reloads the settings, and it
    // has to find the configuration in place.
    m_fixture->group->makeCurrent(m_fixture->configuration());
    m_fixture->machine()->uartManager()->setActiveFeature(m_feature);
    // vendCounts() lends the machine a generator that lives on its stack. If a check fails there,
    // this line keeps the machine from holding a pointer to it.
    m_fixture->machine()->setEvadts(m_fixture->hub()->evadts());
}

void TestStatisticsHub::construction()
{
    StatisticsFixture fixture;
    QVERIFY(fixture.opened);
    Statistics *hub = fixture.hub();
    QCOMPARE(hub->auditProtocol(), AbstractAuditProtocol::AuditProtocolDisabled);
    QCOMPARE(hub->evadtsMode(), AbstractAuditProtocol::EvadtsModeSerialRS232);
    QCOMPARE(hub->baudrate(), 9600);
    // The link waits for the dispensing manager, which this fixture has not finished.
    QVERIFY(!hub->isInitialized());
    // The report generator works on a thread of its own, which the hub runs.
    QVERIFY(hub->evadtsThread()->isRunning());
    QCOMPARE(hub->evadts()->thread(), hub->evadtsThread());
    QCOMPARE(hub->evadts()->communicationId(), QStringLiteral("ZTX0000000"));
    // The machine reaches the hub's plug-in and generator.
    QVERIFY(hub->plugin());
    QCOMPARE(fixture.machine()->statisticsPlugin(), hub->plugin());
    // Handed to the machine with its configuration: the products read their elements through it.
    QCOMPARE(fixture.machine()->evadts(), hub->evadts());
    QCOMPARE(hub->database(), fixture.machine()->machineDatabase());
    // The tables are there as soon as the fixture is open, without any call by the case.
    QCOMPARE(fixture.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE "
                                         "'Evadts%' ORDER BY name")),
        (QStringList { "Evadts_Beverages", "Evadts_Beverages_Vends", "Evadts_Cash", "Evadts_Count_Coins_Manual_Invent",
            "Evadts_Global_Vends", "Evadts_Telemetry" }));
    QCOMPARE(fixture.rows(QStringLiteral("SELECT name FROM pragma_table_info('Evadts_Telemetry')")),
        (QStringList { "Name", "Date", "Time", "TimeWithMs", "DurationMs", "DurationMins", "TotalDurationMs",
            "TotalDurationMins", "CountLastReset", "CountSinceInit", "Activity", "UserDefined1", "UserDefined2",
            "IsSlaveEvent" }));

    // The generator's end of an export reaches the hub's signal.
    QSignalSpy finished(hub, &Statistics::evadtsExportFinished);
    // Emitted by hand in the generator's place, so that the relay is tested without running an
    // export.
    emit hub->evadts()->evadtsExportFinished(true);
    // Waits with the event loop running, so the check holds for a direct and for a queued
    // connection. The RTS request below, in contrast, must arrive before emit returns.
    QTRY_COMPARE(finished.count(), 1);
    // The audit line's RTS requests reach the hub.
    QSignalSpy rts(hub, &Statistics::setEmulatedRtsState);
    emit hub->auditsDeviceManager()->auditInterface()->setEmulatedRtsState(true);
    QCOMPARE(rts.count(), 1);
}

// Each value differs from the default that init() sets. An equal one would announce no change, and
// the case would fail. The names are those of the Qt properties, which need not match the setter:
// useSelectFlag is set by setSelectFlag().
void TestStatisticsHub::properties_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("auditProtocol") << QByteArray("auditProtocol")
                                   << QVariant::fromValue(AbstractAuditProtocol::AuditProtocolDexucs);
    QTest::newRow("evadtsMode") << QByteArray("evadtsMode")
                                << QVariant::fromValue(AbstractAuditProtocol::EvadtsModeTelemetry);
    QTest::newRow("baudrate") << QByteArray("baudrate") << QVariant(19200);
    QTest::newRow("passcode") << QByteArray("passcode") << QVariant(1234);
    QTest::newRow("secucode") << QByteArray("secucode") << QVariant(4321);
    QTest::newRow("useSelectFlag") << QByteArray("useSelectFlag") << QVariant(true);
    QTest::newRow("limitBlockSize") << QByteArray("limitBlockSize") << QVariant(true);
    QTest::newRow("synchronizeDate") << QByteArray("synchronizeDate") << QVariant(true);
    QTest::newRow("extendACKTimeout") << QByteArray("extendACKTimeout") << QVariant(true);
}

// Each setter announces a change only.
void TestStatisticsHub::properties()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    // The property and its signal are looked up by name, so one body serves the whole table. A
    // misspelt name gives an invalid property, which the next line catches.
    QMetaProperty const property = hub->metaObject()->property(hub->metaObject()->indexOfProperty(name));
    QVERIFY(property.isValid() && property.hasNotifySignal());
    QSignalSpy changed(hub, property.notifySignal());
    // Writing back the present value must stay silent.
    QVERIFY(property.write(hub, property.read(hub)));
    QCOMPARE(changed.count(), 0);
    QVERIFY(property.write(hub, value));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(property.read(hub), value);
    // The same value a second time: the count stays at 1.
    QVERIFY(property.write(hub, value));
    QCOMPARE(changed.count(), 1);
}

void TestStatisticsHub::texts_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("protocolText");
    QTest::addColumn<QString>("modeText");
    QTest::newRow("off, serial") << 0 << 0 << "OFF"
                                 << "Serial RS232";
    QTest::newRow("DDCMP, IRDA") << 1 << 1 << "DDCMP Fixed"
                                 << "IRDA";
    QTest::newRow("EDDCMP, telemetry") << 2 << 2 << "EDDCMP Enhanced"
                                       << "Telemetry";
    QTest::newRow("DEX/UCS") << 3 << 0 << "DEX/UCS"
                             << "Serial RS232";
    // The first values past the end of both lists; the row after it takes the values just below
    // their start.
    QTest::newRow("out of range") << 4 << 3 << "DISABLED"
                                  << "INVALID";
    QTest::newRow("negative") << -1 << -1 << "DISABLED"
                              << "INVALID";
}

void TestStatisticsHub::texts()
{
    QFETCH(int, protocol);
    QFETCH(int, mode);
    QFETCH(QString, protocolText);
    QFETCH(QString, modeText);
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    // The casts let numbers through that the enumerations do not name, so that the fallback texts
    // can be reached.
    hub->setAuditProtocol(AbstractAuditProtocol::AuditProtocol(protocol));
    hub->setEvadtsMode(AbstractAuditProtocol::EvadtsMode(mode));
    hub->setBaudrate(38400);
    LogCatcher log;
    QCOMPARE(hub->auditProtocolString(), protocolText);
    QCOMPARE(hub->evadtsModeString(), modeText);
    QCOMPARE(hub->baudrateString(), QStringLiteral("38400"));
    // Protocols run from 0 to 3 and modes from 0 to 2. The Warning must appear exactly outside
    // these ranges, so a valid value that logs one fails too.
    bool const protocolOutside = protocol < 0 || protocol > 3;
    QCOMPARE(log.contains(QStringLiteral("No string for audit protocol"), LogLevel::Warning), protocolOutside);
    bool const modeOutside = mode < 0 || mode > 2;
    QCOMPARE(log.contains(QStringLiteral("No string for evadts mode"), LogLevel::Warning), modeOutside);
    // The position in the list equals the value of the enumeration: protocol 1 reads "DDCMP
    // Fixed", which stands at index 1. An insertion in the middle would shift the meaning of a
    // chosen index.
    QCOMPARE(hub->property("auditProtocolStrings").toStringList(),
        (QStringList { "OFF", "DDCMP Fixed", "EDDCMP Enhanced", "DEX/UCS" }));
    QCOMPARE(hub->property("evadtsModeStrings").toStringList(), (QStringList { "Serial RS232", "IRDA", "Telemetry" }));
    QCOMPARE(hub->property("baudrateStrings").toStringList(),
        (QStringList { "2400", "4800", "9600", "19200", "38400", "57600", "115200" }));
}

// A hub of its own on the machine database: the plug-in comes and goes with its registration.
void TestStatisticsHub::plugin()
{
    StatisticsFixture &fixture = *m_fixture;
    MachineDatabase *database = fixture.machine()->machineDatabase();
    {
        // The block limits the life of this second hub, so that its destructor runs while the
        // database is still in use.
        Statistics hub;
        QVERIFY(!hub.plugin());
        // Taking the plug-in back before one was given must do no harm.
        hub.deinitPlugin(database);
        hub.initPlugin(database);
        QVERIFY(hub.plugin());
        // The machine keeps its own hub's report generator.
        QCOMPARE(fixture.machine()->evadts(), fixture.hub()->evadts());
        QCOMPARE(hub.database(), database);
        QCOMPARE(hub.plugin()->database(), database);
        // A QPointer turns null when its object is deleted. It tells a destroyed plug-in from one
        // the hub merely forgot.
        QPointer<StatisticsDatabasePlugin> plugin = hub.plugin();
        hub.deinitPlugin(database);
        QVERIFY(!hub.plugin());
        QVERIFY(plugin.isNull());
        // Registered once more, so that the updates below have a plug-in to run and the destructor
        // has a registration to undo.
        hub.initPlugin(database);
        // Reopening the file runs the registered plug-in's updates: a table dropped comes back.
        database->close();
        // Dropped while the machine's connection is closed, directly in the file; the empty list
        // means that the statement returned no rows.
        QCOMPARE(fixture.rows(QStringLiteral("DROP TABLE Evadts_Cash")), QStringList());
        QVERIFY(database->open(fixture.file, AbstractDatabase::MustExist));
        // The 0 shows that the table exists again and is empty.
        QCOMPARE(fixture.rows(QStringLiteral("SELECT count(*) FROM Evadts_Cash")), QStringList { "0" });
    }
    // The destroyed hub left the database, which opens with the machine's own plug-in.
    database->close();
    // Opening runs the updates of the registered plug-ins. If the destroyed hub had left its own
    // behind, this would reach a dead object.
    QVERIFY(database->open(fixture.file, AbstractDatabase::MustExist));
}

// Only the first end of the dispensing manager's initialisation starts the audit link.
void TestStatisticsHub::auditLinkStart()
{
    StatisticsFixture fixture;
    Statistics *hub = fixture.hub();
    AuditDevicesManager *manager = hub->auditsDeviceManager();
    hub->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDdcmp);
    hub->setBaudrate(19200);
    // Answers true before the link has started, but passes nothing on: the manager still has no
    // port and its protocol is disabled, although the hub already has DDCMP.
    QVERIFY(hub->initFromSettings());
    QCOMPARE(manager->portName(), QString());
    QCOMPARE(manager->auditProtocol(), AbstractAuditProtocol::AuditProtocolDisabled);

    LogCatcher log;
    // Reports the dispensing manager's initialisation as failed. The audit link starts all the
    // same, with a line at Debug level.
    fixture.finishInitialization(false);
    QVERIFY(log.contains(QStringLiteral("Erogation manager initialization failed"), LogLevel::Debug));
    QVERIFY(hub->isInitialized());
    // The path of a Linux desktop without a chosen interface, as in the table of
    // auditSerialPath().
    QCOMPARE(manager->portName(), QStringLiteral("/tmp/ttyS0"));
    QCOMPARE(manager->auditProtocol(), AbstractAuditProtocol::AuditProtocolDdcmp);
    QCOMPARE(manager->baudrate(), 19200);

    // Makes the hub differ from the link, so that a second start would be noticed: the manager has
    // to stay at 19200.
    hub->setBaudrate(2400);
    fixture.finishInitialization(true);
    QCOMPARE(manager->baudrate(), 19200);
    // Later changes reach the manager through the hub's own initialisation.
    QVERIFY(hub->initFromSettings());
    QCOMPARE(manager->baudrate(), 2400);
}

void TestStatisticsHub::auditSerialPath_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("path");
    // The board has its fixed device, and the path chosen by the switch is ignored there.
    QTest::newRow("board") << HardwareEnvironment::PlatformBoard << int(HardwareEnvironment::Linux) << "/dev/pts/9"
                           << "/dev/ttymxc3";
    // An empty switch counts as not set and gives the default path.
    QTest::newRow("Linux desktop") << HardwareEnvironment::PlatformDesktop << int(HardwareEnvironment::Linux) << ""
                                   << "/tmp/ttyS0";
    QTest::newRow("Linux desktop, switch set")
        << HardwareEnvironment::PlatformDesktop << int(HardwareEnvironment::Linux) << "/dev/pts/9"
        << "/dev/pts/9";
    // On other systems the port is fixed, whatever the switch holds.
    QTest::newRow("other system") << HardwareEnvironment::PlatformDesktop << int(HardwareEnvironment::Windows)
                                  << "/dev/pts/9"
                                  << "COM2";
}

void TestStatisticsHub::auditSerialPath()
{
    QFETCH(int, platform);
    QFETCH(int, system);
    QFETCH(QString, chosen);
    QFETCH(QString, path);
    StatisticsFixture &fixture = *m_fixture;
    // The case pretends to run elsewhere by changing the shared environment; cleanup() takes that
    // back.
    fixture.group->environment()->setPlatform(platform);
    fixture.group->environment()->setOperatingSystem(HardwareEnvironment::OperatingSystem(system));
    EvadtsUartInterfacePath.set(chosen);
    QCOMPARE(Statistics::auditSerialPath(), path);
    // The started link takes the path at each initialisation.
    QVERIFY(fixture.hub()->initFromSettings());
    QCOMPARE(fixture.hub()->auditsDeviceManager()->portName(), path);
}

// The stored settings are used when two conditions hold: a configuration is current, and the
// serial line is given to the audit. The last two rows each break one of them.
void TestStatisticsHub::loadSettings_data()
{
    QTest::addColumn<bool>("withConfiguration");
    QTest::addColumn<int>("feature");
    QTest::addColumn<bool>("fromConfiguration");
    QTest::newRow("line of the audit") << true << int(UARTFeatureAudit) << true;
    QTest::newRow("line of another feature") << true << int(UARTFeatureTivra) << false;
    QTest::newRow("no configuration") << false << int(UARTFeatureAudit) << false;
}

void TestStatisticsHub::loadSettings()
{
    QFETCH(bool, withConfiguration);
    QFETCH(int, feature);
    QFETCH(bool, fromConfiguration);
    StatisticsFixture &fixture = *m_fixture;
    // The settings filled below belong to the configuration object and exist even when it is not
    // the current one. The hub must then ignore them.
    fixture.group->makeCurrent(withConfiguration ? fixture.configuration() : nullptr);
    Statistics *hub = fixture.hub();
    StatsAuditSettings *settings = fixture.configuration()->statsAuditSettings();
    settings->evadtsMode = AbstractAuditProtocol::EvadtsModeIRDA;
    settings->baudRate = 57600;
    settings->passCode = 11;
    settings->securityCode = 22;
    settings->useSelectFlag = true;
    settings->limitBlockSize = true;
    settings->synchronizeDate = true;
    settings->extendAckTimeout = true;
    settings->setAuditProtocol(AbstractAuditProtocol::AuditProtocolEddcmp);
    // Set after the protocol, because a changed protocol gives the line to the audit and would
    // undo the choice of this row.
    fixture.machine()->uartManager()->setActiveFeature(UARTSupportedFeature(feature));
    fixture.finishInitialization();
    // DEX/UCS is neither the stored EDDCMP nor the disabled fallback, so loading changes the
    // protocol in every row and the single signal below can be demanded throughout.
    hub->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDexucs);
    hub->setBaudrate(9600);
    LogCatcher log;
    // Created after the values above were set, so that those changes are not counted.
    QSignalSpy protocolChanged(hub, &Statistics::auditProtocolChanged);
    QSignalSpy rateChanged(hub, &Statistics::baudrateChanged);
    QVERIFY(hub->loadStatsAuditSettings());
    QCOMPARE(protocolChanged.count(), 1);
    AuditDevicesManager *manager = hub->auditsDeviceManager();
    if (fromConfiguration) {
        QCOMPARE(hub->auditProtocol(), AbstractAuditProtocol::AuditProtocolEddcmp);
        QCOMPARE(hub->evadtsMode(), AbstractAuditProtocol::EvadtsModeIRDA);
        QCOMPARE(hub->baudrate(), 57600);
        QCOMPARE(rateChanged.count(), 1);
        QCOMPARE(hub->passcode(), 11);
        QCOMPARE(hub->secucode(), 22);
        QVERIFY(hub->useSelectFlag() && hub->limitBlockSize() && hub->synchronizeDate() && hub->extendACKTimeout());
        QCOMPARE(manager->baudrate(), 57600);
        QCOMPARE(manager->useSelectFlag(), 1);
        QCOMPARE(manager->passcode(), 11);
        QVERIFY(manager->extendAckTimeout());
    } else {
        // The fallback switches the protocol off and touches nothing else: the rate stays at 9600,
        // without a signal.
        QCOMPARE(hub->auditProtocol(), AbstractAuditProtocol::AuditProtocolDisabled);
        QCOMPARE(hub->baudrate(), 9600);
        QCOMPARE(rateChanged.count(), 0);
    }
    // In every row the link has to follow the hub, also when the protocol is switched off.
    QCOMPARE(manager->auditProtocol(), hub->auditProtocol());
    // The line is logged when another feature holds the UART. Without a configuration the load
    // gives up for a different reason, and the line must be absent.
    QCOMPARE(log.contains(QStringLiteral("UART is not available for use by EVADTS."), LogLevel::Debug),
        withConfiguration && !fromConfiguration);

    if (withConfiguration) {
        // The line given to another feature, then back to the audit, reloads the settings each time.
        fixture.machine()->uartManager()->setActiveFeature(UARTFeatureSelectionQrCode);
        // The case makes no call on the hub here; the change of the feature alone has to lead to
        // the reload.
        QCOMPARE(hub->auditProtocol(), AbstractAuditProtocol::AuditProtocolDisabled);
        fixture.machine()->uartManager()->setActiveFeature(UARTFeatureAudit);
        QCOMPARE(hub->auditProtocol(), AbstractAuditProtocol::AuditProtocolEddcmp);
    }
}

void TestStatisticsHub::saveSettings_data()
{
    QTest::addColumn<bool>("initRequired");
    QTest::newRow("with initialisation") << true;
    QTest::newRow("without initialisation") << false;
}

void TestStatisticsHub::saveSettings()
{
    QFETCH(bool, initRequired);
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    fixture.finishInitialization();
    // The stored protocol already in place: its change would give the line to the audit and reload.
    fixture.configuration()->statsAuditSettings()->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDexucs);
    hub->setAuditProtocol(AbstractAuditProtocol::AuditProtocolDexucs);
    QVERIFY(hub->initFromSettings());
    // What the link runs with before the save, 9600 from init(). It tells a save that restarts the
    // link from one that just stores.
    int const rateBefore = hub->auditsDeviceManager()->baudrate();
    hub->setEvadtsMode(AbstractAuditProtocol::EvadtsModeTelemetry);
    hub->setBaudrate(4800);
    hub->setPasscode(7);
    hub->setSecucode(8);
    hub->setSelectFlag(true);
    // Off between flags that are on, so that two exchanged columns would show in the row read
    // below.
    hub->setLimitBlockSize(false);
    hub->setSynchronizeDate(true);
    hub->setExtendACKTimeout(true);
    QVERIFY(hub->saveStatsAuditSettings(initRequired));
    StatsAuditSettings *settings = fixture.configuration()->statsAuditSettings();
    QCOMPARE(settings->auditProtocol(), AbstractAuditProtocol::AuditProtocolDexucs);
    QCOMPARE(settings->evadtsMode, AbstractAuditProtocol::EvadtsModeTelemetry);
    QCOMPARE(settings->baudRate, 4800);
    // Read from the database file and not from the settings object, so the save must have reached
    // the file. The numbers are 3 for DEX/UCS, 2 for telemetry, then rate, codes and the four
    // flags as 1, 0, 1, 1.
    QCOMPARE(runOnFile(fixture.group->readableFile(QStringLiteral("judge.sqlite")), {},
                 QStringLiteral("SELECT slave_protocol, evadts_mode, baudrate, passcode, secucode, use_select_flag, "
                                "limit_block_size, synchronize_date, extend_ack_timeout FROM Stats_Audit_Settings "
                                "WHERE id_configuration = 7")),
        QStringList { "3|2|4800|7|8|1|0|1|1" });
    // The new rate is stored in both rows but reaches the link only with the initialisation;
    // without it the link keeps its 9600.
    QCOMPARE(hub->auditsDeviceManager()->baudrate(), initRequired ? 4800 : rateBefore);

    // Without a configuration nothing is saved.
    fixture.group->makeCurrent(nullptr);
    QVERIFY(!hub->saveStatsAuditSettings());
}

void TestStatisticsHub::exportFileName_data()
{
    // Holds what is put around the export folder, not a folder of its own: a URL scheme goes in
    // front, a slash or a file name behind.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("generateFileName");
    QTest::newRow("folder") << QString() << true;
    QTest::newRow("folder with a slash") << QStringLiteral("/") << true;
    QTest::newRow("file URL") << QStringLiteral("file://") << true;
    QTest::newRow("path given whole") << QStringLiteral("/chosen.txt") << false;
}

void TestStatisticsHub::exportFileName()
{
    QFETCH(QString, folder);
    QFETCH(bool, generateFileName);
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    // Created, emptied and created again, so that the file found later is the one of this export.
    // The path may not exist in the first place.
    QDir().mkpath(exportFolder());
    QDir(exportFolder()).removeRecursively();
    QDir().mkpath(exportFolder());
    // The export folder begins with a slash on Linux, so the scheme and the folder together form a
    // URL with three slashes.
    QString const target = folder.startsWith(QLatin1String("file://")) ? folder + exportFolder()
        : generateFileName                                             ? exportFolder() + folder
                                                                       : exportFolder() + folder;
    QSignalSpy finished(hub, &Statistics::evadtsExportFinished);
    QSignalSpy readout(fixture.machine(), &Machine::lastReadoutDateChanged);
    // With a second taken off, a read-out time cut to whole seconds still passes the comparison
    // below.
    QDateTime const before = QDateTime::currentDateTime().addSecs(-1);
    // True means that the export was started. Whether it worked is told later by the signal.
    QVERIFY(hub->exportEvadtsStatistics(target, 16, generateFileName));
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QStringList const files = QDir(exportFolder()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    // A generated name carries the date and time down to the second; a name given by the caller
    // has to be used unchanged.
    if (generateFileName)
        QVERIFY2(QRegularExpression(QStringLiteral("^report_\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.txt$"))
                     .match(files.first())
                     .hasMatch(),
            qPrintable(files.first()));
    else
        QCOMPARE(files.first(), QStringLiteral("chosen.txt"));
    // The read-out of a file export: now, by the terminal "0000".
    QCOMPARE(readout.count(), 1);
    QVERIFY(readout.at(0).at(0).toDateTime() >= before);
    QCOMPARE(fixture.setting(QStringLiteral("evadtsReadStatistics")).value(QStringLiteral("lastReadoutTerminalId")),
        QJsonValue(QStringLiteral("0000")));
    // The generator is free again.
    QVERIFY(hub->evadts()->lock(this));
    QVERIFY(hub->evadts()->unlock(this));
}

void TestStatisticsHub::exportRefused_data()
{
    QTest::addColumn<QString>("target");
    // Lies in the system's temporary folder but outside the program's own one, so the general
    // folder is not enough to be accepted.
    QTest::newRow("outside the folders") << QDir::tempPath() + QStringLiteral("/elsewhere.txt");
    // Begins with the text of the allowed folder and still leads out of it. The path has to be
    // resolved before it is compared.
    QTest::newRow("parent part") << exportFolder() + QStringLiteral("/../escaped.txt");
    // The folder above it is allowed, but this one does not exist. It is refused and not created.
    QTest::newRow("missing folder") << exportFolder() + QStringLiteral("/none/report.txt");
    QTest::newRow("system folder") << QStringLiteral("/etc/report.txt");
}

// A target outside the USB and temporary folders is refused, answered from the event loop.
void TestStatisticsHub::exportRefused()
{
    QFETCH(QString, target);
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    QDir().mkpath(exportFolder());
    QSignalSpy finished(hub, &Statistics::evadtsExportFinished);
    LogCatcher log;
    // The false comes at once; the signal must not come from inside this call. The check right
    // after it proves that, and the wait then lets the event loop deliver it.
    QVERIFY(!hub->exportEvadtsStatistics(target, 0, false));
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QVERIFY(log.contains(QStringLiteral("Refused export path"), LogLevel::Warning));
    // A refusal must not leave an empty file behind either.
    QVERIFY(!QFile::exists(target));
    // The refused export must not keep the generator locked, or no later export could start.
    QVERIFY(hub->evadts()->lock(this));
    QVERIFY(hub->evadts()->unlock(this));
}

// A second export while the first runs is refused alone.
void TestStatisticsHub::exportWhileRunning()
{
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    QDir(exportFolder()).removeRecursively();
    QDir().mkpath(exportFolder());
    QSignalSpy finished(hub, &Statistics::evadtsExportFinished);
    LogCatcher log;
    // Locks the generator and returns while the work goes on in its thread. The next call meets
    // that lock.
    QVERIFY(hub->exportEvadtsStatistics(exportFolder() + QStringLiteral("/first.txt"), 16, false));
    QVERIFY(!hub->exportEvadtsStatistics(exportFolder() + QStringLiteral("/second.txt"), 16, false));
    QVERIFY(log.contains(QStringLiteral("Failed locking evadts object !"), LogLevel::Warning));
    // Both calls are answered by a signal, the refused one as well, and the order in which they
    // arrive is not fixed.
    QTRY_COMPARE(finished.count(), 2);
    // The two results are added as numbers: a sum of 1 means one success and one failure,
    // whichever came first.
    QCOMPARE(finished.at(0).at(0).toBool() + finished.at(1).at(0).toBool(), 1);
    QVERIFY(QFile::exists(exportFolder() + QStringLiteral("/first.txt")));
    QVERIFY(!QFile::exists(exportFolder() + QStringLiteral("/second.txt")));
}

void TestStatisticsHub::dataElements()
{
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    // This name gives the text "0" and an empty description, not an error, so callers can show or
    // convert the result without a check of their own.
    QCOMPARE(hub->evadtsValue(QStringLiteral("XX101")), QStringLiteral("0"));
    QCOMPARE(hub->evadtsDescription(QStringLiteral("XX101")), QString());
}

// An element of the change giver's or a cashless reader's block reads that device, found by the first two letters
// of its name; any other element reads what it was bound to.
void TestStatisticsHub::deviceElements_data()
{
    // The columns before and bound speak of the device the element is tied to ahead of the read
    // and after it.
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("method");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("bound");

    QTest::newRow("changer") << int(CashEntry) << "CA101"
                             << "serialNumber" << int(NoDevice) << "CG0001"
                             << "Coin mechanism serial number" << int(ChangerDevice);
    // A binding left by an earlier read is replaced.
    QTest::newRow("cashless 1") << int(CashlessDAEntry) << "DA101"
                                << "serialNumber" << int(ChangerDevice) << "DA0001"
                                << "Cashless 1 serial number" << int(Cashless1Device);
    QTest::newRow("cashless 2") << int(CashlessDBEntry) << "DB102"
                                << "modelRevision" << int(NoDevice) << "DB-M2"
                                << "Cashless 2 model number" << int(Cashless2Device);
    // The devices are given no software revision. An empty text is shown as "0", but the element
    // is bound to its reader all the same.
    QTest::newRow("nothing read") << int(CashlessDBEntry) << "DB103"
                                  << "softwareRevision" << int(NoDevice) << "0"
                                  << "Cashless 2 software revision" << int(Cashless2Device);
    // The bill validator is none of the three devices an element is bound to.
    QTest::newRow("bill validator") << int(CustomEntry) << "BA101"
                                    << "serialNumber" << int(BillValidatorChoice) << "BV0001"
                                    << "Bill validator serial number" << int(NoDevice);
    // A dictionary row of the header, which has no description.
    QTest::newRow("header") << int(ExistingEntry) << "DXS02" << QString() << int(NoDevice) << "VA"
                            << "" << int(NoDevice);
}

void TestStatisticsHub::deviceElements()
{
    QFETCH(int, entry);
    QFETCH(QString, name);
    QFETCH(QString, method);
    QFETCH(int, before);
    QFETCH(QString, value);
    QFETCH(QString, description);
    QFETCH(int, bound);

    Statistics *hub = m_fixture->hub();
    Payment *payment = gCoreEnv->payment();
    QVERIFY(payment);
    QList<AbstractPaymentDevice *> devices;
    // The order is that of DeviceChoice, so that devices.at(choice) below gives the device of that
    // name.
    for (int choice : { ChangerDevice, Cashless1Device, Cashless2Device, BillValidatorChoice }) {
        devices.append(paymentDevice(payment, choice));
        QVERIFY(devices.last());
    }
    // The binding compares the first two letters of an element's name with these texts: CA101
    // leads to the device named CA. The checks make sure the machine is set up for that.
    QCOMPARE(devices.at(ChangerDevice)->deviceName, QStringLiteral("CA"));
    QCOMPARE(devices.at(Cashless1Device)->deviceName, QStringLiteral("DA"));
    QCOMPARE(devices.at(Cashless2Device)->deviceName, QStringLiteral("DB"));
    QCOMPARE(devices.at(BillValidatorChoice)->deviceName, QStringLiteral("BA"));

    // Each device tells its own identification; no software revision is known.
    struct Identification
    {
        QString manufacturerCode;
        QString serialNumber;
        QString modelRevision;
        QString softwareRevision;
    };
    // The devices belong to the shared machine, so their true identification is kept and put back
    // at the end.
    QList<Identification> saved;
    for (AbstractPaymentDevice *device : devices)
        saved.append({ device->manufacturerCode(), device->serialNumber(), device->modelRevision(),
            device->softwareRevision() });
    EvadtsExtr *written = dictionaryEntry(entry);
    // A row the dictionary already names is read as it is.
    if (written && !written->name().isEmpty())
        written = nullptr;
    // Runs however the case is left, which matters because a failing check returns early. It
    // refers to the variables above by reference, so they have to be declared before it and
    // outlive it.
    auto const restore = qScopeGuard([&] {
        for (int i = 0; i < devices.size(); ++i) {
            devices.at(i)->setIdentification(saved.at(i).manufacturerCode, saved.at(i).serialNumber,
                saved.at(i).modelRevision, saved.at(i).softwareRevision);
        }
        if (written)
            fill(*written);
    });
    // One text for each device in the order of DeviceChoice, no two alike, so the value read tells
    // which device answered.
    char const *const serials[] = { "CG0001", "DA0001", "DB0001", "BV0001" };
    char const *const models[] = { "CG-M1", "DA-M1", "DB-M2", "BV-M1" };
    for (int i = 0; i < devices.size(); ++i) {
        devices.at(i)->setIdentification(
            saved.at(i).manufacturerCode, QLatin1String(serials[i]), QLatin1String(models[i]), QString());
    }

    AbstractEvadtsExtr *extractor = written;
    if (written) {
        QVERIFY(written->name().isEmpty());
        // Fills the unnamed slot for the length of this case. The value is to be fetched from the
        // method named in the row, such as serialNumber, on whatever device the entry is bound to.
        fill(*written, name, AbstractEvadtsExtr::ExtractorTypeMethod, method, description, 40,
            BaseEvadtsCustomizationSettings::Off);
        written->setGenerator(before == NoDevice ? nullptr : devices.at(before));
    } else {
        // The entry is looked up by name when there was no slot to write, or when the slot already
        // had a name.
        extractor = hub->evadts()->getExtractor(name);
        QVERIFY(extractor);
        if (entry != ExistingEntry) {
            // An existing entry may still carry filters and a binding from earlier reads; both are
            // brought to the state the row asks for.
            extractor->resetFilters();
            extractor->setGenerator(before == NoDevice ? nullptr : devices.at(before));
        }
    }
    // Taken after the starting state was set, so that it can be compared where the row expects no
    // new binding.
    QObject *const generatorBefore = extractor->generator();
    QString const deviceBefore = extractor->paymentDevice();

    // Reading the value or the description is what binds the entry, so the checks on the binding
    // have to follow.
    QCOMPARE(hub->evadtsValue(name), value);
    QCOMPARE(hub->evadtsDescription(name), description);
    if (bound == NoDevice) {
        QCOMPARE(extractor->generator(), generatorBefore);
        QCOMPARE(extractor->paymentDevice(), deviceBefore);
    } else {
        QCOMPARE(extractor->generator(), devices.at(bound));
        QCOMPARE(extractor->paymentDevice(), devices.at(bound)->deviceName);
    }
}

// The counts of every beverage: paid, free and test vends since the last reset.
void TestStatisticsHub::vendCounts()
{
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    QList<Beverage *> const beverages = fixture.configuration()->beverages();
    QVERIFY(beverages.size() >= 2);
    // Texts by database id, as the extractors below give them out; the hub has to turn them into
    // numbers and add them.
    QMap<int, QString> paid, free, test;
    for (int i = 0; i < beverages.size(); ++i) {
        paid.insert(beverages.at(i)->dbId(), QString::number(i + 1));
        free.insert(beverages.at(i)->dbId(), QString::number(10 * i));
        // The large count goes to the first beverage, so that the maximum need not be the last one
        // visited.
        test.insert(beverages.at(i)->dbId(), i == 0 ? QStringLiteral("100") : QStringLiteral("1"));
    }
    // Lives on the stack, so the machine must have its own generator back before this goes out of
    // scope.
    TestEvadts evadts;
    evadts.addExtractor(requestExtractor(QStringLiteral("PA203"), paid));
    evadts.addExtractor(requestExtractor(QStringLiteral("PA403"), free));
    evadts.addExtractor(requestExtractor(QStringLiteral("PA303"), test));
    fixture.machine()->setEvadts(&evadts);
    int total = 0;
    int max = 0;
    for (int i = 0; i < beverages.size(); ++i) {
        // The same sum as the texts above: 1 + 0 + 100 = 101 for the first beverage and 2 + 10 + 1
        // = 13 for the second.
        int const count = (i + 1) + 10 * i + (i == 0 ? 100 : 1);
        total += count;
        max = qMax(max, count);
    }
    // The hub and the machine must give the same figures, since both add up what the generator
    // lent to the machine says.
    QCOMPARE(hub->totalErogationCount(), total);
    QCOMPARE(hub->maxErogationCount(), max);
    QCOMPARE(fixture.machine()->totalErogationCount(), total);
    QCOMPARE(fixture.machine()->maxErogationCount(), max);
    // Without a configuration there are no beverages to ask, so both figures are 0 although the
    // generator is still there.
    fixture.group->makeCurrent(nullptr);
    QCOMPARE(hub->totalErogationCount(), 0);
    QCOMPARE(hub->maxErogationCount(), 0);
    fixture.machine()->setEvadts(hub->evadts());
}

// The machine's products read their recorded sales through the hub's report generator: the hub gives it once
// the configuration is there and with the dictionary's entries set up, and takes it back when they go.
void TestStatisticsHub::machineReadsSales()
{
    StatisticsFixture &fixture = *m_fixture;
    Statistics *hub = fixture.hub();
    Machine *machine = fixture.machine();
    Configuration *configuration = fixture.configuration();
    // Taken away first, so that the comparison below proves the hub handed its generator over when
    // the configuration came back.
    machine->setEvadts(nullptr);
    fixture.group->makeCurrent(nullptr);
    fixture.group->makeCurrent(configuration);
    QCOMPARE(machine->evadts(), hub->evadts());
    MachineDatabase *database = machine->machineDatabase();
    // Taking the plug-in back also takes the generator from the machine, which must not read
    // through a dictionary that is no longer set up.
    hub->deinitPlugin(database);
    QVERIFY(!machine->evadts());
    hub->initPlugin(database);
    QCOMPARE(machine->evadts(), hub->evadts());
    // The former plug-in was destroyed when it was taken back, so the machine is given the new
    // one.
    machine->setStatisticsPlugin(hub->plugin());

    // With false as the second argument the counters since initialisation are cleared as well, so
    // the sums below start from 0 whatever earlier cases recorded.
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, false, false));
    QList<Beverage *> const beverages = configuration->beverages();
    QVERIFY(beverages.size() >= 2);
    Beverage *sold = beverages.first();
    QCOMPARE(machine->totalErogationCount(), 0);
    QVERIFY(hub->logVendEvent(StatisticsFixture::paidVend(sold, 150, 1)));
    QVERIFY(hub->logVendEvent(StatisticsFixture::paidVend(sold, 150, 2)));
    // Built as a paid vend without a price and then turned into a free one, so that it differs in
    // its type.
    Statistics::VendEvent free = StatisticsFixture::paidVend(beverages.at(1), 0, 1);
    free.vendType = Statistics::VendFree;
    QVERIFY(hub->logVendEvent(free));
    // Two paid vends at 150 give a count of 2 and a value of 300.
    QCOMPARE(sold->evadtsValue(QStringLiteral("PA201")), QStringLiteral("2"));
    QCOMPARE(sold->evadtsValue(QStringLiteral("PA202")), QStringLiteral("300"));
    // The free vend must not appear among the paid ones: it leaves PA201 at 0 and raises PA403 to
    // 1.
    QCOMPARE(beverages.at(1)->evadtsValue(QStringLiteral("PA201")), QStringLiteral("0"));
    QCOMPARE(beverages.at(1)->evadtsValue(QStringLiteral("PA403")), QStringLiteral("1"));
    // 2 paid and 1 free vend make 3 in all, and the most for one beverage is 2.
    QCOMPARE(machine->totalErogationCount(), 3);
    QCOMPARE(machine->maxErogationCount(), 2);
    // The counters since the last reset go back to 0, those since initialisation stay.
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, true, false));
    // The totals are built from the counters since the last reset, so they drop to 0 while PA201
    // keeps its 2.
    QCOMPARE(machine->totalErogationCount(), 0);
    QCOMPARE(sold->evadtsValue(QStringLiteral("PA203")), QStringLiteral("0"));
    QCOMPARE(sold->evadtsValue(QStringLiteral("PA201")), QStringLiteral("2"));
    // The full clearing also leaves the shared machine without sales for whatever runs next.
    QVERIFY(hub->clearEvadtsStatistics(Statistics::ResetAll, false, false));
    QCOMPARE(sold->evadtsValue(QStringLiteral("PA201")), QStringLiteral("0"));
}

// Opens a file whose vends table has no price columns. The update run on opening has to add them
// and keep the recorded row.
void TestStatisticsHub::beveragesVendsUpdate()
{
    QTemporaryDir dir;
    QString const file = dir.filePath(QStringLiteral("machine.sqlite"));
    MachineDatabase *database = m_fixture->machine()->machineDatabase();
    // Closed before the copy is taken, so that the file is complete on disk and not in the middle
    // of a write.
    database->close();
    QVERIFY(QFile::copy(m_fixture->file, file));
    QVERIFY(database->open(m_fixture->file, AbstractDatabase::MustExist));
    // Works on the copy through a connection of its own: the present table is replaced by the
    // older form with one row in it. The fixture's file stays as it is.
    QCOMPARE(runOnFile(file,
                 { QStringLiteral("DROP TABLE Evadts_Beverages_Vends"),
                     QStringLiteral("CREATE TABLE Evadts_Beverages_Vends (Id INTEGER NOT NULL, Resettable INTEGER NOT "
                                    "NULL, PaymentDevice TEXT NOT NULL, PriceListNumber INTEGER NOT NULL, Count "
                                    "INTEGER NOT NULL DEFAULT 0)"),
                     QStringLiteral("INSERT INTO Evadts_Beverages_Vends VALUES (5, 1, 'CA', 2, 17)") }),
        QStringList());
    database->close();
    QVERIFY(database->open(file, AbstractDatabase::MustExist));
    // The five old values come through unchanged, 17 vends included, and the two added columns
    // read 0 and not NULL.
    QCOMPARE(runOnFile(file, {},
                 QStringLiteral("SELECT Id, Resettable, PaymentDevice, PriceListNumber, Count, Price, "
                                "Value FROM Evadts_Beverages_Vends")),
        QStringList { "5|1|CA|2|17|0|0" });
    database->close();
    // The machine goes back to its own file before the temporary folder, and the copy in it, is
    // removed at the end of the function.
    QVERIFY(database->open(m_fixture->file, AbstractDatabase::MustExist));
}

// Supplies a main() with a QCoreApplication, whose event loop the waiting checks above depend on.
QTEST_GUILESS_MAIN(TestStatisticsHub)
#include "tst_statisticshub.moc"
