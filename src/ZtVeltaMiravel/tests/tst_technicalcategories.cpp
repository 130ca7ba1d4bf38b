/*
 * Drives the editor's display-categories page and filters page inside a real root window by
 * clicking, typing and dragging, then compares three views of each change: the items shown, the
 * editor's or configuration's objects, and the rows read back from the group file. All cases share
 * one window and one page host, built once and taken down at the end, so what one case stores is
 * there for the next. A typical case opens a page, waits for its slide between list and form to
 * end, works the form, saves or discards, and checks the page's state and the stored value. The
 * cases depend on their order in places, and several put the group's data back before they end.
 * After each case the shared cleanup closes dialogs, returns the pages to their lists and drops
 * unsaved display changes.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "CategoryPagesGroup.h"
#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "PlatformEnvironment.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "product/Category.h"
#include "product/ProductAccessor.h"
#include "product/ProductFilter.h"
#include "settings/GuiSettings.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// The group that the SQL queries below are limited to; the same file may hold rows for others, so
// a query on filters without this id could read the wrong ones.
int const ConfigurationId = ConfigurationGroupFixture::FirstConfigurationId;
// The two action codes are the keys by which the host finds a page's menu entry and its body; the
// helpers taking an action expect one of these.
int const CategoriesPage = MenuItem::ActionDrinkSettingsCategoryItem;
int const FiltersPage = MenuItem::ActionSettingsProductFilterItem;

// Makes one line of a list of texts, for failure messages: a failed search then prints all that
// was visible, as in "New Category|Current layout: 2x1".
QString joined(QStringList const &texts) { return texts.join(QLatin1Char('|')); }

} // namespace

// The display-categories and filters pages of the product editor in the program's root window, over the
// category pages' group; what they store is read back from the configuration group file.
class TestTechnicalCategories : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared here, with cleanup after each data
    // row. If initTestCase fails, no case runs.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    // Comes first because it compares every row with the group's own table; later cases change
    // icons and types and add categories that this comparison does not expect.
    void categoriesPage();
    void availability_data();
    void availability();
    void displayCheck_data();
    void displayCheck();
    void newDuplicateDelete();
    void formChoices();
    void discard_data();
    void discard();
    void saveAs_data();
    void saveAs();
    void layoutText_data();
    void layoutText();
    void directSelectionOnly();

    // Stands before the cases that create, move and delete filters, since it expects the group's
    // filters at their first positions.
    void filtersPage();
    void createFilter_data();
    void createFilter();
    void dragReposition_data();
    void dragReposition();
    void filterForm();
    void deleteFilter();
    void refusedStores_data();
    void refusedStores();

private:
    // This accessor and those after it go through m_root or m_pages without a check, so they are
    // valid only between initTestCase and cleanupTestCase.
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    QQuickItem *keyboard() const { return m_root->item(QStringLiteral("globalKeyboard")); }
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *stringList() const { return m_root->item(QStringLiteral("globalStringListDialog")); }
    MenuItem *page(int action) const { return m_pages->entry(action); }
    QQuickItem *body(int action) const { return m_pages->body(action); }
    // Looked up anew at each call instead of being kept, so a helper does not hold a pointer to an
    // item the page has since replaced.
    QQuickItem *list() const { return TechnicalPagesHost::row(body(CategoriesPage), "beverageCategoryList"); }
    QQuickItem *form() const { return TechnicalPagesHost::row(body(CategoriesPage), "beverageCategoryEdition"); }
    QQuickItem *grid() const { return TechnicalPagesHost::row(body(FiltersPage), "filtersList"); }
    QQuickItem *filterEdition() const { return TechnicalPagesHost::row(body(FiltersPage), "filterEdition"); }
    // The page's state as text, here "list_state" or "edition_state". It changes as soon as the
    // page decides to switch, while the slide may still be running; clicks need waitForSlide as
    // well.
    QString state(int action) const { return page(action)->property("currentState").toString(); }
    // Emits one of the page's signals by its name, as if the surrounding frame had asked for it.
    // The result of the call is not looked at, so a misspelt name fails only at the state check
    // that follows.
    void pageCall(int action, char const *signal) { QMetaObject::invokeMethod(page(action), signal); }

    QQuickItem *openPage(int action);
    void waitForSlide(int action);
    Category *category(QString const &title) const;
    QQuickItem *categoryRow(QString const &title);
    QQuickItem *filterCell(int position);
    void confirm(QString const &text);
    void typeInRow(QQuickItem *within, char const *row, QString const &typed);
    void typeOnKeyboard(QString const &typed);
    void choose(QQuickItem *row, QString const &label);
    // A press on one point of the window, moves in steps to another and the release there.
    void drag(QPointF const &from, QPointF const &to);
    QString storedDisplayed(QString const &title);
    QString storedFilters();

    // Declared before m_pages, which is built from it; members are destroyed in reverse order, so
    // the host goes first even without cleanupTestCase.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

// Builds the window on a prepared group file, then the page host on top of it. Each step is
// checked before the next because the next one uses its result, and a failure here keeps all cases
// from running.
void TestTechnicalCategories::initTestCase()
{
    RootWindowOptions options;
    // The callback fills the file before the window reads it: first the rows the editor pages need
    // in general, then those for categories and filters.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        CategoryPagesGroup::apply(group);
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    // Switched off before the pages are loaded and the user is logged in below.
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(editor());
    editor()->setVisible(true);
    // Proves that the editor has taken in the group's categories; without this the cases would
    // fail later with missing rows and no clear cause.
    QVERIFY(category(CategoryPagesGroup::bestSellerTitle()));
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    // The menu tree belongs to the host and can be asked only after load has succeeded.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Warnings raised during start-up and loading are caught here, so that they are not charged to
    // the first case by its cleanup.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalCategories::cleanupTestCase()
{
    // The host was built on the window fixture and must be gone before it.
    m_pages.reset();
    m_root.reset();
}

// Runs after each case and each data row, also when the case stopped at a failed check, and so
// must cope with an open dialog or a form left in the middle of an edit.
void TestTechnicalCategories::cleanup()
{
    // Dialogs are closed before the pages are sent back, as one left open would lie over the next
    // case's clicks.
    for (QQuickItem *dialog : { keyboard(), confirmDialog(), stringList() }) {
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "close");
    }
    for (int action : { CategoriesPage, FiltersPage }) {
        // The null checks cover a page for which the host has no entry or body. A page already on
        // its list is left alone.
        if (page(action) && body(action) && state(action) != QLatin1String("list_state"))
            pageCall(action, "goBack");
    }
    // Drops display changes that were not saved, then clears the selection, so the next case does
    // not begin with the category edited here.
    editor()->discardBeverageCategoriesDisplayed();
    editor()->selectBeverageCategory(nullptr);
    // Lets the effects of the calls above run, so that a warning they cause is counted below for
    // this case and not for the next.
    RootWindowFixture::processEvents();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Opens a page through the host and runs its init on the menu entry, not on the returned body.
// Gives null if the page did not open; the check is left to the caller, since QVERIFY cannot be
// used in a function that returns a value.
QQuickItem *TestTechnicalCategories::openPage(int action)
{
    QQuickItem *opened = m_pages->open(action);
    if (opened)
        QMetaObject::invokeMethod(page(action), "init");
    m_root->waitForFrame();
    return opened;
}

// Waits until the strip that holds list and form side by side has come to rest. A click is aimed
// at an item's position, so one made during the slide could land beside its target. Call it after
// the state has been checked, because the state decides which end is awaited.
void TestTechnicalCategories::waitForSlide(int action)
{
    QQuickItem *slider = TechnicalPagesHost::row(body(action), "listAndEdition");
    QQuickItem *row = TechnicalPagesHost::row(body(action), "listAndEditionRow");
    QVERIFY(slider);
    QVERIFY(row);
    // The list lies at 0 and the form one slider width plus a gap of 20 to the left: with a width
    // of 800 the row has to reach -820.
    qreal const target = state(action) == QLatin1String("list_state") ? 0 : -slider->width() - 20;
    QTRY_COMPARE(row->x(), target);
    // One more frame, so that the items are drawn where the following click will look for them.
    QVERIFY(m_root->waitForFrame());
}

// Finds the first category with exactly this title in the editor's current list, or null. Titles
// are unique in these cases, so the first match is the one meant.
Category *TestTechnicalCategories::category(QString const &title) const
{
    for (Category *candidate : editor()->categoriesList()) {
        if (candidate->title() == title)
            return candidate;
    }
    return nullptr;
}

// Gives the list row of a category, found by an object name made of a prefix and the title, as in
// "categoryRow_Hot Drinks". Rows may appear a little after the list does, hence the wait of up to
// five seconds; after that it returns null, and callers check for it.
QQuickItem *TestTechnicalCategories::categoryRow(QString const &title)
{
    waitForSlide(CategoriesPage);
    QByteArray const name = "categoryRow_" + title.toUtf8();
    QQuickItem *item = nullptr;
    // The lambda both assigns and tests the item, so the last lookup is what gets returned. The
    // cast drops the wait's own result, which the pointer already tells.
    static_cast<void>(
        QTest::qWaitFor([&] { return (item = TechnicalPagesHost::row(list(), name.constData())); }, 5000));
    return item;
}

// Looks once and does not wait, so the filters page must be open. Positions count from 1, as in
// the database: position 3 is "filterCell_3".
QQuickItem *TestTechnicalCategories::filterCell(int position)
{
    QByteArray const name = "filterCell_" + QByteArray::number(position);
    return TechnicalPagesHost::row(grid(), name.constData());
}

// Answers the confirmation dialog with yes, after comparing its whole text. It returns only when
// the dialog is hidden, so the next click does not hit it. A failed check leaves just this helper;
// the calling case is marked failed but runs on.
void TestTechnicalCategories::confirm(QString const &text)
{
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("text").toString(), text);
    QVERIFY(m_root->click(confirmDialog(), QStringLiteral("confirmButton")));
    QTRY_VERIFY(!confirmDialog()->isVisible());
}

// Turns the host's result into a check, so that callers need not test it themselves.
void TestTechnicalCategories::typeOnKeyboard(QString const &typed) { QVERIFY(m_pages->typeOnKeyboard(typed)); }

// Types into a form row the way a user does: a click on the field brings up the on-screen
// keyboard, which takes the text. The form must have stopped sliding.
void TestTechnicalCategories::typeInRow(QQuickItem *within, char const *row, QString const &typed)
{
    QQuickItem *item = TechnicalPagesHost::row(within, row);
    QVERIFY2(item, row);
    QVERIFY(m_root->click(item, QStringLiteral("rowTextField")));
    typeOnKeyboard(typed);
}

// Picks an entry of a combo row by its label. The row opens the shared list dialog, whose title
// has to match the row's own dialogTitle, which shows that the dialog was opened for this row and
// not left from another.
void TestTechnicalCategories::choose(QQuickItem *row, QString const &label)
{
    QVERIFY(row);
    QVERIFY(m_root->click(row, QStringLiteral("comboArea")));
    QTRY_VERIFY(stringList()->isVisible());
    QCOMPARE(stringList()->property("title").toString(), row->property("dialogTitle").toString());
    // The entries are named by index, so the label is first looked up in the dialog's model: a
    // label at index 3 is clicked as "listEntry3". An unknown label gives -1 and fails with all
    // offered labels in the message.
    int const index = stringList()->property("model").toStringList().indexOf(label);
    QVERIFY2(index >= 0, qPrintable(joined(stringList()->property("model").toStringList())));
    QQuickItem *entry = nullptr;
    // The dialog can be visible before its entries exist, so the entry is awaited.
    QVERIFY(QTest::qWaitFor(
        [&] { return (entry = RootWindowFixture::itemIn(stringList(), QStringLiteral("listEntry%1").arg(index))); },
        5000));
    QVERIFY(m_root->click(entry));
    QTRY_VERIFY(!stringList()->isVisible());
}

void TestTechnicalCategories::drag(QPointF const &from, QPointF const &to)
{
    QQuickWindow *window = m_root->window();
    QPoint const start = from.toPoint();
    // The moves between press and release matter: a jump straight to the end would give the page
    // no chance to recognise a drag.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    int const steps = 8;
    for (int step = 1; step <= steps; ++step) {
        // Each point is computed from the start, so rounding does not add up: from x 100 to x 180
        // the moves go to 110, 120 and so on, and the eighth lands exactly on 180.
        QPointF const point = from + (to - from) * step / steps;
        QTest::mouseMove(window, point.toPoint());
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to.toPoint());
    m_root->waitForFrame();
}

// Reads whether a category is displayed according to the file. The flag is not in the category's
// own table but in a JSON list in the configuration row, so the list is unrolled and its entry
// matched by the id that belongs to the title. SQLite gives a JSON true or false as 1 or 0, hence
// the "1" and "0" the cases compare with.
QString TestTechnicalCategories::storedDisplayed(QString const &title)
{
    return m_pages->stored(QStringLiteral("SELECT json_extract(entry.value, '$.displayed') FROM Configuration, "
                                          "json_each(Configuration.categories_displayed, '$.categories') AS entry "
                                          "WHERE id_configuration = %1 AND json_extract(entry.value, '$.id') = "
                                          "(SELECT product_category_id FROM Product_Category WHERE title = '%2')")
                               .arg(ConfigurationId)
                               .arg(title));
}

// All filters of the group as one text in a fixed order. Cases take it before and after a change
// and compare the two, which shows any difference in name, position or flags at once.
QString TestTechnicalCategories::storedFilters()
{
    return m_pages->stored(QStringLiteral("SELECT name, position, is_available, displayed FROM Product_Filter WHERE "
                                          "id_configuration = %1 ORDER BY position")
                               .arg(ConfigurationId));
}

// The default definition places the page in the editor's branch; its list shows every category with its type
// (the cold-product ones as sub-categories under the displayed root), the hidden ones faded, the grid's layout,
// and the direct-selection category without its check box, edit, duplicate or delete.
void TestTechnicalCategories::categoriesPage()
{
    QQuickItem *opened = openPage(CategoriesPage);
    QVERIFY(opened);
    MenuItem *entry = page(CategoriesPage);
    QCOMPARE(entry->title(), QStringLiteral("Display Categories"));
    QCOMPARE(entry->subtitle(), QStringLiteral("Display categories management"));
    QVERIFY(entry->property("saveDiscardVisible").toBool());
    QVERIFY(!entry->property("isSaveAsVisible").toBool());
    QVERIFY(!entry->property("pageModified").toBool());

    // Only texts that can be seen count, so a label that exists but is hidden fails the check.
    QStringList const shown = TechnicalPagesHost::visibleTexts(list());
    for (QString const &expected : { QStringLiteral("New Category"), QStringLiteral("Current layout: 2x1") })
        QVERIFY2(shown.contains(expected), qPrintable(joined(shown)));
    // The group's table is the expected side: each category it wrote must have a row, and type,
    // opacity, box and buttons are worked out from the table's values.
    for (CategoryPagesGroup::CategoryRow const &row : CategoryPagesGroup::categories()) {
        QString const title = QLatin1String(row.title);
        QQuickItem *item = categoryRow(title);
        QVERIFY2(item, row.title);
        Category *edited = category(title);
        QVERIFY(edited);
        // The type's name is taken from the category itself, so the case does not depend on its
        // wording; only the suffix for cold products is spelled out.
        QString const type = edited->categoryTypeString()
            + (row.type == CategoryPagesGroup::ColdProductType ? QStringLiteral(" - subcategory") : QString());
        QCOMPARE(item->property("sublabelText").toString(), type);
        QCOMPARE(item->property("opacity").toReal(), row.displayed ? 1.0 : 0.3);
        bool const direct = row.type == CategoryPagesGroup::DirectSelection;
        QCOMPARE(item->isEnabled(), !direct);
        QQuickItem *box = RootWindowFixture::itemIn(item, QStringLiteral("rowDisplayedBox"));
        QVERIFY(box);
        QCOMPARE(box->isVisible(), !direct);
        // Compared for the direct-selection row too, although its box is hidden there: the box
        // must still hold the right value.
        QCOMPARE(box->property("checked").toBool(), row.displayed);
        // The buttons have to exist in every row and are merely hidden for the direct-selection
        // category.
        for (char const *button : { "rowEditButton", "rowDuplicateButton", "rowDeleteButton" })
            QCOMPARE(RootWindowFixture::itemIn(item, QLatin1String(button))->isVisible(), !direct);
    }
    QVERIFY(!m_pages->picture(QStringLiteral("editorcategories")).isEmpty());
}

// Without enabled categories the page is not available and says where they are enabled.
void TestTechnicalCategories::availability_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::newRow("categories enabled") << true;
    QTest::newRow("categories disabled") << false;
}

void TestTechnicalCategories::availability()
{
    QFETCH(bool, enabled);
    QVERIFY(openPage(CategoriesPage));
    // Changed in the editor while the page is open, so the case also shows that the page's
    // availability follows the setting without being opened again.
    editor()->setCategoriesEnabled(enabled);
    QTRY_COMPARE(page(CategoriesPage)->availabilityCondition(), enabled);
    if (!enabled) {
        // The reason is shown only on request, so the case asks for it and then looks for the
        // toast.
        page(CategoriesPage)->availabilityError();
        QVERIFY(m_pages->toasted(QStringLiteral("Please enable categories management in menu <b>2.1 'Display'</b>")));
    }
    // Put back for the cases that follow, which all expect categories to be enabled.
    editor()->setCategoriesEnabled(true);
}

// Checking a category's box displays it unless the editor refuses, which unchecks it again with the reason;
// the display is stored by the page's save.
void TestTechnicalCategories::displayCheck_data()
{
    // An empty refusal means that the editor accepts the change. The three refusals each come from
    // a different rule: a 2x1 layout has room for two categories, so a third is turned away, and a
    // second root or best-seller is refused whatever room is left.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("layout full") << "To Go"
                                 << "You cannot show more than 2 categories with a '2x1' layout";
    QTest::newRow("second root") << "Spare Root"
                                 << "You cannot display more than one Root Category";
    QTest::newRow("second best-seller") << "Second Best"
                                        << "Only one category of a given type may be visible at a time";
    QTest::newRow("sub-category") << "Sweet Snacks" << QString();
}

// Follows one click on the box through the row, the category, the page's modified mark and the
// file. In the refused rows nothing may be left behind: box unchecked, category hidden, page
// unmodified and "0" stored.
void TestTechnicalCategories::displayCheck()
{
    QFETCH(QString, title);
    QFETCH(QString, refusal);
    QVERIFY(openPage(CategoriesPage));
    // The rows are built again when the display changes.
    auto box = [this, &title] {
        QQuickItem *item = categoryRow(title);
        return item ? RootWindowFixture::itemIn(item, QStringLiteral("rowDisplayedBox")) : nullptr;
    };
    QVERIFY(box());
    QVERIFY(m_root->click(box()));
    bool const displayed = refusal.isEmpty();
    if (!displayed)
        QVERIFY(m_pages->toasted(refusal));
    // QTRY_COMPARE evaluates its expression again on each try, so box() finds the new row once the
    // list has been rebuilt; a pointer taken before the click could be gone.
    QTRY_COMPARE(box()->property("checked").toBool(), displayed);
    QCOMPARE(category(title)->isDisplayed(), displayed);
    QTRY_COMPARE(page(CategoriesPage)->property("pageModified").toBool(), displayed);
    // Saved in the refused cases as well, to show that a refused display does not reach the file
    // by way of the save.
    TechnicalPagesHost::save(body(CategoriesPage));
    QCOMPARE(storedDisplayed(title), displayed ? QStringLiteral("1") : QStringLiteral("0"));
    if (displayed) {
        // Unchecked, it is hidden again.
        QVERIFY(m_root->click(box()));
        QTRY_VERIFY(!category(title)->isDisplayed());
        TechnicalPagesHost::save(body(CategoriesPage));
        QCOMPARE(storedDisplayed(title), QStringLiteral("0"));
    }
}

// New opens the form on a new category stored by its save; duplicate opens the form on a copy; delete asks and
// removes the stored row.
void TestTechnicalCategories::newDuplicateDelete()
{
    // A template that is reused: arg returns a new string and leaves this one with its
    // placeholder.
    QString const count = QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = '%1'");
    QVERIFY(openPage(CategoriesPage));
    waitForSlide(CategoriesPage);
    QVERIFY(m_root->click(list(), QStringLiteral("listNewButton")));
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
    QVERIFY(editor()->selectedCategory());
    // New means that the category exists only in memory; its row appears in the file with the save
    // below.
    QCOMPARE(int(editor()->selectedCategory()->status()), int(DatabaseObject::New));
    waitForSlide(CategoriesPage);
    typeInRow(form(), "categoryTitle", QStringLiteral("Breakfast Corner"));
    // Save As is offered in the form only; categoriesPage checks that it is absent on the list.
    QVERIFY(page(CategoriesPage)->property("isSaveAsVisible").toBool());
    TechnicalPagesHost::save(body(CategoriesPage));
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("list_state"));
    QCOMPARE(m_pages->stored(count.arg(QStringLiteral("Breakfast Corner"))), QStringLiteral("1"));

    QQuickItem *hot = categoryRow(QStringLiteral("Hot Drinks"));
    QVERIFY(hot);
    QVERIFY(m_root->click(hot, QStringLiteral("rowDuplicateButton")));
    QVERIFY(m_pages->toasted(QStringLiteral("Beverage Category duplicated")));
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
    Category *copy = editor()->selectedCategory();
    // The form must hold another object than the original, or the new title typed next would
    // rename Hot Drinks itself.
    QVERIFY(copy && copy != category(QStringLiteral("Hot Drinks")));
    waitForSlide(CategoriesPage);
    typeInRow(form(), "categoryTitle", QStringLiteral("Hot Drinks Copy"));
    TechnicalPagesHost::save(body(CategoriesPage));
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("list_state"));
    QCOMPARE(m_pages->stored(count.arg(QStringLiteral("Hot Drinks Copy"))), QStringLiteral("1"));

    for (QString const &title : { QStringLiteral("Breakfast Corner"), QStringLiteral("Hot Drinks Copy") }) {
        QQuickItem *item = categoryRow(title);
        QVERIFY(item);
        QVERIFY(m_root->click(item, QStringLiteral("rowDeleteButton")));
        // The text is compared as a whole, so the two blanks before "it" count.
        confirm(
            QStringLiteral("This beverage category may be used in other configurations. Are you sure to delete  it ?"));
        QVERIFY(m_pages->toasted(QStringLiteral("Beverage category removed")));
        QCOMPARE(m_pages->stored(count.arg(title)), QStringLiteral("0"));
        // The editor's list is checked with a wait, because the next round looks up a row in the
        // list that is rebuilt after the removal.
        QTRY_VERIFY(!category(title));
    }
}

// The form's icon and type choices go to the category and are stored by its save.
void TestTechnicalCategories::formChoices()
{
    QString const title = QStringLiteral("Any Kind");
    QVERIFY(openPage(CategoriesPage));
    QQuickItem *item = categoryRow(title);
    QVERIFY(item);
    QVERIFY(m_root->click(item, QStringLiteral("rowEditButton")));
    QVERIFY(m_pages->toasted(QStringLiteral("Editing Category")));
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
    waitForSlide(CategoriesPage);
    Category *edited = editor()->selectedCategory();
    // The form edits the very object in the editor's list, not a copy, which is why the checks
    // below can watch it through this pointer.
    QCOMPARE(edited, category(title));
    QStringList const shown = TechnicalPagesHost::visibleTexts(form());
    for (QString const &expected : { QStringLiteral("Unique Title"), QStringLiteral("Description :"),
             QStringLiteral("type : "), QStringLiteral("Image : "), QStringLiteral("suggested size 489 x 626 ") })
        QVERIFY2(shown.contains(expected), qPrintable(joined(shown)));
    QVERIFY(!m_pages->picture(QStringLiteral("editorcategoryform")).isEmpty());

    // The displayed name marks the category modified only while it differs from the translated one.
    typeInRow(form(), "categoryDisplayName", QStringLiteral("Any Kind Shown"));
    // Typing another name and then the first one again has to take the status from Modified back
    // to NotModified, so the page compares values and does not merely note that something was
    // typed.
    QCOMPARE(int(edited->status()), int(DatabaseObject::Modified));
    typeInRow(form(), "categoryDisplayName", title);
    QCOMPARE(int(edited->status()), int(DatabaseObject::NotModified));
    QVERIFY(!page(CategoriesPage)->property("pageModified").toBool());

    GuiSettings *settings = m_root->environment()->guiSettings();
    // Whether categories have an icon and a type depends on the machine model, so each choice is
    // tried only where the model offers it.
    if (settings->categoriesHaveIcon()) {
        choose(TechnicalPagesHost::row(form(), "categoryIcon"), QStringLiteral("Snack"));
        QCOMPARE(edited->iconSource(), QUrl(QStringLiteral("qrc:/qml/images/category/icon_snack.png")));
    }
    QQuickItem *type = TechnicalPagesHost::row(form(), "categoryType");
    if (settings->categoriesHaveType()) {
        choose(type, QStringLiteral("Promotion"));
        QCOMPARE(edited->categoryType(), int(Category::PromotionType));
    } else {
        // Without types, a click on the area over the row explains the refusal instead of opening
        // the list.
        QVERIFY(m_root->click(TechnicalPagesHost::row(form(), "categoryTypeRefusal")));
        QVERIFY(m_pages->toasted(QStringLiteral("Your machine model does not use Category type feature.")));
    }
    QCOMPARE(int(edited->status()), int(DatabaseObject::Modified));
    // Only the beginning is compared: the title followed by an opening bracket in italics. What
    // stands inside the bracket is left open.
    QVERIFY(page(CategoriesPage)->contextTitle().startsWith(title + QStringLiteral(" <i>(")));
    TechnicalPagesHost::save(body(CategoriesPage));
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("list_state"));
    // Where the model has no icons the choice was skipped, so the file must still hold the icon
    // the group gave this category.
    QString const icon = settings->categoriesHaveIcon() ? QStringLiteral("qrc:/qml/images/category/icon_snack.png")
                                                        : QStringLiteral("qrc:/qml/images/category/icon_drink.png");
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT icon FROM Product_Category WHERE title = '%1'").arg(title)), icon);
}

// Discarding a stored category asks and reads it again, staying in the form; a new one goes without a question.
void TestTechnicalCategories::discard_data()
{
    // The two flags give three ways out of a changed form: discard on a stored category, discard
    // on a new one, and going back from a stored one.
    QTest::addColumn<bool>("created");
    QTest::addColumn<bool>("goBack");
    QTest::newRow("stored category") << false << false;
    QTest::newRow("new category") << true << false;
    QTest::newRow("stored category, go back") << false << true;
}

void TestTechnicalCategories::discard()
{
    QFETCH(bool, created);
    QFETCH(bool, goBack);
    QString const title = QStringLiteral("Filter Pick");
    QVERIFY(openPage(CategoriesPage));
    // Counted at run time, since earlier cases may have added categories; a fixed number would tie
    // this case to them.
    int const before = editor()->categoriesList().size();
    if (created) {
        waitForSlide(CategoriesPage);
        QVERIFY(m_root->click(list(), QStringLiteral("listNewButton")));
    } else {
        QVERIFY(m_root->click(categoryRow(title), QStringLiteral("rowEditButton")));
    }
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
    waitForSlide(CategoriesPage);
    Category *edited = editor()->selectedCategory();
    QVERIFY(edited);
    typeInRow(form(), "categoryTitle", QStringLiteral("Changed Title"));
    // The typed title is already in the object before any save, so each branch below has to show
    // that it was undone in memory and not just left unstored.
    QCOMPARE(edited->title(), QStringLiteral("Changed Title"));
    QVERIFY(page(CategoriesPage)->property("pageModified").toBool());
    pageCall(CategoriesPage, goBack ? "goBack" : "discard");
    if (goBack) {
        // Without a question, back to the list.
        QTRY_COMPARE(state(CategoriesPage), QStringLiteral("list_state"));
        QVERIFY(!confirmDialog()->isVisible());
        // The same object must have its stored title again, although nobody was asked.
        QCOMPARE(edited->title(), title);
    } else if (created) {
        QTRY_COMPARE(state(CategoriesPage), QStringLiteral("list_state"));
        // The new category has to leave the list. It is looked for by title and count, not through
        // the pointer, which need not be valid once the category is dropped.
        QTRY_COMPARE(editor()->categoriesList().size(), before);
        QVERIFY(!category(QStringLiteral("Changed Title")));
    } else {
        confirm(QStringLiteral("Discard all modifications ?"));
        QTRY_COMPARE(edited->title(), title);
        // The form stays open here, unlike in the other two branches; the shared cleanup then
        // takes the page back to its list.
        QCOMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
        // The field in the form must follow the object, or the user would still see the text that
        // was just discarded.
        QCOMPARE(TechnicalPagesHost::row(form(), "categoryTitle")->property("textFieldText").toString(), title);
    }
    // Common to all three ways: the changed title must not have reached the file.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = 'Changed Title'")),
        QStringLiteral("0"));
}

// Save As stores a copy under a new title; the unchanged title is refused.
void TestTechnicalCategories::saveAs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("same title") << "Daily Deals"
                                << "Failed to save: a Category with the same Name exist";
    QTest::newRow("new title") << "Evening Deals" << QString();
}

// Save As asks for the name on the keyboard, which opens with the present title. The first row
// enters that same title and is refused with the form still open; the second stores a second
// category beside the first.
void TestTechnicalCategories::saveAs()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QString const title = QStringLiteral("Daily Deals");
    QVERIFY(openPage(CategoriesPage));
    QVERIFY(m_root->click(categoryRow(title), QStringLiteral("rowEditButton")));
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
    waitForSlide(CategoriesPage);
    pageCall(CategoriesPage, "saveAs");
    QTRY_VERIFY(keyboard()->isVisible());
    QCOMPARE(keyboard()->property("title").toString(), QStringLiteral("Choose new name"));
    QCOMPARE(keyboard()->property("text").toString(), title);
    typeOnKeyboard(typed);
    QString const count = QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = '%1'");
    if (!expected.isEmpty()) {
        QVERIFY(m_pages->toasted(expected));
        QCOMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
        // Still exactly one row: the refusal must come before anything is written, not after a
        // second row with the same title.
        QCOMPARE(m_pages->stored(count.arg(title)), QStringLiteral("1"));
        return;
    }
    QTRY_COMPARE(state(CategoriesPage), QStringLiteral("list_state"));
    QCOMPARE(m_pages->stored(count.arg(typed)), QStringLiteral("1"));
    // The original must survive under its own title, which tells a copy from a rename. The copy is
    // left in the file, one reason why other cases count categories relative to their start.
    QCOMPARE(m_pages->stored(count.arg(title)), QStringLiteral("1"));
}

// Beside the new-category row: the grid's layout, or on Tamber the number of displayed categories.
void TestTechnicalCategories::layoutText_data()
{
    QTest::addColumn<bool>("tamber");
    QTest::addColumn<QString>("expected");
    QTest::newRow("layout") << false << "Current layout: 2x1";
    QTest::newRow("Tamber") << true << "Active categories: 4";
}

void TestTechnicalCategories::layoutText()
{
    QFETCH(bool, tamber);
    QFETCH(QString, expected);
    // The model flag is a property of the engine's root context, shared by all pages in the
    // window; its old value is kept here and set again at the end.
    QQmlContext *context = qmlEngine(m_root->window())->rootContext();
    QVariant const model = context->contextProperty(QStringLiteral("isModelTamber"));
    // Set before the page is opened, so that the page finds the chosen model when it starts.
    context->setContextProperty(QStringLiteral("isModelTamber"), tamber);
    QVERIFY(openPage(CategoriesPage));
    QQuickItem *text = TechnicalPagesHost::row(list(), "categoryLayoutText");
    QVERIFY(text);
    QTRY_COMPARE(text->property("text").toString(), expected);
    context->setContextProperty(QStringLiteral("isModelTamber"), model);
}

// In the direct-selection-only mode the list shows the direct-selection category alone, not changeable: no new
// category, its row disabled. Kept last of the category cases: the mode stores a display without the others.
void TestTechnicalCategories::directSelectionOnly()
{
    DirectSelectionSettings *settings = configuration()->generalSettings()->directSelectionSettings();
    QVERIFY(openPage(CategoriesPage));
    settings->setSelectionModeSetup(DirectSelectionSettings::DirectOnly);
    // The guard sets the mode back even when a check below returns early; otherwise the filter
    // cases and the category cases in refusedStores would run in the direct-only mode.
    auto restore = qScopeGuard([settings] { settings->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly); });
    QTRY_VERIFY(!RootWindowFixture::isShown(TechnicalPagesHost::row(list(), "categoryListHeader")));
    for (CategoryPagesGroup::CategoryRow const &row : CategoryPagesGroup::categories()) {
        bool const direct = row.type == CategoryPagesGroup::DirectSelection;
        QQuickItem *item = categoryRow(QLatin1String(row.title));
        QVERIFY2(item, row.title);
        // All rows still exist and are only hidden, so the case asks whether each is shown rather
        // than whether it can be found.
        QTRY_COMPARE(RootWindowFixture::isShown(item), direct);
        if (direct)
            QVERIFY(!item->isEnabled());
    }
    // The hint for an empty list must stay away too, as one category is still listed.
    QVERIFY(!RootWindowFixture::isShown(TechnicalPagesHost::row(list(), "categoryListEmpty")));
    // No save is made here, so these values show that changing the mode writes the display to the
    // file by itself: the direct category on and the others off, with Hot Drinks as the sample.
    QCOMPARE(storedDisplayed(QStringLiteral("Quick Pick")), QStringLiteral("1"));
    QCOMPARE(storedDisplayed(QStringLiteral("Hot Drinks")), QStringLiteral("0"));
}

// The filters page shows the eight positions: each filter with its name and position, the unavailable one faded,
// the empty positions offering a new filter.
void TestTechnicalCategories::filtersPage()
{
    QVERIFY(openPage(FiltersPage));
    MenuItem *entry = page(FiltersPage);
    QCOMPARE(entry->title(), QStringLiteral("Available filters"));
    QCOMPARE(entry->property("description").toString(), QStringLiteral("Filters in use on the machine"));
    // The group's table again serves as the expected side, cell by cell.
    for (CategoryPagesGroup::FilterRow const &row : CategoryPagesGroup::filters()) {
        QQuickItem *cell = filterCell(row.position);
        QVERIFY(cell);
        QStringList const shown = TechnicalPagesHost::visibleTexts(cell);
        QVERIFY2(shown.contains(QLatin1String(row.name)), qPrintable(joined(shown)));
        QVERIFY2(shown.contains(QStringLiteral("Position %1").arg(row.position)), qPrintable(joined(shown)));
        QCOMPARE(RootWindowFixture::isShown(RootWindowFixture::itemIn(cell, QStringLiteral("filterDisplayedIcon"))),
            row.displayed);
        // The fading is applied to the cell's first child and not to the cell, so the opacity is
        // read there: 1.0 when available, 0.5 when not.
        QCOMPARE(cell->childItems().first()->opacity(), row.available ? 1.0 : 0.5);
    }
    for (int position : CategoryPagesGroup::emptyFilterPositions()) {
        QStringList const shown = TechnicalPagesHost::visibleTexts(filterCell(position));
        QVERIFY2(shown.contains(QStringLiteral("Add new filter")), qPrintable(joined(shown)));
        // An empty cell has nothing to delete, so its delete button must not be shown.
        QVERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(filterCell(position), "filterDeleteButton")));
    }
    QVERIFY(!m_pages->picture(QStringLiteral("editorfilters")).isEmpty());
}

// A tap on an empty position opens the form on a new filter there: saved, it is stored at that position;
// discarded, the position is empty again.
void TestTechnicalCategories::createFilter_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << true;
    QTest::newRow("discarded") << false;
}

// Fills an empty position through the form, once with save and once with discard, and compares
// file, memory and grid. Both rows must end with the same stored filters as at the start.
void TestTechnicalCategories::createFilter()
{
    QFETCH(bool, saved);
    int const position = CategoryPagesGroup::emptyFilterPositions().first();
    QString const before = storedFilters();
    QVERIFY(openPage(FiltersPage));
    waitForSlide(FiltersPage);
    QVERIFY(m_root->click(filterCell(position)));
    QTRY_COMPARE(state(FiltersPage), QStringLiteral("edition_state"));
    waitForSlide(FiltersPage);
    typeInRow(filterEdition(), "filterNameRow", QStringLiteral("Vegan"));
    if (saved) {
        TechnicalPagesHost::save(body(FiltersPage));
        QVERIFY(m_pages->toasted(QStringLiteral("Filter saved")));
    } else {
        pageCall(FiltersPage, "discard");
    }
    QTRY_COMPARE(state(FiltersPage), QStringLiteral("list_state"));
    QString const stored = m_pages->stored(
        QStringLiteral("SELECT name FROM Product_Filter WHERE id_configuration = %1 AND position = %2")
            .arg(ConfigurationId)
            .arg(position));
    // Without a matching row the query gives an empty text, which compares equal to a null
    // QString, so one comparison serves both rows.
    QCOMPARE(stored, saved ? QStringLiteral("Vegan") : QString());
    ProductFilter *filter = configuration()->productAccessor()->productFilterByPosition(position);
    QCOMPARE(filter != nullptr, saved);
    QStringList const shown = TechnicalPagesHost::visibleTexts(filterCell(position));
    QVERIFY2(
        shown.contains(saved ? QStringLiteral("Vegan") : QStringLiteral("Add new filter")), qPrintable(joined(shown)));
    if (filter) {
        // The filter is removed directly in the configuration and not through the page, so the
        // grid is then told to rebuild its cells.
        QVERIFY(configuration()->deleteProductFilter(filter));
        QMetaObject::invokeMethod(grid(), "rebuild");
    }
    QCOMPARE(storedFilters(), before);
}

// A filter dragged onto another position goes there, the filter there taking its place; onto its own position
// nothing changes.
void TestTechnicalCategories::dragReposition_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The expected names by position, with index 0 standing for position 1 and an empty text for
    // an empty position. The last row, where nothing moves, therefore shows the starting layout:
    // Decaf at 1, Milk Free at 2, Sugar Free at 4, Strong at 6 and Hot Only at 8.
    QTest::addColumn<QStringList>("names");
    QTest::newRow("onto another filter") << 1 << 2
                                         << QStringList { "Milk Free", "Decaf", "", "Sugar Free", "", "Strong", "",
                                                "Hot Only" };
    QTest::newRow("onto an empty position")
        << 1 << 3 << QStringList { "", "Milk Free", "Decaf", "Sugar Free", "", "Strong", "", "Hot Only" };
    QTest::newRow("onto its own position")
        << 1 << 1 << QStringList { "Decaf", "Milk Free", "", "Sugar Free", "", "Strong", "", "Hot Only" };
}

void TestTechnicalCategories::dragReposition()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, names);
    QString const before = storedFilters();
    QVERIFY(openPage(FiltersPage));
    waitForSlide(FiltersPage);
    ProductFilter *moved = configuration()->productAccessor()->productFilterByPosition(from);
    QVERIFY(moved);
    QQuickItem *source = filterCell(from);
    QQuickItem *target = filterCell(to);
    // Cells are grabbed 60 below their upper edge in the middle of their width. The point is
    // turned into scene coordinates because the mouse events go to the window.
    QPointF const start = source->mapToScene(QPointF(source->width() / 2, 60));
    // Onto its own cell: away beyond the threshold and back.
    QPointF const end = from == to ? start + QPointF(40, 40) : target->mapToScene(QPointF(target->width() / 2, 60));
    drag(start, end);
    // The picture that follows the pointer disappears at the end of the drop; reading positions
    // before that could catch the old order.
    QTRY_VERIFY(!RootWindowFixture::isShown(RootWindowFixture::itemIn(grid(), QStringLiteral("filterDragGhost"))));
    for (int position = 1; position <= names.size(); ++position) {
        ProductFilter *filter = configuration()->productAccessor()->productFilterByPosition(position);
        // Compares every position and not just the two involved, so a drop that shifted the other
        // filters would be noticed. With 1 dropped on 2, Decaf is expected at 2 and Milk Free at
        // 1.
        QCOMPARE(filter ? filter->name() : QString(), names.at(position - 1));
        if (!names.at(position - 1).isEmpty()) {
            QStringList const shown = TechnicalPagesHost::visibleTexts(filterCell(position));
            QVERIFY2(shown.contains(names.at(position - 1)), qPrintable(joined(shown)));
        }
    }
    QString const stored = m_pages->stored(QStringLiteral("SELECT position FROM Product_Filter WHERE id_configuration "
                                                          "= %1 AND name = 'Decaf'")
                                               .arg(ConfigurationId));
    // The file must agree with memory: if Decaf is at index 2 of the expected names, position 3
    // has to be stored.
    QCOMPARE(stored, QString::number(names.indexOf(QStringLiteral("Decaf")) + 1));
    QCOMPARE(state(FiltersPage), QStringLiteral("list_state"));
    // Back where it was.
    QVERIFY(configuration()->repositionFilter(moved, from));
    QMetaObject::invokeMethod(grid(), "rebuild");
    QCOMPARE(storedFilters(), before);
}

// The form edits a filter's flags: saved, they are stored; discarded, the stored filter is read again.
void TestTechnicalCategories::filterForm()
{
    int const position = 2;
    QString const displayed = QStringLiteral("SELECT displayed FROM Product_Filter WHERE id_configuration = %1 AND "
                                             "name = 'Milk Free'")
                                  .arg(ConfigurationId);
    QCOMPARE(m_pages->stored(displayed), QStringLiteral("0"));
    QVERIFY(openPage(FiltersPage));
    for (bool save : { true, false }) {
        // Needed in each round, because the second begins as soon as the state says list, when the
        // list may still be sliding in.
        waitForSlide(FiltersPage);
        QVERIFY(m_root->click(filterCell(position), QStringLiteral("filterEditButton")));
        QTRY_COMPARE(state(FiltersPage), QStringLiteral("edition_state"));
        waitForSlide(FiltersPage);
        QStringList const shown = TechnicalPagesHost::visibleTexts(filterEdition());
        for (QString const &expected : { QStringLiteral("Filter name"), QStringLiteral("Display name"),
                 QStringLiteral("Available"), QStringLiteral("Displayed"), QStringLiteral("Image") })
            QVERIFY2(shown.contains(expected), qPrintable(joined(shown)));
        QQuickItem *row = TechnicalPagesHost::row(filterEdition(), "filterDisplayed");
        QVERIFY(m_root->click(row, QStringLiteral("rowCheckBox")));
        ProductFilter *filter = configuration()->productAccessor()->productFilterByPosition(position);
        // Before save or discard the object already has the new value: true in the saving round,
        // false in the discarding one, which is just the value of save.
        QCOMPARE(filter->displayed(), save);
        QVERIFY(page(FiltersPage)->property("pageModified").toBool());
        if (save) {
            TechnicalPagesHost::save(body(FiltersPage));
            QVERIFY(m_pages->toasted(QStringLiteral("Filter saved")));
        } else {
            pageCall(FiltersPage, "discard");
        }
        QTRY_COMPARE(state(FiltersPage), QStringLiteral("list_state"));
        QCOMPARE(m_pages->stored(displayed), QStringLiteral("1"));
        QTRY_VERIFY(configuration()->productAccessor()->productFilterByPosition(position)->displayed());
    }
    // Stored as the group had it.
    ProductFilter *filter = configuration()->productAccessor()->productFilterByPosition(position);
    // The refused filter save further down ticks this same box and expects it to have been off, so
    // the flag has to be cleared both in memory and in the file.
    filter->setDisplayed(false);
    QVERIFY(configuration()->saveProductFilters());
    QMetaObject::invokeMethod(grid(), "rebuild");
}

// Delete asks first and removes the stored filter; the position is empty again.
void TestTechnicalCategories::deleteFilter()
{
    int const position = 8;
    QVERIFY(openPage(FiltersPage));
    waitForSlide(FiltersPage);
    QVERIFY(m_root->click(filterCell(position), QStringLiteral("filterDeleteButton")));
    confirm(QStringLiteral("Are you sure you want to delete the filter ?"));
    QTRY_VERIFY(!configuration()->productAccessor()->productFilterByPosition(position));
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Product_Filter WHERE id_configuration = %1 AND "
                                            "name = 'Hot Only'")
                                 .arg(ConfigurationId)),
        QStringLiteral("0"));
    QStringList const shown = TechnicalPagesHost::visibleTexts(filterCell(position));
    QVERIFY2(shown.contains(QStringLiteral("Add new filter")), qPrintable(joined(shown)));
}

void TestTechnicalCategories::refusedStores_data()
{
    // Each row names the action to try, the table whose writes are refused and the message
    // expected. The table is the one that action has to write: discarding a new category writes
    // the configuration row, not the category's.
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("toast");

    QTest::newRow("filter saved") << "filter save"
                                  << "Product_Filter"
                                  << "Failed to save filter";
    QTest::newRow("filter deleted") << "filter delete"
                                    << "Product_Filter"
                                    << "Save failed";
    QTest::newRow("new category discarded") << "category discard"
                                            << "Configuration"
                                            << "Failed to restore previous settings";
    QTest::newRow("category saved") << "category save"
                                    << "Product_Category"
                                    << "Save failed";
}

// A store the file refuses says so; the page keeps what it edits, memory what the file holds, and once the file
// takes changes again Discard gives the stored state.
void TestTechnicalCategories::refusedStores()
{
    QFETCH(QString, way);
    QFETCH(QString, table);
    QFETCH(QString, toast);

    QString const filters = storedFilters();
    int const categories = editor()->categoriesList().size();
    // Allows writes again on every way out, including a failed check, or all later writes to the
    // table would be refused too. In three branches this has already been done by then, so
    // allowing writes twice must be harmless.
    auto restore = qScopeGuard([this, table] { QVERIFY(m_pages->refuseWrites(table, false)); });
    if (way == QLatin1String("filter save")) {
        int const position = 2;
        QVERIFY(openPage(FiltersPage));
        waitForSlide(FiltersPage);
        QVERIFY(m_root->click(filterCell(position), QStringLiteral("filterEditButton")));
        QTRY_COMPARE(state(FiltersPage), QStringLiteral("edition_state"));
        waitForSlide(FiltersPage);
        QVERIFY(
            m_root->click(TechnicalPagesHost::row(filterEdition(), "filterDisplayed"), QStringLiteral("rowCheckBox")));
        // Refused only now, after the form is open and changed, so that the save is the one step
        // that can fail.
        QVERIFY(m_pages->refuseWrites(table));
        TechnicalPagesHost::save(body(FiltersPage));
        QVERIFY(m_pages->toasted(toast));
        QCOMPARE(state(FiltersPage), QStringLiteral("edition_state"));
        QVERIFY(page(FiltersPage)->property("pageModified").toBool());
        // Memory holds the ticked box while the file still has the old row; this difference is
        // what the page's modified mark stands for.
        QVERIFY(configuration()->productAccessor()->productFilterByPosition(position)->displayed());
        QCOMPARE(storedFilters(), filters);
        QVERIFY(m_pages->refuseWrites(table, false));
        pageCall(FiltersPage, "discard");
        QTRY_COMPARE(state(FiltersPage), QStringLiteral("list_state"));
        // Discard brings the flag back to off, the value filterForm left in the file.
        QTRY_VERIFY(!configuration()->productAccessor()->productFilterByPosition(position)->displayed());
    } else if (way == QLatin1String("filter delete")) {
        // The last stored filter: the other cases may have moved or deleted the group's.
        int position = 8;
        // After deleteFilter, positions 8 and 7 are empty and the search ends at 6; run alone, the
        // case finds the filter at 8. Zero means that no filter is left and fails below.
        while (position > 0 && !configuration()->productAccessor()->productFilterByPosition(position))
            --position;
        QVERIFY(position > 0);
        QString const name = configuration()->productAccessor()->productFilterByPosition(position)->name();
        QVERIFY(openPage(FiltersPage));
        waitForSlide(FiltersPage);
        QVERIFY(m_pages->refuseWrites(table));
        QVERIFY(m_root->click(filterCell(position), QStringLiteral("filterDeleteButton")));
        confirm(QStringLiteral("Are you sure you want to delete the filter ?"));
        QVERIFY(m_pages->toasted(toast));
        // Looked up again and compared by name instead of reusing a pointer, since the filter may
        // have been read anew after the failed delete.
        ProductFilter *kept = configuration()->productAccessor()->productFilterByPosition(position);
        QVERIFY(kept);
        QCOMPARE(kept->name(), name);
        QTRY_VERIFY(TechnicalPagesHost::visibleTexts(filterCell(position)).contains(name));
    } else if (way == QLatin1String("category save")) {
        QString const title = QStringLiteral("Filter Pick");
        QVERIFY(openPage(CategoriesPage));
        QVERIFY(m_root->click(categoryRow(title), QStringLiteral("rowEditButton")));
        QTRY_COMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
        waitForSlide(CategoriesPage);
        Category *edited = editor()->selectedCategory();
        QVERIFY(edited);
        typeInRow(form(), "categoryTitle", QStringLiteral("Kept Category"));
        QVERIFY(m_pages->refuseWrites(table));
        TechnicalPagesHost::save(body(CategoriesPage));
        QVERIFY(m_pages->toasted(toast));
        QCOMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
        QVERIFY(page(CategoriesPage)->property("pageModified").toBool());
        QVERIFY(m_pages->refuseWrites(table, false));
        pageCall(CategoriesPage, "discard");
        confirm(QStringLiteral("Discard all modifications ?"));
        // The question is asked as for any stored category, and the object then has its stored
        // title again.
        QTRY_COMPARE(edited->title(), title);
        QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = '%1'").arg(title)),
            QStringLiteral("1"));
    } else {
        QVERIFY(openPage(CategoriesPage));
        waitForSlide(CategoriesPage);
        QVERIFY(m_root->click(list(), QStringLiteral("listNewButton")));
        QTRY_COMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
        waitForSlide(CategoriesPage);
        Category *created = editor()->selectedCategory();
        QVERIFY(created);
        typeInRow(form(), "categoryTitle", QStringLiteral("Kept Category"));
        QVERIFY(m_pages->refuseWrites(table));
        // Discarding is itself the write that is refused here. The new category therefore stays
        // selected, modified and in the list, one more than at the start.
        pageCall(CategoriesPage, "discard");
        QVERIFY(m_pages->toasted(toast));
        QCOMPARE(state(CategoriesPage), QStringLiteral("edition_state"));
        QCOMPARE(editor()->selectedCategory(), created);
        QVERIFY(page(CategoriesPage)->property("pageModified").toBool());
        QCOMPARE(editor()->categoriesList().size(), categories + 1);
        QVERIFY(m_pages->refuseWrites(table, false));
        // The same action again, now with writes allowed, has to finish what the first try could
        // not.
        pageCall(CategoriesPage, "discard");
        QTRY_COMPARE(state(CategoriesPage), QStringLiteral("list_state"));
        QTRY_COMPARE(editor()->categoriesList().size(), categories);
    }
    // Whichever store was refused, the filters must be as they were before the case.
    QCOMPARE(storedFilters(), filters);
    // The title typed in both category branches must not be in the file; in the filter branches it
    // was never used.
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = 'Kept Category'")),
        QStringLiteral("0"));
}

// The class is defined in this source and not in a header, so the moc output has to be included at
// the end, after the class, for its slots and meta-object to be compiled.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalCategories)
#include "tst_technicalcategories.moc"
