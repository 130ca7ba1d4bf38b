/*
 * Drives technician pages through a save that is made to fail, one data row per page and refusal.
 * For each row, prepare stores a known state, opens the page, makes one edit and arms the refusal.
 * refusedStore then saves, checks the message and calls checkKept, discards the edit and calls
 * checkKept again. One root window, one system fixture and one page host serve all the rows, so
 * whatever a case changes has to be reversed in cleanup. The reversals are queued in m_undo and
 * run last first, and the context flags are put back after them.
 */
#include "RootWindowFixture.h"
#include "SystemRootFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "CategoryPagesGroup.h"
#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "ProgramModelSettings.h"
#include "TechnicalUser.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ScreenSaverSettings.h"
#include "database/MachineDatabase.h"
#include "machine/Machine.h"
#include "machine/NetworkManager.h"
#include "media/PlaylistSettings.h"
#include "media/VideoPlaylist.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

namespace {

int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;
// Read with storedMachine, as the firewall switch is kept in the machine database and not beside
// the configurations. The value comes back as text, so it is compared with "0".
QString const FirewallStored = QStringLiteral("SELECT firewall_enabled FROM Network_Informations;");

QQuickItem *row(QQuickItem *within, QString const &name) { return RootWindowFixture::itemIn(within, name); }

// A missing row reads as unchecked. Where prepare expects an unchecked box it therefore tests the
// pointer first, or a row that was not found would pass for one that is off.
bool checked(QQuickItem *checkRow) { return checkRow && checkRow->property("checked").toBool(); }

// The pages of the table, each with the store a case refuses.
enum Page
{
    // The values travel through the data table as plain int and are cast back to Page in
    // refusedStore. A new page needs a row in refusedStore_data and a case in both prepare and
    // checkKept.
    PlaylistDeletion,
    DirectSelectionCategories,
    CategoriesSwitch,
    FirewallStart,
    FirewallStore,
    DisplaySettingsPage,
    InstallationDate
};

} // namespace

// Technician pages whose store is refused by the file (a trigger) or by the system (a failing tool): the page shows
// the failure with the store's own text, stays modified, the live objects keep what the store left them, and
// Discard brings the page back to them. The pages run in the program's root window over the NewFenzo definition.
class TestTechnicalRefusedStores : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase and cleanupTestCase run once, init and
    // cleanup around each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void refusedStore_data();
    void refusedStore();

private:
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    GeneralSettings *general() const { return configuration()->generalSettings(); }
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Machine *machine() const { return m_root->machine(); }
    NetworkManager *network() const { return machine()->networkManager(); }
    PlaylistSettings *playlists() const { return general()->playlistSettings(); }
    DirectSelectionSettings *direct() const { return general()->directSelectionSettings(); }
    // False for a null body as well as for an unmodified page, so refusedStore verifies the body
    // before it relies on this.
    static bool modified(QQuickItem *body) { return body && body->property("modified").toBool(); }
    // Clicks the box inside the row, not the row itself. The result tells only about the click;
    // callers read the checked state again to learn whether it switched.
    bool tapBox(QQuickItem *checkRow)
    {
        return checkRow && m_root->click(RootWindowFixture::itemIn(checkRow, QStringLiteral("rowCheckBox")));
    }
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    // DirectSelection_Settings has no configuration id to select by here, so the subquery goes
    // through General_Settings: configuration to id_settings, then id_settings to the mode.
    QString storedMode()
    {
        return stored(QStringLiteral("SELECT selection_mode_setup FROM DirectSelection_Settings WHERE id_settings = "
                                     "(SELECT id_settings FROM General_Settings WHERE id_configuration = %1);")
                          .arg(FirstId));
    }
    // The switch is one key inside a JSON column. SQLite's json_extract gives a JSON true as 1 and
    // false as 0, which is why checkKept compares with "1" and "0".
    QString storedCategoriesEnabled()
    {
        return stored(QStringLiteral("SELECT json_extract(categories_displayed, '$.enabled') FROM Configuration WHERE "
                                     "id_configuration = %1;")
                          .arg(FirstId));
    }
    // Runs a statement on the machine's own database connection, where the triggers for the
    // firewall and the installation date belong. queryExecuted is called after a failed statement
    // too, and the outcome is kept in a local before that call.
    bool executeMachine(QString const &statement)
    {
        MachineDatabase *database = machine()->machineDatabase();
        QSqlQuery query(database->db());
        bool const done = query.exec(statement);
        database->queryExecuted();
        return done;
    }
    // Looks in the playlist settings' working list, which the page edits. It can differ from the
    // file: after the deletion is tapped the name is gone here while its row is still stored.
    bool hasWorkingPlaylist(QString const &name) const
    {
        for (VideoPlaylist const *playlist : playlists()->playlists()) {
            if (playlist->name() == name)
                return true;
        }
        return false;
    }
    // Remembers a flag's value only the first time it is set in a case. With true at the start,
    // setting false and then true again still leaves the first true in m_flags for cleanup, not a
    // value set by the case.
    void setFlag(char const *name, bool on)
    {
        QQmlContext *context = m_root->environment()->rootContext();
        if (!m_flags.contains(QString::fromLatin1(name)))
            m_flags.insert(QString::fromLatin1(name), context->contextProperty(QString::fromLatin1(name)));
        context->setContextProperty(QString::fromLatin1(name), on);
    }

    // Stores the case's starting point, opens its page, makes the edit and arms the refusal; the body, null when
    // the page did not come. The refusal and anything else the case changed go back through m_undo.
    QQuickItem *prepare(Page page);
    // The file and the live objects after the refused save, and again after Discard.
    void checkKept(Page page, QQuickItem *body, bool discarded);

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<SystemRootFixture> m_system;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Values the context properties had before the case changed them, by name; emptied by cleanup
    // once they are restored.
    QVariantMap m_flags;
    // Steps that reverse the current case. Add one as soon as its change is made, so that it also
    // runs when prepare gives up further on.
    QList<std::function<void()>> m_undo;
    // Database id of "Morning", needed by checkKept to find the product's link; -1 while no stored
    // playlist has been found.
    int m_playlistId = -1;
};

void TestTechnicalRefusedStores::initTestCase()
{
    RootWindowOptions options;
    // Both sets of page data go into the same configuration group, since the rows open playlist
    // and display pages as well as category ones.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        CategoryPagesGroup::apply(group);
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    general()->setUserAccessManagementEnabled(false);
    m_root->settings()->setHasDirectSelection(true);
    m_system = std::make_unique<SystemRootFixture>();
    // The host is built on the root window fixture, so that one must exist first and be destroyed
    // later.
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    QVERIFY(editor());
    EditorPagesGroup::switchSupportsOn(*m_root->settings());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalRefusedStores::cleanupTestCase()
{
    // The host goes before the root window it refers to, with a frame in between. This also runs
    // when initTestCase stopped early; resetting a pointer that was not filled does nothing.
    m_pages.reset();
    if (m_root)
        m_root->waitForFrame();
    m_root.reset();
    m_system.reset();
}

void TestTechnicalRefusedStores::init()
{
    // Leaving the editor's pages reloads the configuration from the file.
    general()->setUserAccessManagementEnabled(false);
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    m_system->clearCalls();
    m_pages->markToast();
}

// Runs after each row, passed or failed. Last first matters: in the direct selection case the
// trigger is dropped before the earlier entry saves the categories again, a save the trigger would
// refuse. A failed QVERIFY inside an entry leaves only that entry, so the remaining ones still
// run.
void TestTechnicalRefusedStores::cleanup()
{
    while (!m_undo.isEmpty())
        m_undo.takeLast()();
    // The flags come after the undo steps, so the firewall is switched off again while the program
    // still takes itself for a board.
    QQmlContext *context = m_root->environment()->rootContext();
    for (auto flag = m_flags.cbegin(); flag != m_flags.cend(); ++flag)
        context->setContextProperty(flag.key(), flag.value());
    m_flags.clear();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// The starting state is saved before the refusal is armed, or that save would be refused too. Each
// step is checked, and a null result means the page never reached the state under test, so the row
// fails at its first check instead of passing for the wrong reason.
QQuickItem *TestTechnicalRefusedStores::prepare(Page page)
{
    switch (page) {
    case PlaylistDeletion: {
        // "Morning", used by one product, is deleted on the page; the playlist's own store is refused.
        general()->screenSaverSettings()->setIdVideoPlaylist(-1);
        // With the screen saver's reference above, these drop the settings' own references to a
        // playlist, which leaves the product's link as the one the case looks at.
        general()->setHomePagePlaylistId(-1);
        general()->setDisabledModePlaylistId(-1);
        playlists()->init();
        for (VideoPlaylist *playlist : playlists()->playlists())
            playlists()->removePlaylist(playlist);
        // The list was emptied just before, so "Morning" becomes its first entry and the page
        // shows it as playlist0, the row tapped below.
        playlists()->addPlaylist(QStringLiteral("Morning"));
        if (!playlists()->save())
            return nullptr;
        // Cleared first so that an id from an earlier run cannot be taken for this one. The id is
        // read from the configuration's playlists after the save.
        m_playlistId = -1;
        for (VideoPlaylist const *playlist : configuration()->playlists()) {
            if (playlist->name() == QLatin1String("Morning"))
                m_playlistId = playlist->dbId();
        }
        // Ties exactly one product recipe to the playlist, the link with the lowest rowid.
        // checkKept later expects a count of 1.
        if (m_playlistId < 0
            || !m_pages->execute(QStringLiteral("UPDATE Configuration_link_Beverage_link_Recipe SET id_playlist = %1 "
                                                "WHERE rowid = (SELECT min(rowid) FROM "
                                                "Configuration_link_Beverage_link_Recipe);")
                                     .arg(m_playlistId)))
            return nullptr;
        QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionPlaylist);
        // The tap must already have taken the name out of the working list; otherwise the save
        // would have no deletion to carry out.
        if (!body || !m_root->click(row(row(body, QStringLiteral("playlist0")), QStringLiteral("playlistDelete")))
            || hasWorkingPlaylist(QStringLiteral("Morning")))
            return nullptr;
        m_pages->refuseWrites(QStringLiteral("Playlist"));
        m_undo << [this] { m_pages->refuseWrites(QStringLiteral("Playlist"), false); };
        return body;
    }
    case DirectSelectionCategories: {
        // Direct only chosen while the categories are off; the mode is stored, the categories' store refused.
        direct()->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly);
        direct()->setUseSugarPreselection(false);
        editor()->setCategoriesEnabled(false);
        if (!configuration()->saveDirectSelectionSettings() || !editor()->saveBeveragesDisplay())
            return nullptr;
        // Queued before the page opens, so the categories come back on for later rows even if
        // opening it fails.
        m_undo << [this] {
            editor()->setCategoriesEnabled(true);
            QVERIFY(editor()->saveBeveragesDisplay());
        };
        QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionSelectionModeSetup);
        // Index 1 is the direct only choice; index 0 is the stored category mode, which checkKept
        // expects to see again after Discard.
        if (!body || !m_pages->chooseIndex(row(body, QStringLiteral("selectionMode")), 1))
            return nullptr;
        // The trigger watches one column, not the whole table, and the mode lives in another
        // table. The mode can thus be written before the categories are refused, which is the
        // half-finished save this case needs.
        m_pages->execute(QStringLiteral("CREATE TRIGGER refuse_display BEFORE UPDATE OF categories_displayed ON "
                                        "Configuration BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        m_undo << [this] { m_pages->execute(QStringLiteral("DROP TRIGGER IF EXISTS refuse_display")); };
        return body;
    }
    case CategoriesSwitch: {
        // The categories switched off on the display page; the display's store refused.
        editor()->setCategoriesEnabled(true);
        direct()->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly);
        if (!editor()->saveBeveragesDisplay() || !configuration()->saveDirectSelectionSettings())
            return nullptr;
        QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionDrinkSettingsDisplayItem);
        if (!body)
            return nullptr;
        RootWindowFixture::call(m_pages->tree()->currentPage(), "init");
        QQuickItem *switchRow = row(body, QStringLiteral("enableCategoriesRow"));
        // The switch must start on and, once tapped, be off in the editor itself: this page edits
        // the live object directly, unlike the display settings page.
        if (!m_root->waitForFrame() || !checked(switchRow) || !tapBox(switchRow) || editor()->categoriesEnabled())
            return nullptr;
        m_pages->refuseWrites(QStringLiteral("Configuration"));
        m_undo << [this] { m_pages->refuseWrites(QStringLiteral("Configuration"), false); };
        return body;
    }
    case FirewallStart:
    case FirewallStore: {
        // On a board with the firewall tool: its start fails, or it runs and the machine database refuses the
        // switch's store.
        setFlag("isDesktopPlatform", false);
        // Kept by value in the undo step, as this local is gone by the time cleanup runs.
        int const platform = m_root->environment()->platform();
        m_root->environment()->setPlatform(HardwareEnvironment::PlatformBoard);
        m_undo << [this, platform] { m_root->environment()->setPlatform(platform); };
        if (!m_system->write(NetworkManager::IptablesScript, "#!/bin/sh\n"))
            return nullptr;
        QString const script = m_system->path(NetworkManager::IptablesScript);
        // The two firewall rows part here: one lets the tool fail, the other lets it run and
        // blocks the store that follows.
        if (page == FirewallStart) {
            // The exit code is tied to the script with its start argument, so calls with other
            // arguments are not made to fail by it.
            m_system->setExitCode(script + QStringLiteral(" start"), 1);
            m_undo << [this, script] { m_system->setExitCode(script + QStringLiteral(" start"), 0); };
        } else {
            // Stored off first, so that the file tells whether the refused switch reached it.
            if (!network()->enableFirewall(false) || m_pages->storedMachine(FirewallStored) != QLatin1String("0"))
                return nullptr;
            // Armed only after the switch was stored as off, since that store is an update the
            // trigger would abort.
            executeMachine(QStringLiteral("CREATE TRIGGER refuse_network BEFORE UPDATE ON Network_Informations "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            // The trigger has to go first, because switching the firewall off writes to the same
            // table. The switch-off is needed as this case leaves the firewall running.
            m_undo << [this] {
                executeMachine(QStringLiteral("DROP TRIGGER IF EXISTS refuse_network"));
                QVERIFY(network()->enableFirewall(false));
            };
        }
        QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionFirewallSettings);
        QQuickItem *active = body ? row(body, QStringLiteral("firewallActive")) : nullptr;
        // Unchecked before the tap shows that the page took over the stored state; checked after
        // it shows that there is an edit to save.
        if (!active || checked(active) || !tapBox(active) || !checked(active))
            return nullptr;
        return body;
    }
    case DisplaySettingsPage: {
        // The date shown or hidden on the customer screen; the general settings' store refused.
        general()->setShowTime(false);
        if (!configuration()->saveGeneralSettings())
            return nullptr;
        QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionDisplayParameters);
        QQuickItem *showTime = body ? row(body, QStringLiteral("showTime")) : nullptr;
        if (!showTime || checked(showTime) || !tapBox(showTime) || !checked(showTime))
            return nullptr;
        // Armed after the starting state was saved to the same table and after the edit was made.
        m_pages->refuseWrites(QStringLiteral("General_Settings"));
        m_undo << [this] { m_pages->refuseWrites(QStringLiteral("General_Settings"), false); };
        return body;
    }
    case InstallationDate: {
        // A day picked; the machine database refuses the installation date.
        if (!machine()->saveInstallationDate(QDate(2024, 3, 10))
            || machine()->installationDate().date() != QDate(2024, 3, 10))
            return nullptr;
        QQuickItem *body = m_pages->openAfterDiscard(MenuItem::ActionInstallationDate);
        QQuickItem *picker = body ? row(body, QStringLiteral("installationDatePicker")) : nullptr;
        if (!picker)
            return nullptr;
        // Set as a property and not by taps. Only the day moves, from 10 to 12, so checkKept can
        // tell the edit from the stored date by that number alone.
        picker->setProperty("day", 12);
        // A SQLite trigger covers a single event, so there is one for each way the date may be
        // written. Both %1 are filled by the same argument, giving refuse_installation_INSERT and
        // refuse_installation_UPDATE.
        for (char const *change : { "INSERT", "UPDATE" }) {
            executeMachine(QStringLiteral("CREATE TRIGGER refuse_installation_%1 BEFORE %1 ON Installation_Statistics "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(QLatin1String(change)));
        }
        m_undo << [this] {
            for (char const *change : { "INSERT", "UPDATE" })
                executeMachine(QStringLiteral("DROP TRIGGER IF EXISTS refuse_installation_%1").arg(QLatin1String(change)));
        };
        return body;
    }
    }
    // Reached only for a value outside the enum, as each case returns by itself.
    return nullptr;
}

// Called twice per row. Checks that ignore discarded must hold both times; those that use it
// expect the page's edit after the refused save and the stored value after Discard. A failed check
// leaves only this function, so the caller has to ask whether it failed.
void TestTechnicalRefusedStores::checkKept(Page page, QQuickItem *body, bool discarded)
{
    switch (page) {
    case PlaylistDeletion:
        // The product keeps its playlist: the link's removal went with the refused save.
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Configuration_link_Beverage_link_Recipe WHERE "
                                       "id_playlist = %1;")
                            .arg(m_playlistId)),
            QStringLiteral("1"));
        QCOMPARE(stored(QStringLiteral("SELECT count(*) FROM Playlist WHERE name = 'Morning';")), QStringLiteral("1"));
        // Still missing after the refused save, because the deletion remains the page's edit; back
        // again after Discard.
        QCOMPARE(hasWorkingPlaylist(QStringLiteral("Morning")), discarded);
        break;
    case DirectSelectionCategories:
        // The mode is put back beside the categories: file and memory agree.
        QCOMPARE(storedMode(), QString::number(int(DirectSelectionSettings::CategoryOnly)));
        QCOMPARE(storedCategoriesEnabled(), QStringLiteral("0"));
        QCOMPARE(direct()->selectionModeSetup(), DirectSelectionSettings::CategoryOnly);
        QVERIFY(!editor()->categoriesEnabled());
        QCOMPARE(row(body, QStringLiteral("selectionMode"))->property("currentIndex").toInt(), discarded ? 0 : 1);
        break;
    case CategoriesSwitch:
        QCOMPARE(storedCategoriesEnabled(), QStringLiteral("1"));
        // The switch is the page's edit until Discard puts the stored one back.
        QCOMPARE(editor()->categoriesEnabled(), discarded);
        QCOMPARE(checked(row(body, QStringLiteral("enableCategoriesRow"))), discarded);
        break;
    case FirewallStart:
        // Not running in either pass: the start failed, and Discard does not try it again.
        QVERIFY(!network()->firewallIsActive());
        QCOMPARE(checked(row(body, QStringLiteral("firewallActive"))), !discarded);
        break;
    case FirewallStore:
        // The firewall runs (the switch was applied), the file keeps it off.
        QVERIFY(network()->firewallIsActive());
        QCOMPARE(m_pages->storedMachine(FirewallStored), QStringLiteral("0"));
        QVERIFY(checked(row(body, QStringLiteral("firewallActive"))));
        break;
    case DisplaySettingsPage:
        QCOMPARE(stored(QStringLiteral("SELECT show_time FROM General_Settings WHERE id_settings = %1;")
                            .arg(general()->id())),
            QStringLiteral("0"));
        // The live setting is false in both passes although the box is still checked after the
        // refused save, so the edit is held by the page alone.
        QVERIFY(!general()->showTime());
        QCOMPARE(checked(row(body, QStringLiteral("showTime"))), !discarded);
        break;
    case InstallationDate:
        QCOMPARE(machine()->installationDate().date(), QDate(2024, 3, 10));
        QCOMPARE(row(body, QStringLiteral("installationDatePicker"))->property("day").toInt(), discarded ? 10 : 12);
        break;
    }
}

void TestTechnicalRefusedStores::refusedStore_data()
{
    // The names must match the QFETCH calls in refusedStore, and so must the types: the page is
    // declared as int, not as Page.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("toast");
    QTest::newRow("playlist deleted, playlist store refused") << int(PlaylistDeletion) << "Save failed";
    QTest::newRow("direct selection, categories store refused") << int(DirectSelectionCategories) << "Save failed";
    QTest::newRow("categories switch, display store refused") << int(CategoriesSwitch) << "Save failed";
    // The firewall rows expect texts of their own, which tells a tool that failed from a store
    // that failed; the other rows share the general message.
    QTest::newRow("firewall start refused") << int(FirewallStart) << "Failed to start the firewall";
    // Discard shows the firewall as it runs: on, the page's edit, so nothing is left to save.
    QTest::newRow("firewall switched, store refused") << int(FirewallStore) << "Failed to save the firewall setting";
    QTest::newRow("display settings, general settings refused") << int(DisplaySettingsPage) << "Save failed";
    QTest::newRow("installation date refused") << int(InstallationDate) << "Save failed";
}

void TestTechnicalRefusedStores::refusedStore()
{
    QFETCH(int, page);
    QFETCH(QString, toast);
    QQuickItem *body = prepare(Page(page));
    QVERIFY(body);
    // Checked before saving, so that the same check after the save proves the page stayed modified
    // and was not merely never marked.
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY2(m_pages->toasted(toast), qPrintable(m_pages->toast()));
    QVERIFY(modified(body));
    checkKept(Page(page), body, false);
    // A failure inside checkKept does not end this function. Without this return the page would be
    // discarded and checked again on top of the first failure.
    if (QTest::currentTestFailed())
        return;
    // Called by name because discard belongs to the page's item; the call returns false, and the
    // row fails, if the item has no such method.
    QVERIFY(QMetaObject::invokeMethod(body, "discard"));
    QVERIFY(m_root->waitForFrame());
    QVERIFY(!modified(body));
    checkKept(Page(page), body, true);
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included below
// for the test to link.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalRefusedStores)
#include "tst_technicalrefusedstores.moc"
