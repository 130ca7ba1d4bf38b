/*
 * Exercises a menu tree and compares the outcome with expected index, title and log-line lists.
 * Apart from the root test, which builds a bare tree, each test loads menu.qml into its own
 * fixture, so the selection, the loaded pages and the search text start fresh for every test and
 * data row. The helpers turn entry and page lists into strings, so a failed comparison names
 * entries and not pointers. Tests that compare logged errors from the fixture first empty them
 * with takeErrors(), then act, then compare. The indexes and titles expected from the fixture rest
 * on menu.qml and change with it.
 */
#include "MenuQmlFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "System.h"
#include "menu/MenuPage.h"
#include "menu/MenuTree.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QString dataFile(char const *name) { return QStringLiteral(ZT_TEST_DATA_DIR "/") + QLatin1String(name); }

QStringList indexesOf(QList<MenuItem *> const &items)
{
    QStringList indexes;
    for (MenuItem *item : items)
        indexes.append(item ? item->hierarchyIndex() : QStringLiteral("null"));
    return indexes;
}

// Destroyed pages leave a null in the loaded pages, which shows up here as "null";
// pageDestroyedWhileListed() counts on that.
QStringList titlesOf(QList<MenuPage *> const &pages)
{
    QStringList titles;
    for (MenuPage *page : pages)
        titles.append(page ? page->title() : QStringLiteral("null"));
    return titles;
}

// The entries of the menu with a button, and those drawn in the current menu.
QStringList buttons(MenuTree const *tree)
{
    QStringList indexes;
    for (MenuItem *item : tree->menuList()) {
        if (item->isVisibleInMenu())
            indexes.append(item->hierarchyIndex());
    }
    return indexes;
}

QStringList indented(MenuTree const *tree)
{
    QStringList indexes;
    for (MenuItem *item : tree->menuList()) {
        if (item->isInCurrentMenu())
            indexes.append(item->hierarchyIndex());
    }
    return indexes;
}

// One line per entry, one tab per dot in the index, hidden entries such as 3.3 included. The
// indexes are no running count, as 2.7 follows 2.1. The last line ends with a newline too, so two
// dumps in one file read as this text twice.
QString const s_dump = QStringLiteral("0 Information\n"
                                      "1 Réglages\n"
                                      "\t1.1 Général\n"
                                      "\t1.2 Boissons\n"
                                      "\t\t1.2.1 Prix\n"
                                      "\t\t1.2.2 Tailles\n"
                                      "\t1.3 Sans action\n"
                                      "2 Paiement\n"
                                      "\t2.1 MDB\n"
                                      "\t\t2.1.1 Pièces\n"
                                      "\t\t2.1.2 Billets\n"
                                      "\t2.7 Exécutif\n"
                                      "\t2.8 Prix global\n"
                                      "3 Système\n"
                                      "\t3.1 Journal\n"
                                      "\t3.2 Export du menu\n"
                                      "\t3.3 Développement\n"
                                      "\t\t3.3.1 Variables\n");

} // namespace

// The menu tree over a QML menu definition: the flat list, lookups, navigation with the loaded pages, the
// buttons of the navigation and search views, and the dump.
class TestMenuTree : public QObject
{
    Q_OBJECT

private slots:
    void menuRoot();
    void flatList();
    void lookups_data();
    void lookups();
    void loadedPages();
    void loadedPagesLimitLowered();
    void pageDestroyedWhileListed();
    void missingIndexAndUnknownAction();
    void navigationButtons_data();
    void navigationButtons();
    void searchButtons_data();
    void searchButtons();
    void sameSearchTextTwice();
    void hidingTheTree();
    void dumpText();
    void dumpFile_data();
    void dumpFile();
    void dumpRefused();
    void twoDumpsWithinOneSecond();
};

void TestMenuTree::menuRoot()
{
    LogLineCatcher log;
    MenuTree tree;
    QVERIFY(tree.isVisible());
    QVERIFY(tree.isRoot());
    QSignalSpy changed(&tree, &MenuTree::menuRootChanged);
    // Resetting a root that is already null still sends menuRootChanged: the count of 2 further
    // down includes this call and the refused one.
    tree.setMenuRoot(nullptr);
    QVERIFY(!tree.menuRoot());
    QVERIFY(anyContains(
        trimmedMessages(log, LogLevel::Debug), QStringLiteral("void MenuTree::setMenuRoot(QObject*) Menu root reset")));

    QObject plain;
    tree.setMenuRoot(&plain);
    QVERIFY(!tree.menuRoot());
    QCOMPARE(trimmedMessages(log, LogLevel::Error),
        QStringList { QStringLiteral("void MenuTree::setMenuRoot(QObject*) Menu root it not a QtQuick item") });
    QCOMPARE(changed.count(), 2);

    // A valid root: its entries become the top-level entries, the rest of its items are ignored.
    QQuickItem root;
    // The tree and the root are declared before the entries, so the entries are destroyed first;
    // setParentItem() does not hand over ownership.
    MenuItem first;
    QQuickItem other;
    MenuItem second;
    first.setAction(MenuItem::ActionRoot);
    second.setAction(MenuItem::ActionSystem);
    first.setParentItem(&root);
    other.setParentItem(&root);
    second.setParentItem(&root);
    QSignalSpy menuChanged(&tree, &MenuTree::menuChanged);
    tree.setMenuRoot(&root);
    QCOMPARE(tree.menuRoot(), &root);
    QCOMPARE(changed.count(), 3);
    QCOMPARE(tree.menuChildren(), (QList<MenuItem *> { &first, &second }));
    QCOMPARE(tree.menuList(), (QList<MenuItem *> { &first, &second }));
    // Two of the three items are entries, and menuChanged came once for each. The plain item
    // between them takes no number either, so second has index 2.
    QCOMPARE(menuChanged.count(), 2);
    QCOMPARE(second.hierarchyIndex(), QStringLiteral("2"));

    // Entries registered from an earlier root stay.
    tree.setMenuRoot(nullptr);
    QCOMPARE(tree.menuList().count(), 2);
}

void TestMenuTree::flatList()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    // Pre-order: a node comes right before its own entries, so 1.2 is followed by 1.2.1 and 1.2.2
    // before 1.3.
    QStringList const preOrder { "0", "1", "1.1", "1.2", "1.2.1", "1.2.2", "1.3", "2", "2.1", "2.1.1", "2.1.2", "2.7",
        "2.8", "3", "3.1", "3.2", "3.3", "3.3.1" };
    QCOMPARE(indexesOf(tree->menuList()), preOrder);
    QQmlListReference list(tree, "menu");
    QCOMPARE(list.count(), preOrder.count());
    QCOMPARE(list.at(4), menu.object(QStringLiteral("prices")));

    // A top-level entry parented into the tree rebuilds the list.
    QSignalSpy menuChanged(tree, &MenuTree::menuChanged);
    // The test keeps ownership: setParentItem() sets only the visual parent, so reset() below
    // destroys the entry.
    auto added = std::make_unique<MenuPage>();
    added->setAction(MenuItem::ActionLicensesMenu);
    added->setParentItem(tree);
    QCOMPARE(menuChanged.count(), 1);
    QCOMPARE(added->hierarchyIndex(), QStringLiteral("4"));
    QCOMPARE(indexesOf(tree->menuList()), preOrder + QStringList { "4" });

    // A change deeper down does not rebuild it, but lookups see the new entry.
    auto deep = std::make_unique<MenuItem>();
    deep->setAction(MenuItem::ActionVacuumSettingsView);
    deep->setParentItem(menu.node(QStringLiteral("drinks")));
    // The flat list still has the 18 entries of menu.qml plus the top-level one, 19 in all. The
    // lookup finds the deep entry anyway, so it cannot rest on this list; code that walks
    // menuList() can miss such an entry.
    QCOMPARE(menuChanged.count(), 1);
    QCOMPARE(tree->menuList().count(), preOrder.count() + 1);
    QCOMPARE(tree->itemFromAction(MenuItem::ActionVacuumSettingsView), deep.get());
    QCOMPARE(tree->hierarchyFromAction(MenuItem::ActionVacuumSettingsView), QStringLiteral("1.2.3"));

    // Destroyed entries leave the lists.
    deep.reset();
    added.reset();
    QCOMPARE(indexesOf(tree->menuList()), preOrder);
    QCOMPARE(menu.node(QStringLiteral("drinks"))->menuChildren().count(), 2);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::lookups_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("found");
    QTest::newRow("information") << int(MenuItem::ActionRoot) << "info";
    QTest::newRow("node") << int(MenuItem::ActionPaymentSystem) << "payment";
    QTest::newRow("deep page") << int(MenuItem::ActionBeveragePrice) << "prices";
    QTest::newRow("under a fake node") << int(MenuItem::PaymentMdbBillsMenu) << "bills";
    QTest::newRow("hidden") << int(MenuItem::ActionEnvironmentVariable) << "variables";
    // Two entries have this action once lookups() has added its own; the first in pre-order, at
    // 1.3, must win.
    QTest::newRow("first of two undefined") << int(MenuItem::ActionUndefined) << "noAction";
    QTest::newRow("none") << int(MenuItem::ActionVacuumSettingsView) << "";
}

void TestMenuTree::lookups()
{
    QFETCH(int, action);
    QFETCH(QString, found);
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    // A second entry without an action, after the first in pre-order.
    MenuItem late;
    late.setParentItem(menu.node(QStringLiteral("system")));
    MenuItem *expected = found.isEmpty() ? nullptr : menu.item(found);
    // Without a match the index is empty, and looking up an empty index must give null again, so
    // the same three checks hold for the row without a hit.
    QString const index = expected ? expected->hierarchyIndex() : QString();
    QCOMPARE(tree->itemFromAction(static_cast<MenuItem::Action>(action)), expected);
    QCOMPARE(tree->hierarchyFromAction(action), index);
    QCOMPARE(tree->itemFromHierarchy(index), expected);
    // The nodes are searched in the order given, not in that of the menu: system comes first, so
    // ActionUndefined finds late below it before the entry at 1.3. Actions outside both branches,
    // such as the one at 0, give an empty index.
    QVector<MenuItem *> const nodes { menu.item(QStringLiteral("system")), menu.item(QStringLiteral("settings")) };
    MenuItem *inNodes = tree->itemFromAction(static_cast<MenuItem::Action>(action), nodes);
    QCOMPARE(tree->hierarchyFromAction(static_cast<MenuItem::Action>(action), nodes),
        inNodes ? inNodes->hierarchyIndex() : QString());
    if (inNodes)
        QCOMPARE(tree->itemFromHierarchy(inNodes->hierarchyIndex(), nodes), inNodes);
    if (action == MenuItem::ActionUndefined)
        QCOMPARE(inNodes, &late);
    late.setParentItem(nullptr);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::loadedPages()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    QCOMPARE(tree->maxPagesLoaded(), 4);
    QSignalSpy current(tree, &MenuTree::currentItemChanged);
    // Just as many pages as the limit allows; only pages take a place, so the node 1.2 on the way
    // to 1.2.1 does not count.
    for (char const *index : { "1.1", "1.2.1", "1.2.2", "2.7" })
        tree->goToWithHierarchy(QLatin1String(index));
    QCOMPARE(current.count(), 4);
    // Only the last page still waits for the event loop, as leaving a page runs its waiting action
    // at once.
    QTRY_VERIFY(menu.page(QStringLiteral("executive"))->pageLoaded());
    QCOMPARE(titlesOf(tree->loadedPages()), (QStringList { "Exécutif", "Tailles", "Prix", "Général" }));

    // The fifth page unloads the oldest.
    menu.log.lines.clear();
    tree->goToWithHierarchy(QStringLiteral("2.8"));
    QCOMPARE(titlesOf(tree->loadedPages()), (QStringList { "Prix global", "Exécutif", "Tailles", "Prix" }));
    QVERIFY(trimmedMessages(menu.log, LogLevel::Debug)
                .contains(QStringLiteral("void MenuTree::goToWithHierarchy(const QString&) Unload page \"Général\"")));
    QVERIFY(!menu.page(QStringLiteral("general"))->keepPageLoaded());
    QVERIFY(!menu.page(QStringLiteral("general"))->pageLoaded());

    // Visited again while listed: moved to the front, not created again.
    MenuPage *sizes = menu.page(QStringLiteral("sizes"));
    tree->goToWithHierarchy(QStringLiteral("1.2.2"));
    // Tailles moves from third place to the front and the others keep their order; no page is
    // dropped, since no new one came in.
    QCOMPARE(titlesOf(tree->loadedPages()), (QStringList { "Tailles", "Prix global", "Exécutif", "Prix" }));
    QCOMPARE(sizes->property("contentCreations").toInt(), 1);
    QCOMPARE(tree->currentPage(), sizes);
    QCOMPARE(tree->property("currentPage").value<QObject *>(), sizes);

    // A node is no page.
    tree->goToWithHierarchy(QStringLiteral("2"));
    QCOMPARE(tree->currentItem(), menu.item(QStringLiteral("payment")));
    QVERIFY(!tree->currentPage());
    QCOMPARE(tree->loadedPages().count(), 4);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::loadedPagesLimitLowered()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    for (char const *index : { "1.1", "1.2.1", "1.2.2", "2.7" })
        tree->goToWithHierarchy(QLatin1String(index));
    QSignalSpy limit(tree, &MenuTree::maxPagesLoadedChanged);
    tree->setMaxPagesLoaded(2);
    // The repeated value sends no second signal, and lowering the limit drops nothing by itself.
    tree->setMaxPagesLoaded(2);
    QCOMPARE(limit.count(), 1);
    QCOMPARE(tree->loadedPages().count(), 4);

    // One page out, one page in per visit.
    tree->goToWithHierarchy(QStringLiteral("2.8"));
    // Four pages are loaded under a limit of 2. The visit drops Général and adds Prix global, so
    // the count stays at 4; it does not shrink towards the limit.
    QCOMPARE(titlesOf(tree->loadedPages()), (QStringList { "Prix global", "Exécutif", "Tailles", "Prix" }));
    tree->goToWithHierarchy(QStringLiteral("3.1"));
    QCOMPARE(titlesOf(tree->loadedPages()), (QStringList { "Journal", "Prix global", "Exécutif", "Tailles" }));

    // With 1, every visit to another page unloads the previous one.
    MenuQmlFixture single(dataFile("menu.qml"));
    MenuTree *recipe = single.tree();
    recipe->setMaxPagesLoaded(1);
    recipe->goToWithHierarchy(QStringLiteral("1.1"));
    recipe->goToWithHierarchy(QStringLiteral("1.2.1"));
    QCOMPARE(titlesOf(recipe->loadedPages()), QStringList { "Prix" });
    QVERIFY(!single.page(QStringLiteral("general"))->keepPageLoaded());
    // A visit to the page already listed must not push out that same page, though the list is
    // full.
    recipe->goToWithHierarchy(QStringLiteral("1.2.1"));
    QCOMPARE(titlesOf(recipe->loadedPages()), QStringList { "Prix" });
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::pageDestroyedWhileListed()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    for (char const *index : { "1.1", "1.2.1", "1.2.2", "2.7" })
        tree->goToWithHierarchy(QLatin1String(index));
    // Deletes the page behind the tree's back; its place in the list stays and holds null until
    // enough visits have pushed it out.
    delete menu.page(QStringLiteral("general"));
    QCOMPARE(titlesOf(tree->loadedPages()), (QStringList { "Exécutif", "Tailles", "Prix", "null" }));
    QVERIFY(!tree->menuList().isEmpty());
    QVERIFY(!menu.node(QStringLiteral("settings"))->menuItem(1));

    // Dropped without a line when it reaches the end.
    menu.log.lines.clear();
    tree->goToWithHierarchy(QStringLiteral("2.8"));
    // The empty place counts like a page: it is the oldest, so it makes room and the count stays
    // at 4.
    QCOMPARE(titlesOf(tree->loadedPages()), (QStringList { "Prix global", "Exécutif", "Tailles", "Prix" }));
    QVERIFY(!anyContains(trimmedMessages(menu.log, LogLevel::Debug), QStringLiteral("Unload page")));
    tree->updateVisualMenu();
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::missingIndexAndUnknownAction()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    tree->goToWithHierarchy(QStringLiteral("1.2.1"));
    menu.takeErrors();
    QSignalSpy current(tree, &MenuTree::currentItemChanged);
    tree->goToWithHierarchy(QStringLiteral("3.9"));
    QCOMPARE(menu.takeErrors(),
        (QStringList { QStringLiteral("MenuItem* MenuNode::menuItem(QList<int>) : Couldn't find menu index 9"),
            QStringLiteral("void MenuTree::goToWithHierarchy(const QString&) : Node item found with index \"3.9\"") }));
    QCOMPARE(current.count(), 0);
    // A failed lookup by index replaces the current index and empties the current entry, but sends
    // no currentItemChanged and leaves the earlier page selected. currentHierarchy() may therefore
    // hold an index no entry has.
    QCOMPARE(tree->currentHierarchy(), QStringLiteral("3.9"));
    QVERIFY(!tree->currentItem());
    QVERIFY(menu.item(QStringLiteral("prices"))->isSelected());

    // An action no entry has goes to the information page and leaves no current entry.
    tree->goToWithAction(MenuItem::ActionVacuumSettingsView);
    // Here the signal is sent and the selection moves: the information page takes over, and
    // settings, above the earlier page, is deselected with it.
    QCOMPARE(current.count(), 1);
    QCOMPARE(tree->currentHierarchy(), QString());
    QVERIFY(!tree->currentItem());
    QVERIFY(menu.item(QStringLiteral("info"))->isSelected());
    QVERIFY(!menu.item(QStringLiteral("settings"))->isSelected());

    tree->goToWithAction(MenuItem::ActionBeveragePrice);
    QCOMPARE(tree->currentItem(), menu.item(QStringLiteral("prices")));
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

// shown lists the entries with a button, current those drawn in the current menu. Entry 0 keeps
// its button in each row but is never part of the current menu. Visiting an entry below the top
// level shows the path down to it and the entries beside it: 1.2.1 gives 1 and 1.2 above it and
// 1.2.2 next to it, but not 1.1 or 2.
void TestMenuTree::navigationButtons_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("allVisible");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("current");
    QTest::newRow("information page") << "0" << false << QStringList { "0", "1", "2", "3" }
                                      << QStringList { "1", "2", "3" };
    QTest::newRow("deep page") << "1.2.1" << false << QStringList { "0", "1", "1.2", "1.2.1", "1.2.2" }
                               << QStringList { "1.2.1", "1.2.2" };
    // The entries of 2.1 appear together with their node although 2 is the target. An ordinary
    // node stays closed: in the 1.3 row, 1.2 has a button but 1.2.1 does not.
    QTest::newRow("node with a caption") << "2" << false
                                         << QStringList { "0", "2", "2.1", "2.1.1", "2.1.2", "2.7", "2.8" }
                                         << QStringList { "2.1", "2.1.1", "2.1.2", "2.7", "2.8" };
    // 3.3 is hidden, so neither it nor 3.3.1 gets a button; the last row shows both by the flag
    // alone, with the same target.
    QTest::newRow("hidden entries") << "3.1" << false << QStringList { "0", "3", "3.1", "3.2" }
                                    << QStringList { "3.1", "3.2" };
    QTest::newRow("entry without action")
        << "1.3" << false << QStringList { "0", "1", "1.1", "1.2", "1.3" } << QStringList { "1.1", "1.2", "1.3" };
    QStringList all { "0", "1", "1.1", "1.2", "1.2.1", "1.2.2", "1.3", "2", "2.1", "2.1.1", "2.1.2", "2.7", "2.8", "3",
        "3.1", "3.2", "3.3", "3.3.1" };
    QTest::newRow("every entry") << "3.1" << true << all << QStringList(all.mid(1));
}

void TestMenuTree::navigationButtons()
{
    QFETCH(QString, target);
    QFETCH(bool, allVisible);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, current);
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    tree->setIsAllItemVisible(allVisible);
    tree->goToWithHierarchy(target);
    QCOMPARE(buttons(tree), shown);
    QCOMPARE(indented(tree), current);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

// Text is matched anywhere in the index, the title or the subtitle, without regard to case. Only
// the entries that match are shown, not the nodes above them: prix gives 1.2.1 without 1 or 1.2.
void TestMenuTree::searchButtons_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("index, anywhere in it") << "1.2" << QStringList { "1.2", "1.2.1", "1.2.2", "2.1.2" };
    QTest::newRow("title, lower case") << "prix" << QStringList { "1.2.1", "2.8" };
    // Folding the case has to cover accented letters as well, É against é.
    QTest::newRow("title, capitals") << "GÉNÉRAL" << QStringList { "1.1" };
    QTest::newRow("subtitle") << "café" << QStringList { "1.2.1" };
    QTest::newRow("node subtitle") << "machine" << QStringList { "1" };
    QTest::newRow("hidden never shown") << "variables" << QStringList();
    // The text is in the indexes 3.3 and 3.3.1, but a hidden entry stays out of the results.
    QTest::newRow("hidden index") << "3.3" << QStringList();
}

void TestMenuTree::searchButtons()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    tree->goToWithHierarchy(QStringLiteral("1.2.1"));
    tree->setProperty("searchText", text);
    QCOMPARE(buttons(tree), shown);
    QCOMPARE(indented(tree), QStringList());

    // Emptied: back to the navigation view.
    tree->setSearchText(QString());
    QCOMPARE(buttons(tree), (QStringList { "0", "1", "1.2", "1.2.1", "1.2.2" }));
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::sameSearchTextTwice()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    MenuItem *prices = menu.item(QStringLiteral("prices"));
    QSignalSpy search(tree, &MenuTree::searchTextChanged);
    QSignalSpy button(prices, &MenuItem::visibleInMenuChanged);
    tree->setSearchText(QStringLiteral("prix"));
    tree->setSearchText(QStringLiteral("prix"));
    QCOMPARE(search.count(), 1);
    QCOMPARE(search.at(0).at(0).toString(), QStringLiteral("prix"));
    QCOMPARE(button.count(), 1);

    // updateSearch follows entries that changed meanwhile.
    menu.item(QStringLiteral("sizes"))->setTitle(QStringLiteral("Prix par taille"));
    // The new title matches prix, but the filter ran before the change and does not follow titles
    // on its own.
    QVERIFY(!menu.item(QStringLiteral("sizes"))->isVisibleInMenu());
    tree->updateSearch();
    QVERIFY(menu.item(QStringLiteral("sizes"))->isVisibleInMenu());
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::hidingTheTree()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    tree->goToWithHierarchy(QStringLiteral("1.2.1"));
    // The content has to be there before the hiding, or the later check could not show that it
    // survives.
    QTRY_VERIFY(menu.page(QStringLiteral("prices"))->pageLoaded());
    // Hiding takes the selection and the visibility from the entries only. The position in the
    // menu, the loaded page and its content stay as they were.
    QQmlProperty::write(tree, QStringLiteral("visible"), false);
    for (MenuItem *item : tree->menuList()) {
        QVERIFY(!item->isSelected());
        QVERIFY(!item->isVisible());
    }
    QCOMPARE(tree->currentHierarchy(), QStringLiteral("1.2.1"));
    QCOMPARE(tree->currentItem(), menu.item(QStringLiteral("prices")));
    QVERIFY(menu.page(QStringLiteral("prices"))->pageLoaded());
    QCOMPARE(tree->loadedPages().count(), 1);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::dumpText()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    QCOMPARE(menu.tree()->toString(), s_dump);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::dumpFile_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("txt") << "txt" << s_dump.toUtf8();
    QTest::newRow("csv") << "csv" << QByteArray();
}

void TestMenuTree::dumpFile()
{
    QFETCH(QString, extension);
    QFETCH(QByteArray, content);
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    QTemporaryDir folder;
    menu.takeErrors();
    // The file name carries the second of the dump. Taking the time on both sides allows for a
    // change of second during the call: a start at 10:00:00 and an end at 10:00:01 accept both
    // names.
    QDateTime const before = QDateTime::currentDateTime();
    QVERIFY(menu.tree()->toFile(folder.path(), extension));
    QDateTime const after = QDateTime::currentDateTime();
    QStringList const files = QDir(folder.path()).entryList(QDir::Files);
    QCOMPARE(files.count(), 1);
    // The fixed parts are quoted, since letters like z, t, m and s would otherwise be replaced by
    // parts of the date. The quote opened before the dot is closed after the extension, which
    // protects txt and csv too.
    QString const format = QStringLiteral("'zt_treeMenu'yyyy-MM-dd_hh_mm_ss'.") + extension + QLatin1Char('\'');
    QVERIFY2(
        files.first() == before.toString(format) || files.first() == after.toString(format), qPrintable(files.first()));
    QFile file(folder.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
    QVERIFY(menu.takeErrors().isEmpty());

    // The one-argument form writes into the home folder.
    QVERIFY(qEnvironmentVariableIsSet("HOME"));
    QDir home(QDir::homePath());
    QStringList const before2 = home.entryList({ QStringLiteral("zt_treeMenu*") }, QDir::Files);
    QVERIFY(menu.tree()->toFile(extension));
    QStringList const written = home.entryList({ QStringLiteral("zt_treeMenu*") }, QDir::Files);
    QVERIFY(!written.isEmpty());
    for (QString const &name : written)
        home.remove(name);
    Q_UNUSED(before2)
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::dumpRefused()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    QTemporaryDir folder;
    menu.takeErrors();
    // The extension must match exactly: capitals, an unknown type, an empty text and a leading dot
    // are each refused. takeErrors() empties the list in each round, so every round has just its
    // own line.
    for (char const *extension : { "TXT", "pdf", "", ".txt" }) {
        QVERIFY(!tree->toFile(folder.path(), QLatin1String(extension)));
        QCOMPARE(menu.takeErrors(),
            QStringList {
                QStringLiteral("bool MenuTree::toFile(const QString&, const QString&) : bad file extension") });
    }
    QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // A folder path that names a file cannot take the dump.
    QString const notAFolder = folder.filePath(QStringLiteral("plain"));
    QFile plain(notAFolder);
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(!tree->toFile(notAFolder, QStringLiteral("txt")));
    QStringList const errors = menu.takeErrors();
    QCOMPARE(errors.count(), 1);
    // Only the beginning is compared, because the rest of the name depends on the time.
    QVERIFY2(errors.first().startsWith(QStringLiteral("bool MenuTree::toFile(const QString&, const QString&) : error "
                                                      "creating file: \"")
                 + notAFolder + QStringLiteral("/zt_treeMenu")),
        qPrintable(errors.first()));

    // A dump that does not reach the disk is not a dump.
    System::setSyncHook([](QString const &) { return false; });
    // The hook makes the sync fail and is static to System, so it would outlive this test. It is
    // taken out before the result is checked, because a failing QVERIFY returns at once and would
    // leave it set for the tests that follow.
    bool const dumped = tree->toFile(folder.path(), QStringLiteral("txt"));
    System::setSyncHook({});
    QVERIFY(!dumped);
    QVERIFY2(menu.takeErrors()
                 .filter(QStringLiteral("MenuTree::toFile(const QString&, const QString&) : error "
                                        "syncing file:"))
                 .size()
            == 1,
        "sync refusal not reported");
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuTree::twoDumpsWithinOneSecond()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    // Retried when the two calls straddle a second.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A new folder for each attempt keeps files of an earlier try out of the count.
        QTemporaryDir folder;
        qint64 const before = QDateTime::currentSecsSinceEpoch();
        QVERIFY(menu.tree()->toFile(folder.path(), QStringLiteral("txt")));
        QVERIFY(menu.tree()->toFile(folder.path(), QStringLiteral("txt")));
        // If the second changed, the dumps may have gone into two files, which proves nothing
        // about sharing one, so the attempt is repeated.
        if (QDateTime::currentSecsSinceEpoch() != before)
            continue;
        QStringList const files = QDir(folder.path()).entryList(QDir::Files);
        // The name is only exact to the second, so both dumps go into the same file; the later one
        // is appended and does not replace the first.
        QCOMPARE(files.count(), 1);
        QFile file(folder.filePath(files.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), (s_dump + s_dump).toUtf8());
        return;
    }
    QFAIL("the two dumps never fell within one second");
}

ZT_GUI_TEST_MAIN(TestMenuTree)
#include "tst_menutree.moc"
