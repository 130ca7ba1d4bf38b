/*
 * Checks the rules of the cleaning configuration: which modules are offered, which warnings are
 * handled, how edits are saved or discarded, and how a planned cleaning keeps its pumps in a
 * 32-bit mask. Tests that depend on the machine's equipment load a configuration, switch it off
 * with activate(nullptr), change the PhysicalMachine and then activate it, because several answers
 * differ while no configuration is active. Stored results are read back through the fixture's
 * queries, and refuseWrites() makes a table reject a save. Tests of plain lists and texts build
 * their objects directly.
 */
#include "ActiveConfigurationFixture.h"
#include "PhysicalMachineBuilder.h"

#include "configuration/CleaningDose.h"
#include "configuration/CleaningSettings.h"
#include "configuration/InactivityCleaning.h"
#include "configuration/TimeCleaning.h"
#include "machine/WarningCleaning.h"

#include <QDate>
#include <QSignalSpy>
#include <QTest>

namespace build = physicalmachinebuilder;
using IO = InputsOutputs;

namespace {

// The warning is enabled from the start and owned by the given parent, so callers do not delete
// it.
WarningCleaning *warning(CleaningSettings::RinsingType module, int deltaCup, QObject *parent)
{
    auto *result = new WarningCleaning(parent);
    result->setModule(module);
    result->setDeltaCup(deltaCup);
    result->setEnable(true);
    return result;
}

// Made without a parent, so the dose has no owner until the caller hands it on.
CleaningDose *dose(CleaningSettings::RinsingType module, int quantity)
{
    auto *result = new CleaningDose;
    result->setModule(module);
    result->setDose(quantity);
    return result;
}

} // namespace

class TestCleaningSettings : public QObject
{
    Q_OBJECT

private slots:
    void warningsHandledPerEquipment_data();
    void warningsHandledPerEquipment();
    void editableCopiesSaveAndDiscard();
    void savesAndDiscardsNeedAConfiguration();
    void modulesOffered();
    void timedCleanings();
    void componentMask();
    void lastPresentComponentStaysSelected();
    void mixerAndPumpLists();
    void defaultDoses_data();
    void defaultDoses();
    void textsAndLists();
};

void TestCleaningSettings::warningsHandledPerEquipment_data()
{
    // The column without is the answer once a configuration is active but before the row's
    // property is set, and with is the answer after setting it.
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("equipment");
    QTest::addColumn<bool>("without");
    QTest::addColumn<bool>("with");
    QTest::newRow("complete machine") << int(CleaningSettings::RinsingCompleteMachine) << "" << true << true;
    QTest::newRow("cold water still") << int(CleaningSettings::RinsingColdWater) << "hasColdWaterStill" << false
                                      << true;
    QTest::newRow("cold water CO2") << int(CleaningSettings::RinsingColdWater) << "hasColdWaterCo2" << false << true;
    QTest::newRow("tea brewer") << int(CleaningSettings::RinsingTeaBrewer) << "hasTeaBrewer" << false << true;
    QTest::newRow("tea umount") << int(CleaningSettings::RinsingTeaUmount) << "hasTeaBrewer" << false << true;
    QTest::newRow("syrup") << int(CleaningSettings::RinsingSyrup) << "hasSyrupMode" << false << true;
    QTest::newRow("multicup") << int(CleaningSettings::RinsingMulticup) << "hasMulticup" << false << true;
    // Setting an unrelated property must not change the answer, so both columns are false.
    QTest::newRow("mixer never") << int(CleaningSettings::RinsingMixer) << "hasTeaBrewer" << false << false;
    // Having brewer 1 is not enough for the tablet cleaning, so the answer stays false after the
    // property is set.
    QTest::newRow("tablet needs the hardware flag")
        << int(CleaningSettings::RinsingBrewerWithTablet) << "hasBrewer1" << false << false;
}

void TestCleaningSettings::warningsHandledPerEquipment()
{
    QFETCH(int, module);
    QFETCH(QString, equipment);
    QFETCH(bool, without);
    QFETCH(bool, with);
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    CleaningSettings *settings = loaded.configuration()->cleaningSettings();
    auto const type = CleaningSettings::RinsingType(module);
    // Holds for the complete machine too, which is handled as soon as a configuration is active.
    QVERIFY(!settings->isWarningHandled(type)); // no configuration
    PhysicalMachine *machine = loaded.configuration()->physicalMachine();
    // Brewer 1 is taken out first, so that in the rows naming hasBrewer1 the property really
    // changes.
    machine->setHasBrewer1(false);
    loaded.activate(loaded.configuration());
    QCOMPARE(settings->isWarningHandled(type), without);
    // The complete machine row names no property, so both comparisons see the same machine.
    // setProperty() returns false for a name that is not a declared property, so a misspelt row
    // fails here. The syrup mode takes a number, the others a bool.
    if (!equipment.isEmpty())
        QVERIFY(
            machine->setProperty(equipment.toLatin1().constData(), equipment == "hasSyrupMode" ? QVariant(1) : true));
    QCOMPARE(settings->isWarningHandled(type), with);
}

void TestCleaningSettings::editableCopiesSaveAndDiscard()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    loaded.activate(loaded.configuration());
    CleaningSettings *settings = loaded.configuration()->cleaningSettings();
    QObject owner;
    WarningCleaning *complete = warning(CleaningSettings::RinsingCompleteMachine, 100, &owner);
    WarningCleaning *tea = warning(CleaningSettings::RinsingTeaBrewer, 30, &owner); // no tea brewer
    // A second warning for the same module, with another value, shows that the editable list has
    // one entry per stored warning and not one per module.
    WarningCleaning *completeAgain = warning(CleaningSettings::RinsingCompleteMachine, 200, &owner);
    settings->addWarning({ complete, tea, completeAgain });
    QVERIFY(settings->isCleaningWarningInitialState()); // no copies yet

    QSignalSpy listChanged(settings, &CleaningSettings::warningCleaningsChanged);
    settings->restoreWarningList();
    QCOMPARE(settings->modifiableWarnings().size(), 2); // the tea warning is not handled
    // The editable entry is a separate object owned by the settings, so editing it leaves the
    // stored warning alone until a save.
    QVERIFY(settings->modifiableWarnings().first() != complete);
    QCOMPARE(settings->modifiableWarnings().first()->parent(), settings);
    QVERIFY(settings->isCleaningWarningInitialState());
    QVERIFY(listChanged.count() >= 1);

    QSignalSpy state(settings, &CleaningSettings::isCleaningWarningInitialStateChanged);
    // The change from 100 to 150 makes the copy differ from the stored warning, which ends the
    // initial state and signals it once.
    settings->modifiableWarnings().first()->setDeltaCup(150);
    QCOMPARE(state.count(), 1);
    QVERIFY(!settings->isCleaningWarningInitialState());
    // Discarding brings the copies back to the stored values, so 150 becomes 100 again, and the
    // stored warning was never touched.
    settings->discardWarningList();
    QVERIFY(settings->isCleaningWarningInitialState());
    QCOMPARE(settings->modifiableWarnings().first()->deltaCup(), 100);
    QCOMPARE(complete->deltaCup(), 100);

    // Saving: every stored warning of the module takes the edited values; the unhandled one stays as it was.
    settings->modifiableWarnings().at(1)->setDeltaCup(250);
    // A second changed field shows that a save carries over more than the delta.
    settings->modifiableWarnings().at(1)->setMachineBlock(true);
    QSignalSpy saved(settings, &CleaningSettings::saveWarningCleaningSettings);
    QVERIFY(settings->saveWarningList());
    QCOMPARE(complete->deltaCup(), 250);
    QCOMPARE(completeAgain->deltaCup(), 250);
    QVERIFY(complete->machineBlock());
    QCOMPARE(tea->deltaCup(), 30);
    QCOMPARE(saved.count(), 1);
    QVERIFY(settings->dbId() >= 0); // its row now exists in the group file
    // Both complete machine warnings were stored with 250, and the tea warning kept 30, so two
    // rows match.
    QCOMPARE(loaded.value(QStringLiteral("SELECT count(*) FROM Warning_Cleaning WHERE delta_cup = 250")),
        QStringLiteral("2"));
    // After the save the copies equal the stored warnings again, which counts as the initial
    // state.
    QVERIFY(settings->isCleaningWarningInitialState());
    QCOMPARE(settings->storedWarnings().size(), 3);

    // With writes to this table refused, the save must report the failure through its return
    // value.
    QVERIFY(loaded.refuseWrites(QStringLiteral("Cleaning_Settings")));
    QVERIFY(!settings->saveWarningList());
}

void TestCleaningSettings::savesAndDiscardsNeedAConfiguration()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    CleaningSettings *settings = loaded.configuration()->cleaningSettings();
    // The spy is set before the refused calls, so the total of 2 at the end covers them as well as
    // the calls made with a configuration.
    QSignalSpy inactivity(settings, &CleaningSettings::saveInactivityCleaningSettings);
    QVERIFY(!settings->saveWarningList());
    QVERIFY(!settings->saveInactivityList());
    QVERIFY(!settings->discardInactivityList());
    QVERIFY(!settings->saveCleaningDoseList());
    QVERIFY(!settings->discardCleaningDoseList());
    QVERIFY(loaded.configuration()->loadMachineSettings()); // the discards read the stored rows again
    loaded.activate(loaded.configuration());
    QVERIFY(settings->saveInactivityList());
    QVERIFY(settings->discardInactivityList());
    QVERIFY(settings->saveCleaningDoseList());
    QVERIFY(settings->discardCleaningDoseList());
    QCOMPARE(inactivity.count(), 2);
    QVERIFY(!loaded.storedModule(QStringLiteral("InactivitySettings")).isEmpty());
    QVERIFY(!loaded.storedModule(QStringLiteral("CleaningDoseSettings")).isEmpty());
    // The doses are kept in this table, so refusing its writes makes their save fail even with a
    // configuration active.
    QVERIFY(loaded.refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    QVERIFY(!settings->saveCleaningDoseList());
}

void TestCleaningSettings::modulesOffered()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    CleaningSettings *settings = loaded.configuration()->cleaningSettings();
    // With no configuration active nothing is filtered out, and the enabled modules are the full
    // list of 15.
    QCOMPARE(settings->modulesEnabled(), settings->modules());
    QCOMPARE(settings->modules().size(), 15);
    QCOMPARE(settings->modules().first(), QStringLiteral("RinsingCompleteMachine"));
    PhysicalMachine *machine = loaded.configuration()->physicalMachine();
    machine->setHasBrewer1(false);
    loaded.activate(loaded.configuration());
    // The mixer rinse is offered on a machine without brewers, although a warning for it is not
    // handled, so the two questions have separate rules.
    QCOMPARE(settings->modulesEnabled(), (QStringList { "RinsingCompleteMachine", "RinsingMixer" }));
    machine->setHasBrewer1(true);
    machine->setHasTeaBrewer(true);
    machine->setHasTossaniBrewer(true);
    QCOMPARE(settings->modulesEnabled(),
        (QStringList {
            "RinsingCompleteMachine", "RinsingMixer", "RinsingBrewer", "RinsingTeaBrewer", "RinsingTossaniBrewer" }));
}

void TestCleaningSettings::timedCleanings()
{
    CleaningSettings settings;
    QSignalSpy changed(&settings, &CleaningSettings::automaticCleaningsChanged);
    // Without an argument a default cleaning is created: today's weekday, the complete machine and
    // a mask of -1, which has all 32 bits set.
    QVERIFY(settings.addTimeCleaning());
    TimeCleaning *created = settings.timeCleanings().first();
    QCOMPARE(created->day(), QDate::currentDate().dayOfWeek());
    QCOMPARE(created->module(), CleaningSettings::RinsingCompleteMachine);
    QCOMPARE(created->mixers(), -1);
    QCOMPARE(created->parent(), &settings);
    auto *second = new TimeCleaning;
    QVERIFY(settings.addTimeCleaning(QList<TimeCleaning *> { second }));
    // An empty list is accepted as well, and the three add calls together give three change
    // signals.
    QVERIFY(settings.addTimeCleaning(QList<TimeCleaning *>()));
    QCOMPARE(changed.count(), 3);
    // Removal just marks the cleaning. It stays among timeCleanings(), which still has two
    // entries, while automaticCleaningList() leaves it out.
    QVERIFY(settings.removeTimeCleaning(created));
    QVERIFY(!settings.removeTimeCleaning(nullptr));
    QVERIFY(created->isRemoved());
    QCOMPARE(settings.timeCleanings().size(), 2);
    QCOMPARE(settings.automaticCleaningList(), QList<TimeCleaning *> { second });

    // The second cleaning was made without a parent, so its release after clear() shows that the
    // settings took it over when it was added.
    QPointer<TimeCleaning> released = second;
    settings.clear();
    QVERIFY(settings.timeCleanings().isEmpty());
    // No event loop runs in this test, so the deferred deletes have to be delivered by hand before
    // the pointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(released.isNull());

    // A copy takes everything and its start time.
    TimeCleaning original;
    original.setHour(6);
    original.setMinute(45);
    original.setDay(TimeCleaning::WeekendDays);
    original.setMixers(5);
    TimeCleaning copy(&original);
    QCOMPARE(copy.start(), QTime(6, 45));
    QCOMPARE(copy.day(), int(TimeCleaning::WeekendDays));
    QCOMPARE(copy.mixers(), 5);
}

void TestCleaningSettings::componentMask()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    TimeCleaning cleaning;
    QCOMPARE(cleaning.physicalComponentsBitMask(), 0); // no configuration
    PhysicalMachine *machine = loaded.configuration()->physicalMachine();
    build::addPump(machine, IO::Instant1Pump, IO::IOValveMixer1);
    build::addPump(machine, IO::Instant3Pump, IO::IOValveMixer2);
    QVERIFY(build::addCanister(machine, IO::IOSyrup2Output, IO::Instant1Pump, Canister::SyrupVanillaCanister));
    loaded.activate(loaded.configuration());
    // Instant pumps 1 and 3 give bits 0 and 2 and the second syrup output gives bit 31, together
    // 0x80000005. The shift is unsigned because bit 31 does not fit a positive int, and the mask
    // is compared as quint32 for the same reason.
    quint32 const expected = (1u << 0) | (1u << 2) | (1u << 31);
    QCOMPARE(quint32(cleaning.physicalComponentsBitMask()), expected);

    // The high bits switch like the others and the stored value keeps all 32 bits.
    cleaning.setMixers(0);
    QSignalSpy mixers(&cleaning, &TimeCleaning::enabledMixersListChanged);
    QVERIFY(cleaning.setComponentRinseStatus(InputsOutputs::LogicalPumpId(IO::IOSyrup2Output), true));
    QVERIFY(cleaning.setComponentRinseStatus(InputsOutputs::LogicalPumpId(IO::IOSyrup1Output), true));
    // Syrup output 2 is bit 31 and syrup output 1 is bit 30, so 0x80000000 and 0x40000000 add up
    // to this value.
    QCOMPARE(quint32(cleaning.mixers()), 0xC0000000u);
    QVERIFY(cleaning.isComponentInCleaningList(IO::IOSyrup1Output));
    // Selecting a component that is already selected returns false and sends no signal.
    QVERIFY(!cleaning.setComponentRinseStatus(InputsOutputs::LogicalPumpId(IO::IOSyrup1Output), true));
    QVERIFY(cleaning.setComponentRinseStatus(IO::Instant1Pump, true));
    QVERIFY(cleaning.setComponentRinseStatus(InputsOutputs::LogicalPumpId(IO::IOSyrup2Output), false));
    // Bit 0 was added and bit 31 cleared: 0xC0000001 without 0x80000000 leaves 0x40000001. The
    // four accepted changes account for the four signals.
    QCOMPARE(quint32(cleaning.mixers()), 0x40000001u);
    QCOMPARE(mixers.count(), 4);
    QVERIFY(!cleaning.setComponentRinseStatus(IO::HotWaterPump, true)); // not in the map
    cleaning.setOnAllMixersRinseStatus();
    QCOMPARE(cleaning.mixers(), -1);
}

void TestCleaningSettings::lastPresentComponentStaysSelected()
{
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    PhysicalMachine *machine = loaded.configuration()->physicalMachine();
    build::addPump(machine, IO::Instant1Pump, IO::IOValveMixer1);
    build::addPump(machine, IO::Instant2Pump, IO::IOValveMixer2);
    loaded.activate(loaded.configuration());
    TimeCleaning cleaning;
    // Both fitted pumps are selected. Dropping pump 1 leaves 0b10, and dropping pump 2 as well
    // would leave nothing to rinse, so that is refused without a signal.
    cleaning.setMixers(0b11);
    QVERIFY(cleaning.setComponentRinseStatus(IO::Instant1Pump, false));
    QSignalSpy mixers(&cleaning, &TimeCleaning::enabledMixersListChanged);
    QVERIFY(!cleaning.setComponentRinseStatus(IO::Instant2Pump, false));
    QCOMPARE(cleaning.mixers(), 0b10);
    QCOMPARE(mixers.count(), 0);
    // A selected absent component does not count as the one that stays.
    cleaning.setMixers(0b110);
    // The mask has bits 1 and 2 set, but the machine was given just the pumps of bits 0 and 1.
    // Pump 2 is therefore the last selected one that is present.
    QVERIFY(!cleaning.setComponentRinseStatus(IO::Instant2Pump, false));
}

void TestCleaningSettings::mixerAndPumpLists()
{
    TimeCleaning cleaning;
    // Until the module is the mixer rinse, neither list contains these ids, whatever the mask
    // says.
    for (int id : { int(IO::Instant1Pump), int(IO::Instant6Pump), int(IO::IOSyrup1Output), int(IO::HotWaterPump) }) {
        QVERIFY(!cleaning.isMixerInList(id));
        QVERIFY(!cleaning.isPumpInList(id));
    }
    cleaning.setModule(CleaningSettings::RinsingMixer);
    QVERIFY(cleaning.isMixerInList(IO::Instant1Pump));
    QVERIFY(cleaning.isPumpInList(IO::Instant1Pump));
    QVERIFY(!cleaning.isMixerInList(IO::HotWaterPump));
    QVERIFY(!cleaning.isPumpInList(IO::HotWaterPump));
    // An empty mask takes the pump out of the mixer list, but the pump list still has it because
    // that answer does not depend on the selection.
    cleaning.setMixers(0);
    QVERIFY(!cleaning.isMixerInList(IO::Instant1Pump));
    QVERIFY(cleaning.isPumpInList(IO::Instant1Pump));
}

void TestCleaningSettings::defaultDoses_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<bool>("configuration");
    QTest::addColumn<int>("dosage");
    QTest::newRow("brewer") << int(CleaningSettings::RinsingBrewer) << false << 220;
    QTest::newRow("brewer with tablet") << int(CleaningSettings::RinsingBrewerWithTablet) << false << 150;
    QTest::newRow("tea brewer") << int(CleaningSettings::RinsingTeaBrewer) << false << 250;
    QTest::newRow("tea umount") << int(CleaningSettings::RinsingTeaUmount) << false << 250;
    QTest::newRow("tossani brewer") << int(CleaningSettings::RinsingTossaniBrewer) << false << 210;
    // Syrup has two fallbacks: 200 with no configuration active, and 10 with one whose priming
    // time is unset.
    QTest::newRow("syrup without configuration") << int(CleaningSettings::RinsingSyrup) << false << 200;
    QTest::newRow("syrup priming time unset") << int(CleaningSettings::RinsingSyrup) << true << 10;
    QTest::newRow("milk") << int(CleaningSettings::RinsingMilk) << false << 50;
    QTest::newRow("complete machine") << int(CleaningSettings::RinsingCompleteMachine) << true << 50;
    QTest::newRow("stored entry wins") << int(CleaningSettings::RinsingHotWater) << true << 333;
}

void TestCleaningSettings::defaultDoses()
{
    QFETCH(int, module);
    QFETCH(bool, configuration);
    QFETCH(int, dosage);
    ActiveConfigurationFixture loaded;
    loaded.activate(nullptr);
    if (configuration)
        loaded.activate(loaded.configuration());
    CleaningSettings *settings = loaded.configuration()->cleaningSettings();
    QSignalSpy changed(settings, &CleaningSettings::cleaningDoseChanged);
    // Each row stores one dose, for hot water. The other modules must therefore get their amount
    // from the fallback values.
    QVERIFY(settings->setCleaningDose({ dose(CleaningSettings::RinsingHotWater, 333) }));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(settings->cleaningDosage(CleaningSettings::RinsingType(module)), dosage);
    // A module without an entry gives null here, while cleaningDosage() still answers with a
    // number.
    QCOMPARE(settings->cleaningDose(CleaningSettings::RinsingMilk), nullptr);
}

void TestCleaningSettings::textsAndLists()
{
    CleaningSettings settings;
    QCOMPARE(settings.moduleToString(CleaningSettings::RinsingSyrup), QStringLiteral("Syrup Outlet"));
    // A module without a text of its own falls back to this word.
    QCOMPARE(settings.moduleToString(CleaningSettings::RinsingMilk), QStringLiteral("default"));
    TimeCleaning cleaning;
    QCOMPARE(cleaning.hours().size(), 24);
    QCOMPARE(cleaning.hours().mid(0, 2), (QStringList { "0", "1" }));
    QCOMPARE(cleaning.minutes().size(), 60);
    QCOMPARE(cleaning.minutes().last(), QStringLiteral("59"));
    QCOMPARE(cleaning.days().size(), 10);
    QCOMPARE(cleaning.days().at(9), QStringLiteral("Weekend Days"));
    // QDate counts weekdays from 1, so 0 is no day and has no text.
    QCOMPARE(cleaning.dayStringFromInt(0), QString());

    auto *first = new InactivityCleaning;
    first->setModule(CleaningSettings::RinsingMixer);
    first->setDose(80);
    InactivityCleaning copy(first);
    QCOMPARE(copy.dose(), 80);
    QVERIFY(settings.setInactivityCleaning({ first }));
    // The lookup returns the very object that was handed in, and null for a module without one.
    QCOMPARE(settings.inactivitiyCleaning(CleaningSettings::RinsingMixer), first);
    QCOMPARE(settings.inactivitiyCleaning(CleaningSettings::RinsingBrewer), nullptr);
}

QTEST_GUILESS_MAIN(TestCleaningSettings)

#include "tst_cleaningsettings.moc"
