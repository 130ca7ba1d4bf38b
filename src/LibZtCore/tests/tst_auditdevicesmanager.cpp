/*
 * Checks how AuditDevicesManager shares one serial line between a slave protocol, which serves a
 * terminal, and a master protocol, which sends telemetry events. The line is a pseudo-terminal
 * pair: the manager opens the first end, and the second stays silent or is given to an external
 * terminal process. Tests set the link up through configure(), then emit protocol signals or queue
 * events and look at which protocol holds the line, what is relayed and what is logged. The
 * manager and the pair are new for every test, while the statistics fixture is shared. After a
 * master session, successful or not, the line has to be back with the slave.
 */
#include "DdcmpPtyLink.h"
#include "LogCatcher.h"
#include "PtyPair.h"
#include "StatisticsFixture.h"

#include "LogLevel.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/StatsAuditSettings.h"
#include "ddcmp/DdcmpProtocol.h"
#include "dexucs/DexucsProtocol.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/Statistics.h"
#include "uart/AuditUartInterface.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// Factor for the delays that go through TimerScale, so that retries and protocol timeouts pass
// quickly: a delay of 10 s becomes 100 ms.
constexpr double kScale = 0.01;

// The smallest event the queue tests need: a name that tells one event from another.
// sessionSuccess() builds a fuller one, because there the written record is examined.
QVariantMap telemetryEvent(QString const &name) { return { { QStringLiteral("Name"), name } }; }

} // namespace

// Qt Test runs init() and cleanup() around each row of a data-driven test, so rows share neither
// line nor manager. What does carry over is the fixture and whatever a test stores in it, such as
// the codes in adoptedCodes().
class TestAuditDevicesManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void initFromSettings_data();
    void initFromSettings();
    void disabledClosesLine();
    void invalidRole();
    void wiring();
    void telemetryRefused_data();
    void telemetryRefused();
    void telemetryIdle();
    void telemetryQueueLimit();
    void sessionFailureRetry();
    void sessionSuccess();
    void adoptedCodes();
    void customReportDone();

private:
    // Both helpers go through m_manager at each call, so they may be used only between init() and
    // cleanup().
    AuditDevicesManager *manager() const { return m_manager.get(); }
    AbstractAuditUartInterface *line() const { return manager()->auditInterface(); }
    // Settings of the audit link on the pseudo-terminal's first end.
    bool configure(AbstractAuditProtocol::AuditProtocol protocol, int mode, int baudrate = 9600);

    // Destroyed in reverse order: the manager first, then the pair that its port belongs to, and
    // the fixture last.
    std::unique_ptr<StatisticsFixture> m_fixture;
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<AuditDevicesManager> m_manager;
};

void TestAuditDevicesManager::initTestCase()
{
    EncryptedMachine.set(false);
    // A skip in initTestCase() skips all the tests of the class. The fixture is then not created,
    // and resetting the null pointer in cleanupTestCase() does nothing.
    if (!PtyPair::socatAvailable())
        QSKIP("socat is needed for the audit line");
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
}

void TestAuditDevicesManager::init()
{
    // The factor is set before the manager is built, so that delays fixed during its construction
    // are scaled too.
    TimerScale::setFactor(kScale);
    m_pty = std::make_unique<PtyPair>();
    QVERIFY2(m_pty->start(), qPrintable(m_pty->error()));
    m_manager = std::make_unique<AuditDevicesManager>();
}

void TestAuditDevicesManager::cleanup()
{
    // The manager goes first, so it lets go of the port while the pseudo-terminal still exists.
    // The factor is global and is put back to 1 for code that runs after the test.
    m_manager.reset();
    m_pty.reset();
    TimerScale::setFactor(1);
}

void TestAuditDevicesManager::cleanupTestCase() { m_fixture.reset(); }

bool TestAuditDevicesManager::configure(AbstractAuditProtocol::AuditProtocol protocol, int mode, int baudrate)
{
    // The setters only prepare the settings; initFromSettings() builds the protocols and opens or
    // closes the line from them. Its result is handed on because some tests expect it to be false.
    AuditDevicesManager *audit = manager();
    audit->setAuditProtocol(protocol);
    // The mode arrives as a plain number so that a test can also pass one outside the valid modes,
    // as disabledClosesLine() does with 3.
    audit->setEvadtsMode(AbstractAuditProtocol::EvadtsMode(mode));
    audit->setBaudrate(baudrate);
    // With the pair removed, the name points to a file that does not exist, so the port cannot
    // open. A test gets a closed line by resetting m_pty before it calls configure().
    audit->setPortName(m_pty ? m_pty->first() : m_fixture->file + QStringLiteral(".missing"));
    return audit->initFromSettings();
}

void TestAuditDevicesManager::initFromSettings_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slave");
    QTest::addColumn<int>("master");
    QTest::addColumn<bool>("irda");
    // The rows show that a master exists in mode 2 only, with the same protocol type as the slave:
    // types 2 and 3 give masters 2 and 3, while modes 0 and 1 give 0, which stands for none.
    QTest::newRow("DDCMP, cable") << 1 << 0 << 1 << 0 << false;
    QTest::newRow("DEX/UCS, infrared") << 3 << 1 << 3 << 0 << true;
    QTest::newRow("enhanced DDCMP, telemetry") << 2 << 2 << 2 << 2 << false;
    QTest::newRow("DEX/UCS, telemetry") << 3 << 2 << 3 << 3 << false;
}

void TestAuditDevicesManager::initFromSettings()
{
    QFETCH(int, protocol);
    QFETCH(int, mode);
    QFETCH(int, slave);
    QFETCH(int, master);
    QFETCH(bool, irda);
    AuditDevicesManager *audit = manager();
    // Set before configure(), because the options reach the protocols when these are built. The
    // two codes differ, and the select flag is off while the date option is on, so options that
    // were swapped on the way would show up below.
    audit->setPasscode(0x1234);
    audit->setSecucode(0x4321);
    audit->setLimitBlockSize(true);
    audit->setExtendAckTimeout(true);
    audit->setSynchronizeDate(true);
    audit->setUseSelectFlag(0);
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocol(protocol), mode, 19200));
    QCOMPARE(int(audit->slaveProtocolType()), slave);
    QCOMPARE(int(audit->masterProtocolType()), master);
    QVERIFY(audit->protocol(AuditDevicesManager::Slave));
    QVERIFY(!audit->protocol(AuditDevicesManager::Slave)->isMaster());
    if (master)
        QVERIFY(audit->protocol(AuditDevicesManager::Master)->isMaster());
    // The slave holds the line after initialisation, even in the rows where a master was built as
    // well.
    QCOMPARE(audit->activeProtocol(), audit->protocol(AuditDevicesManager::Slave));
    // 19200 is not the default rate of configure(), so a rate that was not passed on would be
    // noticed.
    QCOMPARE(audit->protocol(AuditDevicesManager::Slave)->defaultBaudrate(), 19200);
    // The line is opened on the port at the configured rate, in the configured mode.
    QCOMPARE(line()->portName(), m_pty->first());
    QCOMPARE(line()->uartBaudrate(), 19200);
    QCOMPARE(line()->isIrdaEnabled(), irda);
    // A pseudo-terminal has no RTS line to switch the infrared converter: the line closes on that error.
    QCOMPARE(line()->isOpen(), !irda);
    QCOMPARE(line()->isReceptionStarted(), !irda);
    // The DDCMP options come from the manager.
    if (DdcmpProtocol *ddcmp = audit->ddcmpProtocol(AuditDevicesManager::Slave)) {
        // Plain and enhanced DDCMP share one class and differ by this flag. For DEX/UCS
        // ddcmpProtocol() returns null, and the other branch checks the class instead.
        QCOMPARE(ddcmp->isEddcmpEnabled(), protocol == AbstractAuditProtocol::AuditProtocolEddcmp);
        QCOMPARE(ddcmp->m_passCode, quint16(0x1234));
        QCOMPARE(ddcmp->m_secuCode, quint16(0x4321));
        QVERIFY(!ddcmp->m_useSelectFlag);
        QVERIFY(ddcmp->m_synchronizeDate);
    } else {
        QVERIFY(qobject_cast<DexucsProtocol *>(audit->protocol(AuditDevicesManager::Slave)));
    }

    // Initialising again builds new protocols over the same line.
    QPointer<AbstractAuditProtocol> const previous = audit->protocol(AuditDevicesManager::Slave);
    // The QPointer turning null shows that the former slave protocol is already deleted when
    // initFromSettings() returns. Pointers to protocols must therefore not be kept across an
    // initialisation.
    QVERIFY(audit->initFromSettings());
    QVERIFY(previous.isNull());
    QVERIFY(audit->protocol(AuditDevicesManager::Slave));
}

void TestAuditDevicesManager::disabledClosesLine()
{
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDdcmp, 0, 9600));
    QVERIFY(line()->isOpen());
    // Watched only after the line was opened, so the single change recorded below comes from the
    // closing.
    QSignalSpy rates(line(), &AbstractAuditUartInterface::notifyBaudrateChange);
    // Disabling is a valid setting and not a failure: the call succeeds, both roles are empty and
    // the line is closed.
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDisabled, 0, 9600));
    QCOMPARE(int(manager()->slaveProtocolType()), 0);
    QCOMPARE(manager()->protocol(AuditDevicesManager::Slave), nullptr);
    QCOMPARE(manager()->protocol(AuditDevicesManager::Master), nullptr);
    QCOMPARE(manager()->activeProtocol(), nullptr);
    // Closed at the rate a closed line keeps.
    QVERIFY(!line()->isOpen());
    QVERIFY(!line()->isReceptionStarted());
    QCOMPARE(rates.size(), 1);
    QCOMPARE(rates.at(0).at(0).toInt(), 115200);

    // An invalid mode is refused and leaves nothing active.
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDdcmp, 0, 9600));
    LogCatcher log;
    // Mode 3 makes initFromSettings() return false with no active protocol. The slave object
    // exists all the same, so its presence does not prove that the link is in use.
    QVERIFY(!configure(AbstractAuditProtocol::AuditProtocolDdcmp, 3, 9600));
    QVERIFY(log.contains(
        QStringLiteral("bool AuditDevicesManager::initFromSettings() Invalid evadts mode !"), LogLevel::Error));
    QCOMPARE(manager()->activeProtocol(), nullptr);
    QVERIFY(manager()->protocol(AuditDevicesManager::Slave));
}

void TestAuditDevicesManager::invalidRole()
{
    LogCatcher log;
    // The value 2 matches neither role, and that is refused with a warning.
    QVERIFY(!manager()->initProtocol(AbstractAuditProtocol::AuditProtocolDdcmp, AuditDevicesManager::SlaveOrMaster(2)));
    QVERIFY(log.contains(QStringLiteral("Invalid slaveOrMaster !"), LogLevel::Warning));
    // Types out of range leave the role empty, successfully.
    QVERIFY(manager()->initProtocol(AbstractAuditProtocol::AuditProtocol(4), AuditDevicesManager::Slave));
    QCOMPARE(manager()->protocol(AuditDevicesManager::Slave), nullptr);
}

void TestAuditDevicesManager::wiring()
{
    // Mode 2 is needed here because it builds both a slave and a master, between which the line
    // can change hands.
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDdcmp, 2));
    AuditDevicesManager *audit = manager();
    AbstractAuditProtocol *slave = audit->protocol(AuditDevicesManager::Slave);
    AbstractAuditProtocol *master = audit->protocol(AuditDevicesManager::Master);
    // Connecting a wired protocol again adds nothing: each relay arrives once.
    audit->connectProtocol(slave, line());
    audit->connectProtocol(nullptr, line());
    QSignalSpy started(audit, &AuditDevicesManager::startReceivingEvadtsFile);
    QSignalSpy buffers(audit, &AuditDevicesManager::receivedEvadtsBuffer);
    QSignalSpy finished(audit, &AuditDevicesManager::finishedReceivingEvadtsFile);
    QSignalSpy done(audit, &AuditDevicesManager::transmitAuditReportDone);
    QSignalSpy rates(line(), &AbstractAuditUartInterface::notifyBaudrateChange);
    // The signals are emitted directly on the protocol, so no bytes have to cross the line. The
    // relays arrive within the emit, which is why the counts are compared without waiting.
    emit slave->startReceivingEvadtsFile(64);
    emit slave->receivedEvadtsBuffer("DXS*");
    emit slave->finishedReceivingEvadtsFile();
    emit slave->transmitAuditReportDone(QDateTime::currentDateTime(), QStringLiteral("1234"));
    emit slave->baudrateChangeRequired(38400);
    QCOMPARE(started.size(), 1);
    QCOMPARE(started.at(0).at(0).toInt(), 64);
    QCOMPARE(buffers.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(1).toString(), QStringLiteral("1234"));
    // The required rate goes through to the line itself: opened at the default 9600, it now runs
    // at 38400.
    QCOMPARE(line()->uartBaudrate(), 38400);
    // The master is not wired while the slave holds the line.
    emit master->startReceivingEvadtsFile(1);
    QCOMPARE(started.size(), 1);

    // The master takes the line: now only its signals pass.
    audit->setActiveProtocol(AuditDevicesManager::Master);
    QCOMPARE(audit->activeProtocol(), master);
    emit slave->startReceivingEvadtsFile(2);
    emit master->startReceivingEvadtsFile(3);
    QCOMPARE(started.size(), 2);
    QCOMPARE(started.at(1).at(0).toInt(), 3);

    // The end of a master session gives the line back to the slave; a slave's end of session is not listened to.
    LogCatcher log;
    emit master->transmitTelemetryEventDone(true);
    QCOMPARE(audit->activeProtocol(), slave);
    QVERIFY(log.contains(QStringLiteral("Telemetry events transmitted with success"), LogLevel::Info));
    // Cleared because the message from the master's session would otherwise be found again and
    // hide what the slave's signal does.
    log.clear();
    emit slave->transmitTelemetryEventDone(true);
    QVERIFY(!log.contains(QStringLiteral("Telemetry events transmitted")));

    // Unwired, nothing passes.
    audit->disconnectProtocol(slave, line());
    emit slave->startReceivingEvadtsFile(4);
    QCOMPARE(started.size(), 2);
    Q_UNUSED(rates)
}

void TestAuditDevicesManager::telemetryRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("warning");
    // Each row takes away one condition for sending: a free slave, an open line or a master. The
    // others are left as they should be, so the expected warning names the one that is missing.
    QTest::newRow("slave busy") << 2 << true << true << "transmitTelemetryEvent: Not sending, ddcmp is active !";
    QTest::newRow("line closed") << 2 << false << false
                                 << "transmitTelemetryEvent: Not sending, uart interface is not opened !";
    QTest::newRow("no master") << 0 << true << false
                               << "transmitTelemetryEvent: Not sending, no master protocol is set !";
}

void TestAuditDevicesManager::telemetryRefused()
{
    QFETCH(int, mode);
    QFETCH(bool, open);
    QFETCH(bool, busy);
    QFETCH(QString, warning);
    AuditDevicesManager *audit = manager();
    if (!open)
        m_pty.reset();
    LogCatcher log;
    // The result is not checked, as one of the rows has no port to open; what matters is the state
    // of the line afterwards.
    configure(AbstractAuditProtocol::AuditProtocolDdcmp, mode);
    if (!open)
        QVERIFY(!line()->isOpen());
    if (busy)
        audit->ddcmpProtocol(AuditDevicesManager::Slave)->setState(Ddcmp::StateSlaveWaitCommand);
    log.clear();
    audit->addTelemetryEvent(telemetryEvent(QStringLiteral("FIRST")));
    QCOMPARE(log.count(warning, LogLevel::Warning), 1);
    // The refused event stays in the queue with a transmission pending. This is what keeps the
    // second event from making an attempt, and so a warning, of its own.
    QVERIFY(audit->isTransmissionPending());
    // A second event only waits for the retry of the first.
    audit->addTelemetryEvent(telemetryEvent(QStringLiteral("SECOND")));
    QCOMPARE(log.count(warning, LogLevel::Warning), 1);
    QCOMPARE(audit->telemetryEvents().size(), 2);
    QCOMPARE(audit->telemetryEvents().first(), telemetryEvent(QStringLiteral("FIRST")));
    // The retry tries the first one again, without a signature in the line.
    QTRY_COMPARE(log.count(warning, LogLevel::Warning), 2);
    // A failed retry does not use up the event: both are still queued after the second warning.
    QCOMPARE(audit->telemetryEvents().size(), 2);
    QVERIFY(!log.messages().filter(warning).first().contains(QStringLiteral("AuditDevicesManager")));
}

void TestAuditDevicesManager::telemetryIdle()
{
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDdcmp, 2));
    AuditDevicesManager *audit = manager();
    AbstractAuditProtocol *master = audit->protocol(AuditDevicesManager::Master);
    // Three events while everything is idle go to the master at once, which takes the line.
    for (char const *name : { "A", "B", "C" })
        audit->addTelemetryEvent(telemetryEvent(QLatin1String(name)));
    // The events have left the manager's own queue and belong to the master now.
    QVERIFY(audit->telemetryEvents().isEmpty());
    QVERIFY(!audit->isTransmissionPending());
    QCOMPARE(audit->activeProtocol(), master);
    // Either side of the condition will do: the session may have begun already, or the events may
    // still wait in the master's queue.
    QVERIFY(master->isSessionInProgress() || !master->eventsQueue().isEmpty());
}

void TestAuditDevicesManager::telemetryQueueLimit()
{
    // Without a port no event can be sent, so they pile up in the queue and the limit comes into
    // play.
    m_pty.reset();
    AuditDevicesManager *audit = manager();
    configure(AbstractAuditProtocol::AuditProtocolDdcmp, 2);
    audit->setTelemetryQueueLimit(3);
    LogCatcher log;
    // Six events with a limit of 3: 0, 1 and 2 are dropped in turn, and 3, 4 and 5 remain. The
    // three drops share one warning.
    for (int i = 0; i < 6; ++i)
        audit->addTelemetryEvent(telemetryEvent(QString::number(i)));
    // The oldest go, with one warning for the burst.
    QCOMPARE(audit->telemetryEvents(),
        (QList<QVariantMap> { telemetryEvent(QStringLiteral("3")), telemetryEvent(QStringLiteral("4")), telemetryEvent(QStringLiteral("5")) }));
    QCOMPARE(log.count(QStringLiteral("Telemetry queue full"), LogLevel::Warning), 1);
}

void TestAuditDevicesManager::sessionFailureRetry()
{
    // Nobody answers the master: its session fails, the slave gets the line back and the retry waits for it.
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDdcmp, 2));
    AuditDevicesManager *audit = manager();
    AbstractAuditProtocol *slave = audit->protocol(AuditDevicesManager::Slave);
    AbstractAuditProtocol *master = audit->protocol(AuditDevicesManager::Master);
    // Watches the master itself, since the end of its session is what makes the manager give the
    // line back.
    QSignalSpy done(master, &AbstractAuditProtocol::transmitTelemetryEventDone);
    LogCatcher log;
    audit->addTelemetryEvent(telemetryEvent(QStringLiteral("DOOR")));
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QCOMPARE(audit->activeProtocol(), slave);
    QVERIFY(log.contains(QStringLiteral("Failure while transmitting telemetry events"), LogLevel::Warning));
    // A terminal now keeps the slave busy: the retry is postponed, again and again.
    audit->ddcmpProtocol(AuditDevicesManager::Slave)->setState(Ddcmp::StateSlaveWaitCommand);
    QTRY_VERIFY(log.count(QStringLiteral("transmitTelemetryEvent: Not sending, slave is active !"), LogLevel::Warning)
        >= 2);
    QVERIFY(!log.contains(QStringLiteral("Re-sending pending events in the queue")));
    // Waiting for a first start counts as idle, so the next retry goes out and the master takes
    // the line again. That session finds no answer either, and the slave gets the line back a
    // second time.
    audit->ddcmpProtocol(AuditDevicesManager::Slave)->setState(Ddcmp::StateSlaveWaitFirstStart);
    QTRY_VERIFY(log.contains(QStringLiteral("Re-sending pending events in the queue"), LogLevel::Info));
    QCOMPARE(audit->activeProtocol(), master);
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 30000);
    QCOMPARE(audit->activeProtocol(), slave);
}

void TestAuditDevicesManager::sessionSuccess()
{
    // A telemetry unit on the other end takes the master's session.
    QTemporaryDir dir;
    QString const out = dir.filePath(QStringLiteral("events.txt"));
    QProcess unit;
    // The unit is started on the second end in the role of slave, since the manager's side acts as
    // master. Interpreter and script come from macros defined by the build.
    unit.start(QStringLiteral(ZT_EVADTS_PYTHON),
        { QStringLiteral(ZT_DDCMP_TERMINAL), m_pty->second(), QStringLiteral("slave"), QStringLiteral("--out"), out,
            QStringLiteral("--idle"), QStringLiteral("2") });
    QVERIFY(unit.waitForStarted(10000));
    QByteArray errors;
    // The output is collected across calls because "ready" may arrive split over two reads.
    // Waiting for it keeps the master from starting before anyone listens.
    auto const listening = [&] {
        errors += unit.readAllStandardError();
        return errors.contains("ready");
    };
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 30000);
    // The unit is a separate process that runs in real time, so scaled timeouts on this side could
    // expire before it answers. The factor is changed before configure() builds the protocols.
    TimerScale::setFactor(1);
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDdcmp, 2));
    AuditDevicesManager *audit = manager();
    AbstractAuditProtocol *master = audit->protocol(AuditDevicesManager::Master);
    QSignalSpy done(master, &AbstractAuditProtocol::transmitTelemetryEventDone);
    LogCatcher log;
    audit->addTelemetryEvent({ { QStringLiteral("Name"), QStringLiteral("DOOR") },
        { QStringLiteral("Date"), QStringLiteral("20240101") }, { QStringLiteral("Activity"), 1 } });
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QCOMPARE(audit->activeProtocol(), audit->protocol(AuditDevicesManager::Slave));
    QVERIFY(log.contains(QStringLiteral("Telemetry events transmitted with success"), LogLevel::Info));
    // The result and the file are read after the process has ended, when both are complete.
    QTRY_VERIFY_WITH_TIMEOUT(unit.state() == QProcess::NotRunning, 60000);
    QJsonObject const result = parseDdcmpResult(unit.readAllStandardOutput());
    QVERIFY2(result.value(QStringLiteral("ok")).toBool(), qPrintable(result.value(QStringLiteral("error")).toString()));
    QJsonArray const sessions = result.value(QStringLiteral("sessions")).toArray();
    // One session with one event: it was delivered at the first attempt and not sent twice.
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(sessions.at(0).toObject().value(QStringLiteral("events")).toArray().size(), 1);
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("EA1*DOOR*20240101"));
}

void TestAuditDevicesManager::adoptedCodes()
{
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDdcmp, 2));
    AuditDevicesManager *audit = manager();
    Statistics *hub = m_fixture->hub();
    DdcmpProtocol *slave = audit->ddcmpProtocol(AuditDevicesManager::Slave);
    DdcmpProtocol *master = audit->ddcmpProtocol(AuditDevicesManager::Master);
    // Only the slave's adopted codes count.
    emit master->passAndSecuCodesChanged(7, 8);
    QVERIFY(hub->passcode() != 7);
    LogCatcher log;
    emit slave->passAndSecuCodesChanged(4711, 815);
    // The codes are adopted in two places, the running statistics and the stored settings, and
    // both must agree.
    QCOMPARE(hub->passcode(), 4711);
    QCOMPARE(hub->secucode(), 815);
    QCOMPARE(m_fixture->configuration()->statsAuditSettings()->passCode, 4711);
    QCOMPARE(m_fixture->configuration()->statsAuditSettings()->securityCode, 815);
    // Saved without building the protocols again, and no line tells the codes.
    QCOMPARE(audit->ddcmpProtocol(AuditDevicesManager::Slave), slave);
    QVERIFY(log.contains(QStringLiteral("New DDCMP access codes"), LogLevel::Info));
    // The change is announced, but its values are kept out of the log. Every captured message is
    // searched for the digits of both codes.
    for (QString const &message : log.messages()) {
        QVERIFY2(!message.contains(QStringLiteral("4711")), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("815")), qPrintable(message));
    }
}

void TestAuditDevicesManager::customReportDone()
{
    QVERIFY(configure(AbstractAuditProtocol::AuditProtocolDdcmp, 2));
    AuditDevicesManager *audit = manager();
    AbstractAuditProtocol *master = audit->protocol(AuditDevicesManager::Master);
    // The master has to hold the line first: while it is inactive its signals are not wired to the
    // manager.
    audit->setActiveProtocol(AuditDevicesManager::Master);
    QSignalSpy done(audit, &AuditDevicesManager::transmitEvadtsReportDone);
    LogCatcher log;
    // The manager passes this on under another name, transmitEvadtsReportDone, with the result
    // unchanged. A failed report returns the line to the slave too, so a false result cannot leave
    // the master holding it.
    emit master->transmitCustomReportDone(false);
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), false);
    QCOMPARE(audit->activeProtocol(), audit->protocol(AuditDevicesManager::Slave));
    QVERIFY(log.contains(QStringLiteral("void AuditDevicesManager::onTransmitEvadtsReportDone(bool)"), LogLevel::Info));
}

QTEST_GUILESS_MAIN(TestAuditDevicesManager)
#include "tst_auditdevicesmanager.moc"
