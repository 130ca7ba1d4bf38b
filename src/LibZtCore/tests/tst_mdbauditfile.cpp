#include "LogCatcher.h"
#include "ReceiverCount.h"
#include "ReportChecker.h"
#include "ScriptedPayment.h"
#include "ScriptedProtocols.h"
#include "StatisticsFixture.h"
#include "TestCoreEnvironment.h"

#include "AbstractEvadts.h"
#include "HardwareInterface.h"
#include "LogLevel.h"
#include "coreenvironment/CoreEnvironment.h"
#include "devices/EmptyMachineInterface.h"
#include "envvar/EnvVars.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/PaymentCreator.h"
#include "payment/devices/AuditDevice.h"
#include "product/Product.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/MdbDevice.h"
#include "statistics/Statistics.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

// One step the protocol was handed: "last length data".
struct Step
{
    bool last = false;
    int length = 0;
    QString data;
};

QList<Step> steps(QStringList const &calls)
{
    QList<Step> parsed;
    for (QString const &call : calls) {
        int const first = call.indexOf(QLatin1Char(' '));
        int const second = call.indexOf(QLatin1Char(' '), first + 1);
        Step step;
        step.last = call.left(first) == QLatin1String("1");
        step.length = call.mid(first + 1, second - first - 1).toInt();
        step.data = call.mid(second + 1);
        parsed.append(step);
    }
    return parsed;
}

} // namespace

// The machine's MDB audit device serving the payment's audit peripheral: the payment object with its protocols
// thread, a scripted MDB audit protocol from the creator's test factory, the machine's hub over a real file.
class TestMdbAuditFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void wholeReportInSteps();
    void secondRequestRefused();
    void lockedReportAnsweredEmpty();
    void bufferLeftSetAnsweredEmpty();
    void noReportObjectAnsweredEmpty();

private:
    Payment *payment() const { return gCoreEnv->payment(); }
    MdbDevice *device() const { return m_fixture->machine()->mdbDevice(); }
    // Asks for the file from the protocol's thread, as the peripheral's file transport does.
    void askForFile(int times = 1) const;
    // The steps handed over since the last mark.
    QList<Step> handedSteps() const { return steps(m_audit->log.calls().mid(m_mark)); }
    // Forgets the steps handed over so far.
    void mark() { m_mark = m_audit->log.calls().size(); }
    // Waits for the last step of a read-out, then for anything that might follow it.
    void waitForLastStep(QList<Step> *handed) const;
    // Asks for the file once; the protocol is handed one terminated step of no byte.
    void askForEmptyAnswer() const;
    // The text of the device's report object, as the last read-out left it.
    QString reportText() const;
    void verifyWholeReport(QList<Step> const &handed);

    std::unique_ptr<StatisticsFixture> m_fixture;
    ScriptedAuditProtocol *m_audit = nullptr;
    int m_mark = 0;
    ReportChecker m_checker;
};

void TestMdbAuditFile::initTestCase()
{
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
    PaymentCreator::setProtocolFactory(Payment::ProtocolTypeMdbAudit,
        [](AbstractPaymentDevice *device) { return new ScriptedAuditProtocol(*static_cast<AuditDevice *>(device)); });
    QVERIFY(payment()->setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbAudit, 0));
    for (Payment::PaymentDeviceChain const &chain : payment()->chains()) {
        if (chain.protocol->protocolType() == Payment::ProtocolTypeMdbAudit)
            m_audit = static_cast<ScriptedAuditProtocol *>(chain.protocol);
    }
    QVERIFY(m_audit);
    QVERIFY(m_audit->thread() != thread());
    // Something to report: vends and an event recorded by the hub.
    Statistics *hub = m_fixture->hub();
    QList<Product *> const products = m_fixture->configuration()->products();
    QVERIFY(!products.isEmpty());
    for (int vend = 0; vend < 12; ++vend)
        QVERIFY(hub->logVendEvent(StatisticsFixture::paidVend(products.at(vend % products.size()), 50 + vend, 1)));
    Statistics::TelemetryEvent event;
    event.name = QStringLiteral("DOOR");
    QVERIFY(hub->logTelemetryEvent(event));
}

void TestMdbAuditFile::cleanupTestCase()
{
    QString output;
    QVERIFY2(m_checker.count() > 0, "no report collected");
    QVERIFY2(m_checker.check(&output), qPrintable(output));
    for (AbstractPaymentDevice *device : payment()->devices())
        device->setOperational(false);
    m_fixture.reset();
    PaymentCreator::resetProtocolFactories();
}

void TestMdbAuditFile::init()
{
    if (m_audit)
        mark();
}

void TestMdbAuditFile::askForFile(int times) const
{
    ScriptedAuditProtocol *audit = m_audit;
    ScriptedPayment::onThreadOf(audit, [audit, times] {
        for (int request = 0; request < times; ++request)
            audit->askForFile();
    });
}

void TestMdbAuditFile::askForEmptyAnswer() const
{
    askForFile();
    QList<Step> handed;
    waitForLastStep(&handed);
    QCOMPARE(handed.size(), 1);
    QVERIFY(handed.first().last);
    QCOMPARE(handed.first().length, 0);
}

void TestMdbAuditFile::waitForLastStep(QList<Step> *handed) const
{
    QTRY_VERIFY_WITH_TIMEOUT(!handedSteps().isEmpty() && handedSteps().last().last, 30000);
    // Nothing more comes.
    ScriptedPayment::onThreadOf(m_audit, [] {});
    QCoreApplication::processEvents();
    ScriptedPayment::onThreadOf(m_audit, [] {});
    *handed = handedSteps();
}

QString TestMdbAuditFile::reportText() const
{
    AbstractEvadts *evadts = device()->evadts();
    if (!evadts)
        return QString();
    evadts->lockSafeString();
    QString const text = evadts->safeString();
    evadts->unlockSafeString();
    return text;
}

void TestMdbAuditFile::verifyWholeReport(QList<Step> const &handed)
{
    QVERIFY(handed.size() > 2);
    QString joined;
    for (int index = 0; index < handed.size(); ++index) {
        Step const &step = handed.at(index);
        QCOMPARE(step.length, step.data.size());
        QCOMPARE(step.last, index == handed.size() - 1);
        int const blocksBefore = joined.size() / MdbDevice::kChunkSize;
        joined += step.data;
        // Each step but the last comes when at least one more MDB block of 31 bytes is ready, and brings the
        // bytes beyond those already handed over.
        if (!step.last)
            QVERIFY2(joined.size() / MdbDevice::kChunkSize > blocksBefore, qPrintable(QString::number(index)));
    }
    QString const text = reportText();
    QVERIFY(text.startsWith(QStringLiteral("DXS*")));
    QCOMPARE(joined, text);
    QVERIFY(!m_audit->blockOnOtherThread);
    m_checker.add(QStringLiteral("mdb-%1").arg(QTest::currentTestFunction()), joined.toLatin1());
}

// One request: the whole report in order, on the protocol's thread; the device ends without buffer, with its
// report object unlocked on the hub's EVA-DTS thread, and the payment waits for nobody.
void TestMdbAuditFile::wholeReportInSteps()
{
    // The audit devices manager's device, the one receiver of the payment's requests.
    QCOMPARE(device(), m_fixture->hub()->auditsDeviceManager()->mdbDevice());
    QVERIFY(!device()->parent());
    QCOMPARE(ReceiverCount::of(payment(), SIGNAL(evadtsFileRequested())), 1);
    QCOMPARE(device()->deviceName(), QStringLiteral("Mdb"));
    QSignalSpy requested(payment(), &Payment::evadtsFileRequested);
    LogCatcher log;
    askForFile();
    QList<Step> handed;
    waitForLastStep(&handed);
    QCOMPARE(requested.size(), 1);
    verifyWholeReport(handed);
    QVERIFY(device()->evadts());
    QCOMPARE(device()->evadts()->thread(), m_fixture->hub()->evadtsThread());
    QCOMPARE(device()->evadts()->owner(), nullptr);
    QCOMPARE(device()->dataBuffer(), nullptr);
    QCOMPARE(device()->dataLen(), 0);
    QVERIFY(!payment()->evadtsFileRequestPending());
    QVERIFY2(!log.contains(QString(), LogLevel::Warning) && !log.contains(QString(), LogLevel::Error),
        qPrintable(log.messages().join('\n')));

    // The next request reads the report again, with the same report object.
    AbstractEvadts *const kept = device()->evadts();
    mark();
    askForFile();
    QList<Step> again;
    waitForLastStep(&again);
    verifyWholeReport(again);
    QCOMPARE(device()->evadts(), kept);
}

// A second request while the first waits never reaches the device: the payment refuses it and the first is
// served once.
void TestMdbAuditFile::secondRequestRefused()
{
    QSignalSpy requested(payment(), &Payment::evadtsFileRequested);
    LogCatcher log;
    askForFile(2);
    QList<Step> handed;
    waitForLastStep(&handed);
    QCOMPARE(requested.size(), 1);
    QVERIFY(log.contains(QStringLiteral("void Payment::requestEvadtsFile(AbstractMdbProtocol*) Several payment "
                                        "protocols are requesting EVADTS file at the same time, this is not "
                                        "supported."),
        LogLevel::Error));
    verifyWholeReport(handed);
    QVERIFY(!payment()->evadtsFileRequestPending());
}

// While an audit protocol holds the report object, a request is answered at once with an empty last step and a
// Warning; the payment forgets the requester, and the next request, once the lock is given back, succeeds.
void TestMdbAuditFile::lockedReportAnsweredEmpty()
{
    askForFile();
    QList<Step> first;
    waitForLastStep(&first);
    mark();
    AbstractEvadts *evadts = device()->evadts();
    QVERIFY(evadts);
    QObject protocol;
    QVERIFY(evadts->lock(&protocol));
    {
        LogCatcher log;
        askForEmptyAnswer();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(log.contains(QStringLiteral("Failed locking evadts !"), LogLevel::Warning));
        QVERIFY(log.contains(QStringLiteral("void MdbDevice::onPaymentRequestEvadtsFile() Failed generating the "
                                            "report !"),
            LogLevel::Warning));
        QVERIFY(!payment()->evadtsFileRequestPending());
        QCOMPARE(device()->dataBuffer(), nullptr);
        QCOMPARE(evadts->owner(), &protocol);
    }
    QVERIFY(evadts->unlock(&protocol));
    mark();
    askForFile();
    QList<Step> again;
    waitForLastStep(&again);
    verifyWholeReport(again);
    QCOMPARE(device()->dataBuffer(), nullptr);
}

// A buffer the device still holds outside a read-out (an event report's here) makes the request fail the same
// way; the buffer goes with it, so the next request succeeds.
void TestMdbAuditFile::bufferLeftSetAnsweredEmpty()
{
    QVERIFY(device()->setupDataBufferFromEvent(QVariantMap { { QStringLiteral("Name"), QStringLiteral("DOOR") } }));
    QVERIFY(device()->dataBuffer());
    {
        LogCatcher log;
        askForEmptyAnswer();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(log.contains(QStringLiteral("data buffer is already set !"), LogLevel::Warning));
        QVERIFY(!payment()->evadtsFileRequestPending());
        QCOMPARE(device()->dataBuffer(), nullptr);
    }
    mark();
    askForFile();
    QList<Step> again;
    waitForLastStep(&again);
    verifyWholeReport(again);
    QCOMPARE(device()->dataBuffer(), nullptr);
}

// A device whose machine interface makes no report object answers the same way, at every request.
void TestMdbAuditFile::noReportObjectAnsweredEmpty()
{
    EmptyMachineInterface empty;
    MdbDevice standalone(&empty, nullptr);
    QVERIFY(QObject::disconnect(payment(), &Payment::evadtsFileRequested, device(), nullptr));
    connect(payment(), &Payment::evadtsFileRequested, &standalone, &MdbDevice::onPaymentRequestEvadtsFile,
        Qt::UniqueConnection);
    for (int request = 0; request < 2; ++request) {
        mark();
        LogCatcher log;
        askForEmptyAnswer();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(log.contains(QStringLiteral("Failed generating the report !"), LogLevel::Warning));
        QVERIFY(!payment()->evadtsFileRequestPending());
    }
    QCOMPARE(standalone.evadts(), nullptr);
    disconnect(payment(), &Payment::evadtsFileRequested, &standalone, nullptr);
    connect(
        payment(), SIGNAL(evadtsFileRequested()), device(), SLOT(onPaymentRequestEvadtsFile()), Qt::UniqueConnection);
}

QTEST_GUILESS_MAIN(TestMdbAuditFile)
#include "tst_mdbauditfile.moc"
