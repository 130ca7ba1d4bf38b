/*
 * Opens the statistics pages of the service menu in a running root window and compares what they
 * show with the statistics hub, the product objects and the database. One window and one pages
 * host are built before the first case and shared by the rest, so vends add up from case to case
 * and expected values are mostly read back at run time instead of being fixed. A case typically
 * sets the model, opens a page through the helpers, acts on rows found by name, waits for a toast
 * and reads back the result. Settings changed for one case are put back by scope guards, which
 * also run when a check returns early. The order of the cases matters where one depends on the
 * sales that earlier ones left.
 */
#include "RootWindowFixture.h"
#include "StatisticsFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"
#include "TechnicalUser.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "database/MachineDatabase.h"
#include "datamodels/ListModel.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "multimachines/BaseSlaveMachine.h"
#include "multimachines/SlaveMachinesSettings.h"
#include "payment/Payment.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/Statistics.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Upper limit in milliseconds for the waits on toasts and recorded events. A wait ends as soon as
// its condition holds, so a large value costs time only when a case fails.
int const Wait = 10000;

// The audit's product types in the order the page offers them with snacks and coffee-to-go supported.
enum AuditType
{
    // The values serve as indexes into the page's product type choice, so the order here must
    // follow the page. Value 0 is the type the page opens with, which is why openAudit does not
    // choose it.
    AuditBeverages,
    AuditSnacks,
    AuditSpecial,
    AuditPromotions,
    AuditCoffeeToGo
};

// The item-number page's product types in its order, with the same supports.
enum NumberType
{
    // The order differs from AuditType: special products are index 3 here but 2 there. Passing a
    // value of one enum to the other page's helper compiles, since both take an int, but chooses
    // another type.
    NumberBeverages,
    NumberSnacks,
    NumberCoffeeToGo,
    NumberSpecial,
    NumberPromotions
};

// The cash audit's fields in the page's order; an empty name is a blank separator row; true marks money.
QList<QPair<QString, bool>> cashFields()
{
    // The position in this list counts as much as the name: cashAudit uses it as the row number in
    // the list view and in the names cashRow and cashSeparator. Blank entries therefore take up a
    // number too.
    QList<QPair<QString, bool>> fields;
    // Entries are split at commas. "CA201 m" gives the name CA201 marked as money, "CA202" gives a
    // plain count, and "-" gives an empty name for a separator.
    QString const list = QStringLiteral(
        "CA201 m,CA203 m,CA202,CA204,-,CA301 m,CA305 m,CA304 m,CA308 m,-,CA302 m,CA306 m,-,CA401 m,CA403 m,CA402 m,"
        "CA404 m,-,CA901 m,CA902 m,-,CA801 m,CA802 m,-,CA303 m,CA307 m,CA1001 m,CA1002 m,CA1501_ALL m,-,DA201 m,DA202,"
        "DA203 m,DA204,DA301 m,DA302 m,DA401 m,DA402 m,-,DB201 m,DB202,DB203 m,DB204,DB301 m,DB302 m,DB401 m,DB402 m,"
        "-,TA201 m,TA202,TA203 m,TA204,TA205 m,TA206,TA207 m,TA208,-,TA301 m,TA302 m");
    for (QString const &entry : list.split(QLatin1Char(','))) {
        // A separator is tested first, because it would otherwise become a field named "-" that
        // the hub is asked for.
        if (entry == QLatin1String("-"))
            fields.append({ QString(), false });
        else
            fields.append({ entry.section(QLatin1Char(' '), 0, 0), entry.endsWith(QLatin1String(" m")) });
    }
    return fields;
}

QString text(QQuickItem *item) { return item ? item->property("text").toString() : QStringLiteral("<none>"); }

} // namespace

// The statistics pages of the family's NewFenzo menu in the program's root window: the EVA-DTS audit over vends
// and cash recorded by the machine's statistics hub, the resets by scope seen in the statistics tables, the reset
// and customisation modes and the products' item numbers, read back from the configuration group file.
class TestTechnicalStatistics : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the cases and cleanupTestCase once after them, with
    // init and cleanup around each case and each of its data rows. The cases run in the order they
    // are declared here, and a slot ending in _data supplies the rows for the case of the same
    // name.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void menuEntries();
    void auditColumns_data();
    void auditColumns();
    void auditValues_data();
    void auditValues();
    void auditOrderBySales();
    void auditMoney_data();
    void auditMoney();
    void cashAudit();
    void ingredientsAndTokens();

    void resets_data();
    void resets();
    void resetFailure();
    void resetButtonsShown();
    void resetModeSave();
    void evadtsCustomization_data();
    void evadtsCustomization();

    void itemNumberRanges_data();
    void itemNumberRanges();
    void itemNumberTypeNotHandled();
    void itemNumberReorder();
    void itemNumberSnacksPerSlave();
    void itemNumberDuplicates();
    void itemNumberSave_data();
    void itemNumberSave();

private:
    // The accessors below go through m_root on each call and keep no pointer of their own. They
    // may be used only after initTestCase has created and started the window.
    Machine *machine() const { return m_root->machine(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    Statistics *hub() const { return machine()->statistics(); }
    Payment *payment() const { return m_root->environment()->payment(); }
    QQuickItem *row(QQuickItem *body, char const *name) const { return TechnicalPagesHost::row(body, name); }
    QStringList texts(QQuickItem *item) const { return TechnicalPagesHost::visibleTexts(item); }
    QString toast() const { return m_pages->toast(); }
    bool toasted(QString const &expected) const
    {
        // The wait processes events while it polls, so the page can finish its work and show the
        // toast. It returns at once if the text already stands there, which is why init replaces
        // the toast before each case.
        return QTest::qWaitFor([&] { return toast() == expected; }, Wait);
    }
    // Paid, free and test vends of products of every type, coins on the simulated changer and two tokens.
    void sell();
    // Logs one vend in the hub and returns whether the hub accepted it. The price is in minor
    // units, so 150 is 1.50 with 2 decimals.
    bool vend(Product *product, Statistics::VendType type, int price);
    // The audit page on that filter and product type.
    QQuickItem *openAudit(int filter, int type);
    // The machine's EVA-DTS value as the page shows it.
    QString money(QString const &value) const;
    // The product's resettable and total counts in the statistics table, "resettable|total".
    QString counted(Product const *product);
    // Returns the item-number page on that type with earlier unsaved numbers discarded, or null if
    // the page or the type choice failed.
    QQuickItem *openItemNumbers(int type);
    QString storedItemNumber(Product const *product);
    // Although const, this sorts the configuration's own ordered lists before it copies them. The
    // pointers in the result still belong to the configuration.
    QList<Product *> orderedProducts(int type) const;
    // The page of that action as the frame shows it: only its branch of the definition shows.
    QQuickItem *open(int action);
    // Like open, but gives up unsaved changes of the page first, for cases that must start from
    // the stored state.
    QQuickItem *openAfterDiscard(int action);
    QQuickItem *showBranch(int action, QQuickItem *body);
    bool press(QQuickItem *body, char const *name) { return m_root->click(row(body, name)); }

    // The pages host is built on the window fixture, so the window must outlive it. Members are
    // destroyed in reverse order of declaration, which keeps that rule even if cleanupTestCase
    // never resets them.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

// The steps build on each other: the database content is fixed before the window starts, the
// supports and product types are set before the available products are loaded, and the pages are
// loaded before the first vends. If a check fails here, Qt Test does not run the cases.
void TestTechnicalStatistics::initTestCase()
{
    RootWindowOptions options;
    // The callback is handed over with the options, so its statements are in place before start is
    // called below. They are added after the common editor group, so they act on the content that
    // group has prepared.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        // Paid on the simulated MDB coin changer, in minor units of 2 decimals.
        group.statements << QStringLiteral("UPDATE Physical_Machine SET has_coin = 1")
                         << QStringLiteral(
                                "UPDATE Payment_Settings SET ProtocolSelection = 'MDB', decimalPoint = 2, "
                                "currency = 'EUR', immediateChange = 0, multivend = 0, validatorEnabled = 0, "
                                "maximumChange = 5000, maximumCashCredit = 5000");
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    EditorPagesGroup::switchSupportsOn(*m_root->settings());
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The group's special products dispense other things than a cup: the cup alone makes two of them available.
    QList<SpecialProduct *> const specials = configuration()->specialproducts();
    // The cases need at least one available special product, and mid would quietly return fewer
    // than two if the group held fewer.
    QVERIFY(specials.size() >= 2);
    for (SpecialProduct *special : specials.mid(0, 2))
        special->setSpecialProductType(SpecialProduct::DispenseJustCup);
    // The available lists are loaded after the supports and the dispense type are set, because
    // sell and the pages take their products from them. Lists loaded earlier would not reflect
    // those changes.
    configuration()->loadAvailableBeverages();
    configuration()->loadAvailableSnacks();
    configuration()->loadAvailableSpecialProducts();
    configuration()->loadAvailablePromotions();
    configuration()->loadAvailableCoffeeToGoProducts();
    // Two beverages are the minimum: sell uses indexes 0 and 1, and the ordering and reset cases
    // compare the two.
    QVERIFY(configuration()->availableBeverageList().size() >= 2);
    QVERIFY(!configuration()->availableSnackList().isEmpty());
    QVERIFY(!configuration()->availableCoffeeToGoList().isEmpty());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // The first sales are made here so that the audit cases, which check that counts are above 0,
    // find some even when a single case is run alone.
    sell();
    // Warnings from starting and loading are checked here, so that they are reported as a failure
    // of the setup and not first met in the cleanup of a case.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalStatistics::cleanupTestCase()
{
    // The host goes first because it was built on the window fixture that the next line destroys.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalStatistics::init()
{
    // A case may leave the menu at another entry or level; logging in as the factory user before
    // each case gives all of them the same access.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // No toast of an earlier case answers for this one.
    m_root->guiManager()->displayToast(QStringLiteral("-"));
}

void TestTechnicalStatistics::cleanup()
{
    // An open dialog or keypad would lie over the page of the next case. A name that finds no item
    // is skipped, and the close function is called by name because it belongs to the item and not
    // to a C++ type known here.
    for (char const *name : { "globalConfirmDialog", "globalStringListDialog", "globalKeypad" }) {
        if (QQuickItem *item = m_root->item(QString::fromLatin1(name)))
            QMetaObject::invokeMethod(item, "close");
    }
    // A case that stopped half way leaves no modified page that would keep the next one from opening.
    if (auto *page = qobject_cast<MenuPage *>(m_pages->tree()->currentItem()); page && page->pageModified())
        emit page->discard();
    // Checked last, so that warnings raised while closing dialogs or discarding changes also fail
    // the case that caused them.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Makes the page the only visible part of the menu definition, so that clicks and visibility
// checks meet this page alone. The body is passed through unchanged, and a null body or an unknown
// action gives null, which the callers check.
QQuickItem *TestTechnicalStatistics::showBranch(int action, QQuickItem *body)
{
    MenuItem *page = m_pages->entry(action);
    if (!body || !page)
        return nullptr;
    // Climbs from the page to its ancestor directly below the definition. For a page nested as
    // definition, level, menu, page, the loop ends at the level, since the level's parent is the
    // definition.
    QQuickItem *branch = page;
    while (branch->parentItem() && branch->parentItem() != m_pages->definition())
        branch = branch->parentItem();
    // Visibility is set on the direct children only. Items inside a hidden branch count as not
    // shown without being touched, and the branches hidden for an earlier page are shown again
    // when their turn comes.
    for (QQuickItem *top : m_pages->definition()->childItems())
        top->setVisible(top == branch);
    // The frame lets the new visibility take effect before the caller clicks or reads positions in
    // the body.
    m_root->waitForFrame();
    return body;
}

// The page is opened first, as the argument, and only then is its branch shown.
QQuickItem *TestTechnicalStatistics::open(int action) { return showBranch(action, m_pages->open(action)); }

QQuickItem *TestTechnicalStatistics::openAfterDiscard(int action)
{
    return showBranch(action, m_pages->openAfterDiscard(action));
}

// Starts from a paid vend and adapts it, so that free and test vends share the fields the fixture
// fills in.
bool TestTechnicalStatistics::vend(Product *product, Statistics::VendType type, int price)
{
    // The price list number is held at 1 or above, so a payment that reports 0 still yields a vend
    // on list 1.
    Statistics::VendEvent event = StatisticsFixture::paidVend(product, price, qMax(1, payment()->priceListNumber()));
    event.vendType = type;
    // Money is involved only in a paid vend, so the device that took it is cleared for the other
    // types.
    if (type != Statistics::VendPaid)
        event.paymentDevice.clear();
    // The cast gives null for other products than beverages. Their event keeps the recipe the
    // fixture has set.
    if (auto *beverage = qobject_cast<Beverage *>(product))
        event.recipe = beverage->recipe();
    return hub()->logVendEvent(event);
}

void TestTechnicalStatistics::sell()
{
    // One call logs seven paid vends worth 1220 in minor units (150, 150, 120, 200, 250, 50 and
    // 300), one free and one test vend. The paid beverages make up 420 of that. Cases call this
    // again, so no check may rely on these sums as totals. A failed check in here leaves only this
    // function: the case is marked as failed but its next lines still run.
    QList<Beverage *> const beverages = configuration()->availableBeverageList();
    // The second beverage sells best, so that ordering by sales puts it first.
    QVERIFY(vend(beverages.at(1), Statistics::VendPaid, 150));
    QVERIFY(vend(beverages.at(1), Statistics::VendPaid, 150));
    QVERIFY(vend(beverages.at(0), Statistics::VendPaid, 120));
    QVERIFY(vend(beverages.at(0), Statistics::VendFree, 0));
    QVERIFY(vend(beverages.at(1), Statistics::VendTest, 0));
    QVERIFY(vend(configuration()->availableSnackList().first(), Statistics::VendPaid, 200));
    QVERIFY(vend(configuration()->availableCoffeeToGoList().first(), Statistics::VendPaid, 250));
    // Taking the first element of an empty list is not allowed in Qt, so both lists are checked
    // before they are used.
    QVERIFY(!configuration()->availableSpecialProductList().isEmpty());
    QVERIFY(!configuration()->availablePromotionList().isEmpty());
    QVERIFY(vend(configuration()->availableSpecialProductList().first(), Statistics::VendPaid, 50));
    QVERIFY(vend(configuration()->availablePromotionList().first(), Statistics::VendPaid, 300));
    // Coins to the tubes and the cash box, a free-vend token and a token of value 50, as the payment tells its
    // money movements to the statistics.
    QString const before = hub()->evadtsValue(QStringLiteral("CA303"));
    QList<Payment::PaymentEvent> const events { { Payment::PaymentEventCashInVend, Payment::coinDeviceName, 150 },
        { Payment::PaymentEventCoinToTube, Payment::coinDeviceName, 100 },
        { Payment::PaymentEventCoinToCashbox, Payment::coinDeviceName, 50 },
        { Payment::PaymentEventTokenInserted, Payment::coinDeviceName, 0 },
        { Payment::PaymentEventTokenInserted, Payment::coinDeviceName, 50 } };
    // The events are sent by emitting the payment's own signal, the way the statistics receive
    // them in operation. No coin has to pass through the simulated changer for that.
    for (Payment::PaymentEvent const &event : events)
        emit payment()->notifyPaymentEvent(event);
    // The hub may take in the events later than the emit returns, so the value is polled with
    // events being processed.
    QTRY_VERIFY_WITH_TIMEOUT(hub()->evadtsValue(QStringLiteral("CA303")) != before, Wait);
    QVERIFY(hub()->evadtsValue(QStringLiteral("VA102")).toInt() > 0);
}

// Null means that the page did not open or that a choice failed. The filter is a Machine value
// used directly as the index in the audit type choice, so that enum and the page must keep the
// same order.
QQuickItem *TestTechnicalStatistics::openAudit(int filter, int type)
{
    QQuickItem *body = open(MenuItem::ActionShowAudit);
    if (!body)
        return nullptr;
    // Sales is what the page opens with, so it needs no choosing. The filter comes before the
    // type, because the type can be chosen only for filters that show that row.
    if (filter != Machine::Sales && !m_pages->chooseIndex(row(body, "auditType"), filter))
        return nullptr;
    // For ingredients, tokens and the cash audit the type row is hidden. Callers pass
    // AuditBeverages there, which skips this choice.
    if (type != AuditBeverages && !m_pages->chooseIndex(row(body, "productsType"), type))
        return nullptr;
    m_root->waitForFrame();
    return body;
}

// Repeats the page's conversion independently of it. With 2 decimals "1220" is divided by 100 and
// becomes "12.20"; with 0 decimals the divisor stays 1 and the result is "1220". Text that is no
// number counts as 0.
QString TestTechnicalStatistics::money(QString const &value) const
{
    int const decimals = payment()->decimals();
    double const number = value.toDouble();
    double divisor = 1;
    for (int i = 0; i < decimals; ++i)
        divisor *= 10;
    return QString::number(number / divisor, 'f', decimals);
}

// Reads the table directly, so that a reset is proven in the database and not only in the values
// the hub hands out.
QString TestTechnicalStatistics::counted(Product const *product)
{
    QSqlQuery query(machine()->machineDatabase()->db());
    // The rows are summed per Resettable flag, with the higher flag first, so the resettable sum
    // stands before the total. Sums of 3 and 5 give "3|5". A product without rows gives an empty
    // text, since grouping nothing returns no line. If the query fails, the database's error text
    // is returned and shows up in the comparison.
    if (!query.exec(QStringLiteral("SELECT IFNULL(SUM(Count), 0) FROM Evadts_Beverages WHERE Id = %1 GROUP BY "
                                   "Resettable ORDER BY Resettable DESC")
                        .arg(product->dbId())))
        return query.lastError().text();
    QStringList sums;
    while (query.next())
        sums.append(query.value(0).toString());
    return sums.join(QLatin1Char('|'));
}

void TestTechnicalStatistics::menuEntries()
{
    // The menu level and its five entries, below Machine Information.
    MenuItem *menu = m_pages->entry(MenuItem::ActionStatistics);
    QVERIFY(menu);
    QCOMPARE(menu->property("title").toString(), QStringLiteral("Statistics"));
    QCOMPARE(menu->property("subtitle").toString(), QStringLiteral("EVA DTS and counters"));
    // Portrait screens name the products.
    bool const vertical = m_root->layout()->property("isVertical").toBool();
    struct Entry
    {
        int action;
        char const *title;
        char const *subtitle;
    };
    for (Entry const &entry : { Entry { MenuItem::ActionShowStatistics, "Show Statistics", "Products total counters" },
             Entry { MenuItem::ActionResetStatistics, "Reset Statistics", "" },
             Entry { MenuItem::ActionShowAudit, "Show Audit", "EVA DTS" },
             vertical ? Entry { MenuItem::ActionBeverageItemNumber, "Product item numbers",
                 "Product item numbers selection" }
                      : Entry { MenuItem::ActionBeverageItemNumber, "Beverage item numbers",
                          "Beverage item numbers selection" },
             Entry { MenuItem::ActionEvadtsCustomization, "EVA-DTS customization",
                 "Set EVA-DTS customization parameters" } }) {
        MenuItem *page = m_pages->entry(entry.action);
        // The title is passed as the message, because a bare null check inside the loop would not
        // tell which entry is missing.
        QVERIFY2(page, entry.title);
        // The entry must be a direct child of the statistics menu. An entry found at another level
        // of the tree fails here.
        QCOMPARE(page->parentItem(), menu);
        QCOMPARE(page->property("title").toString(), QString::fromLatin1(entry.title));
        QCOMPARE(page->property("subtitle").toString(), QString::fromLatin1(entry.subtitle));
    }
    QCOMPARE(m_pages->entry(MenuItem::ActionResetStatistics)->property("description").toString(),
        QStringLiteral("Click to Reset all Statistics"));
    QCOMPARE(m_pages->entry(MenuItem::ActionEvadtsCustomization)->property("description").toString(),
        QStringLiteral("Set EVA-DTS customization parameters for your coffee machine"));
}

void TestTechnicalStatistics::auditColumns_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("header");
    // The type row's label; empty when the filter has no totals.
    QTest::addColumn<QString>("typeTotal");
    QTest::addColumn<bool>("typeChoice");

    // Counts come before values, each with its total before its amount since the last reset.
    // auditValues_data lists its field names in this same order.
    QStringList const sales { "Total count", "Total count\nsince last reset", "Total value",
        "Total value\nsince last reset" };
    // Filters without money use only the two count columns.
    QStringList const counts { "Total count", "Total count\nsince last reset" };
    QTest::newRow("sales of beverages") << int(Machine::Sales) << int(AuditBeverages)
                                        << QStringList { "Beverage" } + sales << "BEVERAGES" << true;
    QTest::newRow("sales of snacks") << int(Machine::Sales) << int(AuditSnacks)
                                     << QStringList { "Snacks and food" } + sales << "SNACKS AND FOOD" << true;
    QTest::newRow("free vends of special products")
        << int(Machine::FreeVend) << int(AuditSpecial) << QStringList { "Special Product" } + counts << "SPECIAL TYPE"
        << true;
    QTest::newRow("test vends of promotions") << int(Machine::TestVend) << int(AuditPromotions)
                                              << QStringList { "Promotions" } + counts << "PROMOTIONS" << true;
    QTest::newRow("sales of coffee-to-go")
        << int(Machine::Sales) << int(AuditCoffeeToGo) << QStringList { "CoffeeToGo" } + sales << "COFFEETOGO" << true;
    QTest::newRow("ingredients") << int(Machine::Ingredients) << int(AuditBeverages)
                                 << QStringList { "Ingredient" } + counts << QString() << false;
    QTest::newRow("vend tokens") << int(Machine::VendTokens) << int(AuditBeverages)
                                 << QStringList { "Vend Tokens" } + counts << QString() << false;
    // The cash audit has its own list, so the products' header is expected to show no text and the
    // totals rows are expected to be hidden.
    QTest::newRow("cash audit") << int(Machine::CashAudit) << int(AuditBeverages) << QStringList() << QString()
                                << false;
}

// Each filter's column titles, its totals rows and whether the product type may be chosen.
void TestTechnicalStatistics::auditColumns()
{
    QFETCH(int, filter);
    QFETCH(int, type);
    QFETCH(QStringList, header);
    QFETCH(QString, typeTotal);
    QFETCH(bool, typeChoice);

    QQuickItem *body = openAudit(filter, type);
    QVERIFY(body);
    // The value function returns an empty text when the row shows nothing, so a missing label
    // fails the comparison instead of reading past the end of the list.
    QCOMPARE(texts(row(body, "auditType")).value(0), QStringLiteral("Audit type"));
    QCOMPARE(RootWindowFixture::isShown(row(body, "productsType")), typeChoice);
    // Ordering by sales is offered for the sales filter alone; free and test vends also list
    // products but have no such button.
    QCOMPARE(RootWindowFixture::isShown(row(body, "orderBySales")), filter == Machine::Sales);
    QCOMPARE(texts(row(body, "auditHeader")), header);
    QCOMPARE(RootWindowFixture::isShown(row(body, "totalProducts")), !typeTotal.isEmpty());
    // The labels are compared only when totals are expected. Without this condition the filters
    // that have none would be checked against an empty label.
    if (!typeTotal.isEmpty()) {
        QCOMPARE(texts(row(body, "totalProducts")).value(0), QStringLiteral("TOTAL PRODUCTS"));
        QCOMPARE(texts(row(body, "totalType")).value(0), typeTotal);
    }
}

void TestTechnicalStatistics::auditValues_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<QStringList>("perProduct");
    QTest::addColumn<QString>("suffix");

    // The names stand in column order: count, count since reset, value, value since reset.
    // auditValues treats index 2 and above as money, so a change of this order has to be made
    // there too.
    QStringList const sales { "VA102", "VA104", "VA101", "VA103" };
    QStringList const productSales { "PA201", "PA203", "PA202", "PA204" };
    QTest::newRow("sales of beverages") << int(Machine::Sales) << int(AuditBeverages) << sales << productSales
                                        << "_beverages";
    QTest::newRow("sales of snacks") << int(Machine::Sales) << int(AuditSnacks) << sales << productSales << "_snacks";
    QTest::newRow("sales of special products")
        << int(Machine::Sales) << int(AuditSpecial) << sales << productSales << "_specialtypes";
    QTest::newRow("sales of promotions") << int(Machine::Sales) << int(AuditPromotions) << sales << productSales
                                         << "_promotions";
    QTest::newRow("sales of coffee-to-go")
        << int(Machine::Sales) << int(AuditCoffeeToGo) << sales << productSales << "_coffeetogos";
    // Free and test vends have two names, so the index never reaches 2 and nothing is converted to
    // money.
    QTest::newRow("free vends of beverages")
        << int(Machine::FreeVend) << int(AuditBeverages) << QStringList { "VA302", "VA304" }
        << QStringList { "PA401", "PA403" } << "_beverages";
    QTest::newRow("test vends of beverages")
        << int(Machine::TestVend) << int(AuditBeverages) << QStringList { "VA202", "VA204" }
        << QStringList { "PA301", "PA303" } << "_beverages";
}

// The totals rows read the base names and the type's suffixed names, the product rows each product's own values;
// the values (the last two of sales) are money. What was sold shows.
void TestTechnicalStatistics::auditValues()
{
    QFETCH(int, filter);
    QFETCH(int, type);
    QFETCH(QStringList, totals);
    QFETCH(QStringList, perProduct);
    QFETCH(QString, suffix);

    QQuickItem *body = openAudit(filter, type);
    QVERIFY(body);
    for (int line = 0; line < 2; ++line) {
        QStringList expected;
        for (int i = 0; i < totals.size(); ++i) {
            QString const value = hub()->evadtsValue(totals.at(i) + (line == 1 ? suffix : QString()));
            expected.append(i >= 2 ? money(value) : value);
        }
        // The label is cut off with mid(1), since auditColumns already checks it.
        QCOMPARE(texts(row(body, line == 0 ? "totalProducts" : "totalType")).mid(1), expected);
    }
    // The vends of initTestCase count.
    QVERIFY(hub()->evadtsValue(totals.first() + suffix).toInt() > 0);

    // The models are taken in the configuration's order, which is the order of the page's rows
    // while ordering by sales is off. Row auditRow3 must therefore belong to the product at index
    // 3.
    ListModel *products = nullptr;
    switch (type) {
    case AuditSnacks:
        products = configuration()->availableSnacks();
        break;
    case AuditSpecial:
        products = configuration()->availableSpecialProducts();
        break;
    case AuditPromotions:
        products = configuration()->availablePromotions();
        break;
    case AuditCoffeeToGo:
        products = configuration()->availableCoffeeToGo();
        break;
    default:
        products = configuration()->availableBeverages();
        break;
    }
    // An empty model would skip the loop below and check nothing.
    QVERIFY(products->count() > 0);
    for (int index = 0; index < products->count(); ++index) {
        auto *product = qobject_cast<Product *>(products->get(index));
        QQuickItem *line = row(body, qPrintable(QStringLiteral("auditRow%1").arg(index)));
        QVERIFY(line);
        QStringList expected { product->name() };
        for (int i = 0; i < perProduct.size(); ++i) {
            QString const value = product->evadtsValue(perProduct.at(i));
            expected.append(i >= 2 ? money(value) : value);
        }
        QCOMPARE(texts(line), expected);
        QCOMPARE(RootWindowFixture::isShown(row(line, "displayedIcon")), product->isDisplayed());
    }
    // The loop has shown that no product lacks its row; the equal count shows that the page has no
    // further rows.
    QCOMPARE(row(body, "auditEntries")->property("count").toInt(), products->count());
}

// Ordering by the sales counter lists the best seller first; switching it off returns to the list's order.
void TestTechnicalStatistics::auditOrderBySales()
{
    QQuickItem *body = openAudit(Machine::Sales, AuditBeverages);
    QVERIFY(body);
    // The expected order needs the second beverage to have more sales than the first. After sell
    // alone these are 2 and 1. auditMoney leaves one more sale of the first beverage and so makes
    // them equal, which is why this case is declared before it.
    QList<Beverage *> const beverages = configuration()->availableBeverageList();
    QCOMPARE(text(row(row(body, "auditRow0"), "entryName")), beverages.first()->name());
    QVERIFY(press(body, "orderBySales"));
    QVERIFY(row(body, "orderBySales")->property("checked").toBool());
    // The second beverage sold twice, the first once.
    QTRY_COMPARE(text(row(row(body, "auditRow0"), "entryName")), beverages.at(1)->name());
    // Index 0 is the name and index 1 the total count, which shows that the whole row moved and
    // not just its name.
    QCOMPARE(texts(row(body, "auditRow0")).value(1), beverages.at(1)->evadtsValue(QStringLiteral("PA201")));
    QVERIFY(press(body, "orderBySales"));
    QTRY_COMPARE(text(row(row(body, "auditRow0"), "entryName")), beverages.first()->name());
    // Another filter hides the button; the next opening starts again from sales of beverages, unordered.
    QVERIFY(m_pages->chooseIndex(row(body, "auditType"), Machine::FreeVend));
    QVERIFY(!RootWindowFixture::isShown(row(body, "orderBySales")));
    // Going to another page in between makes the audit open anew. Staying on it would show the
    // choices made above instead of those it starts with.
    body = openAfterDiscard(MenuItem::ActionShowStatistics);
    body = openAudit(Machine::Sales, AuditBeverages);
    QCOMPARE(texts(row(body, "auditType")).value(1), QStringLiteral("Sales"));
    QVERIFY(!row(body, "orderBySales")->property("checked").toBool());
}

void TestTechnicalStatistics::auditMoney_data()
{
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");

    // The same 12345 is used in all rows, and only the place of the point moves: no division at 0
    // decimals, division by 1000 at 3.
    QTest::newRow("no decimals") << 0 << "12345";
    QTest::newRow("one decimal") << 1 << "1234.5";
    QTest::newRow("two decimals") << 2 << "123.45";
    QTest::newRow("three decimals") << 3 << "12.345";
}

// A sales value of 12345 minor units is shown divided by ten to the payment's decimals, with that many decimals.
void TestTechnicalStatistics::auditMoney()
{
    QFETCH(int, decimals);
    QFETCH(QString, shown);

    int const before = payment()->decimals();
    // The guard stands before the clearing, so the decimals and the sales come back even if one of
    // the checks below ends the case early.
    auto restore = qScopeGuard([this, before] {
        payment()->setDecimals(before, false);
        // Whatever the case left, the other cases find sales again.
        sell();
    });
    // Nothing sold before but the one sale of 12345.
    QVERIFY(hub()->clearEvadtsStatistics(Statistics::ResetAll, false, false));
    QVERIFY(vend(configuration()->availableBeverageList().first(), Statistics::VendPaid, 12345));
    // Confirms the raw amount first. If this holds and the page differs, the fault lies in the
    // conversion and not in the recording.
    QCOMPARE(hub()->evadtsValue(QStringLiteral("VA101")), QStringLiteral("12345"));
    // The decimals are changed before the page is opened, and after the vend, whose price stays
    // 12345 whatever the setting.
    payment()->setDecimals(decimals, false);

    QQuickItem *body = openAudit(Machine::Sales, AuditBeverages);
    QVERIFY(body);
    QStringList const total = texts(row(body, "totalProducts"));
    // In a sales row index 0 is the label, 1 and 2 are the counts, and 3 and 4 are the values.
    // Nothing has been reset since the vend, so both values agree.
    QCOMPARE(total.value(3), shown);
    QCOMPARE(total.value(4), shown);
    QCOMPARE(texts(row(body, "totalType")).value(3), shown);
    // Row 0 is the first available beverage, the one sold above, because the page opens without
    // ordering by sales.
    QCOMPARE(texts(row(body, "auditRow0")).value(3), shown);
}

// The cash audit shows the fixed field list: each description and value, money in the payment's decimals, blank
// separators between the groups, and neither the type choice nor the products' header and totals.
void TestTechnicalStatistics::cashAudit()
{
    QQuickItem *body = openAudit(Machine::CashAudit, AuditBeverages);
    QVERIFY(body);
    QVERIFY(!RootWindowFixture::isShown(row(body, "productsType")));
    QVERIFY(!RootWindowFixture::isShown(row(body, "auditHeader")));
    QVERIFY(!RootWindowFixture::isShown(row(body, "totalProducts")));
    QVERIFY(!row(body, "auditRow0"));
    QList<QPair<QString, bool>> const fields = cashFields();
    QQuickItem *list = row(body, "cashEntries");
    QVERIFY(list);
    // Separators are entries of the list as well, so they are part of the expected count.
    QCOMPARE(list->property("count").toInt(), fields.size());
    // Becomes true as soon as one value is not 0. It keeps a list that shows nothing but zeros
    // from passing. Inside this case the name hides the member function counted.
    bool counted = false;
    for (int index = 0; index < fields.size(); ++index) {
        QString const name = fields.at(index).first;
        if (name.isEmpty()) {
            QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4));
            // The row is created while the view lays itself out, so it can be found by name only
            // after a frame.
            m_root->waitForFrame();
            QQuickItem *separator = row(body, qPrintable(QStringLiteral("cashSeparator%1").arg(index)));
            // A separator has no field name, so its position is the message if it is missing.
            QVERIFY2(separator, qPrintable(QString::number(index)));
            QVERIFY(RootWindowFixture::isShown(separator));
            QCOMPARE(texts(separator), QStringList());
            continue;
        }
        // The list makes the rows in sight: each is brought in sight first.
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 4));
        m_root->waitForFrame();
        QQuickItem *line = row(body, qPrintable(QStringLiteral("cashRow%1").arg(index)));
        QVERIFY2(line, qPrintable(name));
        QString const value = hub()->evadtsValue(name);
        QCOMPARE(text(row(line, "cashDescription")), hub()->evadtsDescription(name));
        QCOMPARE(text(row(line, "cashValue")), fields.at(index).second ? money(value) : value);
        counted = counted || value.toInt() != 0;
    }
    // The coins of initTestCase count.
    QVERIFY(counted);
    QVERIFY(hub()->evadtsValue(QStringLiteral("CA303")).toInt() > 0);
}

// Ingredients show their name and their quantities in tenths divided by 10; vend tokens their value as money,
// "FreeVend Token" for value 0, with their counts.
void TestTechnicalStatistics::ingredientsAndTokens()
{
    QList<IngredientStatistics *> const ingredients = hub()->ingredientStatisticsList();
    QVERIFY(!ingredients.isEmpty());
    QQuickItem *body = openAudit(Machine::Ingredients, AuditBeverages);
    QVERIFY(body);
    for (int index = 0; index < ingredients.size(); ++index) {
        IngredientStatistics const *entry = ingredients.at(index);
        // The quantities are kept in tenths: 25 is shown as "2.5" and 30 as "3", because number
        // drops a fraction of zero. The list is put in parentheses so that the macro does not take
        // its commas as separators of arguments.
        QCOMPARE(texts(row(body, qPrintable(QStringLiteral("auditRow%1").arg(index)))),
            (QStringList { entry->stringId(), QString::number(entry->quantityVendedSinceInit() / 10.0),
                QString::number(entry->quantityVendedSinceLastReset() / 10.0) }));
    }
    // Shows that the beverages sold before have used up ingredients, so the comparisons above were
    // not made on zeros alone.
    QVERIFY(ingredients.first()->quantityVendedSinceInit() > 0);

    int const before = payment()->decimals();
    auto restore = qScopeGuard([this, before] { payment()->setDecimals(before, false); });
    // Two decimals are set so that the token of value 50 has the known text "0.50" checked at the
    // end.
    payment()->setDecimals(2, false);
    QList<VendTokenStatistics *> const tokens = hub()->vendTokenStatisticsList();
    // The events in sell bring in two kinds of token, one of value 0 and one of value 50.
    QVERIFY(tokens.size() >= 2);
    // The filter is switched on the page that is already open, so its rows must be replaced:
    // auditRow0 is now a token and no longer an ingredient.
    QVERIFY(m_pages->chooseIndex(row(body, "auditType"), Machine::VendTokens));
    QStringList names;
    for (int index = 0; index < tokens.size(); ++index) {
        VendTokenStatistics const *entry = tokens.at(index);
        QStringList const shown = texts(row(body, qPrintable(QStringLiteral("auditRow%1").arg(index))));
        QCOMPARE(shown.mid(1),
            (QStringList {
                QString::number(entry->acceptedCount()), QString::number(entry->acceptedCountSinceReset()) }));
        // Value 0 is a special case that gets a name. Shown as money it would read "0.00".
        QCOMPARE(shown.value(0),
            entry->value() == 0 ? QStringLiteral("FreeVend Token") : money(QString::number(entry->value())));
        names.append(shown.value(0));
    }
    QVERIFY(names.contains(QStringLiteral("FreeVend Token")));
    QVERIFY(names.contains(QStringLiteral("0.50")));
}

void TestTechnicalStatistics::resets_data()
{
    QTest::addColumn<QString>("button");
    // Which products' resettable counts go to 0: beverages, snacks, coffee-to-go.
    QTest::addColumn<bool>("beverages");
    QTest::addColumn<bool>("snacks");
    QTest::addColumn<bool>("coffeeToGo");

    // One product stands for each scope: beverages belong to the master machine, snacks to the
    // slave machines and cups to coffee-to-go.
    QTest::newRow("all") << "resetAll" << true << true << true;
    QTest::newRow("master") << "resetMaster" << true << false << false;
    QTest::newRow("slave") << "resetSlave" << false << true << false;
    QTest::newRow("coffee-to-go") << "resetCoffeeToGo" << false << false << true;
}

// Each button clears its scope's counts since the last reset at once, as the statistics table shows, keeps the
// totals since initialisation and the other scopes, and tells the result; the audit shows the reset.
void TestTechnicalStatistics::resets()
{
    QFETCH(QString, button);
    QFETCH(bool, beverages);
    QFETCH(bool, snacks);
    QFETCH(bool, coffeeToGo);

    // The slave and coffee-to-go buttons are offered only while these settings are on, so they are
    // switched on before the page opens.
    configuration()->slaveMachinesSettings()->setEnabled(true);
    configuration()->coffeeToGoSettings()->setEnabled(true);
    auto disable = qScopeGuard([this] {
        configuration()->slaveMachinesSettings()->setEnabled(false);
        configuration()->coffeeToGoSettings()->setEnabled(false);
    });
    // The row before this one may have set the resettable counts to 0. New vends make them
    // positive again, so that a reset can be seen.
    sell();
    Product *beverage = configuration()->availableBeverageList().at(1);
    Product *snack = configuration()->availableSnackList().first();
    Product *cup = configuration()->availableCoffeeToGoList().first();
    // Pairs each product with whether this button must clear it. The same list then checks both
    // the cleared scopes and the untouched ones.
    QList<QPair<Product *, bool>> const scopes { { beverage, beverages }, { snack, snacks }, { cup, coffeeToGo } };
    QHash<Product *, QString> before;
    for (auto const &scope : scopes) {
        before.insert(scope.first, counted(scope.first));
        // A count that is 0 before the reset would prove nothing, so a text starting with "0|"
        // ends the case here.
        QVERIFY2(!before.value(scope.first).startsWith(QLatin1String("0|")), qPrintable(before.value(scope.first)));
    }

    QQuickItem *body = open(MenuItem::ActionResetStatistics);
    QVERIFY(body);
    QVERIFY(press(body, qPrintable(button)));
    // The toast marks the end of the reset, so the table is read only after it.
    QVERIFY(toasted(QStringLiteral("Reset successful")));
    for (auto const &scope : scopes) {
        // Takes what follows the first bar. Counts of "3|5" before the reset must read "0|5"
        // afterwards if the scope is cleared, and "3|5" if it is not.
        QString const total = before.value(scope.first).section(QLatin1Char('|'), 1);
        QCOMPARE(counted(scope.first), scope.second ? QStringLiteral("0|") + total : before.value(scope.first));
    }
    body = openAudit(Machine::Sales, AuditBeverages);
    // Row 1 is the second beverage, the one counted above, and index 2 its count since the last
    // reset. For a button that leaves beverages alone, the product's own value is expected.
    QCOMPARE(texts(row(body, "auditRow1")).value(2), beverages ? QStringLiteral("0") : beverage->evadtsValue("PA203"));
    QVERIFY(beverage->evadtsValue(QStringLiteral("PA201")).toInt() > 0);
}

// A reset the statistics database refuses is told, and nothing is cleared.
void TestTechnicalStatistics::resetFailure()
{
    // The vends and the first count come before the trigger is created, since the trigger refuses
    // updates of that table from any source.
    sell();
    Product *beverage = configuration()->availableBeverageList().at(1);
    QString const before = counted(beverage);
    QSqlQuery query(machine()->machineDatabase()->db());
    // The trigger aborts each update of the table, so the reset fails inside the database without
    // any change to the program. It shows that the error reaches the page.
    QVERIFY2(query.exec(QStringLiteral("CREATE TRIGGER refuseReset BEFORE UPDATE ON Evadts_Beverages BEGIN "
                                       "SELECT RAISE(ABORT, 'refused'); END")),
        qPrintable(query.lastError().text()));
    // The trigger is dropped however the case ends. If it stayed, later cases could neither reset
    // nor update these counts.
    auto drop = qScopeGuard(
        [this] { QSqlQuery(machine()->machineDatabase()->db()).exec(QStringLiteral("DROP TRIGGER refuseReset")); });
    QQuickItem *body = open(MenuItem::ActionResetStatistics);
    QVERIFY(body);
    QVERIFY(press(body, "resetMaster"));
    QVERIFY(toasted(QStringLiteral("Failed to reset")));
    QCOMPARE(counted(beverage), before);
}

// The slave machines' and coffee-to-go resets are offered only while those are enabled.
void TestTechnicalStatistics::resetButtonsShown()
{
    // All four combinations are tried, so that a button tied to the wrong setting is noticed. The
    // page is opened again for each of them, after the settings have changed.
    for (bool slaves : { false, true }) {
        for (bool coffeeToGo : { false, true }) {
            configuration()->slaveMachinesSettings()->setEnabled(slaves);
            configuration()->coffeeToGoSettings()->setEnabled(coffeeToGo);
            QQuickItem *body = open(MenuItem::ActionResetStatistics);
            QVERIFY(body);
            QVERIFY(RootWindowFixture::isShown(row(body, "resetAll")));
            QVERIFY(RootWindowFixture::isShown(row(body, "resetMaster")));
            QCOMPARE(RootWindowFixture::isShown(row(body, "resetSlave")), slaves);
            QCOMPARE(RootWindowFixture::isShown(row(body, "resetCoffeeToGo")), coffeeToGo);
        }
    }
    configuration()->slaveMachinesSettings()->setEnabled(false);
    configuration()->coffeeToGoSettings()->setEnabled(false);
    // The labels are read as properties, which works for hidden buttons too. Both settings are off
    // again at this point, so two of the four are not shown.
    QQuickItem *body = m_pages->body(MenuItem::ActionResetStatistics);
    QCOMPARE(text(row(body, "resetAll")), QStringLiteral("Reset All"));
    QCOMPARE(text(row(body, "resetMaster")), QStringLiteral("Reset Master"));
    QCOMPARE(text(row(body, "resetSlave")), QStringLiteral("Reset Slave S&F"));
    QCOMPARE(text(row(body, "resetCoffeeToGo")), QStringLiteral("Reset CoffeeToGo"));
}

// The reset mode is chosen among the offered ones and stored by Save; Discard returns to the stored one.
void TestTechnicalStatistics::resetModeSave()
{
    EvadtsCustomizationSettings *settings = configuration()->evadtsCustomizationSettings();
    // Save writes the mode to the database, so putting back the object alone would not be enough:
    // the guard stores the automatic mode as well.
    auto restore = qScopeGuard([this, settings] {
        settings->setEvadtsResetMode(EvadtsCustomizationSettings::AutoResetMode);
        QVERIFY(configuration()->saveEvadtsCustomizationSettings());
    });
    settings->setEvadtsResetMode(EvadtsCustomizationSettings::AutoResetMode);
    QQuickItem *body = open(MenuItem::ActionResetStatistics);
    QVERIFY(body);
    QQuickItem *mode = row(body, "resetMode");
    QCOMPARE(texts(mode).value(0), QStringLiteral("Reset mode"));
    QCOMPARE(row(mode, "rowComboBox")->property("currentValue").toString(), QStringLiteral("Auto mode"));
    QCOMPARE(row(mode, "rowComboBox")->property("count").toInt(), 2);
    // The mode's enum value is used as the index of the entry, so the two choices must stay in the
    // order of the enum.
    QVERIFY(m_pages->chooseIndex(mode, EvadtsCustomizationSettings::SaveMode));
    QVERIFY(body->property("modified").toBool());
    // Choosing changes only the page. The settings object keeps the old mode until Save.
    QCOMPARE(settings->evadtsResetMode(), EvadtsCustomizationSettings::AutoResetMode);
    m_pages->save(body);
    QVERIFY(toasted(QStringLiteral("Save successful")));
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(settings->evadtsResetMode(), EvadtsCustomizationSettings::SaveMode);
    QString const module = m_pages->stored(
        QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%evadtsCustomization' AND "
                       "id_configuration = %1;")
            .arg(configuration()->id()));
    // Reads the stored text and not the settings object, because the object could hold the new
    // mode without it having been written. The mode is stored as a number.
    QVERIFY2(module.contains(QLatin1String("\"ResetMode\":1")), qPrintable(module));

    // Chooses the other mode without saving, so Discard has to return to the mode saved above and
    // not to the one the page was first opened with.
    QVERIFY(m_pages->chooseIndex(mode, EvadtsCustomizationSettings::AutoResetMode));
    emit qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionResetStatistics))->discard();
    QCOMPARE(row(mode, "rowComboBox")->property("currentValue").toString(), QStringLiteral("Save mode"));
    QVERIFY(!body->property("modified").toBool());
}

void TestTechnicalStatistics::evadtsCustomization_data()
{
    QTest::addColumn<int>("stored");

    QTest::newRow("off") << int(EvadtsCustomizationSettings::Off);
    QTest::newRow("LA cash and 4 cashless list") << int(EvadtsCustomizationSettings::Pa7ToLa1);
    // A marker and not a mode: which modes are missing depends on the model, so the case looks for
    // one at run time.
    QTest::newRow("not offered") << -1;
}

// The page shows the stored mode's entry among the offered modes, nothing for a mode this machine does not offer,
// and stores the chosen entry's mode.
void TestTechnicalStatistics::evadtsCustomization()
{
    QFETCH(int, stored);

    EvadtsCustomizationSettings *settings = configuration()->evadtsCustomizationSettings();
    QList<EvadtsCustomizationSettings::EvadtsCustomizationMode> const offered = settings->availableCustomizationModes();
    QVERIFY(offered.size() >= 2);
    EvadtsCustomizationSettings::EvadtsCustomizationMode mode
        = EvadtsCustomizationSettings::EvadtsCustomizationMode(stored);
    if (stored == -1) {
        // A mode the model settings do not offer.
        for (int candidate = EvadtsCustomizationSettings::Off;
             candidate <= EvadtsCustomizationSettings::Pa7ToLa1CashLess1_2; ++candidate) {
            if (!offered.contains(EvadtsCustomizationSettings::EvadtsCustomizationMode(candidate)))
                mode = EvadtsCustomizationSettings::EvadtsCustomizationMode(candidate);
        }
        if (int(mode) == -1)
            QSKIP("every mode is offered on this model");
    } else if (!offered.contains(mode)) {
        QSKIP("the mode is not offered on this model");
    }
    // Remembered only after the skips above, since until here nothing has been changed that would
    // need putting back.
    EvadtsCustomizationSettings::EvadtsCustomizationMode const initial = settings->customizationMode();
    auto restore = qScopeGuard([this, settings, initial] {
        settings->setCustomizationMode(initial);
        QVERIFY(configuration()->saveEvadtsCustomizationSettings());
    });
    settings->setCustomizationMode(mode);

    QQuickItem *body = open(MenuItem::ActionEvadtsCustomization);
    QVERIFY(body);
    QQuickItem *combo = row(body, "customizationMode");
    // A mode that is not offered has no entry. A negative index means that the choice must show an
    // empty value.
    int const index = settings->customizationIndexFromMode(mode);
    QCOMPARE(texts(combo).value(0), QStringLiteral("EVADTS fields customization"));
    QCOMPARE(row(combo, "rowComboBox")->property("currentValue").toString(),
        index >= 0 ? settings->customizationModeModelStrings().at(index) : QString());
    QCOMPARE(row(combo, "rowComboBox")->property("count").toInt(), offered.size());
    QVERIFY(!body->property("modified").toBool());

    // Another offered entry is stored by its mode.
    int const chosen = index == offered.size() - 1 ? 0 : offered.size() - 1;
    QVERIFY(m_pages->chooseIndex(combo, chosen));
    QVERIFY(body->property("modified").toBool());
    m_pages->save(body);
    QVERIFY(toasted(QStringLiteral("Save successful")));
    // The entry's position is turned into a mode through the offered list. Position and enum value
    // may differ when the model leaves out modes in between.
    QCOMPARE(settings->customizationMode(), offered.at(chosen));
    QString const module = m_pages->stored(
        QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%evadtsCustomization' AND "
                       "id_configuration = %1;")
            .arg(configuration()->id()));
    QVERIFY2(
        module.contains(QStringLiteral("\"CustomizationMode\":%1").arg(int(offered.at(chosen)))), qPrintable(module));
}

// Gives the products in the order of the item-number rows, so index 2 here belongs to itemNumber2.
// The different list types are copied into one list of the common base, which lets the cases treat
// the types alike.
QList<Product *> TestTechnicalStatistics::orderedProducts(int type) const
{
    QList<Product *> products;
    switch (type) {
    case NumberSnacks:
        // Sorting comes first in each branch, because the ordered list is read right after it and
        // would otherwise show the result of an earlier sorting.
        configuration()->orderAvailableSnacks();
        for (Snack *snack : configuration()->orderedAvailableSnackList())
            products.append(snack);
        break;
    case NumberCoffeeToGo:
        configuration()->orderAvailableCoffeeToGoProducts();
        for (CoffeeToGoProduct *product : configuration()->orderedAvailableCoffeeToGoList())
            products.append(product);
        break;
    case NumberSpecial:
        configuration()->orderAvailableSpecialProducts();
        for (SpecialProduct *product : configuration()->orderedAvailableSpecialProductList())
            products.append(product);
        break;
    case NumberPromotions:
        configuration()->orderAvailablePromotions();
        for (Promotion *promotion : configuration()->orderedAvailablePromotionList())
            products.append(promotion);
        break;
    default:
        configuration()->orderAvailableBeverages();
        for (Beverage *beverage : configuration()->orderedAvailableBeverageList())
            products.append(beverage);
        break;
    }
    return products;
}

QQuickItem *TestTechnicalStatistics::openItemNumbers(int type)
{
    // Numbers left over from an earlier case are given up before the page opens. The first type is
    // the one the page starts with, so only the others are chosen.
    QQuickItem *body = openAfterDiscard(MenuItem::ActionBeverageItemNumber);
    if (!body || (type != NumberBeverages && !m_pages->chooseIndex(row(body, "productsType"), type)))
        return nullptr;
    m_root->waitForFrame();
    return body;
}

QString TestTechnicalStatistics::storedItemNumber(Product const *product)
{
    // The same link table holds the numbers of all five product types, found by the product's id
    // within the current configuration. Reading it shows what was really saved, apart from the
    // number held in the product.
    return m_pages->stored(QStringLiteral("SELECT item_number FROM Configuration_link_Beverage_link_Recipe WHERE "
                                          "id_configuration = %1 AND id_product = %2;")
                               .arg(configuration()->id())
                               .arg(product->dbId()));
}

void TestTechnicalStatistics::itemNumberRanges_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("offset");

    // The offset keeps the types apart: beverages use 1 to 99, coffee-to-go 401 to 499. The value
    // for snacks holds for the first slave machine only.
    QTest::newRow("beverages") << int(NumberBeverages) << 0;
    QTest::newRow("snacks of the first slave") << int(NumberSnacks) << 100;
    QTest::newRow("coffee-to-go") << int(NumberCoffeeToGo) << 400;
    QTest::newRow("special products") << int(NumberSpecial) << 500;
    QTest::newRow("promotions") << int(NumberPromotions) << 300;
}

// One row per product of the type's ordered list, "<name> number", within offset + 1 to offset + 99.
void TestTechnicalStatistics::itemNumberRanges()
{
    QFETCH(int, type);
    QFETCH(int, offset);

    // Every snack on the first slave machine.
    QList<QPair<Snack *, MultiMachines::BaseSlaveMachine::SlaveMachinesNumber>> slaves;
    // All snacks are moved to the first slave machine, because a snack on the second one has the
    // offset 200 and would not fit the single offset of the data row.
    for (Snack *snack : configuration()->snacks()) {
        slaves.append({ snack, snack->slaveMachineNumber() });
        snack->setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
    }
    auto restore = qScopeGuard([&slaves] {
        for (auto const &slave : slaves)
            slave.first->setSlaveMachineNumber(slave.second);
    });
    QQuickItem *body = openItemNumbers(type);
    QVERIFY(body);
    QList<Product *> const products = orderedProducts(type);
    QVERIFY(!products.isEmpty());
    for (int index = 0; index < products.size(); ++index) {
        QQuickItem *number = row(body, qPrintable(QStringLiteral("itemNumber%1").arg(index)));
        QVERIFY(number);
        QCOMPARE(text(row(number, "rowLabel")), products.at(index)->name() + QStringLiteral(" number"));
        QCOMPARE(products.at(index)->itemNumberOffset(), offset);
        QCOMPARE(number->property("min").toInt(), offset + 1);
        QCOMPARE(number->property("max").toInt(), offset + 99);
        // The rows start with the product's present number, which also means that opening the page
        // must not mark it as modified.
        QCOMPARE(number->property("value").toInt(), products.at(index)->itemNumber());
        QVERIFY(!RootWindowFixture::isShown(row(number, "rowDescription")));
    }
    // The name one past the last index finds nothing, so the page has no more rows than the list
    // has products.
    QVERIFY(!row(body, qPrintable(QStringLiteral("itemNumber%1").arg(products.size()))));
    QVERIFY(!body->property("modified").toBool());
    QVERIFY(row(body, "reorder")->isEnabled());
}

// A product without an item-number range is told and held at -1.
void TestTechnicalStatistics::itemNumberTypeNotHandled()
{
    QList<AbstractUpsellingItem *> const upsellings = configuration()->upsellings();
    QVERIFY(!upsellings.isEmpty());
    // An offset of -1 means that the product has no range. The case depends on it, so it is
    // checked before the page is involved.
    QCOMPARE(upsellings.first()->itemNumberOffset(), -1);
    QQuickItem *body = openItemNumbers(NumberBeverages);
    QVERIFY(body);
    // The page's type choice has no entry for such products, so the list is written into the
    // page's property directly. The product is passed as a plain object pointer in a variant list.
    QVERIFY(QQmlProperty::write(body, QStringLiteral("products"),
        QVariant::fromValue(QVariantList { QVariant::fromValue<QObject *>(upsellings.first()) })));
    m_root->waitForFrame();
    QQuickItem *number = row(body, "itemNumber0");
    QVERIFY(number);
    QCOMPARE(text(row(number, "rowDescription")), QStringLiteral("Selected Product Type not handled"));
    QVERIFY(RootWindowFixture::isShown(row(number, "rowDescription")));
    QCOMPARE(number->property("min").toInt(), -1);
    QCOMPARE(number->property("max").toInt(), -1);
    // Reorder leaves it without a number.
    QVERIFY(press(body, "reorder"));
    // Reorder must pass over the product: its candidate stays equal to its number, so nothing
    // counts as changed.
    QCOMPARE(upsellings.first()->candidateItemNumber(), upsellings.first()->itemNumber());
    QVERIFY(!body->property("modified").toBool());
}

// Reorder numbers the list from 1 in its order; a changed number marks the page modified and disables Reorder;
// Discard returns every candidate to the stored number.
void TestTechnicalStatistics::itemNumberReorder()
{
    QList<Product *> const products = orderedProducts(NumberBeverages);
    QVERIFY(products.size() >= 2);
    // Gives numbers that fall along the list, such as 13, 12 and 11 for three products, so that
    // Reorder has to change them. They are set on the products only and not saved.
    for (int index = 0; index < products.size(); ++index)
        products.at(index)->setItemNumber(products.size() - index + 10);
    QQuickItem *body = openItemNumbers(NumberBeverages);
    QVERIFY(body);
    QVERIFY(press(body, "reorder"));
    // Both sides are compared: the candidate kept in the product and the number the row displays.
    for (int index = 0; index < products.size(); ++index) {
        QCOMPARE(products.at(index)->candidateItemNumber(), index + 1);
        QCOMPARE(
            row(body, qPrintable(QStringLiteral("itemNumber%1").arg(index)))->property("value").toInt(), index + 1);
    }
    QVERIFY(body->property("modified").toBool());
    QVERIFY(!row(body, "reorder")->isEnabled());

    // Discard must restore the falling numbers set above, which are the products' item numbers,
    // and not leave those that Reorder proposed.
    emit qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionBeverageItemNumber))->discard();
    m_root->waitForFrame();
    QVERIFY(!body->property("modified").toBool());
    for (int index = 0; index < products.size(); ++index) {
        QCOMPARE(products.at(index)->candidateItemNumber(), products.at(index)->itemNumber());
        QCOMPARE(row(body, qPrintable(QStringLiteral("itemNumber%1").arg(index)))->property("value").toInt(),
            products.at(index)->itemNumber());
    }
    // A number entered on the keypad is the product's candidate.
    QVERIFY(m_pages->pickOnKeypad(row(body, "itemNumber0"), 42));
    // The entered number is held as a candidate only. The product's own number changes on Save.
    QCOMPARE(products.first()->candidateItemNumber(), 42);
    QVERIFY(body->property("modified").toBool());
    QVERIFY(!row(body, "reorder")->isEnabled());
}

// Snacks of the two slave machines are numbered apart: both from offset + 1.
void TestTechnicalStatistics::itemNumberSnacksPerSlave()
{
    QList<Product *> const snacks = orderedProducts(NumberSnacks);
    QVERIFY(snacks.size() >= 3);
    // The second snack goes to the other slave machine, between two of the first. A single running
    // count would be noticed, as the third snack would then not get 102.
    QList<MultiMachines::BaseSlaveMachine::SlaveMachinesNumber> const slaves {
        MultiMachines::BaseSlaveMachine::FirstSlaveMachine, MultiMachines::BaseSlaveMachine::SecondSlaveMachine,
        MultiMachines::BaseSlaveMachine::FirstSlaveMachine
    };
    QList<MultiMachines::BaseSlaveMachine::SlaveMachinesNumber> before;
    for (int index = 0; index < snacks.size(); ++index) {
        auto *snack = qobject_cast<Snack *>(snacks.at(index));
        before.append(snack->slaveMachineNumber());
        // Snacks beyond the third also go to the first slave machine, through the default given to
        // value.
        snack->setSlaveMachineNumber(slaves.value(index, MultiMachines::BaseSlaveMachine::FirstSlaveMachine));
    }
    auto restore = qScopeGuard([&snacks, &before] {
        for (int index = 0; index < snacks.size(); ++index)
            qobject_cast<Snack *>(snacks.at(index))->setSlaveMachineNumber(before.at(index));
    });
    QQuickItem *body = openItemNumbers(NumberSnacks);
    QVERIFY(body);
    QCOMPARE(row(body, "itemNumber1")->property("min").toInt(), 201);
    QCOMPARE(row(body, "itemNumber1")->property("max").toInt(), 299);
    QVERIFY(press(body, "reorder"));
    // Each slave machine has its own count: the first and third snack get 101 and 102, the second
    // gets 201 although it stands between them.
    QCOMPARE(snacks.at(0)->candidateItemNumber(), 101);
    QCOMPARE(snacks.at(1)->candidateItemNumber(), 201);
    QCOMPARE(snacks.at(2)->candidateItemNumber(), 102);
    // The proposed numbers are dropped so that no modified page is left for the next case.
    emit qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionBeverageItemNumber))->discard();
}

// Two products with the same number cannot be saved, and the page names the second; two without a number (-1) are
// saved.
void TestTechnicalStatistics::itemNumberDuplicates()
{
    QList<Product *> const products = orderedProducts(NumberBeverages);
    QVERIFY(products.size() >= 3);
    QList<int> before;
    for (Product *product : products)
        before.append(product->itemNumber());
    // This case saves to the database, so each product is put back and saved again. The save
    // stands on the left of the logical and, so it is carried out even after an earlier one has
    // failed.
    auto restore = qScopeGuard([this, &products, &before] {
        bool restored = true;
        for (int index = 0; index < products.size(); ++index) {
            products.at(index)->setItemNumber(before.at(index));
            restored = configuration()->saveBeverage(qobject_cast<Beverage *>(products.at(index))) && restored;
        }
        QVERIFY(restored);
    });
    QQuickItem *body = openItemNumbers(NumberBeverages);
    QVERIFY(body);
    // The products at index 0 and 2 get the same number. They are not neighbours in the list, so a
    // comparison of adjacent rows only would miss them.
    QVERIFY(m_pages->pickOnKeypad(row(body, "itemNumber0"), 5));
    QVERIFY(m_pages->pickOnKeypad(row(body, "itemNumber2"), 5));
    // Taken before the attempt to save, to show that the refusal left the stored number as it was.
    QString const stored = storedItemNumber(products.at(2));
    m_pages->save(body);
    QVERIFY(toasted(products.at(2)->name() + QStringLiteral(" has a duplicate item number, cannot save")));
    // A refused save must not be done in part: neither product takes over the number, and the page
    // stays modified so that the user can correct it.
    QCOMPARE(products.at(0)->itemNumber(), before.at(0));
    QCOMPARE(products.at(2)->itemNumber(), before.at(2));
    QCOMPARE(storedItemNumber(products.at(2)), stored);
    QVERIFY(body->property("modified").toBool());

    emit qobject_cast<MenuPage *>(m_pages->entry(MenuItem::ActionBeverageItemNumber))->discard();
    QVERIFY(!body->property("modified").toBool());

    // Two products without a number (-1) are no duplicates: the third one's change is saved.
    products.at(0)->setItemNumber(-1);
    products.at(2)->setItemNumber(-1);
    body = openItemNumbers(NumberBeverages);
    QVERIFY(body);
    QCOMPARE(products.at(0)->candidateItemNumber(), -1);
    QCOMPARE(products.at(2)->candidateItemNumber(), -1);
    QVERIFY(m_pages->pickOnKeypad(row(body, "itemNumber1"), 9));
    m_pages->save(body);
    QVERIFY(toasted(QStringLiteral("Save successful")));
    // Only the product in the middle gets a new number; the two at -1 must keep it in spite of
    // being equal.
    QCOMPARE(products.at(1)->itemNumber(), 9);
    QCOMPARE(storedItemNumber(products.at(1)), QStringLiteral("9"));
    QCOMPARE(products.at(0)->itemNumber(), -1);
    QCOMPARE(products.at(2)->itemNumber(), -1);
    QVERIFY(!body->property("modified").toBool());
}

void TestTechnicalStatistics::itemNumberSave_data()
{
    QTest::addColumn<int>("type");

    QTest::newRow("beverages") << int(NumberBeverages);
    QTest::newRow("snacks") << int(NumberSnacks);
    QTest::newRow("coffee-to-go") << int(NumberCoffeeToGo);
    QTest::newRow("special products") << int(NumberSpecial);
    QTest::newRow("promotions") << int(NumberPromotions);
}

// Save stores the changed product's number by its type's save, leaves the others and reloads the list.
void TestTechnicalStatistics::itemNumberSave()
{
    QFETCH(int, type);

    QList<Product *> const products = orderedProducts(type);
    QVERIFY(!products.isEmpty());
    // The last row is changed, so that the first can serve as proof that the other products are
    // left alone.
    Product *changed = products.last();
    // Within the product's range.
    int const number = changed->itemNumberOffset() + 77;
    int const before = changed->itemNumber();
    // With a single product there is no other to compare, so this stays empty and the check below
    // is left out.
    QString const othersBefore = products.size() > 1 ? storedItemNumber(products.first()) : QString();
    QQuickItem *body = openItemNumbers(type);
    QVERIFY(body);
    QVERIFY(
        m_pages->pickOnKeypad(row(body, qPrintable(QStringLiteral("itemNumber%1").arg(products.size() - 1))), number));
    m_pages->save(body);
    QVERIFY(toasted(QStringLiteral("Save successful")));
    QCOMPARE(changed->itemNumber(), number);
    QCOMPARE(storedItemNumber(changed), QString::number(number));
    if (products.size() > 1)
        QCOMPARE(storedItemNumber(products.first()), othersBefore);
    QVERIFY(!body->property("modified").toBool());
    // Saving reloads the list, so the row is looked up again by name instead of using an item
    // found before.
    QCOMPARE(row(body, qPrintable(QStringLiteral("itemNumber%1").arg(products.size() - 1)))->property("value").toInt(),
        number);

    // Back to the number it had, through the page.
    if (before >= changed->itemNumberOffset() + 1 && before <= changed->itemNumberOffset() + 99) {
        QVERIFY(m_pages->pickOnKeypad(
            row(body, qPrintable(QStringLiteral("itemNumber%1").arg(products.size() - 1))), before));
        m_pages->save(body);
        QVERIFY(toasted(QStringLiteral("Save successful")));
        QCOMPARE(storedItemNumber(changed), QString::number(before));
    }
}

// Supplies the program's main function for this class. The moc file is included after it because a
// class with Q_OBJECT that is defined in a source file needs its generated code in the same unit.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalStatistics)

#include "tst_technicalstatistics.moc"
