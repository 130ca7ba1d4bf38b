/*
 * Drives the service menu's slave-machine and coffee-to-go pages as a user would, then compares
 * the page's own properties, the settings objects and the stored JSON. One root window and one
 * pages host are built before the first test and shared by the whole run, so a value that one test
 * saves is still there for the next. The coffee-to-go tests therefore begin by writing a known
 * baseline, while the slave tests work from the selection they find. Log-in comes before each test
 * and the closing of dialogs after it, together with a check that no warnings were gathered. Slots
 * ending in _data supply the rows for the slot of the same name.
 */
#include "CanWords.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "HardwareSettings.h"
#include "PlatformChild.h"
#include "ProgramModelSettings.h"
#include "coffeetogo/CoffeeToGoSettings.h"
#include "coffeetogo/CoffeeToGoSpiralsGroup.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "multimachines/CharItem.h"
#include "multimachines/RemoteDisplay.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"

#include <QColor>
#include <QJsonArray>
#include <QQmlContext>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

int const Timeout = 10000;
// Object names that dialog() looks up from the root window. cleanup() goes through these three
// after every test, so a new global dialog that a test can leave open belongs in that loop too.
char const ConfirmDialog[] = "globalConfirmDialog";
char const ListDialog[] = "globalStringListDialog";
char const Keypad[] = "globalKeypad";
// The toast expected when an unavailable slave entry is triggered; setupPagesRefused() waits for
// this text on each of its rows.
QString const NotAllowed
    = QStringLiteral("Not allowed on this operating system or a Rq Slave machine is not configured or not available");

// The model settings the pages read, open to the test: the attached-unit supports.
struct SettingsAccess : HardwareSettings
{
    using HardwareSettings::m_hasSecondSlaveMachineSupport;
    using HardwareSettings::m_isCoffeeToGoMachineSupported;
    using HardwareSettings::m_isSnackAndFoodMachineSupported;
};

// The search starts at the item passed in, which may be the page body, one group or an open
// dialog. Starting from the group or dialog keeps names such as coffeeToGoAddSpiral tied to the
// right one.
QQuickItem *row(QQuickItem *body, QString const &name) { return RootWindowFixture::itemIn(body, name); }

bool shown(QQuickItem *item) { return RootWindowFixture::isShown(item); }

} // namespace

// The slave-machine and coffee-to-go pages in the program's root window, with the slaves simulated: what they
// store is read back from the configuration group file.
class TestTechnicalAttachedUnits : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the first test and cleanupTestCase() once after the
    // last, while init() and cleanup() surround every test and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void setupPagesRefused_data();
    void setupPagesRefused();

    void coffeeToGoRows();
    void coffeeToGoSave_data();
    void coffeeToGoSave();
    void coffeeToGoDiscard();
    void rotationGroups();
    void spiralButtons_data();
    void spiralButtons();

    // Qt Test runs the slots in the order declared here. slaveSameTypeDiscards() comes before
    // slaveSave() stores any slave type, and slaveRemoteDisplay() then finds the types that
    // slaveSave() left behind.
    void remoteDisplayGrid();
    void slaveTypes();
    void slaveSameTypeDiscards();
    void slaveSave_data();
    void slaveSave();
    void slaveRemoteDisplay();

private:
    Machine *machine() const { return m_root->machine(); }
    // coffeeToGo() and slaves() go straight through this pointer, so it must not be null;
    // initTestCase() and init() both check it before a test body runs.
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    CoffeeToGoMachine::CoffeeToGoSettings *coffeeToGo() const { return configuration()->coffeeToGoSettings(); }
    MultiMachines::SlaveMachinesSettings *slaves() const { return configuration()->slaveMachinesSettings(); }
    // The cast is unchecked: the settings object held by the root window has to be a
    // HardwareSettings.
    HardwareSettings *hardware() const { return static_cast<HardwareSettings *>(m_root->settings()); }
    QObject *dialog(char const *name) const { return m_root->find(QString::fromLatin1(name)); }
    QQuickItem *open(int action) { return m_pages->openAfterDiscard(action); }
    bool modified(QQuickItem *body) const { return body->property("modified").toBool(); }
    // A null item gives false rather than a crash, so QVERIFY(tap(row(...))) reports a missing
    // item as an ordinary failure on that line.
    bool tap(QQuickItem *item) { return item && m_root->click(item); }
    // Reads one top-level key of the current configuration's record. With the key fanTime and
    // configuration id 1, the query extracts '$.fanTime' where id_configuration = 1. The percent
    // sign before CoffeeToGoSettings is a LIKE wildcard, which arg() leaves alone because no digit
    // follows it. SQLite's json_extract returns JSON true and false as 1 and 0, which is why the
    // tests compare flags with "1" and "0".
    QString storedCoffeeToGo(char const *key)
    {
        return m_pages->stored(QStringLiteral("SELECT json_extract(data, '$.%1') FROM Json_Persistent_Settings WHERE "
                                              "id_configuration = %2 AND module LIKE '%CoffeeToGoSettings';")
                                   .arg(QLatin1String(key))
                                   .arg(configuration()->id()));
    }
    // The same query for the slave machines' record; the key must again sit at the top level of
    // the JSON.
    QString storedSlaves(char const *key)
    {
        return m_pages->stored(QStringLiteral("SELECT json_extract(data, '$.%1') FROM Json_Persistent_Settings WHERE "
                                              "id_configuration = %2 AND module LIKE '%SlaveMachinesSettings';")
                                   .arg(QLatin1String(key))
                                   .arg(configuration()->id()));
    }
    void resetCoffeeToGo();

    // m_pages is built on *m_root and must not outlive it. Members are destroyed in reverse order
    // of declaration, and cleanupTestCase() resets them in that same order, so keep these two
    // lines as they are.
    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
};

// The order of steps matters: the simulation variable and the module hook are in place before
// start(), the settings are changed once the started environment can supply them, and the pages
// are loaded last so that they see the final settings. If a check fails here, Qt Test runs none of
// the tests.
void TestTechnicalAttachedUnits::initTestCase()
{
    // The slaves found on the bus come from the simulation.
    qputenv("COLDPRODUCTS_SIMULATION", "1");
    RootWindowOptions options;
    // As the program does: the slave machines' module is on.
    options.beforeStart = [](TestPlatformEnvironment &environment) {
        environment.setCoreModuleEnabled(CoreEnvironment::MultiMachinesModule, true);
        return true;
    };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    // The using-declarations in SettingsAccess make the protected names reachable, but they still
    // name members of HardwareSettings. The expression is therefore a pointer to a
    // HardwareSettings member and applies to the real settings object, with no need to cast it to
    // SettingsAccess. All three flags are set before the pages are loaded.
    hardware()->*(&SettingsAccess::m_isSnackAndFoodMachineSupported) = true;
    hardware()->*(&SettingsAccess::m_isCoffeeToGoMachineSupported) = true;
    hardware()->*(&SettingsAccess::m_hasSecondSlaveMachineSupport) = true;
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    // Checked once for the whole run; slaveRemoteDisplay() uses the manager without a check of its
    // own.
    QVERIFY(machine()->slaveMachinesManager());
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalAttachedUnits::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
    qunsetenv("COLDPRODUCTS_SIMULATION");
}

// Logs in again before every test and data row, so none depends on the user an earlier one left. A
// failure here keeps the test body from running.
void TestTechnicalAttachedUnits::init()
{
    QVERIFY(configuration());
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
}

// Runs after a failed test as well, so a dialog left open by an early return does not stay over
// the window for the next test. Gathered warnings fail the test even if all its own checks passed.
void TestTechnicalAttachedUnits::cleanup()
{
    for (char const *name : { ConfirmDialog, ListDialog, Keypad }) {
        if (QObject *item = dialog(name))
            QMetaObject::invokeMethod(item, "close");
    }
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Writes the baseline to the settings object and to the stored record: module off, door time 20,
// fan time 5, lid not disabled, no rotation and no groups. coffeeToGoDiscard() expects this 5 to
// come back, so a change here has to be made there too. A failed save marks the running test as
// failed but returns only from this helper.
void TestTechnicalAttachedUnits::resetCoffeeToGo()
{
    coffeeToGo()->setEnabled(false);
    coffeeToGo()->setOpenDoorTime(20);
    coffeeToGo()->setFanTime(5);
    coffeeToGo()->setLidDisabled(false);
    coffeeToGo()->setRotationSelectionEnabled(false);
    // The empty array leaves no spiral groups, so the first group added afterwards has index 0 and
    // the list size is exactly 1.
    coffeeToGo()->loadSpiralsGroups(QJsonArray());
    QVERIFY(configuration()->saveCoffeeToGoSettings());
}

void TestTechnicalAttachedUnits::entries_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    // The availability expected with the coffee-to-go module off and no active slave, the state in
    // which entries() looks at each entry.
    QTest::addColumn<bool>("available");

    QTest::newRow("slave menu") << int(MenuItem::ActionSlaveMachinesConnectionMenu) << "Slave machines connection menu"
                                << "Multi machines features" << true;
    QTest::newRow("slave settings") << int(MenuItem::ActionSlaveMachineSettings) << "Slave machines connection settings"
                                    << "Multi machines settings" << true;
    QTest::newRow("remote display") << int(MenuItem::ActionRqRemoteDisplayItem) << "Rq slave machines remote display"
                                    << "Show Rq slave machines remote display" << false;
    QTest::newRow("first export") << int(MenuItem::ActionExportFirstSlaveMachinesRQSetup)
                                  << "Export RQ first slave machine setup on USB"
                                  << "Export RQ first slave machine setup on USB" << false;
    QTest::newRow("first import") << int(MenuItem::ActionImportFirstSlaveMachinesRQSetup)
                                  << "Import RQ first slave machine setup on USB"
                                  << "" << false;
    QTest::newRow("second export") << int(MenuItem::ActionExportSecondSlaveMachinesRQSetup)
                                   << "Export RQ second slave machine setup on USB"
                                   << "" << false;
    QTest::newRow("second import") << int(MenuItem::ActionImportSecondSlaveMachinesRQSetup)
                                   << "Import RQ second slave machine setup on USB"
                                   << "" << false;
    QTest::newRow("coffee-to-go menu") << int(MenuItem::ActionCoffeeToGoConnectionMenu) << "CoffeeToGo connection menu"
                                       << "CoffeeToGo features" << true;
    QTest::newRow("coffee-to-go settings")
        << int(MenuItem::ActionCoffeeToGoSettings) << "CoffeeToGo connection settings"
        << "CoffeeToGo settings" << true;
    // False because entries() resets the module to disabled first; coffeeToGoSave() checks the
    // other case, where enabling the module makes this entry available.
    QTest::newRow("rotation, module off")
        << int(MenuItem::ActionCoffeeToGoRotationSelection) << "CoffeeToGo Rotation Group Selections"
        << "CoffeeToGo rotation group selections settings" << false;
}

// Hidden and unavailable are separate states: an entry whose expected availability is false must
// still be visible in the menu. The reset and the event processing come before the look-up, so
// each row sees the same settings with pending updates delivered.
void TestTechnicalAttachedUnits::entries()
{
    QFETCH(int, action);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(bool, available);
    resetCoffeeToGo();
    RootWindowFixture::processEvents();
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    QVERIFY(!entry->isHidden());
    QCOMPARE(entry->title(), title);
    QCOMPARE(entry->subtitle(), subtitle);
    // Off the board no slave is active: the remote display and the set-up transfers stay closed.
    QCOMPARE(entry->availabilityCondition(), available);
}

// Three of the five slave entries that entries_data() expects to be unavailable.
void TestTechnicalAttachedUnits::setupPagesRefused_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("remote display") << int(MenuItem::ActionRqRemoteDisplayItem);
    QTest::newRow("first export") << int(MenuItem::ActionExportFirstSlaveMachinesRQSetup);
    QTest::newRow("second import") << int(MenuItem::ActionImportSecondSlaveMachinesRQSetup);
}

void TestTechnicalAttachedUnits::setupPagesRefused()
{
    QFETCH(int, action);
    MenuItem *entry = m_pages->entry(action);
    QVERIFY(entry);
    // Triggers the refusal on the entry itself instead of touching the menu. invokeMethod()
    // returns false when no such method exists, so a rename fails here and not at the toast.
    QVERIFY(QMetaObject::invokeMethod(entry, "availabilityErrorTriggered"));
    QVERIFY(m_pages->toasted(NotAllowed));
}

void TestTechnicalAttachedUnits::coffeeToGoRows()
{
    resetCoffeeToGo();
    QQuickItem *body = open(MenuItem::ActionCoffeeToGoSettings);
    QVERIFY(body);
    QQuickItem *enabled = row(body, QStringLiteral("coffeeToGoEnabled"));
    QVERIFY(shown(enabled));
    // The module's rows show only while the module is checked.
    for (char const *name :
        { "coffeeToGoOpenDoorTime", "coffeeToGoFanTime", "coffeeToGoInfo", "coffeeToGoLidDisabled" })
        QVERIFY2(!shown(row(body, QLatin1String(name))), name);
    // Setting the property stands in for a touch; the events are then processed so that the rows
    // depending on it have changed before they are checked.
    enabled->setProperty("checked", true);
    RootWindowFixture::processEvents();
    for (char const *name :
        { "coffeeToGoOpenDoorTime", "coffeeToGoFanTime", "coffeeToGoInfo", "coffeeToGoLidDisabled" })
        QVERIFY2(shown(row(body, QLatin1String(name))), name);
    QVERIFY(modified(body));
    // The upper limit of the door time; the "bounds" row of coffeeToGoSave_data() enters exactly
    // this value.
    QCOMPARE(row(body, QStringLiteral("coffeeToGoOpenDoorTime"))->property("max").toDouble(), 60.0);
    QVERIFY(!m_pages->picture(QStringLiteral("coffeetogosettings")).isEmpty());
    // Off the board the module's versions cannot be read.
    QQuickItem *info = row(body, QStringLiteral("coffeeToGoInfo"));
    QVERIFY(!info->property("button").value<QQuickItem *>()->isEnabled());
}

void TestTechnicalAttachedUnits::coffeeToGoSave_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("door");
    QTest::addColumn<int>("fan");
    QTest::addColumn<bool>("lid");

    QTest::newRow("enabled") << true << 35 << 12 << true;
    // Door time at its maximum of 60 and fan time at 0, to show that a zero is stored as a value
    // like any other.
    QTest::newRow("bounds") << true << 60 << 0 << false;
    // The module is off, yet the door and fan times are still expected in the stored record.
    QTest::newRow("disabled") << false << 20 << 5 << false;
}

void TestTechnicalAttachedUnits::coffeeToGoSave()
{
    QFETCH(bool, enabled);
    QFETCH(int, door);
    QFETCH(int, fan);
    QFETCH(bool, lid);
    resetCoffeeToGo();
    QQuickItem *body = open(MenuItem::ActionCoffeeToGoSettings);
    QVERIFY(body);
    // Checked for every row, even the one that ends up disabled, because the door, fan and lid
    // rows show only while the module is on and the keypad needs them.
    row(body, QStringLiteral("coffeeToGoEnabled"))->setProperty("checked", true);
    RootWindowFixture::processEvents();
    QVERIFY(m_pages->pickOnKeypad(row(body, QStringLiteral("coffeeToGoOpenDoorTime")), door));
    QVERIFY(m_pages->pickOnKeypad(row(body, QStringLiteral("coffeeToGoFanTime")), fan));
    row(body, QStringLiteral("coffeeToGoLidDisabled"))->setProperty("checked", lid);
    // The wanted state goes in last, after the edits. For the "disabled" row the switch goes on,
    // 20 and 5 are entered, the switch goes off, and the record must then hold 0, 20, 5 and 0.
    row(body, QStringLiteral("coffeeToGoEnabled"))->setProperty("checked", enabled);
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("CoffeeToGo settings save")));
    QCOMPARE(storedCoffeeToGo("enabled"), QString::number(enabled ? 1 : 0));
    QCOMPARE(storedCoffeeToGo("openDoorTime"), QString::number(door));
    QCOMPARE(storedCoffeeToGo("fanTime"), QString::number(fan));
    QCOMPARE(storedCoffeeToGo("lidDisabled"), QString::number(lid ? 1 : 0));
    QVERIFY(!modified(body));
    // The rotation page opens once the module is enabled.
    QCOMPARE(m_pages->entry(MenuItem::ActionCoffeeToGoRotationSelection)->availabilityCondition(), enabled);
    // A failed check returns before this line. That does not carry over, since every test that
    // depends on the coffee-to-go settings also resets them at its start.
    resetCoffeeToGo();
}

// The fan time goes from the baseline 5 to 40 and back. The 5 is then checked on the page, in the
// settings object and in the stored record, which shows that the 40 was neither kept in memory nor
// saved.
void TestTechnicalAttachedUnits::coffeeToGoDiscard()
{
    resetCoffeeToGo();
    QQuickItem *body = open(MenuItem::ActionCoffeeToGoSettings);
    QVERIFY(body);
    row(body, QStringLiteral("coffeeToGoEnabled"))->setProperty("checked", true);
    RootWindowFixture::processEvents();
    QVERIFY(m_pages->pickOnKeypad(row(body, QStringLiteral("coffeeToGoFanTime")), 40));
    QVERIFY(modified(body));
    QVERIFY(QMetaObject::invokeMethod(body, "discard"));
    QVERIFY(m_pages->toasted(QStringLiteral("Restore data")));
    QVERIFY(!modified(body));
    QCOMPARE(row(body, QStringLiteral("coffeeToGoFanTime"))->property("value").toDouble(), 5.0);
    QVERIFY(!row(body, QStringLiteral("coffeeToGoEnabled"))->property("checked").toBool());
    QCOMPARE(coffeeToGo()->fanTime(), 5);
    QCOMPARE(storedCoffeeToGo("fanTime"), QStringLiteral("5"));
}

void TestTechnicalAttachedUnits::rotationGroups()
{
    resetCoffeeToGo();
    coffeeToGo()->setEnabled(true);
    // The rotation entry is available only with the module enabled, so this is set and saved
    // before the page is opened.
    QVERIFY(configuration()->saveCoffeeToGoSettings());
    // A failed QVERIFY returns from the test at once; the guard still puts the baseline back on
    // that path.
    auto restore = qScopeGuard([this] { resetCoffeeToGo(); });
    QQuickItem *body = open(MenuItem::ActionCoffeeToGoRotationSelection);
    QVERIFY(body);
    QQuickItem *rotation = row(body, QStringLiteral("coffeeToGoRotationEnabled"));
    QVERIFY(!shown(row(body, QStringLiteral("coffeeToGoAddGroup"))));
    // The switch writes the setting at once.
    QVERIFY(tap(rotation->property("checkBox").value<QQuickItem *>()));
    QTRY_VERIFY(coffeeToGo()->rotationSelectionEnabled());
    // The setting has changed in memory but is not stored yet, so the page counts as modified
    // until save().
    QVERIFY(modified(body));
    QVERIFY(tap(row(body, QStringLiteral("coffeeToGoAddGroup"))));
    QTRY_COMPARE(coffeeToGo()->spiralsGroups().size(), 1);
    // Groups are named by their position in the list, counted from 0.
    QQuickItem *group = row(body, QStringLiteral("coffeeToGoGroup0"));
    QTRY_VERIFY(shown(group));
    QVERIFY(tap(row(group, QStringLiteral("coffeeToGoAddSpiral"))));
    QQuickItem *spirals = row(body, QStringLiteral("coffeeToGoSpiralDialog"));
    QTRY_VERIFY(shown(spirals));
    QVERIFY(tap(row(spirals, QStringLiteral("coffeeToGoSpiral10"))));
    QVERIFY(tap(row(spirals, QStringLiteral("coffeeToGoSpiral33"))));
    CoffeeToGoMachine::CoffeeToGoSpiralsGroup *first = coffeeToGo()->spiralsGroups().first();
    // Buttons are labelled from 10 while spirals are counted from 0, so the index is the label
    // minus 10: button 10 is spiral 0 and button 33 is spiral 23.
    QVERIFY(first->containSpiral(0));
    QVERIFY(first->containSpiral(23));
    // A second touch takes the spiral out again.
    QVERIFY(tap(row(spirals, QStringLiteral("coffeeToGoSpiral10"))));
    QVERIFY(!first->containSpiral(0));
    QVERIFY(tap(row(spirals, QStringLiteral("coffeeToGoSpiralsOk"))));
    QTRY_VERIFY(!shown(spirals));
    QVERIFY(row(group, QStringLiteral("coffeeToGoGroupSpirals"))
                ->property("text")
                .toString()
                .contains(first->spiralsInGroupToString()));
    QVERIFY(!m_pages->picture(QStringLiteral("rotationgroups")).isEmpty());
    TechnicalPagesHost::save(body);
    QTRY_VERIFY(storedCoffeeToGo("rotationSelectionEnabled") == QLatin1String("1"));
    // Only spiral 23 is left in the group by now, as button 10 was touched twice.
    QVERIFY(storedCoffeeToGo("spiralsGroups").contains(QLatin1String("23")));
    QVERIFY(!modified(body));
    // A removed group is gone from the page and, after a discard, back from the stored settings.
    QQuickItem *remove = row(group, QStringLiteral("coffeeToGoRemoveGroup"));
    // The button's label must fit its width without being cut short.
    QVERIFY(!remove->property("label").value<QQuickItem *>()->property("truncated").toBool());
    QVERIFY(tap(remove));
    QTRY_COMPARE(coffeeToGo()->spiralsGroups().size(), 0);
    // Removal changes only the list in memory; the stored record still holds the group, and the
    // discard below reads it back from there.
    QVERIFY(modified(body));
    QVERIFY(QMetaObject::invokeMethod(body, "discard"));
    QTRY_COMPARE(coffeeToGo()->spiralsGroups().size(), 1);
    // The group is fetched from the list again: the pointer in first belongs to the group that was
    // removed and must not be used any more.
    QVERIFY(coffeeToGo()->spiralsGroups().first()->containSpiral(23));
    QVERIFY(!modified(body));
}

// Pairs a button label with the spiral index it must toggle, always label minus 10: 23 gives 13
// and 31 gives 21. The rows take labels from each of the three tens.
void TestTechnicalAttachedUnits::spiralButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("spiral");
    QTest::newRow("10") << "10" << 0;
    QTest::newRow("13") << "13" << 3;
    QTest::newRow("23") << "23" << 13;
    QTest::newRow("31") << "31" << 21;
}

void TestTechnicalAttachedUnits::spiralButtons()
{
    QFETCH(QString, button);
    QFETCH(int, spiral);
    resetCoffeeToGo();
    coffeeToGo()->setEnabled(true);
    coffeeToGo()->setRotationSelectionEnabled(true);
    // Reading this property is what adds the group. The list is empty after the reset, and both
    // coffeeToGoGroup0 and first() below need one entry, so the line must not be dropped as a mere
    // check.
    QVERIFY(coffeeToGo()->property("addGroup").toBool());
    // Saved after the group was added, so the stored list holds one empty group. The last check
    // relies on this: once the spiral is cleared, the page matches the stored list again.
    QVERIFY(configuration()->saveCoffeeToGoSettings());
    auto restore = qScopeGuard([this] { resetCoffeeToGo(); });
    QQuickItem *body = open(MenuItem::ActionCoffeeToGoRotationSelection);
    QVERIFY(body);
    QQuickItem *group = row(body, QStringLiteral("coffeeToGoGroup0"));
    QTRY_VERIFY(shown(group));
    QVERIFY(tap(row(group, QStringLiteral("coffeeToGoAddSpiral"))));
    QQuickItem *spirals = row(body, QStringLiteral("coffeeToGoSpiralDialog"));
    QTRY_VERIFY(shown(spirals));
    QQuickItem *key = row(spirals, QStringLiteral("coffeeToGoSpiral") + button);
    QVERIFY(tap(key));
    CoffeeToGoMachine::CoffeeToGoSpiralsGroup *group0 = coffeeToGo()->spiralsGroups().first();
    QVERIFY(group0->containSpiral(spiral));
    // The button's colour shows membership: it is light green while its spiral is in the group.
    QCOMPARE(key->property("normalColor").value<QColor>(), QColor(QStringLiteral("lightgreen")));
    QVERIFY(tap(row(spirals, QStringLiteral("coffeeToGoSpiralsClear"))));
    QVERIFY(!group0->containSpiral(spiral));
    QVERIFY(tap(row(spirals, QStringLiteral("coffeeToGoSpiralsOk"))));
    // The list came back as it was: the page is not modified.
    QVERIFY(!modified(body));
}

// Works on a display object of its own, with no slave instance behind it, and fills the cells by
// hand. The item is declared after the display and so is destroyed first, which means it never
// refers to a display that is gone.
void TestTechnicalAttachedUnits::remoteDisplayGrid()
{
    MultiMachines::RemoteDisplay display(CanZt::ChannelFirstSlaveMachine);
    display.connectToCanBus();
    std::unique_ptr<QQuickItem> ui
        = m_pages->createItem(QUrl(QStringLiteral("qrc:/Zt/ServiceMenu/Multimachines/RemoteDisplayUI.qml")));
    QVERIFY(ui);
    ui->setWidth(1000);
    // Passed as a plain QObject pointer inside the variant, the form in which a QML property can
    // take the object.
    ui->setProperty("remoteDisplay", QVariant::fromValue<QObject *>(&display));
    // Hidden until the display is switched on.
    QVERIFY(!ui->isVisible());
    display.setEnabled(true);
    QTRY_VERIFY(ui->isVisible());
    int const cells = display.rowCount() * display.columnCount();
    QVERIFY(cells > 0);
    ListModel *model = display.model();
    // Three cells cover the three looks: cell 0 has a character and no command, cell 1 is inverted
    // and cell 2 is cleared.
    QVERIFY(model->setData(model->index(0), QStringLiteral("A"), MultiMachines::CharItem::CharacterRole));
    QVERIFY(model->setData(model->index(1), QStringLiteral("B"), MultiMachines::CharItem::CharacterRole));
    QVERIFY(model->setData(
        model->index(1), int(MultiMachines::RemoteDisplay::CmdStrShowInv), MultiMachines::CharItem::CommandRole));
    // The cleared cell gets a character as well, so its hidden text can only be due to the command
    // and not to an empty cell.
    QVERIFY(model->setData(model->index(2), QStringLiteral("C"), MultiMachines::CharItem::CharacterRole));
    QVERIFY(model->setData(
        model->index(2), int(MultiMachines::RemoteDisplay::CmdClearLine), MultiMachines::CharItem::CommandRole));
    RootWindowFixture::processEvents();
    QQuickItem *normal = row(ui.get(), QStringLiteral("remoteDisplayCell0"));
    QQuickItem *inverted = row(ui.get(), QStringLiteral("remoteDisplayCell1"));
    QQuickItem *cleared = row(ui.get(), QStringLiteral("remoteDisplayCell2"));
    QVERIFY(normal && inverted && cleared);
    QCOMPARE(row(normal, QStringLiteral("remoteDisplayCellText"))->property("text").toString(), QStringLiteral("A"));
    QVERIFY(!m_pages->picture(QStringLiteral("remotedisplay"), ui.get()).isEmpty());
    // The colour belongs to the cell's background: white for a normal cell, black for an inverted
    // one.
    QCOMPARE(normal->property("color").value<QColor>(), QColor(Qt::white));
    QCOMPARE(inverted->property("color").value<QColor>(), QColor(Qt::black));
    QVERIFY(!row(cleared, QStringLiteral("remoteDisplayCellText"))->isVisible());
    // Every key of the keypad sends one message to the slave.
    canwords::SentMessages sent;
    QVERIFY(sent.listening());
    // These strings complete the buttons' object names, so "8 / UP" looks for remoteDisplayKey8 /
    // UP, spaces and slash included.
    QStringList const keys { "1", "2", "3", "4", "5", "6", "7", "8 / UP", "9", "0 / DOWN", "E", "C" };
    for (QString const &key : keys) {
        // Empties the list before each key, so the count of one below belongs to this key alone.
        sent.take();
        QQuickItem *button = row(ui.get(), QStringLiteral("remoteDisplayKey") + key);
        QVERIFY2(button && !button->property("label").value<QQuickItem *>()->property("truncated").toBool(),
            qPrintable(key));
        QVERIFY2(QMetaObject::invokeMethod(button, "clicked"), qPrintable(key));
        QTRY_VERIFY2(sent.sent().size() == 1, qPrintable(key));
    }
    display.setEnabled(false);
    QTRY_VERIFY(!ui->isVisible());
}

void TestTechnicalAttachedUnits::slaveTypes()
{
    QQuickItem *body = open(MenuItem::ActionSlaveMachineSettings);
    QVERIFY(body);
    QQuickItem *first = row(body, QStringLiteral("firstSlaveMachineType"));
    QVERIFY(shown(first));
    QVERIFY(shown(row(body, QStringLiteral("secondSlaveMachineType"))));
    // The simulated bus: no slave and three RQ machines.
    QCOMPARE(first->property("count").toInt(), 4);
    // Index 0 is no slave and 1 to 3 are the machines, so this picks the second machine. It is
    // never saved, and the stored types stay as they were.
    QVERIFY(m_pages->chooseIndex(first, 2));
    QCOMPARE(first->property("currentValue").toString().trimmed(), QStringLiteral("PIRREL RQ 6XX"));
    QVERIFY(modified(body));
    // Off the board no remote display, info nor reset row.
    for (char const *name : { "firstRemoteDisplay", "firstSlaveInfo", "resetSlavesConfiguration" })
        QVERIFY2(!shown(row(body, QLatin1String(name))), name);
}

void TestTechnicalAttachedUnits::slaveSameTypeDiscards()
{
    QQuickItem *body = open(MenuItem::ActionSlaveMachineSettings);
    QVERIFY(body);
    QQuickItem *first = row(body, QStringLiteral("firstSlaveMachineType"));
    QQuickItem *second = row(body, QStringLiteral("secondSlaveMachineType"));
    // Read straight after opening and before any choice, so both texts are the stored values that
    // the discard must bring back.
    QString const stored1 = first->property("currentValue").toString();
    QString const stored2 = second->property("currentValue").toString();
    // Counts on a stored first slave other than index 1 and a stored second slave other than index
    // 1; otherwise this choice would be no change or already a clash.
    QVERIFY(m_pages->chooseIndex(first, 1));
    QVERIFY(modified(body));
    // The same machine for the second slave: both choices go back to their stored values.
    QVERIFY(m_pages->chooseIndex(second, 1));
    QVERIFY(m_pages->toasted(QStringLiteral("Restore data")));
    QCOMPARE(first->property("currentValue").toString(), stored1);
    QCOMPARE(second->property("currentValue").toString(), stored2);
    QVERIFY(!modified(body));
    // No slave is always taken, for both.
    QVERIFY(m_pages->chooseIndex(first, 0));
    QVERIFY(m_pages->chooseIndex(second, 0));
    QCOMPARE(first->property("currentIndex").toInt(), 0);
    QCOMPARE(second->property("currentIndex").toInt(), 0);
    // A different machine for the second slave is taken too.
    QVERIFY(m_pages->chooseIndex(second, 2));
    QCOMPARE(second->property("currentValue").toString().trimmed(), QStringLiteral("PIRREL RQ 6XX"));
    QCOMPARE(first->property("currentIndex").toInt(), 0);
    QVERIFY(modified(body));
}

void TestTechnicalAttachedUnits::slaveSave_data()
{
    // The first two columns are positions in the page's lists, the last two the type numbers
    // expected in the settings. Index 1 is stored as 1313, 2 as 1314 and 3 as 1315, while index 0,
    // no slave, is stored as 65535.
    QTest::addColumn<int>("firstIndex");
    QTest::addColumn<int>("secondIndex");
    QTest::addColumn<int>("firstType");
    QTest::addColumn<int>("secondType");

    QTest::newRow("one RQ slave") << 1 << 0 << 1313 << 65535;
    QTest::newRow("two RQ slaves") << 3 << 2 << 1315 << 1314;
}

void TestTechnicalAttachedUnits::slaveSave()
{
    QFETCH(int, firstIndex);
    QFETCH(int, secondIndex);
    QFETCH(int, firstType);
    QFETCH(int, secondType);
    QQuickItem *body = open(MenuItem::ActionSlaveMachineSettings);
    QVERIFY(body);
    QQuickItem *first = row(body, QStringLiteral("firstSlaveMachineType"));
    QQuickItem *second = row(body, QStringLiteral("secondSlaveMachineType"));
    // Equal machines in both lists would discard the page, so the pair must differ after each
    // single choice too. Coming from the first row's 1 and 0, the second list goes to 2 and then
    // the first to 3, giving 1 and 2, then 3 and 2. A list already at the wanted index is left
    // alone.
    if (second->property("currentIndex").toInt() != secondIndex)
        QVERIFY(m_pages->chooseIndex(second, secondIndex));
    if (first->property("currentIndex").toInt() != firstIndex)
        QVERIFY(m_pages->chooseIndex(first, firstIndex));
    // Taken from the page before saving, to be compared with the name that the save puts in the
    // settings.
    QString const firstName = first->property("currentValue").toString();
    row(body, QStringLiteral("slaveMachinesEnabled"))->setProperty("checked", true);
    row(body, QStringLiteral("skipProductCustomization"))->setProperty("checked", true);
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Going to save Slave machines settings")));
    // Nothing is stored before the delay.
    QVERIFY(slaves()->firstSlaveMachineType() != firstType || slaves()->secondSlaveMachineType() != secondType
        || !slaves()->skipProductCustomization());
    // Waiting for this second toast is what carries the test past the delay; the settings may be
    // compared only after it.
    QVERIFY(m_pages->toasted(QStringLiteral("Slave machines settings saved")));
    QCOMPARE(slaves()->firstSlaveMachineType(), firstType);
    QCOMPARE(slaves()->secondSlaveMachineType(), secondType);
    QCOMPARE(slaves()->firstSlaveMachineName(), firstName);
    QVERIFY(slaves()->isEnabled());
    QVERIFY(slaves()->skipProductCustomization());
    // Passes if the type is found under its own key, or else anywhere in the stored data of a
    // slave-machines module, so the check does not depend on where in the JSON the type sits.
    QVERIFY(storedSlaves("firstSlaveMachineType").contains(QString::number(firstType))
        || m_pages
               ->stored(QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE "
                                       "'%SlaveMachines%';"))
               .contains(QString::number(firstType)));
    // The initialisation pop-up opens for the configured slaves.
    QVERIFY(shown(row(body, QStringLiteral("slaveMachinesInitializationPopUp"))));
    QVERIFY(!modified(body));
    // Only the switch is turned back and saved; the chosen types stay stored and are what the next
    // row or test finds when it opens the page.
    slaves()->setEnabled(false);
    QVERIFY(configuration()->saveSlaveMachinesSettings());
    QMetaObject::invokeMethod(row(body, QStringLiteral("slaveMachinesInitializationPopUp")), "close");
}

// On the board an RQ slave brings the rows of its remote display, its software version and the reset.
void TestTechnicalAttachedUnits::slaveRemoteDisplay()
{
    QQmlContext *context = m_root->environment()->rootContext();
    QVariant const board = context->contextProperty(QStringLiteral("isBoardPlatform"));
    // Set before the page is opened, so the page is built with the board's value. The property
    // sits in the root context that all pages share, hence the guard below, which restores the old
    // value on every way out.
    context->setContextProperty(QStringLiteral("isBoardPlatform"), true);
    auto restore = qScopeGuard([&] {
        context->setContextProperty(QStringLiteral("isBoardPlatform"), board);
        slaves()->setEnabled(false);
        QVERIFY(configuration()->saveSlaveMachinesSettings());
    });
    QQuickItem *body = open(MenuItem::ActionSlaveMachineSettings);
    QVERIFY(body);
    QQuickItem *first = row(body, QStringLiteral("firstSlaveMachineType"));
    // After slaveSave() the stored pair is 3 and 2, so choosing 1 here does not clash with the
    // second slave.
    if (first->property("currentIndex").toInt() != 1)
        QVERIFY(m_pages->chooseIndex(first, 1));
    row(body, QStringLiteral("slaveMachinesEnabled"))->setProperty("checked", true);
    TechnicalPagesHost::save(body);
    QVERIFY(m_pages->toasted(QStringLiteral("Slave machines settings saved")));
    QMetaObject::invokeMethod(row(body, QStringLiteral("slaveMachinesInitializationPopUp")), "close");
    MultiMachines::SlaveMachinesManager *manager = machine()->slaveMachinesManager();
    // The slave instance appears some time after the save, so this wait is given 20 seconds
    // instead of the macro's default of 5. The rows checked next depend on that instance.
    QTRY_VERIFY_WITH_TIMEOUT(manager->firstInstance(), 20000);
    QTRY_VERIFY(shown(row(body, QStringLiteral("firstRemoteDisplay"))));
    QVERIFY(shown(row(body, QStringLiteral("firstSlaveInfo"))));
    QVERIFY(shown(row(body, QStringLiteral("resetSlavesConfiguration"))));
    QQuickItem *popUp = row(body, QStringLiteral("slaveMachinesInitializationPopUp"));
    // The pop-up is closed again once the slave is there, and the test waits until it has gone, so
    // that the picture shows the page's rows and not the pop-up.
    QMetaObject::invokeMethod(popUp, "close");
    QTRY_VERIFY(!shown(popUp));
    // The simulated slave has no display of its own: the page shows the display's rows, not its grid.
    QVERIFY(!m_pages->picture(QStringLiteral("slavesettings")).isEmpty());
}

// Supplies the program's main(). The moc file is included after it because the Q_OBJECT class is
// defined in this .cpp and must be complete by then.
ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalAttachedUnits)
#include "tst_technicalattachedunits.moc"
