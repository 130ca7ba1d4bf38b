/*
 * Drives the product editor's display page through a running window and checks each result in up
 * to three places: the editor's lists, the items on screen and the Configuration row in the group
 * file. The window fixture and the pages host are built once and shared by the tests, together
 * with a copy of the stored display taken at the start. Each test begins by opening the page
 * afresh and ends with that copy written back if the file differs from it. Items are found by
 * object name, and drags are written as short texts such as "cell:0" that helpers turn into window
 * points. A category must be opened into its product layout before the layout helpers can be used.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "CategoryPagesGroup.h"
#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"

#include "BeveragesEditor.h"
#include "PlatformEnvironment.h"
#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "datamodels/ListModel.h"
#include "guimodule/GuiManager.h"
#include "loader/EditorConfigurationLoader.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "product/Category.h"
#include "product/Product.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// Milliseconds. The waiting macros return as soon as their condition holds, so the long bound
// costs time on a failure and not on a pass.
constexpr int Timeout = 10000;
constexpr int DisplayAction = MenuItem::ActionDrinkSettingsDisplayItem;
// The queries and the restore after a test share this id, so both work on the same row.
int const ConfigurationId = ConfigurationGroupFixture::FirstConfigurationId;

// These titles are compared with the translated names in the editor and with the titles in the
// database, so the tests need both to read the same.
QString const MainMenu = QStringLiteral("Main Menu");
QString const ColdSnacks = QStringLiteral("Cold Snacks");
QString const HotDrinks = CategoryPagesGroup::pagedCategoryTitle();
QString const TopSellers = CategoryPagesGroup::bestSellerTitle();

// What the judge reads of the first configuration's row.
QString displayQuery(QString const &select)
{
    // The text goes into the statement as it is, so it can be a column or a whole expression such
    // as json_extract(...). It must hold no %1 style marker of its own, because the second arg()
    // would fill that one first.
    return QStringLiteral("SELECT %1 FROM Configuration WHERE id_configuration = %2").arg(select).arg(ConfigurationId);
}

// The titles of the stored displayed categories in their order.
QString storedOrderQuery()
{
    // For an array, json_each gives the index as the key, so ordering by c.key in the inner select
    // hands the titles to group_concat in stored order. With no displayed category the result is
    // NULL, which noCategories compares as an empty text.
    return QStringLiteral("SELECT group_concat(title, ',') FROM (SELECT p.title AS title FROM Configuration, "
                          "json_each(categories_displayed, '$.categories') c JOIN Product_Category p ON "
                          "p.product_category_id = json_extract(c.value, '$.id') WHERE id_configuration = %1 AND "
                          "json_extract(c.value, '$.displayed') ORDER BY c.key)")
        .arg(ConfigurationId);
}

// The product ids a category stores, in order.
QString storedProductsQuery(QString const &where)
{
    // The condition has to pick a single category through the alias c. With two matches, their
    // products would be mixed by position, since the order looks at the place within each list
    // alone. An empty place appears as -1.
    return QStringLiteral("SELECT group_concat(pid, ',') FROM (SELECT json_extract(b.value, '$.id') AS pid FROM "
                          "Configuration, json_each(categories_displayed, '$.categories') c, json_each(c.value, "
                          "'$.beverages') b WHERE id_configuration = %1 AND %2 ORDER BY b.key)")
        .arg(ConfigurationId)
        .arg(where);
}

// A condition for storedProductsQuery, whose alias c it uses. The stored display identifies
// categories by id, so the title is first looked up in Product_Category.
QString categoryIs(QString const &title)
{
    return QStringLiteral("json_extract(c.value, '$.id') = (SELECT product_category_id FROM Product_Category WHERE "
                          "title = '%1')")
        .arg(title);
}

// Both ends are included: range(3, 10) gives eight numbers. A start above the end gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int index = from; index <= to; ++index)
        list.append(index);
    return list;
}

} // namespace

// The display page of the product editor on the category pages' group: the categories switch, the displayed
// categories with their grid and order, and a category's product layout with its paging, layouts, product limit
// and drags made of real presses, moves and releases in the window; saves judged on the group file.
class TestTechnicalDisplayLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these four by name. The first two run once around the whole class, init and
    // cleanup around each test and around each row of a data table, so every row starts from the
    // same stored display.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot it is named after, which then runs once
    // for each row.
    void categoriesView();
    void categoriesLayout_data();
    void categoriesLayout();
    void categoryMoves_data();
    void categoryMoves();
    void noCategories();
    void productLayout();
    void drops_data();
    void drops();
    void dragFeedback();
    void productLimit();
    void layoutButtons();
    void tamberPositions();
    void layoutSaveDiscardBack_data();
    void layoutSaveDiscardBack();
    void categoriesSwitch();
    void selectionModes_data();
    void selectionModes();

private:
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    // Null when the entry is no MenuPage; open() checks for that, so the tests use the result
    // directly.
    MenuPage *page() const { return qobject_cast<MenuPage *>(m_pages->entry(DisplayAction)); }
    QQuickItem *body() const { return m_pages->body(DisplayAction); }
    // A null result is meaningful: several tests use it to prove that a row or cell beyond the
    // expected number was not created.
    QQuickItem *item(QString const &name) const { return RootWindowFixture::itemIn(body(), name); }
    QQuickItem *categoriesItem() const { return item(QStringLiteral("categoriesDisplayedView")); }
    QQuickItem *layoutView() const { return item(QStringLiteral("beveragesDisplayedInCategory")); }
    // Searches inside the layout view alone, so openLayout() has to succeed before the result is
    // used.
    QQuickItem *layoutItem(QString const &name) const { return RootWindowFixture::itemIn(layoutView(), name); }
    // Opens the page afresh on the stored display.
    bool open();
    QStringList displayedCategoryNames() const;
    Category *categoryNamed(QString const &title) const;
    QQuickItem *categoryRow(QString const &title) const;
    // Opens the product layout of a displayed category by its button.
    bool openLayout(QString const &title);
    QStringList productNames() const;
    QStringList offeredNames() const;
    QObject *pagedModel() const;
    QQuickItem *offer(QString const &name);
    QQuickItem *dragSource(QString const &from);
    QPointF dropPoint(QString const &to);
    void drag(QString const &from, QString const &to);
    // Writes the display stored at the start back and reloads it.
    void restoreStoredDisplay();
    static QStringList buttonTexts(QQuickItem *row);

    std::unique_ptr<RootWindowFixture> m_root;
    // Built on *m_root, so it has to go first. Declaring it after m_root gives that order by
    // default, and cleanupTestCase keeps it explicitly.
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // The JSON text of categories_displayed, taken once in initTestCase. cleanup() compares the
    // file with it and rebuilds the display from it.
    QString m_storedDisplay;
};

void TestTechnicalDisplayLayout::initTestCase()
{
    RootWindowOptions options;
    // Fills the group file with the content the tests count on: the four displayed categories, the
    // paged category with its eleven places and the best-seller category at its limit.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        CategoryPagesGroup::apply(group);
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    m_root->environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    QVERIFY(editor());
    EditorPagesGroup::switchSupportsOn(*m_root->settings());
    QVERIFY(m_pages->open(DisplayAction));
    QVERIFY(editor()->visible());
    // Taken after the page was opened once, so a change that opening might write would already be
    // part of the reference.
    m_storedDisplay = m_pages->stored(displayQuery(QStringLiteral("categories_displayed")));
    // The restore parses this text as a JSON object. An empty column would parse to no categories,
    // a grid of 0 by 0 and a cleared switch, so the run stops here instead.
    QVERIFY(m_storedDisplay.startsWith(QLatin1Char('{')));
    // The tables of moves and grids are written against this order. If the fixture's content
    // changes, this check fails first and points to the cause.
    QCOMPARE(displayedCategoryNames(), (QStringList { MainMenu, ColdSnacks, HotDrinks, TopSellers }));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalDisplayLayout::cleanupTestCase()
{
    // This runs after a failed initTestCase too, when the host may not exist yet; reset() on an
    // empty pointer does nothing.
    m_pages.reset();
    // The window drops the scene nodes of the pages (and their pictures' textures) at its next frame.
    if (m_root)
        m_root->waitForFrame();
    m_root.reset();
}

// A failure here keeps the test itself from running, so tests can rely on the page and its body
// being there.
void TestTechnicalDisplayLayout::init() { QVERIFY(open()); }

// Runs after failed tests as well. The order matters: end a pending drag, bring the file back,
// then drop what the editor still holds unsaved, and only then compare.
void TestTechnicalDisplayLayout::cleanup()
{
    // A drag left half-way by a failed check ends with its release.
    if (layoutView() && layoutView()->property("pressed").toBool())
        QTest::mouseRelease(m_root->window(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // Most of the cost is avoided for tests that save nothing, because the file is written only
    // when its text differs from the copy.
    if (m_pages->stored(displayQuery(QStringLiteral("categories_displayed"))) != m_storedDisplay)
        restoreStoredDisplay();
    // Needed even when the file is unchanged, since a test may end with a drop or a move it never
    // saved.
    editor()->discardBeverageCategoriesDisplayed();
    // The restore passes through Category objects and the loader, so this also requires them to
    // write the same text back, character for character. A difference here would mean that later
    // tests start from another display.
    QCOMPARE(m_pages->stored(displayQuery(QStringLiteral("categories_displayed"))), m_storedDisplay);
    // Tests need no check of their own for warnings; those the window collected make the cleanup
    // fail.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// The page and its body are checked here because the item helpers use them without a test.
// selectionModes calls this a second time, after changing a setting.
bool TestTechnicalDisplayLayout::open()
{
    if (!m_pages->open(DisplayAction) || !page() || !body())
        return false;
    // The page's init is called on top of the opening, since the page may still be the current one
    // from the test before. The frame that follows lets the items settle before a test reads their
    // positions.
    RootWindowFixture::call(page(), "init");
    return m_root->waitForFrame();
}

// Rebuilds the categories from the saved JSON and stores them through the loader, with the grid
// and the switch taken from the same text, so all parts of the display return together.
void TestTechnicalDisplayLayout::restoreStoredDisplay()
{
    QJsonObject const document = QJsonDocument::fromJson(m_storedDisplay.toUtf8()).object();
    // Owns the categories built below and deletes them when the function returns. It has to
    // outlive the save, which works on plain pointers to them.
    QObject parent;
    QList<Category *> categories;
    for (QJsonValue const &entry : document.value(QStringLiteral("categories")).toArray())
        categories.append(new Category(entry.toObject(), &parent));
    // A failure returns from this helper and not from cleanup(), whose comparison afterwards still
    // runs.
    QVERIFY(editor()->loader()->saveDisplayedCategories(ConfigurationId, categories,
        document.value(QStringLiteral("rows")).toInt(), document.value(QStringLiteral("columns")).toInt(),
        document.value(QStringLiteral("enabled")).toBool()));
}

// Returns each caption once, in the order of the buttons: "5x2", "5x2", "4x2", "4x2" becomes
// "5x2", "4x2". Two buttons with the same caption would therefore count as one.
QStringList TestTechnicalDisplayLayout::buttonTexts(QQuickItem *row)
{
    QStringList texts = TechnicalPagesHost::visibleTexts(row);
    // A button's text and its label.
    texts.removeDuplicates();
    return texts;
}

// Read from the editor and not from the screen, so the order is known before the rows are redrawn.
QStringList TestTechnicalDisplayLayout::displayedCategoryNames() const
{
    QStringList names;
    for (Category const *category : editor()->displayedCategoriesList())
        names.append(category->translatedName());
    return names;
}

// Compares the stored title, not the translated name. Ask again after a save, because saving
// reloads the categories and an older pointer must not be used any more.
Category *TestTechnicalDisplayLayout::categoryNamed(QString const &title) const
{
    for (Category *category : editor()->categoriesList()) {
        if (category->title() == title)
            return category;
    }
    return nullptr;
}

// The title has to equal one of the row's visible texts as a whole; a part of a longer text is no
// match.
QQuickItem *TestTechnicalDisplayLayout::categoryRow(QString const &title) const
{
    // Rows are numbered from 0 without a gap, so the first missing number ends the search and
    // means that no row shows the title.
    for (int index = 0;; ++index) {
        QQuickItem *row = item(QStringLiteral("displayedCategory%1").arg(index));
        if (!row)
            return nullptr;
        if (TechnicalPagesHost::visibleTexts(row).contains(title))
            return row;
    }
}

// False when the title has no row, the row has no such button, or the layout does not appear in
// time. As a side effect the category becomes the editor's selected one, which productNames() then
// reads.
bool TestTechnicalDisplayLayout::openLayout(QString const &title)
{
    QQuickItem *row = categoryRow(title);
    QQuickItem *button = row ? RootWindowFixture::itemIn(row, QStringLiteral("editBeveragesLayout")) : nullptr;
    if (!button || !m_root->click(button))
        return false;
    // The extra frame after the view appears lets its cells take their places, since drags use
    // window coordinates.
    return QTest::qWaitFor([this] { return layoutView() && RootWindowFixture::isShown(layoutView()); }, Timeout)
        && m_root->waitForFrame();
}

// Lists the whole category across its pages, not the page shown. A cell number on the second page
// of six therefore means the index plus 6.
QStringList TestTechnicalDisplayLayout::productNames() const
{
    QStringList names;
    ListModel *model = editor()->productsForCategory();
    for (int row = 0; row < model->count(); ++row) {
        auto *product = qobject_cast<Product *>(model->get(row));
        // An id of -1 marks an empty place, kept as an empty name so that the positions stay
        // right: a product, a gap and a product give three entries.
        names.append(product && product->dbId() != -1 ? product->name() : QString());
    }
    return names;
}

// Covers the offers on all pages of the row. An entry without a product is "Empty Space" and gives
// an empty name, the same sign productNames() uses for an empty place.
QStringList TestTechnicalDisplayLayout::offeredNames() const
{
    QStringList names;
    for (QVariant const &entry : layoutView()->property("offeredItems").toList()) {
        auto *product = entry.toMap().value(QStringLiteral("product")).value<Product *>();
        names.append(product ? product->name() : QString());
    }
    return names;
}

// Found by class name among the view's direct children, so the class itself is not needed here.
// Tests read page, pagesCount and itemsPerPage from it as properties; pages count from 1.
QObject *TestTechnicalDisplayLayout::pagedModel() const
{
    for (QObject *child : layoutView()->children()) {
        if (child->inherits("PagedProxyModel"))
            return child;
    }
    return nullptr;
}

// The offered cell of a product ("" for "Empty Space"), paging the row with its arrows to it.
QQuickItem *TestTechnicalDisplayLayout::offer(QString const &name)
{
    // Goes back to the first page of offers, because an earlier search may have left the row
    // further on and the loop below moves forward only.
    for (QQuickItem *previous = layoutItem(QStringLiteral("previousOffers")); previous && previous->isEnabled();) {
        if (!m_root->click(previous))
            return nullptr;
    }
    QQuickItem *next = layoutItem(QStringLiteral("nextOffers"));
    for (;;) {
        // After a click on the arrow the cells show their new products with the next frame;
        // looking earlier could find those of the page before.
        m_root->waitForFrame();
        QQuickItem *row = layoutItem(QStringLiteral("productsAvailableCells"));
        // The container may hold other children than cells, so the object name and the visibility
        // decide. A missing container gives an empty list and the search goes on to the arrow.
        for (QQuickItem *candidate : row ? row->childItems() : QList<QQuickItem *>()) {
            if (!candidate->objectName().startsWith(QLatin1String("offeredCell")) || !candidate->isVisible())
                continue;
            auto *shown = candidate->property("product").value<Product *>();
            // With an empty name a cell without a product matches; otherwise the cell must have a
            // product and its name must be equal. The null test comes first, so an "Empty Space"
            // cell is never asked for its name.
            if (name.isEmpty() ? shown == nullptr : shown && shown->name() == name)
                return candidate;
        }
        // On the last page the arrow is disabled, which ends the loop with null. When a cell is
        // found, the row stays on the page that shows it, ready for the press.
        if (!next || !next->isEnabled() || !m_root->click(next))
            return nullptr;
    }
}

// "cell:N" a cell of the page shown, "offer:NAME" an offered product ("offer:" for "Empty Space").
QQuickItem *TestTechnicalDisplayLayout::dragSource(QString const &from)
{
    // Cuts off the five characters of "cell:", so "cell:3" looks for displayedCell3. The number is
    // the place on the page shown: on the second page of six, "cell:0" is the seventh product.
    if (from.startsWith(QLatin1String("cell:")))
        return layoutItem(QStringLiteral("displayedCell%1").arg(from.mid(5)));
    // What is left of "offer:" after its six characters is an empty name, which offer() takes as
    // "Empty Space".
    return offer(from.mid(6));
}

// A cell, "row" (the offered row), "next" or "previous" (the paging arrows) or "title" (nothing).
QPointF TestTechnicalDisplayLayout::dropPoint(QString const &to)
{
    // Aims a little inside the row's corner, not at a particular offer.
    if (to == QLatin1String("row"))
        return m_root->windowPoint(layoutItem(QStringLiteral("productsAvailable")), QPointF(4, 4));
    if (to == QLatin1String("next"))
        return m_root->windowPoint(layoutItem(QStringLiteral("nextPage")));
    if (to == QLatin1String("previous"))
        return m_root->windowPoint(layoutItem(QStringLiteral("previousPage")));
    if (to == QLatin1String("title"))
        return m_root->windowPoint(layoutItem(QStringLiteral("productsAvailableTitle")));
    // Anything but the four words is read by the rules of dragSource(), so a target cell is
    // written like a source cell.
    return m_root->windowPoint(dragSource(to));
}

// Runs a whole drag with real mouse events. Its checks leave this helper alone on a failure: the
// test is marked as failed but carries on with its next line.
void TestTechnicalDisplayLayout::drag(QString const &from, QString const &to)
{
    // Looking up an offer can page the offered row, so this has to come before any coordinate is
    // taken.
    QQuickItem *source = dragSource(from);
    QVERIFY2(source, qPrintable(from));
    QVERIFY(m_root->waitForFrame());
    // Both points are fixed before the press. Cells change their size while something hovers over
    // them, and the release should still land where it was aimed.
    QPointF const start = m_root->windowPoint(source);
    QPointF const end = dropPoint(to);
    m_root->pressAt(start);
    m_root->dragTo(start, end);
    m_root->releaseAt(end);
    // The list has changed by now, but the cells follow with the frame; a second drag straight
    // after this one needs them in place.
    QVERIFY(m_root->waitForFrame());
}

// The displayed categories in display order with their type (a cold-product category under the root is a
// sub-category), the layout buttons only where they apply, and the grid's buttons checked for the current grid.
void TestTechnicalDisplayLayout::categoriesView()
{
    QCOMPARE(page()->title(), QStringLiteral("Display"));
    QCOMPARE(page()->property("subtitle").toString(), QStringLiteral("Products display setup"));
    QCOMPARE(page()->property("description").toString(), QStringLiteral("Products and categories layout on screen"));
    QVERIFY(page()->waitMessageEnabled());
    QVERIFY(RootWindowFixture::isShown(categoriesItem()));
    QVERIFY(!layoutView()->isVisible());
    QStringList const names = displayedCategoryNames();
    for (int index = 0; index < names.size(); ++index) {
        QQuickItem *row = item(QStringLiteral("displayedCategory%1").arg(index));
        QVERIFY(row);
        QStringList const texts = TechnicalPagesHost::visibleTexts(row);
        // A row's first visible text is its name and the second its type. value() gives an empty
        // text when one is missing, so the comparison fails instead of the access.
        QCOMPARE(texts.value(0), names.at(index));
        Category const *category = editor()->displayedCategoriesList().at(index);
        QString const type = category->categoryTypeString()
            + (category->categoryType() == Category::ColdProductType ? QStringLiteral(" - subcategory") : QString());
        QCOMPARE(texts.value(1), type);
        QCOMPARE(
            texts.contains(QStringLiteral("Edit beverages layout")), category->categoryType() != Category::RootType);
    }
    // The index one past the last category has no row, so there are exactly as many rows as names.
    QVERIFY(!item(QStringLiteral("displayedCategory%1").arg(names.size())));
    QVERIFY(!item(QStringLiteral("noCategoriesText"))->isVisible());
    QQuickItem *buttons = item(QStringLiteral("categoriesLayoutButtons"));
    QVERIFY(RootWindowFixture::isShown(buttons));
    QCOMPARE(buttonTexts(buttons), (QStringList { "2x1", "2x2", "3x2" }));
    for (int index = 0; index < 3; ++index) {
        QQuickItem *button = item(QStringLiteral("categoriesLayoutButton%1").arg(index));
        // The stored grid is 2x1, the first of the three, so that button alone may be checked.
        QCOMPARE(button->property("checked").toBool(), index == 0);
    }
    QVERIFY(!m_pages->picture(QStringLiteral("displaycategories")).isEmpty());
}

void TestTechnicalDisplayLayout::categoriesLayout_data()
{
    // A grid's places are rows times columns. The 2x1 grid has two: Main Menu and Hot Drinks take
    // them, Cold Snacks goes along uncounted, and Top Sellers is the third and gets hidden. The
    // 3x2 grid has six and needs to hide nothing.
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("displayed");
    // The best-seller category counts against the grid when it is set, the sub-category does not.
    QTest::newRow("2x1 hides the best seller") << 0 << "2x1" << QStringList { MainMenu, ColdSnacks, HotDrinks };
    QTest::newRow("3x2 keeps them") << 2 << "3x2" << QStringList { MainMenu, ColdSnacks, HotDrinks, TopSellers };
}

// A layout button sets the category grid (hiding the categories beyond it); Save stores the grid and the
// displayed categories.
void TestTechnicalDisplayLayout::categoriesLayout()
{
    QFETCH(int, button);
    QFETCH(QString, grid);
    QFETCH(QStringList, displayed);
    QVERIFY(m_root->click(item(QStringLiteral("categoriesLayoutButton%1").arg(button))));
    QCOMPARE(QStringLiteral("%1x%2").arg(editor()->categoriesRows()).arg(editor()->categoriesColumns()), grid);
    QCOMPARE(displayedCategoryNames(), displayed);
    // The editor has the new grid at once, while the button's state may follow through its
    // binding, so it is awaited.
    QTRY_VERIFY_WITH_TIMEOUT(
        item(QStringLiteral("categoriesLayoutButton%1").arg(button))->property("checked").toBool(), Timeout);
    // True for both rows, for different reasons: with 2x1 the grid stays as stored but a category
    // was hidden, with 3x2 the categories stay but the grid changes.
    QVERIFY(body()->property("modified").toBool());
    TechnicalPagesHost::save(body());
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QVERIFY(!body()->property("modified").toBool());
    // Joins the two stored numbers with an x inside the query, so 3 rows and 2 columns come back
    // as "3x2" and compare directly with the table.
    QCOMPARE(m_pages->stored(displayQuery(QStringLiteral("json_extract(categories_displayed, '$.rows') || 'x' || "
                                                         "json_extract(categories_displayed, '$.columns')"))),
        grid);
    QCOMPARE(m_pages->stored(storedOrderQuery()), displayed.join(','));
}

void TestTechnicalDisplayLayout::categoryMoves_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("arrow");
    QTest::addColumn<QStringList>("order");
    // The order initTestCase checked. A row that expects it back describes a refused move, and
    // categoryMoves then also expects the page to stay unmodified.
    QStringList const stored { MainMenu, ColdSnacks, HotDrinks, TopSellers };
    // The root takes its sub-category with it; an ordinary category passes the root's whole block.
    QTest::newRow("root down") << MainMenu << "categoryDown"
                               << QStringList { HotDrinks, MainMenu, ColdSnacks, TopSellers };
    // Hot Drinks goes from index 2 to index 0 with one click, because Main Menu and Cold Snacks
    // are passed as one block. The result equals that of moving the root down.
    QTest::newRow("ordinary up past the root")
        << HotDrinks << "categoryUp" << QStringList { HotDrinks, MainMenu, ColdSnacks, TopSellers };
    QTest::newRow("best seller up") << TopSellers << "categoryUp"
                                    << QStringList { MainMenu, ColdSnacks, TopSellers, HotDrinks };
    // A sub-category moves among sub-categories only.
    QTest::newRow("sub-category up stays") << ColdSnacks << "categoryUp" << stored;
    QTest::newRow("sub-category down stays") << ColdSnacks << "categoryDown" << stored;
    QTest::newRow("root up stays") << MainMenu << "categoryUp" << stored;
    QTest::newRow("last down stays") << TopSellers << "categoryDown" << stored;
}

// The arrows move a category in the display order; Discard brings the stored order back, Save stores it.
void TestTechnicalDisplayLayout::categoryMoves()
{
    QFETCH(QString, category);
    QFETCH(QString, arrow);
    QFETCH(QStringList, order);
    QStringList const names = displayedCategoryNames();
    QString const storedBefore = m_pages->stored(storedOrderQuery());
    // File and editor have to agree before the move; otherwise the checks after Discard and Save
    // would prove nothing.
    QCOMPARE(storedBefore, names.join(','));
    QQuickItem *button = RootWindowFixture::itemIn(categoryRow(category), arrow);
    QVERIFY(RootWindowFixture::isShown(button));
    QVERIFY(m_root->click(button));
    QCOMPARE(displayedCategoryNames(), order);
    // The rows follow the order.
    QVERIFY(m_root->waitForFrame());
    QCOMPARE(TechnicalPagesHost::visibleTexts(item(QStringLiteral("displayedCategory0"))).value(0), order.first());
    // A refused move must not mark the page as modified.
    QCOMPARE(body()->property("modified").toBool(), order != names);

    // Calls the page's own discard function by name; the check also fails if the body has no such
    // function.
    QVERIFY(QMetaObject::invokeMethod(body(), "discard"));
    QCOMPARE(m_pages->toast(), QStringLiteral("Previous settings restored"));
    QCOMPARE(displayedCategoryNames(), names);

    // The row is looked up again, since the order has changed twice and the button found before
    // may belong to another category by now.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(categoryRow(category), arrow)));
    TechnicalPagesHost::save(body());
    // Expected for the refused moves as well: saving an unchanged order still reports success and
    // leaves the file with the same order.
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QCOMPARE(m_pages->stored(storedOrderQuery()), order.join(','));
}

// Without a displayed category: the text and the button to the categories page; the layout buttons hide.
void TestTechnicalDisplayLayout::noCategories()
{
    for (Category *category : editor()->displayedCategoriesList())
        editor()->hideCategory(category);
    // The categories were hidden through the editor and not by clicks, so the page needs a frame
    // to follow.
    QVERIFY(m_root->waitForFrame());
    QVERIFY(RootWindowFixture::isShown(item(QStringLiteral("noCategoriesText"))));
    QVERIFY(TechnicalPagesHost::visibleTexts(categoriesItem()).contains(QStringLiteral("No categories displayed")));
    QVERIFY(!item(QStringLiteral("displayedCategory0")));
    QVERIFY(!item(QStringLiteral("categoriesLayoutButtons"))->isVisible());
    QQuickItem *button = item(QStringLiteral("addOrDisplayCategories"));
    QVERIFY(RootWindowFixture::isShown(button));
    QCOMPARE(button->property("text").toString(), QStringLiteral("Add or display categories"));
    // Stored, so that the tree leaves the page without asking.
    TechnicalPagesHost::save(body());
    QCOMPARE(m_pages->stored(storedOrderQuery()), QString());
    QVERIFY(RootWindowFixture::isShown(button));
    QVERIFY(m_root->click(button));
    // Leaving the page is finished some time after the click, so the current entry is awaited. The
    // next test's init() opens the display page again.
    QTRY_COMPARE_WITH_TIMEOUT(m_pages->tree()->property("currentItem").value<MenuItem *>(),
        m_pages->entry(MenuItem::ActionDrinkSettingsCategoryItem), Timeout);
}

// A category's product layout: the context title, the frame's Go Back, the displayed products of the first page,
// the page counter, the offered products ("Empty Space" first, then valid products no category displays), the
// layout buttons checked for the category's grid, the first one off above ten products.
void TestTechnicalDisplayLayout::productLayout()
{
    QVERIFY(openLayout(HotDrinks));
    Category *category = categoryNamed(HotDrinks);
    // The click on the button selects the category in the editor, and the name lists used below
    // depend on that selection.
    QCOMPARE(editor()->selectedCategory(), category);
    QCOMPARE(page()->property("contextTitle").toString(), category->translatedName());
    QVERIFY(page()->property("isGoBackVisible").toBool());
    QVERIFY(!categoriesItem()->isVisible());
    QStringList const names = productNames();
    // Eleven is the number the paging checks rest on: at six to a page it gives two pages, the
    // second with five products and one free place. It is also just above the ten that the 5x2
    // layout can take.
    QCOMPARE(names.size(), 11);
    for (int cell = 0; cell < 6; ++cell) {
        QStringList const texts
            = TechnicalPagesHost::visibleTexts(layoutItem(QStringLiteral("displayedCell%1").arg(cell)));
        // An empty place that belongs to the list is captioned "Empty Space". A free place beyond
        // the end of the list shows no text at all, as the check on the second page requires.
        QCOMPARE(texts, QStringList { names.at(cell).isEmpty() ? QStringLiteral("Empty Space") : names.at(cell) });
    }
    QVERIFY(!layoutItem(QStringLiteral("displayedCell6")));
    QCOMPARE(layoutItem(QStringLiteral("pageCounter"))->property("text").toString(), QStringLiteral("1 / 2"));
    QVERIFY(RootWindowFixture::isShown(layoutItem(QStringLiteral("pageCounter"))));
    QVERIFY(!layoutItem(QStringLiteral("previousPage"))->isEnabled());
    QVERIFY(m_root->click(layoutItem(QStringLiteral("nextPage"))));
    QCOMPARE(pagedModel()->property("page").toInt(), 2);
    QVERIFY(!layoutItem(QStringLiteral("nextPage"))->isEnabled());
    // The first cell of the second page shows index 6, the seventh entry: one full page of six
    // comes before it.
    QVERIFY(TechnicalPagesHost::visibleTexts(layoutItem(QStringLiteral("displayedCell0"))).contains(names.at(6)));
    // The second page holds indexes 6 to 10 in cells 0 to 4, so cell 5 exists but is free.
    QVERIFY(TechnicalPagesHost::visibleTexts(layoutItem(QStringLiteral("displayedCell5"))).isEmpty());

    QStringList const offered = offeredNames();
    QCOMPARE(offered.value(0), QString());
    QVERIFY(offered.contains(CategoryPagesGroup::offeredBeverage()));
    // Skips the leading "Empty Space" entry, which can be used again and again, and checks that no
    // real offer is already in this category.
    for (QString const &name : offered.mid(1))
        QVERIFY2(!names.contains(name), qPrintable(name));
    QVERIFY(TechnicalPagesHost::visibleTexts(layoutItem(QStringLiteral("offeredCell0")))
                .contains(QStringLiteral("Empty Space")));
    QVERIFY(TechnicalPagesHost::visibleTexts(layoutView()).contains(QStringLiteral("Products available for display")));
    QCOMPARE(buttonTexts(layoutItem(QStringLiteral("productLayoutButtons"))), (QStringList { "5x2", "4x2", "3x2" }));
    // The 5x2 layout has ten places and the category eleven entries, so it cannot be chosen.
    QVERIFY(!layoutItem(QStringLiteral("productLayoutButton0"))->isEnabled());
    QVERIFY(layoutItem(QStringLiteral("productLayoutButton2"))->property("checked").toBool());
    QVERIFY(!layoutItem(QStringLiteral("productLayoutButton1"))->property("checked").toBool());
    // Returns to the first page, so the picture shows a full one.
    QVERIFY(m_root->click(layoutItem(QStringLiteral("previousPage"))));
    QVERIFY(!m_pages->picture(QStringLiteral("editorproductlayout")).isEmpty());
    // Opening the layout and turning its pages must not count as a change.
    QVERIFY(!body()->property("modified").toBool());
}

void TestTechnicalDisplayLayout::drops_data()
{
    // The paged category's eleven products, six a page; order: the indexes of the products before the drop, -1
    // the offered product dropped, -2 an empty place.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("startPage");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("endPage");
    // The untouched list. Rows that expect it describe drops that do nothing, and drops() then
    // expects an unmodified page too.
    QList<int> const all = range(0, 10);
    // The dragged product ends at the index of the cell it is dropped on, in both directions. From
    // 0 to 2 the start of the list becomes 1, 2, 0; the next row moves 3 to 1 and gets 0, 3, 1, 2.
    QTest::newRow("displayed onto displayed") << "cell:0"
                                              << "cell:2" << 1 << (QList<int> { 1, 2, 0 } + range(3, 10)) << 1;
    QTest::newRow("displayed backwards") << "cell:3"
                                         << "cell:1" << 1 << (QList<int> { 0, 3, 1, 2 } + range(4, 10)) << 1;
    // Dropping on the offered row takes the product out of the category, and those behind it move
    // up: index 1 is gone and ten remain.
    QTest::newRow("displayed onto the row") << "cell:1"
                                            << "row" << 1 << (QList<int> { 0 } + range(2, 10)) << 1;
    QTest::newRow("displayed onto nothing") << "cell:1"
                                            << "title" << 1 << all << 1;
    // An offer is inserted and replaces nothing. At cell 1 it takes index 1, the old product there
    // moves to 2, and the list grows to twelve.
    QTest::newRow("offered onto displayed") << "offer:*"
                                            << "cell:1" << 1 << (QList<int> { 0, -1 } + range(1, 10)) << 1;
    QTest::newRow("Empty Space onto displayed") << "offer:"
                                                << "cell:0" << 1 << (QList<int> { -2 } + all) << 1;
    // Cell 5 of the second page stands for index 11, one past the last entry, so the offer goes to
    // the end of the list.
    QTest::newRow("offered onto a free place") << "offer:*"
                                               << "cell:5" << 2 << (all + QList<int> { -1 }) << 2;
    // The product takes the first place of the next page. Taken from index 0, it lands on index 6
    // after 1 to 6 have moved up, and the view turns to page 2.
    QTest::newRow("displayed onto next") << "cell:0"
                                         << "next" << 1 << (range(1, 6) + QList<int> { 0 } + range(7, 10)) << 2;
    // The opposite case takes the last place of the page before. Cell 0 of page 2 is index 6; it
    // lands on index 5, the old 5 moves to 6, and page 1 is shown.
    QTest::newRow("displayed onto previous")
        << "cell:0"
        << "previous" << 2 << (range(0, 4) + QList<int> { 6, 5 } + range(7, 10)) << 1;
    // An offer follows the same rule as a displayed product: the first place of page 2 is index 6,
    // so 0 to 5 stay and the rest move back by one.
    QTest::newRow("offered onto next") << "offer:*"
                                       << "next" << 1 << (range(0, 5) + QList<int> { -1 } + range(6, 10)) << 2;
    QTest::newRow("Empty Space onto previous")
        << "offer:"
        << "previous" << 2 << (range(0, 4) + QList<int> { -2 } + range(5, 10)) << 1;
    QTest::newRow("offered onto the row") << "offer:*"
                                          << "row" << 1 << all << 1;
    // The arrows take no drop where there is no page to go to.
    QTest::newRow("displayed onto next on the last page") << "cell:0"
                                                          << "next" << 2 << all << 2;
    QTest::newRow("displayed onto previous on the first page") << "cell:0"
                                                               << "previous" << 1 << all << 1;
}

// Every direction of the drag: the editor's list after the drop, the page shown, the modified page.
void TestTechnicalDisplayLayout::drops()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, startPage);
    QFETCH(QList<int>, order);
    QFETCH(int, endPage);
    QVERIFY(openLayout(HotDrinks));
    QObject *paged = pagedModel();
    QVERIFY(paged);
    // The table's indexes and end pages hold for two pages of six; with another grid they would
    // mean other products.
    QCOMPARE(paged->property("pagesCount").toInt(), 2);
    if (startPage == 2)
        QVERIFY(m_root->click(layoutItem(QStringLiteral("nextPage"))));
    QCOMPARE(paged->property("page").toInt(), startPage);
    // Taken from the whole list, so the table's indexes mean the same on both start pages.
    QStringList const before = productNames();
    QString offered;
    // The star stands for the group's offered beverage, which the table leaves open. The name is
    // kept, so the offers can be checked after the drop.
    if (from == QLatin1String("offer:*")) {
        offered = CategoryPagesGroup::offeredBeverage();
        from = QStringLiteral("offer:") + offered;
    }
    drag(from, to);
    QStringList expected;
    // Turns the table's numbers into names. The order { 0, -1, 1 } becomes the first product, the
    // offered one and the second; -2 becomes an empty name, as productNames() gives for an empty
    // place.
    for (int index : order)
        expected.append(index >= 0 ? before.at(index) : (index == -1 ? offered : QString()));
    QCOMPARE(productNames(), expected);
    QCOMPARE(paged->property("page").toInt(), endPage);
    // The number of pages is read from the model, so the check compares the counter with the model
    // and not with a fixed text.
    QCOMPARE(layoutItem(QStringLiteral("pageCounter"))->property("text").toString(),
        QStringLiteral("%1 / %2").arg(endPage).arg(paged->property("pagesCount").toInt()));
    QCOMPARE(layoutView()->property("dragging").toBool(), false);
    QCOMPARE(body()->property("modified").toBool(), expected != before);
    // A product that was placed leaves the offers, and one whose drop did nothing stays there.
    // "Empty Space" has no name and is left out of this check.
    if (!offered.isEmpty())
        QCOMPARE(offeredNames().contains(offered), expected == before);
    // No limit on a beverage category.
    QVERIFY(!m_pages->toast().startsWith(QLatin1String("Products limit exceeded")));
}

// Under the drag threshold a press picks nothing up; past it the picked product follows the finger, its cell
// fades, the displayed cell under the finger shrinks and the paging arrow that can take it pulses.
void TestTechnicalDisplayLayout::dragFeedback()
{
    QVERIFY(openLayout(HotDrinks));
    QStringList const before = productNames();
    QQuickItem *source = layoutItem(QStringLiteral("displayedCell0"));
    QQuickItem *target = layoutItem(QStringLiteral("displayedCell3"));
    QQuickItem *dragged = layoutItem(QStringLiteral("draggedProduct"));
    QPointF const start = m_root->windowPoint(source);
    m_root->pressAt(start);
    // Twelve pixels each way, which has to stay below the distance that starts a drag.
    m_root->dragTo(start, start + QPointF(12, 12));
    QVERIFY(!layoutView()->property("dragging").toBool());
    m_root->releaseAt(start + QPointF(12, 12));
    QVERIFY(!dragged->isVisible());
    QCOMPARE(productNames(), before);

    m_root->pressAt(start);
    QPointF const end = m_root->windowPoint(target);
    // The button stays down after this move, because what follows can be seen only while the drag
    // lasts.
    m_root->dragTo(start, end);
    QVERIFY(layoutView()->property("dragging").toBool());
    QVERIFY(dragged->isVisible());
    QVERIFY(TechnicalPagesHost::visibleTexts(dragged).contains(before.at(0)));
    // The scale is awaited, as the cell may need some time to reach its final size.
    QTRY_COMPARE_WITH_TIMEOUT(target->scale(), 0.8, Timeout);
    // The source cell is marked by fading its frame and not by shrinking, so its scale has to stay
    // the same.
    QCOMPARE(source->scale(), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(
        RootWindowFixture::itemIn(source, QStringLiteral("displayCellFrame"))->opacity(), 0.2, Timeout);
    // The next page can take it, the previous cannot.
    QTRY_VERIFY_WITH_TIMEOUT(layoutItem(QStringLiteral("nextPage"))->opacity() < 0.9, Timeout);
    QCOMPARE(layoutItem(QStringLiteral("previousPage"))->opacity(), 1.0);
    // The drop comes after the checks on the feedback; from here on each effect has to be undone.
    m_root->releaseAt(end);
    QVERIFY(!dragged->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(target->scale(), 1.0, Timeout);
    // The pulse stops with the drop.
    QCOMPARE(layoutItem(QStringLiteral("nextPage"))->opacity(), 1.0);
    // Cell 0 dropped on cell 3 ends at index 3, by the same rule as in drops().
    QCOMPARE(productNames().value(3), before.at(0));
}

// A drop beyond the best-seller category's limit toasts the limit; its save is refused with the same toast and
// stores nothing.
void TestTechnicalDisplayLayout::productLimit()
{
    // Read before any change, to prove later that the refused save left the file as it was.
    QString const stored = m_pages->stored(storedProductsQuery(categoryIs(TopSellers)));
    QVERIFY(openLayout(TopSellers));
    QString const limit = QStringLiteral("Products limit exceeded. You can display up to %1 products in current "
                                         "configuration.")
                              .arg(CategoryPagesGroup::bestSellerLimit());
    // Moves within the category are no drop from the row.
    drag(QStringLiteral("cell:0"), QStringLiteral("cell:1"));
    QVERIFY(m_pages->toast() != limit);
    drag(QStringLiteral("offer:") + CategoryPagesGroup::offeredBeverage(), QStringLiteral("cell:0"));
    // One over the limit after a single insertion, so the category starts exactly at its limit and
    // the earlier move inside it did not change the count.
    QCOMPARE(editor()->productsForCategory()->count(), CategoryPagesGroup::bestSellerLimit() + 1);
    QCOMPARE(m_pages->toast(), limit);
    // The refusal comes again with the save.
    m_root->guiManager()->displayToast(QStringLiteral("-"));
    TechnicalPagesHost::save(body());
    QCOMPARE(m_pages->toast(), limit);
    // A refused save must keep the layout open and the page modified, so the user can take a
    // product out and save again.
    QVERIFY(RootWindowFixture::isShown(layoutView()));
    QVERIFY(body()->property("modified").toBool());
    QCOMPARE(m_pages->stored(storedProductsQuery(categoryIs(TopSellers))), stored);
    // Back within the limit, the save goes through.
    drag(QStringLiteral("cell:0"), QStringLiteral("row"));
    TechnicalPagesHost::save(body());
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(categoriesItem()), Timeout);
}

// The layout buttons set the category's grid; above ten products the first one is disabled and a five-row grid
// goes to the second layout; at ten it is offered again.
void TestTechnicalDisplayLayout::layoutButtons()
{
    QVERIFY(openLayout(HotDrinks));
    Category *category = categoryNamed(HotDrinks);
    QVERIFY(!layoutItem(QStringLiteral("productLayoutButton0"))->isEnabled());
    QCOMPARE(category->rows(), 3);
    // Set through the editor, because the button for this grid is disabled with eleven products.
    // It is the starting point needed to see the five rows being given up.
    editor()->setBeveragesLayout(5, 2);
    QCOMPARE(pagedModel()->property("itemsPerPage").toInt(), 10);
    // A twelfth product: the five rows go.
    drag(QStringLiteral("offer:"), QStringLiteral("cell:0"));
    // An "Empty Space" counts as a product here: eleven entries become twelve, and the grid goes
    // from 5x2 to 4x2 without a click.
    QCOMPARE(editor()->productsForCategory()->count(), 12);
    QCOMPARE(category->rows(), 4);
    QCOMPARE(category->columns(), 2);
    QVERIFY(layoutItem(QStringLiteral("productLayoutButton1"))->property("checked").toBool());
    QVERIFY(!layoutItem(QStringLiteral("productLayoutButton0"))->isEnabled());
    // Down to eleven, which is still above ten, so the first layout stays disabled.
    drag(QStringLiteral("cell:0"), QStringLiteral("row"));
    QVERIFY(!layoutItem(QStringLiteral("productLayoutButton0"))->isEnabled());
    // Ten: offered again, and the grid stays until a button is clicked.
    drag(QStringLiteral("cell:0"), QStringLiteral("row"));
    // Ten is the first count at which the five rows are allowed again, because 5x2 has exactly ten
    // places.
    QCOMPARE(editor()->productsForCategory()->count(), 10);
    QVERIFY(layoutItem(QStringLiteral("productLayoutButton0"))->isEnabled());
    QCOMPARE(category->rows(), 4);
    QVERIFY(m_root->click(layoutItem(QStringLiteral("productLayoutButton0"))));
    QCOMPARE(category->rows(), 5);
    QCOMPARE(pagedModel()->property("itemsPerPage").toInt(), 10);
    // Ten products in ten places make one page, and the counter hides because there is nothing to
    // turn. With 3x2 below, the same ten need two pages.
    QCOMPARE(pagedModel()->property("pagesCount").toInt(), 1);
    QVERIFY(!layoutItem(QStringLiteral("pageCounter"))->isVisible());
    QVERIFY(m_root->click(layoutItem(QStringLiteral("productLayoutButton2"))));
    QCOMPARE(category->rows(), 3);
    QCOMPARE(pagedModel()->property("pagesCount").toInt(), 2);
}

// On Tamber each cell shows the product's position in the whole category, and no layout rule applies.
void TestTechnicalDisplayLayout::tamberPositions()
{
    QQmlContext *context = qmlEngine(m_root->window())->rootContext();
    context->setContextProperty(QStringLiteral("isModelTamber"), true);
    // Sets the flag back however the test ends, since a failed check returns early. The window is
    // shared, so the flag would otherwise change the tests that follow.
    auto restore = qScopeGuard([context] { context->setContextProperty(QStringLiteral("isModelTamber"), false); });
    QVERIFY(!item(QStringLiteral("enableCategoriesRow"))->isVisible());
    QVERIFY(!item(QStringLiteral("categoriesLayoutButtons"))->isVisible());
    QVERIFY(openLayout(HotDrinks));
    // The category has eleven products, for which this button is disabled on the other model; here
    // the count plays no part.
    QVERIFY(layoutItem(QStringLiteral("productLayoutButton0"))->isEnabled());
    QVERIFY(m_root->click(layoutItem(QStringLiteral("nextPage"))));
    QVERIFY(m_root->waitForFrame());
    QQuickItem *position
        = layoutItem(QStringLiteral("displayedCell1"))->findChild<QQuickItem *>(QStringLiteral("displayCellPosition"));
    QVERIFY(position);
    QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(position), Timeout);
    // Cell 1 of the second page is index 7 after the six of the first page, and positions count
    // from 1, which gives 8.
    QCOMPARE(position->property("text").toString(), QStringLiteral("8"));
    // No position on the free places.
    QQuickItem *free
        = layoutItem(QStringLiteral("displayedCell5"))->findChild<QQuickItem *>(QStringLiteral("displayCellPosition"));
    QVERIFY(!free->isVisible());
}

void TestTechnicalDisplayLayout::layoutSaveDiscardBack_data()
{
    // The action is the name of the page function to call, stored says whether the edited order
    // should be in the file afterwards, and refused puts a failing save before it.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("save") << "save" << true << false;
    QTest::newRow("refused store, then saved") << "save" << true << true;
    QTest::newRow("discard") << "discard" << false << false;
    QTest::newRow("go back") << "goBack" << false << false;
}

// Save stores the category's products and goes back to the categories; Discard and Go Back go back with the
// stored products. A store the file refuses keeps the layout as edited, for the next save.
void TestTechnicalDisplayLayout::layoutSaveDiscardBack()
{
    QFETCH(QString, action);
    QFETCH(bool, stored);
    QFETCH(bool, refused);
    QString const storedBefore = m_pages->stored(storedProductsQuery(categoryIs(HotDrinks)));
    QVERIFY(openLayout(HotDrinks));
    QStringList const before = productNames();
    drag(QStringLiteral("cell:0"), QStringLiteral("cell:1"));
    QStringList const after = productNames();
    // Dropping the first product on the second swaps the two, so the order differs from the stored
    // one and the outcomes can be told apart.
    QCOMPARE(after.mid(0, 2), (QStringList { before.at(1), before.at(0) }));
    QVERIFY(body()->property("modified").toBool());
    if (refused) {
        QVERIFY(m_pages->refuseWrites(QStringLiteral("Configuration")));
        // The guard belongs to this block and not to the whole test: writing has to be allowed
        // again before the second save below.
        auto allow = qScopeGuard([this] { m_pages->refuseWrites(QStringLiteral("Configuration"), false); });
        QVERIFY(QMetaObject::invokeMethod(body(), "save"));
        QCOMPARE(m_pages->toast(), QStringLiteral("Save failed"));
        // Lets pending events run first, so a return to the categories that was only delayed would
        // show in the next check.
        m_root->processEvents();
        QVERIFY(RootWindowFixture::isShown(layoutView()));
        QVERIFY(body()->property("modified").toBool());
        QCOMPARE(productNames(), after);
        QCOMPARE(m_pages->stored(storedProductsQuery(categoryIs(HotDrinks))), storedBefore);
    }
    // In the refused row this is the second try, made with the edits the failed save left in
    // place.
    QVERIFY(QMetaObject::invokeMethod(body(), action.toLatin1().constData()));
    QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(categoriesItem()), Timeout);
    QVERIFY(!layoutView()->isVisible());
    QCOMPARE(page()->property("contextTitle").toString(), QString());
    QVERIFY(!page()->property("isGoBackVisible").toBool());
    QVERIFY(!body()->property("modified").toBool());
    if (action == QLatin1String("save"))
        QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    // A save reloads the categories.
    QVERIFY(editor()->selectBeverageCategory(categoryNamed(HotDrinks)));
    // The category is selected again before this, so the list comes from the editor's present
    // categories and not from the one edited above.
    QCOMPARE(productNames(), stored ? after : before);
    // Joined with commas like the result of the query. An empty place is -1 on both sides, so it
    // needs no special case.
    QStringList ids;
    ListModel *model = editor()->productsForCategory();
    for (int row = 0; row < model->count(); ++row)
        ids.append(QString::number(qobject_cast<Product *>(model->get(row))->dbId()));
    QCOMPARE(m_pages->stored(storedProductsQuery(categoryIs(HotDrinks))), stored ? ids.join(',') : storedBefore);
}

// The categories switch: clicking it disables the rest of the page until Discard, or Save, which stores the flag
// and shows the default category's product layout, without Go Back.
void TestTechnicalDisplayLayout::categoriesSwitch()
{
    QQuickItem *row = item(QStringLiteral("enableCategoriesRow"));
    QVERIFY(RootWindowFixture::isShown(row));
    QCOMPARE(row->property("label").toString(), QStringLiteral("Enable categories management"));
    QCOMPARE(row->property("checked").toBool(), true);
    QQuickItem *box = RootWindowFixture::itemIn(row, QStringLiteral("rowCheckBox"));
    QVERIFY(m_root->click(box));
    QCOMPARE(editor()->categoriesEnabled(), false);
    QVERIFY(body()->property("modified").toBool());
    // The container around the view is disabled as a whole, which is why the parent is checked and
    // not a single row.
    QVERIFY(!categoriesItem()->parentItem()->isEnabled());

    QVERIFY(QMetaObject::invokeMethod(body(), "discard"));
    QCOMPARE(editor()->categoriesEnabled(), true);
    QCOMPARE(row->property("checked").toBool(), true);
    QVERIFY(categoriesItem()->parentItem()->isEnabled());
    QVERIFY(RootWindowFixture::isShown(categoriesItem()));
    QVERIFY(!body()->property("modified").toBool());

    // Discard has put the switch back on, so the same click turns it off once more, this time to
    // be saved.
    QVERIFY(m_root->click(box));
    TechnicalPagesHost::save(body());
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    // SQLite gives a stored JSON false back as 0.
    QCOMPARE(m_pages->stored(displayQuery(QStringLiteral("json_extract(categories_displayed, '$.enabled')"))),
        QStringLiteral("0"));
    QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(layoutView()), Timeout);
    // With the switch off there is no list to choose from, so the editor has to select the default
    // category by itself.
    QCOMPARE(editor()->selectedCategory(), editor()->defaultBeverageCategory());
    QCOMPARE(productNames(), CategoryPagesGroup::defaultCategoryProducts());
    QVERIFY(!page()->property("isGoBackVisible").toBool());
    // The part that was disabled while the change was unsaved can be used again after the save,
    // although the switch stays off.
    QVERIFY(categoriesItem()->parentItem()->isEnabled());
    QCOMPARE(row->property("checked").toBool(), false);
    QVERIFY(!body()->property("modified").toBool());

    // A drop is a change; its save stays on the layout and stores the default category's products.
    drag(QStringLiteral("offer:"), QStringLiteral("cell:0"));
    QVERIFY(body()->property("modified").toBool());
    TechnicalPagesHost::save(body());
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QVERIFY(RootWindowFixture::isShown(layoutView()));
    QVERIFY(!body()->property("modified").toBool());
    // The default category is found by its negative id instead of a title. section() takes the
    // first id of the list, and -1 is the empty place just dropped on cell 0.
    QCOMPARE(
        m_pages->stored(storedProductsQuery(QStringLiteral("json_extract(c.value, '$.id') < 0"))).section(',', 0, 0),
        QStringLiteral("-1"));
}

void TestTechnicalDisplayLayout::selectionModes_data()
{
    // Neither mode shows the switch; the grid's buttons tell the two apart.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("switchShown");
    QTest::addColumn<bool>("gridShown");
    QTest::newRow("DirectOnly") << int(DirectSelectionSettings::DirectOnly) << false << false;
    QTest::newRow("Mixed") << int(DirectSelectionSettings::Mixed) << false << true;
}

// Outside the categories-only mode the switch hides; in the direct-only mode the grid's buttons too; the
// direct-selection category has no arrows, and in the mixed mode of this model no product layout buttons.
void TestTechnicalDisplayLayout::selectionModes()
{
    QFETCH(int, mode);
    QFETCH(bool, switchShown);
    QFETCH(bool, gridShown);
    DirectSelectionSettings *settings
        = m_root->environment()->configuration()->generalSettings()->directSelectionSettings();
    settings->setSelectionModeSetup(DirectSelectionSettings::SelectionModeSetup(mode));
    // Puts the shared setting back to the mode the other tests run in, also when a check below
    // returns early.
    auto restore = qScopeGuard([settings] { settings->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly); });
    // init() opened the page before the mode was changed, so it is opened again to be built for
    // the new one.
    QVERIFY(open());
    QCOMPARE(RootWindowFixture::isShown(item(QStringLiteral("enableCategoriesRow"))), switchShown);
    QCOMPARE(RootWindowFixture::isShown(item(QStringLiteral("categoriesLayoutButtons"))), gridShown);
    Category *direct = editor()->directSelectionCategory();
    QVERIFY(direct);
    // The direct-selection category has to be displayed, because its row is looked up on the page
    // next.
    QVERIFY(direct->isDisplayed());
    QQuickItem *row = categoryRow(direct->translatedName());
    QVERIFY(row);
    // The arrows have to exist and be hidden; the test asks for their visibility and not for their
    // absence.
    QVERIFY(!RootWindowFixture::itemIn(row, QStringLiteral("categoryUp"))->isVisible());
    QVERIFY(!RootWindowFixture::itemIn(row, QStringLiteral("categoryDown"))->isVisible());
    QVERIFY(openLayout(direct->translatedName()));
    bool const familyModel = qmlEngine(m_root->window())->rootContext()->contextProperty("isModelNewFenzo").toBool()
        || qmlEngine(m_root->window())->rootContext()->contextProperty("isModelVeltaMiravel").toBool();
    // The last check depends on the model, so this makes sure that the pages run as one of the two
    // it holds for.
    QVERIFY(familyModel);
    // In the direct-only mode the product layout buttons are shown, in the mixed mode they are
    // not.
    QCOMPARE(RootWindowFixture::isShown(layoutItem(QStringLiteral("productLayoutButtons"))),
        mode != DirectSelectionSettings::Mixed);
}

// Provides the program's entry point. The moc file comes after it because the Q_OBJECT class is
// defined in this source file and has to be complete before its meta-object code.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalDisplayLayout)
#include "tst_technicaldisplaylayout.moc"
