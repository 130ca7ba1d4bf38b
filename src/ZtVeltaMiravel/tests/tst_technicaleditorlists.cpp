/*
 * Drives the product editor's menu branch in a real root window, through menu nodes, taps on list
 * rows and buttons, and the page's own actions, then compares what the page shows with the
 * editor's objects and the group file. One window and one pages host serve the whole run, so a
 * test starts from what the tests before it left: stored copies stay, deleted beverages are gone.
 * Qt Test runs the slots in the order of their declaration, and that order matters. Tests that
 * compare exact row names come before those that store copies, deletion comes late, and the reset
 * of the configuration ends the run.
 */
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "cupsensor/AbstractCupSensor.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/PageLock.h"
#include "menu/ServiceMenuTree.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "quickselection/QuickSelectionManager.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Plain int, because the data tables declare the action column as int, and Qt Test rejects a value
// whose type differs from its column's.
int const Displayed = MenuItem::ActionDrinkSettingsBeveragesDisplayedItem;
int const Available = MenuItem::ActionDrinkSettingsBeveragesAvailableItem;
int const Unavailable = MenuItem::ActionDrinkSettingsBeveragesUnavailableItem;

// Compared as text with the page's currentState property, so they must match the page's state
// names to the letter.
QString const ListState = QStringLiteral("list_state");
QString const EditionState = QStringLiteral("edition_state");
QString const SecondEditionState = QStringLiteral("second_edition_state");

} // namespace

// The product editor's menu nodes and beverage list pages on the NewFenzo definition, over the editor pages' group:
// titles and hiding per supported product kind, the editing opened on entering the branch and the configuration
// reloaded once on leaving it, the three filters, search and mapping back to the editor's list, the rows' icons,
// the list-and-edition states with the page's title, modified state, Go Back, height and lock, and new, duplicate
// and delete judged on the group file.
class TestTechnicalEditorLists : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the other slots. If a check in it fails, the test functions
    // are not run, so they can rely on what it verified, such as a non-null editor.
    void initTestCase();
    void cleanupTestCase();
    // Runs after each test function and after each data row, also when a check in it failed.
    void cleanup();

    void menuNodesFollowTheSupports_data();
    void menuNodesFollowTheSupports();
    void enteringOpensTheEditingLeavingReloadsOnce();
    void listsFilterTheBeverages_data();
    void listsFilterTheBeverages();
    void searchMapsRowsBackToTheEditor_data();
    void searchMapsRowsBackToTheEditor();
    void rowIconsToast_data();
    void rowIconsToast();
    void rowWithoutImageShowsTheDefault();
    void editionStatesOfAStoredBeverage();
    void newBeverageIsDiscardedBackToTheList();
    void refusedDiscardKeepsTheNewBeverage_data();
    void refusedDiscardKeepsTheNewBeverage();
    void duplicateIsSavedAsANewProduct();
    void cupInTheOutletLocksThePage();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    // Last: the configuration goes.
    void withoutConfigurationTheBranchAsksForOne();

private:
    MenuItem *entry(int action) const { return m_pages->entry(action); }
    // Null when the node is not a MenuPage. The tests call it with the three beverage list actions
    // only, and use the result without a check.
    MenuPage *page(int action) const { return qobject_cast<MenuPage *>(entry(action)); }
    // Looked up in the root context on each call, so no test holds on to an older pointer. It is
    // null if the property is missing; initTestCase checks that once for the others.
    QObject *editor() const
    {
        return m_root->environment()->rootContext()->contextProperty("beveragesEditor").value<QObject *>();
    }
    // Null while nothing is being edited, which the tests use as the sign that a page is back on
    // its list.
    Beverage *selectedBeverage() const { return editor()->property("selectedBeverage").value<Beverage *>(); }
    // Opens a beverage list page on its list.
    QQuickItem *openList(int action);
    QQuickItem *list(QQuickItem *body) const
    {
        return RootWindowFixture::itemIn(body, QStringLiteral("beveragesList"));
    }
    // The rows' labels, top to bottom.
    QStringList rowNames(QQuickItem *body) const;
    // The row that now shows this name, or null if the list does not show it.
    QQuickItem *row(QQuickItem *body, QString const &name) const;
    // Taps the named button inside the row, or the row itself when button is null. False when the
    // row is not there.
    bool tap(QQuickItem *body, QString const &name, char const *button);
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QString state(int action) const { return entry(action)->property("currentState").toString(); }
    // The number of beverages with this name in the group file, as text: "0" for none, "1" for
    // exactly one. It tells what was saved from what only exists in the editor.
    QString storedBeverage(QString const &name);

    // Declared before m_pages, which is built on it. Members are destroyed in reverse order, so
    // the host goes before the window it uses.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

// Builds the shared window and host in the order they depend on each other: group, window,
// supports, then pages and login.
void TestTechnicalEditorLists::initTestCase()
{
    // Queued connections and signal spies find argument types by their name, so the pointer type
    // is registered under this exact spelling before any signal can carry it.
    qRegisterMetaType<Configuration const *>("const Configuration*");
    RootWindowOptions options;
    // Set before the fixture is constructed, as the options are handed to its constructor.
    options.group = [](ConfigurationGroupFixture &group) { EditorPagesGroup::apply(group); };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // The starting point for all tests. menuNodesFollowTheSupports switches single supports off
    // and returns to this state.
    EditorPagesGroup::switchSupportsOn(*m_root->settings());
    Configuration *configuration = m_root->environment()->configuration();
    QVERIFY(configuration);
    configuration->generalSettings()->setUserAccessManagementEnabled(false);
    // The group's quick-selection codes sit just below the limit, so that a change can overflow it.
    quickselection::QuickSelectionManager *codes = configuration->generalSettings()->quickSelectionManager();
    // Checks the precondition here, with the count in the message, so that a change in the group's
    // data shows up as such and not as a puzzling failure in a later test.
    QVERIFY2(codes->usedCodes() > EditorPagesGroup::QuickSelectionOffset && codes->usedCodes() < codes->codesLimit(),
        qPrintable(QString::number(codes->usedCodes())));
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // The login needs the tree, which is there only after load() has succeeded.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    QVERIFY(editor());
    // Warnings from the start and the loading fail here, so they are not taken for the first
    // test's.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalEditorLists::cleanupTestCase()
{
    // The host is built on the window, so it must go first.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalEditorLists::cleanup()
{
    // A test that fails halfway can leave the dialog open over the list, where it would get in the
    // way of the next test's taps.
    if (QQuickItem *dialog = confirmDialog(); dialog && dialog->isVisible())
        QMetaObject::invokeMethod(dialog, "close");
    // A warning fails the test that raised it even when all its own checks passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Returns null instead of checking by itself: QVERIFY leaves the function with a plain return,
// which a function with a result cannot use. Callers must verify the pointer before using the
// body.
QQuickItem *TestTechnicalEditorLists::openList(int action)
{
    QQuickItem *body = m_pages->open(action);
    if (!body)
        return nullptr;
    // Lets the window draw once, so that the rows have their place before a test reads or taps
    // them.
    m_root->waitForFrame();
    return body;
}

// Takes the count from the list's view and then finds each row by its object name, productRow_0
// onwards. The result is in display order, so a comparison checks the order as well as the names.
// It is empty when there are no rows, and also when the list itself is not found.
QStringList TestTechnicalEditorLists::rowNames(QQuickItem *body) const
{
    QStringList names;
    QQuickItem *rows = list(body);
    int const count = rows ? rows->property("view").value<QQuickItem *>()->property("count").toInt() : 0;
    for (int r = 0; r < count; ++r) {
        QQuickItem *item = RootWindowFixture::itemIn(body, QStringLiteral("productRow_%1").arg(r));
        // A row that is counted but not found gets a placeholder. With three rows and the second
        // one missing, the result still has three entries, and the failed comparison shows "<no
        // row 1>" in its place.
        names << (item ? item->property("labelText").toString() : QStringLiteral("<no row %1>").arg(r));
    }
    return names;
}

QQuickItem *TestTechnicalEditorLists::row(QQuickItem *body, QString const &name) const
{
    QStringList const names = rowNames(body);
    // The position in rowNames is also the number in the row's object name, so the index found
    // here leads straight to the item. If two rows have the same name, the first is taken.
    int const index = names.indexOf(name);
    return index < 0 ? nullptr : RootWindowFixture::itemIn(body, QStringLiteral("productRow_%1").arg(index));
}

bool TestTechnicalEditorLists::tap(QQuickItem *body, QString const &name, char const *button)
{
    QQuickItem *item = row(body, name);
    if (!item)
        return false;
    // The button is searched inside the row, because the other rows have buttons with the same
    // object names.
    return m_root->click(button ? RootWindowFixture::itemIn(item, QString::fromLatin1(button)) : item);
}

QString TestTechnicalEditorLists::storedBeverage(QString const &name)
{
    // Asks the file and not the editor's model, which also holds unsaved objects. The name sits
    // inside the JSON of the data column, hence json_extract.
    return m_pages->stored(
        QStringLiteral("SELECT COUNT(*) FROM Product WHERE type = 1 AND json_extract(data, '$.product.name') = '%1';")
            .arg(name));
}

void TestTechnicalEditorLists::menuNodesFollowTheSupports_data()
{
    // Three switches, then the texts expected from them. The branch is called "Products Settings"
    // as soon as snacks or coffee-to-go is supported, and "Drinks Settings" with neither. The
    // subtitle names Beverages first, then the supported kinds, and ends in "...".
    QTest::addColumn<bool>("snacks");
    QTest::addColumn<bool>("coffeeToGo");
    QTest::addColumn<bool>("upselling");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("productsSubtitle");

    QTest::newRow("everything") << true << true << true << "Products Settings"
                                << "Beverages, Snacks products, CoffeeToGo products, ...";
    QTest::newRow("snacks") << true << false << false << "Products Settings"
                            << "Beverages, Snacks products, ...";
    QTest::newRow("coffee-to-go") << false << true << true << "Products Settings"
                                  << "Beverages, CoffeeToGo products, ...";
    QTest::newRow("drinks only") << false << false << false << "Drinks Settings"
                                 << "Beverages, ...";
}

void TestTechnicalEditorLists::menuNodesFollowTheSupports()
{
    QFETCH(bool, snacks);
    QFETCH(bool, coffeeToGo);
    QFETCH(bool, upselling);
    QFETCH(QString, title);
    QFETCH(QString, productsSubtitle);
    ProgramModelSettings *settings = m_root->settings();
    // A failed comparison returns at once, so the guard is what brings the supports back for the
    // later tests on every way out.
    auto restore = qScopeGuard([settings] { EditorPagesGroup::switchSupportsOn(*settings); });
    // The tree is already loaded at this point, and the checks below do not wait: titles,
    // subtitles and hiding must follow a changed setting immediately.
    settings->setIsSnackAndFoodMachineSupported(snacks);
    settings->setIsCoffeeToGoMachineSupported(coffeeToGo);
    settings->setIsUpsellingSupported(upselling);

    MenuItem *branch = entry(MenuItem::ActionShowBevergeEdition);
    QVERIFY(branch);
    QCOMPARE(branch->title(), title);
    QCOMPARE(branch->subtitle(), QStringLiteral("Products, display and machine layout"));
    QCOMPARE(entry(MenuItem::ActionProductsMenu)->subtitle(), productsSubtitle);

    // A null subtitle means that it is not compared in the loop. Only the products menu has one,
    // since its text depends on the data row and was compared above.
    struct Node
    {
        int action;
        char const *title;
        char const *subtitle;
        bool hidden;
    };
    // Promotions disappear only when both snacks and coffee-to-go are off. In the "snacks" row,
    // for example, Snacks & Food and Promotions are shown, while CoffeeToGo and Upsellings are
    // hidden.
    Node const nodes[] = {
        { MenuItem::ActionProductsMenu, "Products", nullptr, false },
        { MenuItem::ActionSettingsSnacksItem, "Snacks & Food", "Visual elements", !snacks },
        { MenuItem::ActionSettingsCoffeeToGoItem, "CoffeeToGo", "Visual elements", !coffeeToGo },
        { MenuItem::ActionDrinkSettingsBeveragesItem, "Beverages", "Visual elements", false },
        { MenuItem::ActionDrinkSettingsRecipesItem, "Recipes", "Ingredients and quantity", false },
        { MenuItem::ActionSettingsSpecialProductsItem, "Special Product", "Visual elements", false },
        { MenuItem::ActionPromotionsMenu, "Promotions", "Visual elements", !snacks && !coffeeToGo },
        { MenuItem::ActionUpsellingMenu, "Upsellings", "Visual elements", !upselling },
    };
    // Hidden nodes are checked too: they stay in the tree with their titles, and only isHidden()
    // changes.
    for (Node const &node : nodes) {
        MenuItem *item = entry(node.action);
        QVERIFY2(item, node.title);
        QCOMPARE(item->title(), QString::fromLatin1(node.title));
        if (node.subtitle)
            QCOMPARE(item->subtitle(), QString::fromLatin1(node.subtitle));
        // Compared inside QVERIFY2 so that a failure names the node, which a QCOMPARE of two
        // booleans would not.
        QVERIFY2(item->isHidden() == node.hidden, node.title);
        // Every node of the branch needs a configuration, which the program has.
        QVERIFY2(item->availabilityCondition(), node.title);
    }
}

void TestTechnicalEditorLists::enteringOpensTheEditingLeavingReloadsOnce()
{
    ConfigurationManager *manager = m_root->environment()->configurationManager();
    QObject *beveragesEditor = editor();
    // Created before the branch is entered, so a reload caused by entering or by moving between
    // lists would be counted as well.
    QSignalSpy reloaded(manager, &ConfigurationManager::configurationReloadedPostEditor);
    QVERIFY(openList(Available));
    QVERIFY(beveragesEditor->property("visible").toBool());
    // Moving inside the branch keeps the editing open.
    QVERIFY(openList(Displayed));
    QVERIFY(beveragesEditor->property("visible").toBool());
    // Still none after two pages of the branch: moving between its pages must not count as leaving
    // it.
    QCOMPARE(reloaded.count(), 0);
    // Leaving the branch closes it and reloads the edited configuration once.
    QVERIFY(m_pages->open(MenuItem::ActionFilling));
    QTRY_VERIFY(!beveragesEditor->property("visible").toBool());
    // The reload follows some time after the editing has closed, so it gets ten seconds instead of
    // the default five.
    QTRY_COMPARE_WITH_TIMEOUT(reloaded.count(), 1, 10000);
    // The wait above ends as soon as the count reaches 1. This pause gives a second reload time to
    // arrive, and the next line would then see 2.
    QTest::qWait(100);
    QCOMPARE(reloaded.count(), 1);
    // Coming back opens it again, on the reloaded catalogue.
    QQuickItem *body = openList(Available);
    QVERIFY(body);
    QVERIFY(beveragesEditor->property("visible").toBool());
    // Retried, because the list may fill only after the page has opened.
    QTRY_COMPARE(rowNames(body), QStringList({ "Americano", "Cappuccino" }));
}

void TestTechnicalEditorLists::listsFilterTheBeverages_data()
{
    // The three beverages cover the overlaps: Cappuccino is displayed and available, Americano is
    // available but not displayed, and Espresso Forte is displayed although its recipe is invalid.
    // A filter that mixed up the two properties would show the wrong names in at least one row.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("newRow");

    QTest::newRow("displayed") << Displayed << "Displayed beverages"
                               << "Currently used" << QStringList({ "Cappuccino", "Espresso Forte" }) << true;
    QTest::newRow("available") << Available << "Available beverages"
                               << "Displayed and usable" << QStringList({ "Americano", "Cappuccino" }) << true;
    // The only list without a button for a new beverage.
    QTest::newRow("unavailable") << Unavailable << "Unavailable beverages"
                                 << "Contain invalid recipe" << QStringList({ "Espresso Forte" }) << false;
}

void TestTechnicalEditorLists::listsFilterTheBeverages()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, names);
    QFETCH(bool, newRow);
    QQuickItem *body = openList(action);
    QVERIFY(body);
    MenuPage *view = page(action);
    QCOMPARE(view->title(), title);
    QCOMPARE(view->subtitle(), subtitle);
    QCOMPARE(rowNames(body), names);
    QCOMPARE(RootWindowFixture::isShown(RootWindowFixture::itemIn(body, QStringLiteral("listNewButton"))), newRow);
    // Three categories: no sort button; the list state hides Save, Discard and Save As and has no height.
    QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(body, QStringLiteral("listSortButton"))));
    QCOMPARE(state(action), ListState);
    QVERIFY(!view->saveDiscardVisible());
    QVERIFY(!view->isSaveAsVisible());
    QCOMPARE(view->contextTitle(), QString());
    QCOMPARE(view->pageHeight(), 0);
    // Beverage rows name their recipe.
    QStringList const texts = TechnicalPagesHost::visibleTexts(body);
    // Any list with Espresso Forte must show its Strong Recipe, the other one the Milk Recipe. The
    // displayed list holds both Cappuccino and Espresso Forte, and there only the strong one is
    // looked for.
    QVERIFY2(texts.contains(
                 names.contains(QStringLiteral("Espresso Forte")) ? "Recipe: Strong Recipe" : "Recipe: Milk Recipe"),
        qPrintable(texts.join(" | ")));
}

void TestTechnicalEditorLists::searchMapsRowsBackToTheEditor_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("case-insensitive part") << Available << "CAPP" << QStringList({ "Cappuccino" });
    // Espresso Forte is the second row of the displayed list and becomes the first once the search
    // has removed Cappuccino, so its row number changes while the beverage must not.
    QTest::newRow("second row of the source") << Displayed << "espresso" << QStringList({ "Espresso Forte" });
    QTest::newRow("letter in both") << Available << "a" << QStringList({ "Americano", "Cappuccino" });
    QTest::newRow("nothing") << Available << "latte" << QStringList();
}

void TestTechnicalEditorLists::searchMapsRowsBackToTheEditor()
{
    QFETCH(int, action);
    QFETCH(QString, search);
    QFETCH(QStringList, names);
    QQuickItem *body = openList(action);
    QVERIFY(body);
    QQuickItem *field = RootWindowFixture::itemIn(body, QStringLiteral("listSearchField"));
    QVERIFY(field);
    // Empties the field on every way out, also after a failed check, so that the search does not
    // narrow the lists of later tests.
    auto clear = qScopeGuard([field] { field->setProperty("text", QString()); });
    field->setProperty("text", search);
    QTRY_COMPARE(rowNames(body), names);
    QCOMPARE(RootWindowFixture::isShown(RootWindowFixture::itemIn(body, QStringLiteral("productListEmpty"))),
        names.isEmpty());
    if (names.isEmpty()) {
        QVERIFY(TechnicalPagesHost::visibleTexts(body).contains(QStringLiteral("No Beverages")));
        // With no rows there is nothing to tap, and names.last() below needs a list that is not
        // empty.
        return;
    }
    // The last row shown is the editor's own beverage once tapped, wherever the filters put it.
    QVERIFY(tap(body, names.last(), nullptr));
    QCOMPARE(m_pages->toast(), QStringLiteral("Editing beverage"));
    QVERIFY(selectedBeverage());
    // Compares names, not positions: a row number in the search result need not be the beverage's
    // number in the editor's list.
    QCOMPARE(selectedBeverage()->name(), names.last());
    QCOMPARE(state(action), EditionState);
    // Called by name on the menu node. Nothing was changed in the form, so Go Back is free to
    // return to the list and drop the selection.
    QMetaObject::invokeMethod(entry(action), "goBack");
    QCOMPARE(state(action), ListState);
    QVERIFY(!selectedBeverage());
}

void TestTechnicalEditorLists::rowIconsToast_data()
{
    // The displayed list is used for all rows because it holds a beverage with a valid recipe and
    // one with an invalid recipe. When shown is false, the toast column is not read.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("toast");

    QString const warning = QStringLiteral("Beverage is not available because it has no recipe, or its recipe is "
                                           "invalid");
    QString const displayed = QStringLiteral("Beverage is currently displayed to customers");
    QTest::newRow("invalid recipe warns") << "Espresso Forte" << QByteArray("rowWarningIcon") << true << warning;
    QTest::newRow("valid recipe does not") << "Cappuccino" << QByteArray("rowWarningIcon") << false << QString();
    QTest::newRow("displayed") << "Cappuccino" << QByteArray("rowDisplayedIcon") << true << displayed;
}

void TestTechnicalEditorLists::rowIconsToast()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, icon);
    QFETCH(bool, shown);
    QFETCH(QString, toast);
    QQuickItem *body = openList(Displayed);
    QVERIFY(body);
    QQuickItem *item = row(body, name);
    QVERIFY(item);
    QQuickItem *iconItem = RootWindowFixture::itemIn(item, QString::fromLatin1(icon));
    // The icon must exist even when it is not shown. A misspelt object name therefore fails here
    // and does not pass as a hidden icon.
    QVERIFY(iconItem);
    QCOMPARE(RootWindowFixture::isShown(iconItem), shown);
    // A hidden icon cannot be tapped, so the row ends with the visibility check.
    if (!shown)
        return;
    QVERIFY(m_root->click(iconItem));
    QCOMPARE(m_pages->toast(), toast);
    // The icon's toast does not open the form.
    QCOMPARE(state(Displayed), ListState);
}

void TestTechnicalEditorLists::rowWithoutImageShowsTheDefault()
{
    QQuickItem *body = openList(Available);
    QVERIFY(body);
    QQuickItem *item = row(body, QStringLiteral("Americano"));
    QVERIFY(item);
    QUrl const defaultImage(QStringLiteral("qrc:/com/zt/beverageseditor/gfx/default_beverage.png"));
    QUrl const stored = item->property("iconSource").toUrl();
    QVERIFY(stored.isValid());
    // If the stored image were the default one, the comparison after clearing it would pass
    // without any change.
    QVERIFY(stored != defaultImage);
    // Opens the form to get at the editor's own object. The row item found before stays in use,
    // and its icon must follow that object while the form is open.
    QVERIFY(tap(body, QStringLiteral("Americano"), "rowEditButton"));
    Beverage *beverage = selectedBeverage();
    QVERIFY(beverage);
    // Changes the object in memory only. Nothing is saved, so a discard can bring the stored image
    // back.
    beverage->setImage(QUrl());
    QTRY_COMPARE(item->property("iconSource").toUrl(), defaultImage);
    // Discarding brings the stored image back.
    QMetaObject::invokeMethod(entry(Available), "discard");
    QTRY_COMPARE(item->property("iconSource").toUrl(), stored);
    // Comes after the discard, since Go Back is disabled while a stored beverage has changes. It
    // leaves the page on its list for the next test.
    QMetaObject::invokeMethod(entry(Available), "goBack");
}

// Follows one beverage through the page's states: list, form, form with changes, upselling layout,
// form again by Save As, and back to the list.
void TestTechnicalEditorLists::editionStatesOfAStoredBeverage()
{
    QQuickItem *body = openList(Available);
    QVERIFY(body);
    MenuPage *view = page(Available);
    QVERIFY(tap(body, QStringLiteral("Cappuccino"), "rowEditButton"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Editing beverage"));
    QCOMPARE(state(Available), EditionState);
    QVERIFY(view->saveDiscardVisible());
    QVERIFY(view->isSaveAsVisible());
    QVERIFY(view->isGoBackEnabled());
    QVERIFY(!view->pageModified());
    QCOMPARE(view->contextTitle(), QString());
    QQuickItem *form = RootWindowFixture::itemIn(body, QStringLiteral("beverageEdition"));
    QVERIFY(form);
    // The page is as high as its form. Both sides are whole numbers, as the form's height loses
    // its fraction here.
    QCOMPARE(view->pageHeight(), int(form->height()));

    // A change of the product: the title names its status, Go Back waits for a save or a discard.
    Beverage *beverage = selectedBeverage();
    QVERIFY(beverage);
    // The stored value is read and then reversed, so the edit is a real change whichever value the
    // group holds.
    bool const stop = beverage->hasStopFeature();
    beverage->setHasStopFeature(!stop);
    QTRY_VERIFY(view->pageModified());
    QVERIFY(!view->isGoBackEnabled());
    // The status text comes from the beverage itself, so only the form is fixed here: the name,
    // then the status in italics and brackets.
    QCOMPARE(view->contextTitle(),
        QStringLiteral("Cappuccino <i>(%1)</i>").arg(beverage->property("readableStatus").toString()));
    // A stored product's discard stays in the form.
    QMetaObject::invokeMethod(view, "discard");
    QCOMPARE(state(Available), EditionState);
    QTRY_VERIFY(!view->pageModified());
    // The same object gets its old value back. The discard does not replace it, so the pointer
    // taken before is still the one being edited.
    QCOMPARE(beverage->hasStopFeature(), stop);
    QVERIFY(view->isGoBackEnabled());

    // Only the display name differs from the stored one: modified, without a status in the title.
    QQuickItem *name = RootWindowFixture::itemIn(
        RootWindowFixture::itemIn(form, QStringLiteral("displayNameRow")), QStringLiteral("rowTextField"));
    QVERIFY(name);
    name->setProperty("text", QStringLiteral("Cappuccino Grande"));
    QTRY_VERIFY(view->pageModified());
    QVERIFY(!view->isGoBackEnabled());
    // Typing the stored name again clears the modified state. The page therefore compares the text
    // with the stored one and does not just remember that the field was touched.
    name->setProperty("text", QStringLiteral("Cappuccino"));
    QTRY_VERIFY(!view->pageModified());

    // The upselling layout: the second state, two thirds of the window high; Save As goes back to the form.
    QVERIFY(QMetaObject::invokeMethod(form, "editUpselling"));
    QCOMPARE(state(Available), SecondEditionState);
    QVERIFY(view->saveDiscardVisible());
    QCOMPARE(view->contextTitle(), QStringLiteral("Cappuccino upsellings items"));
    QObject *layout = m_root->layout();
    QVERIFY(layout);
    // Multiplied as a real number and cut to a whole one at the end: a window height of 1000 gives
    // 666.67 and so 666, a height of 1920 gives 1280.
    QCOMPARE(view->pageHeight(), int(layout->property("mainWindowHeight").toReal() * 2 / 3));
    // NewFenzo has neither layout.
    QQuickItem *layouts = RootWindowFixture::itemIn(body, QStringLiteral("beverageUpsellingLayouts"));
    // The container exists on this definition too, with both layouts inside it. They are only
    // invisible, so the checks below look at visibility and not at existence.
    QVERIFY(layouts);
    QVERIFY(!RootWindowFixture::itemIn(layouts, QStringLiteral("veltaMirUpsellingsLayout"))->isVisible());
    QVERIFY(!RootWindowFixture::itemIn(layouts, QStringLiteral("tamberUpsellingsLayout"))->isVisible());
    // Save As goes back to the form and stores a copy under the name entered on the keyboard.
    QMetaObject::invokeMethod(view, "saveAs");
    QCOMPARE(state(Available), EditionState);
    QQuickItem *keyboard = m_root->item(QStringLiteral("globalKeyboard"));
    QVERIFY(keyboard);
    // The name is entered only once the keyboard is up, and validate then accepts it like a
    // confirmed entry.
    QTRY_VERIFY(keyboard->isVisible());
    keyboard->setProperty("text", QStringLiteral("Cappuccino Tall"));
    RootWindowFixture::call(keyboard, "validate");
    QTRY_VERIFY(!keyboard->isVisible());
    QTRY_COMPARE(storedBeverage(QStringLiteral("Cappuccino Tall")), QStringLiteral("1"));
    // One of each name: Save As added a record and did not rename the original. The copy stays in
    // the file for the tests that follow.
    QCOMPARE(storedBeverage(QStringLiteral("Cappuccino")), QStringLiteral("1"));

    // Go Back: the list, nothing selected, no height.
    QMetaObject::invokeMethod(view, "goBack");
    QCOMPARE(state(Available), ListState);
    QVERIFY(!selectedBeverage());
    QVERIFY(!view->saveDiscardVisible());
    QCOMPARE(view->pageHeight(), 0);
}

void TestTechnicalEditorLists::newBeverageIsDiscardedBackToTheList()
{
    QQuickItem *body = openList(Displayed);
    QVERIFY(body);
    MenuPage *view = page(Displayed);
    // The editor's whole list, not the page's filtered one, so a new beverage counts here even
    // though the page does not show it.
    auto *beverages = editor()->property("beverages").value<QAbstractItemModel *>();
    QVERIFY(beverages);
    int const before = beverages->rowCount();
    QStringList const shown = rowNames(body);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, QStringLiteral("listNewButton"))));
    QCOMPARE(m_pages->toast(), QStringLiteral("Editing beverage"));
    QCOMPARE(state(Displayed), EditionState);
    Beverage *created = selectedBeverage();
    QVERIFY(created);
    QCOMPARE(created->name(), QStringLiteral("New beverage"));
    // The object joins the editor's list as soon as it is created, long before anything is stored.
    QCOMPARE(beverages->rowCount(), before + 1);
    // Not displayed: the page's list does not show it.
    QCOMPARE(rowNames(body), shown);
    // A new product may always go back; it is modified.
    QVERIFY(view->pageModified());
    QVERIFY(view->isGoBackEnabled());
    QVERIFY(view->contextTitle().startsWith(QStringLiteral("New beverage <i>(")));
    // Its discard returns to the list, nothing stored (the editor keeps the unsaved object in its list).
    QMetaObject::invokeMethod(view, "discard");
    QCOMPARE(state(Displayed), ListState);
    QVERIFY(!selectedBeverage());
    QVERIFY(!view->pageModified());
    // Read without waiting: the new beverage was not in the file before, and the discard must not
    // have put it there.
    QCOMPARE(storedBeverage(QStringLiteral("New beverage")), QStringLiteral("0"));

    // Go Back from a new product discards it too.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, QStringLiteral("listNewButton"))));
    QCOMPARE(state(Displayed), EditionState);
    // The second tap gives a beverage that is again unsaved, so Go Back is tried on the same kind
    // of object as the discard above.
    QCOMPARE(selectedBeverage()->status(), DatabaseObject::New);
    QMetaObject::invokeMethod(view, "goBack");
    QCOMPARE(state(Displayed), ListState);
    QVERIFY(!selectedBeverage());
    QCOMPARE(storedBeverage(QStringLiteral("New beverage")), QStringLiteral("0"));
}

void TestTechnicalEditorLists::refusedDiscardKeepsTheNewBeverage_data()
{
    // The name of the page method to call. Both ways of leaving a new beverage remove it, so both
    // must cope with the refusal.
    QTest::addColumn<QString>("way");

    QTest::newRow("discard") << "discard";
    QTest::newRow("go back") << "goBack";
}

// The removal of a new beverage stores the categories' display again: when the file refuses it, the page says so and
// stays on the beverage, modified; once the file takes it, Discard removes it.
void TestTechnicalEditorLists::refusedDiscardKeepsTheNewBeverage()
{
    QFETCH(QString, way);
    QQuickItem *body = openList(Displayed);
    QVERIFY(body);
    MenuPage *view = page(Displayed);
    auto *beverages = editor()->property("beverages").value<QAbstractItemModel *>();
    QVERIFY(beverages);
    // Counted afresh in each row, because unsaved beverages from earlier tests can still be in the
    // editor's list.
    int const before = beverages->rowCount();
    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, QStringLiteral("listNewButton"))));
    QCOMPARE(state(Displayed), EditionState);
    Beverage *created = selectedBeverage();
    QVERIFY(created);
    // Refused only after the beverage was created, so that the removal is the step that meets the
    // refusal.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Configuration")));
    // Allows the writes again even when a check below fails, or the later tests could not store
    // anything. When all goes well it simply repeats the call made further down.
    auto allow = qScopeGuard([this] { QVERIFY(m_pages->refuseWrites(QStringLiteral("Configuration"), false)); });
    QMetaObject::invokeMethod(view, qPrintable(way));
    QVERIFY(m_pages->toasted(QStringLiteral("Failed to restore previous settings")));
    QCOMPARE(state(Displayed), EditionState);
    // The very same object stays selected, not a new one with the same name, so what was entered
    // in it is kept.
    QCOMPARE(selectedBeverage(), created);
    QCOMPARE(created->status(), DatabaseObject::New);
    QVERIFY(view->pageModified());
    // Still one more than before: the refused removal has not taken the beverage out of the
    // editor's list.
    QCOMPARE(beverages->rowCount(), before + 1);

    QVERIFY(m_pages->refuseWrites(QStringLiteral("Configuration"), false));
    // Discard is used here in both rows, also after a refused Go Back: the page must have stayed
    // usable, not just open.
    QMetaObject::invokeMethod(view, "discard");
    QCOMPARE(state(Displayed), ListState);
    QVERIFY(!selectedBeverage());
    QVERIFY(!view->pageModified());
    QCOMPARE(storedBeverage(QStringLiteral("New beverage")), QStringLiteral("0"));
}

void TestTechnicalEditorLists::duplicateIsSavedAsANewProduct()
{
    QQuickItem *body = openList(Available);
    QVERIFY(body);
    MenuPage *view = page(Available);
    QVERIFY(tap(body, QStringLiteral("Cappuccino"), "rowDuplicateButton"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Beverage duplicated"));
    QCOMPARE(state(Available), EditionState);
    Beverage *copy = selectedBeverage();
    QVERIFY(copy);
    // The editor picks the copy's name, so the test reads it and asks only that it starts with the
    // original's name and differs from it.
    QString const name = copy->name();
    QVERIFY2(name.startsWith(QStringLiteral("Cappuccino")) && name != QStringLiteral("Cappuccino"), qPrintable(name));
    // Until Save, the copy exists in the editor alone.
    QCOMPARE(storedBeverage(name), QStringLiteral("0"));
    QMetaObject::invokeMethod(view, "save");
    QTRY_COMPARE(storedBeverage(name), QStringLiteral("1"));
    QCOMPARE(storedBeverage(QStringLiteral("Cappuccino")), QStringLiteral("1"));
    QMetaObject::invokeMethod(view, "goBack");
    // The copy shows up among the available beverages, and it remains in the file after this test.
    QTRY_VERIFY(rowNames(body).contains(name));
}

void TestTechnicalEditorLists::cupInTheOutletLocksThePage()
{
    QVERIFY(openList(Available));
    MenuPage *view = page(Available);
    AbstractCupSensor *sensor = gHardwareEnv->cupSensor();
    QVERIFY(sensor);
    // The lock must be off at the start, or the checks below could not tell that the cup has
    // switched it on.
    QVERIFY(!view->pageLock().active());
    // Takes the cup away on every way out, as a cup left in the outlet would lock the pages of
    // later tests.
    auto restore = qScopeGuard([sensor] { sensor->onRawValueChangedFromProtocol(1000); });
    // In this test a raw value of 10 makes the sensor report a cup and 1000 makes it report none.
    // The values enter where the protocol would deliver them, so the sensor's own evaluation is
    // part of the test.
    sensor->onRawValueChangedFromProtocol(10);
    QTRY_VERIFY(sensor->isCupPresent());
    QTRY_VERIFY(view->pageLock().active());
    QCOMPARE(view->pageLock().message(), QStringLiteral("Please remove the cup first"));
    // A hidden page does not lock.
    view->setVisible(false);
    // The sensor still reports the cup here. The lock needs both the cup and a visible page, and
    // it follows the visibility at once, without a retry.
    QVERIFY(!view->pageLock().active());
    view->setVisible(true);
    QVERIFY(view->pageLock().active());
    sensor->onRawValueChangedFromProtocol(1000);
    QTRY_VERIFY(!sensor->isCupPresent());
    QTRY_VERIFY(!view->pageLock().active());
    QCOMPARE(view->pageLock().message(), QString());
}

void TestTechnicalEditorLists::deleteAsksFirst_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("promotionsLeft");

    QString const single = QStringLiteral("This beverage may be used in other configurations. Are you sure to delete "
                                          "this beverage ?");
    // The rows build on each other. Americano must survive the rejection to be deleted in the next
    // row. Espresso Forte is likewise rejected first and deleted last, which takes the number of
    // promotions from 3 to 0.
    QTest::newRow("rejected") << Available << "Americano" << false << false << single << QString() << 3;
    QTest::newRow("without promotions") << Available << "Americano" << false << true << single << "Beverage deleted"
                                        << 3;
    // Every promotion names the first beverage: the question names them in debug builds only.
    QTest::newRow("with promotions, rejected")
        << Unavailable << "Espresso Forte" << false << false
        << "This beverage may be used in other configurations.\nDependent promotions will be removed as well!\n"
           "Are you sure to delete this beverage?"
        << QString() << 3;
    // The %1 stands for the promotions' ids, which differ from the question's fixed text. The test
    // puts the marker back into the shown text before comparing.
    QTest::newRow("with promotions, debug build")
        << Unavailable << "Espresso Forte" << true << true
        << "This beverage may be used in other configurations.\nDependent promotions (%1) will be removed as "
           "well!\nAre you sure to delete this beverage?"
        << "Beverage and dependent Promotions deleted" << 0;
}

void TestTechnicalEditorLists::deleteAsksFirst()
{
    QFETCH(int, action);
    QFETCH(QString, name);
    QFETCH(bool, debug);
    QFETCH(bool, confirm);
    QFETCH(QString, question);
    QFETCH(QString, toast);
    QFETCH(int, promotionsLeft);
    QQmlContext *context = m_root->environment()->rootContext();
    QVariant const debugMode = context->contextProperty("isDebugMode");
    // Restores the earlier value on every way out, since the context property is shared by all
    // pages of the window.
    auto restore = qScopeGuard([context, debugMode] { context->setContextProperty("isDebugMode", debugMode); });
    context->setContextProperty("isDebugMode", debug);
    // Read before the deletion, which removes these records. The ids are sorted as text, the way
    // std::sort orders the strings below: 9 and 10 come out as "10, 9" on both sides.
    QString const promotions = m_pages->stored(QStringLiteral("SELECT group_concat(id, ', ') FROM (SELECT CAST("
                                                              "id_product AS TEXT) AS id FROM Product WHERE type = 4 "
                                                              "ORDER BY id);"));

    QQuickItem *body = openList(action);
    QVERIFY(body);
    QVERIFY(tap(body, name, "rowDeleteButton"));
    QQuickItem *dialog = confirmDialog();
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Confirm delete"));
    QString text = dialog->property("text").toString();
    if (question.contains(QLatin1String("%1"))) {
        // The ids in any order.
        QRegularExpressionMatch const ids = QRegularExpression(QStringLiteral("\\(([0-9, ]+)\\)")).match(text);
        // Takes the first brackets that hold only digits, commas and spaces. For "(9, 10)" the
        // captured part is split, sorted and joined to "10, 9" for the comparison, and then
        // replaced in the text by %1, so that the whole question can be compared.
        QVERIFY2(ids.hasMatch(), qPrintable(text));
        QStringList listed = ids.captured(1).split(QStringLiteral(", "));
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed.join(QStringLiteral(", ")), promotions);
        text.replace(ids.captured(1), QStringLiteral("%1"));
    }
    QCOMPARE(text, question);
    // Taken just before the answer: a rejected deletion must leave the toast as it was, whatever
    // it says.
    QString const before = m_pages->toast();
    QVERIFY(m_root->click(dialog, confirm ? QStringLiteral("confirmButton") : QStringLiteral("cancelButton")));
    QTRY_VERIFY(!dialog->isVisible());
    // Checked as soon as the dialog has gone and without a retry, so the deletion must have
    // reached the file by then.
    QCOMPARE(storedBeverage(name), confirm ? QStringLiteral("0") : QStringLiteral("1"));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Product WHERE type = 4;")),
        QString::number(promotionsLeft));
    // The page stays on its list throughout, and the row must go or stay just as the record in the
    // file does.
    QCOMPARE(rowNames(body).contains(name), !confirm);
    QCOMPARE(m_pages->toast(), confirm ? toast : before);
    QCOMPARE(state(action), ListState);
}

void TestTechnicalEditorLists::withoutConfigurationTheBranchAsksForOne()
{
    // Leaves the branch first and waits for the editing to close, so that the reset does not take
    // the configuration away from an open editor.
    QVERIFY(m_pages->open(MenuItem::ActionFilling));
    QObject *beveragesEditor = editor();
    QTRY_VERIFY(!beveragesEditor->property("visible").toBool());
    ConfigurationManager *manager = m_root->environment()->configurationManager();
    QVERIFY(manager->resetConfiguration());
    QTRY_VERIFY(!manager->hasConfiguration());
    // The branch, two nodes below it and the upselling menu. The same check with a configuration
    // in place is made in menuNodesFollowTheSupports.
    for (int action : { int(MenuItem::ActionShowBevergeEdition), int(MenuItem::ActionProductsMenu),
             int(MenuItem::ActionDrinkSettingsBeveragesItem), int(MenuItem::ActionUpsellingMenu) }) {
        QVERIFY2(!entry(action)->availabilityCondition(), qPrintable(entry(action)->title()));
    }
    // A tap on an unavailable node asks for the configuration.
    entry(MenuItem::ActionDrinkSettingsBeveragesItem)->availabilityError();
    QCOMPARE(m_pages->toast(), QStringLiteral("Please select a configuration"));
    // Shown anyway, the branch asks again and leaves the editing closed.
    MenuItem *branch = entry(MenuItem::ActionShowBevergeEdition);
    // The toast already carries this very text from the step before, so comparing the text alone
    // would prove nothing. The spy shows that the branch has asked a second time.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    branch->setVisible(true);
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), QStringLiteral("Please select a configuration"));
    // The editing opens when the branch is shown, as the earlier test checks, but without a
    // configuration it has to stay closed.
    QVERIFY(!beveragesEditor->property("visible").toBool());
    branch->setVisible(false);
    // Neither the editor's pages nor the customer screen's dialogs read the configuration that went.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// The test class is declared in a .cpp, so the code that moc generates for its Q_OBJECT has to be
// included after it, or the program does not link.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalEditorLists)
#include "tst_technicaleditorlists.moc"
