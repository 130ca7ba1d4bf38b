#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "MdbTokenLists.h"

#include "payment/devices/ChangeGiverDevice.h"

#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>

namespace {

// A routable, accepted coin with a tube count.
Token *coin(int value, int count, bool routable = true, bool accepted = true)
{
    auto *token = new Token;
    token->setTokenType(Token::TokenTypeCoin);
    token->setValue(value);
    token->setCount(count);
    token->setRoutable(routable);
    token->setAccepted(accepted);
    return token;
}

Token *vendToken(int line, int value = 0)
{
    auto *token = new Token;
    token->setTokenType(Token::TokenTypeVendToken);
    token->setValue(value);
    token->setLine(line);
    return token;
}

// A changer that came up with the given coin types.
void bringUp(ChangeGiverDevice &changer, QList<Token *> const &coins)
{
    changer.setCoinsFromMDB(coins);
    changer.setOperational(true);
}

// Evaluates a rule of letters A to F, "&", "|" and parentheses; a letter is true when its count is below 2.
bool evaluateRule(QString const &rule, QList<int> const &counts)
{
    int position = 0;
    std::function<bool()> expression;
    auto const factor = [&]() -> bool {
        QChar const c = rule.at(position++);
        if (c == QLatin1Char('(')) {
            bool const value = expression();
            ++position; // ')'
            return value;
        }
        return counts.at(c.toLatin1() - 'A') < 2;
    };
    auto const term = [&]() -> bool {
        bool value = factor();
        while (position < rule.size() && rule.at(position) == QLatin1Char('&')) {
            ++position;
            value = factor() && value;
        }
        return value;
    };
    expression = [&]() -> bool {
        bool value = term();
        while (position < rule.size() && rule.at(position) == QLatin1Char('|')) {
            ++position;
            value = term() || value;
        }
        return value;
    };
    return expression();
}

QString flags(Token const *t)
{
    return QString(t->accepted() ? 'a' : '-') + (t->acceptedExactChange() ? 'e' : '-')
        + (t->changeEnabled() ? 'c' : '-');
}

} // namespace

class TestChangeGiverDevice : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void exactChangeRules_data();
    void exactChangeRules();
    void exactChangeSignal();
    void tubeViewsLeaveNonTubesOut();
    void tubeBlocks_data();
    void tubeBlocks();
    void emptySelectedTube();
    void mergeSettings_data();
    void mergeSettings();
    void mergeRefusals();
    void changeClamp();
    void changerLost();
    void coinsFromMdbBeforeAndAfterOperational();
    void destructionWaitsForTheLock();
};

void TestChangeGiverDevice::defaults()
{
    ChangeGiverDevice changer;
    QCOMPARE(changer.type(), PaymentDevice::TypeChangeGiver);
    QCOMPARE(changer.deviceName, QStringLiteral("CA"));
    QCOMPARE(changer.maximumChange(-1), 200);
    QCOMPARE(changer.exactChangeAlgorithm, 5);
    QCOMPARE(changer.coinTubeLevelF, 1);
    QVERIFY(!changer.exactChangeMode());
    QVERIFY(changer.hasCapability(AbstractPaymentDevice::CapabilityGiveChange));
    QCOMPARE(changer.coinTypeCoinsCount(), 0);
}

void TestChangeGiverDevice::exactChangeRules_data()
{
    QTest::addColumn<int>("algorithm");
    QTest::addColumn<QList<int>>("counts"); // one exact-change coin per count, level 2 each
    QTest::addColumn<bool>("exactChange");
    // The rules as the technician menu labels them; a letter stands for "that tube is low".
    QStringList const rules { "A|(B&C)", "A&B&C", "A&B", "A&(B|C)", "A", "A|B", "A|B|C", "A&C", "A|C", "B&C", "B",
        "B|C", "C", "D", "E", "F", "A|B|D", "A|B|C|D", "A|(B&C&D)", "A&(B|C|D)", "A&B&C&D", "B&C&D", "A|B|D|E",
        "A|B|C|D|E", "A|(B&C&D&E)", "A&(B|C|D|E)", "A|B|D|E|F", "A|B|C|D|E|F", "A|(B&C&D&E&F)", "A&(B|C|D|E|F)" };
    QList<int> const needed { 3, 3, 2, 3, 1, 2, 3, 3, 3, 3, 2, 3, 3, 4, 5, 6, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6,
        6 };
    for (int algorithm = 0; algorithm < 30; ++algorithm) {
        QString const rule = rules.at(algorithm);
        // Low is below the level (1); at the level (2) and above it (3) are not low.
        for (int tube = -1; tube < 6; ++tube) {
            QList<int> oneLow { 3, 2, 3, 2, 3, 2 };
            QList<int> oneFull { 1, 1, 1, 1, 1, 1 };
            if (tube >= 0) {
                oneLow[tube] = 1;
                oneFull[tube] = tube % 2 ? 2 : 3;
            }
            QTest::addRow("%d %s, low: %c", algorithm, qPrintable(rule), tube < 0 ? '-' : 'A' + tube)
                << algorithm << oneLow << evaluateRule(rule, oneLow);
            QTest::addRow("%d %s, all low but %c", algorithm, qPrintable(rule), tube < 0 ? '-' : 'A' + tube)
                << algorithm << oneFull << evaluateRule(rule, oneFull);
        }
        QTest::addRow("%d too few coins", algorithm)
            << algorithm << QList<int> { 3, 3, 3, 3, 3, 3 }.mid(0, needed.at(algorithm) - 1) << true;
    }
    // Rule 16 leaves tube C out.
    QTest::newRow("16 with C empty") << 16 << QList<int> { 3, 3, 0, 3 } << false;
    QTest::newRow("invalid 30") << 30 << QList<int> {} << false;
    QTest::newRow("invalid -1") << -1 << QList<int> { 1, 1, 1, 1, 1, 1 } << false;
}

void TestChangeGiverDevice::exactChangeRules()
{
    QFETCH(int, algorithm);
    QFETCH(QList<int>, counts);
    QFETCH(bool, exactChange);
    ChangeGiverDevice changer;
    // A coin of value 0, a non-routable coin and a vend token are no exact-change coins.
    QList<Token *> coins { coin(0, 9), coin(5, 9, false), vendToken(2) };
    int value = 10;
    for (int count : counts)
        coins.append(coin(value++, count));
    bringUp(changer, coins);
    changer.exactChangeAlgorithm = algorithm;
    changer.coinTubeLevelA = changer.coinTubeLevelB = changer.coinTubeLevelC = 2;
    changer.coinTubeLevelD = changer.coinTubeLevelE = changer.coinTubeLevelF = 2;
    changer.setExactChangeMode(!exactChange);
    LogLineCatcher catcher;
    changer.updateExactChangeMode();
    QCOMPARE(changer.exactChangeMode(), exactChange);
    bool const invalid = algorithm < 0 || algorithm > 29;
    QCOMPARE(anyContains(trimmedMessages(catcher, LogLevel::Warning), QStringLiteral(": Invalid algorithm ")), invalid);
    QCOMPARE(changer.acceptedRoutableCoins().size(), counts.size());
}

void TestChangeGiverDevice::exactChangeSignal()
{
    ChangeGiverDevice changer;
    bringUp(changer, { coin(10, 0), coin(20, 4) });
    QSignalSpy mode(&changer, &ChangeGiverDevice::exactChangeModeChanged);
    LogLineCatcher catcher;
    changer.updateExactChangeMode(); // algorithm 5, A empty
    changer.updateExactChangeMode();
    changer.coinType(0)->setCount(2);
    changer.updateExactChangeMode();
    QCOMPARE(mode.count(), 2);
    QCOMPARE(mode.at(0).at(0).toBool(), true);
    QCOMPARE(mode.at(1).at(0).toBool(), false);
    QStringList const debug = trimmedMessages(catcher, LogLevel::Debug);
    QVERIFY(anyContains(debug, QStringLiteral(": Entering exactChangeMode")));
    QVERIFY(anyContains(debug, QStringLiteral(": Leaving exactChangeMode")));
}

void TestChangeGiverDevice::tubeViewsLeaveNonTubesOut()
{
    ChangeGiverDevice changer;
    changer.currency = QStringLiteral("€");
    // Coin types 0 to 5: value 0, a tube of 10, non-routable 20, vend token, value 255, a tube of 50.
    bringUp(changer, { coin(0, 4), coin(10, 3), coin(20, 7, false), vendToken(3), coin(255, 2), coin(50, 21) });
    QSignalSpy count(&changer, &ChangeGiverDevice::coinTypeCoinsCountChanged);
    QCOMPARE(changer.tubeString(), (QStringList { "Tube 1, value 10:", "Tube 5, value 50:" }));
    QCOMPARE(count.count(), 0);
    QCOMPARE(changer.tubesLevelData(), (QStringList { "1", "10", "3", "30", "5", "50", "21", "1050" }));
    QCOMPARE(changer.coinTypeCoinsCount(), 2);
    QCOMPARE(count.count(), 1);
    QCOMPARE(changer.tubesLevelString(),
        (QStringList {
            "Tube 1, value 10:", "3 coins, total value 30", "Tube 5, value 50:", "21 coins, total value 1050" }));
    QCOMPARE(count.count(), 2);
    // Non-tubes still count in the block totals, except value 255: 3*10 + 7*20 + 21*50.
    QCOMPARE(changer.tubesTotalContentData(), QStringLiteral("1220 (12.20€)"));
    QCOMPARE(changer.tubesTotalContentString(), QStringLiteral("Total value in tubes: 1220 (12.20€)"));
    QCOMPARE(changer.property("coinTypeCoinsCount").toInt(), 2);

    // A coin list without tubes empties the rows.
    changer.setOperational(false);
    QCOMPARE(changer.tubesLevelData(), QStringList());
    QCOMPARE(changer.coinTypeCoinsCount(), 0);
    QCOMPARE(changer.tubesTotalContentData(), QStringLiteral("0 (0.00€)"));
}

void TestChangeGiverDevice::tubeBlocks_data()
{
    QTest::addColumn<int>("coinTypes");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("warning");
    // Coin type n has value n + 1 and 2 coins.
    QTest::newRow("all of sixteen") << 16 << 0 << 272 << false;
    QTest::newRow("first eight of sixteen") << 16 << 1 << 72 << false;
    QTest::newRow("last eight of sixteen") << 16 << 2 << 200 << false;
    QTest::newRow("block 2 of eight") << 8 << 2 << 0 << false;
    QTest::newRow("block 3") << 16 << 3 << 0 << true;
    QTest::newRow("block -1") << 16 << -1 << 0 << true;
}

void TestChangeGiverDevice::tubeBlocks()
{
    QFETCH(int, coinTypes);
    QFETCH(int, block);
    QFETCH(int, value);
    QFETCH(bool, warning);
    ChangeGiverDevice changer;
    QList<Token *> coins;
    for (int type = 0; type < coinTypes; ++type)
        coins.append(coin(type + 1, 2, type % 2 == 0));
    bringUp(changer, coins);
    LogLineCatcher catcher;
    QCOMPARE(changer.valueOfTubeContents(block), value);
    QCOMPARE(
        anyContains(trimmedMessages(catcher, LogLevel::Warning), QStringLiteral(": Invalid block number ")), warning);
    QCOMPARE(changer.coinCountInTube(coinTypes - 1), 2);
    QCOMPARE(changer.coinCountInTube(coinTypes), 0);
    QCOMPARE(changer.coinType(coinTypes), nullptr);
    QCOMPARE(changer.coinType(-1), nullptr);
}

void TestChangeGiverDevice::emptySelectedTube()
{
    ChangeGiverDevice changer;
    bringUp(changer, { coin(0, 4), coin(10, 3), coin(20, 7, false), coin(50, 1) });
    QSignalSpy selected(&changer, &ChangeGiverDevice::emptySelectedTubeRequested);
    QSignalSpy all(&changer, &ChangeGiverDevice::emptyTubesRequested);
    QSignalSpy check(&changer, &ChangeGiverDevice::checkTubesLevelRequested);
    LogLineCatcher catcher;
    // Before any tube view there is no row: a tube index that does not exist is refused.
    QVERIFY(!changer.emptySelectedTube(0));
    QCOMPARE(selected.count(), 0);
    changer.tubesLevelString();
    QVERIFY(changer.emptySelectedTube(1));
    QVERIFY(!changer.emptySelectedTube(2));
    QVERIFY(!changer.emptySelectedTube(-1));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 3); // row 1 is coin type 3
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    QCOMPARE(errors.size(), 3);
    QVERIFY(errors.last().endsWith(QLatin1String("Wrong tube index -1")));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Info), QStringLiteral(": Emptying tube of index  1")));
    QVERIFY(changer.emptyTubes());
    QVERIFY(changer.checkTubesLevel());
    QCOMPARE(all.count(), 1);
    QCOMPARE(check.count(), 1);
}

void TestChangeGiverDevice::mergeSettings_data()
{
    QTest::addColumn<int>("list");
    QTest::newRow("sixteen coin types with vend tokens") << 0;
    QTest::newRow("six coin types") << 1;
    QTest::newRow("coin types of value 0") << 2;
}

void TestChangeGiverDevice::mergeSettings()
{
    QFETCH(int, list);
    ChangeGiverDevice changer;
    bringUp(changer, mdbtokens::coinTypes(list));
    // The settings' copy: every type refused in exact change, change asked for everywhere, vend tokens valued.
    QList<Token *> settings;
    Token::deepCopyTokensList(&settings, changer.coins(), false);
    for (Token *configured : settings) {
        configured->setAcceptedExactChange(false);
        configured->setChangeEnabled(true);
        if (configured->isVendToken())
            configured->setValue(70 + configured->line());
    }
    QSignalSpy fromSettings(&changer, &ChangeGiverDevice::coinsChangedFromSettings);
    QVERIFY(changer.updateCoinsFromPaymentSettings(settings));
    QCOMPARE(fromSettings.count(), 1);
    for (Token const *device : changer.coins()) {
        QVERIFY(!device->acceptedExactChange());
        QCOMPARE(device->changeEnabled(), device->routable());
        if (device->isVendToken())
            QCOMPARE(device->value(), 70 + device->line());
    }
    qDeleteAll(settings);
}

void TestChangeGiverDevice::mergeRefusals()
{
    ChangeGiverDevice changer;
    QList<Token *> settings { coin(10, 0), coin(20, 0), coin(60, 0) };
    for (Token *configured : settings)
        configured->setAccepted(false);
    QSignalSpy fromSettings(&changer, &ChangeGiverDevice::coinsChangedFromSettings);
    LogLineCatcher catcher;

    // Not operational: refused without a word.
    changer.setCoinsFromMDB({ coin(10, 0), coin(20, 0), coin(50, 0) });
    QVERIFY(!changer.updateCoinsFromPaymentSettings(settings));
    QVERIFY(catcher.lines.isEmpty() || trimmedMessages(catcher, LogLevel::Error).isEmpty());

    changer.setOperational(true);
    QVERIFY(!changer.updateCoinsFromPaymentSettings(settings.mid(0, 2)));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error),
        QStringLiteral("Settings and CGD coins lists have different sizes !")));
    // The third value differs: no coin is updated, nothing is announced.
    QVERIFY(!changer.updateCoinsFromPaymentSettings(settings));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error), QStringLiteral("Coins have different values !")));
    QCOMPARE(flags(changer.coinType(0)), QStringLiteral("aec"));
    QCOMPARE(flags(changer.coinType(1)), QStringLiteral("aec"));
    QCOMPARE(flags(changer.coinType(2)), QStringLiteral("aec"));
    QCOMPARE(fromSettings.count(), 0);
    qDeleteAll(settings);

    // A configured vend token where the changer reports a coin.
    settings = { coin(10, 0), vendToken(1, 40), coin(50, 0) };
    QVERIFY(!changer.updateCoinsFromPaymentSettings(settings));
    QVERIFY(anyContains(trimmedMessages(catcher, LogLevel::Error), QStringLiteral("Coins have different types !")));
    qDeleteAll(settings);

    // Two empty lists agree.
    changer.setOperational(false);
    changer.setOperational(true);
    QVERIFY(changer.updateCoinsFromPaymentSettings({}));
    QCOMPARE(fromSettings.count(), 1);
}

void TestChangeGiverDevice::changeClamp()
{
    ChangeGiverDevice changer;
    bringUp(changer, {});
    changer.setCredit(500, -1);
    QSignalSpy given(&changer, &ChangeGiverDevice::changeGiven);
    LogLineCatcher catcher;
    changer.emitChangeGiven(100, 180);
    QCOMPARE(changer.changeAlreadyGiven(-1), 180);
    QVERIFY(trimmedMessages(catcher, LogLevel::Warning).isEmpty());
    changer.emitChangeGiven(50, 50);
    QCOMPARE(changer.changeAlreadyGiven(-1), 200);
    QCOMPARE(changer.changeAlreadyGiven(1), 20);
    QVERIFY(anyContains(
        trimmedMessages(catcher, LogLevel::Warning), QStringLiteral("Change given is bigger than maximum change !")));
    QCOMPARE(changer.credit(), 270);
    QCOMPARE(given.count(), 2);
    QCOMPARE(given.at(1), (QList<QVariant> { 50, 50 }));
    // An empty credit resets the change already given.
    changer.setCredit(0, -1);
    QCOMPARE(changer.changeAlreadyGiven(-1), 0);
    changer.setMaximumChange(3, 0);
    QCOMPARE(changer.maximumChange(-1), 300);
}

void TestChangeGiverDevice::changerLost()
{
    ChangeGiverDevice changer;
    bringUp(changer, mdbtokens::coinTypes(1));
    changer.updateExactChangeMode();
    changer.setExactChangeMode(true);
    QPointer<Token> const first = changer.coinType(0);
    QSignalSpy fromMdb(&changer, &ChangeGiverDevice::coinsChangedFromMdb);
    QSignalSpy mode(&changer, &ChangeGiverDevice::exactChangeModeChanged);
    changer.setOperational(false);
    QVERIFY(changer.coins().isEmpty());
    QVERIFY(!changer.exactChangeMode());
    QCOMPARE(mode.count(), 1);
    QCOMPARE(fromMdb.count(), 1);
    // The tokens go on the next turn of the event loop.
    QVERIFY(first);
    QTRY_VERIFY(!first);
    // A configuration change re-synchronises only while operational.
    changer.onConfigurationChanged();
    QCOMPARE(fromMdb.count(), 1);
    changer.setOperational(true);
    QCOMPARE(fromMdb.count(), 2);
    changer.onConfigurationChanged();
    QCOMPARE(fromMdb.count(), 3);
}

void TestChangeGiverDevice::coinsFromMdbBeforeAndAfterOperational()
{
    ChangeGiverDevice changer;
    QSignalSpy fromMdb(&changer, &ChangeGiverDevice::coinsChangedFromMdb);
    LogLineCatcher catcher;
    QVERIFY(changer.setCoinsFromMDB(mdbtokens::coinTypes(0)));
    QCOMPARE(fromMdb.count(), 1);
    QVERIFY(
        anyContains(trimmedMessages(catcher, LogLevel::Debug), QStringLiteral("ChangeGiverDevice::setCoinsFromMDB++")));
    changer.setOperational(true);
    QCOMPARE(fromMdb.count(), 2);
    QVERIFY(changer.setCoinsFromMDB(mdbtokens::coinTypes(1)));
    QCOMPARE(fromMdb.count(), 2); // announced with the operational change instead
    QCOMPARE(changer.coins().size(), 6);
}

void TestChangeGiverDevice::destructionWaitsForTheLock()
{
    auto *changer = new ChangeGiverDevice;
    bringUp(*changer, { coin(10, 1) });
    QSemaphore entered;
    QSemaphore release;
    // The reader holds the lock inside the tube view while the signal is delivered.
    connect(
        changer, &ChangeGiverDevice::coinTypeCoinsCountChanged, changer,
        [&] {
            if (QThread::currentThread() != changer->thread()) {
                entered.release();
                release.tryAcquire(1, 5000);
            }
        },
        Qt::DirectConnection);
    QThread *reader = QThread::create([changer] { changer->tubesLevelData(); });
    reader->start();
    QVERIFY(entered.tryAcquire(1, 5000));
    LogLineCatcher catcher;
    QThread *releaser = QThread::create([&release] {
        QThread::msleep(50);
        release.release();
    });
    releaser->start();
    delete changer;
    QVERIFY(reader->wait(5000));
    QVERIFY(releaser->wait(5000));
    delete reader;
    delete releaser;
    QStringList const errors = trimmedMessages(catcher, LogLevel::Error);
    QCOMPARE(errors, (QStringList { "virtual ChangeGiverDevice::~ChangeGiverDevice() Mutex Coins is still locked !" }));
    QVERIFY(anyContains(
        trimmedMessages(catcher, LogLevel::Debug), QStringLiteral("virtual ChangeGiverDevice::~ChangeGiverDevice()")));
}

QTEST_GUILESS_MAIN(TestChangeGiverDevice)

#include "tst_changegiverdevice.moc"
