#include "FakeDodivevavBoard.h"
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "dodivevav/Dodivevav.h"
#include "payment/Payment.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"
#include "payment/simulators/ParallelCoinValidatorDeviceSimulator.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using EnabledSignal = void (ParallelCoinValidatorDevice::*)(bool);
EnabledSignal const enabledLevel = &ParallelCoinValidatorDevice::enabledChanged;

QList<int> values(QList<Token *> const &tokens)
{
    QList<int> result;
    for (Token const *token : tokens)
        result.append(token->value());
    return result;
}

// The board's digital inputs with the validator lines in byte 2.
QByteArray inputsWithLines(quint8 lines)
{
    QByteArray inputs(8, char(0));
    inputs[0] = char(0x18);
    inputs[1] = char(0x04);
    inputs[2] = char(lines);
    return inputs;
}

} // namespace

class TestParallelCoinValidator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void enableLevel_data();
    void enableLevel();
    void coinsOnLines_data();
    void coinsOnLines();
    void coinWhileConfigurationDisables();
    void linesAreCopies();
    void simulatorByValue();
    void deviceTestEndsWithACoin();
    void wiredToTheDodivevavBoard();

private:
    std::unique_ptr<Payment> m_payment;
    ParallelCoinValidatorDevice *m_device = nullptr;
    ParallelCoinValidatorDeviceSimulator m_simulator;
};

void TestParallelCoinValidator::init()
{
    m_payment = std::make_unique<Payment>();
    m_device = m_payment->parallelCoinValidatorDevice();
    m_simulator.setupTestCoinsList();
}

void TestParallelCoinValidator::cleanup()
{
    // The payment object waits for its devices to leave operation.
    m_device->setPaymentEnabled(false);
    m_payment.reset();
    m_device = nullptr;
}

void TestParallelCoinValidator::enableLevel_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<bool>("configuration");
    QTest::addColumn<bool>("inhibited");
    QTest::addColumn<bool>("operational");
    QTest::addColumn<bool>("level");
    QTest::newRow("both enable") << true << true << false << true << true;
    QTest::newRow("both enable, inhibited") << true << true << true << true << false;
    QTest::newRow("payment off") << false << true << false << false << false;
    QTest::newRow("configuration off") << true << false << false << false << false;
    QTest::newRow("all off, inhibited") << false << false << true << false << false;
}

void TestParallelCoinValidator::enableLevel()
{
    QFETCH(bool, payment);
    QFETCH(bool, configuration);
    QFETCH(bool, inhibited);
    QFETCH(bool, operational);
    QFETCH(bool, level);
    QCOMPARE(m_device->type(), PaymentDevice::TypeParallelCoinValidator);
    QCOMPARE(m_device->deviceName, QStringLiteral("CA"));
    QSignalSpy levels(m_device, enabledLevel);
    m_device->setInhibited(inhibited);
    m_device->setConfigEnabled(configuration);
    m_device->setPaymentEnabled(payment);
    QCOMPARE(m_device->operational(), operational);
    QVERIFY(!levels.isEmpty() || (!inhibited && configuration && !payment));
    if (!levels.isEmpty())
        QCOMPARE(levels.last().first().toBool(), level);
    // A repeated value changes nothing, so no level is sent again.
    int const sent = levels.count();
    m_device->setInhibited(inhibited);
    QCOMPARE(levels.count(), sent);
    // Every flag change sends the level, also when it stays the same.
    m_device->setInhibited(!inhibited);
    QCOMPARE(levels.count(), sent + 1);
    QCOMPARE(levels.last().first().toBool(), operational && inhibited);
}

void TestParallelCoinValidator::coinsOnLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("credit"); // -1: no coin
    QTest::newRow("line 0") << 0 << 5;
    QTest::newRow("line 2") << 2 << 20;
    QTest::newRow("line 5") << 5 << 200;
    QTest::newRow("line 6 of six") << 6 << -1;
    QTest::newRow("negative line") << -1 << -1;
}

void TestParallelCoinValidator::coinsOnLines()
{
    QFETCH(int, line);
    QFETCH(int, credit);
    // Payment disabled and inhibited: only the configuration decides.
    m_device->setInhibited(true);
    QSignalSpy credits(m_device, &ParallelCoinValidatorDevice::creditInserted);
    QSignalSpy test(m_device, &AbstractPaymentDevice::deviceTestChanged);
    LogLineCatcher catcher;
    m_device->onCoinInserted(line);
    if (credit < 0) {
        QCOMPARE(credits.count(), 0);
        QCOMPARE(test.count(), 0);
        QCOMPARE(trimmedMessages(catcher, LogLevel::Warning),
            QStringList { "void ParallelCoinValidatorDevice::onCoinInserted(const int&) Coin not accepted" });
        return;
    }
    QCOMPARE(credits.count(), 1);
    QCOMPARE(credits.first().first().toInt(), credit);
    QCOMPARE(test.count(), 1);
    QCOMPARE(test.first().first().toInt(), line);
    // The payment object's insertion handler logs its own lines after the device's.
    QCOMPARE(trimmedMessages(catcher, LogLevel::Debug).filter(QStringLiteral("ParallelCoinValidatorDevice::")),
        QStringList { QStringLiteral("void ParallelCoinValidatorDevice::onCoinInserted(const int&) Coin inserted, "
                                     "index %1 = %2 cents")
                          .arg(line)
                          .arg(credit) });
}

void TestParallelCoinValidator::coinWhileConfigurationDisables()
{
    m_payment->setValidatorEnabled(false);
    QVERIFY(!m_device->configEnabled());
    QSignalSpy credits(m_device, &ParallelCoinValidatorDevice::creditInserted);
    LogLineCatcher catcher;
    m_device->onCoinInserted(2);
    QCOMPARE(credits.count(), 0);
    QVERIFY(catcher.lines.isEmpty());
}

void TestParallelCoinValidator::linesAreCopies()
{
    QList<Token *> settings;
    for (int value : { 10, 50 }) {
        auto *token = new Token;
        token->setTokenType(Token::TokenTypeParallel);
        token->setValue(value);
        token->setAccepted(false); // not consulted: every configured line credits
        settings.append(token);
    }
    QPointer<Token> const old = m_device->coins().first();
    m_device->updateCoinsFromPaymentSettings(settings);
    QCOMPARE(values(m_device->coins()), (QList<int> { 10, 50 }));
    settings.at(1)->setValue(70);
    QCOMPARE(values(m_device->coins()), (QList<int> { 10, 50 }));
    QVERIFY(!m_device->coins().contains(settings.at(0)));
    QSignalSpy credits(m_device, &ParallelCoinValidatorDevice::creditInserted);
    m_device->onCoinInserted(1);
    QCOMPARE(credits.first().first().toInt(), 50);
    qDeleteAll(settings);
    QTRY_VERIFY(!old);
}

void TestParallelCoinValidator::simulatorByValue()
{
    QCOMPARE(values(m_device->coins()), (QList<int> { 5, 10, 20, 50, 100, 200 }));
    for (Token const *line : m_device->coins()) {
        QCOMPARE(line->type(), Token::TokenTypeParallel);
        QVERIFY(line->accepted());
    }
    QCOMPARE(m_device->coins().at(4)->line(), 4);
    QSignalSpy credits(m_device, &ParallelCoinValidatorDevice::creditInserted);
    QSignalSpy test(m_device, &AbstractPaymentDevice::deviceTestChanged);
    LogLineCatcher catcher;
    QVERIFY(m_simulator.simulateCoinInsertionWithValue(50));
    QCOMPARE(credits.first().first().toInt(), 50);
    QCOMPARE(test.first().first().toInt(), 3);
    QVERIFY(!m_simulator.simulateCoinInsertionWithValue(30));
    QCOMPARE(credits.count(), 1);
    QCOMPARE(trimmedMessages(catcher, LogLevel::Error),
        QStringList { "bool ParallelCoinValidatorDeviceSimulator::simulateCoinInsertionWithValue(int) value 30 not "
                      "found in coins list !" });
}

void TestParallelCoinValidator::deviceTestEndsWithACoin()
{
    QSignalSpy failed(m_device, &AbstractPaymentDevice::deviceTestFailed);
    m_device->startDeviceTest(60);
    m_device->onCoinInserted(1);
    QVERIFY(!m_device->isDeviceTestRunning());
    QTest::qWait(120);
    QCOMPARE(failed.count(), 0);
    m_device->startDeviceTest(30);
    QTRY_COMPARE(failed.count(), 1);
}

void TestParallelCoinValidator::wiredToTheDodivevavBoard()
{
    FakeDodivevavBoard board;
    board.setSoftwareVersion(2, 10);
    board.setInputs(inputsWithLines(0));
    QVERIFY(board.start());
    Dodivevav client(QStringLiteral("127.0.0.1"), Dodivevav::ModeDodivevavBoard);
    board.attach(client);
    // As the platform wires it.
    connect(&client, &Dodivevav::coinInserted, m_device, &ParallelCoinValidatorDevice::onCoinInserted);
    connect(m_device, enabledLevel, &client, &Dodivevav::readInputForValidator);
    QSignalSpy connected(&client, &Dodivevav::dodivevavServerConnectedChanged);
    client.init(false);
    QVERIFY(connected.wait(5000));
    QSignalSpy credits(m_device, &ParallelCoinValidatorDevice::creditInserted);

    // Enabling the device opens the validator: the board is polled for the lines.
    board.clearReceived();
    m_device->setPaymentEnabled(true);
    QVERIFY(m_device->operational());
    QTRY_VERIFY_WITH_TIMEOUT(board.frames(0x31).size() >= 2, 5000);
    // A pulse on the board's first line is a coin on line 0.
    board.setInputs(inputsWithLines(0x01));
    QTRY_COMPARE_WITH_TIMEOUT(credits.count(), 1, 5000);
    QCOMPARE(credits.first().first().toInt(), 5);

    // Inhibiting the device blocks the validator: the board's polling stops.
    m_device->setInhibited(true);
    board.setInputs(inputsWithLines(0));
    QTest::qWait(200);
    board.clearReceived();
    board.setInputs(inputsWithLines(0x01));
    QTest::qWait(200);
    QVERIFY(board.frames(0x31).size() <= 1);
    QCOMPARE(credits.count(), 1);
}

QTEST_GUILESS_MAIN(TestParallelCoinValidator)

#include "tst_parallelcoinvalidator.moc"
