/*
 * Drives the payment pages of the service menu through a real root window and checks what reaches
 * the configuration file, the settings in memory and the running payment object. One window and
 * one menu host are built in initTestCase() and shared by every test, so init() puts the main
 * settings back before each test or data row. A typical test sets values in memory, opens a page
 * that shows them, edits its rows as a user would, saves, then compares the toast, the page's
 * modified flag and values read by SQL. The Tavlo export tests add a faked mount command and a
 * semaphore pair that stops the export thread at a known point. Tests that change memory without
 * storing it undo that with a scope guard, which also runs when a failed check returns early.
 */
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "PlatformEnvironment.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "payment/Payment.h"
#include "payment/devices/Token.h"
#include "tavlo/TavloImagesExport.h"
#include "tavlo/Worker.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Holds the images export's thread at its first picture until released (or destroyed).
class ExportHold
{
public:
    // Has to be built before the export is started, because the connection must exist when the
    // worker first reports its picture count.
    explicit ExportHold(tavlo::TavloImagesExport *images)
    {
        // The direct connection runs the lambda in the thread that emits the signal, so the
        // acquire blocks the export and not the test. A queued or automatic connection to an
        // object of the test's thread would run it there and freeze the window instead.
        m_hold = QObject::connect(
            images->worker(), &tavlo::Worker::imagesCountChanged, images,
            [this](int) {
                // First tells the test that the thread has arrived, then waits for leave to go on.
                // In the opposite order reached() could not succeed until somebody had already
                // released the thread.
                m_seen.release();
                m_go.acquire();
            },
            Qt::DirectConnection);
    }
    // Disconnects before releasing, so that a thread let go here does not enter the lambda again
    // while the semaphores it uses are being destroyed.
    ~ExportHold()
    {
        QObject::disconnect(m_hold);
        release();
    }
    // True once the thread waits there.
    bool reached(int timeout)
    {
        // Waits at most the given milliseconds and remembers the outcome, since release() hands
        // out a permit on the strength of this flag. It takes the one permit the arriving thread
        // gave, so a second call would wait for another arrival.
        m_held = m_seen.tryAcquire(1, timeout);
        return m_held;
    }
    // May be called twice, as happens when a test releases and the destructor then does so again:
    // the flag is cleared after the first call, and no surplus permit is left in m_go.
    void release()
    {
        if (m_held)
            m_go.release();
        m_held = false;
    }

private:
    // Two semaphores make a two-way handshake: m_seen carries "arrived" from the export thread to
    // the test, m_go carries "continue" back.
    QSemaphore m_seen;
    QSemaphore m_go;
    // Read and written by the test's thread alone; the export thread touches just the semaphores,
    // so the flag needs no lock.
    bool m_held = false;
    QMetaObject::Connection m_hold;
};

// In milliseconds, used both for the QTRY macros and for the semaphore wait. It is an upper bound:
// the waits end as soon as their condition holds.
int const Timeout = 10000;
// Object names by which dialog() finds the window's shared dialogs; cleanup() closes them by the
// same names.
char const ConfirmDialog[] = "globalConfirmDialog";
char const ListDialog[] = "globalStringListDialog";
char const Keypad[] = "globalKeypad";
// The stored values are read for this one configuration, although stagePayment() writes the same
// settings to every configuration of the group.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;
// The lines of the parallel validator the group holds, with their values in minor units.
QList<QPair<int, int>> const ParallelLines { { 1, 10 }, { 2, 20 }, { 3, 50 }, { 4, 100 } };

// Finds a row by its object name inside the page's body. Callers mostly use the result without a
// null check, so renaming a row in the page breaks the tests here.
QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// The payment settings of a working machine: the generated group's numbers are no settings a machine runs with.
void stagePayment(ConfigurationGroupFixture &group)
{
    // The same statements are added for each configuration id, so that a test starts from the same
    // numbers whichever configuration the program loads.
    for (int id : ConfigurationGroupFixture::configurationIds()) {
        // Money is in minor units: with decimalPoint = 2 the maximum cash credit of 500 is 5.00
        // and the cashless one of 1000 is 10.00. Several tests rely on these exact numbers, for
        // instance overpayTimeout = 60 and overpayReset = 1 in validatorSettings(), so a change
        // here has to be followed there.
        group.statements << QStringLiteral(
            "UPDATE Payment_Settings SET ProtocolSelection = 'None', decimalPoint = 2, validatorEnabled = 1, "
            "tavloEnabled = 0, executiveType = 0, executiveAlignmentType = 0, maximumCashCredit = 500, "
            "maximumCashlessCredit = 1000, maximumChange = 500, immediateChange = 0, reservationTime = 30, "
            "multivend = 0, obligationToBuy = 0, overpayReset = 1, overpayTimeout = 60, cashlessSale = 0, "
            "always_send_mdb_cashsale = 0, receipt_qrcode_enabled = 0, receipt_qrcode_show_time = 10, "
            "receipt_qrcode_wait_time = 20, cashlessMinMsgDelay = 0, cashlessNumOfRows = 0, "
            "cashlessFirstPriceListId = 0, exactChangeAlgorithm = 0, currency = '€' WHERE id_configuration = %1")
                                .arg(id);
        // The QR-code mode is kept in another table than the protocol, yet both together decide
        // which entry the protocol row shows.
        group.statements
            << QStringLiteral("UPDATE General_Settings SET qrcode_mode = 0 WHERE id_configuration = %1").arg(id);
        group.statements
            << QStringLiteral("UPDATE Physical_Machine SET has_coin = 1 WHERE id_configuration = %1").arg(id);
        // Clears the group's own lines before inserting, so that exactly the lines of
        // ParallelLines remain. initTestCase() compares the number of coins with that list.
        group.statements << QStringLiteral("DELETE FROM Payment_Cash_Settings WHERE id_configuration = %1").arg(id);
        for (auto const &line : ParallelLines) {
            // Successive arg() calls fill the lowest placeholder left, so their order must match
            // %1 to %4: configuration, token type, line, value. The second line becomes tokenId 2
            // with tokenValue 20.
            group.statements << QStringLiteral("INSERT INTO Payment_Cash_Settings (id_configuration, tokenType, "
                                               "tokenId, tokenValue, tokenAccepted, tokenReturned, tokenLevel, "
                                               "tokenExactChange) VALUES (%1, %2, %3, %4, 1, 0, 0, 0)")
                                    .arg(id)
                                    .arg(int(Token::TokenTypeParallel))
                                    .arg(line.first)
                                    .arg(line.second);
        }
        // Every product costs 1.00 by coin, one of them 2.50: the biggest price.
        group.statements << QStringLiteral("UPDATE Product_Price SET price = 100, payment_type = 0, user_group = 0, "
                                           "price_list = 0, time_band = 0 WHERE id_configuration = %1")
                                .arg(id);
        // Must follow the update that sets every price to 100, which would otherwise overwrite it.
        // Picking the smallest id_price raises exactly one product to 250, and that is the biggest
        // price the decimal-point question uses as its example.
        group.statements << QStringLiteral("UPDATE Product_Price SET price = 250 WHERE id_price = (SELECT "
                                           "MIN(id_price) FROM Product_Price WHERE id_configuration = %1)")
                                .arg(id);
    }
}

} // namespace

// The payment protocol's pages in the program's root window, placed by the program's definition: the general
// settings with the protocol choice and the decimal-point question, the parallel validator, the Executive system
// and Tavlo with its picture export onto a stick that is a temporary folder. What they store is read back from the
// configuration group file.
class TestTechnicalPaymentProtocol : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of declaration and calls init() and cleanup()
    // around every data row as well as around plain tests. A slot ending in _data supplies the
    // rows of the slot it is named after. The order matters here for settings that
    // restoreSettings() does not put back.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void availability_data();
    void availability();
    void paymentModuleDisabled();

    void generalRows_data();
    void generalRows();
    void generalSave();
    void protocolChoice();
    void decimalQuestion_data();
    void decimalQuestion();
    void validatorFollowsProtocol_data();
    void validatorFollowsProtocol();
    void reloadForFreeVend_data();
    void reloadForFreeVend();
    void tavloRefusals_data();
    void tavloRefusals();

    void validatorSettings();
    void validatorLineValues();

    void executiveRules_data();
    void executiveRules();
    void executiveSave();

    void tavloSettings();
    void tavloExport();
    void tavloExportCancelled();
    void tavloExportFailed();
    void tavloWithoutStick();

    void refusedSave_data();
    void refusedSave();

private:
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    PaymentSettings *paymentSettings() const { return configuration()->paymentSettings(); }
    GeneralSettings *general() const { return configuration()->generalSettings(); }
    Payment *payment() const { return m_root->environment()->payment(); }
    FileSystemUtility *files() const { return m_root->environment()->fileSystemUtility(); }
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    // Goes through the host's openAfterDiscard(), so a page left modified by an earlier test is
    // dealt with by the host and not by each test. Returns the page's body, which callers check
    // for null.
    QQuickItem *open(int action) { return m_pages->openAfterDiscard(action); }
    // The page's own flag for unsaved edits. A missing property would read as false, so tests also
    // check for true after an edit.
    bool modified(QQuickItem *body) const { return body->property("modified").toBool(); }
    // A null item gives false instead of being clicked, so that a QVERIFY around the call reports
    // a row that was not found.
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    // Clicks the box inside the row, not the row itself, and flips whatever is there. Callers have
    // to know the state before, which init() and the staged settings provide.
    bool toggle(QQuickItem *checkRow) { return checkRow && tap(RootWindowFixture::itemIn(checkRow, "rowCheckBox")); }
    // The index is the position in the combo's list. For the protocol row it runs 0 Validator
    // Only, 1 MDB, 2 Executive, 3 QR Code, 4 Freevend Modem, which are not the protocol numbers of
    // Payment.
    bool choose(QQuickItem *combo, int index) { return m_pages->chooseIndex(combo, index); }
    bool pick(QQuickItem *pickerRow, double value) { return m_pages->pickOnKeypad(pickerRow, value); }
    QString comboText(QQuickItem *combo) const { return combo->property("currentValue").toString(); }
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    // The text is put into the SELECT as it stands, so an SQL expression works as well as a column
    // name. "ProtocolSelection || always_send_mdb_cashsale" yields one string such as "None0",
    // which lets a test compare several columns at once.
    QString storedPayment(char const *column)
    {
        return stored(QStringLiteral("SELECT %1 FROM Payment_Settings WHERE id_configuration = %2;")
                          .arg(QLatin1String(column))
                          .arg(FirstId));
    }
    QString storedQrCodeMode()
    {
        return stored(
            QStringLiteral("SELECT qrcode_mode FROM General_Settings WHERE id_configuration = %1;").arg(FirstId));
    }
    // The stored settings the tests start from, in memory and in the file.
    void restoreSettings();
    void setVendModes(bool freeVend, bool externalVend);
    // The Tavlo page's exporter.
    tavlo::TavloImagesExport *exporter() const
    {
        MenuItem *page = m_pages->entry(MenuItem::ActionTavloImagesExport);
        // Null when the menu has no such page or its property holds no exporter of that type; the
        // export tests check the pointer before they attach an ExportHold to it.
        return page ? page->property("exporter").value<tavlo::TavloImagesExport *>() : nullptr;
    }
    // qobject_cast gives null both for a missing entry and for one that is no MenuPage.
    MenuPage *tavloPage() const { return qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionTavloImagesExport)); }
    // The stick: mounted on the temporary folder (or none) as "mount -t vfat" tells.
    void mountStick(QString const &folder);
    QQuickItem *openExportPage();

    // m_pages is built on the object m_root points to, so it has to be destroyed first. Members
    // are destroyed in reverse order of declaration, which keeps that rule even if
    // cleanupTestCase() does not run.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Stays empty until the first call of mountStick(); tests that need no stick run without the
    // faked commands.
    std::unique_ptr<SystemRootFixture> m_system;
    // Shared by the tests that mount a stick, so files written by one export are still there for
    // the next test.
    QTemporaryDir m_stick;
};

void TestTechnicalPaymentProtocol::initTestCase()
{
    // The staging function has to be in the options before the fixture is constructed from them,
    // as the program must load a group that already holds these settings.
    RootWindowOptions options;
    options.group = stagePayment;
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    // Switched off once for the whole run; the user the tests act as is chosen in init() instead.
    general()->setUserAccessManagementEnabled(false);
    QVERIFY(payment());
    QVERIFY(payment()->isSimulationEnabled());
    QVERIFY(m_stick.isValid());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // These three checks prove that the staged group reached the program. If one fails, the later
    // expectations about 2.50 prices, decimals and lines A to D would fail for a reason that has
    // nothing to do with the pages.
    QCOMPARE(paymentSettings()->decimalPoint(), 2);
    QCOMPARE(configuration()->biggestPrice(), 250);
    QCOMPARE(paymentSettings()->parallelCoins().size(), ParallelLines.size());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPaymentProtocol::cleanupTestCase()
{
    // Order matters: the host works on the window's fixture and has to go before it. The faked
    // system commands go last, so they are still in place while the window shuts down.
    m_pages.reset();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalPaymentProtocol::init()
{
    // Checked first because restoreSettings() uses the configuration without a null check. When a
    // check in init() fails, Qt Test skips the test function itself.
    QVERIFY(configuration());
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    restoreSettings();
    // Marked after the restoring saves, so that the position from which the test looks for toasts
    // lies behind whatever those produced.
    m_pages->markToast();
}

void TestTechnicalPaymentProtocol::cleanup()
{
    // A test that fails halfway returns with its dialog still open, and an open dialog would cover
    // the page of the next test. Names without an object are skipped.
    for (char const *name : { ConfirmDialog, ListDialog, Keypad, "decimalPointDialog" }) {
        if (QObject *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // A warning logged during a test fails that test, even when its own checks passed. A test that
    // provokes warnings on purpose has to clear the logs itself, as tavloExportFailed() does.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Puts back a chosen set of settings, not all of them. Reservation time, the overpay values,
// immediate change and the receipt's values keep what the last save left, and so do the validator
// lines. A test that depends on one of those has to run before it is changed, or restore it
// itself.
void TestTechnicalPaymentProtocol::restoreSettings()
{
    PaymentSettings *settings = paymentSettings();
    PhysicalMachine *physical = configuration()->physicalMachine();
    // Collects the values as one list so that a single comparison tells whether anything moved. A
    // setting added to the setters below has to be added here too, or its change alone would not
    // cause a save.
    auto const state = [&] {
        return QVariantList { settings->protocol(), settings->decimalPoint(), settings->property("validatorEnabled"),
            settings->tavloEnabled(), settings->executiveType(), settings->executiveAlignmentMode(),
            settings->maximumCashCredit(), settings->maximumCashlessCredit(), settings->rescalePrices(),
            settings->property("multivend"), settings->property("obligationToBuy"), physical->hasCoin() };
    };
    // Taken before the setters run; afterwards the old values are gone. The comparison sees memory
    // alone, so it depends on memory differing from the defaults whenever the file does, which
    // holds after a successful save.
    QVariantList const before = state();
    settings->setProtocol(Payment::GeneralProtocolNone);
    settings->setDecimalPoint(2);
    settings->setProperty("validatorEnabled", true);
    settings->setTavloEnabled(false);
    settings->setExecutiveType(Payment::ExecutiveTypeStandard);
    settings->setExecutiveAlignmentMode(Payment::ExecutiveAlignmentDisabled);
    settings->setMaximumCashCredit(500);
    settings->setMaximumCashlessCredit(1000);
    // A flag left on would make a later change of the decimal point rescale the stored prices.
    settings->setRescalePrices(false);
    settings->setProperty("multivend", false);
    settings->setProperty("obligationToBuy", false);
    physical->setHasCoin(true);
    // The pages store what they show: only what a test left changed in memory is written again.
    if (state() != before)
        QVERIFY(configuration()->savePaymentSettings());
    // Lives in the general settings and is written by its own save call, so it is compared and
    // stored apart from the payment settings.
    if (general()->qrcodeMode() != GeneralSettings::QRCodeOff) {
        general()->setQrcodeMode(GeneralSettings::QRCodeOff);
        QVERIFY(configuration()->saveGeneralSettings());
    }
    // External prices: a save reloads the configuration only where a test asks for it.
    setVendModes(false, true);
    // Lets queued events run, so that the pages have reacted to the restored values before the
    // test reads them.
    RootWindowFixture::processEvents();
}

// Free vend means that nothing is charged, external vend that prices come from outside the
// machine. The setters are read back at once because later expectations depend on both modes. A
// failed QCOMPARE returns from this helper only: it marks the test as failed, but the caller
// continues.
void TestTechnicalPaymentProtocol::setVendModes(bool freeVend, bool externalVend)
{
    payment()->setFreeVend(freeVend);
    payment()->setExternalVend(externalVend);
    QCOMPARE(payment()->freeVend(), freeVend);
    QCOMPARE(payment()->externalVend(), externalVend);
}

void TestTechnicalPaymentProtocol::entries_data()
{
    // Qt Test compares the streamed type with the column's type, which is why the enum values are
    // cast to int in the rows below.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("payment system") << int(MenuItem::ActionPaymentSystem) << "Payment System"
                                    << "Protocol, peripherals and prices";
    QTest::newRow("protocol") << int(MenuItem::PaymentProtocolMenu) << "Protocol"
                              << "Payment protocol and peripherals";
    QTest::newRow("general") << int(MenuItem::ActionPaymentGeneralSettings) << "General settings"
                             << "General settings";
    QTest::newRow("validator") << int(MenuItem::PaymentCoinValidatorMenu) << "Validator"
                               << "Parallel coin validator";
    QTest::newRow("validator settings") << int(MenuItem::ActionValidatorSettings) << "General Parameters"
                                        << "Validator General settings";
    QTest::newRow("line values") << int(MenuItem::ActionValidatorLineValues) << "Validator line values"
                                 << "";
    QTest::newRow("executive") << int(MenuItem::PaymentExecutiveMenu) << "Executive"
                               << "Executive system";
    QTest::newRow("executive settings") << int(MenuItem::ActionPaymentExecutiveSettings) << "Executive settings"
                                        << "Executive settings";
    QTest::newRow("tavlo") << int(MenuItem::ActionTavloMenu) << "Tavlo"
                           << "Mobile payment";
    QTest::newRow("tavlo settings") << int(MenuItem::ActionTavloSettings) << "Tavlo settings"
                                    << "Tavlo general settings";
    QTest::newRow("tavlo export") << int(MenuItem::ActionTavloImagesExport) << "Tavlo Images Export"
                                  << "Export images for Tavlo server";
}

// Each node and page of the branch with its title and subtitle.
void TestTechnicalPaymentProtocol::entries()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);

    // The lookup goes by action number, so a node moved elsewhere in the tree still passes as long
    // as its title and subtitle are unchanged.
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->subtitle(), subtitle);
    QVERIFY(!entry->isHidden());
}

void TestTechnicalPaymentProtocol::availability_data()
{
    // Rows vary one condition at a time against a combination that opens the node. The Executive
    // node, for example, opens with the Executive protocol, is refused for MDB, and is refused
    // again with the Executive protocol once a QR-code mode is on.
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("qrMode");
    QTest::addColumn<bool>("freeVend");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<QString>("refusal");

    int const none = Payment::GeneralProtocolNone;
    int const mdb = Payment::GeneralProtocolMdb;
    int const exe = Payment::GeneralProtocolExe;
    int const off = GeneralSettings::QRCodeOff;
    int const qr = GeneralSettings::QRCodeOn;
    int const modem = GeneralSettings::QRCodeFreevendModem;
    int const standard = Payment::ExecutiveTypeStandard;
    int const display = Payment::ExecutiveTypePriceHoldingPriceDisplay;
    int const fas = Payment::ExecutiveTypeFAS;
    int const validator = MenuItem::PaymentCoinValidatorMenu;
    int const executive = MenuItem::PaymentExecutiveMenu;
    int const tavlo = MenuItem::ActionTavloMenu;
    // An empty text stands for "no refusal": availability() takes it to mean that the node must
    // open. The last Tavlo row meets free vend, the wrong protocol and the standard type at once
    // and expects one toast, which fixes the order in which the reasons are tested.
    QString const open;
    QString const validatorOff = QStringLiteral("Payment Validator is not active");
    QString const executiveOff = QStringLiteral("Executive protocol is disabled");

    QTest::newRow("payment system") << int(MenuItem::ActionPaymentSystem) << none << off << false << standard << open;
    QTest::newRow("protocol menu, qr code")
        << int(MenuItem::PaymentProtocolMenu) << none << qr << false << standard << open;
    QTest::newRow("validator, validator only") << validator << none << off << false << standard << open;
    QTest::newRow("validator, mdb") << validator << mdb << off << false << standard << open;
    QTest::newRow("validator, executive") << validator << exe << off << false << standard << validatorOff;
    QTest::newRow("validator, qr code") << validator << none << qr << false << standard << validatorOff;
    QTest::newRow("validator, freevend modem") << validator << none << modem << false << standard << validatorOff;
    QTest::newRow("executive, executive") << executive << exe << off << false << standard << open;
    QTest::newRow("executive, mdb") << executive << mdb << off << false << standard << executiveOff;
    QTest::newRow("executive, validator only") << executive << none << off << false << standard << executiveOff;
    QTest::newRow("executive, qr code") << executive << exe << qr << false << standard << executiveOff;
    QTest::newRow("tavlo, price display") << tavlo << exe << off << false << display << open;
    QTest::newRow("tavlo, alignment variant") << tavlo << exe << off << false << fas << open;
    QTest::newRow("tavlo, free vend") << tavlo << exe << off << true << fas << "Payment module is disabled";
    QTest::newRow("tavlo, mdb") << tavlo << mdb << off << false << fas
                                << "Tavlo is only supported by executive protocol";
    QTest::newRow("tavlo, standard variant")
        << tavlo << exe << off << false << standard << "Tavlo is not supported by executive standard variant";
    // Free vend is told before the protocol.
    QTest::newRow("tavlo, free vend over mdb")
        << tavlo << mdb << off << true << standard << "Payment module is disabled";
}

// Whether each node opens for the stored protocol, QR-code mode, vend mode and Executive type, and the toast of a
// refusal.
void TestTechnicalPaymentProtocol::availability()
{
    QFETCH(int, action);
    QFETCH(int, protocol);
    QFETCH(int, qrMode);
    QFETCH(bool, freeVend);
    QFETCH(int, executiveType);
    QFETCH(QString, refusal);

    // Only shown: the memory goes back as it was, nothing is stored.
    auto restore = qScopeGuard([this] {
        // The vend modes changed below are missing here because init() sets both of them before
        // the next row anyway.
        paymentSettings()->setProtocol(Payment::GeneralProtocolNone);
        general()->setQrcodeMode(GeneralSettings::QRCodeOff);
        paymentSettings()->setExecutiveType(Payment::ExecutiveTypeStandard);
    });
    paymentSettings()->setProtocol(protocol);
    general()->setQrcodeMode(GeneralSettings::QRCodeMode(qrMode));
    paymentSettings()->setExecutiveType(executiveType);
    // External vend is off here, unlike the state init() leaves, so that free vend is the one vend
    // mode that varies between rows.
    setVendModes(freeVend, false);
    // The condition may depend on bindings that are updated through the event loop, so events are
    // processed before it is read.
    RootWindowFixture::processEvents();
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->availabilityCondition(), refusal.isEmpty());
    if (!refusal.isEmpty()) {
        // The spy is created before the call, so it counts toasts raised from here on. Without a
        // new toast the comparison gets an empty string and fails, instead of matching an old
        // toast that happens to carry the same text.
        QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
        entry->availabilityError();
        QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), refusal);
    }
}

// A build whose payment module does not run keeps the branch closed.
void TestTechnicalPaymentProtocol::paymentModuleDisabled()
{
    // The property sits in the root context of the engine, which the whole window shares, so
    // changing it reaches the menu without a restart.
    QQmlContext *context = qmlEngine(m_root->mainItem())->rootContext();
    QVariant const enabled = context->contextProperty(QStringLiteral("paymentModuleEnabled"));
    // Confirms the starting value, since the guard writes this very value back. A property that
    // was never set would read as an invalid QVariant and stop the test here.
    QCOMPARE(enabled, QVariant(true));
    // Without this the branch would stay closed for all tests that follow, as the window is built
    // just once.
    auto restore = qScopeGuard(
        [context, enabled] { context->setContextProperty(QStringLiteral("paymentModuleEnabled"), enabled); });
    context->setContextProperty(QStringLiteral("paymentModuleEnabled"), false);
    MenuItem *entry = m_pages->entry(MenuItem::ActionPaymentSystem);
    QVERIFY(entry);
    // Setting a context property makes the bindings on it evaluate again, and the wait allows for
    // that taking a turn of the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!entry->availabilityCondition(), Timeout);
    entry->availabilityError();
    QVERIFY(m_pages->toasted(QStringLiteral("Not implemented yet")));
}

void TestTechnicalPaymentProtocol::generalRows_data()
{
    // The choice is the outcome of protocol and QR-code mode together: protocol None reads
    // "Validator Only", "QR Code" or "Freevend Modem" depending on the mode. The column
    // immediateEnabled serves two rows, immediate change and multivend, which are enabled
    // together.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("qrMode");
    QTest::addColumn<bool>("hasCoin");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("cashSaleBox");
    QTest::addColumn<bool>("immediateEnabled");
    QTest::addColumn<bool>("multivendShown");
    QTest::addColumn<bool>("obligationShown");
    QTest::addColumn<bool>("qrEnabled");

    int const none = Payment::GeneralProtocolNone;
    int const mdb = Payment::GeneralProtocolMdb;
    int const exe = Payment::GeneralProtocolExe;
    int const off = GeneralSettings::QRCodeOff;
    // Multivend is hidden for Executive alone, obligation to buy is shown for MDB alone, and the
    // cash-sale box needs MDB together with payment switched off.
    QTest::newRow("validator only, paid")
        << none << off << true << "Validator Only" << false << true << true << false << true;
    QTest::newRow("mdb, paid") << mdb << off << true << "MDB" << false << true << true << true << true;
    // Without payment the MDB cash sale may still be sent.
    QTest::newRow("mdb, payment off") << mdb << off << false << "MDB" << true << true << true << true << true;
    QTest::newRow("executive, payment off")
        << exe << off << false << "Executive" << false << true << false << false << true;
    QTest::newRow("qr code") << none << int(GeneralSettings::QRCodeOn) << true << "QR Code" << false << false << true
                             << false << false;
    QTest::newRow("freevend modem, payment off") << none << int(GeneralSettings::QRCodeFreevendModem) << false
                                                 << "Freevend Modem" << false << false << true << false << false;
}

// The rows the stored protocol and the choice show and enable.
void TestTechnicalPaymentProtocol::generalRows()
{
    QFETCH(int, protocol);
    QFETCH(int, qrMode);
    QFETCH(bool, hasCoin);
    QFETCH(QString, choice);
    QFETCH(bool, cashSaleBox);
    QFETCH(bool, immediateEnabled);
    QFETCH(bool, multivendShown);
    QFETCH(bool, obligationShown);
    QFETCH(bool, qrEnabled);

    // Only shown: the memory goes back as it was, nothing is stored.
    auto restore = qScopeGuard([this] {
        paymentSettings()->setProtocol(Payment::GeneralProtocolNone);
        general()->setQrcodeMode(GeneralSettings::QRCodeOff);
        configuration()->physicalMachine()->setHasCoin(true);
    });
    // Set before the page is opened, because the page takes its rows from the settings in memory
    // at that moment.
    paymentSettings()->setProtocol(protocol);
    general()->setQrcodeMode(GeneralSettings::QRCodeMode(qrMode));
    configuration()->physicalMachine()->setHasCoin(hasCoin);
    QQuickItem *body = open(MenuItem::ActionPaymentGeneralSettings);
    QVERIFY(body);
    // Opening must not count as an edit, whatever combination of settings is in memory.
    QVERIFY(!modified(body));
    QCOMPARE(row(body, "paymentEnabled")->property("checked").toBool(), hasCoin);
    QQuickItem *protocolRow = row(body, "protocolSelection");
    QVERIFY(shown(protocolRow));
    QCOMPARE(comboText(protocolRow), choice);
    // The labels come from the combo inside the row. Their order is what the index arguments of
    // choose() rely on throughout these tests.
    QStringList const entries
        = RootWindowFixture::call(protocolRow->property("comboBox").value<QObject *>(), "labels").toStringList();
    QCOMPARE(entries, QStringList({ "Validator Only", "MDB", "Executive", "QR Code", "Freevend Modem" }));
    QQuickItem *alwaysCashSale = row(body, "alwaysSendMdbCashsale");
    QCOMPARE(shown(alwaysCashSale), cashSaleBox);
    QQuickItem *cashSale = row(body, "cashSale");
    // The cash-sale amount is hidden in every case until its box is ticked; the block below ticks
    // it where the box is offered.
    QVERIFY(!shown(cashSale));
    if (cashSaleBox) {
        QVERIFY(toggle(alwaysCashSale));
        QVERIFY(shown(cashSale));
        QVERIFY(modified(body));
    }
    QCOMPARE(row(body, "immediateChange")->isEnabled(), immediateEnabled);
    QCOMPARE(shown(row(body, "multivend")), multivendShown);
    QCOMPARE(row(body, "multivend")->isEnabled(), immediateEnabled);
    QCOMPARE(shown(row(body, "obligationToBuy")), obligationShown);
    for (char const *name : { "decimalPoint", "reservationTime", "receiptQrCodeEnabled" })
        QVERIFY2(shown(row(body, name)), name);
    // The receipt's times follow its box.
    bool const receipt = row(body, "receiptQrCodeEnabled")->property("checked").toBool();
    QCOMPARE(row(body, "receiptQrCodeWaitTime")->isEnabled(), receipt);
    QCOMPARE(row(body, "receiptQrCodeShowTime")->isEnabled(), receipt);
    Q_UNUSED(qrEnabled)
    // Choosing MDB with payment off offers the cash sale; choosing a QR code disables the change.
    if (!hasCoin && choice != QLatin1String("MDB")) {
        // Reached by the Executive and the freevend modem rows: moving to index 1, MDB, must
        // update the dependent rows at once, without a save.
        QVERIFY(choose(protocolRow, 1));
        QVERIFY(shown(alwaysCashSale));
        QVERIFY(row(body, "immediateChange")->isEnabled());
    }
    // Reached by the two paid rows that start without a QR-code mode. Index 3 is "QR Code", so
    // both rows must turn disabled although the protocol number behind the choice may still be
    // None.
    if (hasCoin && qrMode == GeneralSettings::QRCodeOff) {
        QVERIFY(choose(protocolRow, 3));
        QVERIFY(!row(body, "immediateChange")->isEnabled());
        QVERIFY(!row(body, "multivend")->isEnabled());
    }
    // Throws the unsaved choices away, so that the page goes back to what memory holds and no edit
    // is carried into the next row.
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!modified(body));
}

// Every row of the page is stored with its setting, and shown again from the file's values.
void TestTechnicalPaymentProtocol::generalSave()
{
    // Changed in memory and not saved; the page shows it, and its save then writes it to the file
    // together with the edited rows.
    paymentSettings()->setProtocol(Payment::GeneralProtocolMdb);
    QQuickItem *body = open(MenuItem::ActionPaymentGeneralSettings);
    QVERIFY(body);
    // The order of these edits follows the page: payment has to be off before the cash-sale box
    // appears, and the box has to be ticked before the amount can be picked.
    QVERIFY(toggle(row(body, "paymentEnabled")));
    QVERIFY(toggle(row(body, "alwaysSendMdbCashsale")));
    QVERIFY(pick(row(body, "cashSale"), 2));
    QVERIFY(toggle(row(body, "immediateChange")));
    QVERIFY(toggle(row(body, "multivend")));
    QVERIFY(toggle(row(body, "obligationToBuy")));
    QVERIFY(pick(row(body, "reservationTime"), 45));
    QVERIFY(toggle(row(body, "receiptQrCodeEnabled")));
    QVERIFY(pick(row(body, "receiptQrCodeWaitTime"), 33));
    QVERIFY(pick(row(body, "receiptQrCodeShowTime"), 44));
    QVERIFY(modified(body));
    // No decimal point was changed, so the save runs straight through without the question that
    // decimalQuestion() deals with.
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // The page's payment box is stored in the machine's table, not with the payment settings, and
    // it also switches the running payment object to free vend.
    QCOMPARE(stored(QStringLiteral("SELECT has_coin FROM Physical_Machine WHERE id_configuration = %1;").arg(FirstId)),
        QStringLiteral("0"));
    QVERIFY(payment()->freeVend());
    QCOMPARE(storedPayment("ProtocolSelection"), QStringLiteral("MDB"));
    // Reads as: box 1, amount 2, immediate change 1, multivend 1, obligation 1, hence "12111";
    // then reservation time 45, receipt on, wait 33, show 44 and the untouched decimal point 2.
    // The separators keep neighbouring numbers apart.
    QCOMPARE(storedPayment("always_send_mdb_cashsale || cashlessSale || immediateChange || multivend || "
                           "obligationToBuy || '|' || reservationTime || '|' || receipt_qrcode_enabled || '|' || "
                           "receipt_qrcode_wait_time || '|' || receipt_qrcode_show_time || '|' || decimalPoint"),
        QStringLiteral("12111|45|1|33|44|2"));
    // Choosing another protocol no longer sends the cash sale.
    QVERIFY(choose(row(body, "protocolSelection"), 0));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    // "None" is the stored name for the validator-only choice and the 0 is the cash-sale box,
    // which the save cleared without the box being touched.
    QCOMPARE(storedPayment("ProtocolSelection || always_send_mdb_cashsale"), QStringLiteral("None0"));
}

// "QR Code" is protocol 0 with its mode; MDB afterwards turns the mode off again. The choice reads back.
void TestTechnicalPaymentProtocol::protocolChoice()
{
    QQuickItem *body = open(MenuItem::ActionPaymentGeneralSettings);
    QVERIFY(body);
    QQuickItem *protocolRow = row(body, "protocolSelection");
    // Done with the page already open: the discard has to read the settings again, so the row
    // changes from "Validator Only" to "MDB" without the page being reopened.
    paymentSettings()->setProtocol(Payment::GeneralProtocolMdb);
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(comboText(protocolRow), QStringLiteral("MDB"));
    struct Step
    {
        int index;
        char const *protocol;
        int qrMode;
        char const *shown;
    };
    // The steps alternate between a QR-code entry and a real protocol, so each save has to change
    // the mode as well. After index 3 the file holds "None" with the mode on; index 1 then has to
    // write "MDB" and turn the mode off, or the row would read back wrongly.
    Step const steps[]
        = { { 3, "None", GeneralSettings::QRCodeOn, "QR Code" }, { 1, "MDB", GeneralSettings::QRCodeOff, "MDB" },
              { 4, "None", GeneralSettings::QRCodeFreevendModem, "Freevend Modem" },
              { 2, "EXE", GeneralSettings::QRCodeOff, "Executive" } };
    for (Step const &step : steps) {
        QVERIFY(choose(protocolRow, step.index));
        TechnicalPagesHost::save(body);
        QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
        // Each step expects the same text, so the mark is moved on after a match; otherwise the
        // next step could be satisfied by this step's toast.
        m_pages->markToast();
        QCOMPARE(storedPayment("ProtocolSelection"), QString::fromLatin1(step.protocol));
        // Protocol and mode are read from two tables. Both must be right, since "None" alone fits
        // three of the five entries.
        QCOMPARE(storedQrCodeMode(), QString::number(step.qrMode));
        QVERIFY(!modified(body));
        QCOMPARE(comboText(protocolRow), QString::fromLatin1(step.shown));
    }
}

void TestTechnicalPaymentProtocol::decimalQuestion_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("validator");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("storedPrice");

    // Common to the three texts; what varies is the sentence before it, the truncation warning and
    // the example after it.
    QString const head = QStringLiteral(
        "It is strongly advised to reset statistics after this change, as old statistics are not adapted to the new "
        "decimal value.\n\nShould prices be automatically adjusted ?\n");
    QString const truncation = QStringLiteral("Warning: if you choose yes, small prices might be truncated\n");
    QString const tooBig = QStringLiteral(" Warning: price is bigger of maximum credit");
    // The stored price is 250, shown as 2.50 with two decimals. "Yes" divides it by ten to 25,
    // shown as 2.5; "No" keeps 250, which with one decimal reads 25.0.
    QTest::newRow("2 to 1, yes") << 2 << 1 << true << "Yes"
                                 << QStringLiteral("Decimal point has been changed from 2 to 1.\n\n") + head
            + truncation + QStringLiteral("\nExample:\nYes : 2.50 -> 2.5\nNo  : 2.50 -> 25.0\n")
                                 << 25;
    // Without the validator a price above the maximum credits (5.00 and 10.00) is told.
    QTest::newRow("2 to 1, no validator") << 2 << 1 << false << "No"
                                          << QStringLiteral("Decimal point has been changed from 2 to 1.\n\n") + head
            + truncation + QStringLiteral("\nExample:\nYes : 2.50 -> 2.5\nNo  : 2.50 -> 25.0") + tooBig
            + QStringLiteral("\n") << 250;
    // In the other direction 250 starts out as 25.0. "Yes" would multiply it to 2500, shown as
    // 25.00, while "No" leaves 250, now read as 2.50. No digits can be lost, so the truncation
    // warning is absent.
    QTest::newRow("1 to 2, no") << 1 << 2 << true << "No"
                                << QStringLiteral("Decimal point has been changed from 1 to 2.\n\n") + head
            + QStringLiteral("\nExample:\nYes : 25.0 -> 25.00\nNo  : 25.0 -> 2.50\n")
                                << 250;
}

// A changed decimal point asks whether prices follow: the question's example on the biggest price (2.50), the
// truncation warning only when decimals go, the answer rescaling the stored prices or not.
void TestTechnicalPaymentProtocol::decimalQuestion()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, validator);
    QFETCH(QString, answer);
    QFETCH(QString, text);
    QFETCH(int, storedPrice);

    // What the page shows: the settings in memory, the decimals the question starts from with the prices kept.
    paymentSettings()->setProperty("validatorEnabled", validator);
    paymentSettings()->setProtocol(Payment::GeneralProtocolMdb);
    paymentSettings()->setDecimalPoint(from);
    bool const yes = answer == QLatin1String("Yes");
    // The stored prices belong to the shared group, so a rescale has to be reversed in the file.
    // In the "Yes" row the prices are at 25 with one decimal; saving two decimals with rescaling
    // on brings them back to 250.
    auto restorePrices = qScopeGuard([this, from, yes] {
        // A rescale answered is undone by the opposite one, then the staged decimals come back as they are.
        if (yes && paymentSettings()->decimalPoint() != from) {
            // The flag is set before the save that carries the new decimal point. If the test
            // stopped before its answer was stored, the decimals still equal "from" and this block
            // is skipped, so no price is rescaled by mistake.
            paymentSettings()->setRescalePrices(true);
            paymentSettings()->setDecimalPoint(from);
            QVERIFY(configuration()->savePaymentSettings());
        }
        // Cleared before the second save, which must change the decimals and leave the prices
        // alone. This is the path of the row answered "No", where the prices stayed at 250
        // throughout.
        paymentSettings()->setRescalePrices(false);
        if (paymentSettings()->decimalPoint() != 2) {
            paymentSettings()->setDecimalPoint(2);
            QVERIFY(configuration()->savePaymentSettings());
        }
        // Checks that the way back was exact, since the example text of the next row is computed
        // from this price.
        QCOMPARE(configuration()->biggestPrice(), 250);
    });
    QCOMPARE(from, paymentSettings()->decimalPoint());
    QQuickItem *body = open(MenuItem::ActionPaymentGeneralSettings);
    QVERIFY(body);
    QVERIFY(pick(row(body, "decimalPoint"), to));
    // Read from the file and not taken from "from": in the row going from 1 to 2 memory holds 1
    // while the file still holds 2, because the starting value was set in memory alone.
    QString const storedDecimals = storedPayment("decimalPoint");
    TechnicalPagesHost::save(body);
    QObject *question = dialog("decimalPointDialog");
    QVERIFY(question);
    // The save stops at the question, so the dialog is awaited before its texts are read.
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Decimal point"));
    QCOMPARE(question->property("text").toString(), text);
    QCOMPARE(question->property("confirmLabel").toString(), QStringLiteral("Yes"));
    QCOMPARE(question->property("rejectLabel").toString(), QStringLiteral("No"));
    // Nothing of the payment settings is stored before the answer.
    QCOMPARE(storedPayment("decimalPoint"), storedDecimals);
    QVERIFY(modified(body));
    // The answer finishes the save that was interrupted. "No" goes through as well, it just leaves
    // the prices unscaled; neither button abandons the save.
    QVERIFY(m_root->click(question, yes ? "confirmButton" : "cancelButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!question->property("visible").toBool(), Timeout);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(storedPayment("decimalPoint"), QString::number(to));
    QCOMPARE(storedPayment("ProtocolSelection"), QStringLiteral("MDB"));
    // Looks at the highest coin price, the product staged at 250, so one number tells whether the
    // rescale took place: 25 after "Yes" from 2 to 1, 250 after "No".
    QCOMPARE(stored(QStringLiteral("SELECT MAX(price) FROM Product_Price WHERE id_configuration = %1 AND "
                                   "payment_type = 0;")
                        .arg(FirstId)),
        QString::number(storedPrice));
    QVERIFY(!modified(body));
}

void TestTechnicalPaymentProtocol::validatorFollowsProtocol_data()
{
    QTest::addColumn<bool>("validatorBefore");
    // An index of the protocol row. 3 is "QR Code", which is stored as protocol None and therefore
    // follows the same rule as index 0.
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("paymentOn");
    QTest::addColumn<bool>("validatorAfter");

    QTest::newRow("executive clears it") << true << 2 << true << false;
    QTest::newRow("validator only with payment sets it") << false << 0 << true << true;
    QTest::newRow("validator only without payment leaves it") << false << 0 << false << false;
    QTest::newRow("mdb leaves it on") << true << 1 << true << true;
    QTest::newRow("qr code, protocol none with payment, sets it") << false << 3 << true << true;
}

// The validator follows the saved protocol: on for validator only with payment, off for Executive.
void TestTechnicalPaymentProtocol::validatorFollowsProtocol()
{
    QFETCH(bool, validatorBefore);
    QFETCH(int, choice);
    QFETCH(bool, paymentOn);
    QFETCH(bool, validatorAfter);

    // Starts from MDB, a protocol that leaves the validator as it is, so a change in the file
    // comes from the choice made on the page.
    paymentSettings()->setProperty("validatorEnabled", validatorBefore);
    paymentSettings()->setProtocol(Payment::GeneralProtocolMdb);
    configuration()->physicalMachine()->setHasCoin(paymentOn);
    QQuickItem *body = open(MenuItem::ActionPaymentGeneralSettings);
    QVERIFY(body);
    QVERIFY(choose(row(body, "protocolSelection"), choice));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    // The validator has no row on this page. Its new value comes from the save itself, and the
    // file gives the boolean as 0 or 1.
    QCOMPARE(storedPayment("validatorEnabled"), QString::number(int(validatorAfter)));
}

void TestTechnicalPaymentProtocol::reloadForFreeVend_data()
{
    QTest::addColumn<bool>("paymentOn");
    QTest::addColumn<bool>("externalVend");
    QTest::addColumn<bool>("reloaded");

    // The third row has external prices too, yet expects a reload: switching payment off turns the
    // machine to free vend, and the external prices do not hold the reload back then.
    QTest::newRow("paid, machine's prices") << true << false << true;
    QTest::newRow("paid, external prices") << true << true << false;
    QTest::newRow("free vend, external prices") << false << true << true;
}

// The save reloads the configuration, so that the machine's prices replace a modem's, unless the machine sells at
// external prices.
void TestTechnicalPaymentProtocol::reloadForFreeVend()
{
    QFETCH(bool, paymentOn);
    QFETCH(bool, externalVend);
    QFETCH(bool, reloaded);

    QQuickItem *body = open(MenuItem::ActionPaymentGeneralSettings);
    QVERIFY(body);
    // init() leaves external vend on so that saves elsewhere do not reload; this test picks the
    // mode itself, and has to do so before the save.
    setVendModes(false, externalVend);
    if (!paymentOn)
        QVERIFY(toggle(row(body, "paymentEnabled")));
    QVERIFY(pick(row(body, "reservationTime"), 40));
    int reloads = 0;
    // The lambda writes to a local variable while the connection's context is the test object,
    // which outlives this function. The guard below therefore has to disconnect before the
    // variable goes out of scope; being declared later, it runs first.
    QMetaObject::Connection const counted = connect(m_root->environment()->configurationManager(),
        &ConfigurationManager::configurationReloadedPostEditor, this, [&reloads] { ++reloads; });
    auto disconnectCount = qScopeGuard([counted] { disconnect(counted); });
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(payment()->freeVend(), !paymentOn);
    // Compares a count and not a flag, so two reloads for one save would fail as well.
    QCOMPARE(reloads, int(reloaded));
    QCOMPARE(storedPayment("reservationTime"), QStringLiteral("40"));
}

void TestTechnicalPaymentProtocol::tavloRefusals_data()
{
    QTest::addColumn<int>("action");
    // The meaning depends on the page: for the general page it is the position in the protocol
    // row, for the Executive page the type's enum value, which is also its position in the type
    // row.
    QTest::addColumn<int>("choice");
    QTest::addColumn<bool>("refused");

    int const general = MenuItem::ActionPaymentGeneralSettings;
    int const executive = MenuItem::ActionPaymentExecutiveSettings;
    QTest::newRow("general, mdb") << general << 1 << true;
    QTest::newRow("general, qr code") << general << 3 << true;
    QTest::newRow("general, executive") << general << 2 << false;
    QTest::newRow("executive, standard") << executive << int(Payment::ExecutiveTypeStandard) << true;
    QTest::newRow("executive, price display")
        << executive << int(Payment::ExecutiveTypePriceHoldingPriceDisplay) << false;
}

// With Tavlo on, saving a protocol other than Executive, or the standard Executive type, is refused: nothing is
// stored and the page stays modified.
void TestTechnicalPaymentProtocol::tavloRefusals()
{
    QFETCH(int, action);
    QFETCH(int, choice);
    QFETCH(bool, refused);

    // Builds a state in which Tavlo is allowed, Executive with the alignment variant, and stores
    // it. The file must hold it before the page is saved, as a refusal is proved by the file
    // staying the same.
    paymentSettings()->setProtocol(Payment::GeneralProtocolExe);
    paymentSettings()->setExecutiveType(Payment::ExecutiveTypeFAS);
    paymentSettings()->setExecutiveAlignmentMode(Payment::ExecutiveAlignmentPriceForKey);
    paymentSettings()->setTavloEnabled(true);
    QVERIFY(configuration()->savePaymentSettings());
    QString const before = storedPayment("ProtocolSelection || executiveType || reservationTime");
    QQuickItem *body = open(action);
    QVERIFY(body);
    QQuickItem *combo
        = row(body, action == MenuItem::ActionPaymentGeneralSettings ? "protocolSelection" : "executiveType");
    // A second edit that has nothing wrong with it. The refusal has to hold it back too, which
    // shows that the check comes before anything of the page is written.
    if (action == MenuItem::ActionPaymentGeneralSettings)
        QVERIFY(pick(row(body, "reservationTime"), 50));
    QVERIFY(choose(combo, choice));
    TechnicalPagesHost::save(body);
    if (refused) {
        QVERIFY(m_pages->toasted(
            QStringLiteral("Tavlo is not supported by this payment protocol, please disable Tavlo first")));
        QVERIFY(modified(body));
        QCOMPARE(storedPayment("ProtocolSelection || executiveType || reservationTime"), before);
        // The payment box is stored in another table, so it is checked apart from the payment
        // settings.
        QCOMPARE(
            stored(QStringLiteral("SELECT has_coin FROM Physical_Machine WHERE id_configuration = %1;").arg(FirstId)),
            QStringLiteral("1"));
        // Leaves the page unmodified; the allowed case needs no discard because its save already
        // cleared the flag.
        QMetaObject::invokeMethod(body, "discard");
    } else {
        QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
        QVERIFY(!modified(body));
        QCOMPARE(storedPayment("ProtocolSelection || tavloEnabled"), QStringLiteral("EXE1"));
    }
}

// The validator's page: its rows from the settings, the overpay's two entries, the save.
void TestTechnicalPaymentProtocol::validatorSettings()
{
    QQuickItem *body = open(MenuItem::ActionValidatorSettings);
    QVERIFY(body);
    QVERIFY(row(body, "validatorEnabled")->property("checked").toBool());
    QCOMPARE(row(body, "decimalPoint")->property("value").toInt(), 2);
    QQuickItem *overpay = row(body, "overpayEnabled");
    QCOMPARE(comboText(overpay), QStringLiteral("ON - Overpay credit cleared"));
    // This is the staged value. restoreSettings() does not reset it, so the check holds because no
    // test declared earlier stores another timeout.
    QCOMPARE(row(body, "overpayTimeOut")->property("value").toInt(), 60);
    QCOMPARE(row(body, "overpayTimeOut")->property("max").toInt(), 600);
    MenuPage *page = qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionValidatorSettings));
    QVERIFY(page->pageHeight() > 0);
    QVERIFY(toggle(row(body, "validatorEnabled")));
    // Index 1 is the "OFF" entry and is stored as overpayReset = 0; the list runs from on to off,
    // opposite to the stored number.
    QVERIFY(choose(overpay, 1));
    QCOMPARE(comboText(overpay), QStringLiteral("OFF - Overpay credit kept"));
    QVERIFY(pick(row(body, "overpayTimeOut"), 120));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // The first two digits are the validator, switched off, and the overpay reset, switched off;
    // then come the new timeout of 120 and the decimal point, which the page shows and must not
    // alter.
    QCOMPARE(storedPayment("validatorEnabled || overpayReset || '|' || overpayTimeout || '|' || decimalPoint"),
        QStringLiteral("00|120|2"));
}

// One row per validator line, lettered, in minor units up to the biggest price; a changed row makes the page
// modified and its value is stored with the line.
void TestTechnicalPaymentProtocol::validatorLineValues()
{
    QQuickItem *body = open(MenuItem::ActionValidatorLineValues);
    QVERIFY(body);
    // The rows are made from the list of tokens, so a frame is awaited before they are looked up.
    QVERIFY(m_root->waitForFrame());
    QStringList labels;
    for (auto const &line : ParallelLines) {
        QString const letter = QString(QChar('A' + line.first - 1));
        QQuickItem *lineRow = row(body, QStringLiteral("line") + letter);
        QVERIFY2(shown(lineRow), qPrintable(letter));
        QCOMPARE(lineRow->property("label").toString(), QStringLiteral("Line %1 Value").arg(letter));
        QCOMPARE(lineRow->property("description").toString(), QStringLiteral("Set line value"));
        QCOMPARE(lineRow->property("value").toInt(), line.second);
        QCOMPARE(lineRow->property("min").toInt(), 1);
        QCOMPARE(lineRow->property("max").toInt(), paymentSettings()->maximumPrice());
        QCOMPARE(lineRow->property("unitText").toString(), payment()->currency() + QStringLiteral(" (cents)"));
    }
    QVERIFY(!modified(body));
    // Picks another value and then the stored one again: the flag has to compare with the stored
    // value, so returning to 50 clears it. A flag set by the mere act of editing would fail here.
    QVERIFY(pick(row(body, "lineC"), 70));
    QVERIFY(modified(body));
    QVERIFY(pick(row(body, "lineC"), 50));
    QVERIFY(!modified(body));
    QVERIFY(pick(row(body, "lineB"), 25));
    QVERIFY(pick(row(body, "lineD"), 200));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    QCOMPARE(stored(QStringLiteral("SELECT tokenId || ':' || tokenValue FROM Payment_Cash_Settings WHERE "
                                   "id_configuration = %1 AND tokenType = %2 ORDER BY tokenId;")
                        .arg(FirstId)
                        .arg(int(Token::TokenTypeParallel))),
        QStringLiteral("1:10\n2:25\n3:50\n4:200"));
    QCOMPARE(row(body, "lineD")->property("value").toInt(), 200);
    // Back to the staged values.
    QVERIFY(pick(row(body, "lineB"), 20));
    // restoreSettings() does not cover the tokens, so this test has to store 20 and 100 again
    // itself.
    QVERIFY(pick(row(body, "lineD"), 100));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
}

void TestTechnicalPaymentProtocol::executiveRules_data()
{
    QTest::addColumn<int>("storedType");
    QTest::addColumn<int>("storedAlignment");
    // The value -1 means that no type is chosen and the page is judged as it opens.
    QTest::addColumn<int>("chosenType");
    QTest::addColumn<QString>("alignmentText");
    QTest::addColumn<bool>("alignmentEnabled");

    int const standard = Payment::ExecutiveTypeStandard;
    int const display = Payment::ExecutiveTypePriceHoldingPriceDisplay;
    int const fas = Payment::ExecutiveTypeFAS;
    int const disabled = Payment::ExecutiveAlignmentDisabled;
    int const onMachine = Payment::ExecutiveAlignmentRequestOnly;
    // The first four rows test opening, the last three a choice on the open page. A stored pair
    // that does not fit is corrected for display: the standard type with a mode shows "Disabled",
    // the variant without one shows "Price for key".
    QTest::newRow("standard") << standard << disabled << -1 << "Disabled" << false;
    QTest::newRow("standard forces it off") << standard << onMachine << -1 << "Disabled" << false;
    QTest::newRow("variant keeps its mode") << fas << onMachine << -1 << "Set on machine" << true;
    QTest::newRow("variant never disabled") << fas << disabled << -1 << "Price for key" << true;
    QTest::newRow("to price display") << fas << onMachine << display << "Disabled" << false;
    QTest::newRow("to standard") << fas << onMachine << standard << "Disabled" << false;
    QTest::newRow("to the variant") << display << disabled << fas << "Price for key" << true;
}

// The alignment follows the type: disabled for the standard and price-display types, never disabled for the
// alignment variant.
void TestTechnicalPaymentProtocol::executiveRules()
{
    QFETCH(int, storedType);
    QFETCH(int, storedAlignment);
    QFETCH(int, chosenType);
    QFETCH(QString, alignmentText);
    QFETCH(bool, alignmentEnabled);

    // Only shown: the memory goes back as it was, nothing is stored.
    auto restore = qScopeGuard([this] {
        paymentSettings()->setProtocol(Payment::GeneralProtocolNone);
        paymentSettings()->setExecutiveType(Payment::ExecutiveTypeStandard);
        paymentSettings()->setExecutiveAlignmentMode(Payment::ExecutiveAlignmentDisabled);
    });
    // Protocol, type and alignment go into memory before opening, since the page fits the
    // alignment to the type as it loads. The pair may be an unsuitable one on purpose.
    paymentSettings()->setProtocol(Payment::GeneralProtocolExe);
    paymentSettings()->setExecutiveType(storedType);
    paymentSettings()->setExecutiveAlignmentMode(storedAlignment);
    QQuickItem *body = open(MenuItem::ActionPaymentExecutiveSettings);
    QVERIFY(body);
    QQuickItem *type = row(body, "executiveType");
    QQuickItem *alignment = row(body, "executiveAlignment");
    QCOMPARE(RootWindowFixture::call(type->property("comboBox").value<QObject *>(), "labels").toStringList(),
        QStringList({ "Standard", "Price holding / Price display", "Price holding alignment variant" }));
    // Choosing a type must change the alignment row at once, before any save.
    if (chosenType >= 0)
        QVERIFY(choose(type, chosenType));
    QCOMPARE(comboText(alignment), alignmentText);
    QCOMPARE(alignment->isEnabled(), alignmentEnabled);
    // A page just opened is not modified, even when the stored alignment did not suit the stored type.
    QCOMPARE(modified(body), chosenType >= 0);
    QMetaObject::invokeMethod(body, "discard");
}

// The alignment variant's modes are picked, "Disabled" never; both values are stored.
void TestTechnicalPaymentProtocol::executiveSave()
{
    paymentSettings()->setProtocol(Payment::GeneralProtocolExe);
    QQuickItem *body = open(MenuItem::ActionPaymentExecutiveSettings);
    QVERIFY(body);
    QQuickItem *type = row(body, "executiveType");
    QQuickItem *alignment = row(body, "executiveAlignment");
    QVERIFY(!modified(body));
    // The enum value is used as the position in the list, so the order of the labels checked in
    // executiveRules() has to match the enum.
    QVERIFY(choose(type, Payment::ExecutiveTypeFAS));
    QCOMPARE(comboText(alignment), QStringLiteral("Price for key"));
    QVERIFY(choose(alignment, Payment::ExecutiveAlignmentRequestOnly));
    QCOMPARE(comboText(alignment), QStringLiteral("Set on machine"));
    // The choice itself goes through, but the row goes back to the mode it had. That is why the
    // text is compared again instead of the call being expected to fail.
    QVERIFY(choose(alignment, Payment::ExecutiveAlignmentDisabled));
    QCOMPARE(comboText(alignment), QStringLiteral("Set on machine"));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    // Type 2, the alignment variant, followed by alignment mode 1.
    QCOMPARE(storedPayment("executiveType || executiveAlignmentType"), QStringLiteral("21"));
    // The save has to reach the running payment object as well as the file.
    QCOMPARE(payment()->executiveType(), Payment::ExecutiveTypeFAS);
}

// Tavlo's one box, stored with the payment settings.
void TestTechnicalPaymentProtocol::tavloSettings()
{
    QQuickItem *body = open(MenuItem::ActionTavloSettings);
    QVERIFY(body);
    QQuickItem *box = row(body, "tavloEnabled");
    QCOMPARE(box->property("label").toString(), QStringLiteral("Enable"));
    // Off because init() has just restored it. The protocol is None at this point, and this page
    // stores the box all the same; the check against the protocol is made when the general or the
    // Executive page is saved.
    QVERIFY(!box->property("checked").toBool());
    QVERIFY(toggle(box));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    QCOMPARE(storedPayment("tavloEnabled"), QStringLiteral("1"));
    QVERIFY(toggle(box));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(storedPayment("tavloEnabled"), QStringLiteral("0"));
}

// An empty folder stands for no stick: the faked command then prints nothing. Otherwise it prints
// one line in the form mount uses, with the folder as the mount point.
void TestTechnicalPaymentProtocol::mountStick(QString const &folder)
{
    // Created once and kept until cleanupTestCase(), so later calls change the output of the same
    // faked command.
    if (!m_system)
        m_system = std::make_unique<SystemRootFixture>();
    m_system->setOutput(QStringLiteral("mount -t vfat"),
        folder.isEmpty() ? QByteArray() : QStringLiteral("/dev/sdb1 on %1 type vfat (rw)\n").arg(folder).toUtf8());
    // Has to follow setOutput(): the path is worked out anew from what the mount command prints
    // now, and the buttons of the export page depend on the result.
    files()->updateUsbPath();
}

// Sets the protocol and type under which the Tavlo node opens; free vend, the third condition, is
// already off after init(). Nothing is saved, and the next init() puts both values back.
QQuickItem *TestTechnicalPaymentProtocol::openExportPage()
{
    paymentSettings()->setProtocol(Payment::GeneralProtocolExe);
    paymentSettings()->setExecutiveType(Payment::ExecutiveTypeFAS);
    return open(MenuItem::ActionTavloImagesExport);
}

// The export with its progress: the page locked and the shared question showing the count, then the success's
// toast, the lock gone and the pictures on the stick.
void TestTechnicalPaymentProtocol::tavloExport()
{
    mountStick(m_stick.path());
    // Guards run in reverse order of declaration. The ExportHold below is declared later, so on an
    // early return the thread is let go before the stick is taken away.
    auto unmount = qScopeGuard([this] { mountStick(QString()); });
    QVERIFY(files()->isUsbDeviceAvailable());
    QQuickItem *body = openExportPage();
    QVERIFY(body);
    QQuickItem *exportButton = row(body, "exportButton");
    QVERIFY(shown(exportButton) && exportButton->isEnabled());
    QVERIFY(row(body, "ejectButton")->isEnabled());
    tavlo::TavloImagesExport *images = exporter();
    QVERIFY(images);
    QCOMPARE(images->state(), tavlo::TavloImagesExport::Idle);
    // The export thread waits at its first picture until the test has seen the page during the run.
    ExportHold hold(images);
    QVERIFY(tap(exportButton));
    // The state changes within the click, before the thread has reported anything, so no wait is
    // needed here.
    QCOMPARE(images->state(), tavlo::TavloImagesExport::Running);
    // From here to the release the run stands still, which makes the checks on lock, dialog and
    // text independent of how fast the pictures are written.
    QVERIFY(hold.reached(Timeout));
    MenuPage *page = tavloPage();
    QVERIFY(page->pageLock().active());
    QCOMPARE(page->pageLock().message(), QStringLiteral("Tavlo images export in progress, please wait"));
    QObject *question = dialog(ConfirmDialog);
    QVERIFY(question->property("visible").toBool());
    QCOMPARE(question->property("title").toString(), QStringLiteral("Tavlo images export"));
    // A run in progress offers nothing to confirm; the same shared dialog shows its cancel button
    // alone.
    QVERIFY(!question->property("showConfirmButton").toBool());
    QVERIFY(question->property("showCancelButton").toBool());
    // The count the run reports refreshes the text.
    QTRY_VERIFY_WITH_TIMEOUT(images->imagesCount() > 0, Timeout);
    // The number exported is still 0 because the thread is being held, so the text can be
    // predicted exactly. The total arrives from the other thread, hence the waits.
    QTRY_COMPARE_WITH_TIMEOUT(question->property("text").toString(),
        QStringLiteral("0 of %1 files exported").arg(images->imagesCount()), Timeout);
    QVERIFY(!m_pages->picture(QStringLiteral("tavloexport"), qobject_cast<QQuickItem *>(question)).isEmpty());
    // The locked page also refuses to be left; the same call is expected to succeed once the run
    // has ended.
    QVERIFY(!m_pages->tree()->canExitCurrentPage(false));
    // Has to come before the wait for success, which could not arrive while the thread is blocked.
    hold.release();
    QTRY_COMPARE_WITH_TIMEOUT(images->state(), tavlo::TavloImagesExport::Success, Timeout);
    int const count = images->imagesCount();
    QVERIFY(count > 0);
    QVERIFY(m_pages->toasted(QStringLiteral("Export success, %1 files exported").arg(count)));
    QVERIFY(!page->pageLock().active());
    QVERIFY(!question->property("visible").toBool());
    // Pictures of the same name are one file.
    int const written = QDir(m_stick.filePath(QStringLiteral("tavlo-pictures"))).entryList(QDir::Files).size();
    // Two pictures with the same name count twice in the export but leave one file, so the number
    // of files may be smaller than the count, never larger.
    QVERIFY(written > 0 && written <= count);
    QVERIFY(m_pages->tree()->canExitCurrentPage(false));
}

// The question's cancel stops the run before its next picture: the thread is waited for, then the cancel's toast.
void TestTechnicalPaymentProtocol::tavloExportCancelled()
{
    mountStick(m_stick.path());
    auto unmount = qScopeGuard([this] { mountStick(QString()); });
    // The stick is shared with tavloExport(), which leaves its pictures there. They have to go
    // first, or the final check for no files would count them.
    QDir(m_stick.filePath(QStringLiteral("tavlo-pictures"))).removeRecursively();
    QQuickItem *body = openExportPage();
    QVERIFY(body);
    tavlo::TavloImagesExport *images = exporter();
    QVERIFY(images);
    ExportHold hold(images);
    QVERIFY(tap(row(body, "exportButton")));
    QVERIFY(hold.reached(Timeout));
    QObject *question = dialog(ConfirmDialog);
    QVERIFY(question->property("visible").toBool());
    // Clicked while the thread is held, so the cancel is certain to arrive before the first
    // picture is written.
    QVERIFY(m_root->click(question, "cancelButton"));
    QVERIFY(m_pages->toasted(QStringLiteral("Waiting for export thread")));
    QVERIFY(!question->property("visible").toBool());
    // Still running until the thread sees the cancel: the page stays locked.
    QVERIFY(tavloPage()->pageLock().active());
    // The thread can notice the cancel only after it is let go; the lock and the state are checked
    // on both sides of this line.
    hold.release();
    QTRY_COMPARE_WITH_TIMEOUT(images->state(), tavlo::TavloImagesExport::Cancelled, Timeout);
    QVERIFY(m_pages->toasted(QStringLiteral("Export cancelled")));
    QVERIFY(!tavloPage()->pageLock().active());
    // A folder that was never created lists no files either, so the check holds whether or not the
    // run got as far as making it.
    QCOMPARE(QDir(m_stick.filePath(QStringLiteral("tavlo-pictures"))).entryList(QDir::Files).size(), 0);
}

// A stick that went away under the page: the export fails and says so.
void TestTechnicalPaymentProtocol::tavloExportFailed()
{
    // A folder of its own, because it is deleted during the test and m_stick is needed by the test
    // after this one.
    QTemporaryDir gone;
    QVERIFY(gone.isValid());
    mountStick(gone.path());
    auto unmount = qScopeGuard([this] { mountStick(QString()); });
    QQuickItem *body = openExportPage();
    QVERIFY(body);
    // Removed after the page has opened and without calling mountStick(), so the program still
    // believes in the stick and the button stays enabled. The failure has to come from the export
    // itself.
    QVERIFY(gone.remove());
    QVERIFY(tap(row(body, "exportButton")));
    QTRY_COMPARE_WITH_TIMEOUT(exporter()->state(), tavlo::TavloImagesExport::Failed, Timeout);
    QVERIFY(m_pages->toasted(QStringLiteral("Export failed")));
    QVERIFY(!tavloPage()->pageLock().active());
    QVERIFY(!m_pages->dialogShown(ConfirmDialog));
    // The failed run may log warnings that are expected here; they are cleared so that the check
    // in cleanup() does not fail the test for them.
    m_root->clearLogs();
}

// Without a stick neither button works; "Eject USB" unmounts the stick and the buttons go off.
void TestTechnicalPaymentProtocol::tavloWithoutStick()
{
    mountStick(QString());
    QQuickItem *body = openExportPage();
    QVERIFY(body);
    QVERIFY(!files()->isUsbDeviceAvailable());
    QVERIFY(!row(body, "exportButton")->isEnabled());
    QVERIFY(!row(body, "ejectButton")->isEnabled());
    // The page stays open while the stick appears, so the buttons have to follow the change
    // without the page being opened again.
    mountStick(m_stick.path());
    QTRY_VERIFY_WITH_TIMEOUT(row(body, "ejectButton")->isEnabled(), Timeout);
    QVERIFY(row(body, "exportButton")->isEnabled());
    // Forgets the commands run so far, so that the list compared below holds what the eject button
    // caused.
    m_system->clearCalls();
    // Changes the faked output directly and does not use mountStick(), which would update the path
    // at once. The program has to find out by itself, after its own unmount, that the stick is
    // gone.
    m_system->setOutput(QStringLiteral("mount -t vfat"), QByteArray());
    QVERIFY(tap(row(body, "ejectButton")));
    // Compares the complete list: exactly one unmount, and for the folder that was mounted.
    QCOMPARE(
        m_system->commandLines(QStringLiteral("umount")), QStringList({ QStringLiteral("umount ") + m_stick.path() }));
    QTRY_VERIFY_WITH_TIMEOUT(!row(body, "exportButton")->isEnabled(), Timeout);
    QVERIFY(!row(body, "ejectButton")->isEnabled());
}

void TestTechnicalPaymentProtocol::refusedSave_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("rowName");
    // "toggle" a check box, "pick" the value on the keypad, "choose" the value's entry of a combo.
    QTest::addColumn<QString>("edit");
    // Ignored for "toggle", where the rows pass 0.0. For "choose" it is the entry's index, carried
    // as a double because the column is shared with the keypad values.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("table");
    // What the page edits in memory: a payment setting, "hasCoin" or a validator line ("line2").
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("storedSql");

    int const none = Payment::GeneralProtocolNone;
    int const general = MenuItem::ActionPaymentGeneralSettings;
    QString const hasCoin
        = QStringLiteral("SELECT has_coin FROM Physical_Machine WHERE id_configuration = %1;").arg(FirstId);
    // Keeps its %1 because two rows use it; each fills in the id itself.
    QString const multivend = QStringLiteral("SELECT multivend FROM Payment_Settings WHERE id_configuration = %1;");
    QTest::newRow("general, machine refused") << none << general << "paymentEnabled"
                                              << "toggle" << 0.0 << "Physical_Machine"
                                              << "hasCoin" << hasCoin;
    // The edited setting belongs to the payment settings while the general settings refuse the
    // write. The multivend value must stay unstored even though its own table would accept it.
    QTest::newRow("general, general settings refused") << none << general << "multivend"
                                                       << "toggle" << 0.0 << "General_Settings"
                                                       << "multivend" << multivend.arg(FirstId);
    QTest::newRow("general, payment refused") << none << general << "multivend"
                                              << "toggle" << 0.0 << "Payment_Settings"
                                              << "multivend" << multivend.arg(FirstId);
    QTest::newRow("validator") << none << int(MenuItem::ActionValidatorSettings) << "overpayTimeOut"
                               << "pick" << 120.0 << "Payment_Settings"
                               << "overpayTimeOut"
                               << QStringLiteral("SELECT overpayTimeout FROM Payment_Settings WHERE "
                                                 "id_configuration = %1;")
                                      .arg(FirstId);
    QTest::newRow("line values") << none << int(MenuItem::ActionValidatorLineValues) << "lineB"
                                 << "pick" << 25.0 << "Payment_Cash_Settings"
                                 << "line2"
                                 << QStringLiteral("SELECT tokenValue FROM Payment_Cash_Settings WHERE "
                                                   "id_configuration = %1 AND tokenType = %2 AND tokenId = 2;")
                                        .arg(FirstId)
                                        .arg(int(Token::TokenTypeParallel));
    QTest::newRow("executive") << int(Payment::GeneralProtocolExe) << int(MenuItem::ActionPaymentExecutiveSettings)
                               << "executiveType"
                               << "choose" << double(Payment::ExecutiveTypeFAS) << "Payment_Settings"
                               << "executiveType"
                               << QStringLiteral("SELECT executiveType FROM Payment_Settings WHERE "
                                                 "id_configuration = %1;")
                                      .arg(FirstId);
    QTest::newRow("tavlo")
        << none << int(MenuItem::ActionTavloSettings) << "tavloEnabled"
        << "toggle" << 0.0 << "Payment_Settings"
        << "tavloEnabled"
        << QStringLiteral("SELECT tavloEnabled FROM Payment_Settings WHERE id_configuration = %1;").arg(FirstId);
}

// A save the file refuses says so and keeps the page modified; memory keeps what the file holds, which Discard
// shows again.
void TestTechnicalPaymentProtocol::refusedSave()
{
    QFETCH(int, protocol);
    QFETCH(int, action);
    QFETCH(QString, rowName);
    QFETCH(QString, edit);
    QFETCH(double, value);
    QFETCH(QString, table);
    QFETCH(QString, setting);
    QFETCH(QString, storedSql);

    // Reads the value behind the edited row from memory, wherever it lives: the machine, a
    // validator line or a property of the payment settings. It is called several times, so it
    // looks the value up afresh each time and keeps no copy.
    auto live = [this, &setting]() -> QVariant {
        if (setting == QLatin1String("hasCoin"))
            return configuration()->physicalMachine()->hasCoin();
        if (setting.startsWith(QLatin1String("line"))) {
            for (Token const *token : paymentSettings()->parallelCoins()) {
                // midRef(4) drops the word "line", so "line2" is compared with the token's line
                // number as 2.
                if (token->line() == setting.midRef(4).toInt())
                    return token->value();
            }
            // An invalid value reports that no token has this line. A misspelt property name gives
            // the same further down, and the check on the first reading catches both.
            return QVariant();
        }
        return paymentSettings()->property(qPrintable(setting));
    };
    paymentSettings()->setProtocol(protocol);
    QVariant const before = live();
    QVERIFY(before.isValid());
    QString const storedBefore = stored(storedSql);
    QQuickItem *body = open(action);
    QVERIFY(body);
    QVERIFY(m_root->waitForFrame());
    QQuickItem *edited = row(body, rowName);
    QVERIFY(edited);
    // The kind of edit decides which property of the row holds what the user sees: the tick, the
    // number or the combo's text.
    char const *shownProperty = edit == QLatin1String("toggle") ? "checked"
        : edit == QLatin1String("pick")                         ? "value"
                                                                : "currentValue";
    QVariant const shownBefore = edited->property(shownProperty);
    // The keypad branch avoids picking the value already shown, since that would not modify the
    // page. The overpay timeout is such a case: after validatorSettings() it stands at 120, so 121
    // is picked, while a run of this test alone starts at 60 and picks 120.
    if (edit == QLatin1String("toggle"))
        QVERIFY(toggle(edited));
    else if (edit == QLatin1String("pick"))
        QVERIFY(pick(edited, qFuzzyCompare(shownBefore.toDouble(), value) ? value + 1 : value));
    else
        QVERIFY(choose(edited, int(value)));
    QVERIFY(modified(body));
    // Refused only after the page has been opened and edited, so the failure strikes the save and
    // nothing before it.
    QVERIFY(m_pages->refuseWrites(table));
    // The table belongs to the shared group. Lifting the refusal here comes before the next
    // init(), whose saves need to write again.
    auto restore = qScopeGuard([this, table] { QVERIFY(m_pages->refuseWrites(table, false)); });
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QVERIFY(modified(body));
    // Three places are compared after the failure: the row still shows the user's edit, while
    // memory and file hold the old value. A save that changed memory first and did not take it
    // back would be caught on the next line.
    QVERIFY(edited->property(shownProperty) != shownBefore);
    QCOMPARE(live(), before);
    QCOMPARE(stored(storedSql), storedBefore);

    QMetaObject::invokeMethod(body, "discard");
    QTRY_VERIFY(!modified(body));
    // The line values' rows are made again from the tokens.
    QVERIFY(m_root->waitForFrame());
    // The row is looked up again because discarding may have replaced it, and the earlier pointer
    // would then refer to an item that no longer exists.
    edited = row(body, rowName);
    QVERIFY(edited);
    QCOMPARE(edited->property(shownProperty), shownBefore);
    QCOMPARE(live(), before);
}

// Supplies the program's entry point for this test class. Since the class with Q_OBJECT is
// declared in a .cpp, its moc code has to be included after the class, as the last line does;
// without it the program would not link.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPaymentProtocol)
#include "tst_technicalpaymentprotocol.moc"
