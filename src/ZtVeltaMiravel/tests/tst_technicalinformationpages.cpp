/*
 * Drives the machine-information menu pages by clicking their QML items in one shared root window,
 * then compares toasts, event lines, in-memory values and rows read back from the databases. The
 * window and the page host are built once and serve the whole run, so what one case stores is
 * still there for the next; init resets only the user, the favourites and their maximum, and
 * several cases put other changes back through scope guards. A typical case gets a page's body
 * from open(), finds its rows by name, types through the shared keyboard or keypad, saves through
 * the host and reads the stored rows. Refused writes come from SQLite triggers created on the
 * program's own connections and dropped when the case returns.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "SqliteShell.h"

#include "FailureCommonList.h"
#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TechnicalSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The entries the favourite cases star, in the tree's order (their hierarchy indexes grow).
QList<int> const Starred = { MenuItem::ActionMachineNumber, MenuItem::ActionInstallationDate,
    MenuItem::ActionOperatorInfo, MenuItem::ActionLanguages, MenuItem::ActionSoftwareVersion };

// Runs one statement on a database connection of the code under test (a trigger that makes its writes fail).
bool execute(AbstractDatabase *database, QString const &statement)
{
    // The query object lives until the function returns, on the connection that the given database
    // object itself hands out.
    QSqlQuery query(database->db());
    // The result is kept in a variable so that queryExecuted() below is reached after a failed
    // statement as well as after a successful one.
    bool const done = query.exec(statement);
    database->queryExecuted();
    return done;
}

} // namespace

// The machine-information pages of the family's NewFenzo menu in the program's root window: favourites, machine
// identity, installation date, operator contacts and the software versions. Saves are judged on the files.
class TestTechnicalInformationPages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these private slots in the order of their declaration. init and cleanup go
    // around each case, and around each data row where a case has a partner ending in _data.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void favoritesEntries();
    void favoritesGrid();
    void unavailableFavorite();
    void favoriteRemoval();
    void removeAllFavorites_data();
    void removeAllFavorites();
    void identityRights_data();
    void identityRights();
    void identitySave_data();
    void identitySave();
    void identityFailedSave();
    void identityHidingClosesTheKeyboard();
    void installationDate();
    void operatorInfo();
    void operatorInfoRefused();
    void operatorInfoOnTamber();
    void softwareVersions();
    void boardTypes_data();
    void boardTypes();

private:
    // These shortcuts go through m_root and m_pages at each call without a null check, so they can
    // be used only once initTestCase has built both and before cleanupTestCase resets them.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    Machine *machine() const { return m_root->machine(); }
    ServiceMenuTree *tree() const { return m_pages->tree(); }
    MenuItem *entry(int action) const { return m_pages->entry(action); }
    // Opens the page as the frame shows it, alone in the host and as wide as the window, and gives its body.
    QQuickItem *open(int action);
    // The result is null when the body has no item of that name, and some cases rely on that to
    // prove that a row does not exist.
    QQuickItem *row(QQuickItem *body, char const *name) const { return TechnicalPagesHost::row(body, name); }
    // The text field of an edit row.
    QQuickItem *field(QQuickItem *body, char const *name) const { return row(row(body, name), "rowTextField"); }
    // Looked up from the root window and not from a page's body, because the confirmation,
    // keyboard and keypad are shared between the pages.
    QQuickItem *dialog(char const *name) const { return m_root->item(QString::fromLatin1(name)); }
    // Logs the user in with its own code, as the log-in keypad does.
    bool logIn(int userId);
    // Adds to the favourites already there. A case starts with none because init clears them.
    void star(QList<int> const &actions);
    // The logged-in user's favourite actions as the configuration group stores them.
    QString storedFavorites();
    // Gives the rows as text or, when the file cannot be read, an error text in their place, so a
    // failing comparison prints the reason.
    QString storedMachine(QString const &sql) const;
    QStringList texts(QQuickItem *item) const { return TechnicalPagesHost::visibleTexts(item); }
    // Enters a text on the shared keyboard or keypad opened on a field.
    void typeOnKeyboard(QString const &text);
    void typeOnKeypad(QString const &text);

    // m_pages is built on *m_root and therefore declared after it: members are destroyed in
    // reverse order, so the host goes before the window it refers to.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Holds the deciphered copy of the machine database and is deleted with its content when the
    // test object is destroyed.
    QTemporaryDir m_copies;
};

void TestTechnicalInformationPages::initTestCase()
{
    // The order matters: the window has to be started before configuration() can be asked for, and
    // the host needs both. A failed check here ends the function, and Qt Test then runs none of
    // the cases.
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // Loading the pages must raise no warning by itself, so a problem in the menu definition is
    // reported here and not in the first case that happens to run.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalInformationPages::cleanupTestCase()
{
    // Explicit, so that both are gone before the test object itself is destroyed; the host goes
    // first because it was built on the window.
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalInformationPages::init()
{
    // The log-in comes before the clearing because favourites belong to a user: the clearing has
    // to act on the Factory user's, whoever the previous case left logged in. If a check fails
    // here, the case is not run.
    QVERIFY(logIn(TechnicalUser::Factory));
    QVERIFY(tree()->clearAllFavorites());
    // Favourites cases lower the maximum to 3 or 4, so it is raised again here, well above the
    // five entries of Starred.
    tree()->setMaxFavoriteCount(28);
}

void TestTechnicalInformationPages::cleanup()
{
    // This runs after a failed case too, which may have stopped with a dialog still open over the
    // page; an open one would cover the fields that the next case clicks.
    for (char const *name : { "globalConfirmDialog", "globalKeyboard", "globalKeypad" })
        dialog(name)->setVisible(false);
    // A case that stopped half way leaves no modified page that would keep the next one from opening.
    if (auto *page = qobject_cast<MenuPage *>(tree()->currentItem()); page && page->pageModified())
        emit page->discard();
    // Checked after the dialogs are closed and the page is discarded, so warnings raised by that
    // tidying count against the case as well.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Gives null when the host has no body for the action or the tree has no entry for it, and callers
// check the body before using it. Besides opening the page it changes the visibility of the
// definition's direct children, so the page opened before may be hidden by it.
QQuickItem *TestTechnicalInformationPages::open(int action)
{
    QQuickItem *body = m_pages->open(action);
    MenuItem *page = entry(action);
    if (!body || !page)
        return nullptr;
    // The definition's other menus stay at the same place: only the page's branch shows, as in the frame.
    QQuickItem *branch = page;
    // Climbs until the parent is the definition itself, so branch ends as one of its direct
    // children. For a page inside a node inside a top node, the loop stops at the top node.
    while (branch->parentItem() && branch->parentItem() != m_pages->definition())
        branch = branch->parentItem();
    // Hiding a top item hides everything below it, so one comparison per direct child is enough.
    // The page's own branch is made visible again here if an earlier call had hidden it.
    for (QQuickItem *top : m_pages->definition()->childItems())
        top->setVisible(top == branch);
    // Callers click on items by their place in the window, so the changed visibility has to reach
    // the layout first.
    m_root->waitForFrame();
    return body;
}

bool TestTechnicalInformationPages::logIn(int userId)
{
    // Stops at the first user with this id and a password that is not empty. Without such a user
    // the loop runs out and the result is false.
    for (TechnicalUser const *user : configuration()->technicalSettings()->users()) {
        // logWithPassword() gets the password alone, without saying whose it is, so the id is
        // compared afterwards: a code shared by two users could otherwise log in the wrong one
        // unnoticed.
        if (user->id() == userId && !user->password().isEmpty())
            return tree()->logWithPassword(user->password()) && tree()->currentUser()->id() == userId;
    }
    return false;
}

// Each action must have an entry in the tree, since the result of entry() is used unchecked. The
// favourites are stored as they are set: favoritesGrid reads them from the file right after this
// call, without a save.
void TestTechnicalInformationPages::star(QList<int> const &actions)
{
    for (int action : actions)
        entry(action)->setIsFavorite(true);
}

QString TestTechnicalInformationPages::storedFavorites()
{
    // The inner query sorts by action number, so the text does not depend on the order of
    // starring: actions 7 and 3 give "3,7". Without any favourite group_concat yields NULL, which
    // arrives as an empty string.
    return m_pages->stored(
        QStringLiteral("SELECT group_concat(action, ',') FROM (SELECT action FROM Technical_Menu_Favorite "
                       "WHERE id_user = %1 AND id_configuration = %2 ORDER BY action);")
            .arg(tree()->currentUser()->id())
            .arg(configuration()->id()));
}

QString TestTechnicalInformationPages::storedMachine(QString const &sql) const
{
    // The machine database is enciphered on disk: the judge reads a deciphered copy.
    QString const copy = m_copies.filePath(QStringLiteral("machine.sqlite"));
    // The copy of an earlier call is deleted first, so stale rows cannot be read if the
    // deciphering below fails. The result is ignored because on the first call there is nothing to
    // delete.
    QFile::remove(copy);
    if (!AbstractPhysicalDatabase::decipherFile(
            machine()->machineDatabase()->fileInfoConst().absoluteFilePath(), copy, dbsecrets::machineDatabaseKey()))
        return QStringLiteral("(not deciphered)");
    // A fresh copy is made and queried at each call, so the rows show what is on disk at that
    // moment and not what the program holds in memory.
    QString error;
    // trimmed() takes off the line end after the last row. Columns come separated by '|', so an
    // empty one in the middle shows as two bars, as in "A-1||Hall".
    QString const rows = sqliteshell::run(copy, sql, &error).trimmed();
    return error.isEmpty() ? rows : error;
}

// The click that opens the keyboard has to come first, as this only waits for it. The text
// replaces the whole content at once, and the wait for closing makes sure the field has been left
// before the case goes on.
void TestTechnicalInformationPages::typeOnKeyboard(QString const &text)
{
    QQuickItem *keyboard = dialog("globalKeyboard");
    QTRY_VERIFY(keyboard->isVisible());
    keyboard->setProperty("text", text);
    RootWindowFixture::call(keyboard, "validate");
    QTRY_VERIFY(!keyboard->isVisible());
}

// Same sequence as typeOnKeyboard(), but the keypad confirms through its own function, "enter" in
// place of "validate".
void TestTechnicalInformationPages::typeOnKeypad(QString const &text)
{
    QQuickItem *keypad = dialog("globalKeypad");
    QTRY_VERIFY(keypad->isVisible());
    keypad->setProperty("text", text);
    RootWindowFixture::call(keypad, "enter");
    QTRY_VERIFY(!keypad->isVisible());
}

// The favourites' node holds the list and the removal; the frame's Favorites buttons, which go to the list's
// action, land on the list. The list is open to every user and never itself a favourite.
void TestTechnicalInformationPages::favoritesEntries()
{
    MenuItem *list = entry(MenuItem::ActionShowActiveFav);
    MenuItem *removal = entry(MenuItem::ActionResetFav);
    QVERIFY(list);
    QVERIFY(removal);
    // parentMenu() is compared with a MenuNode pointer, so the entry is cast first; an entry that
    // is no MenuNode would give null and fail against a real parent.
    QCOMPARE(list->parentMenu(), qobject_cast<MenuNode *>(entry(MenuItem::ActionFavorites)));
    QCOMPARE(removal->parentMenu(), list->parentMenu());
    QCOMPARE(
        entry(MenuItem::ActionFavorites)->parentMenu(), qobject_cast<MenuNode *>(entry(MenuItem::ActionMachineInfo)));
    QCOMPARE(list->title(), QStringLiteral("List of Favorites"));
    QCOMPARE(removal->description(), QStringLiteral("Click on a favorite to remove it"));
    QVERIFY(list->availableToAllUsers());
    QVERIFY(!list->canBeFavorite());
    // Goes through the tree and not through open(), because the navigation by action is itself
    // what is checked: it has to end on the list and not on the node that holds it.
    tree()->goToWithAction(MenuItem::ActionShowActiveFav);
    QTRY_COMPARE(tree()->currentItem(), list);
    // The Factory user of init would not show that the list is open to others, so a second user is
    // logged in. The next init brings Factory back.
    QVERIFY(logIn(TechnicalUser::Distributor));
    QVERIFY(list->isAvailableToCurrentUser());
}

// Three columns of the first maxFavoriteCount favourites; the others are told in a plural toast; touching one
// goes to its page.
void TestTechnicalInformationPages::favoritesGrid()
{
    // Opened before anything is starred, to see the text of the empty list.
    QQuickItem *body = open(MenuItem::ActionShowActiveFav);
    QVERIFY(body);
    QVERIFY(texts(body).contains(QStringLiteral("No favorites present")));
    star(Starred);
    QList<int> actions = Starred;
    // Starred follows the tree's order while storedFavorites() sorts by action number, so the
    // expected numbers are sorted the same way before they are joined.
    std::sort(actions.begin(), actions.end());
    QStringList numbers;
    for (int action : actions)
        numbers.append(QString::number(action));
    QCOMPARE(storedFavorites(), numbers.join(QLatin1Char(',')));
    // Shown again with a smaller maximum: those beyond it are told.
    tree()->setMaxFavoriteCount(4);
    // Another page is opened in between so that the list is really shown anew, which is when the
    // toast is given. With five favourites and a maximum of 4, one is left out.
    body = open(MenuItem::ActionOperatorInfo);
    body = open(MenuItem::ActionShowActiveFav);
    QTRY_COMPARE(
        m_pages->toast(), QStringLiteral("1 favorites are not visible, because they exceed favorites maximum"));
    // Five favourites against a maximum of 3 leave two out. The different count also tells this
    // toast from the previous one.
    tree()->setMaxFavoriteCount(3);
    open(MenuItem::ActionOperatorInfo);
    body = open(MenuItem::ActionShowActiveFav);
    QTRY_COMPARE(
        m_pages->toast(), QStringLiteral("2 favorites are not visible, because they exceed favorites maximum"));
    // Raised again with the list still open and not shown anew: the grid has to follow the new
    // maximum by itself within a frame.
    tree()->setMaxFavoriteCount(4);
    m_root->waitForFrame();
    // Buttons are found by the entry's hierarchy index, for instance "favorite_" followed by the
    // index of the machine number page. The list keeps Starred's order, so position 1 stands for
    // the installation date.
    QList<QQuickItem *> buttons;
    for (int action : Starred)
        buttons.append(row(body, qPrintable(QStringLiteral("favorite_") + entry(action)->hierarchyIndex())));
    // At a maximum of 4 the fifth entry must have no button at all, so its lookup gives null. It
    // is taken out before the others are checked for being shown.
    QVERIFY(!buttons.last());
    buttons.removeLast();
    for (QQuickItem *button : buttons)
        QVERIFY(button && RootWindowFixture::isShown(button));
    QCOMPARE(buttons.at(0)->property("text").toString(), QStringLiteral("Machine Number and Name"));
    QCOMPARE(buttons.at(0)->property("bottomLabel").toString(), entry(MenuItem::ActionMachineNumber)->hierarchyIndex());
    // Positions 0, 1 and 2 must share one height and grow to the right, and position 3 must start
    // the next line below position 0; that proves both the three columns and the order of filling.
    QPointF const first = m_root->windowPoint(buttons.at(0));
    QPointF const second = m_root->windowPoint(buttons.at(1));
    QPointF const third = m_root->windowPoint(buttons.at(2));
    QPointF const fourth = m_root->windowPoint(buttons.at(3));
    QCOMPARE(second.y(), first.y());
    QCOMPARE(third.y(), first.y());
    QVERIFY(first.x() < second.x() && second.x() < third.x());
    QCOMPARE(fourth.x(), first.x());
    QVERIFY(fourth.y() > first.y());
    QVERIFY(m_root->click(buttons.at(1)));
    QTRY_COMPARE(tree()->currentItem(), entry(MenuItem::ActionInstallationDate));
}

// A favourite whose page does not open now (the board's failure) shows disabled, and touching it goes nowhere.
void TestTechnicalInformationPages::unavailableFavorite()
{
    // The failure is a state of the shared machine, so it is cleared on every way out, also when a
    // check fails before the clearing at the end of the case.
    auto restore = qScopeGuard([this] { machine()->setFailure(FailureCommonList::FailureActuatorBoard, 0); });
    // Not one of Starred: this case needs a page whose availability depends on the actuator board.
    star({ MenuItem::ActionTestMachineAllOutputs });
    machine()->setFailure(FailureCommonList::FailureActuatorBoard, 1);
    QQuickItem *body = open(MenuItem::ActionShowActiveFav);
    QVERIFY(body);
    // Retried because the entry may follow the failure only after some events have been handled.
    QTRY_VERIFY(!entry(MenuItem::ActionTestMachineAllOutputs)->isAvailable());
    QQuickItem *button = row(
        body, qPrintable(QStringLiteral("favorite_") + entry(MenuItem::ActionTestMachineAllOutputs)->hierarchyIndex()));
    QVERIFY(button && RootWindowFixture::isShown(button));
    QTRY_VERIFY(!button->isEnabled());
    // The click itself has to succeed, and that it leads nowhere is judged after a further frame
    // by the current item, which must still be the list.
    QVERIFY(m_root->click(button));
    m_root->waitForFrame();
    QCOMPARE(tree()->currentItem(), entry(MenuItem::ActionShowActiveFav));
    machine()->setFailure(FailureCommonList::FailureActuatorBoard, 0);
    // The same button object is checked again, so it has to be enabled in place once the failure
    // is gone, without the list being opened anew.
    QTRY_VERIFY(button->isEnabled());
}

// Touching a favourite on the removal page asks, and the confirmation unstars it in the tree and the group.
void TestTechnicalInformationPages::favoriteRemoval()
{
    star(Starred);
    QQuickItem *body = open(MenuItem::ActionResetFav);
    QVERIFY(body);
    QQuickItem *confirm = dialog("globalConfirmDialog");
    // The name is worked out once, but the button is looked up again at each use, since the grid
    // may replace its buttons when the favourites change.
    QString const name = QStringLiteral("favorite_") + entry(MenuItem::ActionOperatorInfo)->hierarchyIndex();
    QVERIFY(m_root->click(row(body, qPrintable(name))));
    QTRY_VERIFY(confirm->isVisible());
    QCOMPARE(confirm->property("title").toString(), QStringLiteral("Remove favorite"));
    QCOMPARE(confirm->property("text").toString(), QStringLiteral("Are you sure you want to remove this favorite ?"));
    // Cancelled: nothing changes.
    RootWindowFixture::call(confirm, "rejectClicked");
    QTRY_VERIFY(!confirm->isVisible());
    QVERIFY(entry(MenuItem::ActionOperatorInfo)->isFavorite());
    QVERIFY(m_root->click(row(body, qPrintable(name))));
    QTRY_VERIFY(confirm->isVisible());
    RootWindowFixture::call(confirm, "confirmClicked");
    QTRY_VERIFY(!entry(MenuItem::ActionOperatorInfo)->isFavorite());
    // Five starred less one removed leaves four, counted first in the tree and then in the stored
    // rows, so a removal that reached only one of the two is noticed.
    QCOMPARE(tree()->favorites().size(), Starred.size() - 1);
    QStringList const stored = storedFavorites().split(QLatin1Char(','));
    QCOMPARE(stored.size(), Starred.size() - 1);
    QVERIFY(!stored.contains(QString::number(MenuItem::ActionOperatorInfo)));
    // The button has to vanish from the page that is still open, without it being shown again.
    QTRY_VERIFY(!row(body, qPrintable(name)));
}

void TestTechnicalInformationPages::removeAllFavorites_data()
{
    // refused decides whether the trigger is installed, and toast is the message expected for that
    // outcome.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("toast");
    QTest::newRow("cleared") << false << "Favorites reset";
    QTest::newRow("refused by the group") << true << "Reset failed !";
}

// "Remove all" asks, then clears the user's favourites; when the group refuses, they all stay.
void TestTechnicalInformationPages::removeAllFavorites()
{
    QFETCH(bool, refused);
    QFETCH(QString, toast);
    QQuickItem *body = open(MenuItem::ActionResetFav);
    QVERIFY(body);
    QQuickItem *removeAll = row(body, "removeAllFavorites");
    // init has cleared the favourites, so the button starts disabled; starring on the open page
    // then has to enable it.
    QVERIFY(!removeAll->isEnabled());
    star(Starred);
    QTRY_VERIFY(removeAll->isEnabled());
    QString const before = storedFavorites();
    ConfigurationGroupDatabase *database
        = m_root->environment()->configurationManager()->configurationGroup()->database();
    // The trigger fires per deleted row, so it needs the favourites stored above. RAISE(ABORT)
    // makes the DELETE fail and undoes what that statement had already changed.
    if (refused)
        QVERIFY(execute(database,
            QStringLiteral("CREATE TRIGGER refuse_favorites BEFORE DELETE ON "
                           "Technical_Menu_Favorite BEGIN SELECT RAISE(ABORT, 'refused'); "
                           "END")));
    // Set up for both data rows. In the "cleared" row there is no trigger to drop, so the
    // statement fails and its result is ignored. Left behind, the trigger would block the clearing
    // in the next init.
    auto restore = qScopeGuard([database] { execute(database, QStringLiteral("DROP TRIGGER refuse_favorites")); });
    QVERIFY(m_root->click(removeAll));
    QQuickItem *confirm = dialog("globalConfirmDialog");
    QTRY_VERIFY(confirm->isVisible());
    QCOMPARE(confirm->property("title").toString(), QStringLiteral("Remove all favorites"));
    QCOMPARE(confirm->property("text").toString(), QStringLiteral("Are you sure you want to remove all favorites ?"));
    RootWindowFixture::call(confirm, "confirmClicked");
    QTRY_COMPARE(m_pages->toast(), toast);
    if (refused) {
        // Compared as the whole list of actions and not only by number, so a partial or replaced
        // set would be seen.
        QCOMPARE(storedFavorites(), before);
        QCOMPARE(tree()->favorites().size(), Starred.size());
        QVERIFY(removeAll->isEnabled());
        return;
    }
    QCOMPARE(storedFavorites(), QString());
    QVERIFY(tree()->favorites().isEmpty());
    QTRY_VERIFY(texts(body).contains(QStringLiteral("No favorites present")));
    QVERIFY(!removeAll->isEnabled());
}

void TestTechnicalInformationPages::identityRights_data()
{
    // asset tells whether a click on the asset number opens the keyboard, serialEditable whether a
    // click on the serial number opens the keypad. The six rows cross three users with an empty
    // and a set serial number.
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("asset");
    QTest::addColumn<bool>("serialEditable");
    // The cast gives the value the exact type of the int column, which Qt Test demands; string
    // literals are turned into QString by its stream operator.
    QTest::newRow("factory, serial empty") << int(TechnicalUser::Factory) << "" << true << true;
    QTest::newRow("factory, serial set") << int(TechnicalUser::Factory) << "12345678" << true << false;
    QTest::newRow("technician, serial empty") << int(TechnicalUser::Technician) << "" << true << true;
    QTest::newRow("technician, serial set") << int(TechnicalUser::Technician) << "12345678" << true << false;
    QTest::newRow("distributor, serial empty") << int(TechnicalUser::Distributor) << "" << false << false;
    QTest::newRow("distributor, serial set") << int(TechnicalUser::Distributor) << "12345678" << false << false;
}

// Asset and serial number open the keyboard only for the Factory and Technician users, the serial number only
// while it is empty; the name is everyone's.
void TestTechnicalInformationPages::identityRights()
{
    QFETCH(int, user);
    QFETCH(QString, serial);
    QFETCH(bool, asset);
    QFETCH(bool, serialEditable);
    machine()->setMachineSerialNumber(serial);
    QVERIFY(logIn(user));
    QQuickItem *body = open(MenuItem::ActionMachineNumber);
    QVERIFY(body);
    // The page's init runs after the serial number was set, so the fields show the new value
    // before they are checked.
    QMetaObject::invokeMethod(body, "init");
    m_root->waitForFrame();
    QCOMPARE(row(body, "machineSerialNumber")->property("textFieldText").toString(), serial);
    QQuickItem *keyboard = dialog("globalKeyboard");
    QQuickItem *keypad = dialog("globalKeypad");
    QVERIFY(m_root->click(field(body, "machineAssetNumber")));
    m_root->waitForFrame();
    // A frame is awaited instead of retrying: when the keyboard is expected to stay closed, a
    // retried check would pass at once, before the click had taken effect.
    QCOMPARE(keyboard->isVisible(), asset);
    // Closed by hand after each field, so the next click meets the page itself and the next check
    // starts from a closed state.
    keyboard->setVisible(false);
    QVERIFY(m_root->click(field(body, "machineSerialNumber")));
    m_root->waitForFrame();
    QCOMPARE(keypad->isVisible(), serialEditable);
    keypad->setVisible(false);
    QVERIFY(m_root->click(field(body, "machineName")));
    QTRY_VERIFY(keyboard->isVisible());
    keyboard->setVisible(false);
    // The machine is shared by the cases, and a serial number left set would keep the field locked
    // in a later one.
    machine()->setMachineSerialNumber(QString());
}

void TestTechnicalInformationPages::identitySave_data()
{
    // stored is the number present before the page opens, serial the one typed on the keypad,
    // saved the expected outcome. An empty serial means that the keypad is not used at all.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("saved");
    QTest::newRow("eight digits") << QString() << QStringLiteral("87654321") << true;
    QTest::newRow("left empty") << QString() << QString() << true;
    QTest::newRow("seven digits") << QString() << QStringLiteral("7654321") << false;
    // The typing's limit: a stored number of another length shows whole and stays as it is.
    QTest::newRow("stored, twelve characters") << QStringLiteral("ZT0000000001") << QString() << true;
}

// The three values typed on the shared keyboards are stored with an event line, unless the serial number is
// neither empty nor 8 characters long: then nothing is written. A serial number stored before stays whole.
void TestTechnicalInformationPages::identitySave()
{
    QFETCH(QString, stored);
    QFETCH(QString, serial);
    QFETCH(bool, saved);
    machine()->setMachineSerialNumber(stored);
    machine()->setMachineAssetNumber(QStringLiteral("A-1"));
    machine()->setMachineName(QStringLiteral("Hall"));
    // Written to the database and not just set, so the refused row has known old values on disk to
    // compare with.
    QVERIFY(machine()->saveGeneralInformation());
    QQuickItem *body = open(MenuItem::ActionMachineNumber);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "init");
    QCOMPARE(row(body, "machineSerialNumber")->property("textFieldText").toString(), stored);
    QVERIFY(!body->property("modified").toBool());
    QVERIFY(m_root->click(field(body, "machineAssetNumber")));
    typeOnKeyboard(QStringLiteral("ASSET-77"));
    QVERIFY(m_root->click(field(body, "machineName")));
    typeOnKeyboard(QStringLiteral("Lobby"));
    // Skipped for the row with a stored number, whose field does not open the keypad.
    if (!serial.isEmpty()) {
        QVERIFY(m_root->click(field(body, "machineSerialNumber")));
        typeOnKeypad(serial);
    }
    QVERIFY(body->property("modified").toBool());
    // Cleared just before the save, so an event line found below can come only from this save.
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QString const identity
        = QStringLiteral("SELECT machine_asset_number, machine_serial_number, machine_name FROM Machine_Status;");
    // With seven digits typed over an empty number the file must still read "A-1||Hall": the valid
    // asset number and name are held back together with the serial number.
    if (!saved) {
        QTRY_COMPARE(m_pages->toast(), QStringLiteral("Serial number should be 8 digits"));
        QCOMPARE(storedMachine(identity), QStringLiteral("A-1|%1|Hall").arg(stored));
        QCOMPARE(machine()->machineAssetNumber(), QStringLiteral("A-1"));
        QVERIFY(body->property("modified").toBool());
        QVERIFY(!m_root->logs(LogLevel::Event).join(QLatin1Char('\n')).contains(QStringLiteral("Machine number")));
        // The page is still modified, and a modified page would keep the next one from opening.
        QMetaObject::invokeMethod(body, "discard");
        return;
    }
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Machine number and name Saved"));
    // The number stored before wins over a typed one. Eight digits give "ASSET-77|87654321|Lobby",
    // the empty row "ASSET-77||Lobby", and the twelve-character number stays whole between the
    // other two values.
    QCOMPARE(storedMachine(identity), QStringLiteral("ASSET-77|%1|Lobby").arg(stored.isEmpty() ? serial : stored));
    QVERIFY(m_root->logs(LogLevel::Event)
                .join(QLatin1Char('\n'))
                .contains(QStringLiteral("Machine number and name Saved")));
    QVERIFY(!body->property("modified").toBool());
    // Once set, the serial number no longer opens the keypad.
    QCOMPARE(row(body, "machineSerialNumber")->isEnabled(), serial.isEmpty() && stored.isEmpty());
    machine()->setMachineSerialNumber(QString());
}

// A machine database that refuses the write is told as a failed save, without the saved notice or event.
void TestTechnicalInformationPages::identityFailedSave()
{
    QQuickItem *body = open(MenuItem::ActionMachineNumber);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "init");
    MachineDatabase *database = machine()->machineDatabase();
    // Noted before the attempt, to show later that the name in memory was not changed by the
    // refused save.
    QString const name = machine()->machineName();
    // Installed on the machine database's own connection, after the page has been filled: reading
    // still works and just the UPDATE of this table fails.
    QVERIFY(execute(database,
        QStringLiteral("CREATE TRIGGER refuse_status BEFORE UPDATE ON Machine_Status "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Dropped on every way out, because later cases save the machine's values through the same
    // table.
    auto restore = qScopeGuard([database] { execute(database, QStringLiteral("DROP TRIGGER refuse_status")); });
    QVERIFY(m_root->click(field(body, "machineName")));
    typeOnKeyboard(QStringLiteral("Refused"));
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Save failed"));
    QVERIFY(
        !storedMachine(QStringLiteral("SELECT machine_name FROM Machine_Status;")).contains(QStringLiteral("Refused")));
    QVERIFY(!m_root->logs(LogLevel::Event).join(QLatin1Char('\n')).contains(QStringLiteral("Machine number")));
    QCOMPARE(machine()->machineName(), name);
    // After a failed save the typed name is still pending on the page, so it stays modified and
    // has to be discarded before another page can open.
    QVERIFY(body->property("modified").toBool());
    QMetaObject::invokeMethod(body, "discard");
}

// Leaving the page while the shared keyboard edits one of its fields closes the keyboard.
void TestTechnicalInformationPages::identityHidingClosesTheKeyboard()
{
    QQuickItem *body = open(MenuItem::ActionMachineNumber);
    QVERIFY(body);
    QVERIFY(m_root->click(field(body, "machineName")));
    QQuickItem *keyboard = dialog("globalKeyboard");
    QTRY_VERIFY(keyboard->isVisible());
    // Nothing was typed, so the page is unmodified and can be left while the keyboard is still
    // open over it.
    QVERIFY(open(MenuItem::ActionInstallationDate));
    QTRY_VERIFY(!keyboard->isVisible());
}

// The picker starts at today without a stored date and at the stored one otherwise; the page is modified while
// the date differs, and the save stores the chosen day.
void TestTechnicalInformationPages::installationDate()
{
    // Copied by value into the guard, so the date in memory is put back however the case ends.
    QDateTime const before = machine()->installationDate();
    auto restore = qScopeGuard([this, before] { machine()->setInstallationDate(before); });
    // A null QDateTime stands for a machine without a stored date.
    machine()->setInstallationDate(QDateTime());
    QQuickItem *body = open(MenuItem::ActionInstallationDate);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "init");
    QQuickItem *picker = row(body, "installationDatePicker");
    QDate const today = QDate::currentDate();
    QCOMPARE(picker->property("day").toInt(), today.day());
    QCOMPARE(picker->property("month").toInt(), today.month());
    QCOMPARE(picker->property("year").toInt(), today.year());
    QVERIFY(!body->property("modified").toBool());
    QVERIFY(texts(body).contains(QStringLiteral("(dd.mm.yy)")));
    // The technician picks 14/02/2024 in the date dialog.
    QVERIFY(m_root->click(picker));
    // This dialog belongs to the picker and is searched inside it, unlike the shared ones that
    // dialog() finds from the root window.
    QQuickItem *dateDialog = row(picker, "datePickerDialog");
    QTRY_VERIFY(dateDialog->isVisible());
    // The arguments are day, month and year, with months counted from 1: the stored date is
    // compared below with QDate(2024, 2, 14).
    RootWindowFixture::call(dateDialog, "setDate", { 14, 2, 2024 });
    RootWindowFixture::call(dateDialog, "accept");
    QCOMPARE(picker->property("day").toInt(), 14);
    QVERIFY(body->property("modified").toBool());
    TechnicalPagesHost::save(body);
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Installation Date Saved"));
    QCOMPARE(machine()->installationDate().date(), QDate(2024, 2, 14));
    QVERIFY(!body->property("modified").toBool());
    QString const stored = storedMachine(QStringLiteral("SELECT installation_date FROM Installation_Statistics;"));
    // The column holds milliseconds since the epoch, so the text is converted to a number and back
    // to a local date. Only the day is compared, as the time of day is not chosen in the dialog.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(stored.toLongLong()).date(), QDate(2024, 2, 14));
    // Shown again, the picker starts at the stored day.
    open(MenuItem::ActionMachineNumber);
    // The picker found earlier is used again after this, so the page must keep its items when it
    // is left and shown again.
    body = open(MenuItem::ActionInstallationDate);
    QCOMPARE(picker->property("day").toInt(), 14);
    QCOMPARE(picker->property("year").toInt(), 2024);
    QVERIFY(!body->property("modified").toBool());
}

// Phone number on the keypad, the texts on the keyboard and the twelve flags: stored in the group with an event
// line; discard restores the stored values.
void TestTechnicalInformationPages::operatorInfo()
{
    GeneralSettings *settings = configuration()->generalSettings();
    QQuickItem *body = open(MenuItem::ActionOperatorInfo);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "init");
    QCOMPARE(entry(MenuItem::ActionOperatorInfo)->title(), QStringLiteral("Operator Information"));
    QStringList const shown = texts(body);
    for (char const *header : { "Information", "Value", "Show on not blocking failures",
             "Show on blocking failures not resettable by user", "Show on All blocking failures" })
        QVERIFY2(shown.contains(QString::fromLatin1(header)), header);
    // The names inside a contact row repeat from row to row, so the lookup takes two steps: first
    // the contact, then the item inside it.
    QVERIFY(m_root->click(row(row(body, "operatorPhone"), "operatorInfoEdit")));
    QQuickItem *keypad = dialog("globalKeypad");
    QTRY_VERIFY(keypad->isVisible());
    QCOMPARE(keypad->property("title").toString(), QStringLiteral("Technician phone number"));
    QVERIFY(keypad->property("showPlusKey").toBool());
    QVERIFY(keypad->property("showCancelKey").toBool());
    typeOnKeypad(QStringLiteral("+390123456"));
    struct Text
    {
        char const *row;
        char const *title;
        QString value;
    };
    // Each entry ties a row to the title its keyboard must show and to the value typed. The
    // ampersand in the society name has to come back from the stored document unchanged.
    QList<Text> const entries = { { "operatorTechnicianName", "Enter technician name", QStringLiteral("Ada") },
        { "operatorSocietyName", "Enter society name", QStringLiteral("Vend & Co") },
        { "operatorSocietyAddress", "Enter society address", QStringLiteral("1 Main Street") } };
    for (Text const &text : entries) {
        QVERIFY(m_root->click(row(row(body, text.row), "operatorInfoEdit")));
        QTRY_VERIFY(dialog("globalKeyboard")->isVisible());
        QCOMPARE(dialog("globalKeyboard")->property("title").toString(), QString::fromLatin1(text.title));
        typeOnKeyboard(text.value);
    }
    // Every flag turned to the other state, so that each one's storage shows.
    QList<char const *> const rows
        = { "operatorPhone", "operatorTechnicianName", "operatorSocietyName", "operatorSocietyAddress" };
    // The order of both lists fixes the index of a flag: row number times 3 plus box number. The
    // society name is row 2 and showOnBlocking box 1, so that flag is flags[7]. Reordering either
    // list breaks the indexes used below.
    QList<char const *> const boxes = { "showOnNotBlocking", "showOnBlocking", "showOnAllBlocking" };
    QList<bool> flags;
    for (char const *name : rows) {
        for (char const *box : boxes) {
            QQuickItem *check = row(row(body, name), box);
            // Worked out before the click from the state shown, so the case holds whatever flags
            // were stored earlier.
            bool const next = !check->property("checked").toBool();
            QVERIFY(m_root->click(check));
            QCOMPARE(check->property("checked").toBool(), next);
            flags.append(next);
        }
    }
    QVERIFY(body->property("modified").toBool());
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Operator Info Saved in db"));
    QVERIFY(
        m_root->logs(LogLevel::Event).join(QLatin1Char('\n')).contains(QStringLiteral("Operator Info setting save")));
    QVERIFY(!body->property("modified").toBool());
    auto number = [](bool flag) { return QString::number(int(flag)); };
    // The table keeps the phone number, the technician's name and their six flags. The columns are
    // selected in the order of flags[0] to flags[5], with true written as 1, so a result begins
    // with "+390123456|Ada|".
    QCOMPARE(m_pages->stored(QStringLiteral("SELECT service_number, technician_name, "
                                            "show_number_on_not_blocking_failures, show_number_on_blocking_failures, "
                                            "show_number_on_all_blocking_failures, "
                                            "show_tech_name_on_not_blocking_failures, "
                                            "show_tech_name_on_blocking_failures, "
                                            "show_tech_name_on_all_blocking_failures FROM Operator_Info "
                                            "WHERE id_settings = %1;")
                                 .arg(settings->id())),
        QStringList({ QStringLiteral("+390123456"), QStringLiteral("Ada"), number(flags[0]), number(flags[1]),
                        number(flags[2]), number(flags[3]), number(flags[4]), number(flags[5]) })
            .join(QLatin1Char('|')));
    // The society's name, address and six flags are kept in a JSON document of the configuration,
    // not in the operator table.
    QString const document = m_pages->stored(
        QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%operatorGlobalSettings%' "
                       "AND id_configuration = %1;")
            .arg(configuration()->id()));
    QJsonObject const society = QJsonDocument::fromJson(document.toUtf8()).object();
    // Text that cannot be parsed gives an empty object, so this check stops the case and prints
    // the raw document before the values are compared one by one.
    QVERIFY2(!society.isEmpty(), qPrintable(document));
    QCOMPARE(society.value(QStringLiteral("societyName")).toString(), QStringLiteral("Vend & Co"));
    QCOMPARE(society.value(QStringLiteral("societyAddress")).toString(), QStringLiteral("1 Main Street"));
    QCOMPARE(society.value(QStringLiteral("societyNameOnNotBlockingFailures")).toBool(), flags[6]);
    // Keys are matched character by character, the three spaces at the end included. Under a
    // trimmed key value() would be undefined and toBool() false.
    QCOMPARE(society.value(QStringLiteral("societyNameOnBlockingFailures   ")).toBool(), flags[7]);
    QCOMPARE(society.value(QStringLiteral("societyNameOnAllBlockingFailures")).toBool(), flags[8]);
    QCOMPARE(society.value(QStringLiteral("societyAddressOnNotBlockingFailures")).toBool(), flags[9]);
    QCOMPARE(society.value(QStringLiteral("societyAddressOnBlockingFailures   ")).toBool(), flags[10]);
    QCOMPARE(society.value(QStringLiteral("societyAddressOnAllBlockingFailures")).toBool(), flags[11]);
    // An unsaved change is discarded back to the stored values.
    QVERIFY(m_root->click(row(row(body, "operatorPhone"), "showOnBlocking")));
    // A text and a flag are both changed, so that the discard is seen to restore either kind.
    QVERIFY(m_root->click(row(row(body, "operatorSocietyName"), "operatorInfoEdit")));
    typeOnKeyboard(QStringLiteral("Other"));
    QVERIFY(body->property("modified").toBool());
    QMetaObject::invokeMethod(body, "discard");
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Restore data"));
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(row(row(body, "operatorSocietyName"), "operatorInfoValue")->property("text").toString(),
        QStringLiteral("Vend & Co"));
    // flags[1] is the phone row's showOnBlocking as saved above, so the discard has to return to
    // the last save and not to the state before the case.
    QCOMPARE(row(row(body, "operatorPhone"), "showOnBlocking")->property("checked").toBool(), flags[1]);
}

// A group that refuses the operator row is told, and the flags stay unchanged in memory and stored.
void TestTechnicalInformationPages::operatorInfoRefused()
{
    GeneralSettings *settings = configuration()->generalSettings();
    QQuickItem *body = open(MenuItem::ActionOperatorInfo);
    QVERIFY(body);
    QMetaObject::invokeMethod(body, "init");
    // The flag is noted both in memory and in the file, since a refused save must leave the two as
    // they were.
    bool const before = settings->showTechNameOnAllBlocking();
    QString const stored = QStringLiteral("SELECT show_tech_name_on_all_blocking_failures FROM Operator_Info "
                                          "WHERE id_settings = %1;")
                               .arg(settings->id());
    QString const storedBefore = m_pages->stored(stored);
    ConfigurationGroupDatabase *database
        = m_root->environment()->configurationManager()->configurationGroup()->database();
    QVERIFY(execute(database,
        QStringLiteral("CREATE TRIGGER refuse_operator BEFORE UPDATE ON Operator_Info "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto restore = qScopeGuard([database] { execute(database, QStringLiteral("DROP TRIGGER refuse_operator")); });
    // One changed flag is enough to make the save write the operator row and hit the trigger.
    QVERIFY(m_root->click(row(row(body, "operatorTechnicianName"), "showOnAllBlocking")));
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Error in saving Operator Info!"));
    QCOMPARE(settings->showTechNameOnAllBlocking(), before);
    QCOMPARE(m_pages->stored(stored), storedBefore);
    QVERIFY(!m_root->logs(LogLevel::Event).join(QLatin1Char('\n')).contains(QStringLiteral("Operator Info setting")));
    QVERIFY(body->property("modified").toBool());
    QMetaObject::invokeMethod(body, "init");
}

// Tamber machines show the contacts on every failure: no display columns, no check boxes.
void TestTechnicalInformationPages::operatorInfoOnTamber()
{
    // The root context serves the whole window, so a property changed here is seen by other pages
    // too; the old value is kept and put back by the guard.
    QQmlContext *context = qmlEngine(m_root->window())->rootContext();
    QVariant const model = context->contextProperty(QStringLiteral("isModelTamber"));
    auto restore
        = qScopeGuard([context, model] { context->setContextProperty(QStringLiteral("isModelTamber"), model); });
    QQuickItem *body = open(MenuItem::ActionOperatorInfo);
    QVERIFY(body);
    // The columns are first seen on a model that has them, so their disappearance below can be put
    // down to the property.
    QVERIFY(RootWindowFixture::isShown(row(body, "headerAllBlocking")));
    QVERIFY(RootWindowFixture::isShown(row(row(body, "operatorPhone"), "showOnNotBlocking")));
    // Setting a context property makes the bindings that use it evaluate again, so the page
    // changes while it is open.
    context->setContextProperty(QStringLiteral("isModelTamber"), true);
    QTRY_VERIFY(!RootWindowFixture::isShown(row(body, "headerAllBlocking")));
    QStringList const shown = texts(body);
    QVERIFY(!shown.contains(QStringLiteral("Show on not blocking failures")));
    QVERIFY(shown.contains(QStringLiteral("Operator phone number")));
    for (char const *name :
        { "operatorPhone", "operatorTechnicianName", "operatorSocietyName", "operatorSocietyAddress" })
        QVERIFY2(!RootWindowFixture::isShown(row(row(body, name), "showOnBlocking")), name);
}

// On the desktop the basic rows alone, without tabs and without the board's rows.
void TestTechnicalInformationPages::softwareVersions()
{
    // The least privileged user of these cases: the versions must be open to the Distributor as
    // well, not just to the Factory user of init.
    QVERIFY(logIn(TechnicalUser::Distributor));
    QVERIFY(entry(MenuItem::ActionSoftwareVersion)->isAvailableToCurrentUser());
    QQuickItem *body = open(MenuItem::ActionSoftwareVersion);
    QVERIFY(body);
    QCOMPARE(entry(MenuItem::ActionSoftwareVersion)->title(), QStringLiteral("Information"));
    QVERIFY(!RootWindowFixture::isShown(row(body, "softwareVersionTabs")));
    // This row must not exist at all, whereas the tabs and the board's rows need only not be
    // shown.
    QVERIFY(!row(body, "coreVersion"));
    for (char const *name : { "actuatorBoardVersion", "boardType", "hardwareRevision" })
        QVERIFY2(!RootWindowFixture::isShown(row(body, name)), name);
    QQmlContext *context = qmlEngine(m_root->window())->rootContext();
    // Calls the host's static lookup so that the lambda captures just the body. The row found is
    // used unchecked, so the name must exist on the page.
    auto value = [body](char const *name) { return TechnicalPagesHost::row(body, name)->property("text").toString(); };
    QCOMPARE(
        value("applicationVersion"), context->contextProperty(QStringLiteral("applicationVersionString")).toString());
    QCOMPARE(value("applicationGitShortHash"),
        context->contextProperty(QStringLiteral("applicationGitShortHash")).toString());
    QCOMPARE(value("commonVersion"), context->contextProperty(QStringLiteral("commonGitShortHash")).toString());
    QCOMPARE(
        value("configurationGroupName"), m_root->environment()->configurationManager()->configurationGroup()->label());
    QCOMPARE(value("configurationName"), configuration()->label());
    QCOMPARE(value("configurationDescription"), configuration()->description());
    QVERIFY(RootWindowFixture::isShown(row(body, "guiCustomizationFile")));
    // The payment library's row with the payment module.
    QCOMPARE(RootWindowFixture::isShown(row(body, "paymentVersion")),
        context->contextProperty(QStringLiteral("paymentModuleEnabled")).toBool());
    // The multi-cup unit's row, with no version read from a board on the desktop.
    QVERIFY(!RootWindowFixture::isShown(row(body, "multicupVersion")));
    // The row has to appear on the open page as soon as the flag is set; the guard clears it
    // because the physical machine is shared with the other cases.
    configuration()->physicalMachine()->setHasMulticup(true);
    auto noMulticup = qScopeGuard([this] { configuration()->physicalMachine()->setHasMulticup(false); });
    QTRY_VERIFY(RootWindowFixture::isShown(row(body, "multicupVersion")));
    QCOMPARE(value("multicupVersion"), QStringLiteral("N.A."));
}

void TestTechnicalInformationPages::boardTypes_data()
{
    // revision is what goes in, board and hardware what has to come out of its two parts. "0110"
    // splits into "01" and "10".
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("hardware");
    // The rest is kept as text, so its leading zero stays: "0007" gives "07" and not 7.
    QTest::newRow("00") << "0007"
                        << "Mursa STD"
                        << "07";
    QTest::newRow("01") << "0110"
                        << "Sirko Cap Keys"
                        << "10";
    // The rest may be a single character and a letter: "02A" gives board type "02" and revision
    // "A".
    QTest::newRow("02") << "02A"
                        << "Sirko Touch"
                        << "A";
    QTest::newRow("03") << "0312"
                        << "Velta Miravel"
                        << "12";
    QTest::newRow("04") << "0401"
                        << "Corvale"
                        << "01";
    QTest::newRow("05") << "0502"
                        << "Corvale Small"
                        << "02";
    QTest::newRow("06") << "0603"
                        << "Mursa plus"
                        << "03";
    QTest::newRow("07") << "0704"
                        << "Sirko Touch USA"
                        << "04";
    // The first prefix beyond the named ones. The expected text is spelled exactly as the page
    // returns it, because it is compared literally.
    QTest::newRow("08") << "0805"
                        << "Unknow board type"
                        << "05";
    // Two letters are no known prefix, yet the rest is still split off: "AB1" gives "1".
    QTest::newRow("letters") << "AB1"
                             << "Unknow board type"
                             << "1";
}

// The board type of a revision's first two characters and the hardware revision of the rest.
void TestTechnicalInformationPages::boardTypes()
{
    QFETCH(QString, revision);
    QFETCH(QString, board);
    QFETCH(QString, hardware);
    QQuickItem *body = open(MenuItem::ActionSoftwareVersion);
    QVERIFY(body);
    // The page's functions are called directly with a made-up revision, because on the desktop the
    // board's rows are not shown and could not be read from the page.
    QCOMPARE(RootWindowFixture::call(body, "boardTypeName", { revision }).toString(), board);
    QCOMPARE(RootWindowFixture::call(body, "hardwareRevision", { revision }).toString(), hardware);
}

// The Q_OBJECT class is defined in a .cpp file, so the generated .moc has to be included below it;
// without that its meta-object would not be built and the program would not link.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalInformationPages)

#include "tst_technicalinformationpages.moc"
