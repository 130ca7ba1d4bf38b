/*
 * Checks which product grids BeveragesEditor offers for a category, how it fits a category's rows
 * and columns to them, and how the list property follows the selected category. The editor and the
 * GUI manager fixture are built once and shared by the tests. The selection mode is written into
 * the shared configuration and stays there, so each test sets it before asking for layouts.
 * Layouts are compared as pairs of rows and columns, in the order offered, because the first one
 * is the fallback when fitting.
 */
#include "GuiManagerFixture.h"

#include "GuiTestMain.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"

#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "guimodule/GuiLayout.h"
#include "product/Category.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace tst_beverageseditorproductlayouts {

using Sizes = QList<QPair<int, int>>;

// Turns layout objects into plain pairs in the same order, so that QCOMPARE compares grid sizes
// and not pointers.
Sizes sizes(QList<GuiLayout *> const &layouts)
{
    Sizes result;
    for (GuiLayout const *layout : layouts)
        result.append({ layout->rows(), layout->columns() });
    return result;
}

} // namespace tst_beverageseditorproductlayouts

using namespace tst_beverageseditorproductlayouts;

// The grids the GUI manager offers a category, from the model's layout settings (the fixture's: products 3x4 and
// 2x2, best sellers 1x3, 2x0 and 0x6, direct selection 2x3 when mixed and 4x3, 5x3 otherwise).
class TestBeveragesEditorProductLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void offeredLayouts_data();
    void offeredLayouts();
    void fitting_data();
    void fitting();
    void selectedCategoryProperty();

private:
    // Changes the fixture's own configuration, so the mode outlasts the test row. It takes an int
    // because the data tables store the mode as one.
    void setMode(int mode) const
    {
        m_fixture->configuration()->generalSettings()->directSelectionSettings()->setSelectionModeSetup(
            static_cast<DirectSelectionSettings::SelectionModeSetup>(mode));
    }

    std::unique_ptr<GuiManagerFixture> m_fixture;
    std::unique_ptr<BeveragesEditor> m_editor;
};

void TestBeveragesEditorProductLayouts::initTestCase()
{
    // Qt Quick settles on its scene graph backend with the first window, so this has to come
    // before the fixture is created.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
    m_editor = std::make_unique<BeveragesEditor>(new AbstractPhysicalLayoutHelper);
}

// The editor is deleted and pending deletions are run first, so that QML warnings raised while
// they go are still counted. The warnings are read from the fixture, which therefore goes last.
void TestBeveragesEditorProductLayouts::cleanupTestCase()
{
    m_editor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

void TestBeveragesEditorProductLayouts::offeredLayouts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Sizes>("expected");
    // Shared by the six category types that have no layout setting of their own.
    Sizes const products { { 3, 4 }, { 2, 2 } };
    QTest::newRow("beverages") << int(Category::BeverageType) << int(DirectSelectionSettings::Mixed) << products;
    QTest::newRow("any") << int(Category::AnyType) << int(DirectSelectionSettings::Mixed) << products;
    QTest::newRow("cold products") << int(Category::ColdProductType) << int(DirectSelectionSettings::Mixed) << products;
    QTest::newRow("promotions") << int(Category::PromotionType) << int(DirectSelectionSettings::Mixed) << products;
    QTest::newRow("coffee to go") << int(Category::CoffeeToGoType) << int(DirectSelectionSettings::Mixed) << products;
    QTest::newRow("root") << int(Category::RootType) << int(DirectSelectionSettings::Mixed) << products;
    // A size with 0 rows or 0 columns is offered like the others and must not be filtered out.
    QTest::newRow("best sellers") << int(Category::BestSeller) << int(DirectSelectionSettings::Mixed)
                                  << Sizes { { 1, 3 }, { 2, 0 }, { 0, 6 } };
    QTest::newRow("direct selection, mixed")
        << int(Category::DirectSelection) << int(DirectSelectionSettings::Mixed) << Sizes { { 2, 3 } };
    // The category is the same as in the row above; the mode alone changes the list from one
    // layout to two.
    QTest::newRow("direct selection, direct only")
        << int(Category::DirectSelection) << int(DirectSelectionSettings::DirectOnly) << Sizes { { 4, 3 }, { 5, 3 } };
}

void TestBeveragesEditorProductLayouts::offeredLayouts()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(Sizes, expected);
    setMode(mode);
    Category category;
    category.setCategoryType(type);
    QCOMPARE(sizes(m_editor->productsLayouts(&category)), expected);
    // Without a category the answer is an empty list, not the general product layouts.
    QVERIFY(m_editor->productsLayouts(nullptr).isEmpty());
}

// A size is kept if one offered layout has both its rows and its columns; otherwise the first
// offered layout replaces it.
void TestBeveragesEditorProductLayouts::fitting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("fittedRows");
    QTest::addColumn<int>("fittedColumns");
    QTest::newRow("offered: kept") << int(Category::BeverageType) << int(DirectSelectionSettings::Mixed) << 2 << 2 << 2
                                   << 2;
    // 5x5 is not among 3x4 and 2x2, so the first of them, 3x4, is taken.
    QTest::newRow("not offered: the first")
        << int(Category::BeverageType) << int(DirectSelectionSettings::Mixed) << 5 << 5 << 3 << 4;
    // 3 rows occur in 3x4 and 2 columns in 2x2, but no layout has both. Checking rows and columns
    // separately would wrongly keep 3x2.
    QTest::newRow("columns of another layout")
        << int(Category::BeverageType) << int(DirectSelectionSettings::Mixed) << 3 << 2 << 3 << 4;
    // 3x4 is valid for beverages but not here, where 2x3 is the one layout offered.
    QTest::newRow("direct selection, mixed")
        << int(Category::DirectSelection) << int(DirectSelectionSettings::Mixed) << 3 << 4 << 2 << 3;
    // 5x3 is the second layout offered, so keeping it shows that the search goes past the first.
    QTest::newRow("direct selection, tall layout kept")
        << int(Category::DirectSelection) << int(DirectSelectionSettings::DirectOnly) << 5 << 3 << 5 << 3;
    QTest::newRow("best sellers") << int(Category::BestSeller) << int(DirectSelectionSettings::Mixed) << 3 << 4 << 1
                                  << 3;
}

// The category is changed in place, so the result is read from the same object that was given the
// starting size.
void TestBeveragesEditorProductLayouts::fitting()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, fittedRows);
    QFETCH(int, fittedColumns);
    setMode(mode);
    Category category;
    category.setCategoryType(type);
    category.setRows(rows);
    category.setColumns(columns);
    m_editor->updateLayout4Category(&category);
    QCOMPARE(category.rows(), fittedRows);
    QCOMPARE(category.columns(), fittedColumns);
}

void TestBeveragesEditorProductLayouts::selectedCategoryProperty()
{
    setMode(DirectSelectionSettings::Mixed);
    // Fetches the property anew on each call and reads it through its own count and at functions,
    // the way the QML engine does.
    auto layoutsProperty = [this]() {
        QQmlListProperty<GuiLayout> property = m_editor->productsLayoutsProperty();
        Sizes result;
        for (int index = 0; index < property.count(&property); ++index) {
            GuiLayout const *layout = property.at(&property, index);
            result.append({ layout->rows(), layout->columns() });
        }
        return result;
    };
    QSignalSpy changed(m_editor.get(), &BeveragesEditor::productsLayoutsChanged);
    // Selecting nothing succeeds and still sends the signal, even though no category was selected
    // before.
    QVERIFY(m_editor->selectBeverageCategory(nullptr));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(layoutsProperty(), Sizes {});

    // The list follows the selected category on every read.
    Category direct;
    direct.setCategoryType(Category::DirectSelection);
    QVERIFY(m_editor->selectBeverageCategory(&direct));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(layoutsProperty(), (Sizes { { 2, 3 } }));
    // The type changes without a new selection, yet the next read gives the three best seller
    // sizes: the list is worked out on reading and not kept from the moment of selection.
    direct.setCategoryType(Category::BestSeller);
    QCOMPARE(layoutsProperty(), (Sizes { { 1, 3 }, { 2, 0 }, { 0, 6 } }));
    // The category is a local variable, so it is deselected before it goes out of scope; the
    // shared editor would otherwise keep a pointer to a destroyed object.
    QVERIFY(m_editor->selectBeverageCategory(nullptr));
}

ZT_GUI_TEST_MAIN(TestBeveragesEditorProductLayouts)
#include "tst_beverageseditorproductlayouts.moc"
