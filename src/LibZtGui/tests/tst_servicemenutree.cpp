/*
 * Drives a ServiceMenuTree that lives in a QML menu definition and works on stored users, access
 * lists and favourites. For each test function, and for each row of its data, init() builds the
 * configuration first, stores five users, loads the menu and then initialises the tree; cleanup()
 * takes the two fixtures down in reverse. Tests act through the tree or its entries and check the
 * result in the tree, in the caught log lines, in the recorded toasts and in the database. Log-in
 * comes first in most tests, because the user decides which pages open and whose favourites are
 * listed.
 */
#include "ActiveConfigurationFixture.h"
#include "ConfigurationGroupFixture.h"
#include "MenuQmlFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "TechnicalUser.h"
#include "configuration/GeneralSettings.h"
#include "configuration/TechnicalSettings.h"
#include "menu/FakeMenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The id that ties the SQL of these tests to the rows of the configuration under test.
constexpr int First = ConfigurationGroupFixture::FirstConfigurationId;

// ZT_TEST_DATA_DIR has to be a string literal macro, since it is joined with "/" at compile time.
QString dataFile(char const *name) { return QStringLiteral(ZT_TEST_DATA_DIR "/") + QLatin1String(name); }

// The core environment of the tests, with the toasts it is asked to show.
class ToastEnvironment : public TestCoreEnvironment
{
public:
    using TestCoreEnvironment::TestCoreEnvironment;
    // Keeps the texts in the order they were asked for, so a test can compare the whole list and
    // also notice a toast shown twice.
    void displayToast(QString const &text) override { toasts.append(text); }
    QStringList toasts;
};

} // namespace

// The technician menu's tree: ordering, history, guards, log-in, access rights and favourites on a real stored
// configuration and a menu definition in a real engine.
class TestServiceMenuTree : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and each data row, so no user,
    // history or favourite carries over from one row to the next.
    void init();
    void cleanup();

    void ordering_data();
    void ordering();
    void history();
    void historyEdges();
    void guards_data();
    void guards();
    void availability();
    void logIn();
    void logInById_data();
    void logInById();
    void access();
    void accessForAllEntries();
    void settingsView();
    void favourites();
    void favouriteAfterNewRegistration();
    void favouriteRefused();
    void destroyedEntries();
    void duplicateActions();
    void reinitialisation();

private:
    // False when a statement or the reload fails; callers wrap it in QVERIFY.
    bool storeUsers(QList<QPair<int, QString>> const &users);
    // The cast holds because init() hands the fixture a factory that makes a ToastEnvironment. The
    // list is returned by reference, so tests can clear it between steps.
    QStringList &toasts() { return static_cast<ToastEnvironment *>(m_configuration->environment())->toasts; }
    MenuItem *item(char const *name) const { return m_menu->item(QLatin1String(name)); }
    // Dereferences the entry without a check, so the name must exist in the loaded menu
    // definition. Going through the index keeps the tests free of the definition's actual numbers.
    QString index(char const *name) const { return item(name)->hierarchyIndex(); }

    // Declared before the menu so that, with members destroyed in reverse order, the menu goes
    // first here as it does in cleanup().
    std::unique_ptr<ActiveConfigurationFixture> m_configuration;
    std::unique_ptr<MenuQmlFixture> m_menu;
    // Not owned here; init() takes it anew from m_menu for each test.
    ServiceMenuTree *m_tree = nullptr;
};

bool TestServiceMenuTree::storeUsers(QList<QPair<int, QString>> const &users)
{
    // The old rows go first, so the users are exactly those passed in. An empty list would leave
    // the configuration without stored users.
    QStringList statements { QStringLiteral("DELETE FROM Users_Settings WHERE id_configuration = %1").arg(First) };
    for (auto const &user : users) {
        // The id fills both places marked %2: user 2 with code 2468 becomes the row (id, 2,
        // 'Stored 2', '2468'). logIn() looks for these labels in the log events.
        statements.append(QStringLiteral("INSERT INTO Users_Settings (id_configuration, id_user, user_label, "
                                         "user_password) VALUES (%1, %2, 'Stored %2', '%3')")
                              .arg(First)
                              .arg(user.first)
                              .arg(user.second));
    }
    // The reload is what brings the new rows into the configuration's objects; it is skipped when
    // a statement has failed.
    return m_configuration->run(statements) && m_configuration->configuration()->loadSettings();
}

void TestServiceMenuTree::init()
{
    CoreEnvironmentOptions options;
    // Replaces the environment the fixture would use, so that toasts are recorded; toasts() relies
    // on this type.
    options.create = [](HardwareEnvironment::MachineModel model, TestCoreSettings *settings) {
        return std::make_unique<ToastEnvironment>(model, settings);
    };
    // The configuration has to be active before the menu is loaded, because the tree's init()
    // picks its user from it.
    m_configuration = std::make_unique<ActiveConfigurationFixture>(options);
    QVERIFY(m_configuration->isReady());
    // Makes sure that the configuration reached through the global environment is the same object
    // the tests change.
    QCOMPARE(gCoreEnv->configuration(), m_configuration->configuration());
    // Users 2 and 3 share a code.
    QVERIFY(storeUsers({ { 1, "1111" }, { 2, "2468" }, { 3, "2468" }, { 4, "4444" }, { 5, "5555" } }));
    // Management off: the shell logs Factory in by id.
    m_configuration->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // Loaded after the users and the management setting are in place, so the tree starts from
    // them.
    m_menu = std::make_unique<MenuQmlFixture>(dataFile("servicemenu.qml"));
    QVERIFY2(m_menu->isLoaded(), qPrintable(m_menu->errorString()));
    m_tree = qobject_cast<ServiceMenuTree *>(m_menu->tree());
    QVERIFY(m_tree);
    m_tree->init();
    // The starting point the tests count on: the user with id 5, for whom pages such as "general"
    // are closed until another log-in.
    QCOMPARE(m_tree->currentUser()->id(), int(TechnicalUser::User));
}

void TestServiceMenuTree::cleanup()
{
    // init() can stop at a failed check before the menu exists, so the pointer may be null here.
    // Otherwise a QML warning raised during the test fails it, even if its own checks passed.
    if (m_menu)
        QVERIFY2(m_menu->warnings.isEmpty(), qPrintable(m_menu->warnings.text()));
    // The menu goes before the configuration it was loaded on.
    m_menu.reset();
    m_configuration.reset();
}

void TestServiceMenuTree::ordering_data()
{
    // The expected results cover both directions: "before" is first < second and "after" is second
    // < first. Both false means that the two indexes are equivalent.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    // As text "1.10" would come before "1.9", because '1' is less than '9'. Compared part by part
    // as numbers, 9 is less than 10.
    QTest::newRow("numbers, not text") << "1.9"
                                       << "1.10" << true << false;
    // When all shared parts are equal the shorter index wins, which puts a section ahead of its
    // own pages.
    QTest::newRow("prefix first") << "2"
                                  << "2.1" << true << false;
    // A comparison used for sorting must be false both ways for equal keys.
    QTest::newRow("equal") << "3.1"
                           << "3.1" << false << false;
    QTest::newRow("text counts as 0") << "x"
                                      << "0" << false << false;
    QTest::newRow("text before 1") << "x"
                                   << "1" << true << false;
    QTest::newRow("zero first") << "0"
                                << "5.2" << true << false;
    // The empty part counts as 0 and is not skipped: 1, 0, 2 comes before 1, 1. Skipping it would
    // leave 1, 2, which comes after.
    QTest::newRow("empty parts") << "1..2"
                                 << "1.1" << true << false;
}

void TestServiceMenuTree::ordering()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, before);
    QFETCH(bool, after);
    // Two bare entries are enough, as the comparison is given nothing but the entries themselves.
    FakeMenuItem one;
    FakeMenuItem two;
    one.setHierarchyIndex(first);
    two.setHierarchyIndex(second);
    QCOMPARE(treeMenuLessThan(&one, &two), before);
    // The swapped call catches a comparison that answers true both ways, which the first check
    // alone would miss.
    QCOMPARE(treeMenuLessThan(&two, &one), after);
}

// A browser's history: entries ahead are dropped by a new record; pages kept out are shown, not recorded.
void TestServiceMenuTree::history()
{
    // Works without a code because init() switched user access management off. Factory is used so
    // that no page on the way is refused.
    QVERIFY(m_tree->logWithUserId(TechnicalUser::Factory));
    // Created after the log-in, so what it counts comes from the navigation below.
    QSignalSpy changed(m_tree, &ServiceMenuTree::historyChanged);
    m_tree->goToWithHierarchy(index("general"));
    m_tree->goToWithHierarchy(index("prices"));
    m_tree->goToWithHierarchy(index("log"));
    QCOMPARE(m_tree->history(), (QStringList { index("general"), index("prices"), index("log") }));
    QCOMPARE(m_tree->historyIndex(), 2);
    // previous() and next() tell where a step would lead without taking it; at an end of the
    // history they give an empty string.
    QCOMPARE(m_tree->previous(), index("prices"));
    QCOMPARE(m_tree->next(), QString());

    // Moves within the history without changing it: the index goes from 2 to 1 and "log" stays
    // ahead as the next entry.
    QVERIFY(m_tree->goPrevious());
    QCOMPARE(m_tree->currentHierarchy(), index("prices"));
    QCOMPARE(m_tree->previous(), index("general"));
    QCOMPARE(m_tree->next(), index("log"));
    QVERIFY(m_tree->goNext());
    QCOMPARE(m_tree->currentHierarchy(), index("log"));
    QVERIFY(m_tree->goPrevious());

    // The last step back left the index at 1, on "prices", with "log" ahead. The new page drops
    // "log" and takes its place, so the history still has three entries and the index is 2 again.
    // This also shows that opening by action records like opening by index.
    m_tree->goToWithAction(MenuItem::ActionExportMenu);
    QCOMPARE(m_tree->history(), (QStringList { index("general"), index("prices"), index("export") }));
    QCOMPARE(m_tree->historyIndex(), 2);

    m_tree->goToWithHierarchy(index("noHistory"));
    QCOMPARE(m_tree->currentHierarchy(), index("noHistory"));
    // The page is current, yet the history still ends with "export".
    QCOMPARE(m_tree->history().size(), 3);

    m_tree->clearHistory();
    m_tree->goToWithHierarchy(index("log"));
    // After clearing, the next page becomes entry 0, with nothing on either side of it.
    QCOMPARE(m_tree->history(), QStringList { index("log") });
    QCOMPARE(m_tree->historyIndex(), 0);
    QCOMPARE(m_tree->previous(), QString());
    QCOMPARE(m_tree->next(), QString());
    QVERIFY(changed.count() > 0);
}

// Nothing before or after, an unknown action, an index without an entry.
void TestServiceMenuTree::historyEdges()
{
    QVERIFY(m_tree->logWithUserId(TechnicalUser::Factory));
    // With an empty history both steps report false.
    QVERIFY(!m_tree->goPrevious());
    QVERIFY(!m_tree->goNext());
    m_tree->goToWithHierarchy(index("general"));
    // With a single entry the index is at both ends at once, so neither step is possible and the
    // page stays.
    QVERIFY(!m_tree->goPrevious());
    QVERIFY(!m_tree->goNext());
    QCOMPARE(m_tree->currentHierarchy(), index("general"));
    // An action that no entry of this menu carries leaves the current page alone.
    m_tree->goToWithAction(MenuItem::ActionVacuumSettingsView);
    QCOMPARE(m_tree->currentHierarchy(), index("general"));
    // Drops earlier lines, so that the error compared below can come from nothing but the unknown
    // index.
    m_menu->log.lines.clear();
    m_tree->goToWithHierarchy(QStringLiteral("9.9"));
    QCOMPARE(m_tree->currentHierarchy(), index("general"));
    // The expected text includes the function's signature, so renaming goToWithHierarchy() or
    // changing its parameter changes this message too.
    QCOMPARE(trimmedMessages(m_menu->log, LogLevel::Error),
        QStringList { "void ServiceMenuTree::goToWithHierarchy(const QString&) No item found at index \"9.9\"" });
}

// What keeps the current page from being left, with and without the toast.
void TestServiceMenuTree::guards_data()
{
    // "shown" holds the toasts of a single refused attempt. guards() doubles the list where it
    // makes two attempts.
    QTest::addColumn<QString>("guard");
    QTest::addColumn<bool>("withToast");
    QTest::addColumn<QStringList>("shown");
    // A pending restart blocks the page without any toast, even when one is allowed.
    QTest::newRow("restart pending") << "reset" << true << QStringList();
    QTest::newRow("modified") << "modified" << true << QStringList { "Please save or discard your changes first" };
    QTest::newRow("modified, no toast") << "modified" << false << QStringList();
    QTest::newRow("lock with message") << "lock" << true << QStringList { "Filling in progress" };
    QTest::newRow("lock with message, no toast") << "lock" << false << QStringList();
    // A lock with an empty message still blocks; it merely has nothing to show.
    QTest::newRow("lock without message") << "silentLock" << true << QStringList();
    QTest::newRow("tree locked on the page") << "treeLock" << true << QStringList { "Test procedure in progress..." };
    QTest::newRow("tree locked on the page, no toast") << "treeLock" << false << QStringList();
    QTest::newRow("tree locked without message") << "silentTreeLock" << true << QStringList();
}

void TestServiceMenuTree::guards()
{
    QFETCH(QString, guard);
    QFETCH(bool, withToast);
    QFETCH(QStringList, shown);
    QVERIFY(m_tree->logWithUserId(TechnicalUser::Factory));
    // Two pages are opened before the guard is set, so that goPrevious() has somewhere to go and a
    // refusal can be told from an empty history.
    m_tree->goToWithHierarchy(index("general"));
    m_tree->goToWithHierarchy(index("prices"));
    // The modified flag and the page lock belong to the page, here the current one. The restart
    // flag and the other lock belong to the tree.
    auto *page = m_menu->page(QStringLiteral("prices"));
    bool const treeLock = guard == QLatin1String("treeLock") || guard == QLatin1String("silentTreeLock");
    if (guard == QLatin1String("reset"))
        m_tree->setIsResetNeed(true);
    else if (guard == QLatin1String("modified"))
        page->setPageModified(true);
    else if (treeLock) {
        m_tree->setLockMessage(guard == QLatin1String("treeLock") ? "Test procedure in progress..." : "");
        m_tree->setIsLockedOnCurrentPage(true);
    } else
        page->setPageLock(PageLock(true, guard == QLatin1String("lock") ? "Filling in progress" : ""));
    // Drops what the set-up may have shown, so the comparison sees this one call.
    toasts().clear();
    QVERIFY(!m_tree->canExitCurrentPage(withToast));
    QCOMPARE(toasts(), shown);
    toasts().clear();
    // goToWithHierarchy() and goPrevious() show the toast themselves, so they are tried in the
    // rows that expect it. Two attempts give the message twice, for example "Filling in progress"
    // two times, while page and history stay as they were.
    if (withToast) {
        m_tree->goToWithHierarchy(index("log"));
        QVERIFY(!m_tree->goPrevious());
        QCOMPARE(m_tree->currentHierarchy(), index("prices"));
        QCOMPARE(m_tree->history().size(), 2);
        QCOMPARE(toasts(), shown + shown);
    }
    // Allowed to quit with changes, or the guard lifted.
    if (guard == QLatin1String("modified"))
        page->setQuitModifiedAllowed(true);
    else if (guard == QLatin1String("reset"))
        m_tree->setIsResetNeed(false);
    else if (treeLock)
        m_tree->setIsLockedOnCurrentPage(false);
    else
        page->setPageLock(PageLock());
    // In the "modified" row the page still has its changes at this point; the permission to quit
    // is enough.
    QVERIFY(m_tree->canExitCurrentPage(true));
    // The refused attempts left the history at "general", "prices", so one step back leads to
    // "general".
    QVERIFY(m_tree->goPrevious());
    QCOMPARE(m_tree->currentHierarchy(), index("general"));
}

// Refused whether or not the menu shows; the toast only while it shows; the selection page and the
// information page open for everyone.
void TestServiceMenuTree::availability()
{
    // No log-in here: the test needs the restricted user that init() leaves in place.
    QCOMPARE(m_tree->currentUser()->id(), int(TechnicalUser::User));
    QString const denied = QStringLiteral("You don't have access to this functionnality.");
    // Set explicitly, so that the missing toast is due to the hidden menu.
    m_tree->setVisible(false);
    m_tree->goToWithHierarchy(index("general"));
    // An empty current index means that no page has been opened yet.
    QCOMPARE(m_tree->currentHierarchy(), QString());
    QVERIFY(toasts().isEmpty());
    m_tree->setVisible(true);
    m_tree->goToWithHierarchy(index("general"));
    QCOMPARE(m_tree->currentHierarchy(), QString());
    QCOMPARE(toasts(), QStringList { denied });
    // Shows that the entry is closed to this user by its access list, so the page opening next is
    // an exception to the rule and not the result of a granted right.
    QVERIFY(!item("select")->isAvailable());
    m_tree->goToWithHierarchy(index("select"));
    QCOMPARE(m_tree->currentHierarchy(), index("select"));
    m_tree->goToWithHierarchy(QStringLiteral("0"));
    QCOMPARE(m_tree->currentHierarchy(), QStringLiteral("0"));
    // The two refused attempts on "general" left no trace in the history.
    QCOMPARE(m_tree->history(), (QStringList { index("select"), QStringLiteral("0") }));
}

// Codes: the first stored user with the code; a wrong code changes nothing; the event names the user.
void TestServiceMenuTree::logIn()
{
    QSignalSpy changed(m_tree, &ServiceMenuTree::currentUserChanged);
    m_menu->log.lines.clear();
    // Users 2 and 3 both have this code; user 2 is stored first and is the one logged in.
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    QCOMPARE(m_tree->currentUser()->id(), int(TechnicalUser::Technician));
    QCOMPARE(m_tree->loggedInUserRank(), int(TechnicalUser::Technician));
    // The code must match as a whole: one digit short, one digit too many and an empty code are
    // all refused.
    QVERIFY(!m_tree->logWithPassword(QStringLiteral("246")));
    QVERIFY(!m_tree->logWithPassword(QStringLiteral("24680")));
    QVERIFY(!m_tree->logWithPassword(QString()));
    QCOMPARE(m_tree->currentUser()->id(), int(TechnicalUser::Technician));
    // One log-in succeeded and three failed, so a single change means that failures emit nothing.
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_tree->logWithPassword(QStringLiteral("4444")));
    // lastUserId() follows the successful log-in, here to user 4.
    QCOMPARE(m_tree->lastUserId(), int(TechnicalUser::Filler));
    QStringList const events = trimmedMessages(m_menu->log, LogLevel::Event);
    QCOMPARE(events, (QStringList { "MenuAccess| Stored 2", "MenuAccess| Stored 4" }));
    // No code reaches the log.
    for (auto const &line : m_menu->log.lines) {
        // "246" is contained in 2468 and in 24680, so this also covers the wrong codes that were
        // tried, which must not be logged either.
        for (char const *code : { "2468", "4444", "246" })
            QVERIFY(!line.message.contains(QLatin1String(code)));
    }
}

void TestServiceMenuTree::logInById_data()
{
    // Without a code, user 5 gets in even with management on and user 1 gets in with management
    // off. Ids 2 and 3 need their code, and an id that is not stored is refused.
    QTest::addColumn<int>("user");
    QTest::addColumn<bool>("managementOn");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("user") << 5 << true << true;
    QTest::newRow("factory, management off") << 1 << false << true;
    QTest::newRow("factory, management on") << 1 << true << false;
    QTest::newRow("technician") << 2 << false << false;
    QTest::newRow("distributor") << 3 << false << false;
    QTest::newRow("unknown") << 9 << false << false;
}

void TestServiceMenuTree::logInById()
{
    QFETCH(int, user);
    QFETCH(bool, managementOn);
    QFETCH(bool, accepted);
    // Starts from user 4, whom no row tries to log in, so a refused attempt shows as the id
    // staying 4.
    QVERIFY(m_tree->logWithPassword(QStringLiteral("4444")));
    m_configuration->configuration()->generalSettings()->setUserAccessManagementEnabled(managementOn);
    // The log-in just made leaves an event of its own; it must not be counted below.
    m_menu->log.lines.clear();
    QCOMPARE(m_tree->logWithUserId(user), accepted);
    QCOMPARE(m_tree->currentUser()->id(), accepted ? user : int(TechnicalUser::Filler));
    // A refusal is logged as one warning, an accepted log-in as none.
    QCOMPARE(trimmedMessages(m_menu->log, LogLevel::Warning).size(), accepted ? 0 : 1);
    // A factory log-in without a code leaves an event saying why it was allowed.
    QStringList const events = trimmedMessages(m_menu->log, LogLevel::Event);
    bool const withoutCode = events.contains(
        QStringLiteral("MenuAccess| Menu opened without password as Factory user (user access management disabled)"));
    // Expected in one row alone: user 1 with management off. User 5 also gets in without a code
    // but leaves no such event.
    QCOMPARE(withoutCode, accepted && user == int(TechnicalUser::Factory));
}

// Stored lists with their defaults, applied per user, saved and read back.
void TestServiceMenuTree::access()
{
    ActiveConfigurationFixture &fixture = *m_configuration;
    int const general = MenuItem::ActionMachineGeneralSettings;
    int const prices = MenuItem::ActionBeveragePrice;
    int const log = MenuItem::ActionShowLog;
    // Stores a list for two actions: users 2 and 3 for "general" and an empty one for "log".
    // "prices" is left without a stored list.
    QVERIFY(fixture.configuration()->saveUserAccess({ { general, { 2, 3 } }, { log, {} } }));
    QMap<int, QList<int>> const stored = m_tree->loadUserAccessFromDb();
    QCOMPARE(stored.value(general), (QList<int> { 2, 3 }));
    // A missing list and an empty one both read back as the default, users 1 and 2, so an entry
    // cannot end up with nobody allowed.
    QCOMPARE(stored.value(prices), (QList<int> { 1, 2 }));
    QCOMPARE(stored.value(log), (QList<int> { 1, 2 }));
    // The default also covers an action that has no entry in this menu.
    QCOMPARE(stored.value(MenuItem::ActionVacuumSettingsView), (QList<int> { 1, 2 }));
    for (int action = 0; action < 304; ++action)
        QVERIFY(!stored.value(action).isEmpty());

    QSignalSpy accessChanged(m_tree, &ServiceMenuTree::userAccessMenuChanged);
    m_tree->loadUserAccess();
    QCOMPARE(accessChanged.count(), 1);
    // The order matters in this comparison: the stored users 2 and 3 come first and the factory
    // user is appended.
    QCOMPARE(item("general")->authorizedUsers(),
        (QList<TechnicalUser::UserID> {
            TechnicalUser::Technician, TechnicalUser::Distributor, TechnicalUser::Factory }));
    QCOMPARE(item("prices")->authorizedUsers(),
        (QList<TechnicalUser::UserID> { TechnicalUser::Factory, TechnicalUser::Technician }));
    // Loading added the factory user to the stored list of "general": that is no change of the user's.
    QVERIFY(m_tree->isInitialState());
    // An edit that is not saved counts as a change, and loading the stored lists again undoes it.
    item("prices")->setAuthorizedUsers({ TechnicalUser::Technician, TechnicalUser::Distributor });
    QVERIFY(!m_tree->isInitialState());
    m_tree->loadUserAccess();
    QVERIFY(m_tree->isInitialState());

    // Distributor (code "2468" is the technician's): the stored list decides.
    QVERIFY(m_tree->logWithPassword(QStringLiteral("4444")));
    // Code 4444 logs in user 4, who is not in the list 2, 3, 1 of "general".
    QVERIFY(!item("general")->isAvailable());
    // The state is 0 when the user is on no entry, 1 when on all of them and 2 when on some. User
    // 5 is on none, user 1 on all, and user 3 on "general" alone.
    QCOMPARE(m_tree->getAllStateForUser(TechnicalUser::User), 0);
    QCOMPARE(m_tree->getAllStateForUser(TechnicalUser::Factory), 1);
    QCOMPARE(m_tree->getAllStateForUser(TechnicalUser::Distributor), 2);

    // Saving makes the present lists the new initial state.
    QVERIFY(m_tree->saveMenuTreeAccess());
    QVERIFY(m_tree->isInitialState());
    // Read through a second Configuration object, so the checks see what was stored and not what
    // the first one holds in memory.
    std::unique_ptr<Configuration> const again = fixture.sameConfiguration();
    // The factory user that loading appended has now been stored with the list.
    QCOMPARE(again->loadTechnicalUserAccess().value(general), (QList<int> { 2, 3, 1 }));
    QCOMPARE(again->loadTechnicalUserAccess().value(prices), (QList<int> { 1, 2 }));

    // Factory sees everything whatever the lists.
    m_configuration->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(m_tree->logWithUserId(TechnicalUser::Factory));
    for (MenuItem *entry : m_tree->menuList())
        QVERIFY2(entry->isAvailableToCurrentUser(), qPrintable(entry->title()));
    QVERIFY(m_tree->itemAll()->isAvailableToCurrentUser());
    // Back to the restricted user, to show that the access just seen came with the factory log-in
    // and does not stay on the entries.
    QVERIFY(m_tree->logWithUserId(TechnicalUser::User));
    QVERIFY(!m_tree->itemAll()->isAvailableToCurrentUser());
    QVERIFY(!item("general")->isAvailableToCurrentUser());
}

// Granting and revoking one user on every entry, within the logged-in user's rank.
void TestServiceMenuTree::accessForAllEntries()
{
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    // A QQmlListProperty is read through its function pointers, which is why the list itself is
    // passed to count() and at().
    QQmlListProperty<MenuItem> list = m_tree->userAccessMenuList();
    // The extra entry is itemAll(), which stands at position 0 ahead of the real ones.
    QCOMPARE(list.count(&list), m_tree->menuList().size() + 1);
    QCOMPARE(list.at(&list, 0), m_tree->itemAll());
    // The technician may change user 4: granting takes the state to 1, all entries, and revoking
    // takes it to 0, none.
    m_tree->changeAccessForAllItems(true, TechnicalUser::Filler);
    QCOMPARE(m_tree->getAllStateForUser(TechnicalUser::Filler), 1);
    m_tree->changeAccessForAllItems(false, TechnicalUser::Filler);
    QCOMPARE(m_tree->getAllStateForUser(TechnicalUser::Filler), 0);
    // Not above the technician's own rank.
    m_tree->changeAccessForAllItems(false, TechnicalUser::Factory);
    // The call for the factory user changed nothing, so that user is still on all entries.
    QCOMPARE(m_tree->getAllStateForUser(TechnicalUser::Factory), 1);
}

void TestServiceMenuTree::settingsView()
{
    QQmlListProperty<MenuItem> list = m_tree->userAccessMenuList();
    Q_UNUSED(list)
    QSignalSpy editor(m_tree, &ServiceMenuTree::isEditorChildrenVisibleChanged);
    // Opens the editor's sections. The signal count of 2 further down includes this change, so
    // they were closed at the start.
    m_tree->showAllItems();
    QVERIFY(m_tree->isEditorChildrenVisible());
    for (MenuItem *entry : m_tree->menuList())
        QVERIFY(entry->isVisibleInSettings());
    m_tree->hideAllItems();
    QVERIFY(!m_tree->isEditorChildrenVisible());
    QCOMPARE(editor.count(), 2);
    // Hiding closes the sections but keeps their heads: itemAll() and "settings" stay visible
    // while the page "general" disappears.
    QVERIFY(m_tree->itemAll()->isVisibleInSettings());
    QVERIFY(item("settings")->isVisibleInSettings());
    QVERIFY(!item("general")->isVisibleInSettings());
    QVERIFY(!m_menu->node(QStringLiteral("settings"))->isChildrenVisibleInSettings());
    // Writing the value it already has emits nothing, so the count stays at 2.
    m_tree->setIsEditorChildrenVisible(false);
    QCOMPARE(editor.count(), 2);
    // Nothing changes the editor entries' access.
    for (char const *property :
        { "isEditorDisplayAvailable", "isEditorBeveragesUnavailableAvailable", "isEditorCupTypeAvailable" })
        QVERIFY(m_tree->property(property).toBool());
}

// Toggled, sorted, stored per user; a rebuild stores nothing; cleared.
void TestServiceMenuTree::favourites()
{
    ActiveConfigurationFixture &fixture = *m_configuration;
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    // Starts the counting of writes to the favourites table, which the rebuild check below depends
    // on.
    QVERIFY(fixture.recordWrites(QStringLiteral("Technical_Menu_Favorite")));
    QSignalSpy changed(m_tree, &ServiceMenuTree::favoriteListChanged);
    // Marked in the reverse of menu order on purpose: the list comes out as "general", "log",
    // sorted by hierarchy index and not by time of marking.
    item("log")->setIsFavorite(true);
    item("general")->setIsFavorite(true);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_tree->favorites(), (QList<MenuItem *> { item("general"), item("log") }));
    // The exact number of writes is left open; the two toggles need at least one each.
    int const writes = fixture.writes(QStringLiteral("Technical_Menu_Favorite"));
    QVERIFY(writes >= 2);
    // A rebuild sets the marks on the entries again. If that counted as a user's toggle, it would
    // write back what was just read, and the count would rise.
    m_tree->updateFavoriteList();
    QCOMPARE(fixture.writes(QStringLiteral("Technical_Menu_Favorite")), writes);
    QCOMPARE(m_tree->favorites(), (QList<MenuItem *> { item("general"), item("log") }));

    item("log")->setIsFavorite(false);
    QCOMPARE(m_tree->favorites(), QList<MenuItem *> { item("general") });
    std::unique_ptr<Configuration> const again = fixture.sameConfiguration();
    QVERIFY(again->loadSettings());
    // Position 1 is user 2, as init() stores the users with ids 1 to 5 in order.
    QList<int> const stored = again->technicalSettings()->users().at(1)->favoritesList();
    // Counted and not merely looked up, so an action stored twice would fail.
    QCOMPARE(stored.count(int(MenuItem::ActionMachineGeneralSettings)), 1);
    QVERIFY(!stored.contains(int(MenuItem::ActionShowLog)));

    // Another user has its own list.
    QVERIFY(m_tree->logWithPassword(QStringLiteral("4444")));
    QVERIFY(m_tree->favorites().isEmpty());
    // The mark on the entry follows the logged-in user too, not just the list.
    QVERIFY(!item("general")->isFavorite());
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    QCOMPARE(m_tree->favorites(), QList<MenuItem *> { item("general") });

    QVERIFY(m_tree->clearAllFavorites());
    QVERIFY(m_tree->favorites().isEmpty());
    // Looks at the table itself: an empty list in memory would not prove that the stored rows are
    // gone.
    QCOMPARE(fixture.value(QStringLiteral("SELECT count(*) FROM Technical_Menu_Favorite WHERE id_configuration = %1 "
                                          "AND id_user = 2")
                               .arg(First)),
        QStringLiteral("0"));

    // Without a configuration nothing is cleared.
    fixture.activate(nullptr);
    // With no active configuration saving and log-in fail as well, and the access lists do not
    // count as being in their initial state.
    QVERIFY(!m_tree->clearAllFavorites());
    QVERIFY(!m_tree->saveMenuTreeAccess());
    QVERIFY(!m_tree->logWithPassword(QStringLiteral("2468")));
    QVERIFY(!m_tree->isInitialState());
}

// A favourite the group refuses is put back: the entry, the list and the user keep the stored favourites.
void TestServiceMenuTree::favouriteRefused()
{
    ActiveConfigurationFixture &fixture = *m_configuration;
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    // Stored while writing still works, so there is a good favourite that the refusal must leave
    // in place.
    item("general")->setIsFavorite(true);
    QCOMPARE(m_tree->favorites(), QList<MenuItem *> { item("general") });
    QVERIFY(fixture.refuseWrites(QStringLiteral("Technical_Menu_Favorite")));
    LogLineCatcher log;
    QSignalSpy changed(m_tree, &ServiceMenuTree::favoriteListChanged);
    item("log")->setIsFavorite(true);
    QVERIFY(!item("log")->isFavorite());
    QCOMPARE(m_tree->favorites(), QList<MenuItem *> { item("general") });
    // Marking and putting back are announced as one change, not two.
    QCOMPARE(changed.count(), 1);
    // The refusal is logged once, so putting the mark back does not attempt another write that
    // fails too.
    QCOMPARE(
        caughtMessages(log, LogLevel::Error).filter(QStringLiteral("Refused to store the favorite of action")).size(),
        1);
    // Logged in again, the user's list is read afresh: the refused favourite is not in it.
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    QCOMPARE(m_tree->favorites(), QList<MenuItem *> { item("general") });
}

// An entry taken out of its node and registered again is connected once.
void TestServiceMenuTree::favouriteAfterNewRegistration()
{
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    MenuItem *log = item("log");
    // Remembered before the entry is taken out, because parentItem() is null afterwards. Clearing
    // the visual parent does not delete the entry.
    QQuickItem *node = log->parentItem();
    // Taken out and put back twice: if each registration added a connection, the single toggle
    // below would be announced more than once.
    log->setParentItem(nullptr);
    log->setParentItem(node);
    log->setParentItem(nullptr);
    log->setParentItem(node);
    QSignalSpy changed(m_tree, &ServiceMenuTree::favoriteListChanged);
    log->setIsFavorite(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_tree->favorites(), QList<MenuItem *> { log });
}

// A destroyed entry, or a section with its pages (a definition being unloaded), leaves every list of the tree.
void TestServiceMenuTree::destroyedEntries()
{
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    item("prices")->setIsFavorite(true);
    item("log")->setIsFavorite(true);
    item("general")->setIsFavorite(true);
    QQmlListProperty<MenuItem> list = m_tree->userAccessMenuList();
    // Nine entries and itemAll().
    QCOMPARE(list.count(&list), 10);
    // Deleted directly while the tree still lists them, with two of the three favourites among
    // them.
    delete m_menu->page(QStringLiteral("prices"));
    delete m_menu->node(QStringLiteral("system"));
    QCOMPARE(m_tree->favorites(), QList<MenuItem *> { item("general") });
    // Four of the nine entries are gone, and the list has shrunk with them. A pointer left behind
    // here would be followed by the calls below.
    QCOMPARE(m_tree->menuList().size(), 5);
    // Each of these walks the lists.
    m_tree->changeAccessForAllItems(true, TechnicalUser::Filler);
    m_tree->hideAllItems();
    // Changing user and coming back rebuilds the favourites; entries that no longer exist must not
    // return.
    QVERIFY(m_tree->logWithPassword(QStringLiteral("4444")));
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    QCOMPARE(m_tree->favorites(), QList<MenuItem *> { item("general") });
    m_tree->goToWithHierarchy(index("general"));
    QCOMPARE(m_tree->currentHierarchy(), index("general"));
    // The property is fetched again after the deletions and now has the five remaining entries and
    // itemAll().
    list = m_tree->userAccessMenuList();
    QCOMPARE(list.count(&list), 6);
}

void TestServiceMenuTree::duplicateActions()
{
    m_menu->log.lines.clear();
    // Gives "Export" the action that "log" already has. The property is written by name, as QML
    // would do it.
    item("export")->setProperty("action", int(MenuItem::ActionShowLog));
    m_tree->doCheckActions();
    QStringList const errors = trimmedMessages(m_menu->log, LogLevel::Error);
    // One error for the pair, not one for each of the two entries.
    QCOMPARE(errors.size(), 1);
    // Just the start of the message is fixed; what follows the action number is left open.
    QVERIFY2(errors.first().startsWith(QStringLiteral("Menu item  \"Export\"  has a duplicated action member  %1")
                                           .arg(int(MenuItem::ActionShowLog))),
        qPrintable(errors.first()));
}

// A configuration or language change logs the last user in again and re-applies the stored access.
void TestServiceMenuTree::reinitialisation()
{
    QVERIFY(m_tree->logWithPassword(QStringLiteral("2468")));
    // An edit that is not saved, so the list compared below can only have come from loading again.
    item("general")->setAuthorizedUsers({ TechnicalUser::Factory });
    emit gCoreEnv->translator()->languageChanged();
    // Nothing was stored for this action in this test, so the default users 1 and 2 come back.
    QCOMPARE(item("general")->authorizedUsers(),
        (QList<TechnicalUser::UserID> { TechnicalUser::Factory, TechnicalUser::Technician }));
    // The user is kept without asking for the code again.
    QCOMPARE(m_tree->currentUser()->id(), int(TechnicalUser::Technician));

    // The users of a new configuration: the same id, a new object.
    std::unique_ptr<Configuration> other = m_configuration->sameConfiguration();
    QVERIFY(other->loadSettings());
    m_configuration->activate(other.get());
    // Compares pointers: an object kept from the former configuration would have the same id but
    // fail here.
    QCOMPARE(m_tree->currentUser(), other->technicalSettings()->users().at(1));
    // Switches back before "other" is destroyed at the end of the function, so the environment is
    // not left with a deleted configuration.
    m_configuration->activate(m_configuration->configuration());
}

ZT_GUI_TEST_MAIN(TestServiceMenuTree)
#include "tst_servicemenutree.moc"
