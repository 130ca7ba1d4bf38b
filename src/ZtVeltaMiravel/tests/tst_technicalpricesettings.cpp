/*
 * Runs the technical menu's pricing and quick-selection pages inside a real root window and checks
 * what reaches the screen, the live settings objects and the stored configuration. A typical case
 * puts the settings in a known state, opens a page by its menu action, edits rows as a user would,
 * then saves or discards and compares the page's modified flag, the toast and the stored values.
 * The root window, the page host and the faked system commands are built once and shared, so
 * whatever a test changes in them is still there for the next. Scope guards and the per-test setup
 * and cleanup put back the states that later tests rely on. The cases cover successful saves,
 * refused saves, discards, closed menu entries and the export to the USB folder.
 */
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "LogLevel.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "configuration/PhysicalMachine.h"
#include "filesystemutility/FileSystemUtility.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "payment/Payment.h"
#include "product/Product.h"
#include "quickselection/QSBeverage.h"
#include "quickselection/QuickSelectionManager.h"
#include "timebandgraph/AbstractTimeBandGraph.h"
#include "timebandgraph/AbstractTimeBandState.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Milliseconds allowed for anything that settles asynchronously, such as a keypad opening or a
// protocol change. The waits return as soon as their condition holds, so a generous value only
// costs time when a test fails.
int const Timeout = 10000;
// Object names of the dialogs that all pages share. They are looked up from the root window and
// not inside a page body, and cleanup closes them by these same names.
char const ConfirmDialog[] = "globalConfirmDialog";
char const ListDialog[] = "globalStringListDialog";
char const Keypad[] = "globalKeypad";
// The configuration whose rows the SQL checks read. A query without this id could pick up another
// configuration's values from the same tables.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

QQuickItem *row(QQuickItem *within, QString const &name) { return RootWindowFixture::itemIn(within, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// A missing item gives an empty string instead of a null access, so the comparison that follows
// fails with a readable difference and the run goes on.
QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }

} // namespace

// The price, free-vend, time-band, selection-number and quick-selection pages in the program's root window, placed
// by the module's own definition, on the product pages' factory group (three products of every kind, the
// quick-selection codes just below their limit): what they store is read back from the configuration group file,
// the selection numbers' export from a folder standing for the USB stick.
class TestTechnicalPriceSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots in the order they are declared. initTestCase and cleanupTestCase
    // run once, while init and cleanup run around each test function and around each data row of
    // it. A slot ending in _data only fills the table for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void refusals_data();
    void refusals();

    void currencyStore();

    void ownCupRows_data();
    void ownCupRows();
    void refusedSave_data();
    void refusedSave();

    void freeVendCodes();
    void freeVendKeypadClosedOnLeaving();

    void timeBandsSave();
    void timeBandsDiscard();

    void selectionNumbersShown_data();
    void selectionNumbersShown();
    void selectionNumbersRefused_data();
    void selectionNumbersRefused();
    void selectionNumbersDiscard();
    void selectionNumbersExport();

    void quickSelectionSettings();
    void quickSelectionSettingsDiscard();
    void quickSelectionSettingsRefused();
    void quickSelectionBeveragesLimit();
    void quickSelectionBeveragesSave();
    void quickSelectionBeveragesUnreachable();

private:
    // Fetched from the environment on each call and not kept in a member, because the
    // quick-selection beverages page replaces the configuration's content when it opens. Pointers
    // taken from it before such a page opens must not be used afterwards.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    PaymentSettings *paymentSettings() const { return configuration()->paymentSettings(); }
    GeneralSettings *general() const { return configuration()->generalSettings(); }
    quickselection::QuickSelectionManager *codes() const { return general()->quickSelectionManager(); }
    Payment *payment() const { return m_root->environment()->payment(); }
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    QQuickItem *open(int action) { return m_pages->openAfterDiscard(action); }
    static bool modified(QQuickItem *body) { return body->property("modified").toBool(); }
    // A null item gives false without a click, so wrapping the call in QVERIFY reports a row that
    // was not found as an ordinary failure.
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    // The touch goes to the check box inside the row and flips its present state. The caller has
    // to know that state beforehand: starting from off, one toggle means on.
    bool toggle(QQuickItem *checkRow) { return checkRow && tap(row(checkRow, QStringLiteral("rowCheckBox"))); }
    bool pick(QQuickItem *pickerRow, double value) { return m_pages->pickOnKeypad(pickerRow, value); }
    // Results come back as text, one line per record with the columns separated by a bar. A record
    // holding 1 and 5 reads as "1|5", which is the form the expected values are written in.
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    // The column name is placed into the statement as plain text, so callers pass literal column
    // names of Payment_Settings. The result is that single column for the first configuration.
    QString storedPayment(char const *column)
    {
        return stored(QStringLiteral("SELECT %1 FROM Payment_Settings WHERE id_configuration = %2;")
                          .arg(QLatin1String(column))
                          .arg(FirstId));
    }
    QStringList eventLines() const { return m_root->logs(LogLevel::Event); }
    // The stored selection numbers of the products, as "id|number" lines by id.
    QString storedNumbers()
    {
        // Sorting by id makes the text independent of the order in which the products are listed
        // in memory. numbersById builds its lines in the same order, so the two strings can be
        // compared directly.
        return stored(QStringLiteral("SELECT id_product, selection_number FROM Product WHERE id_product IN (%1) "
                                     "ORDER BY id_product;")
                          .arg(productIds().join(QLatin1Char(','))));
    }
    QStringList productIds() const
    {
        QStringList ids;
        for (Product const *product : configuration()->products())
            ids << QString::number(product->dbId());
        return ids;
    }
    // The products' numbers as the judge lists them.
    QString numbersById(QList<int> const &numbers) const
    {
        // The map sorts by product id, as the query in storedNumbers does. With products 12 and 7
        // in list order and the numbers 1 and 2, the result is "7|2" followed by "12|1". A list
        // shorter than the products yields 0 for the missing ones, since value() returns a default
        // there.
        QMap<int, int> byId;
        QList<Product *> const products = configuration()->products();
        for (int i = 0; i < products.size(); ++i)
            byId.insert(products.at(i)->dbId(), numbers.value(i));
        QStringList lines;
        for (auto it = byId.cbegin(); it != byId.cend(); ++it)
            lines << QStringLiteral("%1|%2").arg(it.key()).arg(it.value());
        return lines.join(QLatin1Char('\n'));
    }
    // The live numbers in list order, as held by the product objects. They can differ from
    // storedNumbers while a page has unsaved edits, and several tests check exactly that
    // difference.
    QList<int> numbers() const
    {
        QList<int> found;
        for (Product const *product : configuration()->products())
            found << product->selectionNumber();
        return found;
    }
    // Changes the product objects only; nothing is written to the file. This lets a test open the
    // page on an inconsistent set while the file still holds a good one. Products beyond the end
    // of the given list get 0.
    void setNumbers(QList<int> const &numbers)
    {
        QList<Product *> const products = configuration()->products();
        for (int i = 0; i < products.size(); ++i)
            products.at(i)->setSelectionNumber(numbers.value(i));
    }
    // 1 to n in list order.
    QList<int> inOrder() const
    {
        QList<int> list;
        for (int i = 1; i <= configuration()->products().size(); ++i)
            list << i;
        return list;
    }
    // Entry i belongs to product i, so rows.first() and rows.last() edit the first and the last
    // product of the configuration. The result holds the picker inside each row and not the row
    // itself.
    QList<QQuickItem *> numberRows(QQuickItem *body) const
    {
        QList<QQuickItem *> rows;
        for (int i = 0; i < configuration()->products().size(); ++i)
            rows << row(row(body, QStringLiteral("selectionNumberRow%1").arg(i)), QStringLiteral("selectionNumber"));
        return rows;
    }
    // Saves the products' numbers 1 to n as stored values, the ground of each selection-number case.
    void storeNumbersInOrder()
    {
        // Memory and file agree after this, which gives every selection-number test the same start
        // whatever the previous one left behind. The numbers are set on all products before the
        // first one is saved.
        setNumbers(inOrder());
        for (Product *product : configuration()->products())
            QVERIFY(configuration()->saveProduct(product));
    }
    // Switches the payment to a protocol (and Executive type) as the protocol page does, and waits for it.
    bool switchProtocol(int protocol, int executiveType)
    {
        // Both values are set before applyPaymentSettings, so protocol and type take effect in one
        // step. The payment object takes them over later, hence the wait on what it reports and
        // not on the settings. This changes the live state; callers that want the own-cup values
        // in the file save the payment settings themselves.
        paymentSettings()->setProtocol(protocol);
        paymentSettings()->setExecutiveType(executiveType);
        if (!paymentSettings()->applyPaymentSettings())
            return false;
        return QTest::qWaitFor(
            [&] {
                // The Executive type counts only when the Executive protocol is the target. For
                // the other protocols the type is ignored, since waiting for it could run into the
                // timeout for a value that has no meaning there.
                return int(payment()->generalProtocol()) == protocol
                    && (protocol != Payment::GeneralProtocolExe || int(payment()->executiveType()) == executiveType);
            },
            Timeout);
    }
    // Finds the first entry in the wanted state that has a beverage behind it; entries without one
    // are passed over, because the tests go on to use the beverage's name. Call it after the
    // beverages page is open, as opening the page renews the list. Returns null if no entry fits.
    quickselection::QSBeverage *qsEntry(bool active) const
    {
        for (quickselection::QSBeverage *entry : codes()->selectableBeverages()) {
            if (entry->active() == active && entry->beverage())
                return entry;
        }
        return nullptr;
    }
    // The page names its rows by position in this list, so the index found here is the number in
    // "quickSelectionRow". Entries are matched by product id and not by pointer. The result is -1
    // if the product is not listed.
    int qsRowOf(quickselection::QSBeverage const *wanted) const
    {
        QList<quickselection::QSBeverage *> const entries = codes()->selectableBeverages();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i)->productId() == wanted->productId())
                return i;
        }
        return -1;
    }

    // The page host is constructed on the root window fixture and refers to it, so the root must
    // live longer. The temporary folder holds the directory that plays the USB stick and is
    // deleted with the test object.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<SystemRootFixture> m_system;
    QTemporaryDir m_folder;
};

void TestTechnicalPriceSettings::initTestCase()
{
    RootWindowOptions options;
    // The payment statement is appended after the shared group has been applied, so it has the
    // last word on the protocol and the decimals. Tests below count on two decimals when they turn
    // a price into minor units.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        // Prices in cents on the MDB line.
        group.statements << QStringLiteral("UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2, "
                                           "executiveType = 0, executiveAlignmentType = 0");
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    // The environment, and with it the configuration, is used only after the start has succeeded.
    // A failure here carries the fixture's own error text into the report.
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    general()->setUserAccessManagementEnabled(false);
    QVERIFY(m_root->settings()->hasOwnCupDiscount());
    QCOMPARE(payment()->decimals(), 2);
    // The selection numbers are every product's, upselling items included.
    QList<Product *> const products = configuration()->products();
    QVERIFY(std::any_of(products.cbegin(), products.cend(),
        [](Product const *product) { return product->productType() == Product::UpsellingType; }));
    // The USB stick: a folder the mount table names.
    m_system = std::make_unique<SystemRootFixture>();
    // The directory has to exist and the mount output has to be in place before updateUsbPath
    // runs, because that call works out the stick's path from them. The faked line has the usual
    // form of mount output: device, "on", directory, type and options.
    QVERIFY(QDir().mkpath(m_folder.filePath(QStringLiteral("usb"))));
    m_system->setOutput(QStringLiteral("mount -t vfat"),
        (QStringLiteral("/dev/sdb1 on ") + m_folder.filePath(QStringLiteral("usb"))
            + QStringLiteral(" type vfat (rw)\n"))
            .toLocal8Bit());
    FileSystemUtility *files = m_root->environment()->fileSystemUtility();
    QVERIFY(files);
    files->updateUsbPath();
    // Both sides go through absolutePath so that a trailing slash or a similar difference in
    // spelling does not fail the comparison.
    QCOMPARE(QDir(files->folderPath(FileSystemUtility::USBFolder)).absolutePath(),
        QDir(m_folder.filePath(QStringLiteral("usb"))).absolutePath());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    // Loading the pages must not produce a single warning. cleanup repeats this check after each
    // test, so a warning is reported next to the test that caused it.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPriceSettings::cleanupTestCase()
{
    // The page host goes first because it refers to the root window fixture. The faked system
    // commands go last, so they remain in place while the window and its environment shut down.
    m_pages.reset();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalPriceSettings::init()
{
    QVERIFY(configuration());
    // The quick-selection beverages page reloads the configuration as stored.
    general()->setUserAccessManagementEnabled(false);
    // The tests run as the factory user. Logging in again before each one means that a login
    // changed by a reload or by an earlier test does not decide which entries are available.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // QR codes off and quick selection on are what the pages need in order to open: refusals shows
    // that the free-vend, time-band and beverages entries are closed otherwise. Setting both here
    // also covers a test that stopped before putting them back.
    general()->setQrcodeMode(GeneralSettings::QRCodeOff);
    codes()->setEnabled(true);
    // The toast outlives the test that raised it. Marking it here keeps a "Save successful" left
    // by the previous test from being taken for the next one's.
    m_pages->markToast();
}

void TestTechnicalPriceSettings::cleanup()
{
    // Dialogs are closed before the page is touched, since a test that failed halfway may have
    // left one open over it.
    for (char const *name : { ConfirmDialog, ListDialog, Keypad }) {
        if (QObject *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // The current page is looked up before going back to the root, as the tree would no longer
    // name it afterwards. Discarding drops unsaved edits, which for the selection numbers also
    // resets the product objects that the pickers wrote to.
    MenuItem *current = m_pages->tree()->currentItem();
    QQuickItem *body = current ? m_pages->body(current->action()) : nullptr;
    if (body && modified(body))
        QMetaObject::invokeMethod(body, "discard");
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    RootWindowFixture::processEvents();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPriceSettings::entries_data()
{
    // QFETCH needs the same type as the column, so the menu actions are converted to int in every
    // row and fetched as int.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("price") << int(MenuItem::PaymentPriceMenu) << "Price"
                           << "";
    QTest::newRow("currency") << int(MenuItem::ActionCurrencySelection) << "Currency symbol"
                              << "Currency symbol selection";
    QTest::newRow("own cup") << int(MenuItem::ActionOwnCupPrice) << "Own cup price"
                             << "Own cup price selection";
    QTest::newRow("free vend code") << int(MenuItem::ActionPaymentFreeVendCode) << "Free Vend Code"
                                    << "Set free vend password";
    QTest::newRow("time bands") << int(MenuItem::ActionPaymentTimeBands) << "Prices Timeband management"
                                << "Pricelist changes basing on time period";
    QTest::newRow("selection numbers") << int(MenuItem::ActionBeverageSelectionNumber) << "Beverage selection numbers"
                                       << "Beverage selection numbers";
    QTest::newRow("quick selection") << int(MenuItem::ActionQuickSelectionMenu) << "Quick Selection"
                                     << "";
    QTest::newRow("quick selection settings")
        << int(MenuItem::ActionQuickSelectionSettings) << "Quick Selection Settings"
        << "";
    QTest::newRow("quick selection beverages")
        << int(MenuItem::ActionQuickSelectionBeverages) << "Quick Selection Beverages"
        << "";
}

// Each entry with its title and subtitle, shown and available with a configuration, QR codes off and quick
// selection on.
void TestTechnicalPriceSettings::entries()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);

    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->subtitle(), subtitle);
    QVERIFY(!entry->isHidden());
    QVERIFY(entry->availabilityCondition());
}

void TestTechnicalPriceSettings::refusals_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("condition");
    // Hidden and available are separate answers. The own cup entry on a semi-automatic machine is
    // hidden yet still available, while the time bands with QR codes on are visible but closed.
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("refusal");

    QString const select = QStringLiteral("Please select a configuration");
    QTest::newRow("free vend code, QR codes on")
        << int(MenuItem::ActionPaymentFreeVendCode) << "qr" << false << false << "Not implemented yet";
    QTest::newRow("free vend code, QR free vend")
        << int(MenuItem::ActionPaymentFreeVendCode) << "qr free vend" << false << false << "Not implemented yet";
    QTest::newRow("time bands, QR codes on")
        << int(MenuItem::ActionPaymentTimeBands) << "qr" << false << false << select;
    // The counterpart to the refusals above: QR codes close the free-vend code and time-band pages
    // but leave the currency page open.
    QTest::newRow("currency, QR codes on") << int(MenuItem::ActionCurrencySelection) << "qr" << false << true << "";
    QTest::newRow("own cup, semi-automatic")
        << int(MenuItem::ActionOwnCupPrice) << "semiautomatic" << true << true << "";
    QTest::newRow("quick selection beverages, disabled")
        << int(MenuItem::ActionQuickSelectionBeverages) << "quick selection off" << false << false << "";
    // The settings page stays available while the feature is off, because it holds the switch that
    // turns quick selection on again. Only the beverages page closes.
    QTest::newRow("quick selection settings, disabled")
        << int(MenuItem::ActionQuickSelectionSettings) << "quick selection off" << false << true << "";
}

// What hides an entry or keeps it closed, and the refusal's toast (none where the entry only stays closed).
void TestTechnicalPriceSettings::refusals()
{
    QFETCH(int, action);
    QFETCH(QString, condition);
    QFETCH(bool, hidden);
    QFETCH(bool, available);
    QFETCH(QString, refusal);

    PhysicalMachine *physical = configuration()->physicalMachine();
    bool const semiautomatic = physical->isSemiautomatic();
    // Created before any condition is applied, so the three settings go back even when a
    // comparison below returns early. The machine's own semi-automatic value is remembered,
    // whereas the other two return to the fixed state that init sets.
    auto restore = qScopeGuard([&] {
        general()->setQrcodeMode(GeneralSettings::QRCodeOff);
        physical->setIsSemiautomatic(semiautomatic);
        codes()->setEnabled(true);
    });
    if (condition == QLatin1String("qr"))
        general()->setQrcodeMode(GeneralSettings::QRCodeOn);
    if (condition == QLatin1String("qr free vend"))
        general()->setQrcodeMode(GeneralSettings::QRCodeFreevendModem);
    if (condition == QLatin1String("semiautomatic"))
        physical->setIsSemiautomatic(true);
    if (condition == QLatin1String("quick selection off"))
        codes()->setEnabled(false);
    RootWindowFixture::processEvents();
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->isHidden(), hidden);
    QCOMPARE(entry->availabilityCondition(), available);
    if (!available) {
        // The spy starts just before the call, so only a toast raised by this refusal counts.
        // Without a signal the actual text is taken as empty, which matches rows with no refusal
        // and ignores an older toast still held by the manager.
        QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
        entry->availabilityError();
        QCOMPARE(toasts.isEmpty() ? QString() : m_pages->toast(), refusal);
    }
}

// The choice lists the payment's symbols; the chosen entry's symbol is stored and handed to the payment.
void TestTechnicalPriceSettings::currencyStore()
{
    QString const before = paymentSettings()->property("currency").toString();
    // The symbol is put back in the settings and in the file, since the test stores a different
    // one and later tests share both.
    auto restore = qScopeGuard([&] {
        paymentSettings()->setProperty("currency", before);
        QVERIFY(configuration()->savePaymentSettings());
    });
    QVariantList const symbols = payment()->currencySymbolList();
    QVERIFY(symbols.size() > 1);
    // Takes the first symbol that is neither empty nor the one in use. Choosing the present symbol
    // again would not modify the page, and there would be nothing to save. The loop ends as soon
    // as an index is found.
    int chosen = -1;
    for (int i = 0; i < symbols.size() && chosen < 0; ++i) {
        QString const value = symbols.at(i).toMap().value(QStringLiteral("value")).toString();
        if (!value.isEmpty() && value != before)
            chosen = i;
    }
    QVERIFY(chosen >= 0);
    QVariantMap const entry = symbols.at(chosen).toMap();

    QQuickItem *body = open(MenuItem::ActionCurrencySelection);
    QVERIFY(body);
    QQuickItem *combo = row(body, QStringLiteral("currencySelection"));
    QVERIFY(shown(combo));
    QCOMPARE(combo->property("count").toInt(), symbols.size());
    QVERIFY(!modified(body));
    QVERIFY(m_pages->chooseIndex(combo, chosen));
    // Each list entry has two parts: "text" is what the combo shows, "value" is the symbol itself.
    // The combo is compared with the text, the file and the payment with the value.
    QCOMPARE(combo->property("currentValue").toString(), entry.value(QStringLiteral("text")).toString());
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QString const symbol = entry.value(QStringLiteral("value")).toString();
    QCOMPARE(storedPayment("currency"), symbol);
    QCOMPARE(payment()->currency(), symbol);
    QVERIFY(!modified(body));
}

void TestTechnicalPriceSettings::ownCupRows_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<bool>("lineShown");
    // The amount is given as the user sees it and the expected values as the file holds them. With
    // two decimals a pick of -0.35 is stored as -35 and 1.2 as 120, while an Executive line of
    // -3.0 is stored as -3 without scaling.
    QTest::addColumn<double>("picked");
    QTest::addColumn<QString>("priceStored");
    QTest::addColumn<QString>("lineStored");

    // The price in minor units (2 decimals), the line as it is; the other value stays as stored (0).
    QTest::newRow("no protocol, a reduction") << int(Payment::GeneralProtocolNone) << 0 << false << -0.35 << "-35"
                                              << "0";
    QTest::newRow("MDB, a surcharge") << int(Payment::GeneralProtocolMdb) << 0 << false << 1.2 << "120"
                                      << "0";
    QTest::newRow("Executive standard") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeStandard)
                                        << false << 0.05 << "5"
                                        << "0";
    // In the two price-holding types the line row replaces the price row, so the picked value ends
    // up in the line column and the price column keeps its 0.
    QTest::newRow("Executive price holding")
        << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypePriceHolding) << true << -3.0 << "0"
        << "-3";
    QTest::newRow("Executive price display")
        << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypePriceHoldingPriceDisplay) << true << 2.0 << "0"
        << "2";
}

// One row by protocol: the money variation within the maximum price either way, or the Executive line variation
// within the highest line; the value is stored in its units and nothing else changes.
void TestTechnicalPriceSettings::ownCupRows()
{
    QFETCH(int, protocol);
    QFETCH(int, executiveType);
    QFETCH(bool, lineShown);
    QFETCH(double, picked);
    QFETCH(QString, priceStored);
    QFETCH(QString, lineStored);

    int const protocolBefore = paymentSettings()->protocol();
    int const typeBefore = paymentSettings()->executiveType();
    // Both discounts are cleared before the old protocol returns, and the save then writes the
    // whole state. The next data row therefore starts from zero under the original protocol.
    auto restore = qScopeGuard([&] {
        paymentSettings()->setOwnCupDiscount(0);
        paymentSettings()->setOwnCupLineDiscount(0);
        QVERIFY(switchProtocol(protocolBefore, typeBefore));
        QVERIFY(configuration()->savePaymentSettings());
    });
    // Both values start at 0 and are saved, so the one that is not edited can be recognised as
    // untouched in the file later. The protocol must be in force before the page opens, because it
    // decides which row is shown.
    paymentSettings()->setOwnCupDiscount(0);
    paymentSettings()->setOwnCupLineDiscount(0);
    QVERIFY(switchProtocol(protocol, executiveType));
    QVERIFY(configuration()->savePaymentSettings());

    QQuickItem *body = open(MenuItem::ActionOwnCupPrice);
    QVERIFY(body);
    QQuickItem *price = row(body, QStringLiteral("ownCupPrice"));
    QQuickItem *line = row(body, QStringLiteral("ownCupLine"));
    QCOMPARE(shown(price), !lineShown);
    QCOMPARE(shown(line), lineShown);
    // The settings keep the maximum in minor units while the row works in whole currency. A
    // maximum of 5000 would appear as 50.00, and the row then runs from -50.00 to 50.00. The
    // division by 100 holds because the group is set to two decimals.
    double const maximum = paymentSettings()->maximumPrice() / 100.0;
    QCOMPARE(price->property("max").toDouble(), maximum);
    QCOMPARE(price->property("min").toDouble(), -maximum);
    QCOMPARE(price->property("decimalPoint").toInt(), 2);
    QCOMPARE(line->property("max").toInt(), payment()->executiveMaxLine());
    QCOMPARE(line->property("min").toInt(), -payment()->executiveMaxLine());
    QVERIFY(!modified(body));
    QVERIFY(pick(lineShown ? line : price, picked));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(storedPayment("own_cup_discount"), priceStored);
    QCOMPARE(storedPayment("own_cup_line_discount"), lineStored);
    QVERIFY(!modified(body));
}

void TestTechnicalPriceSettings::refusedSave_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("rowName");
    // The same value goes by three names: the row on the page, the property of the payment
    // settings and the column in the file. The test needs all of them to show that a refused save
    // changes only the page.
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("column");

    QTest::newRow("currency") << int(MenuItem::ActionCurrencySelection) << "currencySelection"
                              << "currency"
                              << "currency";
    QTest::newRow("own cup") << int(MenuItem::ActionOwnCupPrice) << "ownCupPrice"
                             << "ownCupDiscount"
                             << "own_cup_discount";
}

// A save the file refuses says so and keeps the page modified; the settings keep the stored value, which Discard
// shows again.
void TestTechnicalPriceSettings::refusedSave()
{
    QFETCH(int, action);
    QFETCH(QString, rowName);
    QFETCH(QString, setting);
    QFETCH(QString, column);

    int const protocolBefore = paymentSettings()->protocol();
    int const typeBefore = paymentSettings()->executiveType();
    // Writing is allowed again first, so that the table accepts changes by the time the protocol
    // is switched back.
    auto restore = qScopeGuard([&] {
        QVERIFY(m_pages->refuseWrites(QStringLiteral("Payment_Settings"), false));
        QVERIFY(switchProtocol(protocolBefore, typeBefore));
    });
    // Without a protocol the own cup page shows its money row, the one this test edits. The
    // currency case uses the same setup, so both rows of the table share one path.
    QVERIFY(switchProtocol(Payment::GeneralProtocolNone, 0));
    // Read after the protocol switch and before the page opens. These are the values that must
    // survive both the failed save and the discard.
    QVariant const live = paymentSettings()->property(qPrintable(setting));
    QString const stored = storedPayment(qPrintable(column));
    QQuickItem *body = open(action);
    QVERIFY(body);
    QQuickItem *edited = row(body, rowName);
    QVERIFY(shown(edited));
    bool const combo = action == MenuItem::ActionCurrencySelection;
    char const *shownProperty = combo ? "currentValue" : "value";
    QVariant const shownBefore = edited->property(shownProperty);
    if (combo) {
        QVariantList const symbols = payment()->currencySymbolList();
        int chosen = -1;
        for (int i = 0; i < symbols.size() && chosen < 0; ++i) {
            QString const value = symbols.at(i).toMap().value(QStringLiteral("value")).toString();
            if (!value.isEmpty() && value != live.toString())
                chosen = i;
        }
        QVERIFY(chosen >= 0);
        QVERIFY(m_pages->chooseIndex(edited, chosen));
    } else {
        // The pick has to differ from the value shown, or the page would not become modified. 0.5
        // is used unless the row already shows 0.5, in which case it is 0.6. The difference is
        // tested with qFuzzyIsNull because the values are floating point.
        QVERIFY(pick(edited, qFuzzyIsNull(shownBefore.toDouble() - 0.5) ? 0.6 : 0.5));
    }
    QVERIFY(modified(body));
    // The refusal starts only now, so the page opens and takes the edit under normal conditions
    // and the save is the one step that fails.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Payment_Settings")));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QVERIFY(modified(body));
    // The edit is still on the page after the failure, so the user can try again, while the
    // settings object and the file hold the old value.
    QVERIFY(edited->property(shownProperty) != shownBefore);
    QCOMPARE(paymentSettings()->property(qPrintable(setting)), live);
    QCOMPARE(storedPayment(qPrintable(column)), stored);

    QMetaObject::invokeMethod(body, "discard");
    QTRY_VERIFY(!modified(body));
    QCOMPARE(edited->property(shownProperty), shownBefore);
    QCOMPARE(paymentSettings()->property(qPrintable(setting)), live);
}

// The codes are typed on the shared keypad, digits only and at most four; Save stores the switch and both codes
// and logs the save without either code.
void TestTechnicalPriceSettings::freeVendCodes()
{
    // Known codes and a switch that is off give the later checks their meaning: the single toggle
    // must end in 1, and both codes must change.
    paymentSettings()->setFreeVendCodeEnabled(false);
    paymentSettings()->setFreeVendSingleCode(QStringLiteral("11"));
    paymentSettings()->setFreeVendCode(QStringLiteral("22"));
    QVERIFY(configuration()->savePaymentSettings());
    // Cleared after the setup has been saved, so the event lines counted at the end come from the
    // page alone.
    m_root->clearLogs();

    QQuickItem *body = open(MenuItem::ActionPaymentFreeVendCode);
    QVERIFY(body);
    QQuickItem *single = row(body, QStringLiteral("freeVendSingleCode"));
    QQuickItem *all = row(body, QStringLiteral("freeVendCode"));
    QCOMPARE(text(row(single, QStringLiteral("codeText"))), QStringLiteral("11"));
    QCOMPARE(text(row(all, QStringLiteral("codeText"))), QStringLiteral("22"));
    QVERIFY(!modified(body));

    struct Entry
    {
        QQuickItem *codeRow;
        char const *title;
        QStringList keys;
        char const *shownCode;
    };
    // Five digits typed: the fifth does not fit.
    Entry const entries[] = {
        { single, "Code for single free vend beverage", { "keyClear", "key4", "key0", "key9", "key6", "key5" },
            "4096" },
        { all, "Code for free vend beverage", { "keyClear", "key7", "key5", "key3", "key1" }, "7531" },
    };
    QObject *keypad = dialog(Keypad);
    for (Entry const &entry : entries) {
        QVERIFY(tap(row(entry.codeRow, QStringLiteral("codeEdit"))));
        // The keypad is one shared object that opens and closes asynchronously. The loop waits for
        // both, so the second code is never typed into a keypad still serving the first.
        QTRY_VERIFY_WITH_TIMEOUT(keypad->property("visible").toBool(), Timeout);
        QCOMPARE(keypad->property("title").toString(), QString::fromLatin1(entry.title));
        QCOMPARE(keypad->property("maximumLength").toInt(), 4);
        QVERIFY(!keypad->property("showPeriodKey").toBool());
        QVERIFY(!shown(row(qobject_cast<QQuickItem *>(keypad), QStringLiteral("keyPeriod"))));
        for (QString const &key : entry.keys) {
            QVERIFY2(tap(row(qobject_cast<QQuickItem *>(keypad), key)), qPrintable(key));
        }
        QCOMPARE(keypad->property("text").toString(), QString::fromLatin1(entry.shownCode));
        // Enter hands the typed text to the row the keypad was opened for and closes it. Up to
        // this point the code exists only in the keypad, and after it only on the page, until
        // Save.
        RootWindowFixture::call(keypad, "enter");
        QTRY_VERIFY_WITH_TIMEOUT(!keypad->property("visible").toBool(), Timeout);
        QCOMPARE(text(row(entry.codeRow, QStringLiteral("codeText"))), QString::fromLatin1(entry.shownCode));
    }
    QVERIFY(toggle(row(body, QStringLiteral("freeVendCodeEnabled"))));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Machine Machine free vend code Saved")));
    QCOMPARE(storedPayment("freevend_code_enabled"), QStringLiteral("1"));
    QCOMPARE(storedPayment("freevend_single_code"), QStringLiteral("4096"));
    QCOMPARE(storedPayment("freevend_code"), QStringLiteral("7531"));
    QVERIFY(!modified(body));
    QStringList const events = eventLines();
    QVERIFY2(events.filter(QStringLiteral("Machine free vend code Saved")).size() == 1, qPrintable(events.join('\n')));
    // The codes work like passwords, so neither may appear in any event line, not even in the line
    // that reports the save.
    QVERIFY2(events.filter(QStringLiteral("4096")).isEmpty() && events.filter(QStringLiteral("7531")).isEmpty(),
        qPrintable(events.join('\n')));
}

// The keypad opened on a code closes with the page; the code stays as it was.
void TestTechnicalPriceSettings::freeVendKeypadClosedOnLeaving()
{
    QQuickItem *body = open(MenuItem::ActionPaymentFreeVendCode);
    QVERIFY(body);
    QQuickItem *single = row(body, QStringLiteral("freeVendSingleCode"));
    // The baseline is whatever the page shows and not a fixed code, because freeVendCodes runs
    // earlier and leaves its own codes stored.
    QString const before = text(row(single, QStringLiteral("codeText")));
    QVERIFY(tap(row(single, QStringLiteral("codeEdit"))));
    QObject *keypad = dialog(Keypad);
    QTRY_VERIFY_WITH_TIMEOUT(keypad->property("visible").toBool(), Timeout);
    // Leaves the page with the keypad still open, which is the situation under test. Nothing was
    // typed or entered, so the row must show the same text as before.
    m_pages->tree()->goToWithAction(MenuItem::ActionRoot);
    QTRY_VERIFY_WITH_TIMEOUT(!keypad->property("visible").toBool(), Timeout);
    QCOMPARE(text(row(single, QStringLiteral("codeText"))), before);
}

// A state added on a day makes the page modified; Save stores it in the payment's time bands.
void TestTechnicalPriceSettings::timeBandsSave()
{
    // The bands hang on the payment settings' own id, which the inner query finds from the
    // configuration id. Each result line is day and mode, so "3|2" is the second band on day 3.
    QString const bands = QStringLiteral("SELECT day, mode FROM Payment_Saving_State WHERE id_payment_settings = "
                                         "(SELECT id_payment_settings FROM Payment_Settings WHERE id_configuration = "
                                         "%1) ORDER BY day, time;")
                              .arg(FirstId);
    QString const before = stored(bands);
    // The band must be absent at the start, otherwise finding it after the save would prove
    // nothing.
    QVERIFY2(!before.contains(QLatin1String("3|2")), qPrintable(before));
    QQuickItem *body = open(MenuItem::ActionPaymentTimeBands);
    QVERIFY(body);
    auto *graph = qobject_cast<AbstractTimeBandGraph *>(body->property("graph").value<QObject *>());
    QVERIFY(graph);
    QCOMPARE(graph->connectionsColor(), QColor(QStringLiteral("blue")));
    // The day is clicked by name inside the view, so a frame is awaited first to have the view
    // laid out and drawn.
    m_root->waitForFrame();
    QVERIFY(!modified(body));
    QVERIFY(m_root->click(row(body, QStringLiteral("timeBandView")), QStringLiteral("day3")));
    // createState receives a mode and a time but no day. The band lands on the day selected in the
    // graph, so the selection has to be right before the state is added.
    QCOMPARE(graph->property("selectedDay").toInt(), 3);
    AbstractTimeBandState *state = graph->createState(PaymentSettings::TIME_BAND2, QTime(8, 0), graph);
    state->setSize(QSizeF(graph->stateBoxWidth(), graph->stateBoxHeight()));
    QVERIFY(graph->addState(state));
    QTRY_VERIFY_WITH_TIMEOUT(modified(body), Timeout);
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toast().startsWith(QStringLiteral("States saved")), qPrintable(m_pages->toast()));
    QVERIFY(!modified(body));
    QString const after = stored(bands);
    // The text is split into lines and compared line by line, so a match needs a complete record
    // and not just part of one.
    QVERIFY2(after.split(QLatin1Char('\n')).contains(QStringLiteral("3|2")), qPrintable(after));
}

// Discard drops the unsaved state: the stored bands are shown again and the page is not modified.
void TestTechnicalPriceSettings::timeBandsDiscard()
{
    QQuickItem *body = open(MenuItem::ActionPaymentTimeBands);
    QVERIFY(body);
    auto *graph = qobject_cast<AbstractTimeBandGraph *>(body->property("graph").value<QObject *>());
    QVERIFY(graph);
    m_root->waitForFrame();
    // Counted after the page has loaded and used as a relative baseline, because the band stored
    // by timeBandsSave may already be among the states.
    int const count = graph->stateCount();
    QVERIFY(m_root->click(row(body, QStringLiteral("timeBandView")), QStringLiteral("day6")));
    AbstractTimeBandState *state = graph->createState(PaymentSettings::TIME_BAND3, QTime(14, 0), graph);
    state->setSize(QSizeF(graph->stateBoxWidth(), graph->stateBoxHeight()));
    QVERIFY(graph->addState(state));
    QCOMPARE(graph->stateCount(), count + 1);
    QTRY_VERIFY_WITH_TIMEOUT(modified(body), Timeout);
    QMetaObject::invokeMethod(body, "discard");
    // The toast, the count and the modified flag are read directly after the call without waiting:
    // discard has finished its work when it returns.
    QCOMPARE(m_pages->toast(), QStringLiteral("States restored"));
    QCOMPARE(graph->stateCount(), count);
    QVERIFY(!modified(body));
}

void TestTechnicalPriceSettings::selectionNumbersShown_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<bool>("modifiedShown");

    // With n products: 1 to n-1, then the last one's number.
    QTest::newRow("consistent") << "in order" << false;
    QTest::newRow("a gap: 1, 2, 4") << "gap" << true;
    QTest::newRow("a gap in reverse order") << "reverse gap" << true;
    QTest::newRow("the last unnumbered: 1, 2, 0") << "zero" << true;
    QTest::newRow("a duplicate") << "duplicate" << true;
}

// On showing, an inconsistent set is renumbered from 1 in list order, an unnumbered product gets the number after
// the highest, a duplicate is kept; each marks the page modified, the pickers start from the new numbers, and Save
// stores them. A duplicate is refused, and kept modified through Discard until it is mended.
void TestTechnicalPriceSettings::selectionNumbersShown()
{
    QFETCH(QString, set);
    QFETCH(bool, modifiedShown);

    storeNumbersInOrder();
    QList<int> const order = inOrder();
    int const n = order.size();
    // The cases change the last number relative to the first ones. With a single product, giving
    // the last one number 1 would not make a duplicate, and the gap rows need a few products to
    // mean anything.
    QVERIFY(n >= 3);
    QList<int> given = order;
    QList<int> expected = order;
    // With three products the sets given are 1, 2, 4 for the gap, 4, 3, 2 for the reverse gap, 1,
    // 2, 0 for the unnumbered one and 1, 2, 1 for the duplicate. The first three are expected to
    // become 1, 2, 3; the duplicate is expected to stay as given.
    if (set == QLatin1String("gap")) {
        given[n - 1] = n + 1;
    } else if (set == QLatin1String("reverse gap")) {
        for (int i = 0; i < n; ++i)
            given[i] = n + 1 - i;
    } else if (set == QLatin1String("zero")) {
        given[n - 1] = 0;
    } else if (set == QLatin1String("duplicate")) {
        given[n - 1] = 1;
        expected = given;
    }
    // Set in memory only and before the page opens, because the renumbering happens on showing.
    // The file still holds 1 to n from storeNumbersInOrder, which is what the refused save is
    // compared with later.
    setNumbers(given);

    QQuickItem *body = open(MenuItem::ActionBeverageSelectionNumber);
    QVERIFY(body);
    QCOMPARE(numbers(), expected);
    QCOMPARE(modified(body), modifiedShown);
    QList<QQuickItem *> const rows = numberRows(body);
    for (int i = 0; i < n; ++i) {
        QVERIFY(rows.at(i));
        QCOMPARE(rows.at(i)->property("initialValue").toInt(), expected.at(i));
        // The page as a whole may be modified while no single picker is: the pickers take the
        // corrected numbers as their starting point, and the page's flag records that these differ
        // from the stored ones.
        QVERIFY(!rows.at(i)->property("modified").toBool());
    }
    QString const label = configuration()->products().first()->translatedName() + QStringLiteral(" number");
    QCOMPARE(rows.first()->property("label").toString(), label);
    TechnicalPagesHost::save(body);
    if (set == QLatin1String("duplicate")) {
        QVERIFY(m_pages->toasted(QStringLiteral("Please check selection number duplicates")));
        // A refused save must leave the file with the numbers in order, although the products in
        // memory hold the duplicate.
        QCOMPARE(storedNumbers(), numbersById(order));
        // Still a duplicate after Discard: the page stays modified until the set is mended.
        QMetaObject::invokeMethod(body, "discard");
        QVERIFY(modified(body));
        // Giving the last product the number n turns 1, 2, 1 into 1, 2, 3. The toast is marked
        // again before the second save, so that save is judged by its own message and not by the
        // refusal before it.
        QVERIFY(pick(rows.last(), n));
        expected = order;
        m_pages->markToast();
        TechnicalPagesHost::save(body);
    }
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(storedNumbers(), numbersById(expected));
    QVERIFY(!modified(body));
}

void TestTechnicalPriceSettings::selectionNumbersRefused_data()
{
    QTest::addColumn<int>("picked");
    QTest::addColumn<QString>("refusal");

    // The other products keep 1 to n-1. A last number of 200 leaves a hole after n-1 as long as
    // there are fewer than 200 products, and a last number of 1 collides with the first product.
    QTest::newRow("a gap") << 200 << "Please check selection number consistency";
    QTest::newRow("a duplicate") << 1 << "Please check selection number duplicates";
}

// A picked number goes into its product at once; Save refuses a gap or a duplicate and stores nothing.
void TestTechnicalPriceSettings::selectionNumbersRefused()
{
    QFETCH(int, picked);
    QFETCH(QString, refusal);

    storeNumbersInOrder();
    QQuickItem *body = open(MenuItem::ActionBeverageSelectionNumber);
    QVERIFY(body);
    QVERIFY(!modified(body));
    QList<QQuickItem *> const rows = numberRows(body);
    QVERIFY(pick(rows.last(), picked));
    // The product object changes with the pick, before any save. That is why a refused save has to
    // be checked against the file, and why the page must be able to put the objects back.
    QCOMPARE(configuration()->products().last()->selectionNumber(), picked);
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(refusal));
    QCOMPARE(storedNumbers(), numbersById(inOrder()));
    QVERIFY(modified(body));
}

// Discard puts every picker and its product back to the numbers the page started from.
void TestTechnicalPriceSettings::selectionNumbersDiscard()
{
    storeNumbersInOrder();
    QQuickItem *body = open(MenuItem::ActionBeverageSelectionNumber);
    QVERIFY(body);
    QList<QQuickItem *> const rows = numberRows(body);
    // Swapping the first two numbers leaves a complete set without duplicates, so the page is
    // modified only because of the edits and not because of a correction on showing.
    QVERIFY(pick(rows.at(0), 2));
    QVERIFY(pick(rows.at(1), 1));
    QCOMPARE(numbers().mid(0, 2), (QList<int> { 2, 1 }));
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(numbers(), inOrder());
    QCOMPARE(rows.at(0)->property("value").toInt(), 1);
    QVERIFY(!modified(body));
}

// The export, once confirmed, writes the products' names and numbers into a file on the stick.
void TestTechnicalPriceSettings::selectionNumbersExport()
{
    storeNumbersInOrder();
    QDir stick(m_folder.filePath(QStringLiteral("usb")));
    // Text files from an earlier export are removed first, so the single file expected below must
    // come from this run.
    for (QString const &old : stick.entryList({ QStringLiteral("*.txt") }, QDir::Files))
        QVERIFY(stick.remove(old));
    QQuickItem *body = open(MenuItem::ActionBeverageSelectionNumber);
    QVERIFY(body);
    QQuickItem *exportRow = row(body, QStringLiteral("exportSelectionNumbers"));
    QVERIFY(shown(exportRow));
    QVERIFY(tap(row(exportRow, QStringLiteral("rowButton"))));
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Export the beverage selection numbers"));
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("Do you wan't to export the beverage selecton number to USB ?"));
    // Nothing is exported until the question is answered, so the stick is read only after the
    // confirm button has been used.
    QVERIFY(m_pages->answerQuestion(QStringLiteral("confirmButton"), true));
    QStringList const files = stick.entryList({ QStringLiteral("beverage_selection_number*.txt") }, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(stick.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList const lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QList<Product *> const products = configuration()->products();
    QCOMPARE(lines.size(), products.size());
    // Each line is the name, two spaces and the number. The expected number is i + 1 because
    // storeNumbersInOrder numbered the products from 1 in this same list order. Empty parts were
    // skipped when splitting, so a final line break does not count as a line.
    for (int i = 0; i < products.size(); ++i)
        QCOMPARE(lines.at(i), products.at(i)->translatedName() + QStringLiteral("  ") + QString::number(i + 1));
    QVERIFY(!modified(body));
}

// The switch and the warning delay are stored with the quick-selection settings.
void TestTechnicalPriceSettings::quickSelectionSettings()
{
    codes()->setEnabled(true);
    codes()->setWarningMessageDelay(5);
    QVERIFY(configuration()->saveQuickSelectionSettings());
    // The test stores quick selection as switched off. The guard returns both the manager and the
    // file to on and 5, as a later reload of the configuration would otherwise bring the
    // switched-off state back.
    auto restore = qScopeGuard([&] {
        codes()->setEnabled(true);
        codes()->setWarningMessageDelay(5);
        QVERIFY(configuration()->saveQuickSelectionSettings());
    });
    QString const query = QStringLiteral("SELECT quickselection_enabled, quickselection_warning_delay FROM "
                                         "QuickSelection_Settings WHERE id_settings = %1;")
                              .arg(general()->id());
    QCOMPARE(stored(query), QStringLiteral("1|5"));
    QQuickItem *body = open(MenuItem::ActionQuickSelectionSettings);
    QVERIFY(body);
    QQuickItem *enabledRow = row(body, QStringLiteral("quickSelectionEnabled"));
    QQuickItem *delay = row(body, QStringLiteral("warningMessageDelay"));
    QVERIFY(enabledRow->property("checked").toBool());
    QCOMPARE(delay->property("value").toInt(), 5);
    QCOMPARE(delay->property("min").toInt(), 1);
    QCOMPARE(delay->property("max").toInt(), 30);
    QVERIFY(toggle(enabledRow));
    // 45 lies above the row's maximum of 30, so the row takes 30. Together with the toggled switch
    // the record goes from "1|5" to "0|30".
    QVERIFY(pick(delay, 45));
    QCOMPARE(delay->property("value").toInt(), 30);
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(stored(query), QStringLiteral("0|30"));
    QVERIFY(!codes()->enabled());
    QVERIFY(!modified(body));
}

// Discard returns both rows to the manager's values and changes nothing in it.
void TestTechnicalPriceSettings::quickSelectionSettingsDiscard()
{
    // Set in the manager but not saved, so a 7 on the page after the discard shows that the rows
    // are refilled from the manager and not from the file.
    codes()->setWarningMessageDelay(7);
    QQuickItem *body = open(MenuItem::ActionQuickSelectionSettings);
    QVERIFY(body);
    QQuickItem *enabledRow = row(body, QStringLiteral("quickSelectionEnabled"));
    QQuickItem *delay = row(body, QStringLiteral("warningMessageDelay"));
    QVERIFY(toggle(enabledRow));
    QVERIFY(pick(delay, 9));
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(enabledRow->property("checked").toBool());
    QCOMPARE(delay->property("value").toInt(), 7);
    // Neither the edit nor the discard may reach the manager: only Save passes the page's values
    // on, so the switch is still on and the delay still 7.
    QVERIFY(codes()->enabled());
    QCOMPARE(codes()->warningMessageDelay(), 7);
    QVERIFY(!modified(body));
}

// The settings' store refused: the page says so and the stored settings stay.
void TestTechnicalPriceSettings::quickSelectionSettingsRefused()
{
    codes()->setEnabled(true);
    codes()->setWarningMessageDelay(5);
    // Saved before writing is refused, so the file holds a known 5 that the failed attempt with 12
    // must not replace.
    QVERIFY(configuration()->saveQuickSelectionSettings());
    QVERIFY(m_pages->refuseWrites(QStringLiteral("QuickSelection_Settings")));
    auto restore = qScopeGuard([this] {
        // The refusal has to be lifted first, because the save at the end of this guard writes to
        // the same table.
        m_pages->refuseWrites(QStringLiteral("QuickSelection_Settings"), false);
        codes()->setEnabled(true);
        codes()->setWarningMessageDelay(5);
        QVERIFY(configuration()->saveQuickSelectionSettings());
    });
    QQuickItem *body = open(MenuItem::ActionQuickSelectionSettings);
    QVERIFY(body);
    QVERIFY(pick(row(body, QStringLiteral("warningMessageDelay")), 12));
    m_pages->markToast();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QCOMPARE(stored(QStringLiteral("SELECT quickselection_warning_delay FROM QuickSelection_Settings WHERE "
                                   "id_settings = %1;")
                        .arg(general()->id())),
        QStringLiteral("5"));
}

// The used codes against their limit; marking a beverage that reaches the limit turns the count red and bold and
// disables Save; Mark all marks every beverage; Discard gives the manager back its selection.
void TestTechnicalPriceSettings::quickSelectionBeveragesLimit()
{
    QQuickItem *body = open(MenuItem::ActionQuickSelectionBeverages);
    QVERIFY(body);
    // The menu entry, not the page body, decides whether Save can be used, so it is kept as a
    // MenuPage and asked again after each step.
    auto *page = qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionQuickSelectionBeverages));
    QVERIFY(page);
    // The page reloaded the configuration: the manager's list is the new one.
    QList<quickselection::QSBeverage *> const entries = codes()->selectableBeverages();
    QVERIFY(!entries.isEmpty());
    quickselection::QSBeverage *inactive = qsEntry(false);
    QVERIFY2(inactive, "a beverage without quick-selection codes");
    // The count before any mark. It is the reference for both discards below, which must return to
    // exactly this number.
    int const used = codes()->usedCodes();
    QVERIFY(!codes()->isCodesLimitReached());
    // The text has the form "used / limit". The inner text item is kept because its font and
    // colour are checked as well.
    QQuickItem *count = row(row(body, QStringLiteral("usedCombinations")), QStringLiteral("rowText"));
    QCOMPARE(text(count), QStringLiteral("%1 / %2").arg(used).arg(quickselection::QuickSelectionManager::codesLimit()));
    QVERIFY(!count->property("font").value<QFont>().bold());
    QVERIFY(page->isSaveEnabled());
    QQuickItem *line = row(body, QStringLiteral("quickSelectionRow%1").arg(qsRowOf(inactive)));
    QVERIFY(line);
    QCOMPARE(text(row(line, QStringLiteral("beverageName"))), inactive->beverage()->translatedName());
    QVERIFY(!line->property("checked").toBool());
    QVERIFY(!modified(body));
    QVERIFY(!m_pages->picture(QStringLiteral("quickselectionbeverages")).isEmpty());

    // The name's touch marks the beverage: its codes take the count past the limit.
    QVERIFY(tap(row(line, QStringLiteral("beverageName"))));
    QVERIFY(line->property("checked").toBool());
    // newActive holds the choice made on the page and active the one in force. Marking changes
    // newActive alone, and the used-code count already follows it before anything is saved.
    QVERIFY(inactive->newActive());
    QVERIFY(codes()->isCodesLimitReached());
    QCOMPARE(text(count),
        QStringLiteral("%1 / %2").arg(codes()->usedCodes()).arg(quickselection::QuickSelectionManager::codesLimit()));
    QVERIFY(count->property("font").value<QFont>().bold());
    QCOMPARE(count->property("color").value<QColor>(), QColor(Qt::red));
    QVERIFY(!page->isSaveEnabled());
    QVERIFY(modified(body));

    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!line->property("checked").toBool());
    QVERIFY(!inactive->newActive());
    QCOMPARE(codes()->usedCodes(), used);
    QVERIFY(page->isSaveEnabled());
    QVERIFY(!modified(body));

    // Mark all: every box and every entry.
    QVERIFY(toggle(row(body, QStringLiteral("markAll"))));
    // The rows and the manager's list share the same order, so box i and entry i must agree on
    // every beverage, including those that were active before.
    for (int i = 0; i < entries.size(); ++i) {
        QVERIFY(row(body, QStringLiteral("quickSelectionRow%1").arg(i))->property("checked").toBool());
        QVERIFY(entries.at(i)->newActive());
    }
    QMetaObject::invokeMethod(body, "discard");
    // The discard also has to clear the "mark all" box, and each entry returns to its own earlier
    // state. Beverages that were active stay marked, so this is not the same as unmarking
    // everything.
    QVERIFY(!row(row(body, QStringLiteral("markAll")), QStringLiteral("rowCheckBox"))->property("checked").toBool());
    for (quickselection::QSBeverage const *entry : entries)
        QCOMPARE(entry->newActive(), entry->active());
    QCOMPARE(codes()->usedCodes(), used);
    QVERIFY(!modified(body));
}

// A beverage taken out of the codes is stored as such; its codes are given back.
void TestTechnicalPriceSettings::quickSelectionBeveragesSave()
{
    QQuickItem *body = open(MenuItem::ActionQuickSelectionBeverages);
    QVERIFY(body);
    // Looked up after the page has opened, since opening it replaces the manager's list and an
    // entry taken earlier would belong to the old one.
    quickselection::QSBeverage *active = qsEntry(true);
    QVERIFY2(active, "a beverage with quick-selection codes");
    // The id is copied because the guard and the last checks need the product after the save, when
    // they should not depend on the list entry still being there.
    int const productId = active->productId();
    auto restore = qScopeGuard([&] {
        codes()->selectProduct(productId, true);
        QVERIFY(codes()->save());
    });
    // A product may have several offset records; the one with the highest offset is taken as its
    // present state.
    QString const state = QStringLiteral("SELECT state FROM QuickSelection_ProductOffset WHERE id_configuration = %1 "
                                         "AND id_product = %2 ORDER BY offset DESC LIMIT 1;")
                              .arg(FirstId)
                              .arg(productId);
    // Any state but 0 is an active block.
    QString const before = stored(state);
    // An empty result also converts to 0, so this fails both for a product without a record and
    // for one that is already inactive.
    QVERIFY2(before.toInt() != 0, qPrintable(before));
    QQuickItem *line = row(body, QStringLiteral("quickSelectionRow%1").arg(qsRowOf(active)));
    QVERIFY(line->property("checked").toBool());
    QVERIFY(tap(row(line, QStringLiteral("rowCheckBox"))));
    QVERIFY(!line->property("checked").toBool());
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(stored(state), QStringLiteral("0"));
    QVERIFY(!codes()->isBeverageActive(productId));
    QVERIFY(!modified(body));
}

// With quick selection off the beverages page cannot be reached.
void TestTechnicalPriceSettings::quickSelectionBeveragesUnreachable()
{
    // The events are processed after switching off so that the menu has taken note before the
    // navigation is tried, and once more afterwards so that a page change would have happened by
    // then.
    codes()->setEnabled(false);
    RootWindowFixture::processEvents();
    m_pages->tree()->goToWithAction(MenuItem::ActionQuickSelectionBeverages);
    RootWindowFixture::processEvents();
    MenuItem *current = m_pages->tree()->currentItem();
    // The tree may stay where it was, go elsewhere or have no current item; each is accepted as
    // long as the beverages page is not the current one.
    QVERIFY(!current || current->action() != MenuItem::ActionQuickSelectionBeverages);
    codes()->setEnabled(true);
}

// The macro supplies the program's entry point for this class. The moc file is included below
// because a Q_OBJECT class declared in a source file needs its generated code compiled in the same
// unit, after the class definition.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPriceSettings)
#include "tst_technicalpricesettings.moc"
