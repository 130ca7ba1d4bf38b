// The page header first: it compiles on its own.
#include "menu/MenuPage.h"

#include "MenuQmlFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "menu/MenuTree.h"

#include <QMetaProperty>
#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

QString dataFile(char const *name) { return QStringLiteral(ZT_TEST_DATA_DIR "/") + QLatin1String(name); }

// keepPageLoaded, loadPage and pageLoaded of a page.
QList<bool> contentState(MenuPage const *page)
{
    // Kept as one list so a single QCOMPARE checks the three flags together and names the first
    // index that differs.
    return { page->keepPageLoaded(), page->loadPage(), page->pageLoaded() };
}

// The stages follow one another from left to right: listing sets the first flag, the creation
// request the second, ready content the third. Dropping a page from the tree's list takes it from
// s_loaded straight back to s_unloaded.
QList<bool> const s_unloaded { false, false, false };
QList<bool> const s_listed { true, false, false };
QList<bool> const s_loading { true, true, false };
QList<bool> const s_loaded { true, true, true };

} // namespace

// Pages of the technician menu: their flags and lock, the lazy content the tree drives and the actions run
// from the event loop.
class TestMenuPage : public QObject
{
    Q_OBJECT

private slots:
    void flagSetters_data();
    void flagSetters();
    void pageLock();
    void contentStatesDrivenByTheTree();
    void keepPageLoaded();
    void selection_data();
    void selection();
    void deselectionWithinTheDelay();
    void overlappingDelayedActions();
    void forbiddenNavigation();
};

// Each row holds a property name and its value on a freshly built page; three of the nine start
// out true. The names are looked up at run time, so renaming a property in MenuPage breaks the
// row, not the build.
void TestMenuPage::flagSetters_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("initial");
    QTest::newRow("waitMessageEnabled") << QByteArray("waitMessageEnabled") << false;
    QTest::newRow("pageModified") << QByteArray("pageModified") << false;
    QTest::newRow("saveDiscardVisible") << QByteArray("saveDiscardVisible") << true;
    QTest::newRow("pageLoaded") << QByteArray("pageLoaded") << false;
    QTest::newRow("isSaveAsVisible") << QByteArray("isSaveAsVisible") << false;
    QTest::newRow("isGoBackVisible") << QByteArray("isGoBackVisible") << false;
    QTest::newRow("isGoBackEnabled") << QByteArray("isGoBackEnabled") << true;
    QTest::newRow("isSaveEnabled") << QByteArray("isSaveEnabled") << true;
    QTest::newRow("quitModifiedAllowed") << QByteArray("quitModifiedAllowed") << false;
}

void TestMenuPage::flagSetters()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, initial);
    MenuPage page;
    // An unknown name gives index -1 and an invalid property, which the isWritable() check then
    // catches.
    QMetaProperty const property = page.metaObject()->property(page.metaObject()->indexOfProperty(name));
    QVERIFY(property.isWritable());
    QSignalSpy notify(&page, property.notifySignal());
    QCOMPARE(property.read(&page).toBool(), initial);
    // Writing the value a flag already has must stay silent. The write() result only tells that
    // the value could be set, so the spy and the read back carry the proof.
    QVERIFY(property.write(&page, initial));
    QCOMPARE(notify.count(), 0);
    QVERIFY(property.write(&page, !initial));
    QVERIFY(property.write(&page, !initial));
    QCOMPARE(notify.count(), 1);
    QCOMPARE(property.read(&page).toBool(), !initial);
}

void TestMenuPage::pageLock()
{
    QVERIFY(PageLock() == PageLock(false, QString()));
    QVERIFY(PageLock(true, QStringLiteral("a")) != PageLock(false, QStringLiteral("a")));
    QVERIFY(PageLock(true, QStringLiteral("a")) != PageLock(true, QStringLiteral("b")));

    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuPage *page = menu.page(QStringLiteral("general"));
    QSignalSpy changed(page, &MenuPage::pageLockChanged);
    // QML writes one field at a time.
    auto run = [&menu, page](QString const &script) {
        // The page is the scope object, so the script reaches pageLock without an id or a prefix.
        QQmlExpression expression(menu.engine().rootContext(), page, script);
        expression.evaluate();
        return !expression.hasError();
    };
    QVERIFY(run(QStringLiteral("pageLock.active = true")));
    // Setting one field of the value type reads the whole lock, changes that field and writes the
    // lock back, so the message stays empty and each field that changes costs one pageLockChanged.
    QCOMPARE(page->pageLock(), PageLock(true, QString()));
    QCOMPARE(changed.count(), 1);
    QVERIFY(run(QStringLiteral("pageLock.message = \"Nettoyage en cours\"")));
    QCOMPARE(page->pageLock(), PageLock(true, QStringLiteral("Nettoyage en cours")));
    QCOMPARE(changed.count(), 2);
    QVERIFY(run(QStringLiteral("pageLock.message = \"Nettoyage en cours\"")));
    // An equal lock from QML or from C++ is no change: the count stays at 2.
    page->setPageLock(PageLock(true, QStringLiteral("Nettoyage en cours")));
    QCOMPARE(changed.count(), 2);
    QVERIFY(run(QStringLiteral("pageLock.active")));
    QCOMPARE(
        QQmlExpression(menu.engine().rootContext(), page, QStringLiteral("pageLock.message")).evaluate().toString(),
        QStringLiteral("Nettoyage en cours"));
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuPage::contentStatesDrivenByTheTree()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    MenuPage *general = menu.page(QStringLiteral("general"));
    // Read by name; a missing property would give a null pointer and stop the test at the next
    // line.
    QObject *loader = general->property("loader").value<QObject *>();
    QVERIFY(loader);
    QCOMPARE(contentState(general), s_unloaded);

    // Listed by the visit; the wait message is up before the content exists.
    QSignalSpy wait(general, &MenuPage::showWaitMessage);
    QSignalSpy content(general, &MenuPage::showPageContent);
    // showWaitMessage is sent during this call, so the spies have to be in place before it.
    tree->goToWithHierarchy(QStringLiteral("1.1"));
    QCOMPARE(contentState(general), s_listed);
    QCOMPARE(wait.count(), 1);
    QVERIFY(general->property("waitShown").toBool());
    QVERIFY(!loader->property("item").value<QObject *>());

    // From the event loop: the content is created and shown.
    QTRY_COMPARE(content.count(), 1);
    QCOMPARE(contentState(general), s_loaded);
    QCOMPARE(general->property("contentCreations").toInt(), 1);
    QVERIFY(!general->property("waitShown").toBool());
    QVERIFY(loader->property("item").value<QObject *>());

    // Visited again while listed: shown at once, not created again.
    tree->goToWithHierarchy(QStringLiteral("2.8"));
    // General stays in the list while the page at 2.8 is visited. No event loop runs between this
    // call and the checks, so the second showPageContent must come from the visit itself.
    tree->goToWithHierarchy(QStringLiteral("1.1"));
    QCOMPARE(wait.count(), 1);
    QCOMPARE(content.count(), 2);
    QCOMPARE(general->property("contentCreations").toInt(), 1);

    // Dropped from the list (one page per visit): the loader destroys the content.
    tree->setMaxPagesLoaded(1);
    // The list now holds general and the page at 2.8. A visit drops one page, so 3.1 pushes out
    // the page at 2.8, visited longer ago, and general only goes with 3.2.
    tree->goToWithHierarchy(QStringLiteral("3.1"));
    QCOMPARE(contentState(general), s_loaded);
    tree->goToWithHierarchy(QStringLiteral("3.2"));
    QCOMPARE(contentState(general), s_unloaded);
    QVERIFY(!loader->property("item").value<QObject *>());

    // A page without a loader stays loading until its content says it is ready.
    MenuPage *info = menu.page(QStringLiteral("info"));
    tree->goToWithHierarchy(QStringLiteral("0"));
    QCOMPARE(contentState(info), s_listed);
    QTRY_COMPARE(contentState(info), s_loading);
    info->setPageLoaded(true);
    QCOMPARE(contentState(info), s_loaded);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuPage::keepPageLoaded()
{
    // A bare page without a tree: the test sets keepPageLoaded itself, the part the tree plays
    // during navigation.
    MenuPage page;
    QSignalSpy keep(&page, &MenuPage::keepPageLoadedChanged);
    QSignalSpy load(&page, &MenuPage::loadPageChanged);
    QSignalSpy content(&page, &MenuPage::showPageContent);

    // Outside the list nothing is created.
    page.showContent();
    QCOMPARE(content.count(), 1);
    QCOMPARE(contentState(&page), s_unloaded);

    // Listed but never loaded: loads at the next showContent().
    page.setKeepPageLoaded(true);
    QCOMPARE(contentState(&page), s_listed);
    page.setKeepPageLoaded(true);
    QCOMPARE(keep.count(), 1);
    page.setKeepPageLoaded(false);
    QCOMPARE(keep.count(), 2);
    QCOMPARE(load.count(), 0);

    // Content still ready from earlier: listing loads it at once.
    page.setPageLoaded(true);
    page.setKeepPageLoaded(true);
    QVERIFY(page.loadPage());
    QCOMPARE(load.count(), 1);
    // Dropping the page clears loadPage as well, which is the second change.
    page.setKeepPageLoaded(false);
    QVERIFY(!page.loadPage());
    QCOMPARE(load.count(), 2);
}

// The four rows cover both flags. The content is delayed when the wait message is enabled or the
// page is not loaded; only a loaded page without wait message shows it at once.
void TestMenuPage::selection_data()
{
    QTest::addColumn<bool>("waitMessageEnabled");
    QTest::addColumn<bool>("pageLoaded");
    QTest::addColumn<bool>("delayed");
    QTest::newRow("not loaded") << false << false << true;
    QTest::newRow("loaded") << false << true << false;
    QTest::newRow("wait message, loaded") << true << true << true;
    QTest::newRow("wait message, not loaded") << true << false << true;
}

void TestMenuPage::selection()
{
    QFETCH(bool, waitMessageEnabled);
    QFETCH(bool, pageLoaded);
    QFETCH(bool, delayed);
    MenuPage page;
    page.setWaitMessageEnabled(waitMessageEnabled);
    page.setPageLoaded(pageLoaded);
    QSignalSpy wait(&page, &MenuPage::showWaitMessage);
    QSignalSpy content(&page, &MenuPage::showPageContent);
    QSignalSpy selected(&page, &MenuItem::selectedChanged);

    page.setSelected(true);
    QCOMPARE(selected.count(), 1);
    // Right after the selection exactly one of the two signals has been sent: the wait message
    // with the timer running, or the content without it.
    QCOMPARE(wait.count(), delayed ? 1 : 0);
    QCOMPARE(content.count(), delayed ? 0 : 1);
    QCOMPARE(page.isDelayTimerRunning(), delayed);
    QTRY_COMPARE(content.count(), 1);
    QVERIFY(!page.isDelayTimerRunning());

    page.setSelected(false);
    QCOMPARE(content.count(), 1);
    QCOMPARE(wait.count(), delayed ? 1 : 0);
}

void TestMenuPage::deselectionWithinTheDelay()
{
    MenuPage page;
    QSignalSpy wait(&page, &MenuPage::showWaitMessage);
    QSignalSpy content(&page, &MenuPage::showPageContent);
    page.setSelected(true);
    QCOMPARE(wait.count(), 1);
    QCOMPARE(content.count(), 0);
    // The waiting action runs at the deselection and the timer stops.
    page.setSelected(false);
    // No event loop runs in between, so this count can only come from setSelected(false).
    QCOMPARE(content.count(), 1);
    QVERIFY(!page.isDelayTimerRunning());

    // Selected again while loaded and waiting: the waiting action runs first, then the content at once.
    page.setPageLoaded(true);
    page.delayAction(MenuPage::DelayedSave);
    QSignalSpy save(&page, &MenuPage::save);
    page.setSelected(true);
    QCOMPARE(save.count(), 1);
    // One from the deselection above, one from this selection; the loaded page needs no timer.
    QCOMPARE(content.count(), 2);
    QVERIFY(!page.isDelayTimerRunning());
}

void TestMenuPage::overlappingDelayedActions()
{
    MenuPage page;
    QSignalSpy save(&page, &MenuPage::save);
    QSignalSpy discard(&page, &MenuPage::discard);
    QSignalSpy content(&page, &MenuPage::showPageContent);
    // A page holds one waiting action at a time, and delayAction() only stores it here: without an
    // event loop nothing is saved yet.
    page.delayAction(MenuPage::DelayedSave);
    QCOMPARE(save.count(), 0);
    // The first action runs at the second call; only the second waits for the timer.
    page.delayAction(MenuPage::DelayedDiscard);
    QCOMPARE(save.count(), 1);
    QCOMPARE(discard.count(), 0);
    QCOMPARE(page.pendingAction(), MenuPage::DelayedDiscard);
    QTRY_COMPARE(discard.count(), 1);
    // The timer must not run the save again, which was already done when the discard took its
    // place.
    QCOMPARE(save.count(), 1);

    // Values outside the enumeration run nothing.
    page.runDelayedAction(static_cast<MenuPage::DelayedAction>(3));
    // Save and discard count 1 each and the content 0, so the sum stays at 2 when the call does
    // nothing.
    QCOMPARE(save.count() + discard.count() + content.count(), 2);
}

void TestMenuPage::forbiddenNavigation()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuPage *general = menu.page(QStringLiteral("general"));
    // Empties the errors gathered while the menu loaded, so that the comparison below sees just
    // the lines of the two calls.
    menu.takeErrors();
    general->goTo(QList<int> { 1 });
    general->goTo(menu.item(QStringLiteral("prices")));
    // The lines carry the full signature of the method, so a changed parameter type in MenuPage
    // changes the expected text.
    QCOMPARE(menu.takeErrors(),
        (QStringList {
            QStringLiteral("virtual void MenuPage::goTo(QList<int>) : Trying to access page under \"Général\""),
            QStringLiteral("virtual void MenuPage::goTo(MenuItem*) : Error, call is forbidden for a page") }));
    QVERIFY(!general->isSelected());
    QVERIFY(!menu.item(QStringLiteral("prices"))->isVisible());
    QCOMPARE(contentState(general), s_unloaded);

    // A navigation path that runs below a page stops at the lookup.
    menu.tree()->MenuNode::goTo(QList<int> { 1, 1, 4 });
    QCOMPARE(menu.takeErrors(),
        QStringList {
            QStringLiteral("virtual void MenuPage::goTo(QList<int>) : Trying to access page under \"Général\"") });
    QVERIFY(general->isSelected());
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

ZT_GUI_TEST_MAIN(TestMenuPage)
#include "tst_menupage.moc"
