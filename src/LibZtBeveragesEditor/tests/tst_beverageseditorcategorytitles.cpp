/*
 * Drives the editor against real group files on disk and checks the outcome twice, in the loaded
 * objects and in rows read back from SQLite. Tests get their state from open(), which writes a new
 * numbered file, builds an editor, opens the group and its first configuration and makes French
 * the current language; cleanup() then drops the editor. One GUI environment, held in m_fixture,
 * is shared by the whole run, so the order of the test functions matters: the last one tears that
 * environment down and works on a catalogue fixture of its own.
 */
#include "CategoryDisplayHelpers.h"
#include "ConfigurationGroupFixture.h"
#include "EditorCatalogueFixture.h"
#include "GuiManagerFixture.h"
#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "RawFile.h"
#include "TestDatabase.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"

#include "LogLevel.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "product/Category.h"
#include "translation/TranslationsManager.h"

#include <QTest>

#include <memory>

namespace tst_beverageseditorcategorytitles {

// Category queries on the file are limited to this configuration, the one open() makes current.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;
QLocale::Language const French = QLocale::French;
QLocale::Language const English = QLocale::English;
// Must equal the title that category 1 is written with: its stored translations are found by this
// text together with the string's kind, not by the category's id.
QString const FirstTitle = QStringLiteral("Category 1");
QString const SecondTitle = QStringLiteral("Category 2");
QString const StoredFrench = QStringLiteral("Boissons");
QString const StoredEnglish = QStringLiteral("Drinks");
QString const NewFrench = QStringLiteral("Boissons chaudes");
// A grid no list of the fixture's model settings offers.
int const UnofferedRows = 1;
// Together with UnofferedRows this gives 1x1, a grid that no row of savedGrid_data() asks for, so
// the layout set in savedGrid() always differs from the starting one.
int const UnofferedColumns = 1;

// A small catalogue; the first category's title comes with a French and an English translation.
ConfigurationGroupFixture titlesGroup()
{
    ConfigurationGroupFixture group;
    group.loadable = true;
    group.products = 7;
    group.recipes = 1;
    group.categories = 1;
    group.statements << QStringLiteral("DELETE FROM Customization_link_Recipe");
    return group;
}

// Statements that store the first title and its two translations, to be run on a group file that
// has already been written.
QStringList storedTitleStatements()
{
    // The fixed id 900 ties the translations to their string. The second statement inserts two
    // rows, one for French and one for English, both pointing to 900.
    return { QStringLiteral("INSERT INTO Typed_Strings (id_typed_strings, typed_strings, string_type) VALUES "
                            "(900, '%1', %2)")
                 .arg(FirstTitle)
                 .arg(int(TypedString::CategoryTitle)),
        QStringLiteral("INSERT INTO Typed_Strings_Translations (id_typed_strings, language_id, "
                       "typed_strings_translation) VALUES (900, %1, '%2'), (900, %3, '%4')")
            .arg(int(French))
            .arg(StoredFrench)
            .arg(int(English))
            .arg(StoredEnglish) };
}

} // namespace tst_beverageseditorcategorytitles

using namespace tst_beverageseditorcategorytitles;
using categorydisplay::Entry;

// The category operations that follow the GUI manager: the selected category's title in the current language and
// the grid a saved category gets from the layouts of the model settings (the fixture's: products 3x4 and 2x2, best
// sellers 1x3, 2x0 and 0x6, direct selection 2x3 when mixed and 4x3, 5x3 otherwise).
class TestBeveragesEditorCategoryTitles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they are declared, and a function with a _data partner
    // runs once per data row, with cleanup() after each of those runs.
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void translatedTitle_data();
    void translatedTitle();
    void translatedTitleDiscarded();
    void translatedTitleRefused();
    void savedGrid_data();
    void savedGrid();
    void directSelectionCreated_data();
    void directSelectionCreated();
    void savedAsGrid();
    void modeChangedBeforeLoad_data();
    void modeChangedBeforeLoad();
    // Last: the GUI manager's fixture goes.
    void withoutGuiManager();

private:
    // A fresh group with the categories, French current; with show, false unless the editor loaded it.
    bool open(QList<Entry> const &entries, bool show = true);
    // Set by open() and gone after cleanup(). Callers borrow the pointer and must not keep it from
    // one test to the next.
    BeveragesEditor *editor() const { return m_editor.get(); }
    TranslationsManager *translations() const
    {
        // Asked for on each call rather than cached, because each open() brings in another
        // configuration group.
        return m_fixture->configurationManager()->configurationGroup()->translationsManager();
    }
    // Finds a loaded category by its database id and gives null when the list has none. Tests call
    // it again after a save or a discard instead of relying on an earlier pointer.
    Category *category(int id) const
    {
        for (Category *candidate : editor()->categoriesList()) {
            if (candidate->dbId() == id)
                return candidate;
        }
        return nullptr;
    }
    // The stored translation of a category title, as the file holds it (empty without one).
    QString storedTranslation(QString const &title, QLocale::Language language) const
    {
        // Reads the file itself, so an edit that exists only in the translations manager does not
        // show up here. value(0) turns a result without lines into an empty string instead of an
        // out-of-range access.
        return sqliteCli(m_groupFile,
            QStringLiteral("SELECT t.typed_strings_translation FROM Typed_Strings s JOIN Typed_Strings_Translations t "
                           "ON t.id_typed_strings = s.id_typed_strings WHERE s.typed_strings = '%1' AND "
                           "s.string_type = %2 AND t.language_id = %3")
                .arg(title)
                .arg(int(TypedString::CategoryTitle))
                .arg(int(language)))
            .value(0);
    }
    QString storedCategoryField(int id, QString const &field) const
    {
        return categorydisplay::storedCategoryField(m_groupFile, FirstId, id, field);
    }
    QPair<int, int> storedGrid(int id) const
    {
        // A missing field converts to 0, so a category that was not stored reads as 0x0, which
        // matches none of the grids expected in these tests.
        return { storedCategoryField(id, QStringLiteral("rows")).toInt(),
            storedCategoryField(id, QStringLiteral("columns")).toInt() };
    }
    // Takes an int because the mode comes from an int data column. The editor reacts to the
    // setting itself; tests check the categories and the file right after this call without asking
    // for a save.
    void setMode(int mode) const
    {
        m_fixture->configuration()->generalSettings()->directSelectionSettings()->setSelectionModeSetup(
            static_cast<DirectSelectionSettings::SelectionModeSetup>(mode));
    }

    // Declared before m_editor so that implicit destruction, which runs in reverse order, also
    // removes the editor before the managers it works with.
    std::unique_ptr<GuiManagerFixture> m_fixture;
    std::unique_ptr<BeveragesEditor> m_editor;
    // The file written by the latest open(); the stored... helpers read from it.
    QString m_groupFile;
    // Incremented before use, so the files are Titles1.sqlite, Titles2.sqlite and so on, and no
    // test of a run reuses the file of an earlier one.
    int m_groups = 0;
};

void TestBeveragesEditorCategoryTitles::initTestCase()
{
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
}

// Stops at the first step that fails and returns false, so callers wrap it in QVERIFY. The order
// is fixed: the file must be complete before the manager opens it, and the editor must exist
// before that to follow the opening.
bool TestBeveragesEditorCategoryTitles::open(QList<Entry> const &entries, bool show)
{
    ConfigurationManager *configurations = m_fixture->configurationManager();
    ConfigurationGroupFixture group = titlesGroup();
    // The group takes its model from the running environment, so that the file and the simulated
    // machine agree.
    group.modelName = m_fixture->environment()->databaseModelName();
    m_groupFile = configurations->configurationGroupsFolder() + QStringLiteral("Titles%1.sqlite").arg(++m_groups);
    QString error;
    if (!group.writePlain(m_groupFile, &error)) {
        qWarning("%s", qPrintable(error));
        return false;
    }
    // Both steps add rows to the file writePlain() has just made, so they cannot come earlier.
    // runOnFile() hands back its errors, and an empty list means that the statements went through.
    if (!categorydisplay::writeDisplay(m_groupFile, FirstId, entries, 2, 2, true)
        || !runOnFile(m_groupFile, storedTitleStatements()).isEmpty())
        return false;
    // Built and initialized before the group is opened; configurationOpened() below then confirms
    // that the editor noticed the opening.
    m_editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
    m_editor->initialize();
    if (!configurations->setConfigurationGroup(m_groupFile)
        || !configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId)
        || !m_editor->configurationOpened())
        return false;
    m_fixture->setLanguages({ 31, 37 }, 31, 31);
    // The result is read back because the title tests edit the text of the current language. With
    // no current language, or another one, they would check the wrong translation.
    m_fixture->manager()->setCurrentLanguageFromId(French);
    if (!m_fixture->manager()->currentLanguage() || m_fixture->manager()->currentLanguage()->language() != French)
        return false;
    // Leaves an editor that follows the configuration but has loaded no products or recipes, the
    // state modeChangedBeforeLoad() needs.
    if (!show)
        return true;
    // Showing the editor is what starts the load, so its result can only be asked for afterwards.
    m_editor->setVisible(true);
    return m_editor->productsAndRecipesLoaded();
}

// Runs after every test function and data row, including those that failed half-way.
void TestBeveragesEditorCategoryTitles::cleanup()
{
    m_editor.reset();
    // Objects released with deleteLater() wait for an event loop. Delivering those events here
    // removes them before the next open() replaces the group.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestBeveragesEditorCategoryTitles::cleanupTestCase()
{
    // The editor goes first because it uses the managers that m_fixture owns. After a full run
    // both pointers are already null here and the resets do nothing.
    m_editor.reset();
    if (m_fixture)
        QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

// Translated titles

void TestBeveragesEditorCategoryTitles::translatedTitle_data()
{
    QTest::addColumn<bool>("created");
    QTest::newRow("stored category") << false;
    QTest::newRow("new category") << true;
}

// Takes one title through three stages: a text that changes nothing, an edit held in memory, and a
// save to the file. Both rows share the steps; only the expected start and the other language
// differ.
void TestBeveragesEditorCategoryTitles::translatedTitle()
{
    QFETCH(bool, created);
    // The second category is there to show that editing the title of one category leaves the title
    // of the other alone.
    QVERIFY(open({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, false } }));
    if (created)
        QVERIFY(editor()->addNewBeverageCategory());
    else
        QVERIFY(editor()->selectBeverageCategory(category(1)));
    Category *selected = editor()->selectedCategory();
    QVERIFY(selected);
    QString const title = selected->title();
    // The baseline differs by row, since a new category is already New while a stored one starts
    // unmodified. The no-change check therefore compares with this value and not with a constant.
    DatabaseObject::Status const status = selected->status();
    int const strings = translations()->typedStrings().size();

    // The text the current language already holds changes nothing.
    QString const current = translations()->translate(title, French, TypedString::CategoryTitle);
    // A new category has no translation yet, so in that row the call below passes an empty text,
    // and it must not register a typed string either.
    QCOMPARE(current, created ? QString() : StoredFrench);
    editor()->setCurrentCategoryTranslatedName(current);
    QCOMPARE(selected->status(), status);
    QCOMPARE(translations()->typedStrings().size(), strings);

    // Only the current language and the title's own kind take the new text; a new category stays new.
    editor()->setCurrentCategoryTranslatedName(NewFrench);
    QCOMPARE(selected->status(), created ? DatabaseObject::New : DatabaseObject::Modified);
    QCOMPARE(translations()->translate(title, French, TypedString::CategoryTitle), NewFrench);
    QCOMPARE(
        translations()->translate(title, English, TypedString::CategoryTitle), created ? QString() : StoredEnglish);
    // A translation belongs to a text and a kind together. The same text used as a description, or
    // another title of the same kind, must not pick up the new words.
    QVERIFY(translations()->translate(title, French, TypedString::CategoryDescription) != NewFrench);
    QVERIFY(translations()->translate(SecondTitle, French, TypedString::CategoryTitle) != NewFrench);
    // The edit is in memory only at this point: the file still has the old French text, or none
    // for a new category.
    QCOMPARE(storedTranslation(title, French), created ? QString() : StoredFrench);

    // Saved with the category, read back from the file.
    QVERIFY(editor()->saveCurrentCategory());
    // The category is reached through the editor again, not through the pointer taken before the
    // save.
    QVERIFY(editor()->selectedCategory());
    QCOMPARE(editor()->selectedCategory()->title(), title);
    QCOMPARE(editor()->selectedCategory()->status(), DatabaseObject::NotModified);
    QCOMPARE(storedTranslation(title, French), NewFrench);
    QCOMPARE(storedTranslation(title, English), created ? QString() : StoredEnglish);
    // Tells stored text from pending text. Had the save left the translation pending, dropping the
    // unsaved changes would lose it and the next check would fail.
    QVERIFY(translations()->discard());
    QCOMPARE(translations()->translate(title, French, TypedString::CategoryTitle), NewFrench);
    QVERIFY(editor()->isDisplayNotEdited());

    // The saved text again leaves the category unchanged.
    editor()->setCurrentCategoryTranslatedName(NewFrench);
    QCOMPARE(editor()->selectedCategory()->status(), DatabaseObject::NotModified);
}

void TestBeveragesEditorCategoryTitles::translatedTitleDiscarded()
{
    QVERIFY(open({ { 1, Category::BeverageType, true }, { 2, Category::BeverageType, false } }));
    QVERIFY(editor()->selectBeverageCategory(category(1)));
    // Makes an edit that exists only in memory, and the check that follows proves it is there
    // before it is thrown away.
    editor()->setCurrentCategoryTranslatedName(NewFrench);
    QCOMPARE(translations()->translate(FirstTitle, French, TypedString::CategoryTitle), NewFrench);

    // Discarding the category drops its unsaved title.
    QVERIFY(editor()->discardBeverageCategory(category(1)));
    // The discard has to undo both halves of the edit, the status of the category and the text
    // kept by the translations manager.
    QCOMPARE(category(1)->status(), DatabaseObject::NotModified);
    QCOMPARE(translations()->translate(FirstTitle, French, TypedString::CategoryTitle), StoredFrench);

    // Saving another category afterwards stores none of it.
    QVERIFY(editor()->selectBeverageCategory(category(2)));
    // Changes something unrelated so that the second category has a reason to be saved. A leftover
    // of the discarded title would reach the file with this save, and the checks below would see
    // it.
    category(2)->setDescription(QStringLiteral("Autre"));
    QVERIFY(editor()->saveCurrentCategory());
    QCOMPARE(storedTranslation(FirstTitle, French), StoredFrench);
    QCOMPARE(storedTranslation(FirstTitle, English), StoredEnglish);
}

void TestBeveragesEditorCategoryTitles::translatedTitleRefused()
{
    QVERIFY(open({ { 1, Category::BeverageType, true } }));
    // Counted before the call so that a typed string added by mistake would be noticed even if the
    // known translation stayed the same.
    int const strings = translations()->typedStrings().size();

    // No selected category: nothing changes.
    QVERIFY(editor()->selectBeverageCategory(nullptr));
    // Selecting null is accepted and clears the selection, so the new title has no category to go
    // to.
    editor()->setCurrentCategoryTranslatedName(NewFrench);
    QCOMPARE(translations()->typedStrings().size(), strings);
    QCOMPARE(translations()->translate(FirstTitle, French, TypedString::CategoryTitle), StoredFrench);
    QCOMPARE(category(1)->status(), DatabaseObject::NotModified);
}

// The grid of a saved category

void TestBeveragesEditorCategoryTitles::savedGrid_data()
{
    // In each row, rows and columns are the grid asked for, and the fitted pair is the grid
    // expected after the save. A grid on the list for the type and mode is kept, and another is
    // replaced by the first one listed: 5x5 for beverages becomes 3x4.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("fittedRows");
    QTest::addColumn<int>("fittedColumns");
    // Kept as ints because Qt Test wants a streamed value to have exactly the type of its column.
    int const categoryOnly = DirectSelectionSettings::CategoryOnly;
    int const mixed = DirectSelectionSettings::Mixed;
    int const directOnly = DirectSelectionSettings::DirectOnly;
    QTest::newRow("beverages, offered: kept") << int(Category::BeverageType) << categoryOnly << 2 << 2 << 2 << 2;
    QTest::newRow("beverages, not offered: the first")
        << int(Category::BeverageType) << categoryOnly << 5 << 5 << 3 << 4;
    // Rows and columns are matched as a pair. 2 comes from the 2x2 layout and 4 from the 3x4 one,
    // but 2x4 itself is not offered, so the result is 3x4.
    QTest::newRow("beverages, rows of one layout and columns of another")
        << int(Category::BeverageType) << categoryOnly << 2 << 4 << 3 << 4;
    QTest::newRow("any, not offered") << int(Category::AnyType) << categoryOnly << 4 << 4 << 3 << 4;
    QTest::newRow("cold products, offered") << int(Category::ColdProductType) << categoryOnly << 3 << 4 << 3 << 4;
    QTest::newRow("filter, the category grid's layout")
        << int(Category::FilterType) << categoryOnly << 1 << 5 << 3 << 4;
    QTest::newRow("root, offered") << int(Category::RootType) << categoryOnly << 2 << 2 << 2 << 2;
    QTest::newRow("promotions, not offered") << int(Category::PromotionType) << categoryOnly << 6 << 1 << 3 << 4;
    QTest::newRow("coffee to go, offered") << int(Category::CoffeeToGoType) << categoryOnly << 2 << 2 << 2 << 2;
    QTest::newRow("best sellers, offered") << int(Category::BestSeller) << categoryOnly << 1 << 3 << 1 << 3;
    // 3x4 is a valid products layout, but best sellers have their own list, which starts with 1x3.
    QTest::newRow("best sellers, a products layout") << int(Category::BestSeller) << categoryOnly << 3 << 4 << 1 << 3;
    QTest::newRow("direct selection, mixed, offered") << int(Category::DirectSelection) << mixed << 2 << 3 << 2 << 3;
    QTest::newRow("direct selection, mixed, a tall layout")
        << int(Category::DirectSelection) << mixed << 4 << 3 << 2 << 3;
    // 5x3 is the second layout of its list and is kept as it is, so falling back to the first
    // happens only for a grid that is not listed.
    QTest::newRow("direct selection, direct only, tall layout kept")
        << int(Category::DirectSelection) << directOnly << 5 << 3 << 5 << 3;
    // The same 2x3 that mixed mode keeps is not offered in this mode, which falls back to its own
    // first layout, 4x3.
    QTest::newRow("direct selection, direct only, a short layout")
        << int(Category::DirectSelection) << directOnly << 2 << 3 << 4 << 3;
}

void TestBeveragesEditorCategoryTitles::savedGrid()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, fittedRows);
    QFETCH(int, fittedColumns);
    // Starts hidden and at 1x1, so a grid found after the save cannot be a leftover of what the
    // file was written with.
    QVERIFY(open({ { 1, type, false, {}, UnofferedRows, UnofferedColumns } }));
    // A mode with a direct-selection category shows and stores it first.
    setMode(mode);
    // Looked up only after the mode is set, since that change may itself save the category.
    QVERIFY(category(1));
    QCOMPARE(category(1)->categoryType(), type);
    QVERIFY(editor()->selectBeverageCategory(category(1)));
    editor()->setBeveragesLayout(rows, columns);
    QVERIFY(editor()->saveCurrentCategory());

    QVERIFY(category(1));
    QCOMPARE(category(1)->rows(), fittedRows);
    QCOMPARE(category(1)->columns(), fittedColumns);
    // The fitted grid has to reach both the object and the file; checking one alone would miss a
    // fit applied on only one side.
    QCOMPARE(storedGrid(1), qMakePair(fittedRows, fittedColumns));
    QVERIFY(editor()->isDisplayNotEdited());
}

void TestBeveragesEditorCategoryTitles::directSelectionCreated_data()
{
    // The expected grid is the first layout that the mode offers.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("fittedRows");
    QTest::addColumn<int>("fittedColumns");
    QTest::newRow("mixed") << int(DirectSelectionSettings::Mixed) << 2 << 3;
    QTest::newRow("direct only") << int(DirectSelectionSettings::DirectOnly) << 4 << 3;
}

void TestBeveragesEditorCategoryTitles::directSelectionCreated()
{
    QFETCH(int, mode);
    QFETCH(int, fittedRows);
    QFETCH(int, fittedColumns);
    QVERIFY(open({ { 1, Category::BeverageType, true } }));
    // Makes sure that the category found after the mode change was created by it and did not come
    // from the file.
    QVERIFY(!editor()->directSelectionCategory());

    // The mode creates the category; its save fits the grid of a new category to the mode's layouts.
    setMode(mode);
    Category *direct = editor()->directSelectionCategory();
    QVERIFY(direct);
    // A valid id shows that the category has already been saved, although the test never calls a
    // save.
    QVERIFY(direct->dbId() >= 0);
    QVERIFY(direct->isDisplayed());
    QCOMPARE(direct->rows(), fittedRows);
    QCOMPARE(direct->columns(), fittedColumns);
    QCOMPARE(storedGrid(direct->dbId()), qMakePair(fittedRows, fittedColumns));
    QCOMPARE(storedCategoryField(direct->dbId(), QStringLiteral("displayed")), QStringLiteral("1"));
    // Exactly one row may carry this title, so creating the category must not store it twice.
    QCOMPARE(
        sqliteCli(m_groupFile, QStringLiteral("SELECT COUNT(*) FROM Product_Category WHERE title = 'DIRECT SELECTION'"))
            .value(0),
        QStringLiteral("1"));
}

void TestBeveragesEditorCategoryTitles::savedAsGrid()
{
    // Both categories start on 2x2, which is offered, so the 3x4 found on the copy can only come
    // from fitting the 5x5 set below.
    QVERIFY(open({ { 1, Category::BeverageType, true, {}, 2, 2 }, { 2, Category::BeverageType, false, {}, 2, 2 } }));
    QVERIFY(editor()->selectBeverageCategory(category(1)));
    editor()->setBeveragesLayout(5, 5);
    QVERIFY(editor()->saveAsCurrentCategory(QStringLiteral("Copie")));

    Category *copy = editor()->selectedCategory();
    QVERIFY(copy);
    QCOMPARE(copy->title(), QStringLiteral("Copie"));
    // Ids 1 and 2 belong to the stored categories, so a higher one shows that the copy got a row
    // of its own.
    QVERIFY(copy->dbId() > 2);
    QCOMPARE(storedGrid(copy->dbId()), qMakePair(3, 4));
    QCOMPARE(copy->rows(), 3);
    QCOMPARE(copy->columns(), 4);
}

void TestBeveragesEditorCategoryTitles::modeChangedBeforeLoad_data()
{
    // othersShown tells whether the beverage category stays displayed: it does in mixed mode,
    // while direct only hides it.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("othersShown");
    QTest::newRow("mixed") << int(DirectSelectionSettings::Mixed) << true;
    QTest::newRow("direct only") << int(DirectSelectionSettings::DirectOnly) << false;
}

void TestBeveragesEditorCategoryTitles::modeChangedBeforeLoad()
{
    QFETCH(int, mode);
    QFETCH(bool, othersShown);
    // The editor follows the configuration but its page never opened: no catalogue loaded.
    QVERIFY(open(
        { { 1, Category::BeverageType, true, { 7001, 7002 }, 2, 2 }, { 2, Category::FilterType, false, { 7003 }, 3, 4 },
            { 3, Category::DirectSelection, false, {}, 4, 3 } },
        false));
    QVERIFY(!editor()->productsAndRecipesLoaded());
    // Entry 3 already is a direct-selection category, so the mode change must reuse it and leave
    // this count as it is.
    int const rows = sqliteCli(m_groupFile, QStringLiteral("SELECT COUNT(*) FROM Product_Category")).value(0).toInt();

    setMode(mode);
    // The stored direct-selection category is shown; every other entry keeps its type, grid and products.
    QCOMPARE(sqliteCli(m_groupFile, QStringLiteral("SELECT COUNT(*) FROM Product_Category")).value(0).toInt(), rows);
    QCOMPARE(storedCategoryField(3, QStringLiteral("displayed")), QStringLiteral("1"));
    QCOMPARE(storedCategoryField(1, QStringLiteral("type")), QString::number(Category::BeverageType));
    QCOMPARE(
        storedCategoryField(1, QStringLiteral("displayed")), othersShown ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(storedGrid(1), qMakePair(2, 2));
    // Compared as literal JSON text, so the order of the products counts as well as their ids.
    QCOMPARE(storedCategoryField(1, QStringLiteral("beverages")), QStringLiteral(R"([{"id":7001},{"id":7002}])"));
    QCOMPARE(storedCategoryField(2, QStringLiteral("type")), QString::number(Category::FilterType));
    QCOMPARE(storedGrid(2), qMakePair(3, 4));
    QCOMPARE(storedCategoryField(2, QStringLiteral("beverages")), QStringLiteral(R"([{"id":7003}])"));

    // The page then opens on the same display.
    editor()->setVisible(true);
    QVERIFY(editor()->productsAndRecipesLoaded());
    QVERIFY(editor()->directSelectionCategory());
    QCOMPARE(editor()->directSelectionCategory()->dbId(), 3);
    // Category 2 was stored hidden and stays out in both modes. Category 1 appears only in mixed
    // mode, ahead of category 3.
    QCOMPARE(categorydisplay::idsOf(editor()->displayedCategoriesList()),
        othersShown ? QList<int>({ 1, 3 }) : QList<int>({ 3 }));
}

// Without the GUI manager

void TestBeveragesEditorCategoryTitles::withoutGuiManager()
{
    // Both are gone before the catalogue fixture is created, so that the two environments do not
    // overlap.
    m_editor.reset();
    m_fixture.reset();
    EditorCatalogueFixture catalogue;
    QVERIFY(catalogue.isReady());
    QVERIFY(catalogue.open(QStringLiteral("NoGui"), titlesGroup(), false));
    // The display is written between open() and show(), because the load started by show() has to
    // find it in the file.
    QVERIFY(categorydisplay::writeDisplay(
        catalogue.groupFile(), FirstId, { { 1, Category::BeverageType, true, {}, 5, 5 } }, 2, 2, true));
    QVERIFY(catalogue.show());
    BeveragesEditor *noGui = catalogue.editor();
    Category *first = nullptr;
    for (Category *candidate : noGui->categoriesList()) {
        if (candidate->dbId() == 1)
            first = candidate;
    }
    // The loop above leaves null when id 1 was not loaded, and the calls below need a real
    // category.
    QVERIFY(first);
    QVERIFY(noGui->selectBeverageCategory(first));

    // No current language: the title is refused with a warning.
    LogCatcher log;
    noGui->setCurrentCategoryTranslatedName(NewFrench);
    // An unmodified status shows that the refused title did not touch the category.
    QCOMPARE(first->status(), DatabaseObject::NotModified);
    QVERIFY(log.contains(QStringLiteral("No configuration group or current language"), int(LogLevel::Warning)));

    // No layouts offered: a saved grid is stored as it stands.
    first->setDescription(QStringLiteral("Autre"));
    QVERIFY(noGui->saveCurrentCategory());
    // With a GUI manager a 5x5 beverages grid would be saved as 3x4, as in savedGrid(); without
    // its layouts there is nothing to fit to, so 5x5 stays.
    QCOMPARE(categorydisplay::storedCategoryField(catalogue.groupFile(), FirstId, 1, QStringLiteral("rows")),
        QStringLiteral("5"));
    QCOMPARE(categorydisplay::storedCategoryField(catalogue.groupFile(), FirstId, 1, QStringLiteral("columns")),
        QStringLiteral("5"));
    catalogue.close();
}

ZT_GUI_TEST_MAIN(TestBeveragesEditorCategoryTitles)
#include "tst_beverageseditorcategorytitles.moc"
