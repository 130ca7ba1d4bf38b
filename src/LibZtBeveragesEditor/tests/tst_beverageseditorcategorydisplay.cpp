/*
 * Runs one BeveragesEditor through tables that fix which categories may be displayed, how they
 * move, what a smaller grid clears, where a new one enters and which types are offered. Most cases
 * build a list of Entry values, have load() write it to the group file and reload the editor from
 * there, then call an editor operation and compare the ids of the displayed list. The fixture and
 * its editor live for the whole run, so a case relies on load() and not on a fresh editor. The
 * hardware subtype and the customer edition flag are process-wide and are put back after use.
 */
#include "CategoryDisplayHelpers.h"
#include "EditorCatalogueFixture.h"

#include "BeveragesEditor.h"

#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "envvar/EnvVars.h"
#include "product/Category.h"

#include <QTest>

#include <memory>

namespace tst_beverageseditorcategorydisplay {

int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

// The category generated here does not reach the expectations: load() replaces the displayed list,
// which moves() confirms by finding exactly its own ids there.
ConfigurationGroupFixture displayGroup()
{
    ConfigurationGroupFixture group;
    group.products = 6;
    group.recipes = 1;
    group.categories = 1;
    // The recipes' customisations are not needed here; their many generated choices only slow every load.
    group.statements << QStringLiteral("DELETE FROM Customization_link_Recipe");
    return group;
}

} // namespace tst_beverageseditorcategorydisplay

using namespace tst_beverageseditorcategorydisplay;
using categorydisplay::Entry;

// The display rules on one loaded editor of a Tamber machine: each case writes its stored display and reloads the
// categories.
class TestBeveragesEditorCategoryDisplay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void displayCheck_data();
    void displayCheck();
    void moves_data();
    void moves();
    void gridResize_data();
    void gridResize();
    void insertIndex_data();
    void insertIndex();
    void typePicker_data();
    void typePicker();
    void directSelectionOnTamber();

private:
    BeveragesEditor *editor() const { return m_fixture->editor(); }
    // Stops with false at the first step that fails. The order matters: the entries must be in the
    // file before the discard makes the editor take the stored list in place of the one in memory.
    // The default grid of 2 by 2 gives the four places on which the display check table rests.
    // Callers wrap it in QVERIFY, otherwise a failed write would leave them testing the categories
    // of the case before.
    bool load(QList<Entry> const &entries, int rows = 2, int columns = 2, bool enabled = true)
    {
        return categorydisplay::writeDisplay(m_fixture->groupFile(), FirstId, entries, rows, columns, enabled)
            && editor()->selectBeverageCategory(nullptr) && editor()->discardBeverageCategoriesDisplayed();
    }
    // Searches displayed and hidden categories alike and returns null when the id is absent. The
    // tests look a category up after load() and keep no pointer across one, so they do not depend
    // on whether a reload keeps the objects.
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

    std::unique_ptr<EditorCatalogueFixture> m_fixture;
};

void TestBeveragesEditorCategoryDisplay::initTestCase()
{
    CoreEnvironmentOptions options;
    options.model = HardwareEnvironment::Tamber;
    options.coreModules = CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule;
    m_fixture = std::make_unique<EditorCatalogueFixture>(false, options);
    QVERIFY(m_fixture->isReady());
    // Ends the run at its start if the global environment reports another model, since the
    // expected results hold for this one. Qt Test runs no test function after initTestCase() has
    // failed.
    QCOMPARE(gHardwareEnv->machineModel(), HardwareEnvironment::Tamber);
    QVERIFY(m_fixture->open(QStringLiteral("CategoryDisplay"), displayGroup()));
}

// Runs after each data row, even one that a failed check ended early, so the flag set by
// insertIndex() cannot leak into the next row.
void TestBeveragesEditorCategoryDisplay::cleanup() { zttools::envvar::EnvVars::ModelNewFenzoTossani.set(false); }

void TestBeveragesEditorCategoryDisplay::cleanupTestCase() { m_fixture.reset(); }

// The display check

void TestBeveragesEditorCategoryDisplay::displayCheck_data()
{
    // Each row is loaded on the 2 by 2 grid, so four counted categories fill it. The expected code
    // is what canDisplayCategory() and displayCategory() must both return for the candidate.
    QTest::addColumn<QList<int>>("displayedTypes");
    QTest::addColumn<int>("candidate");
    QTest::addColumn<int>("expected");
    int const bev = Category::BeverageType;
    int const cold = Category::ColdProductType;
    int const root = Category::RootType;
    int const direct = Category::DirectSelection;
    int const best = Category::BestSeller;
    QTest::newRow("grid free") << QList<int> { bev, bev, bev } << bev << int(Category::NoError);
    QTest::newRow("grid full") << QList<int> { bev, bev, bev, bev } << bev << int(Category::LayoutFull);
    QTest::newRow("direct and best seller not counted")
        << QList<int> { bev, direct, bev, best, bev } << bev << int(Category::NoError);
    QTest::newRow("full with direct selection")
        << QList<int> { bev, bev, bev, bev, direct } << bev << int(Category::LayoutFull);
    QTest::newRow("second root") << QList<int> { root } << root << int(Category::RootAlreadyPresent);
    // Sub-categories under a root have a limit of their own, here also four: with three shown the
    // fourth is accepted, with four shown the fifth gets SubLayoutFull.
    QTest::newRow("fourth sub-category") << QList<int> { root, cold, cold, cold } << cold << int(Category::NoError);
    QTest::newRow("fifth sub-category") << QList<int> { root, cold, cold, cold, cold } << cold
                                        << int(Category::SubLayoutFull);
    QTest::newRow("sub-categories not counted")
        << QList<int> { root, cold, cold, cold, cold, bev, bev } << bev << int(Category::NoError);
    QTest::newRow("root counted") << QList<int> { root, bev, bev, bev } << bev << int(Category::LayoutFull);
    QTest::newRow("second best seller") << QList<int> { best } << best << int(Category::SiblingDisplayed);
    QTest::newRow("second best seller under root")
        << QList<int> { root, best } << best << int(Category::SiblingDisplayed);
    QTest::newRow("best seller on a full grid") << QList<int> { bev, bev, bev, bev } << best << int(Category::NoError);
    // Without a root a cold category is treated as an ordinary one: it needs a place on the main
    // grid and gets LayoutFull, not SubLayoutFull.
    QTest::newRow("cold without root on a full grid")
        << QList<int> { bev, bev, bev, bev } << cold << int(Category::LayoutFull);
}

void TestBeveragesEditorCategoryDisplay::displayCheck()
{
    QFETCH(QList<int>, displayedTypes);
    QFETCH(int, candidate);
    QFETCH(int, expected);
    // Displayed entries get the ids 200, 201 and so on; the candidate gets 300 and is stored
    // hidden. Every row shows at least one category, so id 200 exists for the check on a displayed
    // one.
    QList<Entry> entries;
    for (int i = 0; i < displayedTypes.size(); ++i)
        entries.append({ 200 + i, displayedTypes.at(i), true });
    entries.append({ 300, candidate, false });
    QVERIFY(load(entries));

    QCOMPARE(editor()->canDisplayCategory(category(300)), expected);
    // An already displayed category is refused before any other rule.
    QCOMPARE(editor()->canDisplayCategory(category(200)), int(Category::AlreadyDisplayed));
    QList<int> const before = displayedIds();
    QCOMPARE(editor()->displayCategory(category(300)), expected);
    if (expected != Category::NoError) {
        QCOMPARE(displayedIds(), before);
        QVERIFY(!category(300)->isDisplayed());
    } else {
        QVERIFY(displayedIds().contains(300));
        QVERIFY(category(300)->isDisplayed());
    }
}

void TestBeveragesEditorCategoryDisplay::moves_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<int>>("expected");
    int const bev = Category::BeverageType;
    int const cold = Category::ColdProductType;
    int const root = Category::RootType;
    int const direct = Category::DirectSelection;
    // Ids are the positions in the stored list; a root's sub-categories follow it.
    QList<int> const plain { bev, bev, bev, direct };
    QTest::newRow("up") << plain << "up" << 1 << QList<int> { 1, 0, 2, 3 };
    QTest::newRow("up first") << plain << "up" << 0 << QList<int> { 0, 1, 2, 3 };
    // The direct selection keeps the last place: it does not move up, and no other category moves
    // below it.
    QTest::newRow("up direct selection") << plain << "up" << 3 << QList<int> { 0, 1, 2, 3 };
    QTest::newRow("down") << plain << "down" << 0 << QList<int> { 1, 0, 2, 3 };
    QTest::newRow("down onto direct selection") << plain << "down" << 2 << QList<int> { 0, 1, 2, 3 };
    QTest::newRow("down last") << plain << "down" << 3 << QList<int> { 0, 1, 2, 3 };
    // The switch moves one category instead of exchanging two: 0 goes to the place of 2, while 1
    // and 2 each slide forward, which gives 1, 2, 0.
    QTest::newRow("switch down") << plain << "switch" << 0 << QList<int> { 1, 2, 0, 3 };

    QList<int> const block { bev, root, cold, cold, bev };
    QTest::newRow("up past the root's block") << block << "up" << 4 << QList<int> { 0, 4, 1, 2, 3 };
    // Moving 0 down and moving the root 1 up must give the same list. The root passes 0 with its
    // sub-categories directly behind it, and the expected order has them as 3, 2 after the move,
    // no longer 2, 3.
    QTest::newRow("down past the root") << block << "down" << 0 << QList<int> { 1, 3, 2, 0, 4 };
    QTest::newRow("root up") << block << "up" << 1 << QList<int> { 1, 3, 2, 0, 4 };
    QTest::newRow("root down with its block")
        << QList<int> { root, cold, cold, bev } << "down" << 0 << QList<int> { 3, 0, 2, 1 };
    // Sub-category moves stay inside the root's block: 2 and 3 change places, but 2 does not pass
    // the root above it and 3 does not pass the ordinary category 4 below it.
    QTest::newRow("sub up") << block << "subUp" << 3 << QList<int> { 0, 1, 3, 2, 4 };
    QTest::newRow("sub up below the root") << block << "subUp" << 2 << QList<int> { 0, 1, 2, 3, 4 };
    QTest::newRow("sub up at position 1") << QList<int> { root, cold, cold } << "subUp" << 1 << QList<int> { 0, 1, 2 };
    QTest::newRow("sub down") << block << "subDown" << 2 << QList<int> { 0, 1, 3, 2, 4 };
    QTest::newRow("sub down onto an ordinary one") << block << "subDown" << 3 << QList<int> { 0, 1, 2, 3, 4 };
}

void TestBeveragesEditorCategoryDisplay::moves()
{
    QFETCH(QList<int>, types);
    QFETCH(QString, operation);
    QFETCH(int, target);
    QFETCH(QList<int>, expected);
    QList<Entry> entries;
    for (int i = 0; i < types.size(); ++i)
        entries.append({ i, types.at(i), true });
    QVERIFY(load(entries, 3, 3));
    // Confirms that loading kept the stored order. Only then do ids equal starting positions, as
    // the expected lists assume.
    QList<int> const start = displayedIds();
    QList<int> ordered;
    for (int i = 0; i < types.size(); ++i)
        ordered.append(i);
    QCOMPARE(start, ordered);

    Category *moved = category(target);
    QVERIFY(moved);
    // Any name other than these four ends in switchCategories() with category 2 as its partner, so
    // a new operation needs its own branch before the last else.
    if (operation == QLatin1String("up"))
        editor()->moveCategoryToUp(moved);
    else if (operation == QLatin1String("down"))
        editor()->moveCategoryToDown(moved);
    else if (operation == QLatin1String("subUp"))
        editor()->moveSubCategoryToUp(moved);
    else if (operation == QLatin1String("subDown"))
        editor()->moveSubCategoryToDown(moved);
    else
        editor()->switchCategories(moved, category(2));
    QCOMPARE(displayedIds(), expected);
    // Both flags follow the outcome and not the call: a move that changes nothing leaves the
    // display unedited.
    QCOMPARE(editor()->hasCategoriesOrderChanged(), expected != start);
    QCOMPARE(editor()->isDisplayNotEdited(), expected == start);
}

void TestBeveragesEditorCategoryDisplay::gridResize_data()
{
    // The list is loaded on 3 by 3 and then resized. Places go to categories in display order
    // until the grid is full: on 1 by 1 the first row gives category 0 the only place, clears 1
    // and 2, and keeps the direct selection 3 because it takes no place.
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("expected");
    int const bev = Category::BeverageType;
    int const cold = Category::ColdProductType;
    int const root = Category::RootType;
    int const direct = Category::DirectSelection;
    int const best = Category::BestSeller;
    QTest::newRow("1x1 keeps the first and the direct selection")
        << QList<int> { bev, bev, bev, direct } << 1 << 1 << QList<int> { 0, 3 };
    QTest::newRow("larger grid keeps all")
        << QList<int> { bev, bev, bev, direct } << 2 << 2 << QList<int> { 0, 1, 2, 3 };
    QTest::newRow("sub-categories not counted")
        << QList<int> { root, cold, cold, bev } << 1 << 1 << QList<int> { 0, 1, 2 };
    QTest::newRow("a cleared root takes its sub-categories")
        << QList<int> { bev, root, cold, cold } << 1 << 1 << QList<int> { 0 };
    // A resize counts the best seller, unlike the display check, which admits one on a full grid.
    QTest::newRow("best seller counted") << QList<int> { bev, best } << 1 << 1 << QList<int> { 0 };
}

void TestBeveragesEditorCategoryDisplay::gridResize()
{
    QFETCH(QList<int>, types);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QList<int>, expected);
    QList<Entry> entries;
    for (int i = 0; i < types.size(); ++i)
        entries.append({ i, types.at(i), true });
    QVERIFY(load(entries, 3, 3));
    // Created after load(), so the single signal expected below belongs to the resize, however
    // many categories it clears.
    QSignalSpy changed(editor(), &BeveragesEditor::categoriesChanged);

    QVERIFY(editor()->setCategoriesLayout(rows, columns));
    QCOMPARE(editor()->categoriesRows(), rows);
    QCOMPARE(editor()->categoriesColumns(), columns);
    QCOMPARE(displayedIds(), expected);
    for (Category const *shown : editor()->categoriesList())
        QCOMPARE(shown->isDisplayed(), expected.contains(shown->dbId()));
    QCOMPARE(changed.count(), 1);
    // Holds even where all categories are kept, because the grid itself no longer matches the
    // stored 3 by 3.
    QVERIFY(!editor()->isDisplayNotEdited());
}

// The insertion place of a new category

void TestBeveragesEditorCategoryDisplay::insertIndex_data()
{
    // The expected value is the index behind which the new category enters, so -1 means the front
    // of an empty list. For two ordinary ones and a direct selection it is 1: the new category
    // takes index 2 and the direct selection shifts to 3.
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<bool>("customerEdition");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expected");
    int const bev = Category::BeverageType;
    int const cold = Category::ColdProductType;
    int const root = Category::RootType;
    int const direct = Category::DirectSelection;
    QTest::newRow("none displayed") << QList<int> {} << false << bev << -1;
    QTest::newRow("at the end") << QList<int> { bev, bev } << false << bev << 1;
    QTest::newRow("before the direct selection") << QList<int> { bev, bev, direct } << false << bev << 1;
    // Without the customer edition flag the new sub-category goes directly behind the root at 1.
    // With the flag it goes behind the last sub-category at 3 when an ordinary category follows
    // the block; where the sub-categories end the list, the result is the root's index again.
    QTest::newRow("sub-category after the root") << QList<int> { bev, root, cold, cold, bev } << false << cold << 1;
    QTest::newRow("sub-category after the block, customer edition")
        << QList<int> { bev, root, cold, cold, bev } << true << cold << 3;
    QTest::newRow("only sub-categories after the root, customer edition")
        << QList<int> { bev, root, cold, cold } << true << cold << 1;
    QTest::newRow("ordinary one with a root") << QList<int> { root, cold, bev, direct } << false << bev << 2;
    QTest::newRow("cold without a root") << QList<int> { bev, bev } << false << cold << 1;
}

void TestBeveragesEditorCategoryDisplay::insertIndex()
{
    QFETCH(QList<int>, types);
    QFETCH(bool, customerEdition);
    QFETCH(int, type);
    QFETCH(int, expected);
    QList<Entry> entries;
    for (int i = 0; i < types.size(); ++i)
        entries.append({ i, types.at(i), true });
    entries.append({ 90, type, false });
    QVERIFY(load(entries, 3, 3));
    zttools::envvar::EnvVars::ModelNewFenzoTossani.set(customerEdition);

    QCOMPARE(editor()->retrieveInsertIndexByType(type), expected);
    // The new category enters right after that place.
    if (editor()->canDisplayCategory(category(90)) == Category::NoError) {
        QCOMPARE(editor()->displayCategory(category(90)), int(Category::NoError));
        QCOMPARE(editor()->displayedCategoriesList().indexOf(category(90)), expected + 1);
    }
}

// The offered types by model subtype; the best seller only on the Tamber subtype 10.

void TestBeveragesEditorCategoryDisplay::typePicker_data()
{
    QTest::addColumn<int>("subtype");
    QTest::addColumn<QStringList>("values");
    QStringList const seven { "0", "1", "2", "3", "4", "5", "6" };
    QTest::newRow("subtype 10") << int(HardwareSettings::SubtypeTamberTossani) << (seven + QStringList { "8" });
    QTest::newRow("undefined subtype") << int(HardwareSettings::SubtypeUndefined) << seven;
}

void TestBeveragesEditorCategoryDisplay::typePicker()
{
    QFETCH(int, subtype);
    QFETCH(QStringList, values);
    HardwareSettings::MachineModelSubtype const before = gHardwareEnv->modelSubtype();
    gHardwareEnv->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    QVariantList const types = editor()->categoryTypeListModel();
    // Restored before the first comparison, because a failing QCOMPARE returns at once and would
    // leave the changed subtype to later cases.
    gHardwareEnv->setModelSubtype(before);
    QStringList found;
    for (QVariant const &entry : types)
        found.append(entry.toMap().value(QStringLiteral("value")).toString());
    QCOMPARE(found, values);
    if (values.contains(QStringLiteral("8")))
        QCOMPARE(types.last().toMap().value(QStringLiteral("text")).toString(), QStringLiteral("BestSeller"));
}

// Mixed mode on a model other than VeltaMiravel and NewFenzo: displayed and stored, the grid left as it is.
void TestBeveragesEditorCategoryDisplay::directSelectionOnTamber()
{
    QVERIFY(load({ { 1, Category::BeverageType, true }, { 9, Category::DirectSelection, false, {}, 3, 4 } }));
    DirectSelectionSettings *settings = editor()->configuration()->generalSettings()->directSelectionSettings();
    // No save is called: the setter alone must bring both the displayed list and the stored row up
    // to date by the time it returns.
    settings->setSelectionModeSetup(DirectSelectionSettings::Mixed);
    QCOMPARE(displayedIds(), QList<int>({ 1, 9 }));
    QString const file = m_fixture->groupFile();
    QCOMPARE(categorydisplay::storedCategoryField(file, FirstId, 9, QStringLiteral("displayed")), QStringLiteral("1"));
    QCOMPARE(categorydisplay::storedCategoryField(file, FirstId, 9, QStringLiteral("rows")), QStringLiteral("3"));
    settings->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly);
    QCOMPARE(displayedIds(), QList<int>({ 1 }));
    QCOMPARE(categorydisplay::storedCategoryField(file, FirstId, 9, QStringLiteral("displayed")), QStringLiteral("0"));
}

QTEST_MAIN(TestBeveragesEditorCategoryDisplay)
#include "tst_beverageseditorcategorydisplay.moc"
