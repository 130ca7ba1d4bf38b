/*
 * Drives the global price page and the products prices page through their real QML items and
 * judges the result on three levels: what the rows show, what the configuration objects hold and
 * what the database file stores. The window, the database and the page host are built once and
 * shared by the tests, while login, protocol, supports and QR mode are put back before each run.
 * Prices are changed through the keypad in display units and compared with the database in minor
 * units, so 1.25 on screen is 125 in the file. Saved prices are not rolled back between tests, so
 * several checks use prices or time bands that differ from those of other tests.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "payment/Payment.h"
#include "product/Product.h"

#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Upper bound in milliseconds for the waits on the confirm dialog; QTest::qWaitFor returns as soon
// as its condition holds, so a passing test does not spend the ten seconds.
int const Timeout = 10000;
// Object names of the three shared dialogs. They are looked up by name in the root window, and
// cleanup() closes all three.
char const ConfirmDialog[] = "globalConfirmDialog";
char const ListDialog[] = "globalStringListDialog";
char const Keypad[] = "globalKeypad";
// The seeding SQL and the queries use the same configuration id, so the rows read back are the
// ones that were set up.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;
int const BeverageKind = 1;

QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// Takes the list by value, so the caller's list keeps its order. The rule has to be the same as in
// listed(), because expected names are compared with the page position by position.
QStringList sortedNames(QStringList names)
{
    // Comparing lower-case forms puts "americano" before "Cappuccino"; a plain comparison would
    // put every capital letter first. Names that differ only in case count as equal, and std::sort
    // gives no fixed order for those.
    std::sort(names.begin(), names.end(), [](QString const &a, QString const &b) { return a.toLower() < b.toLower(); });
    return names;
}

} // namespace

// The price pages of the payment's price menu (global price, products prices) with their payment filter and product
// kind choice, in the program's root window over the module's definition: prices are judged on the configuration
// group file after the pages' saves.
class TestTechnicalPrices : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises these four slots by name: the first two run once around the whole class,
    // init() and cleanup() around each test function and again around each of its data rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs the slots in the order declared here and pairs each test with the slot of the
    // same name ending in _data. As saved prices stay in the database, moving a slot changes the
    // prices the later ones start from.
    void entries_data();
    void entries();
    void globalPageRefusedInQrMode();

    void filterChoices_data();
    void filterChoices();
    void filterValues();

    void productTypes_data();
    void productTypes();

    void globalPriceLabels_data();
    void globalPriceLabels();
    void globalPriceSave_data();
    void globalPriceSave();
    void globalSaveOnAllEntry();
    void globalFilterChangeAsked_data();
    void globalFilterChangeAsked();
    void globalDiscard();

    void productLists_data();
    void productLists();
    void productCandidates();
    void productSaveOnAllEntry();
    void productFilterChangeAsked_data();
    void productFilterChangeAsked();
    void productDiscard();

    void executiveLines_data();
    void executiveLines();
    void pickersLockedInExternalVend();

private:
    // The tests ask for the configuration again through the root window at each use and hold no
    // pointer of their own. initTestCase() and init() check that it is not null before anything
    // else depends on it.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    PaymentSettings *paymentSettings() const { return configuration()->paymentSettings(); }
    Payment *payment() const { return m_root->environment()->payment(); }
    // The result can be null, which cleanup() checks for. questionText() and questionTitle()
    // dereference it directly, so they need the dialog to exist.
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    // The page shown afresh, as a technician comes to it from another page.
    QQuickItem *open(int action)
    {
        // Visiting the currency page first forces a real page change even when the wanted page is
        // already the current one. Without it a test could find the filter and the product kind
        // left by the test before.
        m_pages->openAfterDiscard(MenuItem::ActionCurrencySelection);
        return m_pages->openAfterDiscard(action);
    }
    QQuickItem *openGlobal() { return open(MenuItem::ActionGlobalPrice); }
    QQuickItem *openProducts() { return open(MenuItem::ActionBeveragePrice); }
    // A missing property also reads as false here, so the checks that expect true are the ones
    // that prove the page really has it.
    bool modified(QQuickItem *body) const { return body->property("modified").toBool(); }
    bool answer(char const *button) { return m_pages->answerQuestion(QString::fromLatin1(button), true); }
    QString questionText() const { return dialog(ConfirmDialog)->property("text").toString(); }
    QString questionTitle() const { return dialog(ConfirmDialog)->property("title").toString(); }
    // The combo of a filter choice ("paymentTypeFilter", "userGroupFilter", "priceListFilter", "timeBandFilter").
    QQuickItem *filterCombo(QQuickItem *body, char const *choice)
    {
        // Two lookups are needed because the combos of all four filters carry the same name; the
        // outer item decides which one is meant.
        return row(row(body, QString::fromLatin1(choice)), QStringLiteral("choiceCombo"));
    }
    bool chooseFilter(QQuickItem *body, char const *choice, int index)
    {
        // A filter that cannot be found gives false, so the QVERIFY around the call fails at the
        // line that chose it.
        QQuickItem *combo = filterCombo(body, choice);
        return combo && m_pages->chooseIndex(combo, index);
    }
    QStringList entriesOf(QQuickItem *combo) const
    {
        // A missing combo yields an empty list, which makes the comparison with the expected
        // entries fail cleanly instead of dereferencing null.
        return combo ? combo->property("model").toStringList() : QStringList();
    }
    bool pick(QQuickItem *pickerRow, double value) { return m_pages->pickOnKeypad(pickerRow, value); }
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    // The stored price and line ("price|line") of a product for one combination, empty when none.
    QString storedPrice(int productId, int paymentType, int userGroup, int priceList, int timeBand)
    {
        return stored(QStringLiteral("SELECT price, executive_line FROM Product_Price WHERE id_configuration = %1 AND "
                                     "id_product = %2 AND payment_type = %3 AND user_group = %4 AND price_list = %5 "
                                     "AND time_band = %6;")
                          .arg(FirstId)
                          .arg(productId)
                          .arg(paymentType)
                          .arg(userGroup)
                          .arg(priceList)
                          .arg(timeBand));
    }
    // The products of a kind in the configuration's list, sorted by name as the page shows them.
    QList<Product *> listed(ListModel *list) const
    {
        // The returned order is what lets a test pair beverages().at(i) with the page's row i. The
        // list must hold products only, because the comparison dereferences every cast result.
        QList<Product *> products;
        for (int i = 0; i < list->count(); ++i)
            products << qobject_cast<Product *>(list->get(i));
        std::sort(products.begin(), products.end(),
            [](Product *a, Product *b) { return a->name().toLower() < b->name().toLower(); });
        return products;
    }
    QList<Product *> beverages() const { return listed(configuration()->availableBeverages()); }
    // The price picker row of the product row at that place.
    QQuickItem *priceRowAt(QQuickItem *body, int index)
    {
        // Rows are named by position, so index 0 is "productPrice0", and each one holds its own
        // "price" item. The index follows the sorted order on the page, not the database id.
        return row(row(body, QStringLiteral("productPrice%1").arg(index)), QStringLiteral("price"));
    }
    QQuickItem *lineRowAt(QQuickItem *body, int index)
    {
        // Same path as the price picker, but the "line" item is present only while lines are
        // shown, so callers have to expect null.
        return row(row(body, QStringLiteral("productPrice%1").arg(index)), QStringLiteral("line"));
    }
    bool pendingCandidates() const
    {
        // Looks through all products of the configuration, not just the kind on the page, so a
        // candidate left on a product that is not shown is found too.
        for (Product *product : configuration()->products()) {
            if (product->hasModifyPrice())
                return true;
        }
        return false;
    }
    // The default argument also puts the Executive type back to Standard, so a call that names
    // only a protocol does not inherit price holding from an earlier data row.
    void setProtocol(int protocol, int executiveType = Payment::ExecutiveTypeStandard)
    {
        paymentSettings()->setProtocol(protocol);
        paymentSettings()->setExecutiveType(executiveType);
    }
    // Switches the machine supports together. With them on, the product kind choice has its full
    // list of entries, which the fixed indexes in the tests count on.
    void supports(bool on) { EditorPagesGroup::switchSupportsOn(*m_root->settings(), on); }

    // m_pages is built on *m_root and so must go first. Members are destroyed in reverse order of
    // declaration, which gives that order even when cleanupTestCase() does not do it.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

void TestTechnicalPrices::initTestCase()
{
    // The lambda adds SQL to the configuration group that the fixture starts from. The statements
    // build on each other: the old prices have to be deleted before the known ones are inserted.
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        // Known prices: one coin price per product of the first configuration (the n-th product by id costs
        // 100 + 10 n, line n + 1), no global price.
        group.statements << QStringLiteral("DELETE FROM Product_Price");
        // With this table empty, the first data rows can expect the "no global price set" labels.
        // Global prices set later stay, as neither init() nor cleanup() removes them.
        group.statements << QStringLiteral("DELETE FROM Global_Price");
        // Prices with two decimals.
        group.statements << QStringLiteral("UPDATE Payment_Settings SET decimalPoint = 2");
        group.statements << QStringLiteral(
            "INSERT INTO Product_Price (id_configuration, id_product, price, payment_type, user_group, price_list, "
            "time_band, executive_line) SELECT %1, p.id_product, 100 + 10 * (SELECT COUNT(*) FROM Product q WHERE "
            "q.id_product < p.id_product), 0, 0, 0, 0, 1 + (SELECT COUNT(*) FROM Product q WHERE q.id_product < "
            "p.id_product) FROM Product p")
                                .arg(FirstId);
    };
    // The window has to be started before the configuration can be read and before the page host
    // is built on it, so the steps below cannot be reordered.
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    // Confirms that the UPDATE above reached the running payment object. Later checks rely on it,
    // such as the division by 100.0 in globalDiscard() and the decimalPoint of 2 in
    // productLists().
    QCOMPARE(payment()->decimals(), 2);
    // A warning collected while the pages load fails the class here; cleanup() repeats the check,
    // so a later warning is charged to the test that caused it.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPrices::cleanupTestCase()
{
    // The page host refers to the window fixture, so it is released first.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalPrices::init()
{
    // The settings below live in objects shared by all tests, so each run starts by putting back
    // what another may have changed: login, supports, protocol with its Executive type, and QR
    // mode.
    QVERIFY(configuration());
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    supports(false);
    setProtocol(Payment::GeneralProtocolNone);
    configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeOff);
    // Toasts are judged by their text, and several tests wait for the same "Save successful", so a
    // new mark is set before each run.
    m_pages->markToast();
}

void TestTechnicalPrices::cleanup()
{
    // A failed QVERIFY returns from the test at once and can leave a dialog open over the page.
    // cleanup() still runs then and closes it, so the next test is not blocked.
    for (char const *name : { ConfirmDialog, ListDialog, Keypad }) {
        if (QObject *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // A candidate left by a test that stopped halfway would make the products page count as
    // modified in the next test.
    for (Product *product : configuration()->products())
        product->clearCandidatePrice();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPrices::entries_data()
{
    // Values are streamed in the order of the columns and must have exactly the column's type,
    // which is why the menu actions are cast to int. The "products" column is the state of the
    // machine supports, so the same action appears twice with different titles.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("products");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");

    QTest::newRow("global price node") << int(MenuItem::ActionGlobalPriceItem) << false << "Global price"
                                       << "Global price selection";
    QTest::newRow("global beverage price") << int(MenuItem::ActionGlobalPrice) << false << "Global beverage price"
                                           << "Global beverage price selection";
    QTest::newRow("global product price") << int(MenuItem::ActionGlobalPrice) << true << "Global product price"
                                          << "Global product price selection";
    QTest::newRow("beverage price") << int(MenuItem::ActionBeveragePrice) << false << "Beverage price"
                                    << "Beverage price selection";
    QTest::newRow("products prices") << int(MenuItem::ActionBeveragePrice) << true << "Products prices"
                                     << "Products prices selection";
}

// The node and both pages with their titles by the machine's supports, available with a configuration; the node holds
// the global price page.
void TestTechnicalPrices::entries()
{
    QFETCH(int, action);
    QFETCH(bool, products);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);

    // Switched before the entry is looked up, because the titles depend on the supports.
    supports(products);
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->subtitle(), subtitle);
    QVERIFY(entry->isAvailable());
    QVERIFY(!entry->isHidden());
    MenuItem *page = m_pages->entry(MenuItem::ActionGlobalPrice);
    // The parent is checked before it is used, so a page that hangs nowhere in the tree fails the
    // test instead of crashing it.
    QVERIFY(page && page->parentMenu());
    QCOMPARE(int(page->parentMenu()->action()), int(MenuItem::ActionGlobalPriceItem));
}

// With the QR-code payment on, the global price page does not open (and says so); the products page does.
void TestTechnicalPrices::globalPageRefusedInQrMode()
{
    configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeOn);
    MenuItem *global = m_pages->entry(MenuItem::ActionGlobalPrice);
    QVERIFY(!global->isAvailable());
    QVERIFY(m_pages->entry(MenuItem::ActionBeveragePrice)->isAvailable());
    // Called directly because the test does not go through the menu; this call is what brings up
    // the message checked next.
    global->availabilityError();
    QVERIFY(m_pages->toasted(QStringLiteral("Not implemented yet")));
}

void TestTechnicalPrices::filterChoices_data()
{
    // typeIndex is the place chosen in the combo and typeValue the payment type it must give. They
    // differ for Executive, which is the only entry (index 0) but has the value 3; for MDB, index
    // 2 gives the value 2.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("qrMode");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QStringList>("paymentTypes");
    QTest::addColumn<int>("typeValue");
    QTest::addColumn<bool>("groupsShown");
    QTest::addColumn<bool>("timeBandShown");

    int const none = Payment::GeneralProtocolNone;
    int const mdb = Payment::GeneralProtocolMdb;
    int const exe = Payment::GeneralProtocolExe;
    int const off = GeneralSettings::QRCodeOff;
    QStringList const mdbTypes { "Coin", "CashLess1", "CashLess2" };
    QTest::newRow("no protocol") << none << off << 0 << QStringList { "Coin" } << 0 << false << true;
    QTest::newRow("MDB coin") << mdb << off << 0 << mdbTypes << 0 << false << true;
    QTest::newRow("MDB cashless 1") << mdb << off << 1 << mdbTypes << 1 << true << true;
    QTest::newRow("MDB cashless 2") << mdb << off << 2 << mdbTypes << 2 << true << true;
    QTest::newRow("Executive") << exe << off << 0 << QStringList { "Executive" } << 3 << false << true;
    // The QR-code choices are stored as no protocol with their mode.
    QTest::newRow("QR code") << none << int(GeneralSettings::QRCodeOn) << 0 << QStringList { "Coin" } << 0 << false
                             << false;
    QTest::newRow("QR code free vend") << none << int(GeneralSettings::QRCodeFreevendModem) << 0
                                       << QStringList { "Coin" } << 0 << false << false;
}

// The payment types offered by the protocol, the user group and price list only for MDB's cashless types, the time
// band only without QR code; the payment type's value counts from the first type offered.
void TestTechnicalPrices::filterChoices()
{
    QFETCH(int, protocol);
    QFETCH(int, qrMode);
    QFETCH(int, typeIndex);
    QFETCH(QStringList, paymentTypes);
    QFETCH(int, typeValue);
    QFETCH(bool, groupsShown);
    QFETCH(bool, timeBandShown);

    // Protocol and QR mode are set before the page opens, so that its filter is built from them.
    setProtocol(protocol);
    configuration()->generalSettings()->setQrcodeMode(GeneralSettings::QRCodeMode(qrMode));
    QQuickItem *body = openProducts();
    QVERIFY(body);
    QQuickItem *filter = row(body, QStringLiteral("priceFilter"));
    QVERIFY(shown(filter));
    QCOMPARE(entriesOf(filterCombo(body, "paymentTypeFilter")), paymentTypes);
    // The page opens on index 0, so the rows with that index check the starting state without
    // touching the combo.
    if (typeIndex > 0)
        QVERIFY(chooseFilter(body, "paymentTypeFilter", typeIndex));
    QCOMPARE(filter->property("typeFilterValue").toInt(), typeValue);
    QCOMPARE(shown(row(body, QStringLiteral("userGroupFilter"))), groupsShown);
    QCOMPARE(shown(row(body, QStringLiteral("priceListFilter"))), groupsShown);
    QCOMPARE(shown(row(body, QStringLiteral("timeBandFilter"))), timeBandShown);
    // The entries of the user group and price list combos are compared only in the cashless cases,
    // where the two choices are shown.
    if (groupsShown) {
        QCOMPARE(entriesOf(filterCombo(body, "userGroupFilter")), paymentSettings()->userGroupModel());
        QCOMPARE(entriesOf(filterCombo(body, "priceListFilter")), paymentSettings()->priceListModel());
    }
    // These three must stand on their first entries in every data row, including those where the
    // choice is hidden, because a hidden choice still takes part in the key of the price.
    QCOMPARE(filter->property("userFilterValue").toInt(), int(PaymentSettings::USER_GROUP1));
    QCOMPARE(filter->property("priceListValue").toInt(), int(PaymentSettings::PRICE_LIST1));
    QCOMPARE(filter->property("timeFilterValue").toInt(), int(PaymentSettings::TIME_BAND_STANDARD));
    QVERIFY(!filter->property("hasGlobalFilterSelect").toBool());
}

// The values of the entries chosen; an "all" entry sets the global selection, a hidden choice goes back to its first
// entry, and the page starts again from the first entries when shown again.
void TestTechnicalPrices::filterValues()
{
    setProtocol(Payment::GeneralProtocolMdb);
    QQuickItem *body = openProducts();
    QVERIFY(body);
    QQuickItem *filter = row(body, QStringLiteral("priceFilter"));
    // The payment type comes first, because the user group and price list are offered only for a
    // cashless type.
    QVERIFY(chooseFilter(body, "paymentTypeFilter", 2));
    QVERIFY(chooseFilter(body, "userGroupFilter", 3));
    QVERIFY(chooseFilter(body, "priceListFilter", 2));
    QVERIFY(chooseFilter(body, "timeBandFilter", 1));
    // Index and name do not run alike. User groups and price lists start at number 1, so index 3
    // is USER_GROUP4 and index 2 is PRICE_LIST3; time bands start with the standard one, so index
    // 1 is TIME_BAND1.
    QCOMPARE(filter->property("typeFilterValue").toInt(), int(PaymentSettings::CashLess2));
    QCOMPARE(filter->property("userFilterValue").toInt(), int(PaymentSettings::USER_GROUP4));
    QCOMPARE(filter->property("priceListValue").toInt(), int(PaymentSettings::PRICE_LIST3));
    QCOMPARE(filter->property("timeFilterValue").toInt(), int(PaymentSettings::TIME_BAND1));
    QVERIFY(!filter->property("hasGlobalFilterSelect").toBool());
    // Moving the filter to a single combination changes only which prices are shown, so there is
    // nothing to save yet.
    QVERIFY(!modified(body));

    // Index 4 is the "all" entry of the time bands. It makes the page modified without any price
    // being touched, since saving would now write the shown prices to further combinations.
    QVERIFY(chooseFilter(body, "timeBandFilter", 4));
    QCOMPARE(filter->property("timeFilterValue").toInt(), int(PaymentSettings::TIME_BAND_ALL));
    QVERIFY(filter->property("hasGlobalFilterSelect").toBool());
    QVERIFY(modified(body));
    // The time band goes back to its first entry so that the global selection seen next can come
    // only from the user group, whose "all" entry is index 5.
    QVERIFY(chooseFilter(body, "timeBandFilter", 0));
    QVERIFY(chooseFilter(body, "userGroupFilter", 5));
    QCOMPARE(filter->property("userFilterValue").toInt(), int(PaymentSettings::USER_GROUP_ALL));
    QVERIFY(filter->property("hasGlobalFilterSelect").toBool());
    // Back to coins: the cashless choices hide and no longer filter.
    QVERIFY(chooseFilter(body, "paymentTypeFilter", 0));
    QVERIFY(!shown(row(body, QStringLiteral("userGroupFilter"))));
    QCOMPARE(filter->property("userFilterValue").toInt(), int(PaymentSettings::USER_GROUP1));
    QCOMPARE(filter->property("priceListValue").toInt(), int(PaymentSettings::PRICE_LIST1));
    QVERIFY(!filter->property("hasGlobalFilterSelect").toBool());
    // Showing the cashless choices again must not bring back the "all" entry chosen before; the
    // user group stays on its first one.
    QVERIFY(chooseFilter(body, "paymentTypeFilter", 1));
    QCOMPARE(filter->property("userFilterValue").toInt(), int(PaymentSettings::USER_GROUP1));

    // Leaves the filter on an "all" entry on purpose, so that the first entries found after
    // reopening prove a reset and not an untouched filter.
    QVERIFY(chooseFilter(body, "priceListFilter", 4));
    QVERIFY(filter->property("hasGlobalFilterSelect").toBool());
    body = openGlobal();
    body = openProducts();
    // The item is looked up again in the body returned by the new opening, because the earlier
    // pointer belongs to the page as it was before.
    filter = row(body, QStringLiteral("priceFilter"));
    QCOMPARE(filter->property("typeFilterValue").toInt(), int(PaymentSettings::Coin));
    QCOMPARE(filter->property("priceListValue").toInt(), int(PaymentSettings::PRICE_LIST1));
    QVERIFY(!filter->property("hasGlobalFilterSelect").toBool());
}

void TestTechnicalPrices::productTypes_data()
{
    // An empty list stands for a hidden choice. The second row has upselling support alone and
    // still expects none, so that support adds an entry but does not bring up the choice. Only the
    // products page offers "Special Type Products", which moves promotions from index 3 on the
    // global page to index 4 there.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("snacks");
    QTest::addColumn<bool>("coffeeToGo");
    QTest::addColumn<bool>("upsellings");
    QTest::addColumn<QStringList>("entries");

    int const global = MenuItem::ActionGlobalPrice;
    int const products = MenuItem::ActionBeveragePrice;
    QTest::newRow("global: no support") << global << false << false << false << QStringList();
    QTest::newRow("products: no support") << products << false << false << true << QStringList();
    QTest::newRow("global: snacks") << global << true << false << false
                                    << QStringList { "Beverages", "Snacks and food", "Promotions" };
    QTest::newRow("products: snacks") << products << true << false << true
                                      << QStringList { "Beverages", "Snacks and food", "Special Type Products",
                                             "Promotions" };
    QTest::newRow("global: coffee to go")
        << global << false << true << false << QStringList { "Beverages", "Coffee To Go", "Promotions" };
    QTest::newRow("global: everything") << global << true << true << true
                                        << QStringList { "Beverages", "Snacks and food", "Coffee To Go", "Promotions",
                                               "Upselling" };
    QTest::newRow("products: everything") << products << true << true << true
                                          << QStringList { "Beverages", "Snacks and food", "Coffee To Go",
                                                 "Special Type Products", "Promotions", "Upsellings" };
}

// The kinds offered by the machine's supports, starting at beverages; none shown without snack or coffee-to-go
// machines.
void TestTechnicalPrices::productTypes()
{
    QFETCH(int, action);
    QFETCH(bool, snacks);
    QFETCH(bool, coffeeToGo);
    QFETCH(bool, upsellings);
    QFETCH(QStringList, entries);

    // Set before the page opens, and one by one, because the rows need combinations that
    // supports() cannot give.
    m_root->settings()->setIsSnackAndFoodMachineSupported(snacks);
    m_root->settings()->setIsCoffeeToGoMachineSupported(coffeeToGo);
    m_root->settings()->setIsUpsellingSupported(upsellings);
    QQuickItem *body = open(action);
    QVERIFY(body);
    QQuickItem *choice = row(body, QStringLiteral("productTypeChoice"));
    QVERIFY(choice);
    QCOMPARE(shown(choice), !entries.isEmpty());
    if (entries.isEmpty())
        return;
    QCOMPARE(choice->property("model").toStringList(), entries);
    QCOMPARE(choice->property("currentValue").toString(), QStringLiteral("Beverages"));
    QCOMPARE(choice->property("productType").toInt(), int(Product::BeverageType));
    // Index 1 is whichever kind follows beverages: snacks where they are supported, otherwise
    // coffee to go. This shows that the product type follows the entry and not its position.
    QVERIFY(m_pages->chooseIndex(choice, 1));
    QCOMPARE(choice->property("productType").toInt(), snacks ? int(Product::SnackType) : int(Product::CoffeeToGoType));
}

void TestTechnicalPrices::globalPriceLabels_data()
{
    // The order of the rows matters. Global prices stay once set, so the row that expects none for
    // a kind and payment type has to come before the row that applies one: beverages with coins
    // first, Executive beverages later under their own payment type.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<int>("kindIndex");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("priceLabel");
    QTest::addColumn<QString>("lineLabel");
    QTest::addColumn<bool>("lineShown");

    int const none = Payment::GeneralProtocolNone;
    int const exe = Payment::GeneralProtocolExe;
    int const standard = Payment::ExecutiveTypeStandard;
    int const holding = Payment::ExecutiveTypePriceHoldingPriceDisplay;
    QTest::newRow("no global price") << none << standard << 0 << false << "Global beverage price (no global price set)"
                                     << "Global beverage line (no global line set)" << false;
    QTest::newRow("applied") << none << standard << 0 << true << "Global beverage price"
                             << "Global beverage line" << false;
    QTest::newRow("snacks applied") << none << standard << 1 << true << "Global snack and food price"
                                    << "Global snack and food line" << false;
    QTest::newRow("promotions, none") << none << standard << 2 << false
                                      << "Global promotion price (no global price set)"
                                      << "Global promotion line (no global line set)" << false;
    QTest::newRow("Executive price holding, none")
        << exe << holding << 0 << false << "Global beverage price (no global price and line price set)"
        << "Global beverage line (no global price and line price set)" << true;
    QTest::newRow("Executive price holding, applied") << exe << holding << 0 << true << "Global beverage price"
                                                      << "Global beverage line" << true;
}

// The rows name the kind, and say when its global price is not in force (with Executive price holding: nor its
// line); the picker shows the stored global price in display units.
void TestTechnicalPrices::globalPriceLabels()
{
    QFETCH(int, protocol);
    QFETCH(int, executiveType);
    QFETCH(int, kindIndex);
    QFETCH(bool, applied);
    QFETCH(QString, priceLabel);
    QFETCH(QString, lineLabel);
    QFETCH(bool, lineShown);

    supports(true);
    setProtocol(protocol, executiveType);
    // Global prices are kept per payment type, so the price has to be set under the type the page
    // will filter on: Executive for that protocol, coins (0) otherwise.
    int const paymentType = protocol == Payment::GeneralProtocolExe ? int(PaymentSettings::Executive) : 0;
    int const kinds[] = { Product::BeverageType, Product::SnackType, Product::PromotionType };
    int const kind = kinds[kindIndex];
    if (applied)
        QVERIFY(configuration()->setGlobalPriceOptimize(paymentType, 0, 0, 0, 345, 7, kind));
    QQuickItem *body = openGlobal();
    QVERIFY(body);
    if (kindIndex > 0) {
        // Translates the test's kind index into a place in the combo. With all supports on, the
        // global page lists beverages, snacks, coffee to go, promotions and upselling, so
        // promotions are kind index 2 but entry 3.
        int const choiceIndex[] = { 0, 1, 3 };
        QVERIFY(m_pages->chooseIndex(row(body, QStringLiteral("productTypeChoice")), choiceIndex[kindIndex]));
    }
    QQuickItem *priceRow = row(body, QStringLiteral("globalPrice"));
    QQuickItem *lineRow = row(body, QStringLiteral("globalLine"));
    QCOMPARE(priceRow->property("label").toString(), priceLabel);
    QCOMPARE(lineRow->property("label").toString(), lineLabel);
    QCOMPARE(shown(lineRow), lineShown);
    // Prices are held as whole minor units; with two decimals the factor is 100 and 345 shows as
    // 3.45.
    double const factor = std::pow(10.0, payment()->decimals());
    QCOMPARE(priceRow->property("value").toDouble(), applied ? 345 / factor : 0.0);
    // The line is the Executive one.
    QCOMPARE(lineRow->property("value").toInt(), applied && lineShown ? 7 : 1);
    // Nothing to save but a price to set for the first time: Save stays enabled, and the page may be left.
    QCOMPARE(modified(body), !applied);
    QVERIFY(m_pages->tree()->canExitCurrentPage());
}

void TestTechnicalPrices::globalPriceSave_data()
{
    // Each row has its own price. The first one leaves 125 in force for beverages, so the refused
    // row uses 1.75 to make sure that a stored 175 could come only from the refused save.
    QTest::addColumn<int>("kindIndex");
    QTest::addColumn<double>("shownPrice");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("confirm");

    QTest::newRow("beverages") << 0 << 1.25 << "This will override all beverage prices in configuration" << true;
    QTest::newRow("snacks") << 1 << 2.25 << "This will override all snack and food prices in configuration" << true;
    QTest::newRow("refused") << 0 << 1.75 << "This will override all beverage prices in configuration" << false;
}

// Save asks first; confirmed, the price in minor units goes to every product of the kind and to the global table, and
// the rows read it back as applied; refused, nothing is stored.
void TestTechnicalPrices::globalPriceSave()
{
    QFETCH(int, kindIndex);
    QFETCH(double, shownPrice);
    QFETCH(QString, question);
    QFETCH(bool, confirm);

    supports(true);
    QQuickItem *body = openGlobal();
    QVERIFY(body);
    if (kindIndex > 0)
        QVERIFY(m_pages->chooseIndex(row(body, QStringLiteral("productTypeChoice")), kindIndex));
    QList<Product *> const products
        = listed(kindIndex == 0 ? configuration()->availableBeverages() : configuration()->availableSnacks());
    // At least two products are needed to show that the price goes to the whole kind and not just
    // to the first product.
    QVERIFY(products.size() >= 2);
    int const kind = kindIndex == 0 ? int(Product::BeverageType) : int(Product::SnackType);
    // Read before anything is changed; the refused row compares every product with these strings.
    QStringList before;
    for (Product *product : products)
        before << storedPrice(product->dbId(), 0, 0, 0, 0);

    int const decimals = payment()->decimals();
    // Rounds instead of truncating, because a decimal price times 100 can land just below the
    // whole number. 2.25 gives 225.
    int const minor = qRound(shownPrice * std::pow(10.0, decimals));
    QQuickItem *priceRow = row(body, QStringLiteral("globalPrice"));
    QVERIFY(pick(priceRow, shownPrice));
    QVERIFY(modified(body));
    // With the picker changed the page can no longer be left, unlike the case where the price was
    // merely missing.
    QVERIFY(!m_pages->tree()->canExitCurrentPage());
    TechnicalPagesHost::save(body);
    // The question is waited for before its title and text are read, as they would otherwise still
    // be those of an earlier question.
    QVERIFY(QTest::qWaitFor([this] { return m_pages->dialogShown(ConfirmDialog); }, Timeout));
    QCOMPARE(questionTitle(), QStringLiteral("Save"));
    QCOMPARE(questionText(), question);
    QVERIFY(answer(confirm ? "confirmButton" : "cancelButton"));
    // The hidden line keeps the global one.
    QString const line = QString::number(configuration()->globalExecutiveLine(0, kind));
    // Both outcomes go through one loop: after a confirmation every product has the new price and
    // the global line, after a refusal each keeps exactly the string read before.
    for (int i = 0; i < products.size(); ++i) {
        QCOMPARE(storedPrice(products.at(i)->dbId(), 0, 0, 0, 0),
            confirm ? QStringLiteral("%1|%2").arg(minor).arg(line) : before.at(i));
    }
    // The comparison with the price is needed in the refused case, where a global price from an
    // earlier row may well be in force; it just must not be the refused one.
    QCOMPARE(
        configuration()->hasGlobalPrice(0, 0, 0, 0, kind) && configuration()->globalPrice(0, 0, 0, 0, kind) == minor,
        confirm);
    if (!confirm) {
        QVERIFY(modified(body));
        return;
    }
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    // Exactly one row may carry the price: the save writes a single global entry for the chosen
    // kind and filter. This holds only while no other test stores the same global price.
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Global_Price WHERE id_configuration = %1 AND price = %2;")
                        .arg(FirstId)
                        .arg(minor)),
        QStringLiteral("1"));
    QCOMPARE(priceRow->property("label").toString(),
        kindIndex == 0 ? QStringLiteral("Global beverage price") : QStringLiteral("Global snack and food price"));
    // QCOMPARE allows a small relative difference between doubles, so the way from 1.25 to 125 and
    // back does not have to be exact to the last bit.
    QCOMPARE(priceRow->property("value").toDouble(), shownPrice);
    QVERIFY(!modified(body));
    // The other kinds keep their prices.
    Product *other
        = listed(kindIndex == 0 ? configuration()->availableSnacks() : configuration()->availableBeverages()).first();
    // The separator is part of the prefix, so a price of 1250 is not mistaken for 125.
    QVERIFY(!storedPrice(other->dbId(), 0, 0, 0, 0).startsWith(QString::number(minor) + QLatin1Char('|')));
}

// A global price in force and a filter on its "all" entry: Save is enabled with nothing changed, the page may be left,
// and saving gives the shown price to every user group.
void TestTechnicalPrices::globalSaveOnAllEntry()
{
    setProtocol(Payment::GeneralProtocolMdb);
    // Puts 480 in force for the first user group of the first cashless type only, so the prices
    // found later in the other groups must come from the save.
    QVERIFY(
        configuration()->setGlobalPriceOptimize(PaymentSettings::CashLess1, 0, 0, 0, 480, 1, Product::BeverageType));
    QQuickItem *body = openGlobal();
    QVERIFY(body);
    QVERIFY(chooseFilter(body, "paymentTypeFilter", 1));
    QVERIFY(!modified(body));
    QVERIFY(chooseFilter(body, "userGroupFilter", 5));
    // Nothing was typed, so the page may still be left, but the "all" entry turns the shown price
    // into something to save.
    QVERIFY(modified(body));
    QVERIFY(m_pages->tree()->canExitCurrentPage());
    // On the "all" entry the picker still shows the price of the first group, 4.80, and that is
    // the value spread by the save.
    QCOMPARE(row(body, QStringLiteral("globalPrice"))->property("value").toDouble(),
        480 / std::pow(10.0, payment()->decimals()));
    TechnicalPagesHost::save(body);
    QVERIFY(answer("confirmButton"));
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    for (Product *product : beverages()) {
        // The five user groups are stored as 0 to 4; "all" is not a stored group but stands for
        // writing each of them. Only the price half is compared.
        for (int group = 0; group < 5; ++group) {
            QCOMPARE(storedPrice(product->dbId(), PaymentSettings::CashLess1, group, 0, 0).section('|', 0, 0),
                QStringLiteral("480"));
        }
    }
    // The filter still stands on "all" after the save, so the page goes on counting as modified.
    QVERIFY(modified(body));
}

void TestTechnicalPrices::globalFilterChangeAsked_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("saved") << true;
    QTest::newRow("dropped") << false;
}

// A filter chosen with the price changed asks first: Yes stores the price for the filter it was set for, No forgets
// it; the rows then show the new filter's price.
void TestTechnicalPrices::globalFilterChangeAsked()
{
    QFETCH(bool, yes);

    setProtocol(Payment::GeneralProtocolMdb);
    Product *first = beverages().first();
    QString const before = storedPrice(first->dbId(), 0, 0, 0, 0);
    QQuickItem *body = openGlobal();
    QVERIFY(body);
    QQuickItem *priceRow = row(body, QStringLiteral("globalPrice"));
    // The two rows use different prices because the first one leaves 250 in force. Were 2.5 used
    // again, a dropped price could not be told from a stored one.
    double const shownPrice = yes ? 2.5 : 2.75;
    QVERIFY(pick(priceRow, shownPrice));
    // The changed price belongs to the standard time band; this choice would replace it in the
    // row, which is what brings up the question.
    QVERIFY(chooseFilter(body, "timeBandFilter", 2));
    QVERIFY(QTest::qWaitFor([this] { return m_pages->dialogShown(ConfirmDialog); }, Timeout));
    QCOMPARE(questionTitle(), QStringLiteral("Modification detected"));
    QCOMPARE(questionText(), QStringLiteral("Do you want to save your modifications ?"));
    QVERIFY(answer(yes ? "confirmButton" : "cancelButton"));
    int const minor = qRound(shownPrice * std::pow(10.0, payment()->decimals()));
    // Judged on the band the price was typed for: 250 after Yes, the earlier price after No.
    QCOMPARE(storedPrice(first->dbId(), 0, 0, 0, 0).section('|', 0, 0),
        yes ? QString::number(minor) : before.section('|', 0, 0));
    // Whatever the answer, nothing may reach the newly chosen band; an empty string means there is
    // no such row at all.
    QVERIFY(storedPrice(first->dbId(), 0, 0, 0, 2).isEmpty());
    QCOMPARE(configuration()->hasGlobalPrice(0, 0, 0, 0, Product::BeverageType)
            && configuration()->globalPrice(0, 0, 0, 0, Product::BeverageType) == minor,
        yes);
    QVERIFY(!configuration()->hasGlobalPrice(0, 0, 0, 2, Product::BeverageType));
    // The second time band has no global price: the row is empty and unchanged.
    QCOMPARE(priceRow->property("value").toDouble(), 0.0);
    QVERIFY(!priceRow->property("modified").toBool());
}

// Discard puts the filter back on its first entries and reads the price again.
void TestTechnicalPrices::globalDiscard()
{
    setProtocol(Payment::GeneralProtocolMdb);
    QQuickItem *body = openGlobal();
    QVERIFY(body);
    QQuickItem *filter = row(body, QStringLiteral("priceFilter"));
    // The filter is moved before the price is typed. The other way round, the change of filter
    // would ask about the unsaved price.
    QVERIFY(chooseFilter(body, "timeBandFilter", 3));
    QQuickItem *priceRow = row(body, QStringLiteral("globalPrice"));
    QVERIFY(pick(priceRow, 4.5));
    QVERIFY(priceRow->property("modified").toBool());
    // A call by name on an object of the same thread runs at once, so discard has finished when
    // the next line checks its effect.
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(m_pages->toasted(QStringLiteral("Previous settings restored")));
    QCOMPARE(filter->property("timeFilterValue").toInt(), int(PaymentSettings::TIME_BAND_STANDARD));
    QCOMPARE(filterCombo(body, "timeBandFilter")->property("currentIndex").toInt(), 0);
    // Whether beverages have a global price depends on the tests run before, so the expected value
    // is taken from the configuration: 0 without one, otherwise the stored price divided by 100.
    bool const exists = configuration()->hasGlobalPrice(0, 0, 0, 0, Product::BeverageType);
    QCOMPARE(priceRow->property("value").toDouble(),
        exists ? configuration()->globalPrice(0, 0, 0, 0, Product::BeverageType) / 100.0 : 0.0);
    QVERIFY(!priceRow->property("modified").toBool());
    // 450 is the typed 4.5 in minor units. The third band may have no price or another price, but
    // not the discarded one.
    QVERIFY(!configuration()->hasGlobalPrice(0, 0, 0, 3, Product::BeverageType)
        || configuration()->globalPrice(0, 0, 0, 3, Product::BeverageType) != 450);
}

void TestTechnicalPrices::productLists_data()
{
    QTest::addColumn<int>("choiceIndex");
    QTest::addColumn<QStringList>("names");

    // Available products only: "Espresso Forte" has a recipe the machine cannot make, the special products none.
    QTest::newRow("beverages") << 0 << QStringList { "Americano", "Cappuccino" };
    QTest::newRow("snacks") << 1 << sortedNames(EditorPagesGroup::snackNames());
    QTest::newRow("coffee to go") << 2 << sortedNames(EditorPagesGroup::coffeeToGoNames());
    QTest::newRow("special products") << 3 << QStringList();
    QTest::newRow("promotions") << 4 << sortedNames(EditorPagesGroup::promotionNames());
    QTest::newRow("upsellings") << 5 << sortedNames(EditorPagesGroup::upsellingNames());
}

// Each kind lists the configuration's available products of that kind by name, with their stored prices; the
// displayed ones carry the marker.
void TestTechnicalPrices::productLists()
{
    QFETCH(int, choiceIndex);
    QFETCH(QStringList, names);

    supports(true);
    QQuickItem *body = openProducts();
    QVERIFY(body);
    if (choiceIndex > 0)
        QVERIFY(m_pages->chooseIndex(row(body, QStringLiteral("productTypeChoice")), choiceIndex));
    // Gives the page a frame to put up the rows of the chosen kind before they are looked up by
    // position.
    QVERIFY(m_root->waitForFrame());
    QList<Product *> products;
    // The page hands out its own list of products as QObject pointers in variants. Using that list
    // keeps product i and row i together.
    for (QVariant const &entry : body->property("products").toList())
        products << qobject_cast<Product *>(entry.value<QObject *>());
    QCOMPARE(products.size(), names.size());
    QStringList labels;
    double const factor = std::pow(10.0, payment()->decimals());
    for (int i = 0; i < products.size(); ++i) {
        QQuickItem *priceRow = priceRowAt(body, i);
        QVERIFY(priceRow);
        labels << priceRow->property("label").toString();
        Product *product = products.at(i);
        QCOMPARE(priceRow->property("value").toDouble(), product->price(BeveragePrice::Price::Coin, 0, 0, 0) / factor);
        QCOMPARE(shown(row(row(body, QStringLiteral("productPrice%1").arg(i)), QStringLiteral("displayedIcon"))),
            product->isDisplayed());
    }
    // The labels are compared as a whole list, so a wrong name, a missing row and a wrong order
    // all show in one check.
    QStringList expected;
    for (QString const &name : names)
        expected << name + QStringLiteral(" price");
    QCOMPARE(labels, expected);
    // The special products list is empty, so there is no first row whose limits could be read.
    if (products.isEmpty())
        return;
    QQuickItem *firstRow = priceRowAt(body, 0);
    QCOMPARE(firstRow->property("decimalPoint").toInt(), 2);
    // The limit is held in minor units as well and has to be divided by the same factor as the
    // prices.
    QCOMPARE(firstRow->property("max").toDouble(), paymentSettings()->maximumPrice() / factor);
    QCOMPARE(firstRow->property("unitText").toString(), payment()->currency());
    // The marker of a displayed product says so when touched.
    for (int i = 0; i < products.size(); ++i) {
        if (!products.at(i)->isDisplayed())
            continue;
        QVERIFY(
            m_root->click(row(row(body, QStringLiteral("productPrice%1").arg(i)), QStringLiteral("displayedIcon"))));
        QVERIFY(m_pages->toasted(QStringLiteral("Product is currently displayed to customers")));
        break;
    }
}

// A changed row gives its product a candidate (the page is modified), dropped when the row is back at its stored
// value; Save merges and stores only the products changed.
void TestTechnicalPrices::productCandidates()
{
    QQuickItem *body = openProducts();
    QVERIFY(body);
    // Sorted like the page, so products.at(0) belongs to row 0 and products.at(1) to the row that
    // must stay untouched.
    QList<Product *> const products = beverages();
    QVERIFY(products.size() >= 2);
    Product *first = products.at(0);
    Product *second = products.at(1);
    QString const secondBefore = storedPrice(second->dbId(), 0, 0, 0, 0);
    QQuickItem *firstRow = priceRowAt(body, 0);
    // The value is in display units, so adding 1 below means one whole currency unit, or 100 in
    // the database.
    double const stored = firstRow->property("value").toDouble();
    double const factor = std::pow(10.0, payment()->decimals());

    QVERIFY(pick(firstRow, stored + 1));
    QVERIFY(first->hasModifyPrice());
    QVERIFY(!second->hasModifyPrice());
    QVERIFY(modified(body));
    QVERIFY(!m_pages->tree()->canExitCurrentPage());
    // Typing the stored value again counts as no change: the candidate goes and with it the page's
    // modified state.
    QVERIFY(pick(firstRow, stored));
    QVERIFY(!first->hasModifyPrice());
    QVERIFY(!modified(body));

    QVERIFY(pick(firstRow, stored + 0.5));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!pendingCandidates());
    // A row that showed 2.50 must now be stored as 300. The line half must be the product's
    // present one, because only the price was changed.
    QCOMPARE(storedPrice(first->dbId(), 0, 0, 0, 0),
        QStringLiteral("%1|%2").arg(qRound((stored + 0.5) * factor)).arg(first->executiveLine(0, 0, 0, 0)));
    QCOMPARE(storedPrice(second->dbId(), 0, 0, 0, 0), secondBefore);
    QCOMPARE(firstRow->property("value").toDouble(), stored + 0.5);
    QVERIFY(!modified(body));
}

// With the user group on its "all" entry and nothing changed, Save gives every row's price to all user groups.
void TestTechnicalPrices::productSaveOnAllEntry()
{
    setProtocol(Payment::GeneralProtocolMdb);
    QQuickItem *body = openProducts();
    QVERIFY(body);
    QVERIFY(chooseFilter(body, "paymentTypeFilter", 1));
    QVERIFY(!modified(body));
    // Gives the first product a known cashless price, 350 in minor units, for the first user
    // group, so the value spread later is certain.
    QVERIFY(pick(priceRowAt(body, 0), 3.5));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QList<Product *> const products = beverages();
    int const minor = qRound(3.5 * std::pow(10.0, payment()->decimals()));
    QCOMPARE(storedPrice(products.first()->dbId(), PaymentSettings::CashLess1, 0, 0, 0).section('|', 0, 0),
        QString::number(minor));
    // Both saves report the same text; the new mark keeps the first message from being taken for
    // the second.
    m_pages->markToast();
    QVERIFY(chooseFilter(body, "userGroupFilter", 5));
    QVERIFY(modified(body));
    QVERIFY(m_pages->tree()->canExitCurrentPage());
    QCOMPARE(priceRowAt(body, 0)->property("value").toDouble(), 3.5);
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    for (int group = 0; group < 5; ++group) {
        QCOMPARE(storedPrice(products.first()->dbId(), PaymentSettings::CashLess1, group, 0, 0).section('|', 0, 0),
            QString::number(minor));
    }
    // The other products too, with their own prices.
    for (Product *product : products.mid(1)) {
        QString const own = QString::number(product->price(BeveragePrice::Price::CashLess1, 0, 0, 0));
        for (int group = 0; group < 5; ++group)
            QCOMPARE(storedPrice(product->dbId(), PaymentSettings::CashLess1, group, 0, 0).section('|', 0, 0), own);
    }
}

void TestTechnicalPrices::productFilterChangeAsked_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("saved") << true;
    QTest::newRow("dropped") << false;
}

// A filter chosen with candidates pending asks first, the candidates kept while it asks: Yes stores them for the
// filter they were made for, No drops them; the rows then show the new filter's prices.
void TestTechnicalPrices::productFilterChangeAsked()
{
    QFETCH(bool, yes);

    setProtocol(Payment::GeneralProtocolMdb);
    QQuickItem *body = openProducts();
    QVERIFY(body);
    Product *first = beverages().first();
    // Read anew for each data row: the second run starts from the price the first one saved, so
    // neither needs a fixed number.
    QString const before = storedPrice(first->dbId(), 0, 0, 0, 0);
    QQuickItem *firstRow = priceRowAt(body, 0);
    double const stored = firstRow->property("value").toDouble();
    QVERIFY(pick(firstRow, stored + 2));
    QVERIFY(chooseFilter(body, "timeBandFilter", 1));
    QVERIFY(QTest::qWaitFor([this] { return m_pages->dialogShown(ConfirmDialog); }, Timeout));
    QCOMPARE(questionTitle(), QStringLiteral("Modification detected"));
    QCOMPARE(questionText(), QStringLiteral("Do you want save your modification?"));
    // Checked while the question is open: the new filter must not drop the candidate before the
    // user has answered.
    QVERIFY(first->hasModifyPrice());
    QVERIFY(modified(body));
    QVERIFY(answer(yes ? "confirmButton" : "cancelButton"));
    QVERIFY(!pendingCandidates());
    double const factor = std::pow(10.0, payment()->decimals());
    QCOMPARE(storedPrice(first->dbId(), 0, 0, 0, 0).section('|', 0, 0),
        yes ? QString::number(qRound((stored + 2) * factor)) : before.section('|', 0, 0));
    // The candidate must not follow the filter; the first time band stays without a stored row
    // after either answer.
    QVERIFY(storedPrice(first->dbId(), 0, 0, 0, 1).isEmpty());
    // With no row stored for this band, the expected value is asked of the product itself and not
    // assumed to be zero.
    QCOMPARE(firstRow->property("value").toDouble(), first->price(BeveragePrice::Price::Coin, 0, 0, 1) / factor);
    QVERIFY(!modified(body));
}

// Discard drops every candidate and reads the rows again.
void TestTechnicalPrices::productDiscard()
{
    QQuickItem *body = openProducts();
    QVERIFY(body);
    QQuickItem *firstRow = priceRowAt(body, 0);
    QQuickItem *secondRow = priceRowAt(body, 1);
    double const stored = firstRow->property("value").toDouble();
    // Two rows are changed by different amounts, so a discard that forgets only one candidate is
    // caught by pendingCandidates().
    QVERIFY(pick(firstRow, stored + 1));
    QVERIFY(pick(secondRow, stored + 3));
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(m_pages->toasted(QStringLiteral("Previous settings restored")));
    QVERIFY(!pendingCandidates());
    QCOMPARE(firstRow->property("value").toDouble(), stored);
    QVERIFY(!modified(body));
}

void TestTechnicalPrices::executiveLines_data()
{
    // The last column is used only where lines are shown, so it is 0 in the first two rows. 12 and
    // 13 differ on purpose: the first is already stored when the next row runs, and choosing the
    // stored line again would give no candidate.
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("executiveType");
    QTest::addColumn<bool>("lineShown");
    QTest::addColumn<int>("line");

    QTest::newRow("no protocol") << int(Payment::GeneralProtocolNone) << int(Payment::ExecutiveTypeStandard) << false
                                 << 0;
    QTest::newRow("Executive standard") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeStandard)
                                        << false << 0;
    QTest::newRow("Executive price holding")
        << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypePriceHolding) << true << 12;
    QTest::newRow("Executive FAS") << int(Payment::GeneralProtocolExe) << int(Payment::ExecutiveTypeFAS) << true << 13;
}

// The Executive line pickers show beside the prices with an Executive type other than Standard, from line 1 (from
// the lowest line for upselling items) to the highest; a changed line is a candidate stored with the price.
void TestTechnicalPrices::executiveLines()
{
    QFETCH(int, protocol);
    QFETCH(int, executiveType);
    QFETCH(bool, lineShown);
    QFETCH(int, line);

    supports(true);
    setProtocol(protocol, executiveType);
    QQuickItem *global = openGlobal();
    QVERIFY(global);
    // On the global page the line picker exists even while hidden, so its limits are checked in
    // every data row.
    QQuickItem *globalLine = row(global, QStringLiteral("globalLine"));
    QCOMPARE(shown(globalLine), lineShown);
    QCOMPARE(globalLine->property("min").toInt(), 1);
    QCOMPARE(globalLine->property("max").toInt(), payment()->executiveMaxLine());
    QCOMPARE(globalLine->property("decimalPoint").toInt(), 0);
    QCOMPARE(globalLine->property("unitText").toString(), QStringLiteral("line"));

    QQuickItem *body = openProducts();
    QVERIFY(body);
    // The rows make their line pickers only while lines are shown.
    QQuickItem *lineRow = lineRowAt(body, 0);
    // On the products page both a missing and a hidden picker count as not shown; the null test
    // has to come first.
    QCOMPARE(lineRow != nullptr && shown(lineRow), lineShown);
    if (!lineShown)
        return;
    Product *first = beverages().first();
    QCOMPARE(lineRow->property("label").toString(), first->name() + QStringLiteral(" executive line"));
    QCOMPARE(lineRow->property("min").toInt(), 1);
    QCOMPARE(lineRow->property("max").toInt(), payment()->executiveMaxLine());
    int const paymentType = protocol == Payment::GeneralProtocolExe ? int(PaymentSettings::Executive) : 0;
    QCOMPARE(lineRow->property("value").toInt(), first->executiveLine(paymentType, 0, 0, 0));
    // The keypad holds the entry within the limits.
    QVERIFY(pick(lineRow, 999));
    QCOMPARE(lineRow->property("value").toInt(), payment()->executiveMaxLine());
    QVERIFY(pick(lineRow, line));
    QVERIFY(first->hasModifyPrice());
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    // Section 1 is the line half of the stored "price|line"; it is looked up under the payment
    // type in use, where the candidate was saved.
    QCOMPARE(storedPrice(first->dbId(), paymentType, 0, 0, 0).section('|', 1, 1), QString::number(line));

    // Upselling items go down to the lowest line.
    QVERIFY(m_pages->chooseIndex(row(body, QStringLiteral("productTypeChoice")), 5));
    // The lowest line is given as a positive amount and negated for the picker: a value of 5 would
    // let the line go down to -5.
    QCOMPARE(lineRowAt(body, 0)->property("min").toInt(), -payment()->executiveMinLine());
}

// With the external payment on and free vend off, the prices are shown but cannot be changed.
void TestTechnicalPrices::pickersLockedInExternalVend()
{
    // Both flags belong to the shared payment object, so their values are remembered and put back
    // for the tests that follow. Free vend has to be off, because it lifts the lock even with
    // external payment on.
    bool const external = payment()->externalVend();
    bool const freeVend = payment()->freeVend();
    payment()->setFreeVend(false);
    payment()->setExternalVend(true);
    QQuickItem *body = openProducts();
    QVERIFY(body);
    // The state is kept in a variable and judged after the flags are back, since a failing QVERIFY
    // returns at once and would skip the lines that restore them.
    bool const locked = !priceRowAt(body, 0)->isEnabled();
    payment()->setExternalVend(external);
    payment()->setFreeVend(freeVend);
    QVERIFY(locked);
    // The same row, with the page still open, has to follow the restored flags: it is enabled with
    // free vend on or with external payment off.
    QVERIFY(priceRowAt(body, 0)->isEnabled() == (payment()->freeVend() || !payment()->externalVend()));
}

// The test class is declared in a source file and not in a header, so its generated moc file is
// included after it; without that the code behind Q_OBJECT would be undefined when linking.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPrices)
#include "tst_technicalprices.moc"
