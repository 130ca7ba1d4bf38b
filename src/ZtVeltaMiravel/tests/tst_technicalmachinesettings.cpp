/*
 * Drives the machine-settings pages of the service menu in one running root window and checks that
 * what is edited there reaches the in-memory configuration, the stored rows and, for the tank and
 * the mixer timer, the board's bus. The window, the page host and the message recorder are built
 * once from a configuration group altered by SQL, and the tests share them, so a test first sets
 * the values it depends on. A typical test then opens a page by its menu action, finds rows by
 * object name, edits them, saves, waits for the toast and reads the database back. Around each run
 * a fresh login and toast marker come first; afterwards open dialogs are closed and the
 * maintenance working copy is reloaded. Failed saves are provoked by refusing writes to one table,
 * and scope guards lift the refusal again.
 */
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "BeveragesEditor.h"
#include "CanWords.h"
#include "CategoryPagesGroup.h"
#include "ConfigurationGroupFixture.h"
#include "EditorPagesGroup.h"
#include "LogLevel.h"
#include "PlatformEnvironment.h"
#include "ProgramModelSettings.h"
#include "VirtualDB.h"
#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/TimeCleaning.h"
#include "erogation/ErogationManager.h"
#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "guimodule/GuiManager.h"
#include "guimodule/ServiceMenuModule.h"
#include "machine/CleaningWarningTimer.h"
#include "machine/Machine.h"
#include "machine/Maintenance.h"
#include "machine/WarningCleaning.h"
#include "menu/MenuItem.h"
#include "menu/MenuPage.h"
#include "menu/ServiceMenuTree.h"
#include "product/RecipeCustomization.h"
#include "recipes/Pump.h"
#include "recipes/Recipe.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Words = canwords::Words;

// Upper limit in milliseconds for the polling checks. They return as soon as their condition
// holds, so the large value costs time only when a check fails.
int const Timeout = 10000;
// Object names that dialog() looks up through the root window instead of inside a page's body;
// cleanup() closes all three.
char const ConfirmDialog[] = "globalConfirmDialog";
char const ListDialog[] = "globalStringListDialog";
char const Keypad[] = "globalKeypad";
// The configuration that the setup statements change and the stored-value queries read; both must
// use the same id or the checks look at the wrong rows.
int const FirstId = ConfigurationGroupFixture::FirstConfigurationId;

QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

// Brings one message into the same form as the recorded traffic, so that containsAll() can compare
// the two.
Words wordsOf(CanMessage *message) { return canwords::takeWithCommand({ message }); }

// Order and additional traffic are ignored: with A, B and C sent, an expectation of C and A holds.
// A message expected twice is satisfied by a single occurrence.
bool containsAll(Words const &sent, Words const &expected)
{
    for (QList<int> const &message : expected) {
        if (!sent.contains(message))
            return false;
    }
    // An empty expectation counts as a failure; otherwise a message that yielded no words would
    // pass with nothing sent.
    return !expected.isEmpty();
}

} // namespace

// The machine-settings pages of the general settings, the direct selection, the mixer unpack and the maintenance in
// the program's root window, placed by the module's own definition: what they store is read back from the
// configuration group file, the parameters they push from the simulated actuator board's bus.
class TestTechnicalMachineSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these first two slots once for the whole class, the next two around each test
    // function and, where there is a data slot, around each data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
    // The names and types given to QFETCH must match the columns added there.
    void entries_data();
    void entries();

    void generalSettingsSave_data();
    void generalSettingsSave();
    void readOnlyRows();

    void selectionModeChoice_data();
    void selectionModeChoice();
    void directSelectionSave();
    void directSelectionRefused();
    void directSelectionHidden();

    void mixerUnpackSave();

    void automaticRinsingList();
    void automaticRinsingMixers();
    void automaticRinsingSave();

    void warningLimitsSave();
    void cupCatchersReset_data();
    void cupCatchersReset();
    void nextWarnings();

    void inactivityTimes_data();
    void inactivityTimes();

    void nextMaintenanceSave();
    void notifyMaintenance();

private:
    // These accessors go through m_root at each call, so they are usable only between a successful
    // initTestCase() and cleanupTestCase().
    Machine *machine() const { return m_root->machine(); }
    BeveragesEditor *editor() const { return m_root->environment()->beveragesEditor(); }
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    MachineSettings *machineSettings() const { return configuration()->machineSettings(); }
    CleaningSettings *cleaning() const { return machineSettings()->cleaningSettings(); }
    // The working copy behind the rinsing and maintenance pages. Changes made to it by a test show
    // on the page without a save, and cleanup() reloads it.
    Maintenance *maintenance() const { return m_root->guiManager()->serviceMenuModule()->maintenance(); }
    AbstractErogationProtocol *protocol() const { return machine()->erogationProtocol(); }
    // Can give null for a name that is not found; cleanup() checks for that before it closes
    // anything.
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    QQuickItem *open(int action);
    bool modified(QQuickItem *body) const { return body->property("modified").toBool(); }
    // Accepts null, so a row that was not found makes the caller's QVERIFY fail instead of
    // crashing the run.
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    // A tap on the check box of a check-box row.
    bool toggle(QQuickItem *checkRow) { return checkRow && tap(RootWindowFixture::itemIn(checkRow, "rowCheckBox")); }
    bool answer(char const *button);
    bool choose(QQuickItem *combo, int index);
    bool pick(QQuickItem *pickerRow, int value);
    // The result is plain text with columns separated by "|" and rows by line breaks, which is why
    // expectations look like "120|2000|1".
    QString stored(QString const &sql) { return m_pages->stored(sql); }
    QString storedMachine(char const *column)
    {
        // The column name goes into the statement as text, not as a bound value, so it has to be
        // an exact column name or a list of them.
        return stored(QStringLiteral("SELECT %1 FROM Machine_Settings WHERE id_configuration = %2;")
                          .arg(QLatin1String(column))
                          .arg(FirstId));
    }
    // The rows of a table of the first configuration's cleaning settings, where filter holds.
    QString storedCleaning(QString const &select, QString const &table, QString const &filter)
    {
        // The cleaning tables carry no configuration id, so it is reached through two joins. The
        // first arg() call fills %1 and %2 together, then the id and the filter follow; with the
        // filter last, a percent sign in it cannot be taken for a place marker.
        return stored(QStringLiteral("SELECT %1 FROM %2 t JOIN Cleaning_Settings c ON c.id_cleaning_settings = "
                                     "t.id_cleaning_settings JOIN Machine_Settings m ON m.id_machine_settings = "
                                     "c.id_machine_settings WHERE m.id_configuration = %3 AND %4;")
                          .arg(select, table)
                          .arg(FirstId)
                          .arg(filter));
    }
    // The sugar customisations of the editor's recipes.
    QList<RecipeCustomization *> sugarSteps() const
    {
        QList<RecipeCustomization *> found;
        for (int i = 0; i < editor()->recipes()->rowCount(); ++i) {
            // The cast gives null for an entry that is not a Recipe. Such entries, and recipes
            // without a sugar customisation, are left out, so the result can be empty.
            auto *recipe = qobject_cast<Recipe *>(editor()->recipes()->at(i));
            if (RecipeCustomization *sugar = recipe ? recipe->customizationByType(RecipeCustomization::Sugar) : nullptr)
                found << sugar;
        }
        return found;
    }
    // Looks for the text anywhere in the event-level lines. Callers clear the logs just before
    // saving, so a line from an earlier save cannot satisfy the check.
    bool eventLogged(QString const &text) const
    {
        for (QString const &line : m_root->logs(LogLevel::Event)) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    // The page host is constructed with a reference to this fixture, so the fixture has to outlive
    // it.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    // Records the bus traffic. Tests call take() just before a save, so that sent() then holds
    // only what the save caused.
    std::unique_ptr<canwords::SentMessages> m_sent;
};

// The order matters: the group changes go into the options before the window starts, the
// direct-selection flag is set before the menu definition is loaded, and the board is marked as
// configured before a test expects pushes. QVERIFY returns at the first failure, so the later
// steps can rely on the earlier ones.
void TestTechnicalMachineSettings::initTestCase()
{
    RootWindowOptions options;
    // Both apply() calls run first, so the statements appended below come after whatever they add.
    // The first of these rebuilds the categories array element by element: the element of type 7
    // gets an empty beverage list and the others are copied as they are. directSelectionSave()
    // needs that empty category to be led to the display page.
    options.group = [](ConfigurationGroupFixture &group) {
        EditorPagesGroup::apply(group);
        CategoryPagesGroup::apply(group);
        // The direct-selection category holds no product.
        group.statements << QStringLiteral(
            "UPDATE Configuration SET categories_displayed = json_set(categories_displayed, '$.categories', (SELECT "
            "json_group_array(json(CASE WHEN json_extract(c.value, '$.type') = 7 THEN json_set(c.value, "
            "'$.beverages', json('[]')) ELSE c.value END)) FROM json_each(categories_displayed, '$.categories') c)) "
            "WHERE id_configuration = %1")
                                .arg(FirstId);
        // One warning per kind: the whole machine, the tea brewer, its unmount and the multicup (handled while the
        // machine has its multicup).
        QString const cleaningId = QStringLiteral(
            "(SELECT c.id_cleaning_settings FROM Cleaning_Settings c JOIN Machine_Settings m ON m.id_machine_settings "
            "= c.id_machine_settings WHERE m.id_configuration = %1)")
                                       .arg(FirstId);
        // Existing warnings are removed first, so that each kind inserted below has exactly one
        // row and its starting values are known.
        group.statements
            << QStringLiteral("DELETE FROM Warning_Cleaning WHERE id_cleaning_settings = %1").arg(cleaningId);
        // Both limits start at 100 and blocking at 0. warningLimitsSave() relies on this: one tap
        // on the blocking box must store 1. The enable column is the comparison turned into a
        // number, 0 for the unmount and 1 for the other three.
        for (int kind : { int(CleaningSettings::RinsingCompleteMachine), int(CleaningSettings::RinsingTeaBrewer),
                 int(CleaningSettings::RinsingTeaUmount), int(CleaningSettings::RinsingMulticup) }) {
            // The unmount's warning is switched off.
            group.statements << QStringLiteral("INSERT INTO Warning_Cleaning (id_cleaning_settings, enable, "
                                               "delta_time, delta_cup, machine_block, module_cleaning) VALUES (%1, "
                                               "%2, 100, 100, 0, %3)")
                                    .arg(cleaningId)
                                    .arg(int(kind != CleaningSettings::RinsingTeaUmount))
                                    .arg(kind);
        }
        // The first customisation of the recipes is their sugar.
        group.statements << QStringLiteral("UPDATE Customization SET value_type = %1 WHERE id_customization = (SELECT "
                                           "MIN(id_customization) FROM Customization)")
                                .arg(int(RecipeCustomization::Sugar));
        // No beverage in the quick selection: a recipe's save is refused only where a case refuses it.
        group.statements << QStringLiteral("DELETE FROM QuickSelection_ProductCustomization")
                         << QStringLiteral("DELETE FROM QuickSelection_ProductOffset");
        // A tea brewer beside the espresso brewer.
        group.statements << QStringLiteral("UPDATE Physical_Machine SET has_tea_brewer = 1, has_brewer1 = 1 WHERE "
                                           "id_configuration = %1")
                                .arg(FirstId);
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    // The fixture's own error text is passed on, because a failed start would otherwise be
    // reported only as a false condition.
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // Without this flag the direct-selection entry is hidden, as directSelectionHidden() shows,
    // and the tests that open its page could not run.
    m_root->settings()->setHasDirectSelection(true);
    m_sent = std::make_unique<canwords::SentMessages>();
    // If the recorder were not listening, the bus checks would fail only after their full timeout,
    // with no hint of the cause.
    QVERIFY(m_sent->listening());
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::ModuleDefinition), qPrintable(m_pages->error()));
    // Confirms that the change made by SQL arrived in the loaded configuration; the tea brewer's
    // warning and inactivity blocks are tested later.
    QVERIFY(configuration()->physicalMachine()->hasTeaBrewer());
    // The desktop's simulated board takes the pushes as a configured board does.
    machine()->erogationManager()->setActuatorBoardConfigured(true);
    // Warnings raised during start and loading are reported here, not in the cleanup of the first
    // test, which did not cause them.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalMachineSettings::cleanupTestCase()
{
    // The page host goes before the root window it refers to. Resetting an empty pointer does
    // nothing, so this also works after an initTestCase() that stopped early.
    m_pages.reset();
    m_sent.reset();
    m_root.reset();
}

void TestTechnicalMachineSettings::init()
{
    QVERIFY(configuration());
    // Logs in again before each run, so that a test does not depend on the user that the previous
    // one left behind.
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    // Replaces the toast text with a marker. A message left by the previous run cannot satisfy
    // toasted(), and a test can prove that no toast came by finding the marker still in place.
    m_pages->markToast();
}

// Also runs after a failed test, when a QVERIFY may have returned with a dialog still open; left
// open, it would be in the way of the next test's taps.
void TestTechnicalMachineSettings::cleanup()
{
    for (char const *name : { ConfirmDialog, ListDialog, Keypad }) {
        if (QObject *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    // Drops unsaved edits of the shared working copy. automaticRinsingList(), for instance, ends
    // with nine rinsings that were never saved.
    maintenance()->load();
    // A warning raised in the window fails the test even when all its own checks passed.
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Several tests end with unsaved edits on their page, directSelectionRefused() among them, so the
// next page is opened by way of a discard. Callers check the returned body for null before using
// it.
QQuickItem *TestTechnicalMachineSettings::open(int action) { return m_pages->openAfterDiscard(action); }

// The dialog may still be visible when this returns; callers that depend on it being closed wait
// for that themselves.
bool TestTechnicalMachineSettings::answer(char const *button)
{
    return m_pages->answerQuestion(QString::fromLatin1(button), false);
}

// Selects by position, not by value. The selection-mode tests pass the mode's enum value as the
// index, so the order of the combo's entries has to agree with the enum.
bool TestTechnicalMachineSettings::choose(QQuickItem *combo, int index) { return m_pages->chooseIndex(combo, index); }

// The value may lie outside the row's range on purpose. The page then limits it, as with 30
// becoming 24 for the mixer timer, so such callers read the row's value afterwards.
bool TestTechnicalMachineSettings::pick(QQuickItem *pickerRow, int value)
{
    return m_pages->pickOnKeypad(pickerRow, value);
}

void TestTechnicalMachineSettings::entries_data()
{
    // The action is an enum value but the column holds int, so each row casts it: the streamed
    // type has to match the column's type exactly.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("icon");

    // Common prefix of the icon addresses; the rows below append only the file name.
    QString const white = QStringLiteral("qrc:/Zt/ServiceMenu/images/white/");
    QTest::newRow("machine settings") << int(MenuItem::ActionMachineSettings) << "Machine Settings"
                                      << "Display, Sensors, Actuators, Boiler" << white + "icon_generalSettings.png";
    QTest::newRow("display settings") << int(MenuItem::ActionDisplaySettings) << "Display Settings"
                                      << "GUI customization, Feeds, Playlists, Screen Saver"
                                      << white + "icon_monitor.png";
    QTest::newRow("outputs") << int(MenuItem::ActionActuatorsSettings) << "Outputs Settings"
                             << "Actuators, Espresso Group, Lights" << white + "icon_out.png";
    QTest::newRow("maintenance") << int(MenuItem::ActionMaintenanceMenu) << "Maintenance"
                                 << "Automatic Rinsing and Maintenance warnings" << white + "icon_key2.png";
    QTest::newRow("general") << int(MenuItem::ActionMachineGeneralSettings) << "General settings"
                             << "Machine general settings" << white + "icon_monitor.png";
    QTest::newRow("direct selection") << int(MenuItem::ActionSelectionModeSetup) << "Direct Selection"
                                      << "Selection mode setup" << white + "icon_option.png";
    QTest::newRow("mixer unpack") << int(MenuItem::ActionMixerUnpack) << "Mixer Unpack Settings"
                                  << "" << white + "icon_mixerUnpack.png";
    QTest::newRow("automatic rinsing") << int(MenuItem::ActionAutomaticRinsing) << "Automatic Rinsing"
                                       << "Set rinsing events" << white + "icon_automatic_cleaning.png";
    QTest::newRow("warnings") << int(MenuItem::ActionCleaningWarningSettings) << "Cleaning Warning management settings"
                              << "Set warnings cleaning parameters" << white + "icon_cleaning.png";
    QTest::newRow("next warnings") << int(MenuItem::ActionCleaningWarningRemaining) << "Check next Cleaning Warning"
                                   << "Show next cleaning warning event" << white + "icon_cleaning.png";
    QTest::newRow("inactivity") << int(MenuItem::ActionInactivitySettings) << "Inactivity rinsing settings"
                                << "Set inactivity rinsing settings" << white + "icon_cleaning.png";
    QTest::newRow("next maintenance") << int(MenuItem::ActionNextMaintenance) << "Next Maintenance"
                                      << "Set maintenance warnings parameters" << white + "icon_key2.png";
    QTest::newRow("notify maintenance") << int(MenuItem::ActionMaintenanceNotify) << "Notify Maintenance"
                                        << "Set Maintenance performed" << white + "icon_key2.png";
}

// Each node and page of the branch with its title, subtitle and icon, available with a configuration.
void TestTechnicalMachineSettings::entries()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QString, icon);

    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    // Texts are compared exactly, so a reworded menu label has to be changed in the data rows too.
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->subtitle(), subtitle);
    QCOMPARE(entry->iconSource().toString(), icon);
    QVERIFY(!entry->isHidden());
    QVERIFY(entry->isAvailable());
}

void TestTechnicalMachineSettings::generalSettingsSave_data()
{
    // Each row gives the tank count set beforehand, which boxes are tapped and the count expected
    // in the file. At least one box is tapped in each row, because the test requires the page to
    // be modified before it saves.
    QTest::addColumn<int>("tank");
    QTest::addColumn<bool>("tapTank");
    QTest::addColumn<bool>("tapLogo");
    QTest::addColumn<int>("storedTank");

    QTest::newRow("tank switched on") << int(MachineSettings::NoTank) << true << false << int(MachineSettings::OneTank);
    QTest::newRow("tank switched off") << int(MachineSettings::OneTank) << true << true << int(MachineSettings::NoTank);
    // The box shows one tank or none: two tanks stay while only the logo changes.
    QTest::newRow("two tanks kept") << int(MachineSettings::TwoTank) << false << true << int(MachineSettings::TwoTank);
}

// The tank and the logo access are stored with the machine and general settings; the tank's state goes to the board.
void TestTechnicalMachineSettings::generalSettingsSave()
{
    QFETCH(int, tank);
    QFETCH(bool, tapTank);
    QFETCH(bool, tapLogo);
    QFETCH(int, storedTank);

    // Set before the page is opened, since the page takes its starting state from the
    // configuration.
    machineSettings()->setTank(MachineSettings::Tank(tank));
    // The starting state depends on the rows already run, because each row saves: the first leaves
    // the logo access alone, the second flips it and the third flips it back. The expected value
    // is therefore derived from this reading.
    bool const logo = configuration()->generalSettings()->accessInMenuWithLogo();
    QQuickItem *body = open(MenuItem::ActionMachineGeneralSettings);
    QVERIFY(body);
    QQuickItem *tankRow = row(body, "waterTank");
    QQuickItem *logoRow = row(body, "logoAccess");
    QVERIFY(shown(tankRow) && shown(logoRow));
    // The box is ticked for exactly one tank. With two tanks it is empty, just as with none, which
    // is why an untouched box must not overwrite the count.
    QCOMPARE(tankRow->property("checked").toBool(), tank == MachineSettings::OneTank);
    QCOMPARE(logoRow->property("checked").toBool(), logo);
    QVERIFY(!modified(body));
    if (tapTank)
        QVERIFY(toggle(tankRow));
    if (tapLogo)
        QVERIFY(toggle(logoRow));
    QVERIFY(modified(body));
    // Empties the record, so that a tank message sent before the save is not mistaken for the one
    // the save must send.
    m_sent->take();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(storedMachine("tank"), QString::number(storedTank));
    // The logo access lives in General_Settings and the tank in Machine_Settings, so one save has
    // to write both tables.
    QCOMPARE(stored(QStringLiteral("SELECT access_in_menu_with_logo FROM General_Settings WHERE id_configuration = %1;")
                        .arg(FirstId)),
        QString::number(int(tapLogo ? !logo : logo)));
    // The expected message is built after the save and so carries the new tank state. The check
    // polls, because the message may go out after the toast has appeared.
    QTRY_VERIFY_WITH_TIMEOUT(containsAll(m_sent->sent(), wordsOf(protocol()->createWaterTankMessage())), Timeout);
    QVERIFY(!modified(body));
}

// Supply voltage and hydraulic circuit are shown only: a tap says they cannot change.
void TestTechnicalMachineSettings::readOnlyRows()
{
    QQuickItem *body = open(MenuItem::ActionMachineGeneralSettings);
    QVERIFY(body);
    struct Case
    {
        char const *row;
        bool shownHere;
        char const *toast;
    };
    // Whether a row is expected at all is taken from the settings of the model under test. The two
    // toast texts differ, so the second case cannot pass on the first one's message.
    Case const cases[] = {
        { "powerSupplyTap", m_root->settings()->hasVoltageSupplySelection(),
            "Supply voltage cannot be changed after first initialization" },
        { "hydraulicCircuitTap", m_root->settings()->hasHydraulicCircuitSelection(),
            "Hydraulic circuit cannot be changed after first initialization" },
    };
    for (Case const &c : cases) {
        QQuickItem *tapArea = row(body, QString::fromLatin1(c.row));
        QVERIFY(tapArea);
        QCOMPARE(shown(tapArea), c.shownHere);
        // A row this model does not offer only has to be hidden; there is nothing to tap.
        if (!c.shownHere)
            continue;
        QVERIFY(tap(tapArea));
        QVERIFY(m_pages->toasted(QString::fromLatin1(c.toast)));
        // No list of choices may open behind the toast, since that would offer a change after all.
        QVERIFY(!m_pages->dialogShown(ListDialog));
    }
    QVERIFY(!modified(body));
}

void TestTechnicalMachineSettings::selectionModeChoice_data()
{
    // Columns in order: mode and sugar pre-selection before the choice, the mode chosen, the toast
    // expected, then the pre-selection and the visibility of the return time afterwards. The
    // return time is expected only for the mixed mode.
    QTest::addColumn<int>("storedMode");
    QTest::addColumn<bool>("sugar");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("sugarAfter");
    QTest::addColumn<bool>("returnTimeShown");

    int const category = DirectSelectionSettings::CategoryOnly;
    int const direct = DirectSelectionSettings::DirectOnly;
    int const mixed = DirectSelectionSettings::Mixed;
    // Stands for "no toast": init() has just set this marker, so finding it unchanged proves that
    // the choice gave no warning.
    QString const none = QString::fromLatin1(TechnicalPagesHost::ToastMarker);
    QTest::newRow("mixed to category only")
        << mixed << true << category << "Attention! Direct Selection will be disabled" << false << false;
    QTest::newRow("category only to direct only")
        << category << false << direct << "Attention! All categories will be disabled" << false << false;
    QTest::newRow("direct only to mixed") << direct << true << mixed << none << true << true;
    QTest::newRow("mixed to direct only")
        << mixed << true << direct << "Attention! All categories will be disabled" << true << false;
}

// A mode choice warns of what it switches off; category only drops the sugar pre-selection.
void TestTechnicalMachineSettings::selectionModeChoice()
{
    QFETCH(int, storedMode);
    QFETCH(bool, sugar);
    QFETCH(int, chosen);
    QFETCH(QString, toast);
    QFETCH(bool, sugarAfter);
    QFETCH(bool, returnTimeShown);

    DirectSelectionSettings *direct = configuration()->generalSettings()->directSelectionSettings();
    // Both values are set in memory before opening, so that each row starts from its own mode
    // whatever the previous row chose.
    direct->setSelectionModeSetup(DirectSelectionSettings::SelectionModeSetup(storedMode));
    direct->setUseSugarPreselection(sugar);
    QQuickItem *body = open(MenuItem::ActionSelectionModeSetup);
    QVERIFY(body);
    QQuickItem *sugarRow = row(body, "sugarPreselection");
    QCOMPARE(sugarRow->property("checked").toBool(), sugar);
    // The pre-selection can be ticked only in a mode that offers direct selection; the same rule
    // is checked again after the choice.
    QCOMPARE(sugarRow->isEnabled(), storedMode != DirectSelectionSettings::CategoryOnly);
    QVERIFY(choose(row(body, "selectionMode"), chosen));
    QVERIFY(m_pages->toasted(toast));
    QCOMPARE(sugarRow->property("checked").toBool(), sugarAfter);
    QCOMPARE(sugarRow->isEnabled(), chosen != DirectSelectionSettings::CategoryOnly);
    // The default sugar amount can be edited only while the pre-selection is on, so its state
    // follows the box and not the mode.
    QCOMPARE(row(body, "sugarDefault")->isEnabled(), sugarAfter);
    QCOMPARE(shown(row(body, "returnTime")), returnTimeShown);
    QVERIFY(modified(body));
    // Called by name, because the body is a QML item whose functions have no C++ declaration here.
    // The discard leaves the page unmodified and the chosen mode unsaved.
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(!modified(body));
}

// Direct only with the sugar pre-selection switched on: the sugar steps' question first, then the settings stored,
// the categories switched on and, the direct-selection category being empty, the way to the display page.
void TestTechnicalMachineSettings::directSelectionSave()
{
    DirectSelectionSettings *direct = configuration()->generalSettings()->directSelectionSettings();
    // Starts from category only with the pre-selection off, the state that reads "0|0" in the file
    // and must still be there after both unsuccessful attempts below.
    direct->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly);
    direct->setUseSugarPreselection(false);
    QVERIFY(editor()->directSelectionCategory());
    // The empty category comes from the setup's SQL. With products in it, the closing "Add
    // products" question would have no reason to appear.
    QCOMPARE(editor()->directSelectionCategory()->numberOfProducts(), 0);
    int const steps = m_root->settings()->customizationSettings().sugarStepCount;
    QList<RecipeCustomization *> const sugars = sugarSteps();
    QVERIFY2(!sugars.isEmpty(), "the group's recipes have their sugar");
    // Two steps more than the model's count give the save something to reset: with a count of 5,
    // the recipes hold 7 and must end at 5.
    for (RecipeCustomization *sugar : sugars)
        sugar->setStepsCount(steps + 2);
    QQuickItem *body = open(MenuItem::ActionSelectionModeSetup);
    QVERIFY(body);
    // The order of these edits is fixed: the pre-selection box is disabled until a mode with
    // direct selection is chosen, and the default amount is disabled until the box is ticked.
    QVERIFY(choose(row(body, "selectionMode"), DirectSelectionSettings::DirectOnly));
    QVERIFY(toggle(row(body, "sugarPreselection")));
    QVERIFY(pick(row(body, "sugarDefault"), 1));
    TechnicalPagesHost::save(body);
    // One dialog object serves all questions on this page, so the title has to be checked to know
    // which one is being asked.
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Reset sugar steps"));
    // Refused: nothing is stored.
    QVERIFY(answer("cancelButton"));
    // Waits until the dialog is closed; otherwise the next wait for a visible question could be
    // met by this one.
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown(ConfirmDialog), Timeout);
    // The settings row is found through the id held by General_Settings, as it has no
    // configuration id in this query. "0|0" reads as category only, pre-selection off.
    QCOMPARE(stored(QStringLiteral("SELECT selection_mode_setup, use_sugar_preselection FROM DirectSelection_Settings "
                                   "WHERE id_settings = (SELECT id_settings FROM General_Settings WHERE "
                                   "id_configuration = %1);")
                        .arg(FirstId)),
        QStringLiteral("0|0"));
    // A refusal must leave the recipes alone as well, so they still hold the enlarged step count.
    for (RecipeCustomization *sugar : sugars)
        QCOMPARE(sugar->stepsCount(), steps + 2);

    // The recipes' new steps refused by the file: the failure toast and the settings not stored either.
    {
        QVERIFY(m_pages->refuseWrites(QStringLiteral("Customization")));
        // Lifts the refusal at the end of this block, also when a failed check returns early. The
        // third attempt and later tests need to write to this table.
        auto allow = qScopeGuard([this] { m_pages->refuseWrites(QStringLiteral("Customization"), false); });
        m_pages->markToast();
        // The refused question left the edits on the page, so the same values are saved again
        // without being entered anew.
        TechnicalPagesHost::save(body);
        QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
        QVERIFY(answer("confirmButton"));
        QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
        QCOMPARE(stored(QStringLiteral("SELECT selection_mode_setup, use_sugar_preselection FROM "
                                       "DirectSelection_Settings WHERE id_settings = (SELECT id_settings FROM "
                                       "General_Settings WHERE id_configuration = %1);")
                            .arg(FirstId)),
            QStringLiteral("0|0"));
        // Memory has to agree with the file: the mode must not already be switched when the
        // recipes could not be stored.
        QCOMPARE(direct->selectionModeSetup(), DirectSelectionSettings::CategoryOnly);
        QVERIFY(body->property("modified").toBool());
    }

    TechnicalPagesHost::save(body);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QVERIFY(answer("confirmButton"));
    // Waits for the new title, not for visibility, because the same dialog is already visible with
    // the earlier question.
    QTRY_VERIFY_WITH_TIMEOUT(question->property("title").toString() == QStringLiteral("Add products"), Timeout);
    // The sugar steps were reset before the save.
    for (RecipeCustomization *sugar : sugars)
        QCOMPARE(sugar->stepsCount(), steps);
    // This question only informs and leads on to the next page, so it offers no way to refuse.
    QCOMPARE(question->property("showCancelButton").toBool(), false);
    // Direct only, pre-selection on and a default amount of 1, the value picked above.
    QCOMPARE(stored(QStringLiteral("SELECT selection_mode_setup, use_sugar_preselection, default_sugar_preselection "
                                   "FROM DirectSelection_Settings WHERE id_settings = (SELECT id_settings FROM "
                                   "General_Settings WHERE id_configuration = %1);")
                        .arg(FirstId)),
        QStringLiteral("1|1|1"));
    // The categories' switch is a field inside a JSON column, so it is extracted there and
    // compared as text.
    QCOMPARE(stored(QStringLiteral("SELECT json_extract(categories_displayed, '$.enabled') FROM Configuration WHERE "
                                   "id_configuration = %1;")
                        .arg(FirstId)),
        QStringLiteral("1"));
    QVERIFY(answer("confirmButton"));
    // The page changes some time after the answer, and there may be no current page in between, so
    // the pointer is tested before its action is read.
    QTRY_VERIFY_WITH_TIMEOUT(m_pages->tree()->currentPage()
            && m_pages->tree()->currentPage()->action() == MenuItem::ActionDrinkSettingsDisplayItem,
        Timeout);
}

// The settings' store refused: the page says so, stores nothing else and stays as it was.
void TestTechnicalMachineSettings::directSelectionRefused()
{
    DirectSelectionSettings *direct = configuration()->generalSettings()->directSelectionSettings();
    direct->setSelectionModeSetup(DirectSelectionSettings::CategoryOnly);
    direct->setUseSugarPreselection(true);
    direct->setDefaultSugarPreselection(1);
    // Stored while writing is still allowed, so that the file is known to hold 1 before the edit
    // to 2 is refused.
    QVERIFY(configuration()->saveDirectSelectionSettings());
    QVERIFY(m_pages->refuseWrites(QStringLiteral("DirectSelection_Settings")));
    // Later tests write to the same table, so the refusal has to end with this test on whichever
    // path it returns.
    auto restore = qScopeGuard([this] { m_pages->refuseWrites(QStringLiteral("DirectSelection_Settings"), false); });
    QQuickItem *body = open(MenuItem::ActionSelectionModeSetup);
    QVERIFY(body);
    // Only the default amount changes. The pre-selection was already on, so the save goes to the
    // store without asking about the sugar steps first.
    QVERIFY(pick(row(body, "sugarDefault"), 2));
    m_pages->markToast();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QCOMPARE(stored(QStringLiteral("SELECT default_sugar_preselection FROM DirectSelection_Settings WHERE id_settings "
                                   "= (SELECT id_settings FROM General_Settings WHERE id_configuration = %1);")
                        .arg(FirstId)),
        QStringLiteral("1"));
    // The settings keep the stored value, the page the edit.
    QCOMPARE(direct->defaultSugarPreselection(), 1);
    QVERIFY(body->property("modified").toBool());
}

// Without direct selection on this model the page is not in the menu.
void TestTechnicalMachineSettings::directSelectionHidden()
{
    MenuItem *entry = m_pages->entry(MenuItem::ActionSelectionModeSetup);
    QVERIFY(entry && !entry->isHidden());
    // The flag changes while the menu is loaded, and the entry fetched above has to follow without
    // the definition being loaded again.
    m_root->settings()->setHasDirectSelection(false);
    // The other direct-selection tests need the entry visible, so the flag is set back even if the
    // wait below fails.
    auto restore = qScopeGuard([this] { m_root->settings()->setHasDirectSelection(true); });
    QTRY_VERIFY(entry->isHidden());
}

// The timer is stored with the machine settings and sent to the board; Discard restores it, and a refused store
// leaves it as stored.
void TestTechnicalMachineSettings::mixerUnpackSave()
{
    machineSettings()->setMixerUnpack(3);
    QQuickItem *body = open(MenuItem::ActionMixerUnpack);
    QVERIFY(body);
    QQuickItem *timer = row(body, "mixerUnpackTime");
    QCOMPARE(timer->property("value").toInt(), 3);
    // Deliberately above the upper limit: 30 is typed and the row must hold 24.
    QVERIFY(pick(timer, 30));
    QCOMPARE(timer->property("value").toInt(), 24);
    QMetaObject::invokeMethod(body, "discard");
    QVERIFY(m_pages->toasted(QStringLiteral("Restore data")));
    QCOMPARE(timer->property("value").toInt(), 3);

    QVERIFY(pick(timer, 12));
    // Bus record and logs are both emptied here, so that the checks below see only the effects of
    // this save.
    m_sent->take();
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QCOMPARE(storedMachine("mixer_unpack"), QStringLiteral("12"));
    QVERIFY(eventLogged(QStringLiteral("Mixer unpack settings save")));
    // Built after the save, so the expected message carries the new time of 12. It is polled for
    // because sending may lag behind the toast.
    QTRY_VERIFY_WITH_TIMEOUT(
        containsAll(m_sent->sent(), wordsOf(protocol()->createSetParameterMessage(VirtualDB::VdbMixerUnpackTime))),
        Timeout);
    QVERIFY(m_pages->picture(QStringLiteral("mixerunpack")) != QString());

    // Refused by the file: the failure, the stored value kept in memory, the edit kept on the page until Discard.
    QVERIFY(m_pages->refuseWrites(QStringLiteral("Machine_Settings")));
    auto allow = qScopeGuard([this] { m_pages->refuseWrites(QStringLiteral("Machine_Settings"), false); });
    // From here three values are kept apart: the page shows 18, while the file and the memory must
    // both stay at 12.
    QVERIFY(pick(timer, 18));
    m_pages->markToast();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save failed")));
    QCOMPARE(storedMachine("mixer_unpack"), QStringLiteral("12"));
    QCOMPARE(machineSettings()->mixerUnpack(), 12);
    QVERIFY(modified(body));
    QMetaObject::invokeMethod(body, "discard");
    // Discard returns to 12, the last value stored, and no longer to the 3 with which the page was
    // opened.
    QCOMPARE(timer->property("value").toInt(), 12);
    QVERIFY(!modified(body));
}

// Up to ten rinsings: the add button is refused at ten and offered again after a delete; unchecking the box hides
// the list and keeps it in the working copy.
void TestTechnicalMachineSettings::automaticRinsingList()
{
    // Starts with an empty list and the switch off, so that ticking the box is what brings in the
    // first entry.
    maintenance()->clearTimesCleaning();
    maintenance()->setIsAutomaticCleaning(false);
    QQuickItem *body = open(MenuItem::ActionAutomaticRinsing);
    QVERIFY(body);
    QQuickItem *box = row(body, "automaticRinsing");
    QQuickItem *add = row(body, "addRinsing");
    QVERIFY(!shown(add));
    QVERIFY(toggle(box));
    // Switched on with an empty list, the copy adds one.
    QTRY_COMPARE(maintenance()->timeCleaningList().size(), 1);
    QVERIFY(shown(add) && add->isEnabled());
    // One entry is already there, so nine taps fill the list.
    while (maintenance()->timeCleaningList().size() < 10)
        QVERIFY(tap(add));
    // Gives the window a frame to bring the button in line with the list before its state is read.
    m_root->waitForFrame();
    QVERIFY(!add->isEnabled());
    // tap() reports only that the click was made, so it succeeds on a disabled button too. The
    // proof is the unchanged size of ten.
    QVERIFY(tap(add));
    QCOMPARE(maintenance()->timeCleaningList().size(), 10);
    // Rows are numbered from zero, so this is the tenth rinsing.
    QQuickItem *last = row(body, "rinsing9");
    QVERIFY(shown(last));
    QVERIFY(tap(row(last, "deleteRinsing")));
    QTRY_COMPARE(maintenance()->timeCleaningList().size(), 9);
    QTRY_VERIFY(add->isEnabled());
    QVERIFY(modified(body));

    QVERIFY(toggle(box));
    QTRY_VERIFY(!shown(row(body, "rinsing0")));
    QVERIFY(!shown(add));
    // Nine entries are left after the delete, and switching off must neither remove them nor leave
    // their rows on the page.
    QCOMPARE(maintenance()->timeCleaningList().size(), 9);
    QVERIFY(!maintenance()->isAutomaticCleaning());
}

// A mixer rinsing shows one button per mixer the rinsing can hold; the last selected one stays selected.
void TestTechnicalMachineSettings::automaticRinsingMixers()
{
    maintenance()->clearTimesCleaning();
    // Switching on with an empty list adds one rinsing, the one that appears as rinsing0.
    maintenance()->setIsAutomaticCleaning(true);
    QQuickItem *body = open(MenuItem::ActionAutomaticRinsing);
    QVERIFY(body);
    QTRY_VERIFY(shown(row(body, "rinsing0")));
    QQuickItem *rinsing = row(body, "rinsing0");
    QVERIFY(!shown(row(rinsing, "rinsingMixers")));
    // The combo lists the modules this machine has, so the position is looked up instead of fixed.
    // indexOf() gives -1 when the mixer rinsing is not offered.
    int const mixerIndex = cleaning()->modulesEnabled().indexOf(QStringLiteral("RinsingMixer"));
    QVERIFY(mixerIndex >= 0);
    QVERIFY(choose(row(rinsing, "rinsingModule"), mixerIndex));
    // Points to the entry in the working copy, so the module chosen on the page can be read from
    // it before any save.
    TimeCleaning *timed = maintenance()->timeCleaningList().first();
    QCOMPARE(timed->module(), CleaningSettings::RinsingMixer);
    QTRY_VERIFY(shown(row(rinsing, "rinsingMixers")));
    QList<QQuickItem *> buttons;
    for (Pump *pump : configuration()->physicalMachine()->pumps()) {
        int const id = pump->logicalId();
        QQuickItem *button = row(rinsing, QStringLiteral("rinsingMixer%1").arg(id));
        QVERIFY(button);
        // Two separate lists decide: the first whether a pump can be part of this rinsing and so
        // gets a button, the second whether it is currently selected.
        QCOMPARE(shown(button), timed->isPumpInList(id));
        if (shown(button)) {
            QCOMPARE(button->property("checked").toBool(), timed->isMixerInList(id));
            buttons << button;
        }
    }
    // With a single mixer, the loop below would unselect nothing and the last step could not
    // select another one.
    QVERIFY2(buttons.size() >= 2, "the group's machine has mixers to choose from");
    // Every mixer but the last unselected, then the last refused.
    for (QQuickItem *button : buttons.mid(0, buttons.size() - 1)) {
        // A tap flips the button, so one that is already unselected is left as it is.
        if (button->property("checked").toBool())
            QVERIFY(tap(button));
        QTRY_VERIFY(!button->property("checked").toBool());
    }
    QQuickItem *lastButton = buttons.last();
    QVERIFY(lastButton->property("checked").toBool());
    QVERIFY(tap(lastButton));
    // A wrong change would show only after the click has been processed, so a frame passes before
    // the unchanged state is checked.
    m_root->waitForFrame();
    QVERIFY(lastButton->property("checked").toBool());
    // Shows that refusing the last mixer does not block the group: another one can still be added.
    QVERIFY(tap(buttons.first()));
    QTRY_VERIFY(buttons.first()->property("checked").toBool());
}

// The rinsings' module, day, hour and minute are stored as timed rinsings and the machine's timers follow.
void TestTechnicalMachineSettings::automaticRinsingSave()
{
    // Clearing and then switching on gives one entry, and addTimeCleaning() adds the second. The
    // second is edited so that a save reaching only the first row is noticed.
    maintenance()->clearTimesCleaning();
    maintenance()->setIsAutomaticCleaning(true);
    maintenance()->addTimeCleaning();
    QQuickItem *body = open(MenuItem::ActionAutomaticRinsing);
    QVERIFY(body);
    QTRY_VERIFY(shown(row(body, "rinsing1")));
    QQuickItem *second = row(body, "rinsing1");
    // Positions count from zero while days are stored from one, so index 2 must come back as day
    // 3. For hour and minute the position is the value itself.
    QVERIFY(choose(row(second, "rinsingDay"), 2));
    QVERIFY(choose(row(second, "rinsingHour"), 5));
    QVERIFY(choose(row(second, "rinsingMinute"), 7));
    QCOMPARE(row(row(second, "rinsingHour"), "comboText")->property("text").toString(), QStringLiteral("5"));
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(eventLogged(QStringLiteral("Maintenance settings saved")));
    QVERIFY(!modified(body));
    // The helper requires a filter, so the row id is passed: it is non-zero for each stored
    // rinsing and therefore keeps all of them.
    QString const rows = storedCleaning(QStringLiteral("t.cleaning_mode, t.days, t.start"),
        QStringLiteral("Time_Cleaning"), QStringLiteral("t.id_time_cleaning"));
    QStringList const lines = rows.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // value() gives null for a missing position, so a list that is too short fails the check below
    // instead of reading out of range.
    TimeCleaning const *saved = cleaning()->automaticCleaningList().value(1);
    QVERIFY(saved);
    QCOMPARE(saved->day(), 3);
    QCOMPARE(saved->hour(), 5);
    QCOMPARE(saved->minute(), 7);
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("0|")), qPrintable(rows));
    // One timer for each stored rinsing, which shows that the save also renewed the machine's
    // timers.
    QCOMPARE(machine()->cleaningTimers().size(), 2);
}

// The limits of each warning kind are stored on Save; the list is a copy until then.
void TestTechnicalMachineSettings::warningLimitsSave()
{
    QQuickItem *body = open(MenuItem::ActionCleaningWarningSettings);
    QVERIFY(body);
    QList<WarningCleaning *> const warnings = cleaning()->modifiableWarnings();
    QVERIFY(!warnings.isEmpty());
    // The kind comes from the list, not from a constant, so the test follows whichever warning is
    // offered first; the row names and the query below are built from it.
    int const kind = warnings.first()->module();
    QQuickItem *block = row(body, QStringLiteral("warning%1").arg(kind));
    QVERIFY(shown(block));
    QVERIFY(pick(row(block, "warningTime"), 120));
    QVERIFY(pick(row(block, "warningCups"), 2500));
    // The count is limited to 2000, and that limited value, not the typed 2500, must reach the
    // file.
    QCOMPARE(row(block, "warningCups")->property("value").toInt(), 2000);
    QVERIFY(toggle(row(block, "warningBlock")));
    QVERIFY(modified(body));
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QTRY_VERIFY(!modified(body));
    // The setup stored 100, 100 and 0 for this kind, so each of the three values shows a real
    // change.
    QCOMPARE(storedCleaning(QStringLiteral("t.delta_time, t.delta_cup, t.machine_block"),
                 QStringLiteral("Warning_Cleaning"), QStringLiteral("t.module_cleaning = %1").arg(kind)),
        QStringLiteral("120|2000|1"));
}

void TestTechnicalMachineSettings::cupCatchersReset_data()
{
    QTest::addColumn<bool>("firstYes");
    QTest::addColumn<bool>("secondYes");

    // With the first question refused the second is never asked, so its column has no effect in
    // this row.
    QTest::newRow("first refused") << false << false;
    QTest::newRow("second refused") << true << false;
    QTest::newRow("both confirmed") << true << true;
}

// The cup catchers' counter is reset only after the second "Yes", at once and without Save.
void TestTechnicalMachineSettings::cupCatchersReset()
{
    QFETCH(bool, firstYes);
    QFETCH(bool, secondYes);

    PhysicalMachine *physical = configuration()->physicalMachine();
    physical->setHasMulticup(true);
    // The timers are updated again after the multicup is taken away, so that later tests do not
    // find its timer.
    auto restore = qScopeGuard([this, physical] {
        physical->setHasMulticup(false);
        machine()->updateCleaningWarningTimers(0);
    });
    // The multicup was switched on only in memory, so the timers are updated to get one for it;
    // the reset acts on this kind of warning.
    machine()->updateCleaningWarningTimers(0);
    QVERIFY(machine()->getWarningTimer(CleaningSettings::RinsingMulticup));
    QQuickItem *body = open(MenuItem::ActionCleaningWarningSettings);
    QVERIFY(body);
    QQuickItem *block = row(body, QStringLiteral("warning%1").arg(int(CleaningSettings::RinsingMulticup)));
    QVERIFY(shown(block));
    // The tea brewer's unmount has no blocking row.
    QQuickItem *unmount = row(body, QStringLiteral("warning%1").arg(int(CleaningSettings::RinsingTeaUmount)));
    // The block may be absent from the page; only when it exists is its blocking row checked.
    if (unmount)
        QVERIFY(!shown(row(unmount, "warningBlock")));
    QQuickItem *button = row(block, "cupCatchersCleaned");
    QVERIFY(shown(button));
    // Created after the timers were updated, so that signals from the preparation are not counted.
    QSignalSpy cleared(machine(), &Machine::activeWarningStringListChanged);
    QVERIFY(tap(RootWindowFixture::itemIn(button, "rowButton")));
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("title").toString(), QStringLiteral("Cup catchers cleaned"));
    QVERIFY(answer(firstYes ? "confirmButton" : "cancelButton"));
    if (firstYes) {
        // The second question reuses the visible dialog, so the test waits for the title to change
        // before it answers; otherwise it could press a button of the first question again.
        QTRY_COMPARE(question->property("title").toString(), QStringLiteral("Cup cathcers cleaned"));
        QVERIFY(question->property("visible").toBool());
        QVERIFY(answer(secondYes ? "confirmButton" : "cancelButton"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(!question->property("visible").toBool(), Timeout);
    // Exactly one signal when both answers are "Yes", and none in the other two rows.
    QCOMPARE(cleared.count(), int(firstYes && secondYes));
    // The reset takes effect outside the page's edits, so there must be nothing left to save.
    QVERIFY(!modified(body));
}

// The next warnings of every timer, with the disabled date and count.
void TestTechnicalMachineSettings::nextWarnings()
{
    QList<CleaningWarningTimer *> const timers = machine()->cleaningWarningTimerList();
    QVERIFY(!timers.isEmpty());
    QQuickItem *body = open(MenuItem::ActionCleaningWarningRemaining);
    QVERIFY(body);
    for (CleaningWarningTimer *timer : timers) {
        QQuickItem *block = row(body, QStringLiteral("timer%1").arg(int(timer->type())));
        QVERIFY(shown(block));
        // A single space is the timer's way of saying that it has no date; the page has to show it
        // as disabled.
        QString const date = timer->dateNextWarning() == QStringLiteral(" ")
            ? QStringLiteral("Next Date: warning disabled")
            : QStringLiteral("Next Date: ") + timer->dateNextWarning();
        // Counts up to 2000 are shown as numbers and anything above as disabled: 2000 is still a
        // number, 2001 is not. It is also the highest limit the warnings page accepts.
        QString const drinks = timer->leftSelectionsNumber() > 2000
            ? QStringLiteral("Number of Drinks left: warning disabled")
            : QStringLiteral("Number of Drinks left: %1").arg(timer->leftSelectionsNumber());
        QCOMPARE(row(block, "nextDate")->property("text").toString(), date);
        QCOMPARE(row(block, "drinksLeft")->property("text").toString(), drinks);
    }
    // The unmount's warning is switched off: neither a date nor a count.
    QQuickItem *unmount = row(body, QStringLiteral("timer%1").arg(int(CleaningSettings::RinsingTeaUmount)));
    QVERIFY(shown(unmount));
    // Compares the full list of visible texts in order, so an additional or missing line in the
    // block fails too.
    QCOMPARE(TechnicalPagesHost::visibleTexts(unmount),
        QStringList({ QStringLiteral("Next Tea brewer Remove for cleaning:"),
            QStringLiteral("Parameters about tea brewer unmount"), QStringLiteral("Next Date: warning disabled"),
            QStringLiteral("Number of Drinks left: warning disabled") }));
    QVERIFY(m_pages->picture(QStringLiteral("cleaningwarningsremaining")) != QString());
}

void TestTechnicalMachineSettings::inactivityTimes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("storedMinutes");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("storedAfter");

    // 120 stored minutes appear as 2 hours, and 3 typed hours come back as 180 minutes.
    QTest::newRow("tea brewer in hours") << int(CleaningSettings::RinsingTeaBrewer) << 120 << "2 hours" << 3 << 180;
    QTest::newRow("complete machine in minutes")
        << int(CleaningSettings::RinsingCompleteMachine) << 180 << "180 minutes" << 90 << 90;
}

// The tea kinds are edited in hours, the others in minutes; all are stored in minutes.
void TestTechnicalMachineSettings::inactivityTimes()
{
    QFETCH(int, kind);
    QFETCH(int, storedMinutes);
    QFETCH(QString, shownBefore);
    QFETCH(int, typed);
    QFETCH(int, storedAfter);

    QList<InactivityCleaning *> entries;
    // Three kinds are prepared, but only the one under test gets its own time and the others get
    // 60, so a block that showed another kind's value would be noticed.
    for (int module : { int(CleaningSettings::RinsingCompleteMachine), int(CleaningSettings::RinsingTeaBrewer),
             int(CleaningSettings::RinsingMulticup) }) {
        auto *entry = new InactivityCleaning(cleaning());
        entry->setModule(CleaningSettings::RinsingType(module));
        entry->setEnable(true);
        entry->setTime(module == kind ? storedMinutes : 60);
        entry->setDose(40);
        entries << entry;
    }
    QVERIFY(cleaning()->setInactivityCleaning(entries));
    QQuickItem *body = open(MenuItem::ActionInactivitySettings);
    QVERIFY(body);
    // A kind the page does not handle is not shown.
    QVERIFY(!shown(row(body, QStringLiteral("inactivity%1").arg(int(CleaningSettings::RinsingMulticup)))));
    QQuickItem *block = row(body, QStringLiteral("inactivity%1").arg(kind));
    QVERIFY(shown(block));
    QQuickItem *time = row(block, "inactivityTime");
    QCOMPARE(row(time, "pickerText")->property("text").toString(), shownBefore);
    // Converting minutes to hours for display must not count as an edit.
    QVERIFY(!modified(body));
    QVERIFY(pick(time, typed));
    QVERIFY(modified(body));
    m_root->clearLogs();
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    QVERIFY(eventLogged(QStringLiteral("Inactivity settings saved")));
    // These settings are kept as JSON: json_each() turns the list into rows and the module number
    // picks the tested kind. The pattern starts with a wildcard, so it matches whatever comes
    // before the settings' name.
    QCOMPARE(stored(QStringLiteral("SELECT json_extract(e.value, '$.time') FROM Json_Persistent_Settings s, "
                                   "json_each(s.data, '$.InactivityCleaning') e WHERE s.module LIKE "
                                   "'%InactivitySettings' AND s.id_configuration = %1 AND json_extract(e.value, "
                                   "'$.module') = %2;")
                        .arg(FirstId)
                        .arg(kind)),
        QString::number(storedAfter));
}

// The reminder's limits are stored from the working copy and the timers follow.
void TestTechnicalMachineSettings::nextMaintenanceSave()
{
    QQuickItem *body = open(MenuItem::ActionNextMaintenance);
    QVERIFY(body);
    QQuickItem *enable = row(body, "maintenanceEnable");
    // The starting state is read, not assumed, and the stored flag below is expected to be its
    // opposite.
    bool const wasEnabled = enable->property("checked").toBool();
    QVERIFY(toggle(enable));
    QVERIFY(pick(row(body, "maintenanceDays"), 90));
    QVERIFY(pick(row(body, "maintenanceDrinks"), 4200));
    // The picked number is in the working copy at once, before Save; only the file waits for it.
    QCOMPARE(maintenance()->numberOfDays(), 90);
    QVERIFY(modified(body));
    // Whether this row shows depends on the machine, so the expectation is taken from the machine
    // itself.
    QCOMPARE(shown(row(body, "tossaniReminder")), machine()->isTossani());
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Save successful")));
    QVERIFY(!modified(body));
    QCOMPARE(stored(QStringLiteral("SELECT maintenance_enable, next_maintenance_time, next_maintenance_count FROM "
                                   "Machine_Settings WHERE id_configuration = %1;")
                        .arg(FirstId)),
        QStringLiteral("%1|90|4200").arg(int(!wasEnabled)));
}

// A maintenance declared after its confirmation; a refused one changes nothing.
void TestTechnicalMachineSettings::notifyMaintenance()
{
    QQuickItem *body = open(MenuItem::ActionMaintenanceNotify);
    QVERIFY(body);
    QVERIFY(!shown(row(body, "notifyTossaniMaintenance")) || machine()->isTossani());
    // Placed before the first tap, so that a signal sent in spite of the refusal would be counted.
    QSignalSpy validated(machine(), &Machine::lastMaintenanceTimeChanged);
    QVERIFY(tap(row(body, "notifyMaintenance")));
    QVERIFY(answer("cancelButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_pages->dialogShown(ConfirmDialog), Timeout);
    QCOMPARE(validated.count(), 0);
    // The marker set by init() is still there, so the refusal gave no message either.
    QCOMPARE(m_pages->toast(), QString::fromLatin1(TechnicalPagesHost::ToastMarker));
    QVERIFY(tap(row(body, "notifyMaintenance")));
    QObject *question = dialog(ConfirmDialog);
    QTRY_VERIFY_WITH_TIMEOUT(question->property("visible").toBool(), Timeout);
    QCOMPARE(question->property("text").toString(),
        QStringLiteral("Do you confirm of having recently performed a new maintenance on this machine?"));
    QVERIFY(answer("confirmButton"));
    QVERIFY(m_pages->toasted(QStringLiteral("Maintenance validated")));
    // At least one signal is required, not exactly one, so repeated notifications of the same
    // change are accepted.
    QTRY_VERIFY(validated.count() >= 1);
}

// The test class is declared in this source file, so the moc output is included below; without it
// the class's meta-object code would be missing at link time.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalMachineSettings)
#include "tst_technicalmachinesettings.moc"
