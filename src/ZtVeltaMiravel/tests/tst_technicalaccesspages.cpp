/*
 * Drives the user access and languages pages in the real root window with mouse clicks, key
 * presses and drags, then compares the page with the menu tree, the GUI manager and the rows
 * stored in the group file. The window and pages are created once and shared. Before each test the
 * factory user is logged in, and after it dialogs are hidden, both pages discard their changes and
 * QML warnings fail the test. Tests that save or install SQL triggers therefore have to undo that
 * themselves, mostly through scope guards that also run when a check returns early.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "TestCatalogues.h"

#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/GeneralSettings.h"
#include "configuration/TechnicalSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "menu/MenuItem.h"
#include "menu/MenuNode.h"
#include "menu/ServiceMenuTree.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper limit in milliseconds for the QTRY checks, which go on as soon as their condition holds.
constexpr int Timeout = 10000;

// Keeps the order of the list, so comparing two results checks the order of the languages as well
// as their presence.
QList<int> languageIds(QList<GuiLanguage *> const &languages)
{
    QList<int> ids;
    for (GuiLanguage const *language : languages)
        ids.append(int(language->language()));
    return ids;
}

} // namespace

// The System pages of user access and languages in the program's root window, over the NewFenzo definition:
// what a technician taps and drags, judged on the tree, the GUI manager and the configuration group file.
class TestTechnicalAccessPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rightsTableRowsAndExpanders();
    void enablingFollowsTheLoggedInUser_data();
    void enablingFollowsTheLoggedInUser();
    void rightsSaveAndDiscard();
    void failedRightsSaveStillStoresTheFlag();
    void copyToAllConfigurations();
    void passwordSequence_data();
    void passwordSequence();
    void labelChange_data();
    void labelChange();

    void languageDrags_data();
    void languageDrags();
    void defaultDroppedOnDisabledBlinks();
    void languagesSaveChangesTheTexts();
    void languageCells_data();
    void languageCells();

private:
    // These shortcuts go through m_root and m_pages at each call, so they can be used only between
    // initTestCase() and cleanupTestCase().
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    ServiceMenuTree *tree() const { return m_pages->tree(); }
    GuiManager *gui() const { return m_root->guiManager(); }
    TechnicalSettings *users() const { return configuration()->technicalSettings(); }
    TechnicalUser *user(int id) const;
    bool logIn(int id);
    // English and Italian used, English the default of both interfaces, stored and shown.
    void resetLanguages();
    QQuickItem *openAccess();
    QQuickItem *keypad() const { return m_root->item(QStringLiteral("globalKeypad")); }
    QQuickItem *keyboard() const { return m_root->item(QStringLiteral("globalKeyboard")); }
    // Types the digits on the shown keypad and presses Enter, or Cancel for "cancel".
    void typeOnKeypad(QString const &entry);
    // The box of that user in a row of the rights table.
    QQuickItem *accessBox(QQuickItem *row, int userId) const;
    QStringList shownRows(QQuickItem *body) const;
    // Runs an SQL statement on the configuration group as the program's own connection does.
    bool sql(QString const &statement) const;
    QString stored(QString const &query) { return m_pages->stored(query); }
    // The language cell of that language in the page's grids (used or disabled), null when none.
    QQuickItem *languageCell(QQuickItem *body, int language) const;
    // A press on the item, moves in steps to the other and the release there (at a point of it).
    void drag(QQuickItem *from, QQuickItem *to, QPointF const &toPoint = QPointF(-1, -1));

    // Declared before m_pages and so destroyed after it, because the pages are built on this
    // fixture.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Kept as text, since it is put into SQL statements with arg().
    QString m_configurationId;
    // The list the drag tests start from and must return to after a discard.
    QList<int> m_initialLanguages;
};

void TestTechnicalAccessPages::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    QVERIFY(installTestCatalogues(*m_root->environment()));
    // The tests' catalogues carry no model part.
    m_root->environment()->translator()->setSpecificTranslationsPrefix(QString());
    // The switch starts off and stored as off, so that the click in
    // failedRightsSaveStillStoresTheFlag() turns it on.
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    QVERIFY(configuration()->saveGeneralSettings());
    m_configurationId = QString::number(configuration()->id());
    resetLanguages();
    m_initialLanguages = languageIds(gui()->languages());
    // The numbers of QLocale::English and QLocale::Italian as set by resetLanguages(). The rows of
    // languageDrags_data() are written for this starting list.
    QCOMPARE(m_initialLanguages, (QList<int> { 31, 58 }));
    QVERIFY(gui()->isLanguagesIsInitialState());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // The rights as the frame's tree reads them when the menu opens.
    tree()->loadUserAccess();
    // Codes that the keypad can type.
    QVERIFY(users()->setPasswordForUser(user(TechnicalUser::Factory), QStringLiteral("2468")));
    QVERIFY(users()->setPasswordForUser(user(TechnicalUser::Technician), QStringLiteral("1357")));
    // Puts the codes into the group as well, since passwordSequence() compares the stored code
    // with the one in memory when a row expects no change.
    QVERIFY(configuration()->saveUsersSettings(configuration()->id()));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalAccessPages::cleanupTestCase()
{
    // The pages refer to the root window fixture, so they are released first.
    m_pages.reset();
    m_root.reset();
}

// Tests that need another user log in again themselves. A failure here makes Qt Test skip the test
// function.
void TestTechnicalAccessPages::init() { QVERIFY(logIn(TechnicalUser::Factory)); }

void TestTechnicalAccessPages::cleanup()
{
    // A test that stops at a failed check can leave a dialog open, which would cover the page for
    // the next one.
    for (char const *dialog : { "globalKeypad", "globalKeyboard", "globalConfirmDialog" }) {
        if (QQuickItem *item = m_root->item(QString::fromLatin1(dialog)))
            item->setVisible(false);
    }
    // Nothing left modified keeps the tree from the next page.
    for (int action : { MenuItem::ActionUserAccess, MenuItem::ActionLanguages }) {
        // The body is null for a page that has not been opened, and then there is nothing to
        // discard.
        if (QQuickItem *body = m_pages->body(action))
            QMetaObject::invokeMethod(body, "discard");
    }
    // Lets pending events run first, so that warnings caused by the hiding and discarding are
    // counted for this test.
    RootWindowFixture::processEvents();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Looks the id up in the users of the current configuration and gives null when there is none;
// logIn() relies on that.
TechnicalUser *TestTechnicalAccessPages::user(int id) const
{
    for (TechnicalUser *candidate : users()->users()) {
        if (candidate->id() == id)
            return candidate;
    }
    return nullptr;
}

bool TestTechnicalAccessPages::logIn(int id)
{
    // The factory user is logged in by id, without a code, so init() works whatever code a test
    // has set.
    if (id == TechnicalUser::Factory)
        return tree()->logWithUserId(TechnicalUser::Factory);
    TechnicalUser *wanted = user(id);
    // Logging in by password finds a user from the code alone, so the result is also compared with
    // the wanted user.
    return wanted && tree()->logWithPassword(wanted->password()) && tree()->currentUser() == wanted;
}

// Sets the same starting point in the stored general settings and in the GUI manager, because
// saving the languages page changes both. If the store fails, QVERIFY leaves this method before
// the GUI manager is touched; initTestCase() notices that by checking the list and state
// afterwards.
void TestTechnicalAccessPages::resetLanguages()
{
    GeneralSettings *general = configuration()->generalSettings();
    general->setLanguages({ QLocale::English, QLocale::Italian });
    general->setDefaultLanguage(QLocale::English);
    general->setDefaultTechnicianLanguage(QLocale::English);
    QVERIFY(configuration()->saveGeneralSettings());
    gui()->setDefaultLanguageTechUi(QLocale::English);
    gui()->setDefaultLanguageUserUi(QLocale::English);
    gui()->cancelLanguages();
    gui()->setCurrentLanguageToDefaultLanguage();
}

// Gives null when the page cannot be opened, which callers check. Hiding and showing matters
// because the page object is kept between tests and could still have rows unfolded by an earlier
// one.
QQuickItem *TestTechnicalAccessPages::openAccess()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionUserAccess);
    if (body) {
        // Shown again: the table as the page lays it out when it opens.
        body->setVisible(false);
        body->setVisible(true);
        // Waits for a frame so that the rows are laid out before a test clicks at their positions.
        m_root->waitForFrame();
    }
    return body;
}

// A failed check returns from this helper only, not from the test that called it. Callers have to
// ask QTest::currentTestFailed() before they go on.
void TestTechnicalAccessPages::typeOnKeypad(QString const &entry)
{
    QQuickItem *pad = keypad();
    // The keypad may open again a little after the previous entry, so this waits for it.
    QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(pad), Timeout);
    if (entry == QLatin1String("cancel")) {
        QVERIFY(m_root->click(pad, QStringLiteral("keyCancel")));
        return;
    }
    // Keys are found by object name: the digit 4 presses "key4".
    for (QChar digit : entry)
        QVERIFY(m_root->click(pad, QStringLiteral("key") + digit));
    QVERIFY(m_root->click(pad, QStringLiteral("keyEnter")));
}

QQuickItem *TestTechnicalAccessPages::accessBox(QQuickItem *row, int userId) const
{
    // A missing row gives null, so lookups can be chained. The box of user 4 is named "access4".
    return row ? RootWindowFixture::itemIn(row, QStringLiteral("access%1").arg(userId)) : nullptr;
}

// Object names of the visible rows in the order of the table's children, which lets tests compare
// content and order at once. The list is empty when there is no table.
QStringList TestTechnicalAccessPages::shownRows(QQuickItem *body) const
{
    QStringList rows;
    QQuickItem *table = TechnicalPagesHost::row(body, "accessTable");
    if (!table)
        return rows;
    for (QQuickItem *child : table->childItems()) {
        // Children without an object name are not rows and are left out. isVisible() is also false
        // for a child of a hidden parent.
        if (child->isVisible() && !child->objectName().isEmpty())
            rows.append(child->objectName());
    }
    return rows;
}

bool TestTechnicalAccessPages::sql(QString const &statement) const { return m_pages->execute(statement); }

QQuickItem *TestTechnicalAccessPages::languageCell(QQuickItem *body, int language) const
{
    // The used grid is searched first, so a language shown in both would be found there.
    for (char const *grid : { "usedLanguages", "disabledLanguages" }) {
        QQuickItem *area = TechnicalPagesHost::row(body, grid);
        if (!area)
            continue;
        // Walks the items level by level, so a cell is found before an item nested inside it that
        // carries the same language.
        QList<QQuickItem *> pending = area->childItems();
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            // An item without a "language" property gives an invalid variant, whose value is a
            // null pointer.
            auto *shown = item->property("language").value<GuiLanguage *>();
            if (shown && int(shown->language()) == language)
                return item;
            pending += item->childItems();
        }
    }
    return nullptr;
}

// Sends real mouse events through the window, so the page's own drag and drop handling is tested.
// As with the keypad helper, a failed check ends only this method.
void TestTechnicalAccessPages::drag(QQuickItem *from, QQuickItem *to, QPointF const &toPoint)
{
    // Catches a null from languageCell() or a row lookup, so callers can pass those results on
    // directly.
    QVERIFY(from && to);
    m_root->waitForFrame();
    // Both points are computed before the press, since the page may move items while the drag is
    // going on.
    QPointF const start = m_root->windowPoint(from);
    QPointF const end = m_root->windowPoint(to, toPoint);
    QTest::mousePress(m_root->window(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
    RootWindowFixture::processEvents();
    for (int step = 1; step <= 8; ++step) {
        // Covers the way in eight equal parts: from x 100 to 260 the moves go to 120, 140 and so
        // on up to 260. Events are handled after each, so the areas on the way see the pointer
        // enter and leave.
        QTest::mouseMove(m_root->window(), (start + (end - start) * step / 8.0).toPoint());
        RootWindowFixture::processEvents();
    }
    QTest::mouseRelease(m_root->window(), Qt::LeftButton, Qt::NoModifier, end.toPoint());
    RootWindowFixture::processEvents();
    // A second round handles what the drop itself has posted.
    RootWindowFixture::processEvents();
}

// The table opens folded: the all-items row and the definition's top level; a node's expander shows and hides
// its children, the all-items expander everything.
void TestTechnicalAccessPages::rightsTableRowsAndExpanders()
{
    QQuickItem *body = openAccess();
    QVERIFY(body);
    // The all-items row comes first, then the visible top-level entries in menu order. Row names
    // are built from the hierarchy index.
    QStringList expected { QStringLiteral("accessRowAll") };
    MenuItem *system = m_pages->entry(MenuItem::ActionSystem);
    QVERIFY(system);
    auto *systemNode = qobject_cast<MenuNode *>(system);
    QVERIFY(systemNode && systemNode->hasChildren());
    for (MenuItem *top : tree()->menuChildren()) {
        if (!top->isHidden())
            expected.append(QStringLiteral("accessRow_") + top->hierarchyIndex());
    }
    QTRY_COMPARE_WITH_TIMEOUT(shownRows(body), expected, Timeout);
    // An entry open to every user takes no rights: its row is disabled and shows everyone.
    MenuItem *open = nullptr;
    // Picks the first top-level entry other than System that is not yet open to everyone; once one
    // is found, the "!open" condition keeps it.
    for (MenuItem *top : tree()->menuChildren())
        open = !open && top != system && !top->availableToAllUsers() ? top : open;
    QVERIFY(open);
    QQuickItem *openRow = RootWindowFixture::itemIn(body, QStringLiteral("accessRow_") + open->hierarchyIndex());
    QVERIFY(openRow && openRow->isEnabled());
    QVERIFY(!accessBox(openRow, TechnicalUser::User)->property("checked").toBool());
    open->setAvailableToAllUsers(true);
    // The entry belongs to the shared tree, so the flag is put back even when a check below
    // returns early.
    auto restore = qScopeGuard([open] { open->setAvailableToAllUsers(false); });
    // Checked without waiting: the row has to follow the entry's flag at once.
    QVERIFY(!openRow->isEnabled());
    QVERIFY(accessBox(openRow, TechnicalUser::User)->property("checked").toBool());

    QString const systemRow = QStringLiteral("accessRow_") + system->hierarchyIndex();
    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, systemRow), QStringLiteral("expander")));
    QStringList unfolded = shownRows(body);
    QStringList children;
    for (MenuItem *child : systemNode->menuChildren()) {
        if (!child->isHidden())
            children.append(QStringLiteral("accessRow_") + child->hierarchyIndex());
    }
    // Position 0 belongs to the all-items row, so the System row must be further down. A missing
    // row gives -1 and fails as well.
    int const at = unfolded.indexOf(systemRow);
    QVERIFY(at > 0);
    // The direct children must follow the System row without a gap. This holds because their own
    // children stay folded.
    QCOMPARE(unfolded.mid(at + 1, children.size()), children);
    QCOMPARE(RootWindowFixture::itemIn(RootWindowFixture::itemIn(body, systemRow), QStringLiteral("expander"))
                 ->property("text")
                 .toString(),
        QStringLiteral("-"));
    // The second click on the same expander has to bring back exactly the folded table.
    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, systemRow), QStringLiteral("expander")));
    QCOMPARE(shownRows(body), expected);

    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, QStringLiteral("accessRowAll")), QStringLiteral("expander")));
    // Starts at 1 for the all-items row. A tree of five entries with one hidden gives 5 rows when
    // everything is unfolded.
    int visibleEntries = 1;
    for (MenuItem *item : tree()->menuList())
        visibleEntries += item->isHidden() ? 0 : 1;
    QCOMPARE(shownRows(body).size(), visibleEntries);
    QVERIFY(m_root->click(RootWindowFixture::itemIn(body, QStringLiteral("accessRowAll")), QStringLiteral("expander")));
    QCOMPARE(shownRows(body), expected);
}

void TestTechnicalAccessPages::enablingFollowsTheLoggedInUser_data()
{
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<bool>("management");
    // Columns 1 to 5 of the all-items row and of the System row.
    QTest::addColumn<QList<bool>>("allRow");
    // Both lists are indexed by user id minus 1, and a smaller id means a higher rank. Nobody can
    // change their own column or one above it, so the entries up to the logged-in user's own id
    // are false.
    QTest::addColumn<QList<bool>>("entryRow");
    QTest::newRow("factory") << int(TechnicalUser::Factory) << true << QList<bool> { false, true, true, true, true }
                             << QList<bool> { false, true, true, true, true };
    QTest::newRow("technician") << int(TechnicalUser::Technician) << false
                                << QList<bool> { false, false, true, true, true }
                                << QList<bool> { false, false, true, true, true };
    // The two rows differ here: the all-items boxes depend on rank alone, while an entry's boxes
    // also need the logged-in user to have the right to that entry.
    QTest::newRow("distributor, not listed on the entry")
        << int(TechnicalUser::Distributor) << false << QList<bool> { false, false, false, true, true }
        << QList<bool> { false, false, false, false, false };
}

// The management switch only for the factory user; the all-items boxes for the users below the logged-in one,
// an entry's boxes where the tree lets the logged-in user change them.
void TestTechnicalAccessPages::enablingFollowsTheLoggedInUser()
{
    QFETCH(int, loggedIn);
    QFETCH(bool, management);
    QFETCH(QList<bool>, allRow);
    QFETCH(QList<bool>, entryRow);
    // Logs in before the page is opened, so that it is laid out for this user.
    QVERIFY(logIn(loggedIn));
    QQuickItem *body = openAccess();
    QVERIFY(body);
    QCOMPARE(TechnicalPagesHost::row(body, "userAccessManagementRow")->isEnabled(), management);
    QQuickItem *all = RootWindowFixture::itemIn(body, QStringLiteral("accessRowAll"));
    QQuickItem *system = RootWindowFixture::itemIn(
        body, QStringLiteral("accessRow_") + m_pages->entry(MenuItem::ActionSystem)->hierarchyIndex());
    QVERIFY(all && system);
    for (int id = 1; id <= 5; ++id) {
        QCOMPARE(accessBox(all, id)->isEnabled(), allRow.at(id - 1));
        QCOMPARE(accessBox(system, id)->isEnabled(), entryRow.at(id - 1));
    }
}

// A click changes the tree's rights at once and marks the page; save stores them through the tree, discard
// reads the stored ones again; the all-items row is partly checked while some entries are open to the user.
void TestTechnicalAccessPages::rightsSaveAndDiscard()
{
    QQuickItem *body = openAccess();
    QVERIFY(body);
    QQuickItem *all = RootWindowFixture::itemIn(body, QStringLiteral("accessRowAll"));
    MenuItem *system = m_pages->entry(MenuItem::ActionSystem);
    QQuickItem *systemRow = RootWindowFixture::itemIn(body, QStringLiteral("accessRow_") + system->hierarchyIndex());
    QVERIFY(all && systemRow);
    // Starting point: user 2 has every entry and user 4 has none. Without this, the changes below
    // would prove nothing.
    QCOMPARE(accessBox(all, 2)->property("checked").toBool(), true);
    QCOMPARE(accessBox(all, 4)->property("checked").toBool(), false);
    QCOMPARE(accessBox(all, 4)->property("indeterminate").toBool(), false);
    QVERIFY(!body->property("modified").toBool());

    // Distributor on one entry: the users between get it too; the all-items row is partly checked for both.
    QVERIFY(m_root->click(accessBox(systemRow, 4)));
    // Giving an entry to user 4 also gives it to user 3, but not to user 5, who ranks lower.
    QVERIFY(system->isUserAuthorized(4) && system->isUserAuthorized(3));
    QVERIFY(!system->isUserAuthorized(5));
    QVERIFY(body->property("modified").toBool());
    QCOMPARE(accessBox(systemRow, 4)->property("checked").toBool(), true);
    QCOMPARE(accessBox(all, 4)->property("indeterminate").toBool(), true);
    QCOMPARE(accessBox(all, 3)->property("indeterminate").toBool(), true);
    // The tree reports 2 for user 4, who now has one entry and not the others.
    QCOMPARE(tree()->getAllStateForUser(4), 2);

    // Discard: the stored rights again.
    QMetaObject::invokeMethod(body, "discard");
    // The entry's right is gone directly after the call, so discard must change the tree itself
    // and not just the boxes.
    QVERIFY(!system->isUserAuthorized(4));
    QVERIFY(!body->property("modified").toBool());
    QCOMPARE(accessBox(systemRow, 4)->property("checked").toBool(), false);
    QCOMPARE(accessBox(all, 4)->property("indeterminate").toBool(), false);

    // All items for the filler, then saved: every entry stored with it.
    QVERIFY(m_root->click(accessBox(all, 4)));
    QCOMPARE(accessBox(all, 4)->property("checked").toBool(), true);
    QVERIFY(body->property("modified").toBool());
    TechnicalPagesHost::save(body);
    QCOMPARE(m_pages->toast(), QStringLiteral("Saved successfully"));
    QVERIFY(!body->property("modified").toBool());
    // The rows of the menu's actions (others stored before stay as they were).
    QStringList actions;
    // Limits the queries below to entries of the current menu.
    for (MenuItem const *item : tree()->menuList())
        actions.append(QString::number(int(item->action())));
    // Semicolons are added at both ends so that an id matches only as a whole: "1;2;3;4" becomes
    // ";1;2;3;4;", which contains ";4;", while a user 14 would not match. arg() leaves the percent
    // signs of the LIKE pattern alone because no digit follows them.
    QString const withoutFiller = QStringLiteral("SELECT count(*) FROM User_Access WHERE id_configuration = %1 AND "
                                                 "action IN (%2) AND (';' || users || ';') NOT LIKE '%;4;%'")
                                      .arg(m_configurationId, actions.join(QLatin1Char(',')));
    QCOMPARE(stored(withoutFiller), QStringLiteral("0"));
    // Reads one row in full, to show that the users above the filler are still stored beside it.
    QStringList systemUsers
        = stored(QStringLiteral("SELECT users FROM User_Access WHERE id_configuration = %1 AND action = %2")
                     .arg(m_configurationId)
                     .arg(int(MenuItem::ActionSystem)))
              .split(QLatin1Char(';'));
    // The order of the ids in the stored text is not part of the check.
    systemUsers.sort();
    QCOMPARE(systemUsers, (QStringList { "1", "2", "3", "4" }));

    // Taken away again for everyone below the technician.
    QVERIFY(m_root->click(accessBox(all, 3)));
    // Taking the right from user 3 takes it from user 4 too: rights are given upwards and
    // withdrawn downwards.
    QCOMPARE(accessBox(all, 4)->property("checked").toBool(), false);
    TechnicalPagesHost::save(body);
    QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM User_Access WHERE id_configuration = %1 AND action IN (%2) "
                                   "AND (';' || users || ';') LIKE '%;3;%'")
                        .arg(m_configurationId, actions.join(QLatin1Char(',')))),
        QStringLiteral("0"));
}

// The rights' store refused: "Saved failed", and the management switch is stored all the same.
void TestTechnicalAccessPages::failedRightsSaveStillStoresTheFlag()
{
    QQuickItem *body = openAccess();
    QVERIFY(body);
    QQuickItem *management = TechnicalPagesHost::row(body, "userAccessManagementRow");
    QVERIFY(management);
    // Covers the three ways a store can write, so the test does not depend on which one the
    // program uses. Both %1 marks get the same word, giving for example refuse_user_access_INSERT
    // BEFORE INSERT.
    for (char const *change : { "INSERT", "UPDATE", "DELETE" }) {
        QVERIFY(sql(QStringLiteral("CREATE TRIGGER refuse_user_access_%1 BEFORE %1 ON User_Access BEGIN SELECT "
                                   "RAISE(ABORT, 'refused'); END")
                        .arg(QLatin1String(change))));
    }
    auto restore = qScopeGuard([this] {
        for (char const *change : { "INSERT", "UPDATE", "DELETE" })
            sql(QStringLiteral("DROP TRIGGER IF EXISTS refuse_user_access_%1").arg(QLatin1String(change)));
        configuration()->generalSettings()->setUserAccessManagementEnabled(false);
        // The result is kept and checked last, because a failing QVERIFY would leave the guard
        // before the tree is loaded again.
        bool const restored = configuration()->saveGeneralSettings();
        tree()->loadUserAccess();
        QVERIFY(restored);
    });
    QVERIFY(m_root->click(management, QStringLiteral("rowCheckBox")));
    QVERIFY(management->property("checked").toBool());
    QVERIFY(body->property("modified").toBool());
    TechnicalPagesHost::save(body);
    QCOMPARE(m_pages->toast(), QStringLiteral("Saved failed"));
    // Checked in memory here and in the group file below, so the two must agree after the partly
    // failed save.
    QVERIFY(configuration()->generalSettings()->userAccessManagementEnabled());
    QCOMPARE(stored(QStringLiteral("SELECT user_access_management_enabled FROM General_Settings WHERE "
                                   "id_configuration = %1")
                        .arg(m_configurationId)),
        QStringLiteral("1"));
}

// The confirmed copy gives every other configuration of the group this one's rights.
void TestTechnicalAccessPages::copyToAllConfigurations()
{
    QQuickItem *body = openAccess();
    QVERIFY(body);
    // Written straight to the group file without telling the tree. The copy is expected to spread
    // these values, so it has to work from the stored rows.
    QVERIFY(sql(
        QStringLiteral("UPDATE User_Access SET users = '1;2;3' WHERE id_configuration = %1").arg(m_configurationId)));
    // Counts the rows of other configurations that differ from the ones to be copied, so 0 means
    // the copy reached them.
    QString const others = QStringLiteral("SELECT count(*) FROM User_Access WHERE id_configuration <> %1 AND users "
                                          "<> '1;2;3'")
                               .arg(m_configurationId);
    QString const before = stored(others);
    // With nothing left to change, the test would pass without a copy, so some rows must differ at
    // the start.
    QVERIFY(before != QStringLiteral("0"));
    // Failed checks inside the lambda return from the lambda only. The dialog's button is taken
    // from its confirmButton property, not by name.
    auto copy = [this] {
        QVERIFY(m_root->click(m_pages->body(MenuItem::ActionUserAccess), "copyToAllConfigurationsButton"));
        QQuickItem *dialog = m_root->item(QStringLiteral("globalConfirmDialog"));
        QVERIFY(RootWindowFixture::isShown(dialog));
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Copy to all Configurations"));
        QVERIFY(m_root->click(dialog->property("confirmButton").value<QQuickItem *>()));
    };
    // A refused copy is told and changes nothing.
    QVERIFY(sql(QStringLiteral("CREATE TRIGGER refuse_copy BEFORE INSERT ON User_Access WHEN NEW.id_configuration "
                               "<> %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(m_configurationId)));
    copy();
    // Dropped before the results are checked, so that a failing check cannot leave the trigger in
    // the group for later tests.
    QVERIFY(sql(QStringLiteral("DROP TRIGGER refuse_copy")));
    QCOMPARE(m_pages->toast(), QStringLiteral("Duplicate Failed"));
    // The trigger refuses inserts only. A copy that deletes the old rows first must therefore
    // restore them, or the count would be lower than before.
    QCOMPARE(stored(others), before);

    copy();
    QCOMPARE(m_pages->toast(), QStringLiteral("User Access duplicated with success"));
    QCOMPARE(stored(others), QStringLiteral("0"));
    // The count of 0 above would also come out if the other configurations had no rows left, so
    // more than one must still have some.
    QVERIFY(stored(QStringLiteral("SELECT count(DISTINCT id_configuration) FROM User_Access")).toInt() > 1);
}

void TestTechnicalAccessPages::passwordSequence_data()
{
    // "<own>" stands for the edited user's code, "<factory>" for the factory user's; "cancel" presses Cancel.
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("opening");
    // This list, the toasts and the prompts run in parallel: index n describes entry n, so they
    // must have the same length.
    QTest::addColumn<QStringList>("entries");
    // After each entry: the toast shown ("" for none) and the keypad's prompt ("" once it stays closed).
    QTest::addColumn<QStringList>("toasts");
    QTest::addColumn<QStringList>("prompts");
    // The code at the end ("<own>": unchanged), in memory and stored; whether the group refuses the users' store.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("storedCode");
    QTest::addColumn<bool>("refused");
    QString const check = QStringLiteral("Insert actual password");
    QString const fresh = QStringLiteral("Insert new password");
    QString const again = QStringLiteral("Re-insert new password");
    QString const changed = QStringLiteral("Password successfully changed");
    QString const invalid = QStringLiteral("Invalid Password");
    // The actual code leads to the prompt for a new one, the first new code to the prompt for its
    // repetition, and the matching repetition to the success toast and a closed keypad.
    QTest::newRow("own code: checked first")
        << 2 << 2 << check << QStringList { "<own>", "4711", "4711" } << QStringList { "", "", changed }
        << QStringList { fresh, again, "" } << "4711"
        << "4711" << false;
    // A wrong actual code keeps the keypad at the same prompt, and cancelling then leaves the code
    // as it was.
    QTest::newRow("own code: wrong actual code") << 2 << 2 << check << QStringList { "0000", "cancel" }
                                                 << QStringList { invalid, "" } << QStringList { check, "" } << "<own>"
                                                 << "<own>" << false;
    // User 1 ranks above user 3 and is not asked for the old code. The short entry is refused at
    // once and the prompt for a new code stays.
    QTest::newRow("lower user: no check, too short first")
        << 1 << 3 << fresh << QStringList { "123", "45678", "45678" }
        << QStringList { "Password is too short", "", changed } << QStringList { fresh, again, "" } << "45678"
        << "45678" << false;
    // After the mismatch the first entry still counts: the third one is compared with 5555 again
    // and succeeds.
    QTest::newRow("re-inserted code differs")
        << 1 << 4 << fresh << QStringList { "5555", "5556", "5555" } << QStringList { "", invalid, changed }
        << QStringList { again, again, "" } << "5555"
        << "5555" << false;
    // A code already in use is accepted at the first entry without a toast and refused only when
    // it is repeated.
    QTest::newRow("another user's code, then cancel")
        << 1 << 5 << fresh << QStringList { "<factory>", "<factory>", "cancel" }
        << QStringList { "", "Password is already used for another user", "" } << QStringList { again, again, "" }
        << "<own>"
        << "<own>" << false;
    // Of "12345678" only the first six digits are taken, so repeating "123456" matches.
    QTest::newRow("the keypad holds six digits") << 1 << 2 << fresh << QStringList { "12345678", "123456" }
                                                 << QStringList { "", changed } << QStringList { again, "" } << "123456"
                                                 << "123456" << false;
    // Memory and store differ at the end: the user object has the new code, while the group keeps
    // the old one.
    QTest::newRow("a store the group refuses is told")
        << 1 << 4 << fresh << QStringList { "5555", "5555" } << QStringList { "", "Save failed" }
        << QStringList { again, "" } << "5555"
        << "<own>" << true;
    // The keypad does not open, so the lists are empty and the loop over the entries does not run.
    QTest::newRow("higher user refused") << 2 << 1 << "" << QStringList {} << QStringList {} << QStringList {}
                                         << "<own>"
                                         << "<own>" << false;
}

// The "Change password" link of a user's column: the keypad's steps with their refusals, and the code stored only
// once confirmed.
void TestTechnicalAccessPages::passwordSequence()
{
    QFETCH(int, loggedIn);
    QFETCH(int, target);
    QFETCH(QString, opening);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, toasts);
    QFETCH(QStringList, prompts);
    QFETCH(QString, code);
    QFETCH(QString, storedCode);
    QFETCH(bool, refused);
    TechnicalUser *edited = user(target);
    QVERIFY(edited);
    // A copy of the code from before the change, needed for the placeholder, the final check and
    // the guard.
    QString const own = edited->password();
    QString const factory = user(TechnicalUser::Factory)->password();
    // The triggers have to go first, because the save at the end would be refused while they
    // exist.
    auto restore = qScopeGuard([this, edited, own] {
        for (char const *change : { "INSERT", "UPDATE" })
            sql(QStringLiteral("DROP TRIGGER IF EXISTS refuse_users_%1").arg(QLatin1String(change)));
        users()->setPasswordForUser(edited, own);
        QVERIFY(configuration()->saveUsersSettings(configuration()->id()));
    });
    if (refused) {
        for (char const *change : { "INSERT", "UPDATE" }) {
            QVERIFY(sql(QStringLiteral("CREATE TRIGGER refuse_users_%1 BEFORE %1 ON Users_Settings BEGIN SELECT "
                                       "RAISE(ABORT, 'refused'); END")
                            .arg(QLatin1String(change))));
        }
    }
    QVERIFY(logIn(loggedIn));
    QQuickItem *body = openAccess();
    QVERIFY(body);
    // Counts toast changes, which is how the test can tell that an entry showed no toast.
    QSignalSpy toastsShown(gui(), &GuiManager::toastChanged);
    QVERIFY(m_root->click(body, QStringLiteral("changePassword%1").arg(target)));
    if (opening.isEmpty()) {
        QCOMPARE(m_pages->toast(), QStringLiteral("You are not allowed to modify this password"));
        // That the keypad stays closed can be seen only after a fixed wait; a QTRY check would be
        // satisfied at once.
        QTest::qWait(200);
        QVERIFY(!RootWindowFixture::isShown(keypad()));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(keypad()), Timeout);
        QCOMPARE(keypad()->property("title").toString(), opening);
        QVERIFY(keypad()->property("passwordField").toBool());
        QCOMPARE(keypad()->property("maximumLength").toInt(), 6);
        QVERIFY(!keypad()->property("showPeriodKey").toBool());
        QVERIFY(!keypad()->property("showPlusKey").toBool());
    }
    for (int step = 0; step < entries.size(); ++step) {
        QString entry = entries.at(step);
        // Placeholders are replaced here because the real codes are known only once the users are
        // loaded, not when the rows are made.
        entry.replace(QLatin1String("<own>"), own).replace(QLatin1String("<factory>"), factory);
        // Cleared for each entry, so the count below belongs to this entry alone.
        toastsShown.clear();
        typeOnKeypad(entry);
        // Needed because a failure inside typeOnKeypad() ends only that helper; without it the
        // loop would continue against a keypad in an unknown state.
        if (QTest::currentTestFailed())
            return;
        if (prompts.at(step).isEmpty()) {
            QTest::qWait(200);
            // Prints the index of the entry on failure, since the same line serves all steps of a
            // row.
            QVERIFY2(!RootWindowFixture::isShown(keypad()), qPrintable(QString::number(step)));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(RootWindowFixture::isShown(keypad()), Timeout);
            QCOMPARE(keypad()->property("title").toString(), prompts.at(step));
            // The typed code is never shown back.
            QCOMPARE(keypad()->property("text").toString(), QString());
        }
        if (toasts.at(step).isEmpty())
            QCOMPARE(toastsShown.count(), 0);
        else
            QCOMPARE(m_pages->toast(), toasts.at(step));
    }
    // Compared with the user object; the group file is checked separately below because the two
    // may differ.
    QCOMPARE(edited->password(), code == QLatin1String("<own>") ? own : code);
    QString const inGroup = stored(QStringLiteral("SELECT user_password FROM Users_Settings WHERE id_configuration = "
                                                  "%1 AND id_user = %2")
                                       .arg(m_configurationId)
                                       .arg(target));
    // The defaults of users never saved have no row yet.
    if (storedCode != QLatin1String("<own>"))
        QCOMPARE(inGroup, storedCode);
    else
        QVERIFY2(inGroup == own || inGroup.isEmpty(), qPrintable(inGroup));
}

void TestTechnicalAccessPages::labelChange_data()
{
    QTest::addColumn<int>("loggedIn");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("saved");
    // The rows sit on the limits: ten letters pass and eleven fail, and an empty label fails too.
    QString const saved = QStringLiteral("New user label saved correctly");
    QTest::newRow("own label") << 2 << 2 << "tech" << saved << true;
    QTest::newRow("ten letters") << 1 << 5 << "abcdefghij" << saved << true;
    QTest::newRow("empty") << 1 << 3 << ""
                           << "Label is too short" << false;
    QTest::newRow("eleven letters") << 1 << 4 << "abcdefghijk"
                                    << "Label is too long" << false;
    QTest::newRow("higher user") << 3 << 2 << ""
                                 << "You are not allowed to modify this label" << false;
}

// The user's name in the column header opens the keyboard; the label is stored within its limits.
void TestTechnicalAccessPages::labelChange()
{
    QFETCH(int, loggedIn);
    QFETCH(int, target);
    QFETCH(QString, typed);
    QFETCH(QString, toast);
    QFETCH(bool, saved);
    TechnicalUser *edited = user(target);
    QVERIFY(edited);
    QString const before = edited->name();
    // Puts the old name back in memory and in the group, since the user objects are shared by the
    // tests.
    auto restore = qScopeGuard([this, edited, before] {
        edited->setName(before);
        QVERIFY(configuration()->saveUsersSettings(configuration()->id()));
    });
    QVERIFY(logIn(loggedIn));
    QQuickItem *body = openAccess();
    QVERIFY(body);
    QVERIFY(m_root->click(body, QStringLiteral("userLabel%1").arg(target)));
    QQuickItem *board = keyboard();
    // The refusal for a higher user comes before the keyboard opens, while the length refusals
    // come after OK. The start of the toast tells the two cases apart.
    if (!saved && toast.startsWith(QLatin1String("You are not"))) {
        QCOMPARE(m_pages->toast(), toast);
        QVERIFY(!RootWindowFixture::isShown(board));
        return;
    }
    QVERIFY(RootWindowFixture::isShown(board));
    QCOMPARE(board->property("title").toString(), QStringLiteral("Choose new label"));
    QCOMPARE(board->property("text").toString(), before);
    // The keyboard opens with the present name, so one backspace per character empties it before
    // typing.
    for (int i = 0; i < before.size(); ++i)
        QVERIFY(m_root->click(board, QStringLiteral("keyBackspace")));
    // Letter keys have an underscore in their names, such as "key_t", unlike the digits of the
    // keypad.
    for (QChar letter : typed)
        QVERIFY(m_root->click(board, QStringLiteral("key_") + letter));
    QCOMPARE(board->property("text").toString(), typed);
    QVERIFY(m_root->click(board, QStringLiteral("keyOk")));
    QCOMPARE(m_pages->toast(), toast);
    QCOMPARE(edited->name(), saved ? typed : before);
    QString const label = stored(QStringLiteral("SELECT user_label FROM Users_Settings WHERE id_configuration = %1 "
                                                "AND id_user = %2")
                                     .arg(m_configurationId)
                                     .arg(target));
    // After a refusal the stored label only has to differ from the typed one. For the empty entry
    // this means the group must still hold a name.
    if (saved)
        QCOMPARE(label, typed);
    else
        QVERIFY(label != typed);
}

void TestTechnicalAccessPages::languageDrags_data()
{
    // Each drag: "<language>><target>", the target "user", "tech", "disabled", "used" (a free place of the used
    // grid) or "used<n>" (the used cell n).
    QTest::addColumn<QStringList>("drags");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("userUi");
    QTest::addColumn<int>("techUi");
    QTest::newRow("used language to both defaults")
        << QStringList { "58>user", "58>tech" } << QList<int> { 31, 58 } << 58 << 58;
    // 37 is not in the used list, and only a used language may become a default.
    QTest::newRow("disabled language refused by the defaults")
        << QStringList { "37>user", "37>tech" } << QList<int> { 31, 58 } << 31 << 31;
    // A drop on a cell inserts before it: {31, 58} with 37 dropped on cell 0 gives {37, 31, 58}.
    QTest::newRow("disabled language to a used cell")
        << QStringList { "37>used0" } << QList<int> { 37, 31, 58 } << 31 << 31;
    // The first drag fills the third and last place. After that 42 is refused both on the free
    // area and on a cell, so it does not push another language out.
    QTest::newRow("used grid full") << QStringList { "37>used", "42>used", "42>used1" } << QList<int> { 31, 58, 37 }
                                    << 31 << 31;
    // Within the used grid a drop on a cell moves the language there: {31, 58} becomes {58, 31}.
    QTest::newRow("used language moved") << QStringList { "58>used0" } << QList<int> { 58, 31 } << 31 << 31;
    QTest::newRow("used language dropped on a free place stays")
        << QStringList { "58>used" } << QList<int> { 31, 58 } << 31 << 31;
    // Possible because 58 is not a default here; defaultDroppedOnDisabledBlinks() covers the
    // languages that are.
    QTest::newRow("used language disabled") << QStringList { "58>disabled" } << QList<int> { 31 } << 31 << 31;
}

// Flags dragged with the mouse between the defaults and the grids; the page is modified until discarded.
void TestTechnicalAccessPages::languageDrags()
{
    QFETCH(QStringList, drags);
    QFETCH(QList<int>, used);
    QFETCH(int, userUi);
    QFETCH(int, techUi);
    QQuickItem *body = m_pages->open(MenuItem::ActionLanguages);
    QVERIFY(body);
    // The expected lists build on this starting point, so changes left by an earlier test are
    // caught here.
    QCOMPARE(languageIds(gui()->languages()), m_initialLanguages);
    for (QString const &move : drags) {
        QStringList const parts = move.split(QLatin1Char('>'));
        // Looked up again for each move, since an earlier drop may have put the language into
        // another cell.
        QQuickItem *from = languageCell(body, parts.at(0).toInt());
        QVERIFY2(from, qPrintable(move));
        QString const target = parts.at(1);
        if (target == QLatin1String("user"))
            drag(from, TechnicalPagesHost::row(body, "userScreenDefault"));
        else if (target == QLatin1String("tech"))
            drag(from, TechnicalPagesHost::row(body, "technicalMenuDefault"));
        else if (target == QLatin1String("disabled"))
            drag(from, TechnicalPagesHost::row(body, "disabledLanguages"));
        else if (target == QLatin1String("used")) {
            QQuickItem *area = TechnicalPagesHost::row(body, "usedLanguages");
            // Aims ten pixels inside the bottom right corner, past the cells that are filled.
            drag(from, area, QPointF(area->width() - 10, area->height() - 10));
        } else {
            // mid(4) cuts off "used", so "used0" leads to the cell named "usedLanguage0".
            drag(from, RootWindowFixture::itemIn(body, QStringLiteral("usedLanguage") + target.mid(4)));
        }
        // drag() can fail without ending this test, so its outcome is asked for before the next
        // move.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!RootWindowFixture::isShown(TechnicalPagesHost::row(body, "draggedLanguage")));
    }
    QCOMPARE(languageIds(gui()->languages()), used);
    QCOMPARE(int(gui()->currentDefaultLanguageUserUi()->language()), userUi);
    QCOMPARE(int(gui()->currentDefaultLanguageTechUi()->language()), techUi);
    // Refused drags have to leave the page unmodified, so the expected flag is worked out from the
    // row's result and not from the fact that something was dragged.
    bool const changed = used != m_initialLanguages || userUi != 31 || techUi != 31;
    QCOMPARE(body->property("modified").toBool(), changed);
    // The grids show the lists.
    QTRY_COMPARE_WITH_TIMEOUT(
        languageCell(body, used.last())->objectName(), QStringLiteral("usedLanguage%1").arg(used.size() - 1), Timeout);
    QMetaObject::invokeMethod(body, "discard");
    QCOMPARE(languageIds(gui()->languages()), m_initialLanguages);
    QVERIFY(!body->property("modified").toBool());
}

// A default language dropped on the disabled grid stays used; its default flag blinks ten times.
void TestTechnicalAccessPages::defaultDroppedOnDisabledBlinks()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionLanguages);
    QVERIFY(body);
    QQuickItem *userDefault = TechnicalPagesHost::row(body, "userScreenDefault");
    QQuickItem *techDefault = TechnicalPagesHost::row(body, "technicalMenuDefault");
    QVERIFY(userDefault && techDefault);
    // The signal comes from a QML property and has no C++ member to point to, hence the SIGNAL()
    // form.
    QSignalSpy userBlinks(userDefault, SIGNAL(flagHiddenChanged()));
    QSignalSpy techBlinks(techDefault, SIGNAL(flagHiddenChanged()));
    // 31 is the default of both interfaces, so both flags have to react.
    drag(languageCell(body, 31), TechnicalPagesHost::row(body, "disabledLanguages"));
    QVERIFY(body->property("blinking").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!body->property("blinking").toBool(), Timeout);
    // Ten changes of flagHidden are five times hidden and shown again, so the flag ends up
    // visible, as checked below.
    QCOMPARE(userBlinks.count(), 10);
    QCOMPARE(techBlinks.count(), 10);
    QVERIFY(!userDefault->property("flagHidden").toBool());
    QCOMPARE(languageIds(gui()->languages()), m_initialLanguages);
    QVERIFY(!body->property("modified").toBool());

    // Only the default that matches blinks.
    drag(languageCell(body, 58), TechnicalPagesHost::row(body, "technicalMenuDefault"));
    // Cleared after the first drag, so that only the drop on the disabled grid is counted.
    userBlinks.clear();
    techBlinks.clear();
    drag(languageCell(body, 58), TechnicalPagesHost::row(body, "disabledLanguages"));
    QTRY_VERIFY_WITH_TIMEOUT(!body->property("blinking").toBool(), Timeout);
    // The user default is still 31 and stays still, while the technical one is now 58 and blinks.
    // That unsaved default is dropped by the discard in cleanup().
    QCOMPARE(userBlinks.count(), 0);
    QCOMPARE(techBlinks.count(), 10);
    QCOMPARE(languageIds(gui()->languages()), m_initialLanguages);
}

// Saved defaults reach the configuration group and switch the menu's language: the page's texts follow.
void TestTechnicalAccessPages::languagesSaveChangesTheTexts()
{
    QQuickItem *body = m_pages->open(MenuItem::ActionLanguages);
    QVERIFY(body);
    // Once saved, the defaults cannot be undone by the discard in cleanup(), so the guard stores
    // the starting languages again.
    auto restore = qScopeGuard([this] { resetLanguages(); });
    // Makes sure the page starts in English; otherwise the switch checked at the end would show
    // nothing.
    QVERIFY(TechnicalPagesHost::visibleTexts(body).contains(QStringLiteral("Languages used:")));
    drag(languageCell(body, 58), TechnicalPagesHost::row(body, "userScreenDefault"));
    drag(languageCell(body, 58), TechnicalPagesHost::row(body, "technicalMenuDefault"));
    drag(languageCell(body, 37), TechnicalPagesHost::row(body, "usedLanguages"));
    QVERIFY(body->property("modified").toBool());
    TechnicalPagesHost::save(body);
    QCOMPARE(m_pages->toast(), QStringLiteral("Save successful"));
    QVERIFY(!body->property("modified").toBool());
    // The list is stored with a semicolon after each id, the last one included: 31, 58 and 37 give
    // "31;58;37;". The two defaults follow, joined by the query's bars.
    QCOMPARE(stored(QStringLiteral("SELECT language_list || '|' || default_language || '|' || "
                                   "default_language_Technical_UI FROM General_Settings WHERE id_configuration = %1")
                        .arg(m_configurationId)),
        QStringLiteral("31;58;37;|58|58"));
    // The texts may change a little after the save, so this waits. The English text must then be
    // gone, not just joined by the Italian one.
    QTRY_VERIFY_WITH_TIMEOUT(TechnicalPagesHost::visibleTexts(body).contains(QStringLiteral("Lingue usate:")), Timeout);
    QVERIFY(!TechnicalPagesHost::visibleTexts(body).contains(QStringLiteral("Languages used:")));
}

void TestTechnicalAccessPages::languageCells_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("named");
    QTest::newRow("flag and name") << "LanguageDelegate" << true;
    QTest::newRow("flag only") << "LanguageDelegateMursa" << false;
}

// A language cell shows its language's flag (faded while picked up), with or without the name.
void TestTechnicalAccessPages::languageCells()
{
    QFETCH(QString, type);
    QFETCH(bool, named);
    // Uses the window's own engine, so the cell sees the same import paths and registered types as
    // the pages.
    QQmlComponent component(qmlEngine(m_root->window()));
    // Beside the module's pages, where the cells are found by name.
    component.setData("import QtQuick 2.15\n" + type.toLatin1() + " {}\n",
        QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/LanguageCellTest.qml")));
    // Created in the window's context, so names the pages find there resolve for the cell too. A
    // component with errors gives null, and the check below prints the reason.
    std::unique_ptr<QQuickItem> cell(qobject_cast<QQuickItem *>(component.create(qmlContext(m_root->window()))));
    QVERIFY2(cell, qPrintable(component.errorString()));
    // Sets only the visual parent. The unique_ptr remains the owner and removes the cell from the
    // window at the end of the test.
    cell->setParentItem(m_root->mainItem());
    GuiLanguage *italian = nullptr;
    for (GuiLanguage *language : gui()->languages())
        italian = int(language->language()) == 58 ? language : italian;
    QVERIFY(italian);
    cell->setProperty("language", QVariant::fromValue<QObject *>(italian));
    QQuickItem *flag = RootWindowFixture::itemIn(cell.get(), QStringLiteral("languageFlag"));
    QVERIFY(flag);
    QCOMPARE(flag->property("source").toUrl(), QUrl(italian->source()));
    QTRY_COMPARE_WITH_TIMEOUT(flag->property("status").toInt(), 1, Timeout); // Image.Ready
    // One comparison serves both rows: the name must be among the visible texts for one type and
    // missing for the other.
    QCOMPARE(TechnicalPagesHost::visibleTexts(cell.get()).contains(italian->name()), named);
    QCOMPARE(flag->opacity(), 1.0);
    cell->setProperty("dragged", true);
    // Read straight after the property is set, so the fading has to take effect at once and not
    // through an animation.
    QCOMPARE(flag->opacity(), 0.2);
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalAccessPages)
#include "tst_technicalaccesspages.moc"
