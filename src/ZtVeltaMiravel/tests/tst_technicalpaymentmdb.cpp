/*
 * Drives the MDB payment pages of the technical menu with QtTest and checks what they show, what
 * they change in memory and what Save puts in the configuration file. One window, one page host
 * and one simulated payment line are built in initTestCase and shared by all cases until
 * cleanupTestCase. A typical case opens a page by its menu action, finds rows by object name, taps
 * or picks values, saves or discards, then compares row properties, live settings and rows read
 * back by SQL. The expected figures come from the values seeded in initTestCase, so a case that
 * stores something also registers a scope guard that puts those values back and saves them.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "PlatformEnvironment.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "guimodule/GuiManager.h"
#include "guimodule/InitLoadingModule.h"
#include "machine/CpuStateMachine.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "payment/Payment.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Milliseconds a page row is given to follow a device state that has already been reached.
int const Timeout = 10000;
// The simulated changer is declared gone after its silence outlasts the master's retries.
int const DeviceTimeout = 30000;
// The configuration that the token seed and the read-back queries select. The seeding UPDATE
// statements name no id, so they apply to every row of their tables.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;
// The stored vend token with a price, and the coin refused at start.
int const PricedTokenLine = 9;
// In cents under the seeded two decimals: 150 is shown as 1.50 on the price page.
int const PricedTokenValue = 150;
int const RefusedCoinValue = 10;

// Cases also rely on a null result for a name that isn't there: asking for "coinRow" plus the
// list's size proves that the page has no surplus row.
QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

// A row can exist and still not be shown, so cases on hidden rows check that the item is found
// first and its visibility second.
bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

} // namespace

// The MDB pages of the payment settings in the program's root window, over the simulated payment line with its
// changer, bill validator and cashless readers (the readers' protocol answers nothing here: the cases set them
// operational as the readers report it). What the pages store is read back from the configuration group file.
class TestTechnicalPaymentMdb : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the slots in the order of declaration, a data-driven one once for each row of
    // its _data slot, with init and cleanup around each run. Window, devices and settings carry
    // over from one run to the next, so a value left changed would show up in a later case.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void mdbMenuAvailability_data();
    void mdbMenuAvailability();

    void changeGiverSave_data();
    void changeGiverSave();
    void changeGiverSimulator();

    void coinAttributes_data();
    void coinAttributes();
    void vendTokenPrices();
    void returnedCoinsAlternativePayout();
    void attributesDiscard_data();
    void attributesDiscard();

    void exactChange();

    void cashlessVisibility_data();
    void cashlessVisibility();
    void cashlessSaveKeepsHiddenRows();
    void cashlessExclusions_data();
    void cashlessExclusions();

    void keyVerification_data();
    void keyVerification();
    void keyVerificationInhibition();

    void billValidatorSave();
    void billAttributes_data();
    void billAttributes();

    void refusedSave_data();
    void refusedSave();

private:
    // These accessors reach through m_root on each call and hand out borrowed pointers. They work
    // only after initTestCase has created the fixture and before cleanupTestCase resets it.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    PaymentSettings *settings() const { return configuration()->paymentSettings(); }
    Payment *payment() const { return m_root->environment()->payment(); }
    // The index counts from 0, while the pages number the readers from 1: reader(0) is "Cashless
    // 1".
    CashlessDevice *reader(int index) const { return payment()->cashlessDevice(index); }
    // Returns the body item of the opened page. Cases verify it before use, as the helpers below
    // turn a null item into a plain false.
    QQuickItem *open(int action) { return m_pages->openAfterDiscard(action); }
    // A null body reads as not modified, so a check such as !modified(body) means something only
    // once body has been verified.
    bool modified(QQuickItem *body) const { return body && body->property("modified").toBool(); }
    bool checked(QQuickItem *checkRow) const { return checkRow && checkRow->property("checked").toBool(); }
    // A user's tap on a check-box row: on its box where the window shows it, else as the box takes a tap.
    bool toggle(QQuickItem *checkRow)
    {
        // False for a missing row makes the QVERIFY around the call fail, instead of the tap being
        // silently skipped.
        if (!checkRow)
            return false;
        // The click reports whether it could be made; a box outside the visible part of the window
        // falls through to the direct call.
        if (m_root->click(RootWindowFixture::itemIn(checkRow, QStringLiteral("rowCheckBox"))))
            return true;
        // True from here on says only that the call was made. Whether the state changed is judged
        // by the caller from the row, the page's modified state or the file.
        RootWindowFixture::call(checkRow, "toggle");
        return true;
    }
    // The value is in the units the row shows, not in minor units: 12 picked for a money row is
    // stored as 1200 with two decimals. A value past the row's limit comes back as the limit.
    bool pick(QQuickItem *pickerRow, double value) { return m_pages->pickOnKeypad(pickerRow, value); }
    QString stored(QString const &columns)
    {
        // The column list is spliced into the SELECT as text, and the result joins the columns
        // with "|" in the same order. For "billRevalueOnly, billEscrowPosition" the seed gives
        // "0|1".
        return m_pages->stored(
            QStringLiteral("SELECT %1 FROM Payment_Settings WHERE id_configuration = %2;").arg(columns).arg(FirstId));
    }
    // The stored tokens of one type, "line|value|accepted|returned|exact change" in line and value order.
    QString storedTokens(int type)
    {
        // Rows are separated by line breaks. Callers split on them and look for one whole row, so
        // a match inside a longer row can't pass. The seeded vend token reads "9|150|1|1|1".
        return m_pages->stored(
            QStringLiteral("SELECT tokenId, tokenValue, tokenAccepted, tokenReturned, tokenExactChange "
                           "FROM Payment_Cash_Settings WHERE id_configuration = %1 AND tokenType = "
                           "%2 ORDER BY tokenId, tokenValue;")
                .arg(FirstId)
                .arg(type));
    }
    static QString tokenRow(Token const *token)
    {
        // The order must match the SELECT in storedTokens, with changeEnabled standing for
        // tokenReturned. The flags are cast to int so that they print as 0 or 1, as the database
        // gives them.
        return QStringLiteral("%1|%2|%3|%4|%5")
            .arg(token->line())
            .arg(token->value())
            .arg(int(token->accepted()))
            .arg(int(token->changeEnabled()))
            .arg(int(token->acceptedExactChange()));
    }

    // The page host is built on a reference to the fixture, so the fixture has to outlive it.
    // Members are destroyed in reverse order of declaration, which makes this order matter.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalPaymentMdb::initTestCase()
{
    // The options must be complete before the fixture is constructed with them, as the group hook
    // carries the whole database seed.
    RootWindowOptions options;
    // The hook only appends SQL text. The DELETE is queued ahead of the two token INSERTs, so that
    // run in this order they leave FirstId with exactly one coin and one vend token stored.
    options.group = [](ConfigurationGroupFixture &group) {
        // A coin mechanism on the MDB line, prices in cents; every value the pages show is a plain one of its range.
        // The second reader is off, with its own modes set: they stay as they are through the cashless page's save.
        group.statements
            << QStringLiteral("UPDATE Physical_Machine SET has_coin = 1")
            << QStringLiteral("UPDATE General_Settings SET qrcode_mode = 0")
            << QStringLiteral("UPDATE Espresso_Settings SET brewer_init_on_boot = 0")
            << QStringLiteral("UPDATE Energy_Saving_State SET energy_mode = 0")
            << QStringLiteral(
                   "UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2, currency = 'EUR', "
                   "immediateChange = 0, multivend = 0, obligationToBuy = 0, validatorEnabled = 0, executiveType = 0, "
                   "reservationTime = 60, overpayReset = 1, overpayTimeout = 30, maximumCashCredit = 5000, "
                   "maximumChange = 2500, alternativePayout = 0, exactChangeAlgorithm = 4, coinTubeLevelA = 1, "
                   "coinTubeLevelB = 2, coinTubeLevelC = 3, coinTubeLevelD = 4, coinTubeLevelE = 5, "
                   "coinTubeLevelF = 6, cashlessPrivate = 0, cashlessAcceptUndefCredit = 1, "
                   "cashlessSaleManagement = 0, cashlessSale = 1, cashlessRevalue = 0, cashlessFirstPriceListId = 1, "
                   "cashlessNumOfRows = 2, cashlessMinMsgDelay = 20, maximumCashlessCredit = 3000, "
                   "cashlessSecondDevice = 0, audit_device_enabled = 0, always_idle_cashless1 = 0, "
                   "always_idle_cashless2 = 1, fake_always_idle_cashless1 = 0, fake_always_idle_cashless2 = 1, "
                   "remote_sel_cashless1 = 0, remote_sel_cashless2 = 0, close_session_on_vend_denied_cashless1 = 1, "
                   "close_session_on_vend_denied_cashless2 = 0, billRevalueOnly = 0, billEscrowPosition = 1")
            << QStringLiteral("DELETE FROM Payment_Cash_Settings WHERE id_configuration = %1").arg(FirstId);
        // One coin refused, one vend token with its price; the rest as the changer reports it.
        QString const token = QStringLiteral(
            "INSERT INTO Payment_Cash_Settings (id_configuration, tokenType, tokenId, tokenValue, tokenAccepted, "
            "tokenReturned, tokenLevel, tokenExactChange) VALUES (%1, %2, %3, %4, %5, 1, 0, 1)");
        // Chained arg() calls fill the lowest placeholder first. The coin becomes id -1, value 10,
        // accepted 0, and the vend token id 9, value 150, accepted 1. Returned 1, level 0 and
        // exact change 1 are fixed in the template. Later cases look the coin up by its value and
        // the vend token by its line.
        group.statements
            << token.arg(FirstId).arg(int(Token::TokenTypeCoin)).arg(-1).arg(RefusedCoinValue).arg(0)
            << token.arg(FirstId).arg(int(Token::TokenTypeVendToken)).arg(PricedTokenLine).arg(PricedTokenValue).arg(1);
    };
    // A failed check in this method ends it at once, and QtTest then runs none of the cases, so
    // the cases can take a started window for granted.
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The payment line's master starts once the machine is ready.
    Machine *machine = m_root->machine();
    // Both first-start flags are cleared before nextStep moves the loading module on, so whatever
    // it does next already finds them cleared.
    machine->setIsFactoryFirstStart(false);
    machine->setIsFieldFirstStart(false);
    m_root->guiManager()->initLoadingModule()->initModule()->nextStep();
    // Polled twice: for the end of the start-up and again after the heating spell. If no heating
    // begins within three seconds, the second wait is skipped. qWaitFor keeps processing events,
    // so the machine can change state while the test waits.
    auto ready = [machine] { return machine->state() == CpuStateMachine::StateReady; };
    QVERIFY(QTest::qWaitFor(ready, 60000));
    // The simulated board heats once shortly after: its dialog covers the pages for that spell.
    if (QTest::qWaitFor([machine] { return machine->state() == CpuStateMachine::StateHeating; }, 3000))
        QVERIFY(QTest::qWaitFor(ready, 60000));
    // The cases silence devices and insert keys through the payment's debug calls, which need the
    // simulated line.
    QVERIFY(payment()->isSimulationEnabled());
    // Both devices must be operational before the pages are loaded, as the coin and bill rows are
    // built from the tokens they report.
    QVERIFY(QTest::qWaitFor([this] { return payment()->changeGiverDevice()->operational(); }, DeviceTimeout));
    QVERIFY(QTest::qWaitFor([this] { return payment()->billValidatorDevice()->operational(); }, DeviceTimeout));
    // These checks prove that the seed reached the live settings. All money figures in the cases
    // assume two decimals, for example 5000 shown as 50.
    QCOMPARE(settings()->protocol(), int(Payment::GeneralProtocolMdb));
    QCOMPARE(settings()->decimalPoint(), 2);
    QCOMPARE(payment()->decimals(), 2);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // cleanup makes the same check after each run, so a warning from the start-up that went
    // unnoticed here could be blamed on the first case.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPaymentMdb::cleanupTestCase()
{
    // The host goes first because it refers to the fixture. After an early stop in initTestCase
    // either pointer may still be null, and reset then does nothing.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalPaymentMdb::init()
{
    QVERIFY(configuration());
    // Runs before each data row too, so a case can't inherit another login from the one before it.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Puts a known marker in place of the last toast. A case can then prove silence by finding the
    // marker still there, and a message left by an earlier case can't satisfy toasted().
    m_pages->markToast();
}

void TestTechnicalPaymentMdb::cleanup()
{
    // A failed check returns from the case at once and can leave a dialog or the keypad open over
    // the page. Closing them by name keeps that failure from spreading to the next case.
    for (char const *name : { "globalConfirmDialog", "globalStringListDialog", "globalKeypad" }) {
        // A dialog that can't be found is passed over, since a case may end without it ever having
        // been created.
        if (QObject *item = m_root->find(QString::fromLatin1(name)))
            QMetaObject::invokeMethod(item, "close");
    }
    // A warning fails the run even when all its own checks have passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPaymentMdb::entries_data()
{
    // The column types must match the streamed values exactly, which is why the menu actions are
    // cast to int in the rows. Plain string literals are taken as QString.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("mdb") << int(MenuItem::PaymentMdbMenu) << "MDB"
                         << "";
    QTest::newRow("coins") << int(MenuItem::PaymentMdbCoinsMenu) << "MDB coins settings"
                           << "";
    QTest::newRow("bills") << int(MenuItem::PaymentMdbBillsMenu) << "MDB bills settings"
                           << "";
    QTest::newRow("coin mechanism") << int(MenuItem::ActionChangeGiverSettings) << "Coin mechanism"
                                    << "MDB coin mechanism settings";
    QTest::newRow("accepted coins") << int(MenuItem::ActionCoinSettingsAccepted) << "Accepted"
                                    << "";
    QTest::newRow("exact change coins") << int(MenuItem::ActionCoinSettingsAcceptedExactChange)
                                        << "Accepted exact change"
                                        << "";
    QTest::newRow("returned coins") << int(MenuItem::ActionCoinSettingsReturned) << "Returned"
                                    << "";
    QTest::newRow("vend tokens") << int(MenuItem::ActionCoinSettingsVendTokenValue) << "Vend token value"
                                 << "";
    QTest::newRow("exact change") << int(MenuItem::ActionCoinSettingsExactChangeSettings) << "Exact change settings"
                                  << "";
    QTest::newRow("cashless") << int(MenuItem::ActionCashlessSettings) << "Cashless mechanism"
                              << "MDB cashless mechanism settings";
    QTest::newRow("keys") << int(MenuItem::ActionCashlessKeyVerification) << "Cashless keys verification"
                          << "MDB cashless mechanism keys credit, user group, price list";
    QTest::newRow("bill mechanism") << int(MenuItem::ActionBillValidatorSettings) << "Bill mechanism"
                                    << "MDB bill mechanism settings";
    // The bill pages carry the same titles as their coin counterparts. The action picks the entry,
    // so equal titles can't hide a mix-up between the two branches.
    QTest::newRow("accepted bills") << int(MenuItem::ActionBillSettingsAccepted) << "Accepted"
                                    << "";
    QTest::newRow("exact change bills") << int(MenuItem::ActionBillSettingsAcceptedExactChange)
                                        << "Accepted exact change"
                                        << "";
}

// Each node and page of the MDB branch with its title and subtitle, available with the MDB configuration.
void TestTechnicalPaymentMdb::entries()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);

    // The lookup goes by action alone, so moving an entry within the menu tree doesn't break this
    // case, while changing its texts does.
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->subtitle(), subtitle);
    QVERIFY(!entry->isHidden());
    QVERIFY(entry->isAvailable());
}

void TestTechnicalPaymentMdb::mdbMenuAvailability_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("qrcodeMode");
    QTest::addColumn<bool>("available");

    // Only this row opens the level. The next two fail on the protocol alone and the last two on
    // the QR-code mode alone, so each condition is tested while the other one is met.
    QTest::newRow("MDB") << int(Payment::GeneralProtocolMdb) << int(GeneralSettings::QRCodeOff) << true;
    QTest::newRow("validator only") << int(Payment::GeneralProtocolNone) << int(GeneralSettings::QRCodeOff) << false;
    QTest::newRow("Executive") << int(Payment::GeneralProtocolExe) << int(GeneralSettings::QRCodeOff) << false;
    QTest::newRow("MDB under QR code") << int(Payment::GeneralProtocolMdb) << int(GeneralSettings::QRCodeOn) << false;
    QTest::newRow("MDB under freevend modem")
        << int(Payment::GeneralProtocolMdb) << int(GeneralSettings::QRCodeFreevendModem) << false;
}

// The MDB level opens only for the MDB protocol without a QR-code mode; otherwise it says why.
void TestTechnicalPaymentMdb::mdbMenuAvailability()
{
    QFETCH(int, protocol);
    QFETCH(int, qrcodeMode);
    QFETCH(bool, available);

    GeneralSettings *general = configuration()->generalSettings();
    // Registered before anything is changed, so a failing check that returns early still puts both
    // settings back. Nothing is saved here, so restoring memory is enough.
    auto restore = qScopeGuard([this, general] {
        settings()->setProtocol(Payment::GeneralProtocolMdb);
        general->setQrcodeMode(GeneralSettings::QRCodeOff);
    });
    settings()->setProtocol(protocol);
    general->setQrcodeMode(GeneralSettings::QRCodeMode(qrcodeMode));
    MenuItem *entry = m_pages->entry(MenuItem::PaymentMdbMenu);
    QVERIFY(entry);
    // The condition is asked directly, without opening the page, so the closed rows need no
    // navigation.
    QCOMPARE(entry->availabilityCondition(), available);
    if (!available) {
        // Called for its side effect, the toast with the reason. The condition alone gives no
        // message.
        entry->availabilityError();
        QVERIFY(m_pages->toasted(QStringLiteral("MDB protocol is disabled")));
    }
}

void TestTechnicalPaymentMdb::changeGiverSave_data()
{
    // Both strings hold values joined by "|": first the two maxima as the page shows them, then
    // the six columns read back after Save.
    QTest::addColumn<int>("decimalPoint");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("saved");

    // The stored maxima 5000 and 2500 follow the decimal point; the page shows and takes whole units.
    QTest::newRow("two decimals") << 2 << "50|25"
                                  << "1200|300|0|90|1|2";
    // Picks of 12 and 3 are saved as 12 × 10 = 120 and 3 × 10 = 30, against 1200 and 300 with two
    // decimals. After them come overpay reset off, timeout 90, alternative payout on and the
    // decimal point itself.
    QTest::newRow("one decimal") << 1 << "50|25"
                                 << "120|30|0|90|1|1";
}

// The coin mechanism's rows show the settings (money in whole units) and Save stores them, money multiplied back
// by 10 to the power of the decimal point.
void TestTechnicalPaymentMdb::changeGiverSave()
{
    QFETCH(int, decimalPoint);
    // Within this method the fetched string hides the helper function of the same name.
    QFETCH(QString, shown);
    QFETCH(QString, saved);

    // This local is the settings object and hides the payment() accessor, which returns the device
    // side.
    PaymentSettings *payment = settings();
    // Taken from the file before the first change in memory, so it still holds decimal point 2 in
    // both runs.
    QString const before = stored(QStringLiteral("maximumCashCredit, maximumChange, overpayReset, overpayTimeout, "
                                                 "alternativePayout, decimalPoint"));
    auto restore = qScopeGuard([this, payment] {
        // The decimal point goes back first. The maxima follow it, so setting them earlier would
        // let this change rescale them.
        payment->setDecimalPoint(2);
        payment->setMaximumCashCredit(5000);
        payment->setMaximumChange(2500);
        payment->setProperty("overpayEnabled", true);
        payment->setProperty("overpayTimeOut", 30);
        payment->setAlternativePayout(false);
        // Inside the guard QVERIFY returns only from the lambda, but it still marks the run as
        // failed. Without this save the file would keep the values the case stored.
        QVERIFY(configuration()->savePaymentSettings());
    });
    // Changed in memory only and before the page opens, so that the rows are built with the new
    // scale. Save later writes it together with the other settings.
    payment->setDecimalPoint(decimalPoint);
    QQuickItem *body = open(MenuItem::ActionChangeGiverSettings);
    QVERIFY(body);
    QQuickItem *credit = row(body, QStringLiteral("maximumCashCredit"));
    QQuickItem *change = row(body, QStringLiteral("maximumChange"));
    QQuickItem *overpay = row(body, QStringLiteral("overpayEnabled"));
    QQuickItem *timeout = row(body, QStringLiteral("overpayTimeout"));
    QQuickItem *alternative = row(body, QStringLiteral("alternativePayout"));
    QVERIFY(credit && change && overpay && timeout && alternative);
    QCOMPARE(
        QStringLiteral("%1|%2").arg(credit->property("value").toDouble()).arg(change->property("value").toDouble()),
        shown);
    QCOMPARE(overpay->property("currentValue").toString(), QStringLiteral("ON - Overpay credit cleared"));
    QCOMPARE(timeout->property("value").toInt(), 30);
    // The limit is in whole units and must be the same under both decimal points.
    QCOMPARE(credit->property("max").toInt(), 665);
    QVERIFY(!modified(body));

    QVERIFY(pick(credit, 12));
    // Checked after the first pick on purpose: one changed row is enough to make the page
    // modified.
    QVERIFY(modified(body));
    QVERIFY(pick(change, 3));
    // The seeded overpayReset of 1 was shown as the "ON" text; index 1 is the choice that stores
    // 0.
    QVERIFY(m_pages->chooseIndex(overpay, 1));
    QVERIFY(pick(timeout, 90));
    QVERIFY(toggle(alternative));
    // Nothing is written before Save.
    QCOMPARE(stored(QStringLiteral("maximumCashCredit, maximumChange, overpayReset, overpayTimeout, alternativePayout, "
                                   "decimalPoint")),
        before);
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    // Read from the file, not from the settings object, so a Save that only updated memory would
    // fail here.
    QCOMPARE(stored(QStringLiteral("maximumCashCredit, maximumChange, overpayReset, overpayTimeout, alternativePayout, "
                                   "decimalPoint")),
        saved);
    // A successful Save makes the new values the ones the page compares with, so it must read as
    // unmodified without being reopened.
    QVERIFY(!modified(body));
}

// The simulator switch is for the simulated line outside the desktop customer application (which this desktop build
// is). It shows whether the simulated changer answers and is no setting: unchecked, the changer stops answering and
// leaves operation; checked again, it answers and comes back.
void TestTechnicalPaymentMdb::changeGiverSimulator()
{
    ChangeGiverDevice *changer = payment()->changeGiverDevice();
    QQmlContext *context = m_root->environment()->rootContext();
    // The guard makes the changer answer again and waits for it, because the later coin cases
    // expect an operational changer. It runs whichever step of the switch-off and switch-on
    // failed.
    auto restore = qScopeGuard([this, changer, context] {
        context->setContextProperty(QStringLiteral("isDesktopCustomerApp"), true);
        payment()->debug_changeGiverCommTimeout(1);
        QVERIFY(QTest::qWaitFor([changer] { return changer->operational(); }, DeviceTimeout));
    });
    QQuickItem *body = open(MenuItem::ActionChangeGiverSettings);
    QVERIFY(body);
    QQuickItem *simulator = row(body, QStringLiteral("changeGiverSimulator"));
    QVERIFY(simulator);
    // The starting value is checked so that the hidden row below is known to be hidden for this
    // reason.
    QVERIFY(context->contextProperty(QStringLiteral("isDesktopCustomerApp")).toBool());
    QVERIFY(!shown(simulator));
    // The open page must react to the changed context property at once: the next check has no wait
    // and the page isn't reopened.
    context->setContextProperty(QStringLiteral("isDesktopCustomerApp"), false);
    QVERIFY(shown(simulator));
    QVERIFY(changer->operational());
    QVERIFY(checked(simulator));

    QVERIFY(toggle(simulator));
    // The silence is noticed only after the master's retries, which calls for the long device
    // timeout.
    QVERIFY(QTest::qWaitFor([changer] { return !changer->operational(); }, DeviceTimeout));
    // The box follows the device and not the tap, so it's polled separately after the changer has
    // left operation.
    QVERIFY(QTest::qWaitFor([&] { return !checked(simulator); }, Timeout));
    // The switch changes the simulation and no stored value, so it must not offer a Save.
    QVERIFY(!modified(body));

    QVERIFY(toggle(simulator));
    QVERIFY(QTest::qWaitFor([changer] { return changer->operational(); }, DeviceTimeout));
    QVERIFY(QTest::qWaitFor([&] { return checked(simulator); }, Timeout));
    QVERIFY(!modified(body));
}

void TestTechnicalPaymentMdb::coinAttributes_data()
{
    QTest::addColumn<int>("action");
    // 0 stands for accepted, 1 for accepted with exact change and 2 for returned. The flag lambda
    // in the case does the decoding.
    QTest::addColumn<int>("attribute");

    QTest::newRow("accepted") << int(MenuItem::ActionCoinSettingsAccepted) << 0;
    QTest::newRow("accepted exact change") << int(MenuItem::ActionCoinSettingsAcceptedExactChange) << 1;
    QTest::newRow("returned") << int(MenuItem::ActionCoinSettingsReturned) << 2;
}

// A row per coin and vend token of the changer, with its flag of the page's attribute; the returned flag only for
// coins routed to a tube. A tap changes the token, Save stores it.
void TestTechnicalPaymentMdb::coinAttributes()
{
    QFETCH(int, action);
    QFETCH(int, attribute);

    // Any number other than 0 or 1 falls to the returned flag, so a new page needs its own branch
    // here.
    auto flag = [attribute](Token const *token) {
        return attribute == 0 ? token->accepted()
            : attribute == 1  ? token->acceptedExactChange()
                              : token->changeEnabled();
    };
    // The list holds pointers to the live tokens, and its order gives the row numbers: coinRow3
    // belongs to coins.at(3).
    QList<Token *> const coins = settings()->displayedCoinsList();
    QVERIFY(coins.size() > 2);
    QQuickItem *body = open(action);
    QVERIFY(body);
    QStringList labels;
    QStringList expected;
    int vendTokens = 0;
    for (int i = 0; i < coins.size(); ++i) {
        QQuickItem *coinRow = row(body, QStringLiteral("coinRow%1").arg(i));
        QVERIFY(coinRow);
        QVERIFY(shown(coinRow));
        labels << coinRow->property("label").toString();
        Token const *token = coins.at(i);
        // Counted so that the case can insist on seeing vend tokens. A list of plain coins would
        // leave two of the three label forms untested.
        vendTokens += token->isVendToken() ? 1 : 0;
        // Values appear in minor units without decimals: the coin of 10 reads "Coin value: 10" and
        // the seeded token "Vend Token value: 150". A vend token of value 0 gets its own text.
        expected << (!token->isVendToken() ? QStringLiteral("Coin value: %1").arg(token->value())
                : token->value() == 0      ? QStringLiteral("Free Vend token")
                                           : QStringLiteral("Vend Token value: %1").arg(token->value()));
        QCOMPARE(checked(coinRow), flag(token));
        // On the accepted pages each row takes a tap. On the returned page a coin without a tube
        // can't be paid out, so its row must be disabled.
        QCOMPARE(coinRow->isEnabled(), attribute != 2 || token->routable());
        QCOMPARE(coinRow->property("description").toString(),
            QStringLiteral("Enable or disable coin with value : %1").arg(token->value()));
    }
    // One past the last index must give no row, which together with the loop proves exactly one
    // row per token.
    QVERIFY(!row(body, QStringLiteral("coinRow%1").arg(coins.size())));
    QCOMPARE(labels, expected);
    QVERIFY(vendTokens > 0);
    QVERIFY(labels.contains(QStringLiteral("Free Vend token")));
    QVERIFY(labels.contains(QStringLiteral("Vend Token value: %1").arg(PricedTokenValue)));
    if (attribute == 0) {
        // The seeded refusal must survive the merge with the coins the changer reports. The coin
        // is found by value because it was seeded without a line of the changer.
        auto refused = std::find_if(coins.cbegin(), coins.cend(),
            [](Token const *token) { return !token->isVendToken() && token->value() == RefusedCoinValue; });
        QVERIFY(refused != coins.cend());
        QVERIFY(!(*refused)->accepted());
    }
    if (attribute == 2) {
        // Without at least one such coin the check for disabled rows on the returned page would
        // pass without testing anything.
        auto unroutable
            = std::find_if(coins.cbegin(), coins.cend(), [](Token const *token) { return !token->routable(); });
        QVERIFY2(unroutable != coins.cend(), "the simulated changer has a coin without a tube");
    }

    // The first coin that takes the flag changes; the page counts it until saved.
    int const changed = int(std::find_if(coins.cbegin(), coins.cend(), [attribute](Token const *token) {
        // For the two accepted pages the condition holds at once and gives index 0. On the
        // returned page it skips disabled rows, so at least one routable coin is needed for the
        // index to be valid.
        return attribute != 2 || token->routable();
    }) - coins.cbegin());
    Token *token = coins.at(changed);
    bool const before = flag(token);
    auto restore = qScopeGuard([this] {
        // The guard reloads the tokens and then sets each flag outright, so the result doesn't
        // depend on how far the case got.
        settings()->loadAndSyncMdbCoinsSettings();
        for (Token *coin : settings()->displayedCoinsList()) {
            // A vend token is accepted whatever its value; among the coins only the one of value
            // 10 goes back to refused, as seeded.
            coin->setAccepted(coin->isVendToken() || coin->value() != RefusedCoinValue);
            coin->setAcceptedExactChange(true);
            coin->setChangeEnabled(coin->routable());
        }
        QVERIFY(configuration()->savePaymentSettings());
    });
    QVERIFY(toggle(row(body, QStringLiteral("coinRow%1").arg(changed))));
    // The tap reaches the live token straight away, before Save. That is why leaving the page
    // without saving needs a discard that reloads the tokens.
    QCOMPARE(flag(token), !before);
    QVERIFY(modified(body));
    // The second tap brings the flag back, and the page must then count as unmodified: it compares
    // with the starting state and doesn't merely remember that something was touched.
    QVERIFY(toggle(row(body, QStringLiteral("coinRow%1").arg(changed))));
    QVERIFY(!modified(body));
    // The third tap leaves the flag changed, so that Save has something to write.
    QVERIFY(toggle(row(body, QStringLiteral("coinRow%1").arg(changed))));
    // Taken before Save, so the file is compared with what the tap produced and not with a state
    // that Save itself may have altered.
    QString const line = tokenRow(token);
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // The whole row is compared, so a Save that altered another flag of the same token would fail
    // as well. On failure the message lists the stored rows and the missing one.
    QVERIFY2(storedTokens(int(token->type())).split(QLatin1Char('\n')).contains(line),
        qPrintable(storedTokens(int(token->type())) + QStringLiteral(" lacks ") + line));
    QVERIFY(checked(row(body, QStringLiteral("coinRow%1").arg(changed))) != before);
}

// The vend tokens' values are prices: shown with the payment's decimals, picked within the maximum price and
// written into the token in minor units; a token of value 0 is the free-vend one.
void TestTechnicalPaymentMdb::vendTokenPrices()
{
    QList<Token *> const tokens = settings()->displayedVendTokensList();
    QVERIFY(tokens.size() > 1);
    auto restore = qScopeGuard([this] {
        for (Token *token : settings()->displayedVendTokensList())
            token->setValue(token->line() == PricedTokenLine ? PricedTokenValue : 0);
        QVERIFY(configuration()->savePaymentSettings());
    });
    QQuickItem *body = open(MenuItem::ActionCoinSettingsVendTokenValue);
    QVERIFY(body);
    int freeRow = -1;
    for (int i = 0; i < tokens.size(); ++i) {
        QQuickItem *price = row(body, QStringLiteral("vendTokenRow%1").arg(i));
        QVERIFY(price);
        QVERIFY(shown(price));
        // This page edits prices, so the check-box row with the same index must not show beside
        // the price row.
        QVERIFY(!shown(row(body, QStringLiteral("coinRow%1").arg(i))));
        Token const *token = tokens.at(i);
        // The label depends on the value and names the token's line, which is the identity that
        // stays the same when the price changes.
        QCOMPARE(price->property("label").toString(),
            (token->value() == 0 ? QStringLiteral("Free Vend Token line : %1") : QStringLiteral("Vend Token line : %1"))
                .arg(token->line()));
        // The row works in whole units: 150 in the token is 1.5 in the picker, and the maximum is
        // scaled in the same way.
        QCOMPARE(price->property("value").toDouble(), token->value() / 100.0);
        QCOMPARE(price->property("decimalPoint").toInt(), 2);
        QCOMPARE(price->property("max").toDouble(), settings()->maximumPrice() / 100.0);
        // Remembers the first free-vend token. Giving it a price exercises both the change of
        // label and the storing of a new value.
        if (token->value() == 0 && freeRow < 0)
            freeRow = i;
    }
    QVERIFY(!row(body, QStringLiteral("vendTokenRow%1").arg(tokens.size())));
    QVERIFY(freeRow >= 0);

    QQuickItem *price = row(body, QStringLiteral("vendTokenRow%1").arg(freeRow));
    // 1.35 in the picker becomes 135 in the token, and the label changes from the free-vend form
    // to the priced one before Save.
    QVERIFY(pick(price, 1.35));
    QCOMPARE(tokens.at(freeRow)->value(), 135);
    QCOMPARE(
        price->property("label").toString(), QStringLiteral("Vend Token line : %1").arg(tokens.at(freeRow)->line()));
    QVERIFY(modified(body));
    // Past the maximum price the keypad gives the maximum.
    QVERIFY(pick(price, 1000));
    QCOMPARE(tokens.at(freeRow)->value(), settings()->maximumPrice());
    // A last ordinary price replaces the maximum, so the stored figure can be told apart from both
    // earlier picks.
    QVERIFY(pick(price, 2.05));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // The token is selected by type and line, since its value is the very thing that has changed.
    // 2.05 must be stored as 205.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT tokenValue FROM Payment_Cash_Settings WHERE id_configuration = %1 "
                                            "AND tokenType = %2 AND tokenId = %3;")
                                 .arg(FirstId)
                                 .arg(int(Token::TokenTypeVendToken))
                                 .arg(tokens.at(freeRow)->line())),
        QStringLiteral("205"));
}

// On the simulated line the returned coins page says nothing of an alternative payout the changer reports: the
// notice is for a connected changer only.
void TestTechnicalPaymentMdb::returnedCoinsAlternativePayout()
{
    ChangeGiverDevice *changer = payment()->changeGiverDevice();
    // The capability is added to the shared changer object by hand, so it has to be taken off
    // again for the cases that follow.
    auto restore
        = qScopeGuard([changer] { changer->removeCapability(ChangeGiverDevice::CapabilityAlternativePayout); });
    changer->addCapability(ChangeGiverDevice::CapabilityAlternativePayout);
    // Makes sure the payment really sees the capability. Otherwise the silence checked at the end
    // would prove nothing.
    QVERIFY(payment()->changeGiverHasAlternativePayout());
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(open(MenuItem::ActionCoinSettingsReturned));
    // Another page is opened in between so that the returned page is left and entered again; the
    // second entry must be as silent as the first.
    QVERIFY(open(MenuItem::ActionCoinSettingsAccepted));
    QVERIFY(open(MenuItem::ActionCoinSettingsReturned));
    // The marker set in init is still the current toast, so none of the three pages has announced
    // anything.
    QCOMPARE(m_pages->toast(), QString::fromLatin1(TechnicalPagesHost::ToastMarker));
}

void TestTechnicalPaymentMdb::attributesDiscard_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<bool>("bills");
    // A save the file refuses comes first: the page stays modified for the Discard.
    QTest::addColumn<bool>("saveRefused");

    // The coin rows use the exact-change flag and the bill rows the accepted flag, so between them
    // both attributes go through a discard.
    QTest::newRow("coins") << int(MenuItem::ActionCoinSettingsAcceptedExactChange) << "coinRow0" << false << false;
    QTest::newRow("bills") << int(MenuItem::ActionBillSettingsAccepted) << "billRow0" << true << false;
    QTest::newRow("coins, save refused") << int(MenuItem::ActionCoinSettingsAcceptedExactChange) << "coinRow0" << false
                                         << true;
    QTest::newRow("bills, save refused") << int(MenuItem::ActionBillSettingsAccepted) << "billRow0" << true << true;
}

// Discard reloads the tokens from the stored settings: the change made in memory is undone, nothing is written.
void TestTechnicalPaymentMdb::attributesDiscard()
{
    QFETCH(int, action);
    QFETCH(QString, rowName);
    QFETCH(bool, bills);
    QFETCH(bool, saveRefused);

    int const type = bills ? int(Token::TokenTypeBill) : int(Token::TokenTypeCoin);
    // The stored tokens are the reference for the whole case. They must be the same after the tap,
    // after a refused save and after the discard.
    QString const before = storedTokens(type);
    QQuickItem *body = open(action);
    QVERIFY(body);
    QQuickItem *first = row(body, rowName);
    QVERIFY(first);
    bool const was = checked(first);
    // The first token of the list is the one behind row 0, so the tap can be checked on the object
    // as well as on the row.
    Token *token = bills ? settings()->displayedBillsList().first() : settings()->displayedCoinsList().first();
    QVERIFY(toggle(first));
    QVERIFY(modified(body));
    QCOMPARE(bills ? token->accepted() : token->acceptedExactChange(), !was);
    if (saveRefused) {
        // Writes to Payment_Settings are refused from here until the matching call with false, and
        // the change made by the tap is still pending in memory.
        QVERIFY(m_pages->refuseWrites(QStringLiteral("Payment_Settings")));
        TechnicalPagesHost::save(body);
        QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
        // Writes are allowed again before the discard, so the steps after it run under normal
        // conditions and the next case finds the file writable.
        QVERIFY(m_pages->refuseWrites(QStringLiteral("Payment_Settings"), false));
        QVERIFY(modified(body));
        QCOMPARE(checked(row(body, rowName)), !was);
        // The refusal covers Payment_Settings, but the token table must be unchanged too: a failed
        // save mustn't leave half of the page's data stored.
        QCOMPARE(storedTokens(type), before);
    }
    // The discard goes through the menu entry and not the body, the same route the cashless cases
    // take.
    QMetaObject::invokeMethod(m_pages->entry(action), "discard");
    QVERIFY(m_pages->toasted(QStringLiteral("Previous settings restored")));
    QVERIFY(!modified(body));
    // Fetched again because the discard reloads the tokens; the pointer taken before isn't used
    // past that point.
    Token const *reloaded = bills ? settings()->displayedBillsList().first() : settings()->displayedCoinsList().first();
    QCOMPARE(bills ? reloaded->accepted() : reloaded->acceptedExactChange(), was);
    QCOMPARE(checked(row(body, rowName)), was);
    QCOMPARE(storedTokens(type), before);
}

// The exact-change formula is stored by its index in the changer's fixed list; the six tube levels take 0 to 20.
void TestTechnicalPaymentMdb::exactChange()
{
    auto restore = qScopeGuard([this] {
        PaymentSettings *payment = settings();
        payment->setProperty("exactChangeAlgorithm", 4);
        payment->setProperty("coinTubeLevelC", 3);
        payment->setProperty("coinTubeLevelF", 6);
        QVERIFY(configuration()->savePaymentSettings());
    });
    QQuickItem *body = open(MenuItem::ActionCoinSettingsExactChangeSettings);
    QVERIFY(body);
    QQuickItem *algorithm = row(body, QStringLiteral("exactChangeAlgorithm"));
    QVERIFY(algorithm);
    // Valid indexes run from 0 to 29. The seeded index 4 is the formula "A".
    QCOMPARE(algorithm->property("count").toInt(), 30);
    QCOMPARE(algorithm->property("currentValue").toString(), QStringLiteral("A"));
    // The texts at both ends pin the order of the list. Only the index is stored, so an entry
    // inserted or moved would give saved configurations another formula.
    QCOMPARE(RootWindowFixture::call(algorithm->property("comboBox").value<QObject *>(), "textAt", { 0 }).toString(),
        QStringLiteral("A OR (B AND C)"));
    QCOMPARE(RootWindowFixture::call(algorithm->property("comboBox").value<QObject *>(), "textAt", { 29 }).toString(),
        QStringLiteral("A AND (B OR C OR D OR E OR F)"));
    QString levels;
    // Iterating over a QByteArray visits the six letters only. Looping over the bare string
    // literal would include its terminating zero and ask for a seventh row.
    for (char const tube : QByteArray("ABCDEF")) {
        QQuickItem *level = row(body, QStringLiteral("coinTubeLevel%1").arg(QLatin1Char(tube)));
        QVERIFY(level);
        QCOMPARE(level->property("label").toString(), QStringLiteral("Coin tube level %1").arg(QLatin1Char(tube)));
        QCOMPARE(level->property("max").toInt(), 20);
        levels += level->property("value").toString();
    }
    // The seed gives tubes A to F the levels 1 to 6, so the joined string shows at once if two
    // rows are bound to each other's setting.
    QCOMPARE(levels, QStringLiteral("123456"));
    QVERIFY(!modified(body));

    QVERIFY(m_pages->chooseIndex(algorithm, 17));
    QCOMPARE(algorithm->property("currentValue").toString(), QStringLiteral("A OR B OR C OR D"));
    QVERIFY(pick(row(body, QStringLiteral("coinTubeLevelC")), 7));
    // 25 is above the limit of 20 and must end up as 20, which the stored string below confirms.
    QVERIFY(pick(row(body, QStringLiteral("coinTubeLevelF")), 25));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // Formula 17, then the levels A to F: only C (3 to 7) and F (6 to 20) differ from the seed,
    // and the other four must be written back unchanged.
    QCOMPARE(stored(QStringLiteral("exactChangeAlgorithm, coinTubeLevelA, coinTubeLevelB, coinTubeLevelC, "
                                   "coinTubeLevelD, coinTubeLevelE, coinTubeLevelF")),
        QStringLiteral("17|1|2|7|4|5|20"));
}

void TestTechnicalPaymentMdb::cashlessVisibility_data()
{
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<bool>("second");
    QTest::addColumn<QStringList>("shownRows");

    // The rows that show in each of the four combinations. The other lists are added to it, so a
    // new row has to go into the right list here and into the full list in the case.
    QStringList const always { "cashlessPrivate", "cashlessAcceptUndefCredit", "cashlessSaleManagement", "cashlessSale",
        "cashlessRevalue", "cashlessFirstPriceId", "maximumCashlessCredit", "numOfDisplayRows", "cashlessMinMsgDelay",
        "cashlessSecondDevice", "auditDeviceEnabled", "cashless1AlwaysIdle" };
    QStringList const advanced { "cashless1FakeAlwaysIdle", "cashless1RemoteSelection",
        "cashless1CloseSessionOnVendDenied" };
    QStringList const advancedSecond { "cashless2FakeAlwaysIdle", "cashless2RemoteSelection",
        "cashless2CloseSessionOnVendDenied" };
    QTest::newRow("plain") << false << false << always;
    QTest::newRow("advanced") << true << false << always + advanced;
    QTest::newRow("second device") << false << true << always + QStringList { "cashless2AlwaysIdle" };
    // The advanced rows of the second reader need both switches, so they appear in this
    // combination only.
    QTest::newRow("advanced, second device")
        << true << true << always + QStringList { "cashless2AlwaysIdle" } + advanced + advancedSecond;
}

// The advanced rows show while "Show advanced options" is checked, the second reader's while "Cashless Device 2" is.
void TestTechnicalPaymentMdb::cashlessVisibility()
{
    QFETCH(bool, advanced);
    QFETCH(bool, second);
    QFETCH(QStringList, shownRows);

    QQuickItem *body = open(MenuItem::ActionCashlessSettings);
    QVERIFY(body);
    QQuickItem *showAdvanced = row(body, QStringLiteral("cashlessShowAdvanced"));
    QQuickItem *secondDevice = row(body, QStringLiteral("cashlessSecondDevice"));
    QVERIFY(showAdvanced && secondDevice);
    // The page must start with the second reader off, as seeded. The toggle below would otherwise
    // switch it off instead of on.
    QVERIFY(!checked(secondDevice));
    // The advanced switch isn't a setting and may still be as an earlier run left it, so it's
    // tapped only when it differs from what this row wants.
    if (checked(showAdvanced) != advanced)
        QVERIFY(toggle(showAdvanced));
    if (second)
        QVERIFY(toggle(secondDevice));
    // All names are looked up, including those expected to be hidden. A renamed or missing row
    // then fails by name instead of passing as hidden.
    QStringList const all { "cashlessPrivate", "cashlessAcceptUndefCredit", "cashlessSaleManagement", "cashlessSale",
        "cashlessRevalue", "cashlessFirstPriceId", "maximumCashlessCredit", "numOfDisplayRows", "cashlessMinMsgDelay",
        "cashlessSecondDevice", "auditDeviceEnabled", "cashless1AlwaysIdle", "cashless2AlwaysIdle",
        "cashless1FakeAlwaysIdle", "cashless2FakeAlwaysIdle", "cashless1RemoteSelection", "cashless2RemoteSelection",
        "cashless1CloseSessionOnVendDenied", "cashless2CloseSessionOnVendDenied" };
    QStringList visible;
    for (QString const &name : all) {
        QQuickItem *item = row(body, name);
        QVERIFY2(item, qPrintable(name));
        if (shown(item))
            visible << name;
    }
    // The full list interleaves the two readers while the expected lists group them, so both sides
    // are sorted and only membership is compared.
    std::sort(visible.begin(), visible.end());
    QStringList sortedExpected = shownRows;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    QCOMPARE(visible, sortedExpected);
    // The advanced switch is no setting: only the second reader's box makes the page modified.
    QCOMPARE(modified(body), second);
    // Cash Sale is set only with the cash sale management on.
    QQuickItem *cashSale = row(body, QStringLiteral("cashlessSale"));
    // The seed has cash sale on but its management off: the row keeps its value and still can't be
    // tapped.
    QVERIFY(!cashSale->isEnabled());
    QVERIFY(toggle(row(body, QStringLiteral("cashlessSaleManagement"))));
    QVERIFY(cashSale->isEnabled());
    // The discard also takes back the second reader's box, so the next run starts from the stored
    // state again.
    QMetaObject::invokeMethod(m_pages->entry(MenuItem::ActionCashlessSettings), "discard");
    QVERIFY(!modified(body));
    QVERIFY(!cashSale->isEnabled());
}

// Save writes every row, the hidden ones (second reader off) with their values unchanged; money in minor units.
void TestTechnicalPaymentMdb::cashlessSaveKeepsHiddenRows()
{
    // One list serves the reads before and after Save, so both expected strings share the same
    // order of columns.
    QString const columns = QStringLiteral(
        "cashlessPrivate, cashlessAcceptUndefCredit, cashlessSaleManagement, cashlessSale, cashlessRevalue, "
        "cashlessFirstPriceListId, maximumCashlessCredit, cashlessNumOfRows, cashlessMinMsgDelay, "
        "cashlessSecondDevice, "
        "audit_device_enabled, always_idle_cashless1, always_idle_cashless2, fake_always_idle_cashless1, "
        "fake_always_idle_cashless2, remote_sel_cashless1, remote_sel_cashless2, "
        "close_session_on_vend_denied_cashless1, close_session_on_vend_denied_cashless2");
    // The 13th and 15th figures are the idle and like modes of the second reader, which is off.
    // Both are 1, unlike those of the first reader, so a Save that reset hidden rows would show.
    QCOMPARE(stored(columns), QStringLiteral("0|1|0|1|0|1|3000|2|20|0|0|0|1|0|1|0|0|1|0"));
    // Puts back just the four settings the case edits. The rest of the row is expected to have
    // kept its values.
    auto restore = qScopeGuard([this] {
        PaymentSettings *payment = settings();
        payment->setProperty("cashlessPrivate", false);
        payment->setProperty("cashlessMinMsgDelay", 20);
        payment->setMaximumCashlessCredit(3000);
        payment->setCashless1AlwaysIdle(false);
        QVERIFY(configuration()->savePaymentSettings());
    });
    QQuickItem *body = open(MenuItem::ActionCashlessSettings);
    QVERIFY(body);
    // Confirms that the second reader's row is really hidden, as the case is about saving rows the
    // user can't see.
    QVERIFY(!shown(row(body, QStringLiteral("cashless2AlwaysIdle"))));
    QCOMPARE(row(body, QStringLiteral("maximumCashlessCredit"))->property("value").toDouble(), 30.0);
    QCOMPARE(row(body, QStringLiteral("cashlessMinMsgDelay"))->property("unitText").toString(), QStringLiteral("ms"));
    QVERIFY(toggle(row(body, QStringLiteral("cashlessPrivate"))));
    QVERIFY(toggle(row(body, QStringLiteral("cashless1AlwaysIdle"))));
    QVERIFY(pick(row(body, QStringLiteral("maximumCashlessCredit")), 12));
    // 80 is past what the row takes, so the value stored is 50.
    QVERIFY(pick(row(body, QStringLiteral("cashlessMinMsgDelay")), 80));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // Four figures differ from the first read: private 0 to 1, maximum credit 3000 to 12 × 100 =
    // 1200, message delay 20 to 50 and the first reader's always-idle mode 0 to 1.
    QCOMPARE(stored(columns), QStringLiteral("1|1|0|1|0|1|1200|2|50|0|0|1|1|0|1|0|0|1|0"));
}

void TestTechnicalPaymentMdb::cashlessExclusions_data()
{
    QTest::addColumn<int>("reader");
    // Says which of the two options is checked first. The other one is then refused, and the
    // refusal text names the option to disable before the one to enable.
    QTest::addColumn<bool>("likeModeFirst");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("like mode of reader 1 refused") << 1 << false
                                                   << "Disable Remote Selection on Cashless 1 before enabling Always "
                                                      "Idle Like Mode on Cashless 1";
    QTest::newRow("remote selection of reader 1 refused")
        << 1 << true << "Disable Always Idle Like Mode on Cashless 1 before enabling Remote Selection on Cashless 1";
    QTest::newRow("like mode of reader 2 refused") << 2 << false
                                                   << "Disable Remote Selection on Cashless 2 before enabling Always "
                                                      "Idle Like Mode on Cashless 2";
    QTest::newRow("remote selection of reader 2 refused")
        << 2 << true << "Disable Always Idle Like Mode on Cashless 2 before enabling Remote Selection on Cashless 2";
}

// A reader's always-idle like mode and remote selection exclude each other: the second one checked goes off again
// with the reason, the first one stays, and the page stays modified.
void TestTechnicalPaymentMdb::cashlessExclusions()
{
    QFETCH(int, reader);
    QFETCH(bool, likeModeFirst);
    QFETCH(QString, refusal);

    QQuickItem *body = open(MenuItem::ActionCashlessSettings);
    QVERIFY(body);
    QQuickItem *showAdvanced = row(body, QStringLiteral("cashlessShowAdvanced"));
    // Both options are advanced rows, so they can be tapped only with the switch on. It may
    // already be on from an earlier run.
    if (!checked(showAdvanced))
        QVERIFY(toggle(showAdvanced));
    // The second reader's rows stay hidden until its device box is checked, which also makes the
    // page modified before the options are touched.
    if (reader == 2)
        QVERIFY(toggle(row(body, QStringLiteral("cashlessSecondDevice"))));
    QQuickItem *likeMode = row(body, QStringLiteral("cashless%1FakeAlwaysIdle").arg(reader));
    QQuickItem *remote = row(body, QStringLiteral("cashless%1RemoteSelection").arg(reader));
    QVERIFY(likeMode && remote);
    QVERIFY(shown(likeMode) && shown(remote));
    // The second reader's like mode is stored on: it starts from it.
    if (checked(likeMode))
        QVERIFY(toggle(likeMode));
    // Both must be off at this point, so that the first tap meets no exclusion.
    QVERIFY(!checked(likeMode) && !checked(remote));
    QQuickItem *first = likeModeFirst ? likeMode : remote;
    QQuickItem *second = likeModeFirst ? remote : likeMode;
    QVERIFY(toggle(first));
    QVERIFY(checked(first));
    // The first option is accepted without a word: the marker from init is still in place.
    QCOMPARE(m_pages->toast(), QString::fromLatin1(TechnicalPagesHost::ToastMarker));
    // The tap itself succeeds, so toggle returns true. The refusal shows only in the box going off
    // again and in the toast.
    QVERIFY(toggle(second));
    QVERIFY(!checked(second));
    QVERIFY(checked(first));
    QVERIFY(m_pages->toasted(refusal));
    QVERIFY(modified(body));
    // Nothing was saved, so the discard is enough to bring back the stored modes, including the
    // second reader's like mode and its device box.
    QMetaObject::invokeMethod(m_pages->entry(MenuItem::ActionCashlessSettings), "discard");
    QVERIFY(!modified(body));
}

void TestTechnicalPaymentMdb::keyVerification_data()
{
    QTest::addColumn<int>("reader");
    QTest::addColumn<QString>("state");
    // -1 means that no key is inserted, so the guard has none to eject either.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("status");

    // The simulated keys: key n holds 250 × (n + 1) cents and user group n.
    QTest::newRow("second reader off") << 1 << "" << -1 << "    Disabled";
    QTest::newRow("not operational") << 0 << "silent" << -1 << "    Not operational";
    QTest::newRow("no key") << 0 << "" << -1 << "    Please insert a key to view detailed information";
    // Key 2 holds 250 × 3 = 750 cents, which the line shows with two decimals as 7.50.
    QTest::newRow("key") << 0 << "" << 2
                         << "    Credit = 7.50    UserGroup = 3    PriceList = 1    KeyId = 2    Free Vend = false";
    // Key 0 would bring 250 cents, but the case sets the credit to 0 after marking the card as
    // free vend, hence 0.00.
    QTest::newRow("free vend card")
        << 0 << "free vend" << 0
        << "    Credit = 0.00    UserGroup = 1    PriceList = 1    KeyId = 0    Free Vend = "
           "true";
}

// Each reader's status line as the simulated reader reports: off, silent, waiting for a key, or what the inserted key
// gives (the reader's free-vend flag as its protocol sets it for a free-vend card).
void TestTechnicalPaymentMdb::keyVerification()
{
    QFETCH(int, reader);
    QFETCH(QString, state);
    QFETCH(int, key);
    QFETCH(QString, status);

    // The fetched index hides the accessor of the same name, so the call needs this->.
    CashlessDevice *device = this->reader(reader);
    QVERIFY(device);
    // Ejecting the key and waiting for the session to end keeps it from running into the next row.
    // The flag and the communication are then put back even if the row used neither.
    auto restore = qScopeGuard([this, device, key] {
        if (key >= 0) {
            payment()->debug_ejectKey(0, key);
            QVERIFY(QTest::qWaitFor([device] { return !device->isCashlessSessionStarted(); }, DeviceTimeout));
        }
        device->m_isFreeVendCard = false;
        payment()->debug_cashlessCommTimeout(0, 1);
    });
    // Only the first reader is enabled by the seed, which is what gives the second one its
    // "Disabled" line.
    QCOMPARE(device->configEnabled(), reader == 0);
    QQuickItem *body = open(MenuItem::ActionCashlessKeyVerification);
    QVERIFY(body);
    QQuickItem *line = row(body, QStringLiteral("cashlessKeyStatus%1").arg(reader));
    QVERIFY(line);
    // An earlier row may have silenced this reader, so it's given time to return to operation. The
    // second reader is off and isn't waited for.
    if (reader == 0)
        QVERIFY(QTest::qWaitFor([device] { return device->operational(); }, DeviceTimeout));
    // Silenced only after the reader was seen operational, so the status line has to change while
    // the page is open.
    if (state == QLatin1String("silent"))
        QVERIFY(payment()->debug_cashlessCommTimeout(0, 0));
    if (key >= 0) {
        QVERIFY(payment()->debug_insertKey(0, key));
        // The session has to be running before the status is compared, and before the free-vend
        // row changes the device's flag and credit.
        QVERIFY(QTest::qWaitFor([device] { return device->isCashlessSessionStarted(); }, DeviceTimeout));
    }
    // The simulated keys are no free-vend cards: the reader reports one as its protocol reads it, without credit.
    if (state == QLatin1String("free vend")) {
        device->m_isFreeVendCard = true;
        device->setCredit(0, 2);
    }
    // The text follows the device with a delay, so it's polled. On a timeout the message gives the
    // text that was actually shown.
    QVERIFY2(QTest::qWaitFor([&] { return line->property("text").toString() == status; }, DeviceTimeout),
        qPrintable(line->property("text").toString()));
    QCOMPARE(row(body, QStringLiteral("cashlessReaderName%1").arg(reader))->property("text").toString(),
        QStringLiteral("Cashless %1").arg(reader + 1));
    // This page only displays what the readers report, so its entry must offer no Save and no
    // Discard.
    QVERIFY(!m_pages->entry(MenuItem::ActionCashlessKeyVerification)->property("saveDiscardVisible").toBool());
}

// The readers read keys only while the page shows: their inhibition is lifted then and set again when it hides.
void TestTechnicalPaymentMdb::keyVerificationInhibition()
{
    // Both are set by hand to give a known start; the page must then lift the inhibition on
    // opening.
    reader(0)->setInhibited(true);
    reader(1)->setInhibited(true);
    QVERIFY(open(MenuItem::ActionCashlessKeyVerification));
    QVERIFY(!reader(0)->isInhibited());
    // The second reader is off in the settings, yet its inhibition has to follow the page too.
    QVERIFY(!reader(1)->isInhibited());
    // Opening a different page is what hides the verification page and triggers the inhibition
    // again.
    QVERIFY(open(MenuItem::ActionBillValidatorSettings));
    QVERIFY(reader(0)->isInhibited());
    QVERIFY(reader(1)->isInhibited());
}

// The bill validator's two switches, stored by Save.
void TestTechnicalPaymentMdb::billValidatorSave()
{
    // The two switches are seeded with opposite values, revalue only off and escrow on, and the
    // guard returns them to that state in memory and in the file.
    auto restore = qScopeGuard([this] {
        settings()->setProperty("billRevalueOnly", false);
        settings()->setProperty("billEscrowPosition", true);
        QVERIFY(configuration()->savePaymentSettings());
    });
    QQuickItem *body = open(MenuItem::ActionBillValidatorSettings);
    QVERIFY(body);
    QQuickItem *revalueOnly = row(body, QStringLiteral("billRevalueOnly"));
    QQuickItem *escrow = row(body, QStringLiteral("billEscrowPosition"));
    QVERIFY(revalueOnly && escrow);
    QVERIFY(!checked(revalueOnly));
    QVERIFY(checked(escrow));
    QVERIFY(toggle(revalueOnly));
    QVERIFY(toggle(escrow));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // Both switches were flipped, from "0|1" to "1|0", so mixing up the two columns couldn't go
    // unnoticed only if one of them had stayed put.
    QCOMPARE(stored(QStringLiteral("billRevalueOnly, billEscrowPosition")), QStringLiteral("1|0"));
}

void TestTechnicalPaymentMdb::billAttributes_data()
{
    QTest::addColumn<int>("action");
    // Chooses the flag the page edits; the other one must stay as it is.
    QTest::addColumn<bool>("exactChange");

    QTest::newRow("accepted") << int(MenuItem::ActionBillSettingsAccepted) << false;
    QTest::newRow("accepted exact change") << int(MenuItem::ActionBillSettingsAcceptedExactChange) << true;
}

// A row per bill of the validator with its flag of the page's attribute; a tap changes the bill, Save stores it.
void TestTechnicalPaymentMdb::billAttributes()
{
    QFETCH(int, action);
    QFETCH(bool, exactChange);

    QList<Token *> const bills = settings()->displayedBillsList();
    // The case edits the second bill, so the validator has to report at least two.
    QVERIFY(bills.size() > 1);
    auto restore = qScopeGuard([this] {
        // The seed stores no bills, and the case expects them all to start with both flags set.
        // The guard returns them to that state after one flag was saved as off.
        for (Token *bill : settings()->displayedBillsList()) {
            bill->setAccepted(true);
            bill->setAcceptedExactChange(true);
        }
        QVERIFY(configuration()->savePaymentSettings());
    });
    QQuickItem *body = open(action);
    QVERIFY(body);
    for (int i = 0; i < bills.size(); ++i) {
        QQuickItem *billRow = row(body, QStringLiteral("billRow%1").arg(i));
        QVERIFY(billRow);
        QCOMPARE(billRow->property("label").toString(), QStringLiteral("Bill value: %1").arg(bills.at(i)->value()));
        QCOMPARE(billRow->property("description").toString(),
            QStringLiteral("Enable or disable bill with value : %1").arg(bills.at(i)->value()));
        // Holds on both pages: a bill without a stored row counts as accepted, with and without
        // exact change.
        QVERIFY(checked(billRow));
    }
    QVERIFY(!row(body, QStringLiteral("billRow%1").arg(bills.size())));
    Token *bill = bills.at(1);
    QVERIFY(toggle(row(body, QStringLiteral("billRow1"))));
    QCOMPARE(exactChange ? bill->acceptedExactChange() : bill->accepted(), false);
    // The flag belonging to the other page must be untouched by the tap. Binding both pages to one
    // flag would pass the check above and fail here.
    QCOMPARE(exactChange ? bill->accepted() : bill->acceptedExactChange(), true);
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    QVERIFY(storedTokens(int(Token::TokenTypeBill)).split(QLatin1Char('\n')).contains(tokenRow(bill)));
    // The bill is selected by its value. On the exact-change page the result is "1|0", accepted
    // kept and exact change off; on the accepted page it's the reverse.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT tokenAccepted, tokenExactChange FROM Payment_Cash_Settings WHERE "
                                            "id_configuration = %1 AND tokenType = %2 AND tokenValue = %3;")
                                 .arg(FirstId)
                                 .arg(int(Token::TokenTypeBill))
                                 .arg(bill->value())),
        exactChange ? QStringLiteral("1|0") : QStringLiteral("0|1"));
}

void TestTechnicalPaymentMdb::refusedSave_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("rowName");
    // A picker row takes the value; a check-box row is toggled.
    QTest::addColumn<double>("picked");
    // The settings property and the database column are given separately because their spelling
    // can differ, as in overpayTimeOut and overpayTimeout.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("column");

    QTest::newRow("coin mechanism") << int(MenuItem::ActionChangeGiverSettings) << "overpayTimeout" << 90.0
                                    << "overpayTimeOut"
                                    << "overpayTimeout";
    QTest::newRow("exact change") << int(MenuItem::ActionCoinSettingsExactChangeSettings) << "coinTubeLevelC" << 7.0
                                  << "coinTubeLevelC"
                                  << "coinTubeLevelC";
    QTest::newRow("cashless") << int(MenuItem::ActionCashlessSettings) << "maximumCashlessCredit" << 20.0
                              << "maximumCashlessCredit"
                              << "maximumCashlessCredit";
    // The negative value marks a check-box row, which has no number to pick.
    QTest::newRow("bill mechanism") << int(MenuItem::ActionBillValidatorSettings) << "billRevalueOnly" << -1.0
                                    << "billRevalueOnly"
                                    << "billRevalueOnly";
}

// A save the file refuses says so and keeps the page modified; the settings keep the stored value, which Discard
// shows again.
void TestTechnicalPaymentMdb::refusedSave()
{
    QFETCH(int, action);
    QFETCH(QString, rowName);
    QFETCH(double, picked);
    QFETCH(QString, setting);
    QFETCH(QString, column);

    // The live value and the stored one are kept apart, because a refused save must leave both
    // unchanged.
    QVariant const live = settings()->property(qPrintable(setting));
    QString const before = stored(column);
    QQuickItem *body = open(action);
    QVERIFY(body);
    QQuickItem *edited = row(body, rowName);
    QVERIFY(edited);
    // The sign of picked chooses both the gesture and the property that reflects it.
    char const *shownProperty = picked < 0 ? "checked" : "value";
    QVariant const shownBefore = edited->property(shownProperty);
    // Picking the value already shown would change nothing and leave the page unmodified. A row
    // standing at 90 gets 91 instead.
    if (picked >= 0 && qFuzzyCompare(shownBefore.toDouble(), picked))
        picked += 1;
    QVERIFY(picked < 0 ? toggle(edited) : pick(edited, picked));
    QVERIFY(modified(body));
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Payment_Settings")));
    // Registered right after writes were blocked, so an early return can't leave the file refusing
    // the saves of later cases.
    auto restore = qScopeGuard([this] { QVERIFY(m_pages->refuseWrites(QStringLiteral("Payment_Settings"), false)); });
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QVERIFY(modified(body));
    // The row keeps the user's edit after the failure, so the save can be tried again without
    // entering the value anew.
    QVERIFY(edited->property(shownProperty) != shownBefore);
    // The edit stays in the row alone. A settings object that had already taken the new value
    // would differ from the file until the next load.
    QCOMPARE(settings()->property(qPrintable(setting)), live);
    QCOMPARE(stored(column), before);

    // Invoked on the page body here, and the modified state is polled because it may settle only
    // after some events have been processed.
    QMetaObject::invokeMethod(body, "discard");
    QTRY_VERIFY(!modified(body));
    // The row shows the old value again, and the settings still hold it, so nothing needs
    // restoring except the permission to write.
    QCOMPARE(edited->property(shownProperty), shownBefore);
    QCOMPARE(settings()->property(qPrintable(setting)), live);
}

// Supplies the program's entry point for the test class. The moc include after it is needed
// because the Q_OBJECT class is declared in this .cpp and not in a header.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPaymentMdb)

#include "tst_technicalpaymentmdb.moc"
