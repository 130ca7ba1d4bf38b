#include "PaidBeverageFixture.h"
#include "ProcNetTcp.h"

#include "Path.h"

#include "bridge/Bridge.h"
#include "bridge/payment/Tavlo.h"
#include "common/Manager.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/ExecutiveChangeGiverDevice.h"
#include "payment/hi/HiDeviceSimulator.h"
#include "payment/hi/HiManager.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/protocol/executive/PaymentProtocol_ExecutiveChangeGiver.h"
#include "payment/simulators/ExecutiveChangeGiverDeviceSimulator.h"
#include "userselection/UserSelectionManager.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
constexpr double Scale = 0.02;
constexpr int Wait = 20000;
constexpr int ItemNumber = 173;
} // namespace

// The console's answers to the mobile-payment device on the real line: the Executive changer simulator carries the
// Hi device, the machine sells on the simulated board, the console runs on the bridge.
class TestTestConsoleTavlo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void leavingTechnicalIntervention();
    void remoteSelectionDelivers();

private:
    Machine *machine() const { return m_fixture->machine(); }
    Payment *payment() const { return m_fixture->payment(); }
    // The Hi device's price table, or the last file it read from the machine, read on the line's thread.
    QByteArray hiDevice(bool prices) const;
    // The master gave the line back to the changer and the Hi manager has nothing under way.
    bool lineFree() const;
    bool enterState(int state) const;

    QTemporaryDir m_root;
    std::unique_ptr<PaidBeverageFixture> m_fixture;
    std::unique_ptr<bridge::Bridge> m_bridge;
    std::unique_ptr<connectivity::Manager> m_manager;
};

void TestTestConsoleTavlo::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The connectivity log goes below the temporary root.
    Path::instance()->init(m_root.filePath(QStringLiteral("app/bin")), QStringLiteral("default"), QString());
    qputenv("KIO_ENABLE_TEST_CONSOLE", "1");
    PaidBeverageFixture::startFastRun(Scale);
    m_fixture = std::make_unique<PaidBeverageFixture>();
    QVERIFY2(m_fixture->error().isEmpty(), qPrintable(m_fixture->error()));
    for (Product *product : m_fixture->configuration()->products())
        QVERIFY(product == m_fixture->beverage() || product->itemNumber() != ItemNumber);
    QVERIFY(m_fixture->beverage()->setItemNumber(ItemNumber));

    payment()->hiManager()->setEnabled(true);
    QVERIFY(payment()->setGeneralProtocol(Payment::GeneralProtocolExe));
    ExecutiveChangeGiverDevice *const executive = payment()->executiveChangeGiverDevice();
    QVERIFY(executive);
    QTRY_VERIFY_WITH_TIMEOUT(executive->operational(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(lineFree(), Wait);

    // The console's Tavlo part exists once the console listens.
    QString const taken = foreignListeners(5133);
    QVERIFY2(taken.isEmpty(), qPrintable(QStringLiteral("Port 5133 is taken: ") + taken));
    m_bridge = std::make_unique<bridge::Bridge>();
    m_manager = std::make_unique<connectivity::Manager>(*m_bridge, nullptr);
    QVERIFY2(
        listensInProcess(5133), qPrintable(QStringLiteral("The console did not listen: ") + foreignListeners(5133)));
}

void TestTestConsoleTavlo::cleanupTestCase()
{
    m_manager.reset();
    m_bridge.reset();
    m_fixture.reset();
    PaidBeverageFixture::endFastRun();
    qunsetenv("KIO_ENABLE_TEST_CONSOLE");
}

QByteArray TestTestConsoleTavlo::hiDevice(bool prices) const
{
    return m_fixture->onLine<QByteArray>([this, prices] {
        HiDeviceSimulator &device = m_fixture->router()->executiveChangeGiverDeviceSimulator()->hiDeviceSimulator();
        return prices ? device.pricesTable() : device.receivedFile();
    });
}

bool TestTestConsoleTavlo::lineFree() const
{
    PaymentProtocol_ExecutiveChangeGiver *const master = payment()->executiveChangeGiverProtocol();
    return master && payment()->hiManager()->state() == payment::hi::HiManager::Idle
        && Payment::callOnThreadOf<bool>(master,
            [master] { return master->state() != PaymentProtocol_ExecutiveChangeGiver::StateHiExtensionActive; });
}

bool TestTestConsoleTavlo::enterState(int state) const
{
    if (!machine()->cpuStateMachine()->setState(state, true))
        return false;
    return QTest::qWaitFor([this, state] { return machine()->state() == state; }, Wait);
}

void TestTestConsoleTavlo::leavingTechnicalIntervention()
{
    using FileType = kio::payment::Tavlo::FileType;
    using Hi = payment::hi::HiManager;
    bridge::payment::Tavlo tavlo(nullptr);
    // The files the console gives the line, those the device sent, and those the device read in full.
    QList<QPair<int, QByteArray>> staged;
    QList<QPair<int, QByteArray>> from;
    QList<QPair<int, QByteArray>> sent;
    connect(payment()->hiManager(), &Hi::fileToDevice, this, [&staged](Hi::FileType type, QByteArray const &data) {
        staged.append({ int(type), data });
    });
    connect(&tavlo, &kio::payment::Tavlo::fileFromDevice, this, [&from](FileType type, QByteArray const &data) {
        from.append({ int(type), data });
    });
    connect(&tavlo, &kio::payment::Tavlo::fileSentToDevice, this, [&sent](FileType type, QByteArray const &data) {
        sent.append({ int(type), data });
    });
    auto const number = [](QByteArray const &configuration) {
        QRegularExpressionMatch const match
            = QRegularExpression(QStringLiteral("^Configuration-([0-9]+)")).match(QString::fromLatin1(configuration));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };

    // Entering the state sends nothing; leaving it with no table from the device yet offers a partial
    // configuration.
    QVERIFY(enterState(CpuStateMachine::StateTechnicalIntervention));
    QTest::qWait(200);
    QVERIFY(staged.isEmpty());
    QVERIFY(enterState(CpuStateMachine::StateReady));
    QTRY_VERIFY_WITH_TIMEOUT(!staged.isEmpty(), Wait);
    QCOMPARE(staged.at(0).first, int(Hi::PartialConfig));
    int const first = number(staged.at(0).second);
    QVERIFY2(first > 0 && staged.at(0).second == "Configuration-" + QByteArray::number(first),
        staged.at(0).second.constData());

    // The device answers the partial offer with its prices table; the console answers the table with a complete
    // configuration, which the device reads.
    QTRY_COMPARE_WITH_TIMEOUT(from.size(), 1, Wait);
    QByteArray const prices = hiDevice(true);
    QVERIFY(prices.startsWith("NL1*1*"));
    QCOMPARE(from.at(0), qMakePair(int(FileType::PricesTable), prices));
    QTRY_COMPARE_WITH_TIMEOUT(staged.size(), 2, Wait);
    QCOMPARE(staged.at(1).first, int(Hi::CompleteConfig));
    QCOMPARE(staged.at(1).second, "Configuration-" + QByteArray::number(first + 1) + prices);
    QTRY_COMPARE_WITH_TIMEOUT(hiDevice(false), staged.at(1).second, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(sent.contains(qMakePair(int(FileType::CompleteConfig), staged.at(1).second)), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(lineFree(), Wait);

    // Leaving technical intervention again sends the device's table under the next number.
    QVERIFY(enterState(CpuStateMachine::StateTechnicalIntervention));
    QVERIFY(enterState(CpuStateMachine::StateReady));
    QTRY_COMPARE_WITH_TIMEOUT(staged.size(), 3, Wait);
    QCOMPARE(staged.at(2).first, int(Hi::CompleteConfig));
    QCOMPARE(staged.at(2).second, "Configuration-" + QByteArray::number(first + 2) + prices);
    QTRY_COMPARE_WITH_TIMEOUT(hiDevice(false), staged.at(2).second, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(lineFree(), Wait);
    QCOMPARE(from.size(), 1);
    QCOMPARE(staged.size(), 3);
}

void TestTestConsoleTavlo::remoteSelectionDelivers()
{
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating() && !payment()->deliveryInProgress(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(lineFree(), Wait);
    UserSelectionManager *const selection = m_fixture->selection();
    QSignalSpy started(machine(), &Machine::erogationStarted);
    QSignalSpy done(machine(), &Machine::allErogationDone);
    QSignalSpy vends(payment(), &Payment::notifyVendEvent);
    QVERIFY(selection->selectedProduct() != m_fixture->beverage());
    int const dispensed = m_fixture->dispensedCount();

    // The product chosen on the device by its item number: the console selects it and starts its delivery, which
    // waits for the customer's money.
    QVERIFY(m_fixture->onLine<bool>([this] {
        return m_fixture->router()->executiveChangeGiverDeviceSimulator()->simulateRemoteSelection(ItemNumber);
    }));
    QTRY_VERIFY_WITH_TIMEOUT(selection->selectedProduct() == m_fixture->beverage(), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(payment()->isReservationActive(), Wait);
    QCOMPARE(started.count(), 0);

    // Two coins on the Executive changer, the purchase asked again after each.
    for (int credit : { 100, 200 }) {
        QVERIFY(payment()->debug_insertCoinWithValue(100));
        QTRY_COMPARE_WITH_TIMEOUT(payment()->credit(), credit, Wait);
        selection->buySelectedProduct();
    }
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, Wait);
    QTRY_COMPARE_WITH_TIMEOUT(vends.count(), 1, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating() && !payment()->deliveryInProgress(), Wait);
    QCOMPARE(started.count(), 1);
    // The board's beverage counter in the machine database, as the outside judge reads it.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->dispensedCount(), dispensed + 1, Wait);
}

QTEST_GUILESS_MAIN(TestTestConsoleTavlo)
#include "tst_testconsoletavlo.moc"
