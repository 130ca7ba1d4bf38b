/*
 * Checks how the BeveragesEditor loads, edits, stores and discards the product categories and
 * their display. A test first writes a chosen display into the group file, then shows the editor
 * so that it loads it, edits through the editor and compares both the lists in memory and the JSON
 * and rows in the file. SQL triggers added to the file make single writes fail, to prove that a
 * refused save leaves file and lists as they were. Later tests follow the selection mode, the
 * check for unsaved changes and the displayed flags of products.
 */
#include "CategoryDisplayHelpers.h"
#include "EditorCatalogueFixture.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "BeveragesEditor.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "envvar/EnvVars.h"
#include "product/Beverage.h"
#include "product/Category.h"
#include "product/Product.h"
#include "product/Promotion.h"
#include "product/PromotionManager.h"
#include "product/SpecialProduct.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_beverageseditorcategories {

int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;
// Id of the default category in the stored display. A category that has not been saved yet reports
// the same -1, which is why several tests make sure the two are not mixed up.
int const DefaultId = -1;

// While this trigger exists, any UPDATE that touches a Configuration row is aborted and undone. It
// lives in the file and not in a connection, so each test that adds it drops it again by name
// before expecting a save to work.
QString const FailConfigurationUpdates = QStringLiteral(
    "CREATE TRIGGER fail_update BEFORE UPDATE ON Configuration BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");

// Two beverages and one product of every other kind.
ConfigurationGroupFixture categoriesGroup()
{
    // Seven products give the two beverages that loading() insists on and one of each other kind.
    // Tests take their ids from the file by type instead of assuming numbers.
    ConfigurationGroupFixture group;
    group.products = 7;
    group.recipes = 1;
    group.categories = 1;
    // The recipes' customisations are not needed here; their many generated choices only slow every load.
    group.statements << QStringLiteral("DELETE FROM Customization_link_Recipe");
    return group;
}

} // namespace tst_beverageseditorcategories

using namespace tst_beverageseditorcategories;
using categorydisplay::Entry;

// Holds nothing but the fixture between slots. The private helpers read either the editor's lists
// or the group file, so a test can compare the two sides without mixing them.
class TestBeveragesEditorCategories : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loading_data();
    void loading();
    void errorTexts();
    void displayAndHide();
    void storeDisplay();
    void storeFailure();
    void discardDisplay();
    void newDuplicateSaveDelete();
    void deletionRefusedByTheDisplay();
    void saveRefusedByTheTranslations();
    void saveAsAndDiscard();
    void rowlessCategoryTakenOver();
    void unsavedCategoryStaysOutOfTheDocument();
    void typePicker();
    void directSelection_data();
    void directSelection();
    void directSelectionRefused_data();
    void directSelectionRefused();
    void displayNotEdited_data();
    void displayNotEdited();
    void storedCopyKeptUntilDiscard();
    void productsShown();
    void productsShownWithoutCategories();

private:
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    QList<int> idsOfType(int type) const { return categorydisplay::productIds(m_fixture->groupFile(), type); }
    // Writes the stored display and the category rows of the first configuration, then shows the editor.
    bool load(QList<Entry> const &entries, int rows = 2, int columns = 2, bool enabled = true)
    {
        // The order is essential: the editor loads when it is shown, so the display must be in the
        // file by then. If writing fails, && keeps the editor hidden and the caller's QVERIFY
        // reports it.
        return categorydisplay::writeDisplay(m_fixture->groupFile(), FirstId, entries, rows, columns, enabled)
            && m_fixture->show();
    }
    // Searches the current list on each call and answers null for an unknown id. Tests call it
    // again after a save or discard, because those reload the lists and an older pointer may no
    // longer be in them. The default category is not in this list and has its own accessor.
    Category *category(int id) const
    {
        for (Category *candidate : editor()->categoriesList()) {
            if (candidate->dbId() == id)
                return candidate;
        }
        return nullptr;
    }
    static QList<int> idsOf(QList<Category *> const &categories) { return categorydisplay::idsOf(categories); }
    QList<int> displayedIds() const { return idsOf(editor()->displayedCategoriesList()); }
    QList<int> storedIds() const { return categorydisplay::storedIds(m_fixture->groupFile(), FirstId); }
    QString storedField(QString const &path) const
    {
        return categorydisplay::storedField(m_fixture->groupFile(), FirstId, path);
    }
    // Reads the title column of the row itself, not the editor's object. A missing row gives an
    // empty string through value(0).
    QString storedCategoryTitle(int id) const
    {
        return m_fixture
            ->query(QStringLiteral("SELECT title FROM Product_Category WHERE product_category_id = %1").arg(id))
            .value(0);
    }
    QString storedCategoryField(int id, QString const &field) const
    {
        return categorydisplay::storedCategoryField(m_fixture->groupFile(), FirstId, id, field);
    }
    // Changes the mode in the configuration's settings, not in the editor; the editor is expected
    // to react to that change by itself. The int comes from a data column and is cast back to the
    // enum.
    void setMode(int mode)
    {
        editor()->configuration()->generalSettings()->directSelectionSettings()->setSelectionModeSetup(
            DirectSelectionSettings::SelectionModeSetup(mode));
    }

    // One fixture for the whole run, with a new group opened and closed on it for each case.
    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

void TestBeveragesEditorCategories::initTestCase()
{
    m_fixture = std::make_unique<EditorCatalogueFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestBeveragesEditorCategories::init()
{
    // Opened with the editor hidden, so that a test can write its own display through load()
    // before anything is read.
    QVERIFY(m_fixture->open(QStringLiteral("Categories"), categoriesGroup(), false));
}

void TestBeveragesEditorCategories::cleanup()
{
    // Qt Test calls cleanup after a failed case too, so a flag set for one case cannot carry over
    // into the next.
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(false);
    m_fixture->close();
}

void TestBeveragesEditorCategories::cleanupTestCase() { m_fixture.reset(); }

// Loading

void TestBeveragesEditorCategories::loading_data()
{
    // The second column decides whether the stored document has an entry with id -1. Without it
    // the editor has to supply a default category of its own.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("storedDefault");
    QTest::newRow("enabled, stored default") << true << true;
    QTest::newRow("disabled, stored default") << false << true;
    QTest::newRow("enabled, default added") << true << false;
    QTest::newRow("disabled, default added") << false << false;
}

void TestBeveragesEditorCategories::loading()
{
    QFETCH(bool, enabled);
    QFETCH(bool, storedDefault);
    QList<int> const beverages = idsOfType(Product::BeverageType);
    QList<int> const specials = idsOfType(Product::SpecialType);
    QCOMPARE(beverages.size(), 2);
    // The hidden 102 stands between two displayed entries on purpose: the list is expected as 101,
    // 103, 102, that is, displayed categories first in stored order, then the hidden ones.
    QList<Entry> entries { { 101, Category::BeverageType, true, { beverages.at(0) } },
        { 102, Category::BeverageType, false, { beverages.at(1) } }, { 103, Category::AnyType, true, {} } };
    if (storedDefault)
        entries.append({ DefaultId, Category::AnyType, false, { beverages.at(1), specials.at(0) } });
    // Connected before load(), since the signal is emitted while the display is being read.
    QSignalSpy enabledChanged(editor(), &BeveragesEditor::categoriesEnabledChanged);
    QVERIFY(load(entries, 3, 4, enabled));

    // The editor starts with categories off, so loading an enabled display is one change and
    // loading a disabled one is none.
    QCOMPARE(enabledChanged.count(), enabled ? 1 : 0);
    QCOMPARE(editor()->categoriesEnabled(), enabled);
    QCOMPARE(editor()->categoriesRows(), 3);
    QCOMPARE(editor()->categoriesColumns(), 4);
    // Must exist in all four rows, also when the document had no entry for it, and it is kept out
    // of categoriesList().
    QVERIFY(editor()->defaultBeverageCategory());
    QVERIFY(editor()->defaultBeverageCategory()->isDefault());
    QCOMPARE(editor()->defaultBeverageCategory()->dbId(), DefaultId);
    QCOMPARE(idsOf(editor()->categoriesList()), QList<int>({ 101, 103, 102 }));
    QCOMPARE(displayedIds(), QList<int>({ 101, 103 }));
    QVERIFY(!editor()->categoriesList().contains(editor()->defaultBeverageCategory()));
    for (Category const *loaded : editor()->categoriesList())
        QCOMPARE(loaded->status(), DatabaseObject::NotModified);
    QCOMPARE(category(101)->title(), QStringLiteral("Category 101"));
    QVERIFY(editor()->hasCategories());
    QCOMPARE(editor()->showCategories(), enabled);

    // The displayed flags come from the displayed categories, or from the default one while categories are off.
    Beverage const *first = editor()->beverageById(beverages.at(0));
    Beverage const *second = editor()->beverageById(beverages.at(1));
    QVERIFY(first && second);
    // Enabled, the first beverage is shown through category 101 and the second is not, as 102 is
    // hidden. Disabled, the default category decides: it holds the second beverage when stored,
    // and no products when it had to be added.
    QCOMPARE(first->isDisplayed(), enabled);
    QCOMPARE(second->isDisplayed(), !enabled && storedDefault);
    // Holds for an added default category as well: supplying it during the load must not count as
    // an edit.
    QVERIFY(editor()->isDisplayNotEdited());
}

void TestBeveragesEditorCategories::errorTexts()
{
    // The layout matters for the text about a full layout, which names both the grid and its
    // product: 2 by 2 gives 4.
    QVERIFY(load({ { 101, Category::BeverageType, true } }, 2, 2));
    QCOMPARE(editor()->categoryErrorString(Category::NoError), QString());
    QCOMPARE(editor()->categoryErrorString(Category::LayoutFull),
        QStringLiteral("You cannot show more than 4 categories with a '2x2' layout"));
    QCOMPARE(editor()->categoryErrorString(Category::AlreadyDisplayed), QStringLiteral("Category already displayed"));
    QCOMPARE(editor()->categoryErrorString(Category::RootAlreadyPresent),
        QStringLiteral("You cannot display more than one Root Category"));
    QCOMPARE(editor()->categoryErrorString(Category::SubLayoutFull),
        QStringLiteral("You cannot display more than four Sub Categories"));
    QCOMPARE(editor()->categoryErrorString(Category::SiblingDisplayed),
        QStringLiteral("Only one category of a given type may be visible at a time"));
    // A code outside the handled ones gets a fallback text instead of an empty string, which is
    // reserved for no error.
    QCOMPARE(editor()->categoryErrorString(9), QStringLiteral("Case Not Handled"));
}

// Display, hide and the moves

void TestBeveragesEditorCategories::displayAndHide()
{
    // A, S1, B, S2 displayed; S1 and S2 of the cold-product type.
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 11, Category::ColdProductType, true },
                     { 2, Category::BeverageType, true }, { 12, Category::ColdProductType, true },
                     { 50, Category::RootType, false } },
        3, 3));
    QCOMPARE(displayedIds(), QList<int>({ 1, 11, 2, 12 }));
    // The load has finished by now, so the spies record just the changes caused by the calls
    // below.
    QSignalSpy changed(editor(), &BeveragesEditor::categoriesChanged);
    QSignalSpy notEdited(editor(), &BeveragesEditor::isDisplayNotEditedChanged);

    // Showing the root regroups the display from 1, 11, 2, 12 to 1, 2, 50, 12, 11: ordinary
    // categories first, then the root, then the sub-categories behind it. The sub-categories come
    // out in reverse of their former order.
    QCOMPARE(editor()->displayCategory(category(50)), int(Category::NoError));
    QCOMPARE(displayedIds(), QList<int>({ 1, 2, 50, 12, 11 }));
    QVERIFY(editor()->hasRootCategoryDisplayed());
    QVERIFY(changed.count() >= 1);
    QVERIFY(notEdited.count() >= 1);
    // Refused with a code of its own; the category must not appear a second time.
    QCOMPARE(editor()->displayCategory(category(50)), int(Category::AlreadyDisplayed));

    // Hiding the root hides its sub-categories with it.
    editor()->hideCategory(category(50));
    QCOMPARE(displayedIds(), QList<int>({ 1, 2 }));
    QVERIFY(!category(11)->isDisplayed());
    QVERIFY(!category(12)->isDisplayed());
    QVERIFY(!editor()->hasRootCategoryDisplayed());

    // Hiding an ordinary category keeps the others' order; hiding a hidden one changes nothing.
    changed.clear();
    editor()->hideCategory(category(1));
    QCOMPARE(displayedIds(), QList<int>({ 2 }));
    editor()->hideCategory(category(1));
    // Two calls but one signal: the first hides category 1, the second finds it hidden already and
    // stays silent.
    QCOMPARE(changed.count(), 1);
}

// Storing and discarding the display

void TestBeveragesEditorCategories::storeDisplay()
{
    QList<int> const beverages = idsOfType(Product::BeverageType);
    // C1 and C3 displayed; undisplayed in list order a filter, a beverage and a root category.
    QVERIFY(load({ { 1, Category::BeverageType, true, { beverages.at(0) } },
                     { 3, Category::BeverageType, true, { beverages.at(1), beverages.at(0) } },
                     { 4, Category::FilterType, false }, { 5, Category::BeverageType, false },
                     { 6, Category::RootType, false }, { DefaultId, Category::AnyType, false, { beverages.at(1) } } },
        2, 2, true));
    // Makes the order in memory, 3 then 1, differ from the written one, so the stored ids below
    // can tell a saved order from the original.
    editor()->switchCategories(category(3), category(1));
    QCOMPARE(displayedIds(), QList<int>({ 3, 1 }));
    editor()->setCategoriesEnabled(false);
    QSignalSpy changed(editor(), &BeveragesEditor::categoriesChanged);

    // The layout, like the enabled flag above, is changed in memory first; the save then has to
    // write order, grid and flag into one document.
    QVERIFY(editor()->setCategoriesLayout(3, 4));
    QVERIFY(editor()->saveCategoriesDisplay());
    QVERIFY(changed.count() >= 1);
    // The default category (any type) ranks after the root and before the filter.
    QCOMPARE(storedIds(), QList<int>({ 3, 1, 5, 6, DefaultId, 4 }));
    QCOMPARE(storedField(QStringLiteral("$.rows")), QStringLiteral("3"));
    QCOMPARE(storedField(QStringLiteral("$.columns")), QStringLiteral("4"));
    QCOMPARE(storedField(QStringLiteral("$.enabled")), QStringLiteral("0"));
    QCOMPARE(storedCategoryField(3, QStringLiteral("displayed")), QStringLiteral("1"));
    QCOMPARE(storedCategoryField(4, QStringLiteral("displayed")), QStringLiteral("0"));
    // The order of products inside a category is significant and must survive the save: the second
    // beverage was listed first and stays first.
    QCOMPARE(storedCategoryField(3, QStringLiteral("beverages")),
        QStringLiteral("[{\"id\":%1},{\"id\":%2}]").arg(beverages.at(1)).arg(beverages.at(0)));
    QCOMPARE(storedCategoryField(DefaultId, QStringLiteral("beverages")),
        QStringLiteral("[{\"id\":%1}]").arg(beverages.at(1)));
    // The lists were reloaded from what was stored.
    QCOMPARE(displayedIds(), QList<int>({ 3, 1 }));
    QCOMPARE(idsOf(editor()->categoriesList()), QList<int>({ 3, 1, 5, 6, 4 }));
    QVERIFY(editor()->isDisplayNotEdited());

    // The selection follows into the reloaded lists, the default category included.
    QVERIFY(editor()->selectBeverageCategory(editor()->defaultBeverageCategory()));
    QVERIFY(editor()->saveCategoriesDisplay());
    QVERIFY(editor()->selectedCategory());
    QCOMPARE(editor()->selectedCategory(), editor()->defaultBeverageCategory());
    QVERIFY(editor()->selectBeverageCategory(category(5)));
    QVERIFY(editor()->saveCategoriesDisplay());
    QCOMPARE(editor()->selectedCategory(), category(5));
}

void TestBeveragesEditorCategories::storeFailure()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, true } }));
    // Keeps the whole JSON text, so the comparison at the end detects any write, not just a change
    // of order.
    QString const before = m_fixture
                               ->query(QStringLiteral("SELECT categories_displayed FROM Configuration WHERE "
                                                      "id_configuration = %1")
                                           .arg(FirstId))
                               .value(0);
    // Gives the save something to write; its refusal is then visible as an order that differs
    // between memory and file.
    editor()->switchCategories(category(1), category(2));
    // An empty answer is required here, as without the trigger in place the save would succeed and
    // the test would prove nothing.
    QCOMPARE(runOnFile(m_fixture->groupFile(), { FailConfigurationUpdates }), QStringList());
    LogCatcher log;

    // The return value reports the failure to the caller, and the log has to carry it at Error
    // level with this text.
    QVERIFY(!editor()->saveCategoriesDisplay());
    QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::saveCategoriesDisplay() failed to save json for "
                                        "categories"),
        int(LogLevel::Error)));
    // Nothing stored, nothing reloaded.
    QCOMPARE(displayedIds(), QList<int>({ 2, 1 }));
    // The swapped order stays in memory and still counts as edited, so the user loses nothing and
    // can save again.
    QVERIFY(!editor()->isDisplayNotEdited());
    QCOMPARE(runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER fail_update") }), QStringList());
    QCOMPARE(m_fixture
                 ->query(QStringLiteral("SELECT categories_displayed FROM Configuration WHERE "
                                        "id_configuration = %1")
                             .arg(FirstId))
                 .value(0),
        before);
}

void TestBeveragesEditorCategories::discardDisplay()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, true },
                     { 3, Category::BeverageType, false } },
        2, 2, true));
    // Edits all parts of the display at once: which categories are shown, the enabled flag and the
    // grid. One discard must bring back every one of them.
    editor()->hideCategory(category(1));
    editor()->displayCategory(category(3));
    editor()->setCategoriesEnabled(false);
    editor()->setCategoriesLayout(1, 2);
    QVERIFY(!editor()->isDisplayNotEdited());
    // Created after setCategoriesEnabled(false), so the single signal counted below comes from the
    // discard switching categories on again.
    QSignalSpy shown(editor(), &BeveragesEditor::showCategoriesChanged);

    QVERIFY(editor()->discardBeverageCategoriesDisplayed());
    QCOMPARE(shown.count(), 1);
    QCOMPARE(displayedIds(), QList<int>({ 1, 2 }));
    QVERIFY(editor()->categoriesEnabled());
    QCOMPARE(editor()->categoriesRows(), 2);
    QCOMPARE(editor()->categoriesColumns(), 2);
    QVERIFY(editor()->isDisplayNotEdited());
}

// Editing

void TestBeveragesEditorCategories::newDuplicateSaveDelete()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 2, Category::FilterType, false } }, 2, 2));
    // Adding a category also selects it, and that must be announced once.
    QSignalSpy selected(editor(), &BeveragesEditor::seletedCategoryChanged);

    QVERIFY(editor()->addNewBeverageCategory());
    Category *created = editor()->selectedCategory();
    QVERIFY(created);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(created->title(), QStringLiteral("New Category"));
    QCOMPARE(created->description(), QStringLiteral("Category Description"));
    QCOMPARE(created->iconSource(), QUrl(QStringLiteral("qrc:/qml/images/category/icon_hot_cold.png")));
    // A new category exists in memory only: status New, id -1 and already in the list, which is
    // enough to make the display count as edited.
    QCOMPARE(created->status(), DatabaseObject::New);
    QCOMPARE(created->dbId(), -1);
    QVERIFY(editor()->categoriesList().contains(created));
    QVERIFY(!editor()->isDisplayNotEdited());

    QVERIFY(editor()->saveCurrentCategory());
    // load() wrote the ids 1 and 2, so a highest id above 2 belongs to the row just inserted.
    int const newId = m_fixture->count(QStringLiteral("SELECT MAX(product_category_id) FROM Product_Category"));
    QVERIFY(newId > 2);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = 'New Category'")), 1);
    // Saving the category also stores the display that refers to it, hence the id in the document
    // and no unsaved display changes afterwards.
    QVERIFY(storedIds().contains(newId));
    QVERIFY(editor()->selectedCategory());
    // Asks the editor for the selection again instead of using created, as the save reloads the
    // lists and selects the category by its new id.
    QCOMPARE(editor()->selectedCategory()->dbId(), newId);
    QCOMPARE(editor()->selectedCategory()->status(), DatabaseObject::NotModified);
    QVERIFY(editor()->isDisplayNotEdited());

    // An unchanged category is not written again.
    LogCatcher log;
    // Status NotModified makes the save answer true without writing; the log line is the visible
    // trace of that path.
    QVERIFY(editor()->saveCurrentCategory());
    QVERIFY(log.contains(QStringLiteral("nothing to be saved for")));

    // The copy takes the type and grid but not the products or the displayed flag.
    category(1)->setRows(4);
    QVERIFY(editor()->selectBeverageCategory(category(1)));
    QVERIFY(editor()->duplicateSelectedCategory());
    Category *copy = editor()->selectedCategory();
    QVERIFY(copy != category(1));
    QCOMPARE(copy->title(), QStringLiteral("Category 1 copy"));
    QCOMPARE(copy->status(), DatabaseObject::New);
    QCOMPARE(copy->categoryType(), int(Category::BeverageType));
    QCOMPARE(copy->rows(), 4);
    QVERIFY(!copy->isDisplayed());

    // A new category is dropped without touching the file; a stored one leaves its row and the document.
    int const rows = m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category"));
    QVERIFY(editor()->deleteCategory(copy));
    QVERIFY(!editor()->categoriesList().contains(copy));
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category")), rows);
    QVERIFY(editor()->deleteCategory(category(2)));
    QVERIFY(!category(2));
    QCOMPARE(
        m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE product_category_id = 2")), 0);
    QVERIFY(!storedIds().contains(2));
    // SQLite lists one row for each broken foreign key, so an empty result means the deletion left
    // no reference to the removed category.
    QCOMPARE(m_fixture->query(QStringLiteral("PRAGMA foreign_key_check")), QStringList());

    // Null is a permitted argument for these four calls: each answers false, and the log texts
    // checked below come from these refusals.
    QVERIFY(!editor()->deleteCategory(nullptr));
    QVERIFY(!editor()->duplicateCategory(nullptr));
    QVERIFY(!editor()->saveCategory(nullptr));
    QVERIFY(!editor()->discardBeverageCategory(nullptr));
    QVERIFY(log.contains(QStringLiteral("Category is null")));
    QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::saveCategory(Category*) No configuration group, or NULL "
                                        "category"),
        int(LogLevel::Error)));
}

void TestBeveragesEditorCategories::deletionRefusedByTheDisplay()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, true } }));
    QVERIFY(editor()->selectBeverageCategory(category(2)));
    // The trigger guards Configuration and not Product_Category. The deletion must therefore fail
    // as a whole because the display cannot be stored, even though removing the row itself would
    // be possible.
    QCOMPARE(runOnFile(m_fixture->groupFile(), { FailConfigurationUpdates }), QStringList());
    QSignalSpy selected(editor(), &BeveragesEditor::seletedCategoryChanged);

    // The display without the category is refused: its row stays, and so do the lists and the selection.
    QVERIFY(!editor()->deleteCategory(category(2)));
    QCOMPARE(
        m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE product_category_id = 2")), 1);
    QVERIFY(storedIds().contains(2));
    QVERIFY(category(2));
    QCOMPARE(displayedIds(), QList<int>({ 1, 2 }));
    QCOMPARE(editor()->selectedCategory(), category(2));
    // Zero signals means that the selection was not even dropped and restored for a moment during
    // the refused deletion.
    QCOMPARE(selected.count(), 0);

    QCOMPARE(runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER fail_update") }), QStringList());
    // The same call succeeds once the trigger is gone, and now the row, the list entry, the id in
    // the document and the selection all disappear together.
    QVERIFY(editor()->deleteCategory(category(2)));
    QVERIFY(!category(2));
    QVERIFY(!editor()->selectedCategory());
    QCOMPARE(
        m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE product_category_id = 2")), 0);
    QVERIFY(!storedIds().contains(2));
}

void TestBeveragesEditorCategories::saveRefusedByTheTranslations()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, true } }));
    // Makes sure the group really stores translations; the trigger below would otherwise have no
    // bearing on what the save writes.
    QVERIFY(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Typed_Strings")) > 0);
    Category *edited = category(1);
    QString const before = storedCategoryTitle(1);
    edited->setTitle(QStringLiteral("Retitled"));
    QCOMPARE(edited->status(), DatabaseObject::Modified);
    // Blocks the insertion of translated strings only. The category's own row could still be
    // written, which is the half-finished save this test must rule out.
    QCOMPARE(runOnFile(m_fixture->groupFile(),
                 { QStringLiteral("CREATE TRIGGER fail_typed BEFORE INSERT ON Typed_Strings BEGIN SELECT "
                                  "RAISE(ABORT, 'refused by the test'); END") }),
        QStringList());

    // Refused with its translations, the category is not stored either and stays modified.
    QVERIFY(!editor()->saveCategory(edited));
    QCOMPARE(storedCategoryTitle(1), before);
    // Keeping the status at Modified is what allows the later retry: a category marked as
    // unmodified would be skipped by the save.
    QCOMPARE(edited->status(), DatabaseObject::Modified);

    QCOMPARE(runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER fail_typed") }), QStringList());
    QVERIFY(editor()->saveCategory(edited));
    QCOMPARE(storedCategoryTitle(1), QStringLiteral("Retitled"));
}

void TestBeveragesEditorCategories::saveAsAndDiscard()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, false } }, 2, 2));
    LogCatcher log;
    // Without a selection there is nothing to copy from, so the call has to return false and log
    // an error instead of creating an empty category.
    QVERIFY(!editor()->saveAsCurrentCategory(QStringLiteral("Nothing selected")));
    QVERIFY(log.contains(QStringLiteral("bool BeveragesEditor::saveAsCurrentCategory(QString) No category selected"),
        int(LogLevel::Error)));

    QVERIFY(editor()->selectBeverageCategory(category(1)));
    // This edit is pending when the copy is made. It must reach neither row: the original goes
    // back to its stored title and the copy takes the title passed in.
    category(1)->setTitle(QStringLiteral("Edited title"));
    QVERIFY(editor()->saveAsCurrentCategory(QStringLiteral("Second title")));
    // The original is reloaded from its row; the copy is stored under the new title and selected.
    QCOMPARE(category(1)->title(), QStringLiteral("Category 1"));
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = 'Second title'")), 1);
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = 'Edited title'")), 0);
    QVERIFY(editor()->selectedCategory());
    QCOMPARE(editor()->selectedCategory()->title(), QStringLiteral("Second title"));

    // Discarding reloads the row's texts.
    category(2)->setDescription(QStringLiteral("Changed"));
    QVERIFY(editor()->discardBeverageCategory(category(2)));
    QCOMPARE(category(2)->description(), QStringLiteral("Description 2"));
    QCOMPARE(category(2)->status(), DatabaseObject::NotModified);
    QVERIFY(!category(2)->isDefault());
}

void TestBeveragesEditorCategories::rowlessCategoryTakenOver()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, false } }, 2, 2));
    // Sets up a category that has no row yet but carries a grid of 4 by 1 and one product, values
    // that category 2 does not have, so a takeover can be recognised.
    QVERIFY(editor()->addNewBeverageCategory());
    Category *rowless = editor()->selectedCategory();
    rowless->setRows(4);
    rowless->setColumns(1);
    rowless->addProductId(idsOfType(Product::BeverageType).at(0));
    // Discarding a category without a row flags it as a default category.
    QVERIFY(editor()->discardBeverageCategory(rowless));
    QVERIFY(rowless->isDefault());

    // The display is refused: the category without a row keeps its products, the saved one its own.
    Category *saved = category(2);
    // The new title marks the category as modified; without it the save would find nothing to
    // write and the takeover would not start.
    saved->setTitle(QStringLiteral("Takes over"));
    // Records the state before the refused save. Each value is compared afterwards, so a takeover
    // that was begun in memory and not rolled back would be noticed.
    QList<Category *> const listed = editor()->categoriesList();
    QList<int> const products = saved->productsId();
    int const rows = saved->rows();
    int const columns = saved->columns();
    // A raw pointer would dangle if the refused save had scheduled the category for deletion; this
    // one would turn null.
    QPointer<Category> const kept(rowless);
    QCOMPARE(runOnFile(m_fixture->groupFile(), { FailConfigurationUpdates }), QStringList());
    QVERIFY(!editor()->saveCategory(saved));
    QCOMPARE(runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER fail_update") }), QStringList());
    // Delivers pending deletions right away, so that a category given up too early is really gone
    // before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
    QCOMPARE(editor()->categoriesList(), listed);
    QCOMPARE(editor()->selectedCategory(), rowless);
    QVERIFY(rowless->isDefault());
    QCOMPARE(rowless->productsId(), QList<int>({ idsOfType(Product::BeverageType).at(0) }));
    QCOMPARE(category(2), saved);
    QVERIFY(!saved->isDisplayed());
    QCOMPARE(saved->productsId(), products);
    QCOMPARE(saved->rows(), rows);
    QCOMPARE(saved->columns(), columns);
    QCOMPARE(saved->status(), DatabaseObject::Modified);
    QCOMPARE(storedCategoryField(2, QStringLiteral("displayed")), QStringLiteral("0"));

    // Now the takeover goes through: category 2 becomes displayed and receives the grid of 4 by 1
    // and the product, while the category without a row leaves the list.
    QVERIFY(editor()->saveCategory(category(2)));
    QVERIFY(category(2)->isDisplayed());
    QCOMPARE(category(2)->rows(), 4);
    QCOMPARE(category(2)->columns(), 1);
    QCOMPARE(category(2)->productsId(), QList<int>({ idsOfType(Product::BeverageType).at(0) }));
    for (Category const *remaining : editor()->categoriesList())
        QVERIFY(!remaining->isDefault());
    QCOMPARE(storedCategoryField(2, QStringLiteral("displayed")), QStringLiteral("1"));
    // Exactly one default entry may be in the document; the category that was only flagged as
    // default must not have added a second.
    QCOMPARE(storedIds().count(DefaultId), 1);
}

void TestBeveragesEditorCategories::unsavedCategoryStaysOutOfTheDocument()
{
    QList<int> const beverages = idsOfType(Product::BeverageType);
    QVERIFY(load({ { 1, Category::BeverageType, true },
                     { DefaultId, Category::AnyType, false, { beverages.at(0), beverages.at(1) } } },
        2, 2));
    QVERIFY(editor()->addNewBeverageCategory());
    Category *unsaved = editor()->selectedCategory();
    // Displaying does not require a row: an unsaved category is accepted as long as the layout has
    // room, here the second of four places.
    QCOMPARE(editor()->displayCategory(unsaved), int(Category::NoError));

    // Stored with id -1 it would read back as a second default category and replace the real one.
    QVERIFY(editor()->saveCategoriesDisplay());
    // The unsaved category is left out of the document but not lost: it stays listed and selected
    // after the reload. It is no longer displayed, because the display now matches what was
    // stored.
    QCOMPARE(storedIds(), QList<int>({ 1, DefaultId }));
    QCOMPARE(editor()->defaultBeverageCategory()->productsId(), QList<int>({ beverages.at(0), beverages.at(1) }));
    QVERIFY(editor()->categoriesList().contains(unsaved));
    QCOMPARE(editor()->selectedCategory(), unsaved);
    QVERIFY(!unsaved->isDisplayed());
    QCOMPARE(displayedIds(), QList<int>({ 1 }));
}

void TestBeveragesEditorCategories::typePicker()
{
    QVERIFY(load({ { 1, Category::BeverageType, true } }));
    // Each entry is a map with a value and a text; both are collected as strings so that order and
    // pairing can be compared in one go.
    QVariantList const types = editor()->categoryTypeListModel();
    QStringList values;
    QStringList texts;
    for (QVariant const &entry : types) {
        values.append(entry.toMap().value(QStringLiteral("value")).toString());
        texts.append(entry.toMap().value(QStringLiteral("text")).toString());
    }
    QCOMPARE(values, QStringList({ "0", "1", "2", "3", "4", "5", "6" }));
    QCOMPARE(texts, QStringList({ "Any", "Beverage", "Cold Product", "Filter", "Root", "Promotion", "CoffeeToGo" }));
    // Best seller is a valid type but must not be offered for picking.
    QVERIFY(!BeveragesEditor::availableCategoryTypes().contains(Category::BestSeller));
}

// The direct-selection category follows the selection mode

void TestBeveragesEditorCategories::directSelection_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("created") << false;
    QTest::newRow("stored") << true;
}

void TestBeveragesEditorCategories::directSelection()
{
    QFETCH(bool, stored);
    // Two ordinary categories, plus a hidden direct-selection one of 3 by 3 in the stored case.
    // The grid differs from the six rows expected later, so the test sees whether an existing
    // category is adjusted as well.
    QList<Entry> entries { { 1, Category::BeverageType, true }, { 2, Category::BeverageType, true } };
    if (stored)
        entries.append({ 9, Category::DirectSelection, false, {}, 3, 3 });
    QVERIFY(load(entries, 2, 2));

    // Mixed on this model: the direct-selection category is displayed, last, with six rows.
    setMode(DirectSelectionSettings::Mixed);
    Category *direct = editor()->directSelectionCategory();
    QVERIFY(direct);
    QVERIFY(direct->isDisplayed());
    // Kept for the rest of the test: switching modes back and forth must reuse this category,
    // whether it was created or loaded. An id of at least 0 also shows that it has a row and is
    // not an unsaved one.
    int const id = direct->dbId();
    QVERIFY(id >= 0);
    QCOMPARE(displayedIds(), QList<int>({ 1, 2, id }));
    // Only the first three ids are compared, because the default category follows them in the
    // document.
    QCOMPARE(storedIds().mid(0, 3), QList<int>({ 1, 2, id }));
    QCOMPARE(storedCategoryField(id, QStringLiteral("rows")), QStringLiteral("6"));
    QCOMPARE(storedCategoryField(id, QStringLiteral("type")), QString::number(Category::DirectSelection));
    // The title is given to a category the editor creates. A stored one keeps its own title, hence
    // 0 in that case and 1 in the other.
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = 'DIRECT SELECTION'")),
        stored ? 0 : 1);

    // Direct only: every other category is hidden.
    setMode(DirectSelectionSettings::DirectOnly);
    QCOMPARE(displayedIds(), QList<int>({ id }));
    QCOMPARE(storedCategoryField(1, QStringLiteral("displayed")), QStringLiteral("0"));
    QCOMPARE(storedCategoryField(id, QStringLiteral("displayed")), QStringLiteral("1"));

    // Categories only: the direct-selection category is hidden and no second one is made.
    setMode(DirectSelectionSettings::CategoryOnly);
    // Nothing is displayed now: the two ordinary categories were hidden by the previous mode, and
    // this one hides the direct-selection category without bringing them back.
    QCOMPARE(displayedIds(), QList<int>());
    QCOMPARE(storedCategoryField(id, QStringLiteral("displayed")), QStringLiteral("0"));
    setMode(DirectSelectionSettings::Mixed);
    QCOMPARE(editor()->directSelectionCategory()->dbId(), id);
    // Two ordinary categories and one for direct selection, after four changes of mode.
    QCOMPARE(m_fixture->count(QStringLiteral("SELECT COUNT(*) FROM Product_Category")), 3);
}

void TestBeveragesEditorCategories::directSelectionRefused_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("mode");
    // Completes the expected log line, which names the step that failed: making the category in
    // the first row, storing the changed display in the second.
    QTest::addColumn<QString>("refused");
    QTest::newRow("created") << false << int(DirectSelectionSettings::Mixed) << "the direct-selection category";
    QTest::newRow("stored, direct only") << true << int(DirectSelectionSettings::DirectOnly)
                                         << "the categories display";
}

// The group refuses the display: the lists are as the file holds them, with one Error line.
void TestBeveragesEditorCategories::directSelectionRefused()
{
    QFETCH(bool, stored);
    QFETCH(int, mode);
    QFETCH(QString, refused);
    QList<Entry> entries { { 1, Category::BeverageType, true }, { 2, Category::BeverageType, true } };
    // Displayed from the start here, so direct-only mode has to hide the two others, and it is the
    // storing of that change which is refused.
    if (stored)
        entries.append({ 9, Category::DirectSelection, true, {}, 3, 3 });
    QVERIFY(load(entries, 2, 2));
    QList<int> const displayed = displayedIds();
    // Two statements whose results are joined into one list: the display document and every
    // category row. The fixed ordering makes the before and after lists comparable.
    QString const rows = QStringLiteral("SELECT categories_displayed FROM Configuration WHERE id_configuration = %1; "
                                        "SELECT * FROM Product_Category ORDER BY 1")
                             .arg(FirstId);
    QStringList const before = m_fixture->query(rows);
    QCOMPARE(runOnFile(m_fixture->groupFile(), { FailConfigurationUpdates }), QStringList());
    LogCatcher log;
    setMode(mode);
    QCOMPARE(runOnFile(m_fixture->groupFile(), { QStringLiteral("DROP TRIGGER fail_update") }), QStringList());
    // Lets a category that was created and given up be destroyed before the lists are inspected.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Exactly one line is demanded: none would hide the failure, and several would mean that the
    // refused update was tried or reported again.
    QVERIFY2(log.count(QStringLiteral("void BeveragesEditor::updateDirectSelection() : refused to store ") + refused,
                 int(LogLevel::Error))
            == 1,
        qPrintable(log.messages().join('\n')));
    QCOMPARE(m_fixture->query(rows), before);
    QCOMPARE(displayedIds(), displayed);
    // A category that could not be stored must not remain in memory, while one that was loaded has
    // to survive the refusal.
    QCOMPARE(editor()->directSelectionCategory() != nullptr, stored);
    QVERIFY(editor()->isDisplayNotEdited());
}

// The unsaved-changes check

void TestBeveragesEditorCategories::displayNotEdited_data()
{
    // Each string is both the row's name and its data, so the name shown on a failure is the very
    // value the branches below compare with.
    QTest::addColumn<QString>("change");
    for (char const *change : { "rows", "enabled", "new category", "display", "hide", "default products",
             "shown products", "shown order", "order" })
        QTest::newRow(change) << QString::fromLatin1(change);
}

void TestBeveragesEditorCategories::displayNotEdited()
{
    QFETCH(QString, change);
    QList<int> const beverages = idsOfType(Product::BeverageType);
    QVERIFY(load({ { 1, Category::BeverageType, true, { beverages.at(0), beverages.at(1) } },
                     { 2, Category::BeverageType, true }, { 3, Category::BeverageType, false },
                     { DefaultId, Category::AnyType, false, { beverages.at(0) } } },
        2, 2));
    // Selecting category 1 fills productsForCategory() with its two products. The two cases that
    // edit the shown products need this model, and selecting alone must not count as an edit.
    QVERIFY(editor()->selectBeverageCategory(category(1)));
    QCOMPARE(editor()->productsForCategory()->rowCount(), 2);
    QVERIFY(editor()->isDisplayNotEdited());
    QVERIFY(!editor()->hasCategoriesOrderChanged());

    // Each case makes a single kind of edit, so a failure points to one part of the comparison.
    // The last branch also catches any string not listed before it, which at present is just the
    // order case.
    if (change == QLatin1String("rows"))
        editor()->setCategoriesLayout(3, 2);
    else if (change == QLatin1String("enabled"))
        editor()->setCategoriesEnabled(false);
    else if (change == QLatin1String("new category"))
        editor()->addNewBeverageCategory();
    else if (change == QLatin1String("display"))
        editor()->displayCategory(category(3));
    else if (change == QLatin1String("hide"))
        editor()->hideCategory(category(2));
    else if (change == QLatin1String("default products"))
        editor()->defaultBeverageCategory()->addProductId(beverages.at(1));
    else if (change == QLatin1String("shown products"))
        editor()->productsForCategory()->removeRow(1);
    else if (change == QLatin1String("shown order"))
        editor()->productsForCategory()->moveRow(0, 1);
    else
        editor()->switchCategories(category(1), category(2));

    QVERIFY(!editor()->isDisplayNotEdited());
    // Showing, hiding or adding a category changes the display but not the order in this sense;
    // swapping two displayed ones does.
    QCOMPARE(editor()->hasCategoriesOrderChanged(), change == QLatin1String("order"));
    QVERIFY(editor()->discardBeverageCategoriesDisplayed());
    QVERIFY(editor()->isDisplayNotEdited());
}

void TestBeveragesEditorCategories::storedCopyKeptUntilDiscard()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, true } }, 2, 2));
    QVERIFY(editor()->isDisplayNotEdited());
    // A change of the file behind the editor's back is seen at the next discard, not at every read.
    QCOMPARE(runOnFile(m_fixture->groupFile(),
                 { QStringLiteral("UPDATE Configuration SET categories_displayed = json_set(categories_displayed, "
                                  "'$.rows', 5) WHERE id_configuration = %1")
                         .arg(FirstId) }),
        QStringList());
    // Still unedited although the file now has 5 rows: the comparison uses the copy taken at load
    // time, which has 2 like the editor.
    QVERIFY(editor()->isDisplayNotEdited());
    // Sets the editor to the value the file already has. It still counts as an edit, since the
    // copy says 2 rows.
    editor()->setCategoriesLayout(5, 2);
    QVERIFY(!editor()->isDisplayNotEdited());
    QVERIFY(editor()->discardBeverageCategoriesDisplayed());
    QCOMPARE(editor()->categoriesRows(), 5);
    QVERIFY(editor()->isDisplayNotEdited());

    // A configuration change forgets the copy as well.
    QCOMPARE(runOnFile(m_fixture->groupFile(),
                 { QStringLiteral("UPDATE Configuration SET categories_displayed = json_set(categories_displayed, "
                                  "'$.rows', 6) WHERE id_configuration = %1")
                         .arg(FirstId) }),
        QStringList());
    // Goes to the second configuration and back. The 6 written directly into the file is seen on
    // return, so the copy was read anew and not reused from the first visit.
    QVERIFY(m_fixture->manager()->setConfiguration(ConfigurationGroupFixture::SecondConfigurationId));
    QVERIFY(editor()->isDisplayNotEdited());
    QVERIFY(m_fixture->manager()->setConfiguration(FirstId));
    QCOMPARE(editor()->categoriesRows(), 6);
    QVERIFY(editor()->isDisplayNotEdited());
}

// The products shown for the categories

void TestBeveragesEditorCategories::productsShown()
{
    QList<int> const beverages = idsOfType(Product::BeverageType);
    QList<int> const specials = idsOfType(Product::SpecialType);
    QList<int> const promotions = idsOfType(Product::PromotionType);
    // An id that no product is expected to have, placed second in category 1 to test the gap in
    // the middle of a list.
    int const missing = 9999;
    // Each category covers one rule: 1 is displayed with mixed products, 2 is hidden, 3 is a best
    // seller with its own 2 by 3 grid, and 4 is a displayed filter holding a beverage.
    QVERIFY(load({ { 1, Category::BeverageType, true, { beverages.at(1), missing, specials.at(0), promotions.at(0) } },
                     { 2, Category::BeverageType, false, { beverages.at(0) } },
                     { 3, Category::BestSeller, false, { beverages.at(0) }, 2, 3 },
                     { 4, Category::FilterType, true, { beverages.at(0) } } },
        2, 2, true));

    // Without a selection the displayed categories set the flags, a filter category none; the model stays empty.
    QVERIFY(editor()->updateBeveragesVisibility());
    QCOMPARE(editor()->productsForCategory()->rowCount(), 0);
    QVERIFY(editor()->beverageById(beverages.at(1))->isDisplayed());
    // Beverage 0 is in the displayed category 4 and is still not flagged, as that is a filter; its
    // other two categories are hidden.
    QVERIFY(!editor()->beverageById(beverages.at(0))->isDisplayed());
    QCOMPARE(editor()->selectedProductsSummary().limit(), -1);
    QCOMPARE(editor()->selectedProductsSummary().quantity(), 0);

    // The selected category's products in its order, the placeholder for an id without a product.
    QSignalSpy notEdited(editor(), &BeveragesEditor::isDisplayNotEditedChanged);
    QVERIFY(editor()->selectBeverageCategory(category(1)));
    QVERIFY(notEdited.count() >= 1);
    ListModel const *shown = editor()->productsForCategory();
    QCOMPARE(shown->rowCount(), 4);
    QCOMPARE(qobject_cast<Product *>(shown->at(0))->dbId(), beverages.at(1));
    // The placeholder keeps the row, so the products behind it stay at their positions in the
    // category: the special at 2, the promotion at 3.
    QCOMPARE(shown->at(1), editor()->placeholderBeverage());
    QVERIFY(qobject_cast<SpecialProduct *>(shown->at(2)));
    QCOMPARE(qobject_cast<Product *>(shown->at(2))->dbId(), specials.at(0));
    QVERIFY(qobject_cast<Promotion *>(shown->at(3)));
    QCOMPARE(editor()->selectedProductsSummary().limit(), -1);
    // The quantity counts the placeholder too, and -1 means that this type of category has no
    // limit.
    QCOMPARE(editor()->selectedProductsSummary().quantity(), 4);

    // An undisplayed category shows its products without flagging them.
    QVERIFY(editor()->selectBeverageCategory(category(2)));
    QCOMPARE(shown->rowCount(), 1);
    QVERIFY(!editor()->beverageById(beverages.at(0))->isDisplayed());
    // While a category is selected, it alone decides the flags: the second beverage loses its flag
    // although the displayed category 1 holds it.
    QVERIFY(!editor()->beverageById(beverages.at(1))->isDisplayed());

    // A best seller's limit is its grid.
    QVERIFY(editor()->selectBeverageCategory(category(3)));
    // Two rows by three columns give 6 places, of which one is filled.
    QCOMPARE(editor()->selectedProductsSummary().limit(), 6);
    QCOMPARE(editor()->selectedProductsSummary().quantity(), 1);

    // A filter category shows nothing.
    QVERIFY(editor()->selectBeverageCategory(category(4)));
    QCOMPARE(shown->rowCount(), 0);
    // Null is a valid selection: it clears the current one and the flags are again taken from all
    // displayed categories, so the second beverage is shown once more.
    QVERIFY(editor()->selectBeverageCategory(nullptr));
    QVERIFY(editor()->beverageById(beverages.at(1))->isDisplayed());
}

void TestBeveragesEditorCategories::productsShownWithoutCategories()
{
    // Not loaded yet: without categories there is no default category to show.
    LogCatcher log;
    // Answers true even though there is no category to work on; the missing default category is
    // reported in the log alone.
    QVERIFY(editor()->updateBeveragesVisibility());
    QVERIFY(log.contains(
        QStringLiteral("bool BeveragesEditor::updateBeveragesVisibility() Category is null"), int(LogLevel::Error)));

    QList<int> const beverages = idsOfType(Product::BeverageType);
    // Categories are off in this display. Each category holds a different beverage, so the flags
    // reveal which of the two was used: the default one, although category 1 is marked as
    // displayed.
    QVERIFY(load({ { 1, Category::BeverageType, true, { beverages.at(1) } },
                     { DefaultId, Category::AnyType, false, { beverages.at(0) } } },
        2, 2, false));
    QVERIFY(editor()->updateBeveragesVisibility());
    QVERIFY(editor()->beverageById(beverages.at(0))->isDisplayed());
    QVERIFY(!editor()->beverageById(beverages.at(1))->isDisplayed());

    // Enabled, the displayed categories decide.
    editor()->setCategoriesEnabled(true);
    // The same products swap their flags once categories are on: the default category no longer
    // counts and category 1 takes over.
    QVERIFY(editor()->updateBeveragesVisibility());
    QVERIFY(!editor()->beverageById(beverages.at(0))->isDisplayed());
    QVERIFY(editor()->beverageById(beverages.at(1))->isDisplayed());
}

// Supplies main() for this program, separate from the catalogue tests; the moc output follows
// because the class is defined in this source.
QTEST_MAIN(TestBeveragesEditorCategories)
#include "tst_beverageseditorcategories.moc"
