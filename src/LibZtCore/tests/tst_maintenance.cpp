/*
 * Checks the editing copy that Maintenance keeps of the reminder values and the automatic
 * cleanings. Most tests build a Fixture that fills a loaded configuration with known values, load
 * an editor from it, edit the editor and compare both sides. Edits stay in the editor until save()
 * writes them to the configuration and its database file, while load() or a configuration change
 * drops them. The state shared between fixture and editor is the current configuration, so the
 * fixture has to exist before the editor loads. The remaining tests take away the configuration or
 * the configuration manager, or drive the editor through QML bindings.
 */
#include "GuiTestMain.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"
#include "RawFile.h"
#include "TestClock.h"

#include "configuration/CleaningSettings.h"
#include "configuration/Configuration.h"
#include "configuration/MachineSettings.h"
#include "configuration/TimeCleaning.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Maintenance.h"

#include "LogLevel.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using C = CleaningSettings;

namespace {

// Test functions run without an event loop of their own, so objects given to deleteLater() would
// otherwise stay until later. Sending only the DeferredDelete events destroys them at a chosen
// point and delivers no other kind of posted event.
void deletePosted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A loaded configuration with a maintenance reminder and, when asked, stored automatic cleanings.
class Fixture
{
public:
    // Sets each value the tests compare against, so that the expected 30 days and 1000 dispenses
    // don't depend on what the loaded group contains. The group is made current first, because the
    // editors work on the current configuration.
    Fixture()
    {
        Configuration *configuration = group.configuration();
        group.makeCurrent(configuration);
        MachineSettings *machine = configuration->machineSettings();
        machine->setMaintenanceEnable(true);
        machine->setMaintenanceTime(30);
        machine->setMaintenanceCount(1000);
        machine->setMaintenanceTossaniEnable(false);
        machine->setMaintenanceTossaniCount(0);
        // The list and its switch are cleared separately: defaultCleaning() relies on both, as the
        // switch being on with an empty list makes the editor add a cleaning.
        cleaning()->setTimesCleaning({});
        cleaning()->setEnableAutomaticCleaning(false);
    }

    CleaningSettings *cleaning() const { return group.configuration()->cleaningSettings(); }
    // Adds cleanings to the configuration and stores them, so that they carry their database ids.
    bool storeCleanings(QList<QPair<int, QTime>> const &cleanings)
    {
        // The items are created as children of the cleaning settings and get their ids only from
        // the save at the end. The result is that of the save, so callers have to verify it before
        // they rely on an id.
        for (auto const &item : cleanings) {
            auto *made = new TimeCleaning(cleaning());
            made->setModule(C::RinsingType(item.first));
            made->setDay(TimeCleaning::AllDays);
            made->setHour(item.second.hour());
            made->setMinute(item.second.minute());
            cleaning()->addTimeCleaning(made);
        }
        cleaning()->setEnableAutomaticCleaning(true);
        return group.configuration()->saveCleaningSettings();
    }

    LoadedGroupFixture group;
};

// Gives one line per cleaning as "module day hour:minute", in list order, so that one comparison
// covers content and order. Numbers are not padded: RinsingBrewer on all days at 22:00 reads "2 8
// 22:0". The database id and the mixers mask are not part of the text and need checks of their
// own.
QStringList describe(QList<TimeCleaning *> const &cleanings)
{
    QStringList made;
    for (TimeCleaning const *item : cleanings)
        made
            << QStringLiteral("%1 %2 %3:%4").arg(item->module()).arg(item->day()).arg(item->hour()).arg(item->minute());
    return made;
}

} // namespace

// The technician pages' copy of the maintenance reminder and the automatic cleanings.
class TestMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestClock::useZoneWithoutSummerTime(); }
    // Runs after each test function, a failed one included, so that no clock source stays set for
    // the next test.
    void cleanup() { LocalClock::setSource({}); }
    void loadAndEdit();
    void comparedByPosition();
    void defaultCleaning();
    void deleteAddAndSave();
    void tossaniCount_data();
    void tossaniCount();
    void withoutConfiguration();
    void needsConfigurationManager();
    void inQml();
};

void TestMaintenance::loadAndEdit()
{
    Fixture fixture;
    QVERIFY(fixture.storeCleanings({ { C::RinsingMixer, QTime(6, 30) } }));
    Maintenance maintenance;
    QVERIFY(maintenance.load());
    QVERIFY(maintenance.maintenanceEnable());
    QCOMPARE(maintenance.numberOfDays(), 30);
    QCOMPARE(maintenance.numberOfErogations(), 1000);
    QVERIFY(maintenance.isAutomaticCleaning());
    QCOMPARE(describe(maintenance.timeCleaningList()), QStringList { "1 8 6:30" });
    // A copy, owned by the editor.
    TimeCleaning *item = maintenance.timeCleaningList().first();
    // Different pointers prove that editing the item can't write through to the configuration.
    QVERIFY(item != fixture.cleaning()->automaticCleaningList().first());
    QCOMPARE(item->parent(), &maintenance);
    QVERIFY(maintenance.isInitialState());

    // Each edit is announced and makes the page modified; a value set again changes nothing.
    QSignalSpy initial(&maintenance, &Maintenance::isInitialStateChanged);
    QSignalSpy days(&maintenance, &Maintenance::numberOfDaysChanged);
    maintenance.setNumberOfDays(30);
    QCOMPARE(days.count(), 0);
    QCOMPARE(initial.count(), 0);
    maintenance.setNumberOfDays(10);
    QCOMPARE(days.count(), 1);
    QCOMPARE(initial.count(), 1);
    QVERIFY(!maintenance.isInitialState());
    // The state comes from comparing values, not from a flag set by the first edit: going from 30
    // to 10 and back to 30 counts as unmodified again.
    maintenance.setNumberOfDays(30);
    QVERIFY(maintenance.isInitialState());
    item->setHour(7);
    // Three announcements so far: days to 10, days back to 30, and the hour to 7. The last one
    // shows that the editor also follows changes made directly on its cleanings.
    QCOMPARE(initial.count(), 3);
    QVERIFY(!maintenance.isInitialState());
    // The configuration's cleaning is untouched.
    QCOMPARE(fixture.cleaning()->automaticCleaningList().first()->hour(), 6);

    // Loading drops the edits; so does a configuration change.
    QVERIFY(maintenance.load());
    QVERIFY(maintenance.isInitialState());
    maintenance.setMaintenanceEnable(false);
    maintenance.setNumberOfErogations(5);
    maintenance.setNumberOfTossaniErogations(9);
    QVERIFY(!maintenance.isInitialState());
    // The signal is emitted by hand with nothing changed in the configuration, and the next line
    // expects the edits to be gone at once, without an event loop turn.
    emit gCoreEnv->configurationChanged(fixture.group.configuration());
    QVERIFY(maintenance.isInitialState());
    QVERIFY(maintenance.maintenanceEnable());
    // Destroys the copies replaced by the reloads while the editor and the configuration still
    // exist.
    deletePosted();
}

// The same cleanings in another order count as a change.
void TestMaintenance::comparedByPosition()
{
    Fixture fixture;
    QVERIFY(fixture.storeCleanings({ { C::RinsingMixer, QTime(6, 30) }, { C::RinsingBrewer, QTime(22, 0) } }));
    Maintenance maintenance;
    QVERIFY(maintenance.load());
    QVERIFY(maintenance.isInitialState());
    TimeCleaning *first = maintenance.timeCleaningList().first();
    QSignalSpy list(&maintenance, &Maintenance::timesCleaningChanged);
    // Adding the first cleaning again and then deleting it moves it to the end: modules 1, 2
    // become 2, 1. The content is the same, only the order differs, and each of the two calls is
    // announced once.
    maintenance.addTimeCleaning(first);
    maintenance.deleteTimeCleaning(first);
    QCOMPARE(list.count(), 2);
    QCOMPARE(describe(maintenance.timeCleaningList()), (QStringList { "2 8 22:0", "1 8 6:30" }));
    QVERIFY(!maintenance.isInitialState());
    // Deleting nothing changes nothing.
    maintenance.deleteTimeCleaning(nullptr);
    QCOMPARE(list.count(), 2);
    // The mixers mask counts as well.
    QVERIFY(maintenance.load());
    // describe() doesn't show the mask, so only the modified state can reveal this edit.
    maintenance.timeCleaningList().first()->setMixers(1);
    QVERIFY(!maintenance.isInitialState());
    deletePosted();
}

// Automatic cleaning switched on with no cleaning adds one for the whole machine, now, today.
void TestMaintenance::defaultCleaning()
{
    Fixture fixture;
    QDateTime const now(QDate(2026, 12, 17), QTime(14, 25)); // a Thursday
    // Has to be in place before the switch is turned on, because the default cleaning takes its
    // day and time from the clock.
    TestClock clock(now);
    Maintenance maintenance;
    QVERIFY(maintenance.load());
    QVERIFY(!maintenance.isAutomaticCleaning());
    QVERIFY(maintenance.timeCleaningList().isEmpty());
    maintenance.setIsAutomaticCleaning(true);
    // Module 0 is the whole machine, day 4 is Thursday as Qt counts weekdays from Monday as 1, and
    // 14:25 is the clock's time.
    QCOMPARE(describe(maintenance.timeCleaningList()), QStringList { "0 4 14:25" });
    // An id of -1 marks a cleaning that has no row in the database yet.
    QCOMPARE(maintenance.timeCleaningList().first()->dbId(), -1);
    QVERIFY(!maintenance.isInitialState());
    // Off and on again: the cleaning stays, no second one.
    maintenance.setIsAutomaticCleaning(false);
    maintenance.setIsAutomaticCleaning(true);
    QCOMPARE(maintenance.timeCleaningList().size(), 1);

    // A configuration with automatic cleaning on and no cleaning gets the default one on loading.
    fixture.cleaning()->setEnableAutomaticCleaning(true);
    // The first editor was never saved, so the configuration's list is still empty here. The
    // cleaning added while loading belongs to the loaded state, and so the fresh editor reports no
    // modification.
    Maintenance fresh;
    QVERIFY(fresh.load());
    QCOMPARE(describe(fresh.timeCleaningList()), QStringList { "0 4 14:25" });
    QVERIFY(!fresh.isInitialState());
    deletePosted();
}

// Deleting the only cleaning and adding a new one: after the save the configuration holds only the new one, with
// its database id in the reloaded copy, and so does the stored group.
void TestMaintenance::deleteAddAndSave()
{
    Fixture fixture;
    QVERIFY(fixture.storeCleanings({ { C::RinsingMixer, QTime(6, 30) } }));
    // Kept as a number, because the save replaces the cleaning and its object may not be used
    // afterwards.
    int const oldId = fixture.cleaning()->automaticCleaningList().first()->dbId();
    QVERIFY(oldId >= 0);
    TestClock clock(QDateTime(QDate(2026, 12, 17), QTime(14, 25)));
    Maintenance maintenance;
    QVERIFY(maintenance.load());
    maintenance.deleteTimeCleaning(maintenance.timeCleaningList().first());
    maintenance.addTimeCleaning();
    maintenance.timeCleaningList().first()->setModule(C::RinsingBrewer);
    maintenance.setNumberOfDays(12);
    // Spies on the configuration's settings, not on the editor: one save has to announce the
    // reminder exactly once.
    QSignalSpy reminder(fixture.group.configuration()->machineSettings(), &MachineSettings::maintenanceSettingsChanged);

    QVERIFY(maintenance.save());
    QCOMPARE(reminder.count(), 1);
    QList<TimeCleaning *> const configured = fixture.cleaning()->automaticCleaningList();
    QCOMPARE(describe(configured), QStringList { "2 4 14:25" });
    QVERIFY(configured.first()->dbId() >= 0);
    // A different id shows that a new row was inserted and the old one was not reused.
    QVERIFY(configured.first()->dbId() != oldId);
    QCOMPARE(maintenance.timeCleaningList().size(), 1);
    // The editor added its cleaning without an id, so a matching id means that it was reloaded
    // from the configuration after the save.
    QCOMPARE(maintenance.timeCleaningList().first()->dbId(), configured.first()->dbId());
    QVERIFY(maintenance.isInitialState());

    // Stored: the new row in place of the old one.
    auto const stored = [&fixture](int id) {
        return runOnFile(fixture.group.filePath(), {},
            QStringLiteral("SELECT start, days FROM Time_Cleaning WHERE id_time_cleaning = %1").arg(id));
    };
    // The start is stored as milliseconds since midnight: 14:25 is 865 minutes, times 60000 gives
    // 51900000, so the row reads "51900000|4".
    QCOMPARE(stored(configured.first()->dbId()), QStringList { QStringLiteral("%1|4").arg((14 * 60 + 25) * 60000) });
    QVERIFY(stored(oldId).isEmpty());
    // Filtering on the expected value makes the query return "12" only if a row really holds it,
    // so no row id is needed.
    QCOMPARE(runOnFile(fixture.group.filePath(), {},
                 QStringLiteral("SELECT next_maintenance_time FROM Machine_Settings WHERE next_maintenance_time = 12")),
        QStringList { "12" });
    deletePosted();
}

void TestMaintenance::tossaniCount_data()
{
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("stored");

    // The second value is the count expected after saving, whatever count was edited: 5000 with
    // the reminder on, 0 with it off.
    QTest::newRow("reminder on") << true << 5000;
    QTest::newRow("reminder off") << false << 0;
}

// The Tossani reminder's count follows its switch; the edited count is not stored.
void TestMaintenance::tossaniCount()
{
    QFETCH(bool, enable);
    QFETCH(int, stored);

    Fixture fixture;
    Maintenance maintenance;
    QVERIFY(maintenance.load());
    maintenance.setMaintenanceTossaniEnable(enable);
    // 123 matches neither expected result, so it would show up if the save passed the edited count
    // on.
    maintenance.setNumberOfTossaniErogations(123);
    QVERIFY(maintenance.save());
    MachineSettings const *machine = fixture.group.configuration()->machineSettings();
    QCOMPARE(machine->maintenanceTossaniEnable(), enable);
    QCOMPARE(machine->maintenanceTossaniCount(), stored);
    // After the save the editor shows the stored count as well, no longer 123.
    QCOMPARE(maintenance.numberOfTossaniErogations(), stored);
}

void TestMaintenance::withoutConfiguration()
{
    Fixture fixture;
    Maintenance maintenance;
    // The editor is built while a configuration is current and loses it afterwards, so both load()
    // and save() have to cope with none.
    fixture.group.makeCurrent(nullptr);
    QVERIFY(!maintenance.load());
    maintenance.setNumberOfDays(99);
    // With no configuration to compare against, even an edit leaves the editor in its initial
    // state.
    QVERIFY(maintenance.isInitialState());
    QVERIFY(!maintenance.save());
    fixture.group.makeCurrent(fixture.group.configuration());
    // Still the fixture's 30: the failed save let nothing of the 99 through.
    QCOMPARE(fixture.group.configuration()->machineSettings()->maintenanceTime(), 30);
}

// Without the configuration manager the editor says so, and still answers.
void TestMaintenance::needsConfigurationManager()
{
    CoreEnvironmentFixture core;
    QVERIFY(!gCoreEnv->isCoreModuleEnabled(CoreEnvironment::ConfigurationManagerModule));
    // Has to exist before the editor, since the error is logged by the editor's constructor.
    LogCatcher log;
    Maintenance maintenance;
    QVERIFY(log.contains("Configuration manager mandatory", LogLevel::Error));
    QVERIFY(!maintenance.load());
    QVERIFY(maintenance.isInitialState());
}

void TestMaintenance::inQml()
{
    Fixture fixture;
    QVERIFY(fixture.storeCleanings({ { C::RinsingMixer, QTime(6, 30) } }));
    Maintenance maintenance;
    QVERIFY(maintenance.load());
    qmlRegisterUncreatableType<TimeCleaning>("com.zt", 1, 0, "TimeCleaning", "owned");
    qmlRegisterUncreatableType<Maintenance>("com.zt", 1, 0, "Maintenance", "owned");
    // Created before the engine and read after the inner block has ended, so that warnings raised
    // while the engine is torn down count too.
    QmlWarningCollector warnings;
    {
        QQmlEngine engine;
        // The bindings are evaluated when the component creates its object, so the editor has to
        // be known to the context by then.
        engine.rootContext()->setContextProperty("maintenance", &maintenance);
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick 2.15
            QtObject {
                property bool enabled: maintenance.maintenanceEnable
                property int days: maintenance.numberOfDays
                property int count: maintenance.numberOfErogations
                property bool automatic: maintenance.isAutomaticCleaning
                property bool tossani: maintenance.maintenanceTossaniEnable
                property int cleanings: maintenance.automaticCleanings.length
                property int firstHour: maintenance.automaticCleanings.length > 0
                                        ? maintenance.automaticCleanings[0].hour : -1
                property bool initial: maintenance.isInitialState
                function edit() {
                    maintenance.numberOfDays = 3
                    maintenance.addTimeCleaning()
                    maintenance.deleteTimeCleaning(maintenance.automaticCleanings[0])
                }
                function discard() { return maintenance.load() }
            })",
            QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("enabled").toBool(), true);
        QCOMPARE(object->property("days").toInt(), 30);
        QCOMPARE(object->property("count").toInt(), 1000);
        QCOMPARE(object->property("automatic").toBool(), true);
        QCOMPARE(object->property("tossani").toBool(), false);
        QCOMPARE(object->property("cleanings").toInt(), 1);
        QCOMPARE(object->property("firstHour").toInt(), 6);
        QCOMPARE(object->property("initial").toBool(), true);
        // The function adds a cleaning and removes the first, so the count goes 1, 2, 1. The
        // properties read below change only if the editor's notifications reach the bindings.
        QVERIFY(QMetaObject::invokeMethod(object.get(), "edit"));
        QCOMPARE(object->property("days").toInt(), 3);
        QCOMPARE(object->property("cleanings").toInt(), 1);
        QCOMPARE(object->property("initial").toBool(), false);
        // A QML function without a declared return type hands its result back as a QVariant, so
        // the return argument must be one and not a bool.
        QVariant loaded;
        QVERIFY(QMetaObject::invokeMethod(object.get(), "discard", Q_RETURN_ARG(QVariant, loaded)));
        QVERIFY(loaded.toBool());
        QCOMPARE(object->property("initial").toBool(), true);
        QCOMPARE(object->property("firstHour").toInt(), 6);
        // The replaced cleanings are destroyed while the bindings are still alive, so a binding
        // that kept using one would be noticed inside this block.
        deletePosted();
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

ZT_GUI_TEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
