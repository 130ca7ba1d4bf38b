/*
 * Drives the editor's technical pages in a real root window and judges them by toast text, editor
 * model state and SQL read back from the group file. One window and one page host are built in
 * initTestCase() and shared by the cases, so the stored data carries over from case to case. A
 * case opens a page through open(), openEdition() or openNew(), acts through tap(), choose(),
 * answer() and typeOnKeyboard(), then emits page signals such as save or discard. init() puts
 * door, boiler and cup sensor in a neutral state beforehand, and cleanup() closes dialogs, drops
 * pending edits and fails on collected warnings. Later cases delete products that earlier ones
 * look up by name, so the declaration order matters.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"

#include "BeveragesEditor.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "cupsensor/AbstractCupSensor.h"
#include "datamodels/ListModel.h"
#include "guienvironment/GuiEnvironment.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Promotion.h"
#include "product/SpecialProduct.h"
#include "product/SyrupUpsellingItem.h"
#include "quickselection/QuickSelectionManager.h"
#include "settings/GuiSettings.h"

#include "machine/cups/Cup.h"
#include "machine/cups/CupUnit.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// The pages of this test.
int const Pages[] = { MenuItem::ActionSettingsSpecialProductsDisplayedItem,
    MenuItem::ActionSettingsSpecialProductsAvailableItem, MenuItem::ActionPromotionsDisplayedMenu,
    MenuItem::ActionPromotionsAvailableMenu, MenuItem::ActionUpsellingAvailable, MenuItem::ActionUpsellingUnavailable };

// Null counts as not shown, so a negated check such as !shown(row(...)) also passes when the page
// has no item of that name.
bool shown(QQuickItem const *item) { return item && RootWindowFixture::isShown(item); }

// The rows of the page's list, in the list's order (the view reuses its delegates: only its count are rows).
QList<QQuickItem *> listRows(QQuickItem *body)
{
    // A null entry is kept when no delegate has the name productRow_r, so position r in the result
    // still stands for row r. Callers have to test each entry before using it.
    QList<QQuickItem *> rows;
    // Without a list view the count falls back to 0 and the result is an empty list rather than a
    // failure.
    QQuickItem *view = TechnicalPagesHost::row(body, "productListView");
    int const count = view ? view->property("count").toInt() : 0;
    for (int r = 0; r < count; ++r)
        rows << RootWindowFixture::itemIn(body, QStringLiteral("productRow_%1").arg(r));
    return rows;
}

// The placeholder for a missing delegate keeps the list as long as the view's count, so a
// comparison reports which position had no row instead of silently shortening the list.
QStringList rowNames(QQuickItem *body)
{
    QStringList names;
    for (QQuickItem *row : listRows(body))
        names << (row ? row->property("labelText").toString() : QStringLiteral("<no row>"));
    return names;
}

} // namespace

// The special product, promotion and upselling pages of the product editor in the program's root window, over
// the editor pages' group: their lists, the forms with their checks and saves, the test dispensing of a special
// product and the upselling creation and removal. Saves are judged on the group file.
class TestTechnicalPromotionPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by name: the first two once around the whole run, init() and
    // cleanup() around each data row of each case.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs the cases in this order, and they share one group file. lists() needs the
    // untouched fixture, the special product cases must come before
    // newSpecialProductOnlyWhileNone() empties that list, and upsellingCreation() counts three
    // stored items before upsellingDeletion() removes one.
    void lists_data();
    void lists();
    void specialProductRowsOffered();
    void specialProductSave_data();
    void specialProductSave();
    void specialProductTestRefusals_data();
    void specialProductTestRefusals();
    void specialProductTest();
    void promotionPickers();
    void promotionSaveRefusals_data();
    void promotionSaveRefusals();
    void promotionSaveAndDelete();
    void upsellingCreation_data();
    void upsellingCreation();
    void promotionSaveAs_data();
    void promotionSaveAs();
    void newSpecialProductOnlyWhileNone();
    void syrupUpsellingSave();
    void upsellingDeletion();
    void upsellingRemovalOverCodesLimit_data();
    void upsellingRemovalOverCodesLimit();

private:
    // The accessors ask the root window's objects on each call, so they may be used only between
    // initTestCase() and cleanupTestCase(), while m_root is set.
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Machine *machine() const { return m_root->machine(); }
    AbstractCupSensor *cupSensor() const;
    // Gives null when the action has no entry or its entry is not a MenuPage. cleanup() relies on
    // this to skip pages that no case has opened.
    MenuPage *page(int action) const { return qobject_cast<MenuPage *>(m_pages->entry(action)); }
    QQuickItem *row(QQuickItem *body, char const *name) const { return TechnicalPagesHost::row(body, name); }
    QQuickItem *dialog(char const *name) const { return m_root->item(QString::fromLatin1(name)); }
    // The list row showing that name.
    QQuickItem *productRow(QQuickItem *body, QString const &name) const;
    // Taps a button of a list row.
    bool tapRowButton(QQuickItem *body, QString const &name, char const *button);
    // Taps an item (or its child of that name) once it stands in the window.
    bool tap(QQuickItem *item, char const *child = nullptr);
    // Chooses an entry of the shared list dialog, confirms or rejects the shared question.
    bool choose(QString const &label);
    // What the two buttons mean depends on the question: for a new upselling item, confirm picks
    // coffee to go and reject picks syrup.
    bool answer(bool confirm);
    // Enters a text on the shared keyboard opened on a field.
    void typeOnKeyboard(QString const &text);
    // Opens a page's form on a new product through its list's "New" row.
    QQuickItem *openNew(int action);
    // Opens the page as the frame shows it: alone among the pages of this test.
    QQuickItem *open(int action);
    // Opens the page and the form of the product of that name through its row's edit button; null when it failed.
    QQuickItem *openEdition(int action, QString const &name);

    // The page host is built over *m_root, so it is declared second: members are destroyed in
    // reverse order, and the host goes before the window it works on.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

// Prepares the group through extra SQL, starts the window, then loads the pages, stopping at the
// first step that fails. The settings are changed between start and page load so that the pages
// come up with them already in force.
void TestTechnicalPromotionPages::initTestCase()
{
    RootWindowOptions options;
    // The statements build on each other: the later ones find the inserted offset row through
    // MAX(id_product_offset), so they have to follow the insert, and no other offset row may be
    // inserted in between.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        // The special products dispense just a cup, from the first turret.
        group.statements << QStringLiteral("UPDATE Product SET data = json_set(data, "
                                           "'$.specialProduct.specialproduct_type', 0, "
                                           "'$.specialProduct.specialproduct_cup_drop_from_turret', 1) WHERE type = 3");
        // The last canister of the first configuration holds a syrup.
        group.statements << QStringLiteral(
            "UPDATE Canister SET canister_group = 3, logical_id = 22 WHERE id_canister = "
            "(SELECT MAX(c.id_canister) FROM Canister c JOIN Physical_Machine m ON "
            "m.id_physical_machine = c.id_physical_machine WHERE m.id_configuration = %1)")
                                .arg(ConfigurationGroupFixture::FirstConfigurationId);
        // A second beverage of the first configuration holds the last quick-selection codes before the limit: it
        // offers an upselling item that the first beverage with codes does not, so that removing either item
        // overflows the codes on its own.
        QString const withCodes = QStringLiteral("SELECT id_product FROM QuickSelection_ProductOffset WHERE "
                                                 "id_configuration = %1")
                                      .arg(ConfigurationGroupFixture::FirstConfigurationId);
        // Picks one beverage that has no offset row yet and offers an upselling item the beverages
        // with codes do not offer. Chained arg() calls fill the lowest marker left, so the values
        // come in the order %1 to %5, and withCodes has its own %1 filled beforehand. The offset
        // of MAX_CODES_COUNT - 2 leaves room for exactly the two steps added below, and state 1
        // passes the "state != 0" test used later for active codes.
        group.statements << QStringLiteral(
            "INSERT INTO QuickSelection_ProductOffset (id_product, id_configuration, offset, state) SELECT "
            "l.id_product, l.id_configuration, %2, 1 FROM Configuration_link_Beverage_link_Upselling l JOIN Product p "
            "ON p.id_product = l.id_product AND p.type = %3 WHERE l.id_configuration = %1 AND l.id_product NOT IN "
            "(%4) AND l.id_upselling_list IN (SELECT id_product FROM Product WHERE type = %5) AND "
            "l.id_upselling_list NOT IN (SELECT id_upselling_list FROM Configuration_link_Beverage_link_Upselling "
            "WHERE id_configuration = %1 AND id_product IN (%4)) ORDER BY l.id_product LIMIT 1")
                                .arg(ConfigurationGroupFixture::FirstConfigurationId)
                                .arg(quickselection::QuickSelectionManager::MAX_CODES_COUNT - 2)
                                .arg(int(Product::BeverageType))
                                .arg(withCodes)
                                .arg(int(Product::UpsellingType));
        // In its first upselling slot, as the first one.
        group.statements << QStringLiteral(
            "UPDATE Configuration_link_Beverage_link_Upselling SET pos_upselling_list = '0' WHERE "
            "id_configuration = %1 AND id_product = (SELECT id_product FROM QuickSelection_ProductOffset WHERE "
            "id_product_offset = (SELECT MAX(id_product_offset) FROM QuickSelection_ProductOffset))")
                                .arg(ConfigurationGroupFixture::FirstConfigurationId);
        // Its codes follow its upselling slot (two steps: with or without the item).
        group.statements << QStringLiteral(
            "INSERT INTO QuickSelection_ProductCustomization (id_product_offset, category, type, steps_count, "
            "upselling_pos, upselling_id) SELECT o.id_product_offset, 1, 0, 2, 0, l.id_upselling_list FROM "
            "QuickSelection_ProductOffset o JOIN Configuration_link_Beverage_link_Upselling l ON l.id_product = "
            "o.id_product AND l.id_configuration = o.id_configuration WHERE o.id_product_offset = (SELECT "
            "MAX(id_product_offset) FROM QuickSelection_ProductOffset)");
    };
    // The options are complete at this point, with the group function set, because the fixture
    // takes them at construction.
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // Comes after a successful start() and before any page is loaded, so no page is built under
    // the other setting.
    m_root->environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    EditorPagesGroup::switchSupportsOn(*m_root->settings());
    QVERIFY(editor());
    editor()->setVisible(true);
    // The products arrive while the event loop runs, so this polls instead of checking once. Pages
    // loaded earlier would start on lists that are still filling.
    QTRY_VERIFY(editor()->productsAndRecipesLoaded());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    // The message joins the host's error with the collected window warnings, since a page that
    // fails to load may explain itself in either place.
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error() + m_root->warnings().text()));
    // Gives the cases a warning-free start: cleanup() checks the same collection, and a warning
    // from loading would otherwise be charged to the first case.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalPromotionPages::cleanupTestCase()
{
    // The host refers to the root window, so it is released first.
    m_pages.reset();
    m_root.reset();
}

// Sets the state in which a test dispensing is accepted: door closed, boiler filled, no cup,
// carrier at home. specialProductTestRefusals() also calls it by hand to undo the one condition it
// has broken.
void TestTechnicalPromotionPages::init()
{
    machine()->setDoorOpened(false);
    machine()->setIsBoilerFilled(true);
    if (AbstractCupSensor *sensor = cupSensor()) {
        // A raw value of 200 reads as no cup here, while the refusal case sends 10 to make a cup
        // appear.
        sensor->onRawValueChangedFromProtocol(200);
        sensor->setIsCupCarrierPositionHome(true);
    }
}

// Runs after a failed case as well, so it assumes nothing about where the case stopped and brings
// dialogs and pages back to a known state.
void TestTechnicalPromotionPages::cleanup()
{
    // These dialogs are shared by the pages. One left open by a failed case would lie over the
    // next page and answer the next case's waits with stale content.
    for (char const *name : { "globalConfirmDialog", "globalKeyboard", "globalKeypad", "globalStringListDialog" })
        dialog(name)->setVisible(false);
    // A case that stopped half way leaves its page in the list, without a modified product.
    for (int action : Pages) {
        // Null for an action without an entry. A page that exists but is not loaded has no form or
        // list to reset, so both are skipped.
        MenuPage *shownPage = page(action);
        if (!shownPage || !shownPage->pageLoaded())
            continue;
        // The edit is dropped before init is called, so the page goes back to its list with no
        // modified product behind it.
        if (shownPage->pageModified())
            emit shownPage->discard();
        RootWindowFixture::call(shownPage, "init");
    }
    // Checked last, so warnings raised by the discard and by the page's init count against the
    // case too.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// The sensor is reached through the QML context of the main item, where it is a property named
// cupSensor. A missing context, an unset property or an object of another type all end in null,
// which callers check.
AbstractCupSensor *TestTechnicalPromotionPages::cupSensor() const
{
    QQmlContext *context = qmlContext(m_root->mainItem());
    return context
        ? qobject_cast<AbstractCupSensor *>(context->contextProperty(QStringLiteral("cupSensor")).value<QObject *>())
        : nullptr;
}

// Compares the whole label, case included, and returns the first match, so names have to be unique
// in the list for the result to be the intended row. Rows without a delegate are skipped.
QQuickItem *TestTechnicalPromotionPages::productRow(QQuickItem *body, QString const &name) const
{
    for (QQuickItem *item : listRows(body)) {
        if (item && item->property("labelText").toString() == name)
            return item;
    }
    return nullptr;
}

// Returns false without clicking when the target is missing or does not come into view within five
// seconds, so the caller's QVERIFY reports the line that tapped.
bool TestTechnicalPromotionPages::tap(QQuickItem *item, char const *child)
{
    QQuickItem *target = child ? RootWindowFixture::itemIn(item, QString::fromLatin1(child)) : item;
    if (!target)
        return false;
    // The form slides in; the tap waits for it to stand in the window.
    QQuickWindow *window = m_root->window();
    // The position is read again on each poll because the item may still be moving. The ranges are
    // half open: in a window 800 wide, x = 799 is inside and x = 800 is not yet.
    bool const inWindow = QTest::qWaitFor(
        [&] {
            QPointF const point = m_root->windowPoint(target);
            return shown(target) && point.x() >= 0 && point.x() < window->width() && point.y() >= 0
                && point.y() < window->height();
        },
        5000);
    // The click is attempted only after the wait has succeeded, since && stops at a false left
    // side.
    return inWindow && m_root->click(target);
}

// The row is looked up afresh by name on each call, as its index can change with filtering, saving
// or deleting. An unknown name gives false.
bool TestTechnicalPromotionPages::tapRowButton(QQuickItem *body, QString const &name, char const *button)
{
    QQuickItem *item = productRow(body, name);
    return item && tap(item, button);
}

// Turns a label into a position in the dialog's model and clicks the delegate numbered after it: a
// label at index 2 is clicked as listEntry2. Equal labels resolve to the first one.
bool TestTechnicalPromotionPages::choose(QString const &label)
{
    QQuickItem *list = dialog("globalStringListDialog");
    if (!QTest::qWaitFor([&] { return shown(list); }, 5000))
        return false;
    QStringList const labels = list->property("model").toStringList();
    int const index = labels.indexOf(label);
    // Printing the labels that were offered makes the failure readable, as the caller sees only
    // false.
    if (index < 0) {
        qWarning() << "no entry" << label << "in" << labels;
        return false;
    }
    // Gives the dialog that has just appeared a frame to place its entries before one of them is
    // clicked.
    m_root->waitForFrame();
    return m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(index)));
}

// Waits for the question itself, so callers may call it straight after the tap that raises it.
// False means that no question came within five seconds or that the click failed.
bool TestTechnicalPromotionPages::answer(bool confirm)
{
    QQuickItem *question = dialog("globalConfirmDialog");
    if (!QTest::qWaitFor([&] { return shown(question); }, 5000))
        return false;
    return m_root->click(RootWindowFixture::itemIn(
        question, confirm ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
}

// Sets the text property and calls validate instead of pressing keys. A failed check here marks
// the test as failed but returns only from this helper, so callers go on to wait for the value
// they expect in the product.
void TestTechnicalPromotionPages::typeOnKeyboard(QString const &text)
{
    QQuickItem *keyboard = dialog("globalKeyboard");
    QTRY_VERIFY(keyboard->isVisible());
    keyboard->setProperty("text", text);
    RootWindowFixture::call(keyboard, "validate");
    QTRY_VERIFY(!keyboard->isVisible());
}

// The page is opened first and the others are hidden afterwards. The returned body contains both
// the list and the form, and may be null when the page could not be opened.
QQuickItem *TestTechnicalPromotionPages::open(int action)
{
    QQuickItem *body = m_pages->open(action);
    // Pages left visible by earlier cases would share the window with this one and could take its
    // clicks.
    for (int other : Pages) {
        if (other != action && m_pages->entry(other))
            m_pages->entry(other)->setVisible(false);
    }
    // Hiding the others can move this page, so a frame passes before callers work with positions.
    m_root->waitForFrame();
    return body;
}

// Returns once the edit button has been clicked, not once the form is in place. Callers therefore
// wait for a toast or a form row before they read the form.
QQuickItem *TestTechnicalPromotionPages::openEdition(int action, QString const &name)
{
    QQuickItem *body = open(action);
    // Filling the list takes time after opening, so the row is awaited rather than looked up once.
    if (!body || !QTest::qWaitFor([&] { return productRow(body, name) != nullptr; }, 5000))
        return nullptr;
    return tapRowButton(body, name, "rowEditButton") ? body : nullptr;
}

// Only clicks the row. For upselling items that raises the question about the kind, so no new item
// exists yet when this returns.
QQuickItem *TestTechnicalPromotionPages::openNew(int action)
{
    QQuickItem *body = open(action);
    QQuickItem *button = body ? row(body, "listNewButton") : nullptr;
    if (!button || !tap(button)) {
        // Shows which step failed: no body, no button, or a button that stayed hidden because the
        // page was not in its list state.
        qWarning() << "no new row" << body << button << (button ? RootWindowFixture::isShown(button) : false)
                   << page(action)->property("currentState");
        return nullptr;
    }
    return body;
}

// Each page lists its kind through its filter, with the kind's new row and row buttons.
void TestTechnicalPromotionPages::lists_data()
{
    // An empty newLabel means that the page must not offer a new row. The last column covers the
    // duplicate and delete buttons together, because a page offers both or neither.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("newLabel");
    QTest::addColumn<bool>("duplicateAndDelete");

    // The pages list by name and lists() compares the order too, so the fixture's names are sorted
    // before they serve as the expected value.
    QStringList special = EditorPagesGroup::specialProductNames();
    special.sort();
    QStringList promotions = EditorPagesGroup::promotionNames();
    promotions.sort();
    // The syrup items have neither canister nor dose: only the coffee-to-go item is valid.
    QStringList const upsellings = EditorPagesGroup::upsellingNames();
    // Both special product pages expect the same names, and so do both promotion pages: the
    // fixture's products pass the displayed filter as well as the available one.
    QTest::newRow("displayed special products") << int(MenuItem::ActionSettingsSpecialProductsDisplayedItem)
                                                << "Displayed Special Products" << special << QString() << false;
    QTest::newRow("available special products") << int(MenuItem::ActionSettingsSpecialProductsAvailableItem)
                                                << "Available Special Products" << special << QString() << false;
    QTest::newRow("displayed promotions") << int(MenuItem::ActionPromotionsDisplayedMenu) << "Displayed promotions"
                                          << promotions << "New promotion" << true;
    QTest::newRow("available promotions") << int(MenuItem::ActionPromotionsAvailableMenu) << "Available promotions"
                                          << promotions << "New promotion" << true;
    QTest::newRow("available upsellings") << int(MenuItem::ActionUpsellingAvailable) << "Available upsellings"
                                          << QStringList { upsellings.at(2) } << "New upselling" << true;
    // The fixture's first two names stand in reverse, which is the order in which the page lists
    // them.
    QTest::newRow("unavailable upsellings")
        << int(MenuItem::ActionUpsellingUnavailable) << "Unavailable upsellings"
        << QStringList { upsellings.at(1), upsellings.at(0) } << "New upselling" << true;
}

// Compares the rows in order, checks the buttons on the first row and then narrows the list
// through the search field. It needs at least one expected name in each data row.
void TestTechnicalPromotionPages::lists()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(QString, newLabel);
    QFETCH(bool, duplicateAndDelete);

    QQuickItem *body = open(action);
    QVERIFY(body);
    QCOMPARE(page(action)->title(), title);
    // The view fills after the page is opened, so the comparison is repeated until the names match
    // or the time runs out.
    QTRY_COMPARE(rowNames(body), names);
    QQuickItem *newRow = row(body, "listNewButton");
    QCOMPARE(shown(newRow), !newLabel.isEmpty());
    if (!newLabel.isEmpty())
        QVERIFY(TechnicalPagesHost::visibleTexts(newRow).contains(newLabel));
    QQuickItem *first = productRow(body, names.first());
    QVERIFY(first);
    QVERIFY(shown(RootWindowFixture::itemIn(first, QStringLiteral("rowEditButton"))));
    QCOMPARE(shown(RootWindowFixture::itemIn(first, QStringLiteral("rowDuplicateButton"))), duplicateAndDelete);
    QCOMPARE(shown(RootWindowFixture::itemIn(first, QStringLiteral("rowDeleteButton"))), duplicateAndDelete);
    // Save and discard belong to the form, so they must stay hidden while the list is showing.
    QVERIFY(!page(action)->saveDiscardVisible());

    // The search narrows the rows on the name, whatever its case.
    QQuickItem *search = row(body, "listSearchField");
    QVERIFY(search);
    // The upper-case text can match only if the filter ignores case. Expecting a single row also
    // requires that no other listed name contains this one.
    search->setProperty("text", names.last().toUpper());
    QTRY_COMPARE(rowNames(body), QStringList { names.last() });
    // The page outlives this case, so a filter left in the field would hide rows from the cases
    // that follow.
    search->setProperty("text", QString());
    QTRY_COMPARE(rowNames(body), names);
}

// The special product form: its type read-only, the cup units of the dual-cup machine, no Save As.
void TestTechnicalPromotionPages::specialProductRowsOffered()
{
    int const action = MenuItem::ActionSettingsSpecialProductsAvailableItem;
    QQuickItem *body = open(action);
    QVERIFY(body);
    QTRY_VERIFY(productRow(body, QStringLiteral("Cup Only")));
    // The second turret holds a cup of the test's.
    core::cups::Cup paper(QStringLiteral("Paper 8oz"), 77);
    // The unit is given the address of a cup on this function's stack, so it must let go of it
    // before the function ends.
    core::cups::CupUnit *unit = editor()->cupUnit2();
    QVERIFY(unit);
    unit->setCup(&paper);
    // Declared after the cup and so run before the cup is destroyed, also when one of the checks
    // below returns early.
    auto const emptyUnit = qScopeGuard([unit] { unit->setCup(nullptr); });
    QVERIFY(tapRowButton(body, QStringLiteral("Cup Only"), "rowEditButton"));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Editing Special Product"));
    QCOMPARE(editor()->selectedSpecialProduct()->name(), QStringLiteral("Cup Only"));
    QTRY_VERIFY(page(action)->saveDiscardVisible());
    QVERIFY(!page(action)->isSaveAsVisible());

    QQuickItem *type = row(body, "specialProductTypeRow");
    QVERIFY(shown(type));
    QCOMPARE(type->property("text").toString(), editor()->selectedSpecialProduct()->readableSpecialProductType());
    // A stored product shows its type as plain text, so the row for choosing a type has to be
    // hidden.
    QVERIFY(!shown(row(body, "specialProductTypeChoice")));

    // The cup to drop: one entry per turret holding a cup, and the choice becomes the product's unit.
    QQuickItem *cup = row(body, "specialProductCupToDrop");
    QVERIFY(shown(cup));
    QVERIFY(tap(cup, "comboArea"));
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(shown(list));
    QCOMPARE(list->property("title").toString(), QStringLiteral("Select cup to drop for current recipe/product"));
    // The label is built from the unit's own id: an id of 2 gives "Turret 2 - Paper 8oz". The same
    // id is expected in the product after the choice.
    QString const entry = QStringLiteral("Turret %1 - Paper 8oz").arg(unit->id());
    QVERIFY2(list->property("model").toStringList().contains(entry),
        qPrintable(list->property("model").toStringList().join(QLatin1Char(','))));
    QVERIFY(choose(entry));
    QTRY_COMPARE(editor()->selectedSpecialProduct()->cupUnit(), int(unit->id()));
    QVERIFY(page(action)->pageModified());
    // Puts the turret from the setup back in the product. specialProductTest() dispenses from it
    // later, while the second turret is emptied again when this case ends.
    emit page(action)->discard();
    QTRY_VERIFY(!page(action)->pageModified());
}

// The stored column is the name expected in the file afterwards. In the refused row the product in
// memory is already called "Tea Water" while the file must still say "Cup Only".
void TestTechnicalPromotionPages::specialProductSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("stored");
    QTest::newRow("name of another") << "Tea Water"
                                     << "A Special Product with same name already exists."
                                     << "Cup Only";
    QTest::newRow("new name") << "Cup Large"
                              << "Special Product saved"
                              << "Cup Large";
}

// A changed unique name is checked against the other special products before the save.
void TestTechnicalPromotionPages::specialProductSave()
{
    QFETCH(QString, name);
    QFETCH(QString, toast);
    QFETCH(QString, stored);

    int const action = MenuItem::ActionSettingsSpecialProductsAvailableItem;
    QQuickItem *body = openEdition(action, QStringLiteral("Cup Only"));
    QVERIFY(body);
    SpecialProduct *product = editor()->selectedSpecialProduct();
    QVERIFY(product);
    // The id is taken before the rename, since the name cannot serve as the key for finding the
    // record afterwards.
    int const id = product->dbId();
    QVERIFY(tap(row(body, "uniqueNameRow"), "rowTextField"));
    typeOnKeyboard(name);
    // Shows that the field has reached the product before save is emitted. Without this wait the
    // save could run on the old name.
    QTRY_COMPARE(product->name(), name);
    QTRY_VERIFY(page(action)->pageModified());
    // The page's signal is emitted directly, so the case depends on how the page handles a save
    // and not on the frame's button.
    emit page(action)->save();
    QTRY_COMPARE(m_pages->toast(), toast);
    // Read from the file rather than from the product, because the edited object carries the new
    // name whether or not the save was accepted.
    QCOMPARE(
        m_pages->stored(
            QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE id_product = %1").arg(id)),
        stored);
    // The stored name back for the next cases.
    if (stored != QLatin1String("Cup Only")) {
        QVERIFY(tap(row(body, "uniqueNameRow"), "rowTextField"));
        typeOnKeyboard(QStringLiteral("Cup Only"));
        emit page(action)->save();
        // The second save shows the same toast as the first, which therefore cannot prove that it
        // happened. Polling the file can. In the refused row nothing was stored, and cleanup()
        // discards the edit.
        QTRY_COMPARE(m_pages->stored(QStringLiteral("SELECT json_extract(data, '$.product.name') FROM Product WHERE "
                                                    "id_product = %1")
                                         .arg(id)),
            QStringLiteral("Cup Only"));
    }
}

// The number selects the condition to break: 0 opens the door, 1 reports a cup, 2 takes the
// carrier away from home.
void TestTechnicalPromotionPages::specialProductTestRefusals_data()
{
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("toast");
    QTest::newRow("door open") << 0 << "Please close the door before";
    QTest::newRow("cup present") << 1 << "Please remove the cup first";
    QTest::newRow("carrier away") << 2 << "Please wait for the cup carrier home position";
}

// Each refusal toasts before any question, and nothing is dispensed.
void TestTechnicalPromotionPages::specialProductTestRefusals()
{
    QFETCH(int, refusal);
    QFETCH(QString, toast);

    int const action = MenuItem::ActionSettingsSpecialProductsAvailableItem;
    QQuickItem *body = openEdition(action, QStringLiteral("Cup Only"));
    QVERIFY(body);
    QQuickItem *test = row(body, "specialProductTest");
    // The button is awaited as shown and enabled while the machine is still ready, so the toast
    // that follows comes from the condition broken below.
    QTRY_VERIFY(shown(test));
    QTRY_VERIFY(test->isEnabled());

    AbstractCupSensor *sensor = cupSensor();
    QVERIFY(sensor);
    // init() has set all the conditions right, so breaking a single one ties the toast to that one
    // check.
    if (refusal == 0)
        machine()->setDoorOpened(true);
    else if (refusal == 1)
        sensor->onRawValueChangedFromProtocol(10);
    else
        sensor->setIsCupCarrierPositionHome(false);
    if (refusal == 1) {
        // A cup in the outlet also locks the page.
        QTRY_VERIFY(page(action)->pageLock().active());
        QCOMPARE(page(action)->pageLock().message(), QStringLiteral("Please remove the cup first"));
    }
    QVERIFY(tap(test, "rowButton"));
    QTRY_COMPARE(m_pages->toast(), toast);
    // No question may be open and the machine must be idle once the toast is up: the refusal has
    // to come before both steps.
    QVERIFY(!shown(dialog("globalConfirmDialog")));
    QVERIFY(!machine()->isErogating());
    // Restores the machine inside the case so that the release of the page lock can be checked as
    // well.
    init();
    QTRY_VERIFY(!page(action)->pageLock().active());
}

// The confirmed test dispenses the product on the simulated board; after a just-cup product the test waits for
// the cup drop to settle.
void TestTechnicalPromotionPages::specialProductTest()
{
    int const action = MenuItem::ActionSettingsSpecialProductsAvailableItem;
    QQuickItem *body = openEdition(action, QStringLiteral("Cup Only"));
    QVERIFY(body);
    QQuickItem *test = row(body, "specialProductTest");
    QTRY_VERIFY(shown(test) && test->isEnabled());
    // Confirms what the setup statement wrote. The settling time checked below applies to a
    // product that dispenses just a cup.
    QCOMPARE(editor()->selectedSpecialProduct()->specialProductType(), int(SpecialProduct::DispenseJustCup));

    QVERIFY(tap(test, "rowButton"));
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(shown(question));
    QCOMPARE(question->property("title").toString(), QStringLiteral("Test Special Product"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure you want erogate?"));
    QVERIFY(answer(true));
    // The start and the end of the dispensing are awaited separately, with limits longer than the
    // usual five seconds because the simulated board takes its time. Waiting only for the end
    // would pass at once, before anything had started.
    QTRY_VERIFY_WITH_TIMEOUT(machine()->isErogating(), 10000);
    QVERIFY(!test->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), 20000);
    // The timer is not a visual item, so it is searched for as a plain QObject by its object name.
    auto *settling = body->findChild<QObject *>(QStringLiteral("specialProductCupSettling"));
    QVERIFY(settling);
    // 10500 ms is more than twice the default five seconds of QTRY_VERIFY. The case therefore
    // checks the interval and stops the timer by hand instead of sitting it out.
    QCOMPARE(settling->property("interval").toInt(), 10500);
    QVERIFY(settling->property("running").toBool());
    QVERIFY(!test->isEnabled());
    // The settling time over, the test is offered again.
    QMetaObject::invokeMethod(settling, "stop");
    QTRY_VERIFY(test->isEnabled());
}

// The five pickers of a stored promotion show its products; a choice edits the promotion, discarding restores them.
void TestTechnicalPromotionPages::promotionPickers()
{
    int const action = MenuItem::ActionPromotionsAvailableMenu;
    QQuickItem *body = openEdition(action, QStringLiteral("Snack Deal"));
    QVERIFY(body);
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Editing promotion"));
    Promotion *promotion = editor()->selectedPromotion();
    QVERIFY(promotion);
    QCOMPARE(promotion->name(), QStringLiteral("Snack Deal"));

    auto comboText = [&](char const *name) {
        QQuickItem *text = RootWindowFixture::itemIn(row(body, name), QStringLiteral("comboText"));
        return text ? text->property("text").toString() : QStringLiteral("<none>");
    };
    // Only the first comparison has to wait: once the first picker is filled, the others can be
    // read directly.
    QTRY_COMPARE(comboText("promotionFirstType"), QStringLiteral("Beverages"));
    QCOMPARE(comboText("promotionFirstProduct"), QStringLiteral("Espresso Forte"));
    // A beverage first with both snacks and coffee-to-go supported: the second type is offered.
    QVERIFY(shown(row(body, "promotionSecondType")));
    QCOMPARE(comboText("promotionSecondType"), QStringLiteral("Snacks and food"));
    QCOMPARE(comboText("promotionSecondProduct"), QStringLiteral("Chocolate Bar"));

    QVERIFY(tap(row(body, "promotionFirstType"), "comboArea"));
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(shown(list));
    QCOMPARE(list->property("title").toString(), QStringLiteral("Products type"));
    QCOMPARE(list->property("model").toStringList(),
        (QStringList {
            QStringLiteral("Beverages"), QStringLiteral("Snacks and food"), QStringLiteral("Coffee To Go") }));
    // Closes the shared list without a choice, leaving the promotion unmodified before the next
    // picker opens the same dialog.
    list->setVisible(false);

    QVERIFY(tap(row(body, "promotionFirstProduct"), "comboArea"));
    QTRY_VERIFY(shown(list));
    QCOMPARE(list->property("title").toString(), QStringLiteral("Choose the First Product to Dispense"));
    // The first type is beverages, so an entry from another kind would mean that the picker
    // ignores the type.
    for (QString const &entry : list->property("model").toStringList())
        QVERIFY2(EditorPagesGroup::beverageNames().contains(entry), qPrintable(entry));
    QVERIFY(choose(QStringLiteral("Cappuccino")));
    QTRY_COMPARE(promotion->firstProductId(), editor()->beverageById(promotion->firstProductId())->dbId());
    QCOMPARE(editor()->productFromId(promotion->firstProductId())->name(), QStringLiteral("Cappuccino"));
    QVERIFY(promotion->status() != DatabaseObject::NotModified);
    QTRY_VERIFY(page(action)->pageModified());
    // The page title carries a marker after the name while the promotion has unsaved changes, so
    // only the beginning is compared.
    QVERIFY(page(action)->contextTitle().startsWith(QLatin1String("Snack Deal <i>(")));

    QQuickItem *clear = row(body, "promotionClearThird");
    QVERIFY(clear->isEnabled());
    QVERIFY(tap(clear, "rowButton"));
    // -1 stands for no product. The clear button goes disabled with it, as there is nothing left
    // to clear.
    QTRY_COMPARE(promotion->thirdProductId(), -1);
    QTRY_VERIFY(!clear->isEnabled());

    emit page(action)->discard();
    QTRY_COMPARE(comboText("promotionFirstProduct"), QStringLiteral("Espresso Forte"));
    // The pointer taken at the start is still used here: the discard restores the same promotion
    // object. The third product is back as well, which shows that the clearing was part of the
    // edit.
    QCOMPARE(promotion->status(), DatabaseObject::NotModified);
    QVERIFY(promotion->thirdProductId() >= 0);
}

// An empty string means that the step is left out. Each row fills in just enough to pass the
// earlier checks: "Lunch Deal" with "Cappuccino" passes the name and first product checks and
// stops at the second product.
void TestTechnicalPromotionPages::promotionSaveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("toast");
    QTest::newRow("still named as new") << QString() << "Cappuccino"
                                        << "Crackers"
                                        << "Change the promotion name before saving.";
    QTest::newRow("name of another") << "Snack Deal"
                                     << "Cappuccino"
                                     << "Crackers"
                                     << "A promotion with same name already exists.";
    QTest::newRow("no first product") << "Lunch Deal" << QString() << QString() << "First Product not set.";
    QTest::newRow("no second product") << "Lunch Deal"
                                       << "Cappuccino" << QString() << "Second Product not set.";
}

// A new promotion is checked in order before anything is stored.
void TestTechnicalPromotionPages::promotionSaveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, toast);

    int const action = MenuItem::ActionPromotionsAvailableMenu;
    QQuickItem *body = openNew(action);
    QVERIFY(body);
    // The previously selected promotion may still be current just after the tap, so this waits
    // until the selected one has the status New.
    QTRY_VERIFY(editor()->selectedPromotion() && editor()->selectedPromotion()->status() == DatabaseObject::New);
    QTRY_VERIFY(page(action)->saveDiscardVisible());
    if (!name.isEmpty()) {
        QVERIFY(tap(row(body, "uniqueNameRow"), "rowTextField"));
        typeOnKeyboard(name);
        QTRY_COMPARE(editor()->selectedPromotion()->name(), name);
    }
    if (!first.isEmpty()) {
        QVERIFY(tap(row(body, "promotionFirstType"), "comboArea"));
        QVERIFY(choose(QStringLiteral("Beverages")));
        // The type and the product are chosen in the same shared dialog. It has to be closed
        // first, or choose() would find it still visible and search the old entries.
        QTRY_VERIFY(!shown(dialog("globalStringListDialog")));
        QVERIFY(tap(row(body, "promotionFirstProduct"), "comboArea"));
        QVERIFY(choose(first));
        QTRY_VERIFY(editor()->selectedPromotion()->firstProductId() >= 0);
    }
    if (!second.isEmpty()) {
        // The second picker is enabled only after the first product is set, so the tap waits for
        // that.
        QTRY_VERIFY(row(body, "promotionSecondProduct")->isEnabled());
        QVERIFY(tap(row(body, "promotionSecondProduct"), "comboArea"));
        QVERIFY(choose(second));
        QTRY_VERIFY(editor()->selectedPromotion()->secondProductId() >= 0);
    }
    emit page(action)->save();
    QTRY_COMPARE(m_pages->toast(), toast);
    // The refused promotion must still be new in memory and absent from the file. Three is the
    // number of promotions in the fixture, so a stray save would give 4. promotionSaveAs() does
    // add one and therefore runs later.
    QCOMPARE(editor()->selectedPromotion()->status(), DatabaseObject::New);
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Product WHERE type = 4")), QStringLiteral("3"));
    // Throws the unsaved promotion away so that the next row starts from the list with a fresh
    // one.
    emit page(action)->discard();
    QTRY_VERIFY(!page(action)->saveDiscardVisible());
}

// A complete new promotion is stored with its products; the list then deletes it after the question.
void TestTechnicalPromotionPages::promotionSaveAndDelete()
{
    int const action = MenuItem::ActionPromotionsAvailableMenu;
    QQuickItem *body = openNew(action);
    QVERIFY(body);
    QTRY_VERIFY(editor()->selectedPromotion() && editor()->selectedPromotion()->status() == DatabaseObject::New);
    QVERIFY(tap(row(body, "uniqueNameRow"), "rowTextField"));
    typeOnKeyboard(QStringLiteral("Lunch Deal"));
    QVERIFY(tap(row(body, "promotionFirstType"), "comboArea"));
    QVERIFY(choose(QStringLiteral("Beverages")));
    QTRY_VERIFY(!shown(dialog("globalStringListDialog")));
    QVERIFY(tap(row(body, "promotionFirstProduct"), "comboArea"));
    QVERIFY(choose(QStringLiteral("Cappuccino")));
    QTRY_VERIFY(row(body, "promotionSecondProduct")->isEnabled());
    QVERIFY(tap(row(body, "promotionSecondProduct"), "comboArea"));
    QVERIFY(choose(QStringLiteral("Crackers")));
    QTRY_VERIFY(editor()->selectedPromotion()->secondProductId() >= 0);

    emit page(action)->save();
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Promotion saved"));
    // A template for the subquery that turns a product name into its id, so the case does not
    // depend on the ids of the fixture.
    QString const product
        = QStringLiteral("(SELECT id_product FROM Product WHERE json_extract(data, '$.product.name') = '%1')");
    // Each of the two comparisons yields 1 when the stored id equals the looked-up one, and the
    // columns are joined with a bar, so a correct record reads "1|1". The two-argument arg() fills
    // both markers in one pass.
    QCOMPARE(
        m_pages->stored(QStringLiteral("SELECT json_extract(data, '$.promotion.first_product_id') = %1, "
                                       "json_extract(data, '$.promotion.second_product_id') = %2 FROM Product "
                                       "WHERE json_extract(data, '$.product.name') = 'Lunch Deal'")
                            .arg(product.arg(QStringLiteral("Cappuccino")), product.arg(QStringLiteral("Crackers")))),
        QStringLiteral("1|1"));
    QTRY_VERIFY(!page(action)->pageModified());

    // Leaves the form for the list, where the delete button is. The row is then awaited, since the
    // list takes up the new name on its own time.
    emit page(action)->goBack();
    QTRY_VERIFY(!page(action)->saveDiscardVisible());
    QTRY_VERIFY(productRow(body, QStringLiteral("Lunch Deal")));
    QVERIFY(tapRowButton(body, QStringLiteral("Lunch Deal"), "rowDeleteButton"));
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(shown(question));
    QCOMPARE(question->property("title").toString(), QStringLiteral("Confirm delete"));
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("This promotion may be used in other configurations. Are you sure to delete this promotion ?"));
    QVERIFY(answer(true));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Promotion deleted"));
    // The deletion is checked in the file as well as in the list. It also leaves the number of
    // stored promotions as this case found it.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Product WHERE json_extract(data, "
                                            "'$.product.name') = 'Lunch Deal'")),
        QStringLiteral("0"));
    QTRY_VERIFY(!productRow(body, QStringLiteral("Lunch Deal")));
}

// The confirm column is the answer to the question about the kind. otherRow names the form row
// that belongs to the other kind and must stay hidden.
void TestTechnicalPromotionPages::upsellingCreation_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("kindRow");
    QTest::addColumn<QString>("otherRow");
    QTest::newRow("coffee to go") << true << int(AbstractUpsellingItem::CTG) << "upsellingCoffeeToGo"
                                  << "upsellingCanister";
    QTest::newRow("syrup") << false << int(AbstractUpsellingItem::Syrup) << "upsellingCanister"
                           << "upsellingCoffeeToGo";
}

// The new row asks the kind first; the form shows the kind's rows; discarding the new item returns to the list.
void TestTechnicalPromotionPages::upsellingCreation()
{
    QFETCH(bool, confirm);
    QFETCH(int, type);
    QFETCH(QString, kindRow);
    QFETCH(QString, otherRow);

    int const action = MenuItem::ActionUpsellingAvailable;
    QQuickItem *body = openNew(action);
    QVERIFY(body);
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(shown(question));
    QCOMPARE(question->property("title").toString(), QStringLiteral("Choose upselling type"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Choose type of created upselling"));
    QCOMPARE(question->property("confirmLabel").toString(), QStringLiteral("Coffee to Go"));
    QCOMPARE(question->property("rejectLabel").toString(), QStringLiteral("syrup"));
    QVERIFY(answer(confirm));
    QTRY_VERIFY(!shown(question));
    // The item is created by the answer, so it is fetched after the question has closed and not
    // after openNew().
    AbstractUpsellingItem *item = editor()->selectedUpselling();
    QVERIFY(item);
    QCOMPARE(int(item->type()), type);
    QCOMPARE(item->status(), DatabaseObject::New);
    // Three items come from the fixture and the new one makes four. The discard below has to bring
    // the count back to three.
    QCOMPARE(editor()->upsellingProducts()->rowCount(), 4);
    QTRY_VERIFY(page(action)->saveDiscardVisible());
    QTRY_VERIFY(shown(row(body, qPrintable(kindRow))));
    QVERIFY(!shown(row(body, qPrintable(otherRow))));
    // A fresh item is not complete yet, so the form shows its warning for either kind.
    QVERIFY(shown(row(body, "upsellingWarning")));
    // The shared question has its own labels back.
    QVERIFY(question->property("confirmLabel").toString() != QLatin1String("Coffee to Go"));
    // The question dialog is shared, so labels left over from this use would turn up in the next
    // delete or dispense question.
    QVERIFY(question->property("rejectLabel").toString() != QLatin1String("syrup"));

    emit page(action)->discard();
    QTRY_VERIFY(!page(action)->saveDiscardVisible());
    QCOMPARE(editor()->upsellingProducts()->rowCount(), 3);
    // The item is destroyed or at least dropped by the editor at this point, so the local pointer
    // is not used after the discard.
    QVERIFY(!editor()->selectedUpselling());
}

// A syrup item gets its canister and dose and is stored; it then counts as valid.
void TestTechnicalPromotionPages::syrupUpsellingSave()
{
    int const action = MenuItem::ActionUpsellingUnavailable;
    QQuickItem *body = openEdition(action, QStringLiteral("Vanilla Syrup"));
    QVERIFY(body);
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Editing upselling"));
    // The cast gives null for another kind of item, which guards the calls to canister() and
    // dose() below.
    auto *syrup = qobject_cast<SyrupUpsellingItem *>(editor()->selectedUpselling());
    QVERIFY(syrup);
    QQuickItem *dose = row(body, "upsellingDose");
    QTRY_VERIFY(shown(dose));
    QVERIFY(shown(row(body, "upsellingWarning")));

    QVERIFY(tap(row(body, "upsellingCanister"), "comboArea"));
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(shown(list));
    QCOMPARE(list->property("title").toString(), QStringLiteral("Canister selection"));
    QStringList const canisters = list->property("model").toStringList();
    // The choice exists because the setup turned the last canister of the first configuration into
    // a syrup one. The message names that precondition.
    QVERIFY2(!canisters.isEmpty(), "no syrup canister");
    QVERIFY(choose(canisters.first()));
    QTRY_VERIFY(syrup->canister());

    QVERIFY(tap(row(dose, "rowPicker"), "pickerValue"));
    QQuickItem *keypad = dialog("globalKeypad");
    QTRY_VERIFY(keypad->isVisible());
    // The value is set as text and entered through the keypad's own function, so it takes the
    // keypad's path to the dose. It must then arrive as the number 20.
    keypad->setProperty("text", QStringLiteral("20"));
    RootWindowFixture::call(keypad, "enter");
    QTRY_VERIFY(!keypad->isVisible());
    QTRY_COMPARE(syrup->dose(), 20);
    // The warning goes away once both the canister and the dose are set.
    QTRY_VERIFY(!shown(row(body, "upsellingWarning")));
    // The list slid out of sight, the form in its place.
    QQuickItem *slider = row(body, "listAndEdition");
    QQuickItem *slide = row(body, "listAndEditionRow");
    QVERIFY(slider);
    QVERIFY(slide);
    // The end position of the slide is the slider's width plus 20 to the left: with a width of 600
    // the row rests at x = -620. Waiting for it keeps the picture below from showing a
    // half-finished move.
    QTRY_COMPARE(slide->x(), -slider->width() - 20);
    QVERIFY(m_root->waitForFrame());
    QVERIFY(!m_pages->picture(QStringLiteral("upsellingform")).isEmpty());

    emit page(action)->save();
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Upselling saved"));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT json_extract(data, '$.upselling.dose') FROM Product WHERE "
                                            "json_extract(data, '$.product.name') = 'Vanilla Syrup'")),
        QStringLiteral("20"));
    // The save leaves the same object in place, now matching the file, so the pointer from before
    // the save can still be read.
    QCOMPARE(syrup->status(), DatabaseObject::NotModified);
}

// Without special products the list offers the new one; discarding it returns to the empty list.
void TestTechnicalPromotionPages::newSpecialProductOnlyWhileNone()
{
    int const action = MenuItem::ActionSettingsSpecialProductsAvailableItem;
    // The promotions naming the special products go with them.
    while (editor()->specialproducts()->rowCount() > 0) {
        // Index 0 is selected on each pass because the list shrinks with each deletion. A failed
        // deletion ends the case through QVERIFY, so the loop cannot spin.
        QVERIFY(editor()->selectSpecialProduct(0));
        QVERIFY(editor()->deleteSelectedProduct(Product::SpecialType, true));
    }
    // Opened only after the deletions, so the page comes up with the empty list.
    QQuickItem *body = open(action);
    QVERIFY(body);
    QQuickItem *newRow = row(body, "listNewButton");
    QTRY_VERIFY(shown(newRow));
    QVERIFY(TechnicalPagesHost::visibleTexts(newRow).contains(QStringLiteral("New Special Product")));
    QVERIFY(TechnicalPagesHost::visibleTexts(body).contains(QStringLiteral("No SpecialProduct")));
    QVERIFY(tap(newRow));
    // The new product is already in the editor's list before it is saved, which is why the discard
    // below has to bring the count from 1 back to 0.
    QTRY_COMPARE(editor()->specialproducts()->rowCount(), 1);
    QTRY_VERIFY(editor()->selectedSpecialProduct());
    QCOMPARE(editor()->selectedSpecialProduct()->status(), DatabaseObject::New);
    QTRY_VERIFY(page(action)->saveDiscardVisible());
    QVERIFY(page(action)->isGoBackEnabled());
    // With one product present, even an unsaved one, the new row is gone again.
    QVERIFY(!shown(newRow));

    emit page(action)->discard();
    QTRY_VERIFY(!page(action)->saveDiscardVisible());
    QCOMPARE(editor()->specialproducts()->rowCount(), 0);
    QTRY_VERIFY(shown(newRow));
}

// Both rows expect a count of 1 for different reasons: the refused name still belongs to its one
// owner, where an accepted copy would make it 2, and the new name belongs to the copy.
void TestTechnicalPromotionPages::promotionSaveAs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("count");
    QTest::newRow("name of another") << "Breakfast Deal"
                                     << "A promotion with same name already exists."
                                     << "1";
    QTest::newRow("new name") << "Evening Deal"
                              << "Promotion saved"
                              << "1";
}

// Save As stores a copy under a new unique name; a name in use is refused.
void TestTechnicalPromotionPages::promotionSaveAs()
{
    QFETCH(QString, name);
    QFETCH(QString, toast);
    QFETCH(QString, count);

    int const action = MenuItem::ActionPromotionsAvailableMenu;
    QQuickItem *body = openEdition(action, QStringLiteral("Afternoon Deal"));
    QVERIFY(body);
    QTRY_VERIFY(page(action)->isSaveAsVisible());
    emit page(action)->saveAs();
    QQuickItem *keyboard = dialog("globalKeyboard");
    QTRY_VERIFY(keyboard->isVisible());
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("Choose new name"));
    // The keyboard starts with the name of the source, so confirming it unchanged would ask for a
    // name already in use.
    QCOMPARE(keyboard->property("text").toString(), QStringLiteral("Afternoon Deal"));
    typeOnKeyboard(name);
    QTRY_COMPARE(m_pages->toast(), toast);
    // Counting by name covers both rows with one query, and the source is then counted separately
    // to show that the copy did not rename it.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Product WHERE json_extract(data, "
                                            "'$.product.name') = '%1'")
                                 .arg(name)),
        count);
    // The source keeps its stored name.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Product WHERE json_extract(data, "
                                            "'$.product.name') = 'Afternoon Deal'")),
        QStringLiteral("1"));
}

// An upselling item is removed after the question; within the codes limit no way out is offered.
void TestTechnicalPromotionPages::upsellingDeletion()
{
    int const action = MenuItem::ActionUpsellingAvailable;
    QQuickItem *body = open(action);
    QVERIFY(body);
    QTRY_VERIFY(productRow(body, QStringLiteral("Latte Cup")));
    QVERIFY(tapRowButton(body, QStringLiteral("Latte Cup"), "rowDeleteButton"));
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(shown(question));
    QCOMPARE(question->property("title").toString(), QStringLiteral("Confirm delete"));
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("This upselling may be used in other configurations. Are you sure to delete this beverage ?"));
    QVERIFY(answer(true));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Upselling deleted"));
    // The toast has arrived by now, so the deletion went straight through and the list with the
    // other choices was not needed.
    QVERIFY(!shown(dialog("globalStringListDialog")));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT count(*) FROM Product WHERE json_extract(data, "
                                            "'$.product.name') = 'Latte Cup'")),
        QStringLiteral("0"));
    QTRY_VERIFY(!productRow(body, QStringLiteral("Latte Cup")));
}

// The order matters: discarding keeps both suitable items, then each of the other two rows uses
// one up. With the discard row last there would be no item left for it.
void TestTechnicalPromotionPages::upsellingRemovalOverCodesLimit_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("removed");
    QTest::newRow("discard") << "Discard changes" << false;
    QTest::newRow("disable") << "Disable Quick Selection code for all related items" << true;
    QTest::newRow("regenerate") << "Regenerate ALL Quick Selection codes" << true;
}

// Removing an upselling item that an active quick-selection beverage offers, with the codes near their limit,
// is refused by the editor; the list offers the ways out: discarding keeps the item, disabling the related codes
// or regenerating all of them removes it from the group. The group holds two such items, offered by different
// beverages: disabling the codes of the first one's beverage leaves the second one's to regenerate.
void TestTechnicalPromotionPages::upsellingRemovalOverCodesLimit()
{
    QFETCH(QString, choice);
    QFETCH(bool, removed);
    quickselection::QuickSelectionManager *codes
        = m_root->environment()->configuration()->generalSettings()->quickSelectionManager();
    QVERIFY(codes);
    // Precondition: the limit is examined here with quick selection switched on.
    QVERIFY(codes->enabled());
    // Asks the manager about each item in turn and returns the first whose removal would exceed
    // the limit, or null. Searching anew in each row finds the item that is still there after the
    // previous row removed one.
    auto overflowing = [this, codes]() -> AbstractUpsellingItem * {
        ListModel *items = editor()->upsellingProducts();
        for (int r = 0; r < items->rowCount(); ++r) {
            auto *item = qobject_cast<AbstractUpsellingItem *>(items->at(r));
            if (item && codes->isCodesLimitExceededWithRemovedUpselling(item))
                return item;
        }
        return nullptr;
    };
    AbstractUpsellingItem *item = overflowing();
    QVERIFY2(item, "no upselling item held by an active quick-selection beverage over the codes limit");
    // The name and the id are put into the strings below before anything is deleted, so the checks
    // after the removal do not touch the item, which may be gone by then.
    QString const name = item->name();
    QString const countSql
        = QStringLiteral("SELECT count(*) FROM Product WHERE json_extract(data, '$.product.name') = '%1'").arg(name);
    QCOMPARE(m_pages->stored(countSql), QStringLiteral("1"));
    // The codes of the beverages of the running configuration that offer it.
    QString const holdersCodesSql = QStringLiteral(
        "SELECT count(*) FROM QuickSelection_ProductOffset o JOIN Configuration_link_Beverage_link_Upselling "
        "l ON l.id_product = o.id_product AND l.id_configuration = o.id_configuration WHERE "
        "o.id_configuration = %1 AND o.state != 0 AND l.id_upselling_list = %2")
                                        .arg(ConfigurationGroupFixture::FirstConfigurationId)
                                        .arg(item->dbId());
    // Confirms that an active code depends on the item. The discard row checks the same number at
    // the end to show that the codes were left alone.
    QVERIFY(m_pages->stored(holdersCodesSql).toInt() > 0);
    // An item is listed on only one of the two pages, so the page is chosen by its availability.
    // Its row would not be found on the other one.
    int const action = item->isAvailable() ? MenuItem::ActionUpsellingAvailable : MenuItem::ActionUpsellingUnavailable;
    QQuickItem *body = open(action);
    QVERIFY(body);
    QTRY_VERIFY(productRow(body, name));
    QVERIFY(tapRowButton(body, name, "rowDeleteButton"));
    QVERIFY(answer(true));
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(shown(list));
    QCOMPARE(list->property("title").toString(),
        QStringLiteral("QuickCode limit exceeded. Cannot remove this upselling! Please choose appropriate action:"));
    QCOMPARE(list->property("model").toStringList(),
        QStringList({ "Discard changes", "Disable Quick Selection code for all related items",
            "Regenerate ALL Quick Selection codes" }));
    // Confirming the first question has not removed anything yet: the item stays stored until one
    // of the choices is taken.
    QCOMPARE(m_pages->stored(countSql), QStringLiteral("1"));
    QVERIFY(choose(choice));
    QTRY_VERIFY(!shown(list));
    if (removed) {
        QTRY_COMPARE(m_pages->toast(), QStringLiteral("Upselling deleted"));
        QTRY_VERIFY(!productRow(body, name));
    } else {
        // A discard gives no toast to wait for, so a short pause gives an unwanted removal time to
        // show before the row is checked.
        QTest::qWait(200);
        QVERIFY(productRow(body, name));
    }
    // The file decides for all three choices, whatever the list shows.
    QCOMPARE(m_pages->stored(countSql), removed ? QStringLiteral("0") : QStringLiteral("1"));
    if (!removed)
        QVERIFY(m_pages->stored(holdersCodesSql).toInt() > 0);
}

// The class is declared in a .cpp file and uses Q_OBJECT, so its generated moc code is included
// below, after the full class definition.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalPromotionPages)

#include "tst_technicalpromotionpages.moc"
