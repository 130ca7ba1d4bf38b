#include "ConfigurationGroupFixture.h"
#include "EvadtsReportLines.h"
#include "JudgedReports.h"
#include "LogCatcher.h"
#include "StatisticsFixture.h"

#include "HardwareInterface.h"
#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"
#include "envvar/EnvVars.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "payment/interface/InterfaceReaderSimulator.h"
#include "payment/interface/PaymentInterfaceSimulator.h"
#include "payment/simulators/CashlessDeviceSimulator.h"
#include "payment/simulators/ChangeGiverDeviceSimulator.h"
#include "statistics/Evadts.h"
#include "statistics/EvadtsWalkObjects.h"
#include "statistics/Statistics.h"

#include <QHash>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

using zttools::envvar::EnvVars::EncryptedMachine;

namespace {

constexpr int Wait = 30000;

// Statistics operations of the manual coin inventory and of the tokens accepted.
constexpr qint32 CoinInsertedManualFill = 0x200000;
constexpr qint32 CoinDispensedManualInventory = 0x400000;
constexpr qint32 TokenAccepted = 0x100000;

// The configured values of the changer's vend tokens, by token line; the other lines have none.
QHash<int, int> const &configuredTokenValues()
{
    static QHash<int, int> const values { { 8, 0 }, { 9, 25 }, { 11, 50 } };
    return values;
}

QString field(QString const &line, int element) { return line.section(QLatin1Char('*'), element, element); }

// The identification every simulated MDB peripheral answers, without its software version.
QString const SimulatorSerial = QStringLiteral("SN_SIMU_0123");
QString const SimulatorModel = QStringLiteral("MN_SIMU_0123");

// The inventory blocks' coin types of a report.
QStringList inventoryTubes(QString const &report)
{
    QStringList tubes;
    for (QString const &line : evadtsLinesStarting(report, QStringLiteral("CA17*")))
        tubes.append(field(line, 1));
    return tubes;
}

} // namespace

// The payment blocks of the machine's report with the coin changer that the real MDB changer master sets up from
// the changer simulator's answers on the payment's simulated line: the identification of the changer and of the
// bill validator, the tubes, the manual inventory per routable tube and the vend tokens, with the token values of
// the configuration; the report after the changer came back with another coin set, taken again and again while
// the protocols thread replaces the coin list; and the main thread's readers of the devices while the protocols
// thread sets them up anew.
class TestEvadtsPaymentDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void coinChanger();
    void changerCopy();
    void tokenRouting_data();
    void tokenRouting();
    void coinListReplaced();
    void readersWhileDevicesSetUpAgain();

private:
    Payment *payment() const { return gCoreEnv->payment(); }
    ChangeGiverDevice *changer() const { return payment()->changeGiverDevice(); }
    // Operational on the simulator's first coin set, the vend tokens valued from the configuration.
    bool changerReadyWithTokens() const
    {
        QList<ChangeGiverDevice::CoinTypeValue> const coins = changer()->coinTypeValues();
        return changer()->operational() && coins.size() == 16 && coins.at(9).value == 25 && coins.at(11).value == 50;
    }
    // Runs the call on the thread of the line's simulators and waits for it.
    void onLine(std::function<void(ChangeGiverDeviceSimulator *)> const &call) const;
    // Runs the call with the line's simulators on their thread and waits for it.
    void onSimulators(std::function<void(InterfaceReaderSimulator *)> const &call) const;
    // The changer falls silent until the master drops it, takes the change, and comes back.
    void restartChanger(std::function<void(ChangeGiverDeviceSimulator *)> const &change);
    // The hub's report generated whole, now; kept for the judge under that name when it is not empty.
    QString generate(QString const &name = QString())
    {
        return m_reports.generate(m_fixture->hub()->evadts(), this, name);
    }

    std::unique_ptr<StatisticsFixture> m_fixture;
    JudgedReports m_reports;
};

void TestEvadtsPaymentDevices::onLine(std::function<void(ChangeGiverDeviceSimulator *)> const &call) const
{
    auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment()->currentInterface());
    QVERIFY(line);
    InterfaceReaderSimulator *router = &line->router();
    Payment::callOnThreadOf<bool>(router, [router, &call] {
        call(router->changeGiverDeviceSimulator());
        return true;
    });
}

void TestEvadtsPaymentDevices::onSimulators(std::function<void(InterfaceReaderSimulator *)> const &call) const
{
    auto *line = qobject_cast<PaymentInterfaceSimulator *>(payment()->currentInterface());
    QVERIFY(line);
    InterfaceReaderSimulator *router = &line->router();
    Payment::callOnThreadOf<bool>(router, [router, &call] {
        call(router);
        return true;
    });
}

void TestEvadtsPaymentDevices::restartChanger(std::function<void(ChangeGiverDeviceSimulator *)> const &change)
{
    onLine([&change](ChangeGiverDeviceSimulator *simulator) {
        change(simulator);
        simulator->simulateCommTimeout(0);
    });
    QVERIFY(QTest::qWaitFor([this] { return !changer()->operational(); }, Wait));
    onLine([](ChangeGiverDeviceSimulator *simulator) { simulator->simulateCommTimeout(1); });
    QVERIFY(QTest::qWaitFor([this] { return changerReadyWithTokens(); }, Wait));
}

void TestEvadtsPaymentDevices::initTestCase()
{
    EncryptedMachine.set(false);
    m_fixture = std::make_unique<StatisticsFixture>();
    QVERIFY(m_fixture->opened);
    m_fixture->hub()->evadts()->setupExtractors(m_fixture->hub()->plugin());
    // The vend tokens a technician valued; the payment settings give them to the changer's tokens.
    QStringList rows {
        QStringLiteral("DELETE FROM Payment_Cash_Settings WHERE tokenType = %1").arg(int(Token::TokenTypeVendToken))
    };
    for (auto it = configuredTokenValues().cbegin(); it != configuredTokenValues().cend(); ++it) {
        rows << QStringLiteral("INSERT INTO Payment_Cash_Settings (id_configuration, tokenType, tokenId, tokenValue, "
                               "tokenAccepted, tokenReturned, tokenLevel, tokenExactChange) "
                               "VALUES (%1, %2, %3, %4, 1, 0, 0, 1)")
                    .arg(ConfigurationGroupFixture::FirstConfigurationId)
                    .arg(int(Token::TokenTypeVendToken))
                    .arg(it.key())
                    .arg(it.value());
    }
    QVERIFY(m_fixture->group->execute(rows));

    // The changer master on the simulated line, started by the payment settings' MDB protocol on a machine with
    // a coin mechanism, and enabled once the machine leaves its initial state.
    QVERIFY(
        payment()->setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbChangeGiver, 0));
    // The bill validator and the first reader identify themselves as they are set up, enabled or not.
    QVERIFY(payment()->setup(
        HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbBillValidator, 0));
    QVERIFY(
        payment()->setup(HardwareInterface::TypeInProcessSimulator, QString(), Payment::ProtocolTypeMdbCashless, 0));
    Configuration *configuration = m_fixture->configuration();
    configuration->physicalMachine()->setHasCoin(true);
    configuration->paymentSettings()->setProtocol(Payment::GeneralProtocolMdb);
    configuration->paymentSettings()->setCurrency(QStringLiteral("€"));
    QVERIFY(configuration->paymentSettings()->applyPaymentSettings());
    QCOMPARE(payment()->generalProtocol(), Payment::GeneralProtocolMdb);
    QVERIFY(!payment()->freeVend());
    payment()->onMachineLeftInitState();
    // Operational with the simulator's first coin set, the vend tokens valued from the configuration.
    QVERIFY(QTest::qWaitFor([this] { return changerReadyWithTokens(); }, Wait));
}

void TestEvadtsPaymentDevices::cleanupTestCase()
{
    if (m_fixture) {
        // The master stops and the device leaves operation before the payment object goes.
        payment()->setGeneralProtocol(Payment::GeneralProtocolNone);
        QVERIFY(QTest::qWaitFor([this] { return !changer()->operational(); }, Wait));
        m_fixture.reset();
    }
    // One run of the judge over every report kept.
    m_reports.judge();
}

// Coin types 0 to 6 (1 to 100) have tubes, 7 (200) none; 8 to 15 are vend tokens, which the changer routes as
// well. The tubes hold counts of their own, read by the master when the technician checks the tube levels; a vend
// token's count counts in the second block's value at the token's configured value.
void TestEvadtsPaymentDevices::coinChanger()
{
    QList<int> const counts { 3, 4, 5, 6, 7, 8, 9, 0, 0, 2, 0, 0, 0, 0, 0, 0 };
    onLine([&counts](ChangeGiverDeviceSimulator *simulator) {
        QCOMPARE(simulator->coins().size(), counts.size());
        for (int type = 0; type < counts.size(); ++type)
            simulator->coins().at(type)->setCount(counts.at(type));
    });
    changer()->checkTubesLevel();
    QVERIFY(QTest::qWaitFor(
        [this, &counts] {
            QList<int> read;
            for (ChangeGiverDevice::CoinTypeValue const &coin : changer()->coinTypeValues())
                read.append(coin.count);
            return read == counts;
        },
        Wait));

    Statistics *hub = m_fixture->hub();
    // Coins of 10 filled in twice and paid out once by hand, one of 50 filled in; tokens of 25 accepted twice.
    for (Statistics::CashEvent const &event : { Statistics::CashEvent { CoinInsertedManualFill, "CA", 10 },
             Statistics::CashEvent { CoinInsertedManualFill, "CA", 10 },
             Statistics::CashEvent { CoinDispensedManualInventory, "CA", 10 },
             Statistics::CashEvent { CoinInsertedManualFill, "CA", 50 },
             Statistics::CashEvent { TokenAccepted, "CA", 25 }, Statistics::CashEvent { TokenAccepted, "CA", 25 } })
        QVERIFY(hub->logCashEvent(event));

    // The validator's set-up runs beside the changer's.
    bool const identified
        = QTest::qWaitFor([this] { return !payment()->billValidatorDevice()->serialNumber().isEmpty(); }, Wait);
    Q_UNUSED(identified)

    QString const report = generate(QStringLiteral("coin_changer"));
    QVERIFY(!report.isEmpty());
    // The changer and the validator as their simulators identify themselves, software version included.
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("CA1*")),
        QStringList { QStringLiteral("CA1*%1*%2*0601").arg(SimulatorSerial, SimulatorModel) });
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("BA1*")),
        QStringList { QStringLiteral("BA1*%1*%2*0001").arg(SimulatorSerial, SimulatorModel) });
    m_reports.expect(QStringLiteral("CA101"), { SimulatorSerial });
    m_reports.expect(QStringLiteral("CA102"), { SimulatorModel });
    m_reports.expect(QStringLiteral("CA103"), { QStringLiteral("0601") });
    m_reports.expect(QStringLiteral("BA101"), { SimulatorSerial });
    m_reports.expect(QStringLiteral("BA102"), { SimulatorModel });
    m_reports.expect(QStringLiteral("BA103"), { QStringLiteral("0001") });
    // 3 + 4 * 2 + 5 * 5 + 6 * 10 + 7 * 20 + 8 * 50 + 9 * 100 in the first block; two tokens of 25 in the second.
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("CA15*")),
        (QStringList { "CA15*1536*1*3*4*5*6*7*8*9*0", "CA15*50*2*0*2*0*0*0*0*0*0" }));
    // A block per routable coin type: the changer routes its vend tokens too, so they have theirs after the tube
    // of 200 that has none. The manual inventory is looked up by coin value: the token of 50 reads the coins of 50.
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("CA17*")),
        (QStringList { "CA17*0*1*3*0*0", "CA17*1*2*4*0*0", "CA17*2*5*5*0*0", "CA17*3*10*6*2*1", "CA17*4*20*7*0*0",
            "CA17*5*50*8*1*0", "CA17*6*100*9*0*0", "CA17*8*0*0*0*0", "CA17*9*25*2*0*0", "CA17*10*0*0*0*0",
            "CA17*11*50*0*1*0", "CA17*12*0*0*0*0", "CA17*13*0*0*0*0", "CA17*14*0*0*0*0", "CA17*15*0*0*0*0" }));
    // Every vend token by its line, valued as configured; a line without a value is a free vend token.
    QStringList tokens;
    for (int line = 8; line < 16; ++line)
        tokens << QStringLiteral("TA10*%1*%2").arg(line).arg(configuredTokenValues().value(line, 0));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("TA10*")), tokens);
    // Every method the dictionary names is one of the copies' slots.
    QVERIFY2(!report.contains(QLatin1String("Undefined method")), qPrintable(report));

    m_reports.expect(QStringLiteral("CA1501"), { "1536", "50" });
    m_reports.expect(QStringLiteral("CA1502"), { "1", "2" });
    m_reports.expect(QStringLiteral("CA1510"), { "0", "0" });
    m_reports.expect(
        QStringLiteral("CA1701"), { "0", "1", "2", "3", "4", "5", "6", "8", "9", "10", "11", "12", "13", "14", "15" });
    m_reports.expect(
        QStringLiteral("CA1702"), { "1", "2", "5", "10", "20", "50", "100", "0", "25", "0", "50", "0", "0", "0", "0" });
    m_reports.expect(
        QStringLiteral("CA1703"), { "3", "4", "5", "6", "7", "8", "9", "0", "2", "0", "0", "0", "0", "0", "0" });
    m_reports.expect(
        QStringLiteral("CA1704"), { "0", "0", "0", "2", "0", "1", "0", "0", "0", "0", "1", "0", "0", "0", "0" });
    m_reports.expect(
        QStringLiteral("CA1705"), { "0", "0", "0", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0" });
    m_reports.expect(QStringLiteral("TA1001"), { "8", "9", "10", "11", "12", "13", "14", "15" });
    m_reports.expect(QStringLiteral("TA1002"), { "0", "25", "0", "50", "0", "0", "0", "0" });
    // The token value accepted, with its counts since the reset and since initialisation.
    m_reports.expect(QStringLiteral("TA701"), { "25" });
    m_reports.expect(QStringLiteral("TA702"), { "2" });
    m_reports.expect(QStringLiteral("TA705"), { "2" });
}

// The copy the walk reads answers the tube values as the device does on the same coin list, within and beyond the
// list and the blocks; a block number of none logs its warning.
void TestEvadtsPaymentDevices::changerCopy()
{
    ChangeGiverDevice *device = changer();
    QCOMPARE(device->coinTypeValues().size(), 16);
    EvadtsCoinChangerObject copy(
        device->serialNumber(), device->modelRevision(), device->softwareRevision(), device->coinTypeValues());
    for (int block : { -1, 0, 1, 2, 3 }) {
        LogCatcher log;
        QCOMPARE(copy.valueOfTubeContents(block), device->valueOfTubeContents(block));
        bool const invalid = block < 0 || block > 2;
        QCOMPARE(log.count(QStringLiteral(": Invalid block number "), LogLevel::Warning), invalid ? 2 : 0);
    }
    QCOMPARE(copy.valueOfTubeContents(0), copy.valueOfTubeContents(1) + copy.valueOfTubeContents(2));
    for (int tube = -1; tube <= 16; ++tube)
        QCOMPARE(copy.coinCountInTube(tube), device->coinCountInTube(tube));
}

// A vend token goes to a tube only where the changer's routing bit says so, as a coin does: without the bit it has
// neither a manual-inventory block nor a tube, nor does it count as an exact-change coin once the settings value
// it. Either way the tokens keep their identification blocks. The last row leaves list 0 as the simulator builds it.
void TestEvadtsPaymentDevices::tokenRouting_data()
{
    QTest::addColumn<bool>("routed");
    QTest::addColumn<QStringList>("inventory");
    QTest::addColumn<QStringList>("tubes");
    QTest::addColumn<int>("exactChangeCoins");

    QStringList const coinTubes { "0", "1", "2", "3", "4", "5", "6" };
    QStringList const coinTubeRows { "Tube 0, value 1:", "Tube 1, value 2:", "Tube 2, value 5:", "Tube 3, value 10:",
        "Tube 4, value 20:", "Tube 5, value 50:", "Tube 6, value 100:" };
    QTest::newRow("tokens not routed") << false << coinTubes << coinTubeRows << 7;
    // The tokens valued 25 and 50 count beside the seven coins; the others are free vend tokens.
    QTest::newRow("list 0 routes its tokens")
        << true << coinTubes + QStringList { "8", "9", "10", "11", "12", "13", "14", "15" }
        << coinTubeRows + QStringList { "Tube 9, value 25:", "Tube 11, value 50:" } << 9;
}

void TestEvadtsPaymentDevices::tokenRouting()
{
    QFETCH(bool, routed);
    QFETCH(QStringList, inventory);
    QFETCH(QStringList, tubes);
    QFETCH(int, exactChangeCoins);

    restartChanger([routed](ChangeGiverDeviceSimulator *simulator) {
        for (Token *coin : simulator->coins()) {
            if (coin->isVendToken())
                coin->setRoutable(routed);
        }
    });
    QString const report = generate(routed ? QStringLiteral("tokens_routed") : QStringLiteral("tokens_not_routed"));
    QCOMPARE(inventoryTubes(report), inventory);
    QCOMPARE(changer()->tubeString(), tubes);
    QCOMPARE(changer()->acceptedRoutableCoins().size(), exactChangeCoins);
    QStringList tokens;
    for (int line = 8; line < 16; ++line)
        tokens << QStringLiteral("TA10*%1*%2").arg(line).arg(configuredTokenValues().value(line, 0));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("TA10*")), tokens);
    m_reports.expect(QStringLiteral("CA1701"), inventory);
}

// The changer goes silent, its coin set changes and it answers again: the master drops the coin list, sets the
// changer up anew and replaces the list with the new coin types. Reports taken all along read one coin list each:
// every tube's manual-inventory count is the count of that tube in the same report's CA15 block.
void TestEvadtsPaymentDevices::coinListReplaced()
{
    int reports = 0;
    auto const consistentReport = [this, &reports] {
        QString const report = generate();
        ++reports;
        QStringList const tubes = evadtsLinesStarting(report, QStringLiteral("CA15*"));
        if (tubes.size() != 2)
            return false;
        for (QString const &inventory : evadtsLinesStarting(report, QStringLiteral("CA17*"))) {
            int const tube = field(inventory, 1).toInt();
            if (tube < 0 || tube > 15 || field(tubes.at(tube / 8), 3 + tube % 8) != field(inventory, 3))
                return false;
        }
        return true;
    };

    onLine([](ChangeGiverDeviceSimulator *simulator) { simulator->simulateCommTimeout(0); });
    bool consistent = true;
    QVERIFY(QTest::qWaitFor(
        [&] {
            consistent = consistentReport() && consistent;
            return !changer()->operational() && changer()->coinTypeValues().isEmpty();
        },
        Wait));
    QVERIFY(consistent);
    // Without a coin list: empty tubes, neither manual inventory nor tokens.
    QString const silent = generate(QStringLiteral("changer_silent"));
    QCOMPARE(evadtsLinesStarting(silent, QStringLiteral("CA15*")),
        (QStringList { "CA15*0*1*0*0*0*0*0*0*0*0", "CA15*0*2*0*0*0*0*0*0*0*0" }));
    QVERIFY(evadtsLinesStarting(silent, QStringLiteral("CA17*")).isEmpty());
    QVERIFY(evadtsLinesStarting(silent, QStringLiteral("TA10*")).isEmpty());

    // Coin types 0 to 2 of no value, 3 to 6 (10 to 100) with tubes of ten coins each; no token.
    onLine([](ChangeGiverDeviceSimulator *simulator) {
        simulator->simulateSetCoinsList(2);
        simulator->simulateCommTimeout(1);
    });
    QVERIFY(QTest::qWaitFor(
        [&] {
            consistent = consistentReport() && consistent;
            return changer()->operational() && changer()->coinTypeValues().size() == 7;
        },
        Wait));
    QVERIFY(consistent);
    QVERIFY(reports >= 2);

    QString const report = generate(QStringLiteral("coin_list_replaced"));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("CA15*")),
        (QStringList { "CA15*1800*1*10*10*10*10*10*10*10*0", "CA15*0*2*0*0*0*0*0*0*0*0" }));
    QCOMPARE(evadtsLinesStarting(report, QStringLiteral("CA17*")),
        (QStringList { "CA17*3*10*10*2*1", "CA17*4*20*10*0*0", "CA17*5*50*10*1*0", "CA17*6*100*10*0*0" }));
    QVERIFY(evadtsLinesStarting(report, QStringLiteral("TA10*")).isEmpty());
    m_reports.expect(QStringLiteral("CA1501"), { "1800", "0" });
    m_reports.expect(QStringLiteral("CA1701"), { "3", "4", "5", "6" });
    m_reports.expect(QStringLiteral("CA1703"), { "10", "10", "10", "10" });
    m_reports.expect(QStringLiteral("TA1001"), {});
}

// While the protocols thread sets the changer up with one coin list after the other and the reader identifies
// itself again after each silence, the main thread synchronises the payment settings with the changer, takes
// coins, asks for reports and reads the identifications. Run under ThreadSanitizer too: a read of a text or a
// token the protocols thread writes at the same time fails the run. Every report reads one coin list, and each
// identification is whole or not yet known.
void TestEvadtsPaymentDevices::readersWhileDevicesSetUpAgain()
{
    PaymentSettings *settings = m_fixture->configuration()->paymentSettings();
    CashlessDevice *reader = payment()->cashlessDevice(0);
    BillValidatorDevice *validator = payment()->billValidatorDevice();
    QVERIFY(reader);
    QVERIFY(validator);
    bool whole = true;
    bool consistent = true;
    auto const wholeIdentification = [](AbstractPaymentDevice *device) {
        QString const serial = device->serialNumber();
        QString const model = device->modelRevision();
        return (serial.isEmpty() || serial == SimulatorSerial) && (model.isEmpty() || model == SimulatorModel);
    };
    auto const readAll = [&] {
        settings->loadAndSyncMdbCoinsSettings();
        settings->loadAndSyncMdbBillsSettings();
        onSimulators([](InterfaceReaderSimulator *router) {
            router->changeGiverDeviceSimulator()->simulateCoinsInsertionWithValue(10, 2);
        });
        payment()->resetDevicesWithoutOverpay();
        QString const report = generate();
        QStringList const tubes = evadtsLinesStarting(report, QStringLiteral("CA15*"));
        consistent = consistent && tubes.size() == 2;
        for (QString const &inventory : evadtsLinesStarting(report, QStringLiteral("CA17*"))) {
            int const tube = field(inventory, 1).toInt();
            consistent = consistent && tube >= 0 && tube < 16 && tubes.size() == 2
                && field(tubes.at(tube / 8), 3 + tube % 8) == field(inventory, 3);
        }
        whole
            = whole && wholeIdentification(changer()) && wholeIdentification(reader) && wholeIdentification(validator);
        changer()->tubesLevelData();
        changer()->tubesTotalContentData();
    };

    for (int list : { 1, 0, 1, 0 }) {
        onSimulators([](InterfaceReaderSimulator *router) {
            router->changeGiverDeviceSimulator()->simulateCommTimeout(0);
            router->cashlessDeviceSimulatorAtIndex(0)->simulateCommTimeout(0);
        });
        QVERIFY(QTest::qWaitFor(
            [&] {
                readAll();
                return !changer()->operational();
            },
            Wait));
        onSimulators([list](InterfaceReaderSimulator *router) {
            router->changeGiverDeviceSimulator()->simulateSetCoinsList(list);
            router->changeGiverDeviceSimulator()->simulateCommTimeout(1);
            router->cashlessDeviceSimulatorAtIndex(0)->simulateCommTimeout(1);
        });
        int const types = list == 0 ? 16 : 6;
        QVERIFY(QTest::qWaitFor(
            [&] {
                readAll();
                return changer()->operational() && changer()->coinTypeValues().size() == types
                    && settings->coins().size() == types;
            },
            Wait));
    }
    QVERIFY(consistent);
    QVERIFY(whole);
    // The reader identified itself again after its last silence.
    QVERIFY(QTest::qWaitFor([reader] { return reader->serialNumber() == SimulatorSerial; }, Wait));
}

QTEST_GUILESS_MAIN(TestEvadtsPaymentDevices)
#include "tst_evadtspaymentdevices.moc"
