// The entry header first: it compiles on its own.
#include "menu/MenuItem.h"

#include "MenuQmlFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "menu/MenuPage.h"
#include "menu/MenuTree.h"

#include <QSignalSpy>
#include <QTest>

using Users = QList<TechnicalUser::UserID>;

namespace {

// The macro and "/" are joined as literals at compile time, so ZT_TEST_DATA_DIR must be defined as
// a string literal. The name is read as Latin-1.
QString dataFile(char const *name) { return QStringLiteral(ZT_TEST_DATA_DIR "/") + QLatin1String(name); }

// Lets the data tables hold plain ints. Order and duplicates are kept, which matters because
// comparing two lists also compares the order of their elements.
Users users(QList<int> const &numbers)
{
    Users list;
    for (int number : numbers)
        list.append(static_cast<TechnicalUser::UserID>(number));
    return list;
}

// A tree whose technical user is logged in with a given rank.
class RankedTree : public MenuTree
{
public:
    // Replaces the tree's own answer, so a test can log a user in or out simply by assigning rank.
    int loggedInUserRank() const override { return rank; }
    // Starts with nobody logged in. In that state the tree puts no upper limit on the rank a
    // caller claims.
    int rank = NoLoggedInUser;
};

} // namespace

// Entries and nodes of the technician menu, declared in QML: numbering, registration, lookups, selection
// and the access rights.
class TestMenuItem : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first and then runs the slot of the same base name
    // once for each row, so the two names must change together.
    void numbering_data();
    void numbering();
    void registrationThroughParenting();
    void missingAction();
    void hierarchyIndexAndDumpLine_data();
    void hierarchyIndexAndDumpLine();
    void lookups_data();
    void lookups();
    void selectionShowsOnlyThePath();
    void navigationStopsAtMissingIndex();
    void showNavigatesTheTree();

    void accessModifiable_data();
    void accessModifiable();
    void entryAccessRule_data();
    void entryAccessRule();
    void authorizedUsersKeepFactory();
    void accessCascadesInTheTree();
    void rankAboveLoggedInUserRefused();
    void availability();
    void settingsViewAndHiding();
    void simpleSetters();
};

// Automatic numbers go on from the largest one so far: 1, 2, 3 follow the declared 0, and after a
// declared 7 comes 8, not 4. A declared negative number stays as written.
void TestMenuItem::numbering_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("declared 0") << "info" << 0;
    QTest::newRow("first automatic") << "first" << 1;
    QTest::newRow("second automatic") << "second" << 2;
    QTest::newRow("third automatic") << "third" << 3;
    QTest::newRow("declared 7") << "seventh" << 7;
    QTest::newRow("after the largest") << "eighth" << 8;
    QTest::newRow("declared negative kept") << "negative" << -5;
}

// The QML file is loaded again for each row, so no row can depend on the numbering or the state
// left by another.
void TestMenuItem::numbering()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    MenuQmlFixture menu(dataFile("registration.qml"));
    // A failed QVERIFY2 returns from the test here, with the loader's error as its message, before
    // any entry of an unloaded menu is looked up.
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuItem *entry = menu.item(name);
    QVERIFY(entry);
    QCOMPARE(entry->menuIndex(), index);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

// Follows one entry from having no node, into a first node, on to a second one and out again. The
// steps build on each other, so their order matters: each count includes the signals of the steps
// before.
void TestMenuItem::registrationThroughParenting()
{
    MenuQmlFixture menu(dataFile("registration.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuNode *other = menu.node(QStringLiteral("other"));
    MenuNode *numbered = menu.node(QStringLiteral("numbered"));
    MenuItem *loose = menu.item(QStringLiteral("loose"));
    QVERIFY(other && numbered && loose);
    QVERIFY(!loose->parentMenu());
    // -1 is the number of an entry that no node has numbered yet.
    QCOMPARE(loose->menuIndex(), -1);

    // A node whose only child was declared negative numbers the next one 1.
    QSignalSpy added(other, &MenuNode::itemAdded);
    // Both spies have to exist before the entry is adopted, because a spy counts only what is
    // emitted after its creation.
    QSignalSpy changed(other, &MenuNode::menuChildrenChanged);
    menu.call("adopt", QStringLiteral("other"));
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).value<MenuItem *>(), loose);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(loose->parentMenu(), other);
    QCOMPARE(loose->menuIndex(), 1);
    // The node itself was never numbered.
    QCOMPARE(loose->hierarchyIndex(), QStringLiteral("-1.1"));
    // The two are the child declared with a negative number and the adopted entry.
    QCOMPARE(other->menuChildren().count(), 2);

    // Registered a second time: listed once, announced again.
    other->onMenuItemAdded(loose);
    // A repeated registration is harmless to the list but not silent: listeners of itemAdded and
    // menuChildrenChanged must cope with hearing of the same entry twice.
    QCOMPARE(other->menuChildren().count(), 2);
    QCOMPARE(added.count(), 2);
    QCOMPARE(changed.count(), 2);

    // Moved into another node: removed from the first, kept its number, registered in the second.
    QSignalSpy removed(other, &MenuNode::itemRemoved);
    // Nothing tells the first node directly that the entry leaves. Changing the parent alone has
    // to trigger both the removal there and the registration in the new node.
    menu.call("adopt", QStringLiteral("numbered"));
    QCOMPARE(removed.count(), 1);
    QVERIFY(!other->menuChildren().contains(loose));
    QVERIFY(numbered->menuChildren().contains(loose));
    QCOMPARE(loose->parentMenu(), numbered);
    // The number goes with the entry: the second node accepts the 1 given by the first and does
    // not count anew.
    QCOMPARE(loose->menuIndex(), 1);

    menu.call("release");
    // After the release parentMenu() still names the last node, so it does not prove that the
    // entry is registered. Membership has to be read from menuChildren().
    QVERIFY(!numbered->menuChildren().contains(loose));
    QCOMPARE(loose->parentMenu(), numbered);

    // A node passes on the changes of the nodes below it.
    MenuQmlFixture tree(dataFile("menu.qml"));
    // The spy listens to the upper node while the change is made in drinks, one level below, so a
    // count of 1 can only come from forwarding.
    QSignalSpy forwarded(tree.node(QStringLiteral("settings")), &MenuNode::menuChildrenChanged);
    // A null entry is accepted and still announces a change. No child leaves the list, which keeps
    // the step down to the signal alone.
    tree.node(QStringLiteral("drinks"))->onMenuItemRemoved(nullptr);
    QCOMPARE(forwarded.count(), 1);
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuItem::missingAction()
{
    MenuQmlFixture menu(dataFile("registration.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    // Taking the errors also empties the list, so each later comparison sees just what was logged
    // since the previous one.
    QStringList const errors = menu.takeErrors();
    QCOMPARE(errors,
        QStringList { QStringLiteral("virtual void MenuNode::onMenuItemAdded(MenuItem*) Menu item with title "
                                     "\"Sans action\" has no value for property 'action'") });
    // The node keeps listening to the title of an entry without an action, and logs the gap again
    // under the new title. The accented text also checks that the log keeps non-ASCII characters.
    menu.call("renameNoAction", QStringLiteral("Réglé"));
    QCOMPARE(menu.takeErrors(),
        QStringList {
            QStringLiteral("void MenuNode::onTitleChangeWithMissingAction() \"Réglé\" Menu is missing action -1") });

    // Once removed, its title changes are no longer the node's business.
    MenuItem *noAction = menu.item(QStringLiteral("noAction"));
    // The removal handler is called directly and the entry keeps its parent, so the silence that
    // follows must come from the handler itself dropping the title connection.
    menu.node(QStringLiteral("missing"))->onMenuItemRemoved(noAction);
    menu.call("renameNoAction", QStringLiteral("Encore"));
    QVERIFY(menu.takeErrors().isEmpty());
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

// A dump line is indented by one tab for each level below the top: "1" has none, "1.2" has one and
// "1.2.1" has two. An entry without an action is numbered like the others, here 1.3.
void TestMenuItem::hierarchyIndexAndDumpLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("line");
    QTest::newRow("information") << "info"
                                 << "0"
                                 << "0 Information\n";
    QTest::newRow("top node") << "settings"
                              << "1"
                              << "1 Réglages\n";
    QTest::newRow("second level") << "drinks"
                                  << "1.2"
                                  << "\t1.2 Boissons\n";
    QTest::newRow("third level") << "prices"
                                 << "1.2.1"
                                 << "\t\t1.2.1 Prix\n";
    QTest::newRow("no action, numbered") << "noAction"
                                         << "1.3"
                                         << "\t1.3 Sans action\n";
    QTest::newRow("declared 7") << "executive"
                                << "2.7"
                                << "\t2.7 Exécutif\n";
    QTest::newRow("after 7") << "globalPrice"
                             << "2.8"
                             << "\t2.8 Prix global\n";
}

void TestMenuItem::hierarchyIndexAndDumpLine()
{
    QFETCH(QString, name);
    QFETCH(QString, index);
    QFETCH(QString, line);
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuItem *entry = menu.item(name);
    QVERIFY(entry);
    QCOMPARE(entry->hierarchyIndex(), index);
    // QML reads the index as a property and C++ through the getter, so both ways are compared.
    QCOMPARE(entry->property("hierarchyIndex").toString(), index);
    // A page dumps exactly one line. A node's text goes on with the lines of the entries below it,
    // so only its beginning is compared.
    if (!entry->isMenuNode())
        QCOMPARE(entry->toString(), line);
    else
        QVERIFY(entry->toString().startsWith(line));
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

// An empty "found" means that the lookup must return null, and "error" then holds the exact log
// line. An empty or non-numeric part counts as 0: "" finds the entry numbered 0 at the top, while
// "1." becomes 1, 0 and fails because node 1 has no child 0.
void TestMenuItem::lookups_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("error");
    QTest::newRow("top") << "2"
                         << "payment"
                         << "";
    QTest::newRow("deep") << "1.2.1"
                          << "prices"
                          << "";
    QTest::newRow("fake node child") << "2.1.2"
                                     << "bills"
                                     << "";
    QTest::newRow("empty text is 0") << ""
                                     << "info"
                                     << "";
    QTest::newRow("empty part is 0") << "1."
                                     << ""
                                     << "MenuItem* MenuNode::menuItem(QList<int>) : Couldn't find menu index 0";
    QTest::newRow("non-numeric part is 0") << "1.x"
                                           << ""
                                           << "MenuItem* MenuNode::menuItem(QList<int>) : Couldn't find menu index 0";
    QTest::newRow("missing") << "2.9"
                             << ""
                             << "MenuItem* MenuNode::menuItem(QList<int>) : Couldn't find menu index 9";
    QTest::newRow("below a page") << "1.1.1"
                                  << ""
                                  << "MenuItem* MenuNode::menuItem(QList<int>) : Cannot access children of a page "
                                     "with index 1";
}

void TestMenuItem::lookups()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    QFETCH(QString, error);
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    // Loading can log errors of its own, such as for the entry without an action. They are dropped
    // here so that the comparison below sees the lookup's errors alone.
    menu.takeErrors();
    MenuItem *expected = found.isEmpty() ? nullptr : menu.item(found);
    QCOMPARE(tree->menuItem(text), expected);
    // A successful lookup must log nothing at all, so the expected list is empty for the rows
    // without an error text.
    QCOMPARE(menu.takeErrors(), error.isEmpty() ? QStringList() : QStringList { error });
    if (expected) {
        // Turns the entry's own index back into a path, "1.2.1" into 1, 2, 1, and looks that up.
        // This ties the list overload to the text overload and both to hierarchyIndex().
        QList<int> path;
        for (QString const &part : expected->hierarchyIndex().split(QLatin1Char('.')))
            path.append(part.toInt());
        QCOMPARE(tree->menuItem(path), expected);
    }
    // Lookups select nothing.
    for (MenuItem *entry : tree->menuList())
        QVERIFY(!entry->isSelected());
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuItem::selectionShowsOnlyThePath()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    // The selected entries; only they are visible.
    auto shown = [tree]() {
        QStringList indexes;
        for (MenuItem *entry : tree->menuList()) {
            if (entry->isSelected())
                indexes.append(entry->hierarchyIndex());
            // A mismatch is added as an extra string that no expected list contains. One
            // comparison of the result therefore checks selection and visibility over the whole
            // tree.
            if (entry->isVisible() != entry->isSelected())
                indexes.append(QStringLiteral("wrong visibility: ") + entry->hierarchyIndex());
        }
        return indexes;
    };
    QCOMPARE(shown(), QStringList());

    // The qualified name skips virtual dispatch and runs the node's own navigation on the tree, so
    // that this rule is tested apart from the tree's override.
    tree->MenuNode::goTo(QList<int> { 1, 2, 1 });
    QCOMPARE(shown(), (QStringList { "1", "1.2", "1.2.1" }));
    // The current child is the first step of the path, entry 1, and not the page at its end,
    // 1.2.1.
    QCOMPARE(tree->currentChild(), menu.item(QStringLiteral("settings")));

    // Deselecting a node clears the whole path below it.
    tree->MenuNode::goTo(QList<int> { 2, 8 });
    QCOMPARE(shown(), (QStringList { "2", "2.8" }));
    QVERIFY(!menu.item(QStringLiteral("drinks"))->isSelected());

    // A node as target keeps what was selected below it.
    tree->MenuNode::goTo(QList<int> { 2 });
    // The target list ends at 2, yet 2.8 stays selected from the previous step. Going to a node
    // does not clear its branch.
    QCOMPARE(shown(), (QStringList { "2", "2.8" }));

    tree->reset();
    // Unlike going to a node, a reset also clears 2.8, the selection left deeper in the tree.
    QCOMPARE(shown(), QStringList());
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

// Steps are applied as they are found and not undone. With 2, 9, 1 the node 2 is selected, 9 fails
// with a single error and the final 1 is not tried.
void TestMenuItem::navigationStopsAtMissingIndex()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    menu.takeErrors();
    tree->MenuNode::goTo(QList<int> { 2, 9, 1 });
    QCOMPARE(menu.takeErrors(),
        QStringList { QStringLiteral("virtual void MenuNode::goTo(QList<int>) : Couldn't find menu index 9") });
    MenuItem *payment = menu.item(QStringLiteral("payment"));
    QVERIFY(payment->isSelected());
    QVERIFY(payment->isVisible());
    // No child may be chosen as a substitute for the index that was not found.
    for (MenuItem *child : menu.node(QStringLiteral("payment"))->menuChildren())
        QVERIFY(!child->isSelected());
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuItem::showNavigatesTheTree()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    // The signal must come once for the whole navigation, not once for each of the three levels
    // passed on the way to 1.2.2.
    QSignalSpy current(tree, &MenuTree::currentItemChanged);
    // Called by name through the meta-object, as QML would do it, so show() has to stay invokable
    // and not just public.
    QMetaObject::invokeMethod(menu.item(QStringLiteral("sizes")), "show");
    QCOMPARE(current.count(), 1);
    QCOMPARE(tree->currentHierarchy(), QStringLiteral("1.2.2"));
    QCOMPARE(tree->currentItem(), menu.item(QStringLiteral("sizes")));
    QVERIFY(menu.item(QStringLiteral("sizes"))->isVisible());

    // An entry outside any node shows nothing.
    MenuQmlFixture loose(dataFile("registration.qml"));
    loose.item(QStringLiteral("loose"))->show();
    QVERIFY(!loose.item(QStringLiteral("loose"))->isSelected());
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

// Two conditions must hold: the current user is authorized or the entry is open to all users, and
// the target's number is larger than the current one. With 1 and 2 authorized, user 2 may change 3
// but not 2. With only 1 authorized, user 2 may change 3 just when allUsers is set.
void TestMenuItem::accessModifiable_data()
{
    QTest::addColumn<QList<int>>("authorized");
    QTest::addColumn<bool>("allUsers");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("modifiable");
    QTest::newRow("higher rank") << QList<int> { 1, 2 } << false << 2 << 3 << true;
    QTest::newRow("same rank") << QList<int> { 1, 2 } << false << 2 << 2 << false;
    QTest::newRow("lower rank") << QList<int> { 1, 2, 3 } << false << 3 << 2 << false;
    QTest::newRow("current not authorized") << QList<int> { 1 } << false << 2 << 3 << false;
    QTest::newRow("all users") << QList<int> { 1 } << true << 2 << 3 << true;
}

// The entry belongs to no tree, so no logged-in rank limits the caller and the rule is seen on its
// own.
void TestMenuItem::accessModifiable()
{
    QFETCH(QList<int>, authorized);
    QFETCH(bool, allUsers);
    QFETCH(int, current);
    QFETCH(int, target);
    QFETCH(bool, modifiable);
    MenuItem entry;
    entry.setAuthorizedUsers(users(authorized));
    entry.setAvailableToAllUsers(allUsers);
    QCOMPARE(entry.isAccessModifiable(current, target), modifiable);
}

// "changes" counts one signal for each user really added or removed. Granting 4 as user 1 on {1,
// 2} appends 4, then 3, and finds 2 present: two changes. Revoking 3 on {1, 2, 3, 4, 5} removes 3,
// 4 and 5: three changes. The order in "after" is the order of appending.
void TestMenuItem::entryAccessRule_data()
{
    QTest::addColumn<QList<int>>("authorized");
    QTest::addColumn<bool>("allUsers");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("grant");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("changes");
    QTest::newRow("grant cascades down to the current user")
        << QList<int> { 1, 2 } << false << 1 << 4 << true << true << QList<int> { 1, 2, 4, 3 } << 2;
    // The result tells whether the change was permitted, not whether anything changed: it is true
    // here with no signal.
    QTest::newRow("grant present") << QList<int> { 1, 2, 3 } << false << 2 << 3 << true << true
                                   << QList<int> { 1, 2, 3 } << 0;
    QTest::newRow("revoke cascades to lower ranks")
        << QList<int> { 1, 2, 3, 4, 5 } << false << 2 << 3 << false << true << QList<int> { 1, 2 } << 3;
    QTest::newRow("revoke absent target still cascades")
        << QList<int> { 1, 2, 4, 5 } << false << 2 << 3 << false << true << QList<int> { 1, 2 } << 2;
    // Being open to all users lets 0 act on 1, so the refusal here comes from user 1 being
    // irremovable. In the next row 0 is not authorized in the first place.
    QTest::newRow("factory kept") << QList<int> { 1 } << true << 0 << 1 << false << false << QList<int> { 1 } << 0;
    QTest::newRow("factory not modifiable")
        << QList<int> { 1 } << false << 0 << 1 << false << false << QList<int> { 1 } << 0;
    // User 3 ranks above the target 4 but is not in the list, so rank alone does not suffice.
    QTest::newRow("refused") << QList<int> { 1, 2 } << false << 3 << 4 << true << false << QList<int> { 1, 2 } << 0;
}

void TestMenuItem::entryAccessRule()
{
    QFETCH(QList<int>, authorized);
    QFETCH(bool, allUsers);
    QFETCH(int, current);
    QFETCH(int, target);
    QFETCH(bool, grant);
    QFETCH(bool, result);
    QFETCH(QList<int>, after);
    QFETCH(int, changes);
    LogLineCatcher log;
    MenuItem entry;
    entry.setAuthorizedUsers(users(authorized));
    entry.setAvailableToAllUsers(allUsers);
    // The spies come after the setup calls, whose signals would otherwise add to the counts.
    QSignalSpy access(&entry, &MenuItem::accessChanged);
    QSignalSpy available(&entry, &MenuItem::availableChanged);
    // setAuthorizedUsers() writes a debug line too. Without the clearing, that line would be the
    // first one compared below.
    log.lines.clear();
    QCOMPARE(entry.setUserAccess(current, target, grant), result);
    QCOMPARE(entry.authorizedUsers(), users(after));
    QCOMPARE(access.count(), changes);
    // Availability is announced along with each access change, so listeners of either signal stay
    // up to date.
    QCOMPARE(available.count(), changes);
    QString const first = QStringLiteral("bool MenuItem::setUserAccess(int, int, bool) currentUser: %1  targetUser: %2 "
                                         " haveAccess: %3")
                              .arg(current)
                              .arg(target)
                              .arg(grant ? "true" : "false");
    QStringList const debug = trimmedMessages(log, LogLevel::Debug);
    // The line is expected for the refused rows as well, so the call is logged whatever its
    // outcome. Checking for an empty list first keeps first() valid.
    QVERIFY(!debug.isEmpty());
    QCOMPARE(debug.first(), first);
}

// User 1 cannot be left out: it is appended when absent, so {} gives {1} and {3, 2} gives {3, 2,
// 1}. When present it is not doubled. Each call replaces the old list, as {2, 1} drops the 3.
void TestMenuItem::authorizedUsersKeepFactory()
{
    LogLineCatcher log;
    MenuItem entry;
    QSignalSpy access(&entry, &MenuItem::accessChanged);
    QVERIFY(entry.setAuthorizedUsers({}));
    QCOMPARE(entry.authorizedUsers(), users({ 1 }));
    QVERIFY(entry.setAuthorizedUsers(users({ 3, 2 })));
    QCOMPARE(entry.authorizedUsers(), users({ 3, 2, 1 }));
    QVERIFY(entry.setAuthorizedUsers(users({ 2, 1 })));
    QCOMPARE(entry.authorizedUsers(), users({ 2, 1 }));
    // Setting the whole list emits no accessChanged, in contrast to setUserAccess(). Code that
    // relies on the signal does not learn of this change.
    QCOMPARE(access.count(), 0);
    QCOMPARE(trimmedMessages(log, LogLevel::Debug)
                 .count(QStringLiteral("bool MenuItem::setAuthorizedUsers(QList<TechnicalUser::UserID>)")),
        3);
}

void TestMenuItem::accessCascadesInTheTree()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    for (MenuItem *entry : tree->menuList())
        entry->setAuthorizedUsers({});
    // Reads the list afresh at each call, so the comparisons below see the state after the latest
    // change.
    auto usersOf = [&menu](char const *name) { return menu.item(QLatin1String(name))->authorizedUsers(); };
    // Called by name, as QML does: each class answers with its own rule.
    auto setAccess = [&menu](char const *name, int current, int target, bool grant) {
        // Starts as false, so a call that could not be dispatched reads as a refused one.
        bool done = false;
        QMetaObject::invokeMethod(menu.item(QLatin1String(name)), "setUserAccess", Q_RETURN_ARG(bool, done),
            Q_ARG(int, current), Q_ARG(int, target), Q_ARG(bool, grant));
        return done;
    };

    // Granting on a page three levels deep opens the path above it.
    QVERIFY(setAccess("prices", 1, 3, true));
    // Granting 3 as user 1 appends 3 and then fills the gap with 2. The same list reaches both
    // nodes above, while the sibling page and the other branch keep {1}.
    QCOMPARE(usersOf("prices"), users({ 1, 3, 2 }));
    QCOMPARE(usersOf("drinks"), users({ 1, 3, 2 }));
    QCOMPARE(usersOf("settings"), users({ 1, 3, 2 }));
    QCOMPARE(usersOf("sizes"), users({ 1 }));
    QCOMPARE(usersOf("payment"), users({ 1 }));

    // Granting on a node opens the nodes above it, not its children.
    QVERIFY(setAccess("mdb", 1, 4, true));
    QCOMPARE(usersOf("mdb"), users({ 1, 4, 3, 2 }));
    QCOMPARE(usersOf("payment"), users({ 1, 4, 3, 2 }));
    QCOMPARE(usersOf("coins"), users({ 1 }));

    // Revoking on a node reaches its direct children only.
    QVERIFY(setAccess("drinks", 1, 3, true));
    QVERIFY(setAccess("sizes", 1, 3, true));
    // User 2 takes 3 from settings and from drinks, one level down. The page prices lies two
    // levels down and keeps its list, so a page can list users that the node above it does not.
    QVERIFY(setAccess("settings", 2, 3, false));
    QCOMPARE(usersOf("settings"), users({ 1, 2 }));
    QCOMPARE(usersOf("drinks"), users({ 1, 2 }));
    QCOMPARE(usersOf("prices"), users({ 1, 3, 2 }));

    // Revoking on a page changes only the page.
    QVERIFY(setAccess("prices", 1, 2, false));
    // Revoking 2 also takes the lower rank 3, which leaves 1.
    QCOMPARE(usersOf("prices"), users({ 1 }));
    QCOMPARE(usersOf("drinks"), users({ 1, 2 }));

    // A refused change does not cascade.
    QVERIFY(!setAccess("sizes", 4, 5, true));
    // User 4 is not in the list of sizes, so the call fails before the path is opened and drinks
    // gains neither 4 nor 5.
    QCOMPARE(usersOf("drinks"), users({ 1, 2 }));
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuItem::rankAboveLoggedInUserRefused()
{
    LogLineCatcher log;
    RankedTree tree;
    MenuNode node;
    MenuItem entry;
    // The node joins the tree before the entry joins the node. The two comparisons below confirm
    // the chain, because the entry finds the logged-in rank through its tree.
    node.setParentItem(&tree);
    entry.setParentItem(&node);
    QCOMPARE(entry.parentMenu(), &node);
    QCOMPARE(entry.menuTree(), &tree);
    entry.setAuthorizedUsers(users({ 1, 2 }));

    // Nobody logged in: the caller's rank is taken as it is.
    QVERIFY(entry.isAccessModifiable(1, 3));

    // From here a caller may not claim a higher rank than the user who is logged in: 1 is refused
    // although it is authorized and 1 < 3, while 2 passes further down.
    tree.rank = TechnicalUser::Technician;
    QSignalSpy access(&entry, &MenuItem::accessChanged);
    log.lines.clear();
    QVERIFY(!entry.isAccessModifiable(1, 3));
    QVERIFY(!entry.setUserAccess(1, 3, true));
    QCOMPARE(entry.authorizedUsers(), users({ 1, 2 }));
    QCOMPARE(access.count(), 0);
    // The refused attempt still leaves its line in the log.
    QVERIFY(anyContains(trimmedMessages(log, LogLevel::Debug), QStringLiteral("currentUser: 1  targetUser: 3")));

    QVERIFY(entry.setUserAccess(2, 3, true));
    QCOMPARE(entry.authorizedUsers(), users({ 1, 2, 3 }));
    // The items live on the stack and a visual parent does not own its children. They are detached
    // from the inside out while all three still exist.
    entry.setParentItem(nullptr);
    node.setParentItem(nullptr);
}

// An entry is available when its condition holds and the current user may use it, either
// personally or because it is open to all users. The switch for all users outweighs a personal
// refusal, but not a false condition.
void TestMenuItem::availability()
{
    MenuItem entry;
    QSignalSpy available(&entry, &MenuItem::availableChanged);
    QVERIFY(entry.isAvailable());
    entry.setAvailableToUser(false);
    QVERIFY(!entry.isAvailableToCurrentUser());
    QVERIFY(!entry.isAvailable());
    entry.setAvailableToAllUsers(true);
    QVERIFY(entry.isAvailableToCurrentUser());
    QVERIFY(entry.isAvailable());
    entry.setAvailabilityConditionValue(false);
    QVERIFY(entry.isAvailableToCurrentUser());
    QVERIFY(!entry.property("isAvailable").toBool());
    entry.setAvailabilityConditionValue(false);
    // Three of the four setter calls changed something. The repeated false is silent.
    QCOMPARE(available.count(), 3);

    QSignalSpy error(&entry, &MenuItem::availabilityErrorTriggered);
    entry.availabilityError();
    QCOMPARE(error.count(), 1);
}

void TestMenuItem::settingsViewAndHiding()
{
    MenuQmlFixture menu(dataFile("menu.qml"));
    QVERIFY2(menu.isLoaded(), qPrintable(menu.errorString()));
    MenuTree *tree = menu.tree();
    auto inSettings = [tree]() {
        QStringList indexes;
        for (MenuItem *entry : tree->menuList()) {
            if (entry->isVisibleInSettings())
                indexes.append(entry->hierarchyIndex());
        }
        return indexes;
    };
    // Both nodes start collapsed. The lists below hold the entries under an expanded node, and the
    // top entry 1 is not among them.
    MenuNode *settings = menu.node(QStringLiteral("settings"));
    MenuNode *drinks = menu.node(QStringLiteral("drinks"));
    QSignalSpy expanded(settings, &MenuNode::isChildrenVisibleInSettingsChanged);

    // Expanding shows one level.
    settings->setIsChildrenVisibleInSettings(true);
    QCOMPARE(inSettings(), (QStringList { "1.1", "1.2", "1.3" }));
    drinks->setIsChildrenVisibleInSettings(true);
    QCOMPARE(inSettings(), (QStringList { "1.1", "1.2", "1.2.1", "1.2.2", "1.3" }));
    // Expanding an expanded node is no change, so the count stays at 1.
    settings->setIsChildrenVisibleInSettings(true);
    QCOMPARE(expanded.count(), 1);

    // Collapsing hides the whole subtree.
    settings->setIsChildrenVisibleInSettings(false);
    QCOMPARE(inSettings(), QStringList());
    // Collapsing also resets the expanded state of the nodes below, not just the visibility of
    // their entries.
    QVERIFY(!drinks->isChildrenVisibleInSettings());
    QCOMPARE(expanded.count(), 2);

    // Hiding a node hides its subtree; showing it again restores the node alone.
    MenuItem *development = menu.item(QStringLiteral("development"));
    MenuItem *variables = menu.item(QStringLiteral("variables"));
    // Both start hidden, which gives the next steps a parent and a child to reveal separately.
    QVERIFY(development->isHidden());
    QVERIFY(variables->isHidden());
    QSignalSpy hidden(development, &MenuItem::hiddenChanged);
    development->setHidden(false);
    QVERIFY(!development->isHidden());
    QVERIFY(variables->isHidden());
    development->setHidden(false);
    QCOMPARE(hidden.count(), 1);
    // The child has to be shown by its own call, since showing its parent left it hidden.
    variables->setHidden(false);
    settings->setHidden(true);
    for (char const *name : { "settings", "general", "drinks", "prices", "sizes", "noAction" })
        QVERIFY2(menu.item(QLatin1String(name))->isHidden(), name);
    // Hiding stops at the branch: the neighbouring top node is not affected.
    QVERIFY(!menu.item(QStringLiteral("payment"))->isHidden());
    QVERIFY2(menu.warnings.isEmpty(), qPrintable(menu.warnings.text()));
}

void TestMenuItem::simpleSetters()
{
    MenuItem entry;
    // A new entry is invisible, although a Qt Quick item is visible by default. It appears only
    // once something shows it.
    QVERIFY(!entry.isVisible());
    QSignalSpy favorite(&entry, &MenuItem::isFavoriteChanged);
    QVERIFY(entry.setIsFavorite(true));
    // The second call still returns true, so the result does not tell whether the value changed.
    // The signal does.
    QVERIFY(entry.setIsFavorite(true));
    QCOMPARE(favorite.count(), 1);

    // The capacitive-key texts are announced on every call.
    QSignalSpy texts(&entry, &MenuItem::capKeysButtonsTextsChanged);
    entry.setCapKeysButtonsTexts({ QStringLiteral("OK") });
    entry.setCapKeysButtonsTexts({ QStringLiteral("OK") });
    QCOMPARE(texts.count(), 2);
    QSignalSpy mask(&entry, &MenuItem::capKeysVisibleButtonsChanged);
    // The value has its highest bit set and does not fit a signed 32-bit int, so this checks that
    // the mask passes through the property as unsigned.
    entry.setProperty("capKeysVisibleButtons", 0x80000001u);
    entry.setProperty("capKeysVisibleButtons", 0x80000001u);
    QCOMPARE(mask.count(), 1);
    QCOMPARE(entry.capKeysVisibleButtonsMask(), 0x80000001u);

    QSignalSpy title(&entry, &MenuItem::titleChanged);
    entry.setTitle(QStringLiteral("Café"));
    entry.setTitle(QStringLiteral("Café"));
    QCOMPARE(title.count(), 1);
    // The signal carries the new title as its argument, so a listener need not read it back from
    // the entry.
    QCOMPARE(title.at(0).at(0).toString(), QStringLiteral("Café"));
}

ZT_GUI_TEST_MAIN(TestMenuItem)
#include "tst_menuitem.moc"
