/*
 * Drives the technician's recipe lists and recipe editor through simulated clicks, typing and
 * drags in one root window, then checks the result in three places: the properties of the shown
 * items, the editor's recipe objects and the rows stored in the configuration file. The window,
 * the loaded pages and the recipe data are built once and shared by the whole run, so a case has
 * to leave them as it found them, through its own scope guard or through the common clean-up. A
 * typical case opens a list page, clicks a row's button, reaches the embedded editor through the
 * page body's "edition" property and moves between the editor's inner menu pages by object name.
 * Much of the interface reacts asynchronously, so the checks that follow an action mostly poll
 * with a time limit instead of reading a value at once.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "ConfigurationGroupFixture.h"
#include "PlatformEnvironment.h"
#include "RecipePagesGroup.h"
#include "configuration/Configuration.h"
#include "configuration/CupType.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "datamodels/ListModel.h"
#include "datamodels/ZTSortFilterProxyModel.h"
#include "erogation/ErogationManager.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "machine/multicup/MulticupManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/PageLock.h"
#include "menu/ServiceMenuTree.h"
#include "product/RecipeCustomization.h"
#include "recipes/AbstractPreparationStep.h"
#include "recipes/Recipe.h"
#include "recipes/WaterOnlyPreparationStep.h"
#include "wizard/StepWizardHelper.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// Plain ints instead of the enumerators, since the menu actions travel through int parameters and
// int test columns. The three pages show the same recipe objects through different filters, and
// cleanup() walks all three.
int const DisplayedPage = MenuItem::ActionDrinkSettingsRecipesDisplayedItem;
int const AvailablePage = MenuItem::ActionDrinkSettingsRecipesAvailableItem;
int const UnavailablePage = MenuItem::ActionDrinkSettingsRecipesUnavailableItem;

// Builds the text of failure messages: a list of warnings or recipe names becomes one line such as
// "Hot Water|Milk Recipe".
QString joined(QStringList const &texts) { return texts.join(QLatin1Char('|')); }

} // namespace

// The recipe lists and the recipe editor in the program's root window, over the recipe pages' group; what they
// store is read back from the configuration group file.
class TestTechnicalRecipes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first case and cleanupTestCase() once after the last.
    // cleanup() runs after each data row, not just after each case, so a case with two rows is
    // cleaned up twice.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Qt Test runs these slots in the order of their declaration, and a slot ending in _data
    // supplies the rows of the slot it is named after. Since the window and the file are shared,
    // moving a slot changes the state in which its neighbours start.
    void groupRecipes_data();
    void groupRecipes();
    void listFilters_data();
    void listFilters();
    void stateIcons_data();
    void stateIcons();
    void innerMenu_data();
    void innerMenu();
    void addPreparation();
    void wizardLocksPage_data();
    void wizardLocksPage();
    void selectNewStep();
    void renameRefused();
    void saveToasts_data();
    void saveToasts();
    void saveAs_data();
    void saveAs();
    void discard_data();
    void discard();
    void leaving_data();
    void leaving();
    void timelineBubble();
    void timelineDrag();
    void inactivityTimer();
    void noPasswordWithUserAccess();
    void cupPicture_data();
    void cupPicture();
    void cupToDrop();
    void multicupColumn_data();
    void multicupColumn();
    void usageInfos();
    void duplicateAndDelete();
    void addCustomization_data();
    void addCustomization();
    void testRecipeReachesTheBoard();

private:
    // The accessors go through the fixture at each call and keep nothing, so they may be used once
    // initTestCase() has created m_root and until cleanupTestCase() resets it.
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    Machine *machine() const { return m_root->machine(); }
    QQuickItem *dialog(char const *name) const { return m_root->item(QLatin1String(name)); }
    QQuickItem *body(int action) const { return m_pages->body(action); }
    // The pointer belongs to the editor's model. Look it up again after a save, a deletion or a
    // reload instead of keeping it; the scope guards below do so for that reason.
    Recipe *recipe(QString const &name) const;
    // The names in the order the page shows them, read from the page's proxy model and therefore
    // after its filter, search and sorting.
    QStringList shownRecipes(int action) const;
    // Needs the page to be open already. Null when the recipe is not among the rows the page
    // shows.
    QQuickItem *recipeRow(int action, QString const &name);
    // Opens the page and the editor on that recipe through its row's edit button; the editor, null when it failed.
    QQuickItem *openEditor(int action, QString const &name);
    // The embedded editor of that page, or null while none is open there. Many cases use the null
    // as the sign that the editor has closed.
    QQuickItem *edition(int action) const;
    // Finds a page of the editor's own menu by object name, for example recipeStepPage_0 for the
    // first step. Null when the menu has no such page, which cases use to prove that a page is
    // absent.
    MenuItem *innerPage(QQuickItem *edition, QString const &name) const;
    void goToInner(QQuickItem *edition, QString const &name);
    // Waits for the confirmation dialog, compares its question and accepts it. The action that
    // raises the question must come first.
    void confirm(QString const &text);
    // Reads one value of a recipe from the file and not from memory, so it tells whether a save or
    // a deletion really reached the database.
    QString storedRecipe(QString const &name, QString const &column);

    // The order matters: the pages are built on the window fixture, and members are destroyed in
    // reverse order, so the pages go before the window they live in.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

// Prepares the data first, then starts the window, then loads the editor's recipes, and last loads
// the pages and logs in. Each stage relies on the one before: the statements must be in the group
// before the fixture starts, and the pages need a running window.
void TestTechnicalRecipes::initTestCase()
{
    RootWindowOptions options;
    // The callback receives the configuration group before the program opens it. The common recipe
    // rows come first because the statements that follow update recipes by name and would match
    // nothing without them.
    options.group = [](ConfigurationGroupFixture &group) {
        RecipePagesGroup::apply(group);
        // Multicup columns 1 and 3 hold a cup, column 2 none; loaded while a case turns the kit on.
        // The recipes the multicup case edits stay valid with the kit: they hold a column.
        group.statements << QStringLiteral("UPDATE Recipe SET multicup_column = 3 WHERE name = 'Fresh Brew'");
        group.statements << QStringLiteral("UPDATE Recipe SET multicup_column = 1 WHERE name = 'Milk Recipe'");
        // The columns are deleted before the cup types because a column refers to a cup type
        // through cup_id.
        group.statements << QStringLiteral("DELETE FROM Multicup_Column");
        group.statements << QStringLiteral("DELETE FROM Multicup_Cup_Type");
        // Cup types and columns belong to a configuration, so the set is written for each one.
        // Whichever configuration is active then offers the same three columns.
        for (int configuration : ConfigurationGroupFixture::configurationIds()) {
            for (char const *cup : { "Espresso cup", "Mug" }) {
                group.statements << QStringLiteral("INSERT INTO Multicup_Cup_Type (name, gripper_position, "
                                                   "configuration_id, read_only) VALUES ('%1', 1200, %2, 0)")
                                        .arg(QLatin1String(cup))
                                        .arg(configuration);
            }
            // The position in the list gives the column: index 0 is column 1. The names carry
            // their SQL quotes already, because they are put bare into the sub-select below, and a
            // null entry stands for a column without a cup.
            QStringList const cups { QStringLiteral("'Espresso cup'"), QString(), QStringLiteral("'Mug'") };
            for (int column = 1; column <= cups.size(); ++column) {
                // Column 1 gets a sub-select for the id of 'Espresso cup' in this configuration,
                // column 2 gets NULL and column 3 the sub-select for 'Mug'. Looking the id up by
                // name avoids guessing the number the insert above was given, and requires the cup
                // types to be inserted first.
                QString const cupId = cups.at(column - 1).isEmpty()
                    ? QStringLiteral("NULL")
                    : QStringLiteral("(SELECT id FROM Multicup_Cup_Type WHERE name = %1 AND configuration_id = %2)")
                          .arg(cups.at(column - 1))
                          .arg(configuration);
                // %1 occurs twice and one arg() call fills both places: column 3 is stored with
                // number 3 and connections [{"3":1}]. The cup id goes in unquoted because it is
                // either NULL or a sub-select.
                group.statements << QStringLiteral("INSERT INTO Multicup_Column (column_number, cup_id, connections, "
                                                   "configuration_id, use_electromagnet) VALUES (%1, %2, "
                                                   "'[{\"%1\":1}]', %3, 1)")
                                        .arg(column)
                                        .arg(cupId)
                                        .arg(configuration);
            }
        }
    };
    // The inner recipe menu is a technician menu of its own: the model's real frame.
    options.serviceMenuFrame = QByteArray();
    options.beforeStart
        = [](TestPlatformEnvironment &environment) { return RecipePagesGroup::allowTenSteps(environment); };
    // The options have to be complete here, since the fixture takes them at construction and
    // start() works from them.
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    // Off for the run, so that opening a menu raises no password question;
    // noPasswordWithUserAccess() turns it on for itself and back off.
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(editor());
    editor()->setVisible(true);
    // Loading finishes some time after the editor is shown. Without this wait the cases could
    // search an empty recipe model.
    QTRY_VERIFY(editor()->productsAndRecipesLoaded());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(
        m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error() + m_root->warnings().text()));
    // The login needs the menu tree, which exists once the pages are loaded.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // The recipe editor lays itself over the technician interface: here over the pages' window.
    qmlContext(m_root->mainItem())
        ->engine()
        ->rootContext()
        ->setContextProperty(QStringLiteral("rootTechnicalUi"), m_root->mainItem());
    machine()->erogationManager()->setActuatorBoardConfigured(true);
    machine()->setIsBoilerFilled(true);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// A last check for messages that came after the final cleanup(), and then the teardown in the
// required order, pages before window.
void TestTechnicalRecipes::cleanupTestCase()
{
    // warnings() is copied before filtering, so removing the tolerated line leaves the fixture's
    // own record untouched.
    QStringList unexpected = m_root->warnings().warnings();
    unexpected.removeAll(QStringLiteral("Floating point comparison needs context sanity check"));
    QVERIFY2(unexpected.isEmpty(), qPrintable(joined(unexpected)));
    m_pages.reset();
    m_root.reset();
}

// Brings the shared window back to a neutral state after each row, including one that stopped at a
// failed check. The order counts: dialogs lie over the pages and go first, dispensing must end
// before the editors are closed, and the edited recipe is released once no editor shows it any
// more.
void TestTechnicalRecipes::cleanup()
{
    for (char const *name : { "globalKeyboard", "globalKeypad", "globalStringListDialog", "globalConfirmDialog" }) {
        if (QQuickItem *shown = dialog(name); shown && shown->isVisible())
            QMetaObject::invokeMethod(shown, "close");
    }
    // Covers the cases that leave the machine dispensing on purpose. The stop is not immediate,
    // hence the wait of up to 20 seconds instead of the usual five.
    if (machine()->isErogating())
        machine()->erogationManager()->setIsErogating(false);
    QTRY_VERIFY_WITH_TIMEOUT(!machine()->isErogating(), 20000);
    // The editor may be open in any of the three lists. A page that was never loaded can have no
    // body, so both the body and its "edition" are tested before the call.
    for (int action : { DisplayedPage, AvailablePage, UnavailablePage }) {
        QQuickItem *content = body(action);
        if (content && content->property("edition").value<QQuickItem *>())
            RootWindowFixture::call(content, "destroyEdition");
    }
    // The outcome is kept and checked further down, so a failed deletion does not skip the reset
    // of the wizard or the pending events.
    bool released = true;
    if (Recipe *selected = editor()->selectedRecipe()) {
        // Three ways to let go of the recipe: a new one that already has an id is deleted through
        // the selection, a new one without an id by its row, and a changed stored one is discarded
        // back to its stored values. An unmodified recipe needs nothing.
        if (selected->status() == DatabaseObject::New && selected->dbId() >= 0) {
            released = editor()->deleteSelectedRecipe();
        } else if (selected->status() == DatabaseObject::New) {
            // One never stored has no id: it goes by its row, as the page's own deletion does.
            int const row = editor()->recipes()->indexFromItem(selected).row();
            // The row is taken before the selection is dropped, and the selection is dropped
            // before the deletion so that the editor does not keep pointing at a deleted recipe. A
            // recipe missing from the model gives row -1, which counts as a failure.
            editor()->selectRecipe(nullptr);
            released = row >= 0 && editor()->deleteRecipe(row);
        } else if (selected->status() != DatabaseObject::NotModified) {
            editor()->discardCurrentRecipe();
        }
    }
    // A case may end in the middle of the wizard. Its mode lives in the editor, which outlasts the
    // closed page, and would otherwise be carried into the next case.
    editor()->stepWizardHelper()->setMode(StepWizardHelper::IdleMode);
    RootWindowFixture::processEvents();
    QVERIFY(released);
    // The modal mask's opacity setter of the menu frame's dialogs always writes this line.
    QStringList unexpected = m_root->warnings().warnings();
    // Cleared before the check, so that a message is reported for the row that caused it and not
    // again for the ones that follow.
    m_root->clearWarnings();
    unexpected.removeAll(QStringLiteral("Floating point comparison needs context sanity check"));
    QVERIFY2(unexpected.isEmpty(), qPrintable(joined(unexpected)));
}

// Linear search that returns the first recipe of that exact name, or null. Callers also use the
// null to prove that a recipe is gone or was never created.
Recipe *TestTechnicalRecipes::recipe(QString const &name) const
{
    for (int row = 0; row < editor()->recipes()->rowCount(); ++row) {
        auto *candidate = qobject_cast<Recipe *>(editor()->recipes()->at(row));
        if (candidate && candidate->name() == name)
            return candidate;
    }
    return nullptr;
}

// The page's body must exist, so open the page first. A body without a proxy model yields an empty
// list, which makes the caller's comparison fail instead of crashing here.
QStringList TestTechnicalRecipes::shownRecipes(int action) const
{
    QStringList names;
    auto *model = body(action)->property("proxyModel").value<ZTSortFilterProxyModel *>();
    for (int row = 0; model && row < model->rowCount(); ++row)
        names << qobject_cast<Recipe *>(model->get(row))->name();
    return names;
}

QQuickItem *TestTechnicalRecipes::recipeRow(int action, QString const &name)
{
    QQuickItem *list = TechnicalPagesHost::row(body(action), "recipesListView");
    if (!list)
        return nullptr;
    // The row in view first.
    QStringList const names = shownRecipes(action);
    // A list view creates items just for the rows near its visible part, so a row further down has
    // no item to find until the view is moved. The position comes from the proxy's order, and mode
    // 0 places the row at the top. A name that is not shown gives index -1, and the search below
    // then runs out and returns null.
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, int(names.indexOf(name))), Q_ARG(int, 0));
    m_root->waitForFrame();
    QByteArray const object = "recipeRow_" + name.toUtf8();
    QQuickItem *item = nullptr;
    // The item may appear a few frames later, so the search is repeated for up to five seconds.
    // The result of the wait is dropped because a null item already says that it failed.
    static_cast<void>(
        QTest::qWaitFor([&] { return (item = TechnicalPagesHost::row(list, object.constData())); }, 5000));
    return item;
}

QQuickItem *TestTechnicalRecipes::edition(int action) const
{
    QQuickItem *content = body(action);
    return content ? content->property("edition").value<QQuickItem *>() : nullptr;
}

// Goes the technician's way: page, row, edit button. That way the recipe becomes the editor's
// selected one, which the cases then read through editor()->selectedRecipe().
QQuickItem *TestTechnicalRecipes::openEditor(int action, QString const &name)
{
    if (!m_pages->open(action))
        return nullptr;
    QQuickItem *row = recipeRow(action, name);
    if (!row || !m_root->click(row, QStringLiteral("recipeEditButton")))
        return nullptr;
    QQuickItem *opened = nullptr;
    // The editor is created after the click and its settings view shows later still. Waiting for
    // the visible view keeps a case from clicking on rows that are not laid out; "edition" is read
    // anew on each pass because it is null at first.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            opened = edition(action);
            return opened && opened->property("settingsView").value<QQuickItem *>()
                && opened->property("settingsView").value<QQuickItem *>()->isVisible();
        },
        10000));
    m_root->waitForFrame();
    return opened;
}

MenuItem *TestTechnicalRecipes::innerPage(QQuickItem *edition, QString const &name) const
{
    // The path runs from the editor to its frame, from there to the menu loader and to the item it
    // loaded. Each link may be missing while the menu is being built, and the result is then null,
    // so callers can poll this function.
    QObject *frame = edition->property("frame").value<QObject *>();
    auto *menu = frame ? frame->property("menuLoader").value<QObject *>() : nullptr;
    auto *root = menu ? menu->property("item").value<QQuickItem *>() : nullptr;
    return root ? qobject_cast<MenuItem *>(RootWindowFixture::itemIn(root, name)) : nullptr;
}

// Navigates through the editor's own menu tree, not the outer technician menu. A failed check here
// returns from this helper alone: the failure is recorded, but the calling case carries on to its
// own next check.
void TestTechnicalRecipes::goToInner(QQuickItem *edition, QString const &name)
{
    MenuItem *page = innerPage(edition, name);
    QVERIFY2(page, qPrintable(name));
    auto *tree = edition->property("tree").value<ServiceMenuTree *>();
    QVERIFY(tree);
    // The position in the hierarchy is read from the page just before use, since adding or
    // removing steps and customisations changes which pages the menu has.
    tree->goToWithHierarchy(page->hierarchyIndex());
    m_root->waitForFrame();
}

// The text is compared before the button is clicked, so a wrong question is reported and not
// accepted. The final wait matters because the dialog is shared: the next question must not meet
// one that is still closing.
void TestTechnicalRecipes::confirm(QString const &text)
{
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->property("text").toString(), text);
    QVERIFY(m_root->click(question, QStringLiteral("confirmButton")));
    QTRY_VERIFY(!question->isVisible());
}

QString TestTechnicalRecipes::storedRecipe(QString const &name, QString const &column)
{
    // The column may be any SQL expression; COUNT(*) gives "1" for a stored name and "0" for an
    // absent one. The name is put between quotes unchanged, so it must contain no apostrophe.
    return m_pages->stored(QStringLiteral("SELECT %1 FROM Recipe WHERE name = '%2'").arg(column, name));
}

void TestTechnicalRecipes::groupRecipes_data()
{
    QTest::addColumn<QString>("name");
    // One row per recipe of the group, so a recipe added there is covered here without a change.
    for (RecipePagesGroup::RecipeRow const &row : RecipePagesGroup::recipes())
        QTest::newRow(row.name) << QString::fromUtf8(row.name);
}

// The group's recipes load with their steps and customisations.
void TestTechnicalRecipes::groupRecipes()
{
    QFETCH(QString, name);
    RecipePagesGroup::RecipeRow const row = RecipePagesGroup::recipe(name);
    QTRY_VERIFY(recipe(name));
    Recipe *loaded = recipe(name);
    // The sizes are compared first because the loop indexes the loaded steps by the expected
    // count. The comparison is by position, so it also proves that the steps keep their order.
    QCOMPARE(loaded->preparationStepsConst().size(), row.steps.size());
    for (int s = 0; s < row.steps.size(); ++s) {
        QCOMPARE(loaded->preparationStepsConst().at(s)->description(), QString::fromUtf8(row.steps.at(s).name));
        QCOMPARE(int(loaded->preparationStepsConst().at(s)->type()), row.steps.at(s).kind);
    }
    QCOMPARE(loaded->customizations().size(), row.customizations.size());
}

void TestTechnicalRecipes::listFilters_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("value");
    // The available and the unavailable list use the same role with opposite values, so a recipe
    // belongs to exactly one of them. The list of recipes in use has a role of its own and may
    // share recipes with either.
    QTest::newRow("in use") << DisplayedPage << "Recipes in use" << int(Recipe::IsUsedRole) << true;
    QTest::newRow("available") << AvailablePage << "Available recipes" << int(Recipe::IsValidRole) << true;
    QTest::newRow("unavailable") << UnavailablePage << "Unavailable recipes" << int(Recipe::IsValidRole) << false;
}

// Each list shows the editor's recipes of its role, sorted by name without case; a search narrows it.
void TestTechnicalRecipes::listFilters()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(int, role);
    QFETCH(bool, value);
    QVERIFY(m_pages->open(action));
    QCOMPARE(m_pages->entry(action)->title(), title);
    // The expected names are worked out from the editor's full model with the same role the page
    // should filter by. The case therefore needs no fixed list of names and compares the proxy's
    // outcome with an independent calculation.
    QStringList expected;
    for (int row = 0; row < editor()->recipes()->rowCount(); ++row) {
        auto *candidate = qobject_cast<Recipe *>(editor()->recipes()->at(row));
        if (candidate->data(role).toBool() == value)
            expected << candidate->name();
    }
    std::sort(expected.begin(), expected.end(),
        [](QString const &a, QString const &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Guards against a comparison of two empty lists, which would prove nothing, and makes
    // expected.first() below valid.
    QVERIFY(!expected.isEmpty());
    QTRY_COMPARE(shownRecipes(action), expected);
    QVERIFY(!m_pages->entry(action)->property("saveDiscardVisible").toBool());

    QQuickItem *header = TechnicalPagesHost::row(body(action), "recipesListHeader");
    QVERIFY(header);
    // Searches the first three letters in lower case: "Fresh Brew" would give "fre". As the
    // recipe's own name has capitals, a hit also shows that the search ignores case.
    header->setProperty("searchText", expected.first().left(3).toLower());
    QTRY_VERIFY(shownRecipes(action).contains(expected.first()));
    for (QString const &shown : shownRecipes(action))
        QVERIFY(shown.startsWith(expected.first().left(3), Qt::CaseInsensitive));
    // The page stays loaded for the cases that follow, and recipeRow() looks rows up in the
    // filtered list, so a search left behind would hide recipes from them.
    header->setProperty("searchText", QString());
}

void TestTechnicalRecipes::stateIcons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("stateShown");
    QTest::addColumn<QString>("stateToast");
    QTest::newRow("valid") << RecipePagesGroup::validRecipe() << false << QString();
    QTest::newRow("invalid for the layout")
        << RecipePagesGroup::invalidRecipe() << true
        << "Recipe is invalid regarding current physical layout of machine (ingredient not present in current "
           "canisters)";
}

// A row's state icon tells why the recipe cannot be used; the in-use icon follows the recipe.
void TestTechnicalRecipes::stateIcons()
{
    QFETCH(QString, name);
    QFETCH(bool, stateShown);
    QFETCH(QString, stateToast);
    Recipe *shown = recipe(name);
    QVERIFY(shown);
    // The recipe's own validity selects the list, because an invalid one has no row in the
    // available list and the search for its row would fail.
    int const action = shown->isValid() ? AvailablePage : UnavailablePage;
    QVERIFY(m_pages->open(action));
    QQuickItem *row = recipeRow(action, name);
    QVERIFY2(row, qPrintable(joined(shownRecipes(action))));
    QCOMPARE(row->property("sublabelText").toString(), shown->ingredientsListString());
    QQuickItem *state = RootWindowFixture::itemIn(row, QStringLiteral("recipeStateIcon"));
    QCOMPARE(state->isVisible(), stateShown);
    // The icon can be clicked just while it is shown, so the toast is checked for the invalid
    // recipe alone. The in-use icon below is treated the same way, with the recipe itself deciding
    // what to expect.
    if (stateShown) {
        QVERIFY(m_root->click(state));
        QVERIFY2(m_pages->toasted(stateToast), qPrintable(m_pages->toast()));
    }
    QQuickItem *used = RootWindowFixture::itemIn(row, QStringLiteral("recipeUsedIcon"));
    QCOMPARE(used->isVisible(), shown->isUsed());
    if (shown->isUsed()) {
        QVERIFY(m_root->click(used));
        QVERIFY(m_pages->toasted(QStringLiteral("Recipe is used in beverages currently displayed to customers")));
    }
}

void TestTechnicalRecipes::innerMenu_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("icons");
    // The first step's view holds the espresso table or not.
    QTest::addColumn<bool>("espressoView");
    // The icons follow the order of the steps, one file name per step. The comparison uses the end
    // of the icon's source, so the folder does not matter.
    QTest::newRow("sugar and chocolate") << "Sugar Chocolate" << QStringList { "sugarIcon.png", "canisterIcon.png" }
                                         << false;
    // Its espresso runs on the low current profile.
    QTest::newRow("espresso") << "Espresso Classic" << QStringList { "fbPrepCoffeeIcon.png" } << true;
    // The customer firm's espresso has the espresso view too.
    QTest::newRow("capsule") << "Capsule Coffee" << QStringList { "esPrepCoffeeIcon.png" } << true;
    QTest::newRow("tea") << "Lemon Tea" << QStringList { "teaIcon.png" } << false;
    QTest::newRow("syrup") << "Vanilla Syrup Drink" << QStringList { "canisterIcon.png", "waterIcon.png" } << false;
}

// Editing a recipe opens the editor on its root page; its menu holds one page per step with the step's icon and
// one per customisation, and a step's page shows the view of its kind.
void TestTechnicalRecipes::innerMenu()
{
    QFETCH(QString, name);
    QFETCH(QStringList, icons);
    QQuickItem *opened = openEditor(AvailablePage, name);
    QVERIFY(opened);
    QVERIFY(m_pages->toasted(QStringLiteral("Editing recipe")));
    Recipe *edited = editor()->selectedRecipe();
    QVERIFY(edited);
    QCOMPARE(edited->name(), name);
    QVERIFY(m_pages->entry(AvailablePage)->property("saveDiscardVisible").toBool());
    MenuItem *rootPage = innerPage(opened, QStringLiteral("recipeRootPage"));
    QVERIFY(rootPage);
    QCOMPARE(rootPage->title(), edited->translatedName());
    QCOMPARE(rootPage->contextTitle(), name);

    RecipePagesGroup::RecipeRow const row = RecipePagesGroup::recipe(name);
    // Catches a data row whose icon list no longer fits the group's steps before the loop indexes
    // into it.
    QCOMPARE(icons.size(), row.steps.size());
    for (int s = 0; s < row.steps.size(); ++s) {
        MenuItem *step = innerPage(opened, QStringLiteral("recipeStepPage_%1").arg(s));
        QVERIFY(step);
        QCOMPARE(step->title(), QString::fromUtf8(row.steps.at(s).name));
        QVERIFY2(step->iconSource().toString().endsWith(icons.at(s)), qPrintable(step->iconSource().toString()));
    }
    // Looks one past the last step: with two steps the pages _0 and _1 exist and _2 must not.
    // Without it a surplus page would go unnoticed.
    QVERIFY(!innerPage(opened, QStringLiteral("recipeStepPage_%1").arg(row.steps.size())));
    // The customisations are read as the QML list property, in the order the menu sees them, so
    // that index c names both the object and its page.
    QQmlListReference const customizations(edited, "customizations");
    for (int c = 0; c < customizations.count(); ++c) {
        MenuItem *customization = innerPage(opened, QStringLiteral("recipeCustomizationPage_%1").arg(c));
        QVERIFY(customization);
        QCOMPARE(customization->title(), customizations.at(c)->property("translatedName").toString());
    }

    if (QTest::currentDataTag() == QLatin1String("sugar and chocolate"))
        QVERIFY(!m_pages->picture(QStringLiteral("recipesettings"), opened).isEmpty());

    goToInner(opened, QStringLiteral("recipeStepPage_0"));
    QTRY_COMPARE(opened->property("currentAction").toInt(), int(MenuItem::ActionStepEdition));
    // Opening a step's page must also select that step in the editor, since the step views work on
    // the selected step and not on the page's index.
    QCOMPARE(editor()->selectedStep(), edited->preparationStepsConst().first());
    QObject *content = opened->property("contentItem").value<QObject *>();
    auto *loader = content->property("stepLoader").value<QQuickItem *>();
    // The view is loaded after the page change, so it is awaited before its properties are read.
    QTRY_VERIFY(loader->property("item").value<QQuickItem *>());
    QCOMPARE(loader->property("item").value<QQuickItem *>()->property("loadedFrom").toInt(), 1);
    QFETCH(bool, espressoView);
    QCOMPARE(
        RootWindowFixture::itemIn(loader->property("item").value<QQuickItem *>(), QStringLiteral("espressoAdvanced"))
            != nullptr,
        espressoView);

    // Modifying the recipe marks the root page's context title.
    edited->setDripTimeCS(edited->dripTimeCS() + 100);
    // The untouched recipe had its bare name as the context title, checked above. After the change
    // the title must begin with the same name followed by the opening of an italic note in
    // brackets.
    QTRY_VERIFY(rootPage->contextTitle().startsWith(name + QStringLiteral(" <i>(")));
    // The recipe objects are shared by the cases, so the changed drip time is taken back at once.
    editor()->discardCurrentRecipe();
}

// "Add preparation" opens the wizard while a step can be added, otherwise it refuses and stays on the root.
void TestTechnicalRecipes::addPreparation()
{
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    Recipe *edited = editor()->selectedRecipe();
    // Evaluated before the page is opened, because the wizard starts to build a step and may alter
    // the answer. A step needs both room in the recipe and at least one outlet that can take it.
    bool const possible
        = edited->canAddStep() && (editor()->canAddLeftOutletStep() || editor()->canAddRightOutletStep());
    goToInner(opened, QStringLiteral("recipeAddStepPage"));
    if (possible) {
        QTRY_VERIFY(opened->property("wizardShown").toBool());
        QCOMPARE(editor()->stepWizardHelper()->mode(), StepWizardHelper::NewStepMode);
        QVERIFY(!innerPage(opened, QStringLiteral("recipeAddStepPage"))->property("saveDiscardVisible").toBool());
        // The wizard's pages, which have no height of their own, fill the page area.
        auto *content = opened->property("contentItem").value<QQuickItem *>();
        QVERIFY(content && content->height() > 0);
        QQuickItem *wizard = nullptr;
        QTRY_VERIFY((wizard = RootWindowFixture::itemIn(opened, QStringLiteral("recipeStepWizard"))));
        // Compared with the content's own height rather than a fixed number, so the check holds
        // for any window size. The content's height was proved positive above, so two zero heights
        // cannot pass as equal.
        QCOMPARE(wizard->height(), content->height());
        // Its ingredient page offers what the recipe can take.
        QQuickItem *ingredients = RootWindowFixture::itemIn(wizard, QStringLiteral("nameAndIngredient"));
        QVERIFY(ingredients);
        // The outlets decide what is offered: powder depends on the left outlet, hot water on the
        // right one. At least one of the two must be possible, otherwise the wizard would have
        // opened with nothing to choose.
        bool const left = editor()->canAddLeftOutletStep();
        QCOMPARE(ingredients->property("powderOffered").toBool(), left);
        QCOMPARE(ingredients->property("hotWaterOffered").toBool(), editor()->canAddHotWaterRightOutletStep());
        QVERIFY(left || editor()->canAddHotWaterRightOutletStep());
    } else {
        QVERIFY(m_pages->toasted(QStringLiteral("Not possible add more preparation step")));
        QTRY_COMPARE(opened->property("currentAction").toInt(), int(MenuItem::ActionRecipeEdition));
    }
}

// A unique name that another recipe holds is refused while typing and again at the save.
void TestTechnicalRecipes::renameRefused()
{
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    QString const other = QStringLiteral("Espresso Classic");
    QQuickItem *settings = opened->property("settingsView").value<QQuickItem *>();
    // The display name is the one of the language shown, which its label names.
    QQuickItem *displayRow = TechnicalPagesHost::row(settings, "recipeDisplayNameRow");
    QVERIFY(displayRow && m_root->guiManager()->currentLanguage());
    QCOMPARE(displayRow->property("label").toString(),
        QStringLiteral("Display name (%1)").arg(m_root->guiManager()->currentLanguage()->name()));
    QVERIFY(!m_root->guiManager()->currentLanguage()->name().isEmpty());
    QQuickItem *nameRow = TechnicalPagesHost::row(settings, "recipeUniqueNameRow");
    QVERIFY(nameRow);
    QVERIFY(m_root->click(nameRow, QStringLiteral("rowTextField")));
    // First refusal, at the keyboard: the typed name is rejected and the recipe must still carry
    // its old name.
    QVERIFY(m_pages->typeOnKeyboard(other));
    QVERIFY(m_pages->toasted(QStringLiteral("Please chose another name for recipe, it's already used")));
    QCOMPARE(editor()->selectedRecipe()->name(), RecipePagesGroup::validRecipe());

    // The same message is expected a second time. Replacing the toast with a neutral text first
    // keeps the one from the keyboard from being taken for the one from the save.
    m_root->guiManager()->displayToast(QStringLiteral("-"));
    // Sets the name directly on the recipe, past the keyboard's check, so that the save has a
    // duplicate of its own to refuse.
    editor()->selectedRecipe()->setName(other);
    RootWindowFixture::call(opened, "saveRecipe");
    QVERIFY(m_pages->toasted(QStringLiteral("Please chose another name for recipe, it's already used")));
    // A count of 1 means that the file holds the original alone: the refused save stored no second
    // recipe of that name.
    QCOMPARE(storedRecipe(other, QStringLiteral("COUNT(*)")), QStringLiteral("1"));
}

void TestTechnicalRecipes::saveToasts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("dripTime");
    QTest::newRow("valid recipe") << RecipePagesGroup::validRecipe() << 700;
    QTest::newRow("customised recipe") << QStringLiteral("Sugar Chocolate") << 800;
}

// Save stores the recipe with the toast of its dosage check.
void TestTechnicalRecipes::saveToasts()
{
    QFETCH(QString, name);
    QFETCH(int, dripTime);
    // Read from the file before the edit and compared after the save, so the final check depends
    // on the stored value having changed. The drip time of the row must differ from the recipe's
    // original one for that.
    QString const before = storedRecipe(name, QStringLiteral("drip_time"));
    int const original = recipe(name)->dripTimeCS();
    // Writes the original drip time back to the file when the case ends, also after a failed
    // check. The clean-up that follows cannot do this, because a saved recipe is no longer marked
    // as modified. The recipe is looked up anew since the test's own save lies in between.
    auto restore = qScopeGuard([&] {
        if (Recipe *edited = recipe(name)) {
            editor()->selectRecipe(edited);
            edited->setDripTimeCS(original);
            QVERIFY(editor()->saveCurrentRecipe());
        }
    });
    QQuickItem *opened = openEditor(AvailablePage, name);
    QVERIFY(opened);
    editor()->selectedRecipe()->setDripTimeCS(dripTime);
    // The dosage check is asked before the save so that the expected toast follows the recipe's
    // actual customisations. Both outcomes store the recipe; they differ in the warning alone.
    bool const dosageValid = editor()->isCurrentRecipeDosageValid();
    QVERIFY(QMetaObject::invokeMethod(m_pages->entry(AvailablePage), "save"));
    QString const toast = dosageValid ? QStringLiteral("Recipe saved")
                                      : QStringLiteral("Recipe saved. Warning ! At least one customization leads to "
                                                       "an\ningredient exceeding maximum quantity");
    QVERIFY2(m_pages->toasted(toast), qPrintable(m_pages->toast()));
    QCOMPARE(editor()->selectedRecipe()->status(), DatabaseObject::NotModified);
    // The status above speaks for the object in memory, this line for the database row.
    QVERIFY(storedRecipe(name, QStringLiteral("drip_time")) != before);
}

void TestTechnicalRecipes::saveAs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("count");
    // The count is what the file must hold afterwards under the typed name. It is 1 in both rows
    // for different reasons: the new name was stored once, and the existing one was not stored a
    // second time.
    QTest::newRow("new name") << "Milk Recipe Copy"
                              << "Recipe saved"
                              << "1";
    QTest::newRow("existing name") << "Hot Water"
                                   << "Please chose another name for recipe, it's already used"
                                   << "1";
}

// Save As asks the new name on the keyboard; a name in use is refused.
void TestTechnicalRecipes::saveAs()
{
    QFETCH(QString, typed);
    QFETCH(QString, toast);
    QFETCH(QString, count);
    // Deletes the copy from memory and file when the case ends. For the refused name no copy
    // exists and the guard does nothing.
    auto restore = qScopeGuard([this] {
        if (Recipe *copy = recipe(QStringLiteral("Milk Recipe Copy"))) {
            editor()->selectRecipe(copy);
            QVERIFY(editor()->deleteSelectedRecipe());
        }
    });
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    RootWindowFixture::call(opened, "saveAsRecipe");
    QQuickItem *keyboard = dialog("globalKeyboard");
    QTRY_VERIFY(keyboard->isVisible());
    QCOMPARE(keyboard->property("title").toString(), QStringLiteral("Choose new name"));
    QVERIFY(m_pages->typeOnKeyboard(typed));
    QVERIFY2(m_pages->toasted(toast), qPrintable(m_pages->toast()));
    QCOMPARE(storedRecipe(typed, QStringLiteral("COUNT(*)")), count);
}

void TestTechnicalRecipes::discard_data()
{
    QTest::addColumn<bool>("isNew");
    QTest::newRow("stored recipe reloaded") << false;
    QTest::newRow("new recipe deleted") << true;
}

// Discard asks first; a new recipe is then deleted and the editor closes, a stored one is reloaded.
void TestTechnicalRecipes::discard()
{
    QFETCH(bool, isNew);
    QVERIFY(m_pages->open(AvailablePage));
    // The row count tells whether the new recipe was added and then removed again: with 12 recipes
    // it goes to 13 and back to 12.
    int const before = editor()->recipes()->rowCount();
    QQuickItem *opened = nullptr;
    // Taken before the change, so the discard can be measured against the real earlier value and
    // not against the value raised by 200.
    int const dripTime = recipe(RecipePagesGroup::validRecipe())->dripTimeCS();
    if (isNew) {
        QQuickItem *header = TechnicalPagesHost::row(body(AvailablePage), "recipesListHeader");
        QVERIFY(header);
        QVERIFY(m_root->click(header, QStringLiteral("listNewButton")));
        QTRY_VERIFY((opened = edition(AvailablePage)));
        QCOMPARE(editor()->recipes()->rowCount(), before + 1);
        QCOMPARE(editor()->selectedRecipe()->status(), DatabaseObject::New);
    } else {
        opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
        QVERIFY(opened);
        editor()->selectedRecipe()->setDripTimeCS(editor()->selectedRecipe()->dripTimeCS() + 200);
    }
    // Invoked on the menu page, as its Discard button would, so the path from the outer page to
    // the embedded editor is tested too.
    QVERIFY(QMetaObject::invokeMethod(m_pages->entry(AvailablePage), "discard"));
    confirm(QStringLiteral("Discard all changes ?"));
    if (isNew) {
        // The new recipe has nothing to go back to, so the editor closes along with it. For a
        // stored recipe the editor has to stay open on the reloaded values.
        QTRY_VERIFY(!edition(AvailablePage));
        QCOMPARE(editor()->recipes()->rowCount(), before);
    } else {
        QVERIFY(edition(AvailablePage));
        QCOMPARE(editor()->selectedRecipe()->status(), DatabaseObject::NotModified);
        QCOMPARE(editor()->selectedRecipe()->dripTimeCS(), dripTime);
    }
}

void TestTechnicalRecipes::leaving_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("dispensing");
    QTest::addColumn<QString>("expected");
    // In the second row both conditions hold at once. It expects the discard question, which shows
    // that the check for changes comes before the check for dispensing.
    QTest::newRow("dispensing") << false << true << "Machine is erogating";
    QTest::newRow("modified asks first") << true << true << "Discard all changes ?";
}

// Leaving the editor: a modified recipe asks to discard first; while the machine dispenses it is refused.
void TestTechnicalRecipes::leaving()
{
    QFETCH(bool, modified);
    QFETCH(bool, dispensing);
    QFETCH(QString, expected);
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    if (modified)
        editor()->selectedRecipe()->setHasStirrer(!editor()->selectedRecipe()->hasStirrer());
    if (dispensing)
        machine()->erogationManager()->setIsErogating(true);
    // The dispensing state follows the request with a delay. Leaving too early would test an idle
    // machine.
    QTRY_COMPARE(machine()->isErogating(), dispensing);
    // The editor has already shown a toast when it opened. Replacing it makes sure that the
    // refusal checked below is a new message.
    m_root->guiManager()->displayToast(QStringLiteral("-"));
    // Calls the "hide" of the object the editor knows as its technical interface, the way the
    // editor is left from within.
    RootWindowFixture::call(opened->property("technicalUi").value<QObject *>(), "hide");
    if (expected.isEmpty()) {
        QTRY_VERIFY(!edition(AvailablePage));
    } else if (modified) {
        QTRY_VERIFY(dialog("globalConfirmDialog")->isVisible());
        QCOMPARE(dialog("globalConfirmDialog")->property("text").toString(), expected);
        QVERIFY(edition(AvailablePage));
    } else {
        QVERIFY(m_pages->toasted(expected));
        QVERIFY(edition(AvailablePage));
    }
}

// A tap on a step of the timeline shows the bubble; Edit opens that step's page, Remove asks and removes it.
void TestTechnicalRecipes::timelineBubble()
{
    // One step: it spans the timeline.
    QString const name = QStringLiteral("Hot Water");
    QQuickItem *opened = openEditor(AvailablePage, name);
    QVERIFY(opened);
    QQuickItem *settings = opened->property("settingsView").value<QQuickItem *>();
    auto *timeline = settings->property("timeline").value<QQuickItem *>();
    auto *bubble = settings->property("bubble").value<QQuickItem *>();
    QVERIFY(timeline);
    QVERIFY(bubble);
    // The click position is a fraction of the width, so the timeline must have been laid out
    // before the position is computed.
    QTRY_VERIFY(timeline->width() > 0);
    QTRY_VERIFY(timeline->isVisible());

    // The first step sits at the timeline's left, in its first row: rows of 60 with 15 between them above the
    // bottom line.
    int const rows = timeline->property("rows").toInt();
    // With two rows the first one starts 2 * 75 = 150 above the bottom line. Adding 30, half a
    // step's height of 60, puts the click in the vertical middle of the step. The arithmetic has
    // to follow the timeline's own row height and spacing.
    int const top = timeline->property("bottomPosition").toInt() - rows * (60 + 15);
    QPointF const onStep = timeline->mapToScene(QPointF(timeline->width() / 3, top + 30));
    QTest::mouseClick(m_root->window(), Qt::LeftButton, Qt::NoModifier, onStep.toPoint());
    QTRY_VERIFY(bubble->isVisible());
    // Remembered before Edit is clicked, so that the page opened afterwards can be compared with
    // the step that was tapped.
    int const index = timeline->property("currentIndex").toInt();
    QVERIFY(index >= 0);
    QVERIFY(m_root->click(bubble, QStringLiteral("timelineBubbleEdit")));
    QTRY_COMPARE(opened->property("currentAction").toInt(), int(MenuItem::ActionStepEdition));
    QCOMPARE(opened->property("currentIndex").toInt(), index);

    // Back to the settings view, where the step still has the same place, so the scene position
    // computed above can be used again.
    RootWindowFixture::call(opened, "openRoot");
    QTRY_VERIFY(settings->isVisible());
    m_root->waitForFrame();
    QTest::mouseClick(m_root->window(), Qt::LeftButton, Qt::NoModifier, onStep.toPoint());
    QTRY_VERIFY(bubble->isVisible());
    auto *step = timeline->property("currentStep").value<AbstractPreparationStep *>();
    QVERIFY(step);
    // The description is copied now because the step may no longer exist after the removal, and
    // the dialog's title is built from it.
    QString const removed = step->description();
    QVERIFY(m_root->click(bubble, QStringLiteral("timelineBubbleRemove")));
    QTRY_VERIFY(dialog("globalConfirmDialog")->isVisible());
    QCOMPARE(dialog("globalConfirmDialog")->property("title").toString(), QStringLiteral("Remove ") + removed);
    confirm(QStringLiteral("Are you sure you want remove this step?"));
    QTRY_VERIFY(editor()->selectedRecipe()->preparationStepsConst().isEmpty());
}

// A real drag of the first step onto the second swaps them.
void TestTechnicalRecipes::timelineDrag()
{
    QQuickItem *opened = openEditor(AvailablePage, QStringLiteral("Milk Coffee"));
    QVERIFY(opened);
    Recipe *edited = editor()->selectedRecipe();
    // A copy of the list of pointers taken before the drag. The steps themselves are moved and not
    // recreated, so comparing the pointers afterwards proves the new order.
    QList<AbstractPreparationStep *> const before = edited->preparationStepsConst();
    QCOMPARE(before.size(), 2);
    QQuickItem *settings = opened->property("settingsView").value<QQuickItem *>();
    auto *timeline = settings->property("timeline").value<QQuickItem *>();
    QTRY_VERIFY(timeline->isVisible());
    int const rows = timeline->property("rows").toInt();
    qreal const y = timeline->property("bottomPosition").toInt() - rows * (60 + 15) + 30;
    // The left of the timeline lies under the menu's navigation column.
    QPointF const from = timeline->mapToScene(QPointF(timeline->width() * 0.4, y));
    // Both points are fractions of the width at the same height: the drag starts at 40 % and ends
    // at 75 %, which is meant to lie over the second step.
    QPointF const to = timeline->mapToScene(QPointF(timeline->width() * 0.75, y));
    QQuickWindow *window = m_root->window();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    m_root->waitForFrame();
    // The pointer travels in eight equal moves, each about 4.4 % of the width, with a frame after
    // each. A single jump from press to release would give the timeline no movement to recognise
    // as a drag.
    int const steps = 8;
    for (int step = 1; step <= steps; ++step) {
        QTest::mouseMove(window, (from + (to - from) * step / steps).toPoint());
        m_root->waitForFrame();
    }
    // Checked while the button is still down. Without it, a press that never became a drag would
    // show up later as a wrong order with no hint at the cause.
    QVERIFY(timeline->property("isMoving").toBool());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    m_root->waitForFrame();
    // The expected list holds the same two objects the other way round. The swap may be applied
    // after the release event, hence the polling.
    QTRY_COMPARE(edited->preparationStepsConst(), (QList<AbstractPreparationStep *> { before.at(1), before.at(0) }));
    QVERIFY(edited->status() != DatabaseObject::NotModified);
}

// The technician menu's inactivity time-out is ignored while the edited recipe is modified.
void TestTechnicalRecipes::inactivityTimer()
{
    QObject *module = m_root->guiManager()->property("serviceMenuModule").value<QObject *>();
    QVERIFY(module);
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    // The state before the change is checked too; otherwise a flag that is permanently set would
    // pass the next check.
    QVERIFY(!module->property("isIgnoreInactivityTimer").toBool());
    editor()->selectedRecipe()->setHasStirrer(!editor()->selectedRecipe()->hasStirrer());
    QTRY_VERIFY(module->property("isIgnoreInactivityTimer").toBool());
    // Taking the changes back must restore the time-out, so the flag is tested in both directions.
    editor()->discardCurrentRecipe();
    QTRY_VERIFY(!module->property("isIgnoreInactivityTimer").toBool());
}

// With the user access management on, the editor's own menu opens without asking the profile password the full
// menu asks at its entry.
void TestTechnicalRecipes::noPasswordWithUserAccess()
{
    // Turned on before the editor is opened, because opening its menu is the moment at which a
    // password could be asked. The guard turns it off again even if a check fails, as the rest of
    // the run relies on it being off.
    configuration()->generalSettings()->setUserAccessManagementEnabled(true);
    auto restore = qScopeGuard([this] { configuration()->generalSettings()->setUserAccessManagementEnabled(false); });
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    // Leaves time for a keypad to appear. A negative check made straight after opening could pass
    // too early.
    m_root->waitForFrame();
    QObject *keypad = m_root->find(QStringLiteral("globalKeypad"));
    QVERIFY(keypad);
    QVERIFY(!keypad->property("visible").toBool());
}

void TestTechnicalRecipes::cupPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("one step") << "Hot Water";
    QTest::newRow("ten steps") << RecipePagesGroup::tenStepRecipe();
}

// The cup shows a band per step; "CUP TOO SMALL" and the volume's warning follow the suggested cup's maximum.
void TestTechnicalRecipes::cupPicture()
{
    QFETCH(QString, name);
    QQuickItem *opened = openEditor(AvailablePage, name);
    QVERIFY(opened);
    Recipe *edited = editor()->selectedRecipe();
    QCOMPARE(edited->preparationStepsConst().size(), RecipePagesGroup::recipe(name).steps.size());
    QQuickItem *settings = opened->property("settingsView").value<QQuickItem *>();
    auto *cup = settings->property("cupPicture").value<QQuickItem *>();
    QVERIFY(cup);
    // The bands are compared with the recipe's own steps, whose number was compared with the
    // group's data just above, so the ten-step recipe must show ten bands.
    QCOMPARE(cup->property("bands").toList().size(), edited->preparationStepsConst().size());
    CupType *suggested = editor()->suggestCupType();
    // A volume equal to the maximum still fits: 180 ml in a cup of 180 ml gives false, 181 ml
    // gives true. Without a suggested cup there is no limit to exceed and the warning stays off.
    bool const tooSmall = suggested && edited->volume() > suggested->maximumQuantityMl();
    QCOMPARE(RootWindowFixture::itemIn(cup, QStringLiteral("recipeCupTooSmall"))->isVisible(), tooSmall);
    QString const volume = TechnicalPagesHost::row(settings, "recipeVolumeRow")->property("text").toString();
    // Only the millilitre part is compared, for example "oz. = 150 ml."; the ounce figure in front
    // of it is left open. The warning must stand at the end of the same text.
    QVERIFY2(volume.contains(QStringLiteral("oz. = %1 ml.").arg(edited->volume())), qPrintable(volume));
    QCOMPARE(volume.endsWith(QStringLiteral("WARNING !")), tooSmall);
}

void TestTechnicalRecipes::wizardLocksPage_data()
{
    QTest::addColumn<bool>("ingredient");
    // Left through the wizard's way back, or through the editor's discard after its question.
    QTest::addColumn<bool>("discard");
    QTest::newRow("new step") << false << false;
    QTest::newRow("new ingredient") << true << false;
    QTest::newRow("new step discarded") << false << true;
}

// While the wizard builds a new step or ingredient the shown page is locked and offers no Save/Discard; the
// wizard's way back, or the discard, frees it and reaches the root page.
void TestTechnicalRecipes::wizardLocksPage()
{
    QFETCH(bool, ingredient);
    QFETCH(bool, discard);
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    Recipe *edited = editor()->selectedRecipe();
    // States the precondition of all rows: the recipe must be able to take another step, or the
    // page for adding one would refuse instead of starting the wizard.
    QVERIFY(edited->canAddStep() && (editor()->canAddLeftOutletStep() || editor()->canAddRightOutletStep()));
    auto *tree = opened->property("tree").value<ServiceMenuTree *>();
    QVERIFY(tree);
    MenuItem *rootPage = innerPage(opened, QStringLiteral("recipeRootPage"));
    QVERIFY(rootPage);
    // A new ingredient belongs to an existing step, so it starts from the first step's page; a new
    // step starts from the page for adding one. That page is the one that must become locked.
    QString const shownName = ingredient ? QStringLiteral("recipeStepPage_0") : QStringLiteral("recipeAddStepPage");
    auto *shown = qobject_cast<MenuPage *>(innerPage(opened, shownName));
    QVERIFY(shown);
    // Must be free beforehand, so that the lock found later is known to come from the wizard.
    QVERIFY(!shown->pageLock().active());
    goToInner(opened, shownName);
    if (ingredient) {
        QObject *content = opened->property("contentItem").value<QObject *>();
        auto *loader = content->property("stepLoader").value<QQuickItem *>();
        QQuickItem *view = nullptr;
        // The step's view is loaded after the page change and offers "addIngredient", so it has to
        // be there before the call. The Save/Discard check just after it shows that the buttons
        // are there until the wizard starts.
        QTRY_VERIFY((view = loader->property("item").value<QQuickItem *>()));
        QVERIFY(shown->saveDiscardVisible());
        QVERIFY(QMetaObject::invokeMethod(view, "addIngredient"));
        QCOMPARE(editor()->stepWizardHelper()->mode(), StepWizardHelper::NewIngredientMode);
    } else {
        QCOMPARE(editor()->stepWizardHelper()->mode(), StepWizardHelper::NewStepMode);
    }
    QTRY_VERIFY(opened->property("wizardShown").toBool());
    QCOMPARE(tree->property("currentItem").value<QObject *>(), shown);
    QVERIFY(shown->pageLock().active());
    QVERIFY(!shown->saveDiscardVisible());
    QVERIFY(!shown->isSaveAsVisible());
    // The technician cannot leave the page.
    tree->goToWithHierarchy(rootPage->hierarchyIndex());
    // Gives the menu a frame to carry out the move, so that finding the same page afterwards means
    // it was refused and not merely late.
    m_root->waitForFrame();
    QCOMPARE(tree->property("currentItem").value<QObject *>(), shown);
    QVERIFY(opened->property("wizardShown").toBool());

    if (discard) {
        // A function written in QML takes its arguments as QVariant, so the bool is passed as one;
        // with Q_ARG(bool, ...) the method would not be matched.
        QVERIFY(QMetaObject::invokeMethod(opened, "discardRecipe", Q_ARG(QVariant, false)));
        confirm(QStringLiteral("Discard all changes ?"));
        QCOMPARE(editor()->stepWizardHelper()->mode(), StepWizardHelper::IdleMode);
    } else {
        QQuickItem *wizard = RootWindowFixture::itemIn(opened, QStringLiteral("recipeStepWizard"));
        QVERIFY(wizard);
        QVERIFY(QMetaObject::invokeMethod(wizard, "goBackRequest"));
    }
    // The lock has to be released before the menu can reach the root page, so arriving there
    // already depends on it. The two checks that follow make sure that neither the page left
    // behind nor the root page keeps a lock.
    QTRY_COMPARE(tree->property("currentItem").value<QObject *>(), rootPage);
    QVERIFY(!shown->pageLock().active());
    QVERIFY(!qobject_cast<MenuPage *>(rootPage)->pageLock().active());
}

// A step never stored (no id yet) is selected from its page of the inner menu.
void TestTechnicalRecipes::selectNewStep()
{
    QQuickItem *opened = openEditor(AvailablePage, QStringLiteral("Hot Water"));
    QVERIFY(opened);
    Recipe *edited = editor()->selectedRecipe();
    QVERIFY(edited);
    // Finds a stored water step to copy. The new step then starts with valid values for this
    // machine instead of bare defaults.
    AbstractPreparationStep *water = nullptr;
    for (AbstractPreparationStep *step : edited->preparationStepsConst()) {
        if (qobject_cast<WaterOnlyPreparationStep *>(step))
            water = step;
    }
    QVERIFY(water);
    auto *added = new WaterOnlyPreparationStep(water, edited);
    // The copy is marked as never stored with id -1. That leaves its position in the recipe, and
    // not its id, to identify it.
    added->setDbId(-1);
    added->setDescription(QStringLiteral("Added water"));
    // The size before the addition is the index the new step gets: with one step it becomes index
    // 1 and its page is recipeStepPage_1.
    int const index = edited->preparationStepsConst().size();
    QVERIFY(edited->addPreparationStep(added));
    QCOMPARE(edited->preparationStepsConst().indexOf(added), index);
    QString const pageName = QStringLiteral("recipeStepPage_%1").arg(index);
    QTRY_VERIFY(innerPage(opened, pageName));
    QCOMPARE(innerPage(opened, pageName)->title(), QStringLiteral("Added water"));
    // A stored step first, then the new one.
    goToInner(opened, QStringLiteral("recipeStepPage_0"));
    QTRY_COMPARE(editor()->selectedStep(), edited->preparationStepsConst().first());
    goToInner(opened, pageName);
    // The id cannot tell the new step from another unsaved one, so the index, the editor's
    // selected step and the step shown by the page are each compared.
    QTRY_COMPARE(opened->property("currentIndex").toInt(), index);
    QCOMPARE(editor()->selectedStep(), added);
    QCOMPARE(opened->property("currentStep").value<QObject *>(), added);
    QCOMPARE(editor()->stepWizardHelper()->mode(), StepWizardHelper::StepEditionMode);
}

// On the dual-cup machine with a cup type in each turret, the second turret removes the cup-size customisation.
void TestTechnicalRecipes::cupToDrop()
{
    // The turrets hold the group's two cup types.
    QQmlListReference const cupTypes(editor(), "cupTypeList");
    QCOMPARE(cupTypes.count(), 2);
    // The two cup types are assigned the other way round, the second to the first turret. Both
    // turrets have to hold a cup, or there would be no choice to offer.
    QVERIFY(configuration()->saveCupTypeInTurret(
        qobject_cast<CupType *>(cupTypes.at(1))->dbId(), qobject_cast<CupType *>(cupTypes.at(0))->dbId()));
    // As the cup-type page does after its save.
    editor()->updateCupUnits();
    QQuickItem *opened = openEditor(AvailablePage, QStringLiteral("Espresso Classic"));
    QVERIFY(opened);
    Recipe *edited = editor()->selectedRecipe();
    // The customisation must exist at the start, otherwise its absence at the end would prove
    // nothing.
    QVERIFY(edited->customizationByType(RecipeCustomization::CupSize));
    QQuickItem *settings = opened->property("settingsView").value<QQuickItem *>();
    QQuickItem *row = TechnicalPagesHost::row(settings, "recipeCupToDropRow");
    QVERIFY(row);
    // Checks the editor's view of the turrets after the update, so a problem in the set-up is
    // reported here and not as a missing row further down.
    QVariantList const units = editor()->cupUnits();
    bool const bothTurrets = units.size() == 2 && units.at(0).value<QObject *>()->property("cup").value<QObject *>()
        && units.at(1).value<QObject *>()->property("cup").value<QObject *>();
    QVERIFY(bothTurrets);
    QVERIFY(edited->hasCup());
    QVERIFY(row->isVisible());
    QVERIFY(m_root->click(row, QStringLiteral("rowButton")));
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->property("title").toString(), QStringLiteral("Set cup to drop"));
    QQuickItem *entry = nullptr;
    // Entries count from 0, so listEntry1 is the second turret. The entry is created some time
    // after the dialog is shown, hence the wait.
    QVERIFY(
        QTest::qWaitFor([&] { return (entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry1"))); }, 5000));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(m_root->click(entry));
    // Some lists accept the choice with the click itself, others need OK. The label tells which:
    // when it is empty there is no button to press.
    if (!list->property("buttonOkLabel").toString().isEmpty())
        QVERIFY(m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("okButton"))));
    QVERIFY(m_pages->toasted(QStringLiteral("Cup Size customization was removed")));
    QCOMPARE(int(edited->cupDropFromTurret()), int(Product::CupFromTurret2));
    QVERIFY(!edited->customizationByType(RecipeCustomization::CupSize));
}

void TestTechnicalRecipes::multicupColumn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("cupType");
    // Its cup-type customisation goes.
    QTest::newRow("first column, cup type removed") << "Fresh Brew" << 0 << 1 << true;
    // The second entry is the third column: the one between holds no cup.
    QTest::newRow("third column") << "Milk Recipe" << 1 << 3 << false;
}

// On a multicup machine the row lists the columns holding a cup; the chosen column's number goes to the recipe
// and a cup-type customisation is removed.
void TestTechnicalRecipes::multicupColumn()
{
    // Needs three things in place: the columns written by initTestCase(), the kit turned on in
    // both machine objects, and the signal that makes the recipes check their validity again. The
    // kit is on for this case alone.
    QFETCH(QString, name);
    QFETCH(int, entry);
    QFETCH(int, column);
    QFETCH(bool, cupType);
    // Turning the kit on (the configuration's machine and the editor's copy the rows read) loads its cup types
    // and columns and forces the cup sensor on.
    QList<PhysicalMachine *> const machines { configuration()->physicalMachine(), editor()->physicalMachine() };
    multicup::MulticupManager *manager = machine()->multicupManager();
    // The sensor modes are saved before the kit is turned on because that step overwrites them.
    // They are kept in the order of the machines list, so index m restores machine m.
    QList<PhysicalMachine::CupSensorMode> sensors;
    for (PhysicalMachine *physical : machines)
        sensors << physical->cupSensorMode();
    // The guard captures by reference, which works because it is declared after the lists it uses
    // and is therefore destroyed before them. It also covers an early return from a failed check.
    auto restore = qScopeGuard([&] {
        for (int m = 0; m < machines.size(); ++m) {
            // The kit goes off before the sensor mode is put back, since turning it on is what
            // forces the mode.
            machines.at(m)->setHasMulticup(false);
            machines.at(m)->setCupSensorMode(sensors.at(m));
        }
        // Empties the manager's columns and cup types, so that later cases see a machine without
        // the kit's data.
        manager->setColumns({});
        manager->setCupTypes({});
        // As after the hardware settings' save: the recipes check their validity again.
        emit configuration()->physicalMachineSettingsChanged();
    });
    for (PhysicalMachine *physical : machines)
        physical->setHasMulticup(true);
    emit configuration()->physicalMachineSettingsChanged();
    // All three columns are loaded, the empty one included; leaving it out is the task of the
    // row's list and not of the loading.
    QCOMPARE(manager->columns().size(), 3);

    QQuickItem *opened = openEditor(AvailablePage, name);
    QVERIFY(opened);
    Recipe *edited = editor()->selectedRecipe();
    QCOMPARE(edited->customizationByType(RecipeCustomization::CupType) != nullptr, cupType);
    // The number of customisations is kept so that the end of the case can show that one was
    // removed, or none, and that the others stayed.
    int const count = edited->customizations().size();
    QQuickItem *settings = opened->property("settingsView").value<QQuickItem *>();
    QQuickItem *row = TechnicalPagesHost::row(settings, "recipeMulticupColumnRow");
    QVERIFY(row);
    QTRY_VERIFY(row->isVisible());
    QCOMPARE(row->property("label").toString(), QStringLiteral("Cup to drop"));
    QVERIFY(m_root->click(row, QStringLiteral("rowButton")));
    QQuickItem *list = dialog("globalStringListDialog");
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->property("title").toString(), QStringLiteral("Select cup to drop for current recipe"));
    // Two entries for three columns, as column 2 holds no cup. Entry 1 therefore stands for column
    // 3, and a recipe that stored the entry's index plus one would wrongly get 2.
    QStringList const entries { QStringLiteral("Col 1 - Espresso cup"), QStringLiteral("Col 3 - Mug") };
    QCOMPARE(list->property("model").toStringList(), entries);
    QQuickItem *choice = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (choice = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(entry))); }, 5000));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(m_root->click(choice));
    if (!list->property("buttonOkLabel").toString().isEmpty())
        QVERIFY(m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("okButton"))));
    QTRY_COMPARE(edited->multicupColumn(), column);
    if (cupType) {
        QVERIFY(m_pages->toasted(QStringLiteral("Cup Type customization was removed")));
        QVERIFY(!edited->customizationByType(RecipeCustomization::CupType));
        QCOMPARE(edited->customizations().size(), count - 1);
    } else {
        QCOMPARE(edited->customizations().size(), count);
    }
    // The row must show the choice under the same text as the list, for instance "Col 3 - Mug" for
    // entry 1.
    QCOMPARE(row->property("buttonText").toString(), entries.at(entry));
}

// While the editor is embedded, the usage dialog names the recipe and the beverages that use it.
void TestTechnicalRecipes::usageInfos()
{
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    QQuickItem *settings = opened->property("settingsView").value<QQuickItem *>();
    QQuickItem *row = TechnicalPagesHost::row(settings, "recipeUsageRow");
    QVERIFY(row);
    // The row's visibility depends on the embedded state, so that state is checked first and
    // explains a hidden row.
    QVERIFY(editor()->embedded());
    QVERIFY(row->isVisible());
    QVERIFY(m_root->click(row, QStringLiteral("rowButton")));
    auto *usage = settings->property("usageDialog").value<QQuickItem *>();
    QTRY_VERIFY(usage->isVisible());
    QCOMPARE(usage->property("title").toString(), RecipePagesGroup::validRecipe());
    // The expected text comes from the editor's own function, so the check covers the dialog's
    // wiring and not the wording.
    QCOMPARE(usage->property("text").toString(), editor()->beveragesWhichUseRecipe(editor()->selectedRecipe()));
    QVERIFY(m_root->click(usage, QStringLiteral("okButton")));
    QTRY_VERIFY(!usage->isVisible());
}

// A row's duplicate edits the copy; once saved, the row's delete asks and deletes it from the file.
void TestTechnicalRecipes::duplicateAndDelete()
{
    QString const copyName = QStringLiteral("Hot Water Twice");
    // Removes the copy if the case stops between its save and its deletion. After a complete run
    // the recipe is gone and the guard finds nothing.
    auto restore = qScopeGuard([&] {
        if (Recipe *copy = recipe(copyName)) {
            editor()->selectRecipe(copy);
            QVERIFY(editor()->deleteSelectedRecipe());
        }
    });
    QVERIFY(m_pages->open(AvailablePage));
    QQuickItem *row = recipeRow(AvailablePage, QStringLiteral("Hot Water"));
    QVERIFY(row);
    QVERIFY(m_root->click(row, QStringLiteral("recipeDuplicateButton")));
    QVERIFY(m_pages->toasted(QStringLiteral("Recipe duplicated")));
    QQuickItem *opened = nullptr;
    QTRY_VERIFY((opened = edition(AvailablePage)));
    // The copy is new and not yet in the file. It needs a name of its own before it can be saved,
    // since a name that is in use is refused.
    QCOMPARE(editor()->selectedRecipe()->status(), DatabaseObject::New);
    editor()->selectedRecipe()->setName(copyName);
    RootWindowFixture::call(opened, "saveRecipe");
    QVERIFY(m_pages->toasted(QStringLiteral("Recipe saved")));
    QCOMPARE(storedRecipe(copyName, QStringLiteral("COUNT(*)")), QStringLiteral("1"));
    // The editor is closed first, because the delete button belongs to the list's row and the
    // recipe should not be open while it is deleted.
    RootWindowFixture::call(body(AvailablePage), "destroyEdition");
    QTRY_VERIFY(!edition(AvailablePage));

    QQuickItem *copyRow = recipeRow(AvailablePage, copyName);
    QVERIFY2(copyRow, qPrintable(joined(shownRecipes(AvailablePage))));
    QVERIFY(m_root->click(copyRow, QStringLiteral("recipeDeleteButton")));
    QTRY_VERIFY(dialog("globalConfirmDialog")->isVisible());
    QCOMPARE(dialog("globalConfirmDialog")->property("title").toString(), QStringLiteral("Confirm delete"));
    confirm(QStringLiteral("This recipe may be used in other configurations. Are you sure to delete this ?"));
    QVERIFY(m_pages->toasted(QStringLiteral("Recipe deleted")));
    // The deletion is checked in the file and, below, in the editor's model, since one could
    // succeed without the other.
    QCOMPARE(storedRecipe(copyName, QStringLiteral("COUNT(*)")), QStringLiteral("0"));
    QVERIFY(!recipe(copyName));
}

void TestTechnicalRecipes::addCustomization_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("added");
    // The first row expects a refusal after the choice and the second a new customisation. "added"
    // applies to the case where the kinds list opens; a recipe that can take no customisation ends
    // the case earlier.
    QTest::newRow("sugar without sugar") << "Espresso Classic"
                                         << "Sugar strength" << false;
    QTest::newRow("no cup") << "Hot Water"
                            << "No Cup Choice" << true;
}

// "Add Customization": refused with the editor's reason, or the kinds list; a kind the recipe cannot take is
// refused and the editor returns to its root page, one it takes opens its page.
void TestTechnicalRecipes::addCustomization()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, added);
    QQuickItem *opened = openEditor(AvailablePage, name);
    QVERIFY(opened);
    Recipe *edited = editor()->selectedRecipe();
    bool const possible = editor()->canAddCustomization(edited);
    // Read directly after canAddCustomization(), which leaves the reason there. A later call to
    // the editor could replace it.
    QString const refusal = editor()->lastError();
    goToInner(opened, QStringLiteral("recipeAddCustomizationPage"));
    QQuickItem *list = dialog("globalStringListDialog");
    if (!possible) {
        QVERIFY2(m_pages->toasted(refusal), qPrintable(m_pages->toast()));
        QVERIFY(!list->isVisible());
        QTRY_COMPARE(opened->property("currentAction").toInt(), int(MenuItem::ActionRecipeEdition));
        return;
    }
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->property("title").toString(), QStringLiteral("Customization types"));
    QCOMPARE(list->property("model").toStringList(), editor()->customizationTypesVeltMir());
    int const before = edited->customizations().size();
    // The list's entries are numbered like the editor's kinds, so the index found here also names
    // the item to click, listEntry%1. This holds for whichever kind the row asks for.
    int const sugar = editor()->customizationTypesVeltMir().indexOf(kind);
    QVERIFY2(sugar >= 0, qPrintable(joined(editor()->customizationTypesVeltMir())));
    // The entry in view first.
    for (QQuickItem *view : list->findChildren<QQuickItem *>()) {
        // The dialog's list is found by its class name because it is a type without a public
        // header. As in recipeRow(), the entry has no item until the view is near it.
        if (view->inherits("QQuickListView"))
            QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, sugar), Q_ARG(int, 0));
    }
    QQuickItem *entry = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] { return (entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(sugar))); }, 5000));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(m_root->click(entry));
    if (!list->property("buttonOkLabel").toString().isEmpty())
        QVERIFY(m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("okButton"))));
    QTRY_VERIFY(!list->isVisible());
    // A refusal has to leave three traces: some toast, an unchanged number of customisations and
    // the return to the root page. The toast's wording is left open.
    if (!added) {
        QVERIFY(!m_pages->toast().isEmpty());
        QCOMPARE(edited->customizations().size(), before);
        QTRY_COMPARE(opened->property("currentAction").toInt(), int(MenuItem::ActionRecipeEdition));
        return;
    }
    QTRY_COMPARE(edited->customizations().size(), before + 1);
    QTRY_COMPARE(opened->property("currentAction").toInt(), int(MenuItem::ActionCustomizationEdition));
    // The new customisation goes to the end, so the old count is its index: with two before, it
    // has index 2 and the page recipeCustomizationPage_2.
    QCOMPARE(opened->property("currentIndex").toInt(), before);
    QTRY_VERIFY(innerPage(opened, QStringLiteral("recipeCustomizationPage_%1").arg(before)));
}

// The settings' test dispenses the valid recipe on the simulated board after the confirmation or test choice.
void TestTechnicalRecipes::testRecipeReachesTheBoard()
{
    QQuickItem *opened = openEditor(AvailablePage, RecipePagesGroup::validRecipe());
    QVERIFY(opened);
    machine()->simulateFailure(FailureCommonList::FailureEmptyDoser1, false);
    QQuickItem *settings = opened->property("settingsView").value<QQuickItem *>();
    QQuickItem *test = TechnicalPagesHost::row(settings, "recipeTestRow");
    QVERIFY(test);
    QVERIFY(test->isEnabled());
    RootWindowFixture::call(settings, "testRecipe");
    QQuickItem *list = dialog("globalStringListDialog");
    // What the test asks depends on the recipe: with special tests available the first one is
    // chosen from a list, otherwise a plain confirmation starts the dispensing.
    if (!editor()->availableTest().isEmpty()) {
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->property("title").toString(), QStringLiteral("Available Tests"));
        QQuickItem *entry = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] { return (entry = RootWindowFixture::itemIn(list, QStringLiteral("listEntry0"))); }, 5000));
        QVERIFY(m_root->waitForFrame());
        QVERIFY(m_root->click(entry));
        QVERIFY(m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("okButton"))));
    } else {
        confirm(QStringLiteral("Are you sure you want erogate?"));
        QVERIFY(m_pages->toasted(QStringLiteral("Recipe test started")));
    }
    // The case ends as soon as the machine reports that it dispenses, and cleanup() then stops it.
    // If it never starts, the last toast is printed because it may carry the reason.
    QVERIFY2(QTest::qWaitFor([this] { return machine()->isErogating(); }, 10000), qPrintable(m_pages->toast()));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalRecipes)
#include "tst_technicalrecipes.moc"
