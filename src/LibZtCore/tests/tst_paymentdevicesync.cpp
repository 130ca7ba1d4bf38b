/*
 * Checks that token lists travel both ways between the payment settings and the payment devices,
 * and that a refused database write leaves the stored rows as they were. A device that gets a list
 * and becomes operational passes it to the settings, which merge in the stored flags and hand the
 * result back; edits made in the settings are stored and then applied to the device. Every test
 * starts from a new configuration built in init. The refusal tests install triggers that abort
 * chosen writes and compare whole table dumps from before and after.
 */
#include "ConfigurationManagerFixture.h"
#include "MdbTokenLists.h"

#include "LogLineCatcher.h"
#include "LogTestHelpers.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/PaymentSettings.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/StatementCache.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/ParallelCoinValidatorDevice.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>

namespace {

// The order of the list is kept, so comparing two results checks positions as well as values.
QList<int> values(QList<Token *> const &tokens)
{
    QList<int> result;
    for (Token const *token : tokens)
        result.append(token->value());
    return result;
}

// Accepted, accepted in exact change and change enabled as three letters.
QStringList flags(QList<Token *> const &tokens)
{
    // A token that is refused, allowed in exact change and kept out of change reads "-e-". The
    // positions are fixed, so a test can also pick one letter: index 0 is acceptance, index 1
    // exact change.
    QStringList result;
    for (Token const *t : tokens)
        result.append(QString(t->accepted() ? 'a' : '-') + (t->acceptedExactChange() ? 'e' : '-')
            + (t->changeEnabled() ? 'c' : '-'));
    return result;
}

// Every row of the table, its cells joined, in row-id order.
QStringList tableRows(QSqlDatabase const &db, QString const &table)
{
    // A query that fails gives an empty list, the same as an empty table. Two failed dumps would
    // compare equal, so a caller has to make sure that its first dump holds rows.
    QStringList rows;
    QSqlQuery query(db);
    if (query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table))) {
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < query.record().count(); ++i)
                cells.append(query.value(i).toString());
            rows.append(cells.join(QLatin1Char('|')));
        }
    }
    return rows;
}

// Triggers that refuse the table's inserts and updates (those matching the condition, when there is one).
bool refuseWrites(QSqlDatabase const &db, QString const &table, QString const &condition = QString())
{
    QSqlQuery query(db);
    for (QString const &event : { QStringLiteral("INSERT"), QStringLiteral("UPDATE") }) {
        // ABORT undoes the refused statement alone and leaves the surrounding transaction open, so
        // rows written earlier in a save vanish only if the save itself rolls back. A condition
        // "NEW.tokenValue = 5" becomes "WHEN NEW.tokenValue = 5"; without one, every inserted or
        // updated row is refused. The trigger is named after table and event, so a second call for
        // the same table fails and returns false.
        if (!query.exec(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 %3 BEGIN "
                                       "SELECT RAISE(ABORT, 'refused'); END")
                            .arg(table, event, condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition)))
            return false;
    }
    return true;
}

} // namespace

// The real payment settings of a configuration made current by the real configuration manager, with the
// real device models on the facade: the manager wires the devices' announcements to the settings.
class TestPaymentDeviceSync : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void coinsFollowTheChanger();
    void billsFollowTheValidator();
    void applyWritesTheDevices();
    void savedTokensKeepTheirOwnValues();
    void savedSettingsLeaveNoTokenUnstored();
    void refusedTokenStoreKeepsTheStoredList_data();
    void refusedTokenStoreKeepsTheStoredList();
    void refusedMachineSaveKeepsThePaymentRows();

private:
    std::unique_ptr<ConfigurationManagerFixture> m_fixture;
    // This pointer and the three below refer to objects reached through the fixture; init fetches
    // them anew for each test and cleanup clears them.
    ChangeGiverDevice *m_changer = nullptr;
    BillValidatorDevice *m_validator = nullptr;
    ParallelCoinValidatorDevice *m_parallel = nullptr;
    PaymentSettings *m_settings = nullptr;
};

void TestPaymentDeviceSync::init()
{
    m_fixture = std::make_unique<ConfigurationManagerFixture>();
    Payment *payment = m_fixture->environment()->payment();
    m_changer = payment->changeGiverDevice();
    m_validator = payment->billValidatorDevice();
    m_parallel = payment->parallelCoinValidatorDevice();
    ConfigurationManager *manager = m_fixture->manager();
    // The group has to be current before one of its configurations can be chosen by id, and the
    // settings are fetched last, from the configuration that has just become current.
    QVERIFY(manager->setConfigurationGroup(m_fixture->folder() + m_fixture->addGroup(QStringLiteral("Cafe"))));
    QVERIFY(manager->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId));
    m_settings = manager->configuration()->paymentSettings();
}

void TestPaymentDeviceSync::cleanup()
{
    // The devices the tests brought up leave operation before the payment object goes.
    for (AbstractPaymentDevice *device : { static_cast<AbstractPaymentDevice *>(m_changer),
             static_cast<AbstractPaymentDevice *>(m_validator), static_cast<AbstractPaymentDevice *>(m_parallel) }) {
        device->setPaymentEnabled(false);
        device->setOperational(false);
    }
    m_fixture.reset();
    m_changer = nullptr;
    m_validator = nullptr;
    m_parallel = nullptr;
    m_settings = nullptr;
}

void TestPaymentDeviceSync::coinsFollowTheChanger()
{
    QSignalSpy fromSettings(m_changer, &ChangeGiverDevice::coinsChangedFromSettings);
    // The changer comes up: its coin types reach the settings, which hand their flags back.
    m_changer->setCoinsFromMDB(mdbtokens::coinTypes(2));
    m_changer->setOperational(true);
    // The 20 coin sits at index 4, behind three empty types and the 10 coin; the checks below
    // address it by that position.
    QCOMPARE(values(m_settings->coins()), (QList<int> { 0, 0, 0, 10, 20, 50, 100 }));
    QCOMPARE(fromSettings.count(), 1);
    QCOMPARE(flags(m_settings->coins()), flags(m_changer->coins()));
    // The lists carry equal flags but hold different Token objects, so an edit in the settings
    // does not touch the changer until it is applied.
    QVERIFY(m_settings->coins().first() != m_changer->coins().first());

    // The technician refuses the 20 coin and keeps it out of change; stored, it reaches the changer.
    Token *twenty = m_settings->coins().at(4);
    twenty->setAccepted(false);
    twenty->setChangeEnabled(false);
    // Stored before it is applied: a synchronisation takes the flags from the stored rows, so the
    // edit has to be in the database by then.
    QVERIFY(m_fixture->manager()->configuration()->saveTokens(false));
    QVERIFY(m_settings->applyPaymentSettings());
    QCOMPARE(flags(m_changer->coins()).at(4), QStringLiteral("-e-"));
    // One hand-over from the changer coming up and one from the settings being applied.
    QCOMPARE(fromSettings.count(), 2);

    // A new coin list from the changer keeps what the settings stored.
    m_changer->setCoinsFromMDB(mdbtokens::coinTypes(2));
    // An operational changer takes a new list silently; this call makes it announce the list, and
    // the settings merge the stored flags into it again.
    m_changer->onConfigurationChanged();
    QCOMPARE(flags(m_changer->coins()).at(4), QStringLiteral("-e-"));
    QCOMPARE(flags(m_settings->coins()).at(4), QStringLiteral("-e-"));

    // The changer is lost: the settings follow its empty list.
    m_changer->setOperational(false);
    QVERIFY(m_settings->coins().isEmpty());
    QVERIFY(!m_changer->exactChangeMode());
}

void TestPaymentDeviceSync::billsFollowTheValidator()
{
    QSignalSpy fromSettings(m_validator, &BillValidatorDevice::billsChangedFromSettings);
    QList<Token *> bills = mdbtokens::billTypes(0);
    for (Token *bill : bills)
        bill->setChangeEnabled(true);
    m_validator->setBillsFromMDB(bills);
    m_validator->setOperational(true);
    QCOMPARE(values(m_settings->bills()), (QList<int> { 200, 500, 1000 }));
    QCOMPARE(fromSettings.count(), 1);
    // Change was switched on for all three bills before the report, but the merged bills come back
    // without it.
    QCOMPARE(flags(m_validator->bills()), (QStringList { "ae-", "ae-", "ae-" }));

    m_settings->bills().at(2)->setAcceptedExactChange(false);
    QVERIFY(m_fixture->manager()->configuration()->saveTokens(false));
    m_settings->setBillEscrowPosition(true);
    QVERIFY(m_settings->applyPaymentSettings());
    // The last bill, 1000, lost its exact-change flag. The escrow position was never stored by
    // this test, so it reaches the validator through the apply call alone.
    QCOMPARE(flags(m_validator->bills()), (QStringList { "ae-", "ae-", "a--" }));
    QVERIFY(m_validator->escrowPosition());

    m_validator->setOperational(false);
    QVERIFY(m_settings->bills().isEmpty());
}

void TestPaymentDeviceSync::savedTokensKeepTheirOwnValues()
{
    m_changer->setCoinsFromMDB(mdbtokens::coinTypes(0));
    m_changer->setOperational(true);
    QCOMPARE(m_settings->coins().size(), 16);
    Configuration *configuration = m_fixture->manager()->configuration();
    // Reads the database and not the tokens in memory. The loaded tokens belong to the caller and
    // are deleted here; keying by line makes the result independent of the row order.
    auto const storedVendTokens = [configuration] {
        QMap<int, int> byLine;
        QList<Token *> const stored = configuration->loadTokens(Token::TokenTypeVendToken);
        for (Token const *token : stored)
            byLine.insert(token->line(), token->value());
        qDeleteAll(stored);
        return byLine;
    };
    auto const setVendTokens = [this](int base) {
        QMap<int, int> byLine;
        for (Token *coin : m_settings->coins()) {
            if (coin->type() == Token::TokenTypeVendToken) {
                coin->setValue(base + coin->line());
                byLine.insert(coin->line(), coin->value());
            }
        }
        return byLine;
    };
    // The save writes the token rows, then both synchronisations write them again, each row its own values.
    QMap<int, int> vendTokens = setVendTokens(300);
    // Half of the sixteen reported types are vend tokens, so the save has eight distinct values to
    // keep apart.
    QCOMPARE(vendTokens.size(), 8);
    QList<int> const expected = values(m_settings->coins());
    QVERIFY(configuration->savePaymentSettings());
    QCOMPARE(values(m_settings->coins()), expected);
    QCOMPARE(storedVendTokens(), vendTokens);

    // The sixteen rows of one statement text: prepared once in the save's transaction, bound anew for each row.
    vendTokens = setVendTokens(500);
    int const prepared = StatementCache::prepared();
    QVERIFY(configuration->saveTokens(false));
    // The counter runs on over the whole process, so only its growth counts. Preparing the
    // statement again for each of the sixteen rows would raise it by at least 16.
    QVERIFY(StatementCache::prepared() - prepared < 16);
    QCOMPARE(storedVendTokens(), vendTokens);
}

void TestPaymentDeviceSync::savedSettingsLeaveNoTokenUnstored()
{
    m_changer->setCoinsFromMDB(mdbtokens::coinTypes(0));
    m_changer->setOperational(true);
    m_validator->setBillsFromMDB(mdbtokens::billTypes(0));
    m_validator->setOperational(true);
    auto *parallel = new Token;
    parallel->setTokenType(Token::TokenTypeParallel);
    parallel->setValue(20);
    // The settings keep this very object: the loop below goes on changing it through the same
    // pointer after each save, and it is not deleted here.
    m_settings->addParallelCoins(parallel);
    Configuration *configuration = m_fixture->manager()->configuration();
    QSqlDatabase const db = m_fixture->manager()->configurationGroup()->database()->db();
    auto const rows = [&db, configuration] {
        QStringList read;
        QSqlQuery query(db);
        // The columns are named one by one because parallelRow below relies on their order: row
        // id, type, token id, value.
        query.prepare(QStringLiteral("SELECT id_payment_cash_settings, tokenType, tokenId, tokenValue, tokenAccepted, "
                                     "tokenReturned, tokenExactChange FROM Payment_Cash_Settings WHERE "
                                     "id_configuration = ? ORDER BY id_payment_cash_settings"));
        query.addBindValue(configuration->id());
        if (query.exec()) {
            while (query.next()) {
                QStringList cells;
                for (int i = 0; i < 7; ++i)
                    cells.append(query.value(i).toString());
                read.append(cells.join(QLatin1Char('|')));
            }
        }
        return read;
    };
    // A coin, a bill and the parallel coin changed; the save stores each list once: storing the three lists
    // again changes no row.
    int coin = 0;
    // Skips vend tokens, coupons and empty types until a coin with a value is found. The size is
    // tested first, so a list without such a coin ends the loop at its size and fails the check
    // below.
    while (coin < m_settings->coins().size()
        && (m_settings->coins().at(coin)->type() != Token::TokenTypeCoin || m_settings->coins().at(coin)->value() == 0))
        ++coin;
    QVERIFY(coin < m_settings->coins().size());
    for (int round = 0; round < 2; ++round) {
        // Round 0 takes the flags away and round 1 gives them back, so both directions of a change
        // are stored; the parallel coin goes to 30 and then to 31.
        m_settings->coins().at(coin)->setAccepted(round == 1);
        m_settings->bills().at(1)->setAcceptedExactChange(round == 1);
        parallel->setValue(30 + round);
        QVERIFY(configuration->savePaymentSettings());
        QStringList const saved = rows();
        // The text ends with a separator, so a value of 30 does not also match 300.
        QString const parallelRow
            = QStringLiteral("%1|3|%2|%3|").arg(parallel->dbId()).arg(parallel->line()).arg(30 + round);
        QVERIFY(std::any_of(
            saved.cbegin(), saved.cend(), [&parallelRow](QString const &row) { return row.startsWith(parallelRow); }));
        QCOMPARE(flags(m_changer->coins()).at(coin).at(0), QChar(round == 1 ? 'a' : '-'));
        QCOMPARE(flags(m_validator->bills()).at(1).at(1), QChar(round == 1 ? 'e' : '-'));
        QVERIFY(configuration->saveTokens(false));
        // The row ids are part of the dump, so tokens deleted and inserted again under new ids
        // would be noticed too, not just altered values.
        QCOMPARE(rows(), saved);
    }
}

void TestPaymentDeviceSync::refusedTokenStoreKeepsTheStoredList_data()
{
    QTest::addColumn<bool>("bills"); // otherwise the coins
    QTest::addColumn<bool>("announced"); // the device announces its new list; otherwise the settings are saved

    QTest::newRow("coins, save") << false << false;
    QTest::newRow("coins, announced") << false << true;
    // The announcing branch of the test goes through the changer alone, so bills are combined with
    // a save and not with an announcement.
    QTest::newRow("bills, save") << true << false;
}

void TestPaymentDeviceSync::refusedTokenStoreKeepsTheStoredList()
{
    QFETCH(bool, bills);
    QFETCH(bool, announced);

    m_changer->setCoinsFromMDB(mdbtokens::coinTypes(2));
    m_changer->setOperational(true);
    m_validator->setBillsFromMDB(mdbtokens::billTypes(0));
    m_validator->setOperational(true);
    Configuration *configuration = m_fixture->manager()->configuration();
    // Saves once without any trigger, so that the dumps below show a settled state and a later
    // difference can come only from the refused store.
    QVERIFY(configuration->savePaymentSettings());
    QSqlDatabase const db = m_fixture->manager()->configurationGroup()->database()->db();
    QStringList const tokenRows = tableRows(db, QStringLiteral("Payment_Cash_Settings"));
    QStringList const paymentRows = tableRows(db, QStringLiteral("Payment_Settings"));
    QVERIFY(!tokenRows.isEmpty());
    auto const settingsList = [this, bills] { return values(bills ? m_settings->bills() : m_settings->coins()); };
    QList<int> const before = settingsList();

    // The operational device takes another list without a word; its new value cannot be stored.
    if (bills)
        m_validator->setBillsFromMDB(mdbtokens::billTypes(1));
    else
        m_changer->setCoinsFromMDB(mdbtokens::coinTypes(1));
    QList<int> const offered = values(bills ? m_validator->bills() : m_changer->coins());
    // Picks a value that the settings do not hold yet. The trigger then lets the other tokens
    // through and stops at this one, so rows already written in the same store have to be taken
    // back.
    auto const added = std::find_if(
        offered.cbegin(), offered.cend(), [&before](int value) { return value != 0 && !before.contains(value); });
    QVERIFY(added != offered.cend());
    QVERIFY(
        refuseWrites(db, QStringLiteral("Payment_Cash_Settings"), QStringLiteral("NEW.tokenValue = %1").arg(*added)));
    // Makes the payment row differ from its stored form; if it were written apart from the tokens,
    // its dump would change.
    m_settings->setMaximumChange(m_settings->maximumChange() + 10);

    LogLineCatcher log;
    if (announced)
        m_changer->onConfigurationChanged();
    else
        QVERIFY(!configuration->savePaymentSettings());

    // Not just the database: the list in memory also stays at the one that was stored, although
    // the device now holds another.
    QCOMPARE(settingsList(), before);
    QCOMPARE(tableRows(db, QStringLiteral("Payment_Cash_Settings")), tokenRows);
    // A save stores the payment row with the tokens or not at all.
    QCOMPARE(tableRows(db, QStringLiteral("Payment_Settings")), paymentRows);
    QStringList const errors = caughtMessages(log, LogLevel::Error);
    QString const refusal
        = bills ? QStringLiteral("Failed to store the bills") : QStringLiteral("Failed to store the coins");
    // Exactly one line: the refusal is neither swallowed nor reported a second time on its way up.
    QCOMPARE(std::count_if(
                 errors.cbegin(), errors.cend(), [&refusal](QString const &line) { return line.contains(refusal); }),
        1);
}

void TestPaymentDeviceSync::refusedMachineSaveKeepsThePaymentRows()
{
    m_changer->setCoinsFromMDB(mdbtokens::coinTypes(2));
    m_changer->setOperational(true);
    Configuration *configuration = m_fixture->manager()->configuration();
    QVERIFY(configuration->savePaymentSettings());
    QSqlDatabase const db = m_fixture->manager()->configurationGroup()->database()->db();
    QStringList const tokenRows = tableRows(db, QStringLiteral("Payment_Cash_Settings"));
    QStringList const paymentRows = tableRows(db, QStringLiteral("Payment_Settings"));
    // The refusal hits another table than the two compared. The payment and token rows could be
    // written without trouble, so finding them unchanged shows that they are undone together with
    // the machine's row.
    QVERIFY(refuseWrites(db, QStringLiteral("Physical_Machine")));

    m_settings->setMaximumChange(m_settings->maximumChange() + 10);
    Token *coin = m_settings->coins().at(4);
    coin->setAccepted(!coin->accepted());
    QVERIFY(!configuration->savePaymentSettings());

    QCOMPARE(tableRows(db, QStringLiteral("Payment_Settings")), paymentRows);
    QCOMPARE(tableRows(db, QStringLiteral("Payment_Cash_Settings")), tokenRows);
}

void TestPaymentDeviceSync::applyWritesTheDevices()
{
    m_changer->setCoinsFromMDB(mdbtokens::coinTypes(1));
    m_changer->setOperational(true);
    // Set ahead of the limits, because a change of the decimal point rescales limits already held.
    // The 800 and 350 below are therefore meant in two decimals and are read back that way.
    m_settings->setDecimalPoint(2);
    m_settings->setMaximumCashCredit(800);
    m_settings->setMaximumChange(350);
    m_settings->setExactChangeAlgorithm(10);
    for (int tube = 0; tube < 6; ++tube)
        m_settings->setCoinTubeLevel(tube, tube + 2);
    m_settings->setAlternativePayout(true);
    m_settings->setValidatorEnabled(false);
    QList<Token *> parallel;
    for (int value : { 20, 50 }) {
        auto *line = new Token;
        line->setTokenType(Token::TokenTypeParallel);
        line->setValue(value);
        parallel.append(line);
    }
    m_settings->setParallelCoinsList(parallel);
    // The settings made their own copies, so the originals can go before the list is applied.
    qDeleteAll(parallel);
    QSignalSpy mode(m_changer, &ChangeGiverDevice::exactChangeModeChanged);

    QVERIFY(m_settings->applyPaymentSettings());
    QCOMPARE(m_changer->maximumCredit(2), 800);
    QCOMPARE(m_changer->maximumChange(2), 350);
    QCOMPARE(m_changer->exactChangeAlgorithm, 10);
    QCOMPARE((QList<int> { m_changer->coinTubeLevelA, m_changer->coinTubeLevelB, m_changer->coinTubeLevelC,
                 m_changer->coinTubeLevelD, m_changer->coinTubeLevelE, m_changer->coinTubeLevelF }),
        (QList<int> { 2, 3, 4, 5, 6, 7 }));
    QVERIFY(m_changer->alternativePayoutEnabled());
    // Rule 10 is tube B: the 10 coin's tube is empty, below its level of 3.
    QVERIFY(m_changer->exactChangeMode());
    QCOMPARE(mode.count(), 1);
    // The settings' validator switch arrives at the parallel coin validator as its configuration
    // flag.
    QVERIFY(!m_parallel->configEnabled());
    QCOMPARE(values(m_parallel->coins()), (QList<int> { 20, 50 }));
}

QTEST_GUILESS_MAIN(TestPaymentDeviceSync)

#include "tst_paymentdevicesync.moc"
