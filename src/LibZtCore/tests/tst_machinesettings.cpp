/*
 * Checks MachineSettings, reached through a Configuration: value limits, texts, stored modules,
 * syrup times, the boost mask, effects on machine and hardware, and use from QML. Plain value
 * tests work on a bare Configuration, storage tests on an ActiveConfigurationFixture that can
 * count or refuse writes, and the others on a RecipeFixture with a core environment. Several
 * tables carry the calls themselves as functions in their rows, so one test body serves many
 * setters and getters. initTestCase() prepares paths and log once; after that each test builds its
 * own configuration and so begins with the default values.
 */
#include "ActiveConfigurationFixture.h"
#include "LogCatcher.h"
#include "LogTestHelpers.h"
#include "QmlWarningCollector.h"
#include "RecipeFixture.h"
#include "TestHardware.h"

#include "LogNode.h"
#include "configuration/ConfigurationSerializedSettingsNames.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/MachineDatabase.h"
#include "machine/Machine.h"

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <tuple>

using Settings = MachineSettings;
using Setter = std::function<void(Settings &)>;
using Reader = std::function<QVariant(Settings &)>;
// addColumn() and QFETCH handle values by their metatype, so both function types have to be
// declared before a table uses them.
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(Reader)

namespace {

// Records the contrast the hardware receives.
class RecordingController : public TestOutputController
{
public:
    // Keeps the last value but counts each call, so a repeated write of the same contrast can
    // still be seen.
    bool setContrast(int value) override
    {
        contrast = value;
        ++contrastWrites;
        return true;
    }
    // -1 until the first write, a value that no test sets.
    int contrast = -1;
    int contrastWrites = 0;
};

} // namespace

class TestMachineSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void espressoBoilerLimits_data();
    void espressoBoilerLimits();
    void steamConversions_data();
    void steamConversions();
    void textsAndValues();
    void serializedDefaults_data();
    void serializedDefaults();
    void savesAreReadBack();
    void setLayoutIsSavedOnFirstRead();
    void refusedSetLayoutIsLogged();
    void nextSyrupMove();
    void boostMask_data();
    void boostMask();
    void settersThatCallTheMachineAndHardware();
    void readInQml();

private:
    // A member and not a local of initTestCase(): the directory is removed with this object, and
    // the tests that follow still log into it.
    QTemporaryDir m_logRoot;
};

void TestMachineSettings::initTestCase()
{
    // The paths are set before the log node is first asked for; in the other order it could start
    // with different ones.
    initTestPaths(m_logRoot);
    LogNode::instance();
}

// "prepare" brings the settings into the starting state and its signals are not counted. "set" is
// the call under test, and "stored" is both the value read back and the one its signal has to
// carry. "emissions" is the sum over the three watched signals.
void TestMachineSettings::espressoBoilerLimits_data()
{
    QTest::addColumn<Setter>("prepare");
    QTest::addColumn<Setter>("set");
    QTest::addColumn<Reader>("read");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("emissions");

    // For rows that start from the defaults.
    Setter none = [](Settings &) {};
    Reader temperature = [](Settings &s) { return s.boilerEspressoTemperature(); };
    Reader delta = [](Settings &s) { return s.boilerEspressoMaxDeltaTemperature(); };
    Reader threshold = [](Settings &s) { return s.thresoldEsTLowFailureSolved(); };
    // The default is 950, as readInQml() shows, so 1200 held to 1050 and 500 raised to 700 are
    // both real changes with one signal each.
    QTest::newRow("temperature above") << none << Setter([](Settings &s) { s.setBoilerEspressoTemperature(1200); })
                                       << temperature << 1050 << 1;
    QTest::newRow("temperature below") << none << Setter([](Settings &s) { s.setBoilerEspressoTemperature(500); })
                                       << temperature << 700 << 1;
    // The limit is applied before the comparison with the stored value: 1100 becomes 1050, which
    // is already there, so nothing is announced.
    QTest::newRow("temperature clamped to its value")
        << Setter([](Settings &s) { s.setBoilerEspressoTemperature(1050); })
        << Setter([](Settings &s) { s.setBoilerEspressoTemperature(1100); }) << temperature << 1050 << 0;
    // Temperature plus delta may not pass 1050. At 1000 this leaves 50, so 80 is stored as 50.
    QTest::newRow("delta lowered") << Setter([](Settings &s) { s.setBoilerEspressoTemperature(1000); })
                                   << Setter([](Settings &s) { s.setBoilerEspressoMaxDeltaTemperature(80); }) << delta
                                   << 50 << 1;
    // 1000 + 50 meets the limit exactly and is still allowed.
    QTest::newRow("delta kept") << Setter([](Settings &s) { s.setBoilerEspressoTemperature(1000); })
                                << Setter([](Settings &s) { s.setBoilerEspressoMaxDeltaTemperature(50); }) << delta
                                << 50 << 1;
    // A threshold less than 40 above the minimum temperature is replaced by the minimum plus 50.
    // With the minimum at 700, both 0 and 739 become 750, while 740 is stored as it is.
    QTest::newRow("threshold 0") << none << Setter([](Settings &s) { s.setThresoldEsTLowFailureSolved(0); })
                                 << threshold << 750 << 1;
    // By its name this row starts with 750 stored, and still one signal is expected. Unlike the
    // temperature, a replaced threshold is announced even if it ends at the old value.
    QTest::newRow("threshold minimum + 39, already stored")
        << none << Setter([](Settings &s) { s.setThresoldEsTLowFailureSolved(739); }) << threshold << 750 << 1;
    QTest::newRow("threshold minimum + 40")
        << none << Setter([](Settings &s) { s.setThresoldEsTLowFailureSolved(740); }) << threshold << 740 << 1;
    // Passing exactly the stored value is the silent case.
    QTest::newRow("threshold equal") << Setter([](Settings &s) { s.setThresoldEsTLowFailureSolved(800); })
                                     << Setter([](Settings &s) { s.setThresoldEsTLowFailureSolved(800); }) << threshold
                                     << 800 << 0;
    // With the minimum at 800 the lowest accepted threshold is 840, so 830 becomes 800 + 50 = 850.
    QTest::newRow("threshold follows the minimum")
        << Setter([](Settings &s) { s.setBoilerEspressoMinTemperature(800); })
        << Setter([](Settings &s) { s.setThresoldEsTLowFailureSolved(830); }) << threshold << 850 << 1;
}

void TestMachineSettings::espressoBoilerLimits()
{
    QFETCH(Setter, prepare);
    QFETCH(Setter, set);
    QFETCH(Reader, read);
    QFETCH(int, stored);
    QFETCH(int, emissions);

    Configuration configuration(1, nullptr);
    // The settings are borrowed from the configuration, which has to stay in scope as long as the
    // reference is used.
    Settings &settings = *configuration.machineSettings();
    prepare(settings);
    // Created after prepare(), so the signals of the starting state are left out.
    QSignalSpy temperature(&settings, &Settings::boilerEspressoTemperatureChanged);
    QSignalSpy delta(&settings, &Settings::boilerEspressoMaxDeltaTemperatureChanged);
    QSignalSpy threshold(&settings, &Settings::thresoldEsTLowFailureSolvedChanged);
    set(settings);
    QCOMPARE(read(settings).toInt(), stored);
    // Summing all three also catches a setter that announces a neighbouring value as well as its
    // own.
    QCOMPARE(temperature.count() + delta.count() + threshold.count(), emissions);
    // A signal has to carry the value after the limits: for 1200 its argument is 1050.
    for (QSignalSpy *spy : { &temperature, &delta, &threshold }) {
        if (!spy->isEmpty())
            QCOMPARE(spy->first().first().toInt(), stored);
    }
}

void TestMachineSettings::steamConversions_data()
{
    QTest::addColumn<float>("pressure");
    QTest::addColumn<float>("temperature");
    QTest::addColumn<int>("fromTemperature");
    QTest::addColumn<float>("pressureTenths");

    QTest::newRow("no pressure") << 0.0f << 1000.0f << 1032 << 0.0f;
    // Zero and negative pressure both answer 1000. Backwards, 1000 and 1032 both answer 0, so low
    // temperatures do not lead back to a pressure.
    QTest::newRow("negative") << -1.0f << 1000.0f << 1000 << 0.0f;
    QTest::newRow("one bar") << 1.0f << 1178.0f << 1178 << 10.0f;
    QTest::newRow("half a bar") << 0.5f << 1105.0f << 1105 << 5.0f;
    QTest::newRow("half up") << 1.5f << 1250.0f << 1250 << 15.0f;
    // Single precision rounds this one up; double precision would give 3031.
    QTest::newRow("single-precision edge") << 13.73f << 3032.0f << 1400 << 25.0f;
}

void TestMachineSettings::steamConversions()
{
    QFETCH(float, pressure);
    QFETCH(float, temperature);
    QFETCH(int, fromTemperature);
    QFETCH(float, pressureTenths);

    Configuration configuration(1, nullptr);
    Settings &settings = *configuration.machineSettings();
    // QCOMPARE allows floats a relative difference of about 1 in 100000, some 0.03 at 3032, so a
    // result of 3031 still fails. An expected 0 has to be met exactly.
    QCOMPARE(settings.pressureToTemperature(pressure), temperature);
    QCOMPARE(settings.temperatureToPressure(fromTemperature), pressureTenths);
}

void TestMachineSettings::textsAndValues()
{
    Configuration configuration(1, nullptr);
    Settings &settings = *configuration.machineSettings();
    QCOMPARE(settings.readableBoostEspressoType(), QStringLiteral("First Espresso"));
    QCOMPARE(settings.readableBoostInstantType(), QStringLiteral("First Instant"));
    QCOMPARE(settings.readableCapsuleType(), QStringLiteral("Standard"));
    QCOMPARE(settings.boostInstantTypes(), (QStringList { "Disable", "First Instant" }));
    QCOMPARE(settings.capsuleTypes(), (QStringList { "Standard", "ECO Capsule" }));
    QCOMPARE(settings.cupSensorSensibilityModel(), (QStringList { "High", "Medium", "Low" }));
    // 7 lies outside the three levels and falls back to the first text. The stirrer and boost
    // converters below answer an empty text to an unknown value instead.
    QCOMPARE(settings.cupSensorSensibilityModelToString(static_cast<Settings::CupSensorSensibility>(7)),
        QStringLiteral("High"));
    QCOMPARE(settings.stirrerDualManagementTypeModel(),
        (QStringList { "Single column", "Double column alternative", "Double column consecutive",
            "Stirrer depends on cup type" }));
    // 4 has a text but no place in the model, whose four entries stand for 0 to 3. A user of the
    // model can't pick it, yet it is still readable.
    QCOMPARE(settings.stirrerDualManagementTypeToString(4), QStringLiteral("Second column"));
    QVERIFY(settings.stirrerDualManagementTypeToString(5).isEmpty());
    QVERIFY(settings.boostEspressoTypeToString(static_cast<Settings::BoostEspressoType>(2)).isEmpty());

    // Texts back to values: the one named text selects its value, anything else the other.
    QSignalSpy boost(&settings, &Settings::boostEspressoTypeChanged);
    // setProperty() takes the meta-object's way, as QML does, and answers true only if the
    // property is declared and writable.
    QVERIFY(settings.setProperty("readableBoostEspressoType", QStringLiteral("All Espresso")));
    QCOMPARE(settings.boostEspressoType(), Settings::BoostOnAllEspresso);
    settings.setBoostEspressoType(QStringLiteral("Every espresso"));
    QCOMPARE(settings.boostEspressoType(), Settings::BoostOnFirstEspresso);
    // One signal for the change to all espressos and one for the fall back to the first.
    QCOMPARE(boost.count(), 2);
    settings.setBoostInstantType(QStringLiteral("Disable"));
    QCOMPARE(settings.boostInstantType(), Settings::BoostOffInstant);
    // For the instant type the named text is the one that disables, so an unknown text such as
    // "Off" turns the boost on.
    settings.setBoostInstantType(QStringLiteral("Off"));
    QCOMPARE(settings.boostInstantType(), Settings::BoostOnFirstInstant);
    QVERIFY(settings.setProperty("readableCapsuleType", QStringLiteral("ECO Capsule")));
    QCOMPARE(settings.capsuleType(), Settings::EcoCapsule);
    // The comparison is case-sensitive: the lower-case text doesn't match and selects the standard
    // capsule.
    settings.setCapsuleType(QStringLiteral("eco capsule"));
    QCOMPARE(settings.capsuleType(), Settings::StandardCapsule);

    QSignalSpy tossani(&settings, &Settings::boostTossaniChanged);
    settings.setBoostTossani(true);
    settings.setBoostTossani(true);
    QVERIFY(settings.boostTossani());
    QCOMPARE(tossani.count(), 1);
}

// What the getters answer while nothing has been stored. Other tests build on these values:
// savesAreReadBack() expects the syrup frequency to stay at 24 after a save without syrup, and
// nextSyrupMove() computes with 24 hours.
void TestMachineSettings::serializedDefaults_data()
{
    QTest::addColumn<Reader>("read");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("own cup") << Reader([](Settings &s) { return s.ownCup(); }) << QVariant(false);
    QTest::newRow("turret 1") << Reader([](Settings &s) { return s.cupTypeIdInTurret1(); }) << QVariant(0);
    // 1 is a zero-based place in stirrerDualManagementTypeModel(), so the next row expects its
    // second text.
    QTest::newRow("stirrer") << Reader([](Settings &s) { return s.stirrerDualManagementAsInt(); }) << QVariant(1);
    QTest::newRow("stirrer text") << Reader([](Settings &s) { return s.stirrerDualManagementAsString(); })
                                  << QVariant(QStringLiteral("Double column alternative"));
    QTest::newRow("syrup frequency") << Reader([](Settings &s) { return s.syrupFrequency(); }) << QVariant(24);
    QTest::newRow("syrup priming") << Reader([](Settings &s) { return s.syrupPrimingTime(); }) << QVariant(10);
    QTest::newRow("cold water") << Reader([](Settings &s) { return s.branchPipePositionForColdWater(); })
                                << QVariant(38);
    QTest::newRow("hot water") << Reader([](Settings &s) { return s.branchPipePositionForHotWater(); }) << QVariant(54);
    QTest::newRow("return home") << Reader([](Settings &s) { return s.branchPipeDelayReturnHomeAfterDrink(); })
                                 << QVariant(0);
    QTest::newRow("espresso heating") << Reader([](Settings &s) { return s.espressoWaterHeating(); })
                                      << QVariant(false);
    QTest::newRow("boost brewer 1") << Reader([](Settings &s) { return s.espressoStartBoostTime(0); }) << QVariant(3);
    // 5 is beyond the indexes 0 and 1 used in savesAreReadBack(); it still has to answer a value,
    // the default 3.
    QTest::newRow("boost brewer 2") << Reader([](Settings &s) { return s.espressoStartBoostTime(5); }) << QVariant(3);
    QTest::newRow("cup drop") << Reader([](Settings &s) { return s.cupCarrierCupDropPosTimeAdj(); }) << QVariant(0);
}

void TestMachineSettings::serializedDefaults()
{
    QFETCH(Reader, read);
    QFETCH(QVariant, value);

    Configuration configuration(1, nullptr);
    QCOMPARE(read(*configuration.machineSettings()), value);
}

void TestMachineSettings::savesAreReadBack()
{
    ActiveConfigurationFixture loaded;
    Configuration &configuration = *loaded.configuration();
    Settings &settings = *configuration.machineSettings();
    // Counting starts before the first save, so the stirrer's store below is number 1.
    QVERIFY(loaded.recordWrites(QStringLiteral("Json_Persistent_Settings")));

    QVERIFY(settings.saveStirrerSettings(Settings::ColumnDependsCupType));
    QCOMPARE(settings.stirrerDualManagement(), Settings::ColumnDependsCupType);
    QCOMPARE(settings.stirrerDualManagementAsString(), QStringLiteral("Stirrer depends on cup type"));

    // Without syrup nothing is stored, and the answer is true.
    QVERIFY(settings.syrupSaveSettings(12, 4));
    QCOMPARE(loaded.writes(QStringLiteral("Json_Persistent_Settings")), 1); // the stirrer's
    QCOMPARE(settings.syrupFrequency(), 24);
    // With a syrup mode set, the very same call now stores, and 24 becomes 12.
    configuration.physicalMachine()->setHasSyrupMode(PhysicalMachine::SyrupOne);
    QVERIFY(settings.syrupSaveSettings(12, 4));
    QCOMPARE(settings.syrupFrequency(), 12);
    QCOMPARE(settings.syrupPrimingTime(), 4);

    QVERIFY(settings.branchPipeSaveSettings(30, 60, 2));
    QCOMPARE(settings.branchPipePositionForColdWater(), 30);
    QCOMPARE(settings.branchPipeDelayReturnHomeAfterDrink(), 2);
    // Made after branchPipeSaveSettings(), so the signals of that save are not in the count.
    QSignalSpy hotWater(&settings, &Settings::branchPipePositionForHotWaterChanged);
    QVERIFY(settings.positionHotWaterSaveSetting(70));
    QCOMPARE(settings.branchPipePositionForHotWater(), 70);
    QCOMPARE(hotWater.count(), 1);

    // Neighbouring flags differ, so two of them exchanged on the way to the store or back would
    // show.
    QVERIFY(settings.preDeliveringSaveSettings(true, false, true, false, true));
    QVERIFY(settings.hotWaterRinsing() && !settings.whippersRinsing() && settings.hotWaterHeating());
    QVERIFY(!settings.coldWaterCooling() && settings.espressoWaterHeating());
    // Two different values prove that the brewers are stored separately; the defaults are equal
    // and could not.
    QVERIFY(settings.saveEspressoStartBoostTime(5, 6));
    QCOMPARE(settings.espressoStartBoostTime(0), 5);
    QCOMPARE(settings.espressoStartBoostTime(1), 6);
    // A negative adjustment has to keep its sign on the way through the store.
    QVERIFY(settings.cupCarrierSaveSettings(-2, 3));
    QCOMPARE(settings.cupCarrierCupDropPosTimeAdj(), -2);
    QCOMPARE(settings.cupCarrierDispensingVanePosTimeAdj(), 3);

    // The values reach the group file.
    QVERIFY(loaded.storedModule(configsettings::branchPipeSettings)
                .contains(QStringLiteral("\"branchPipePositionForHotWater\":70")));

    // A refused store answers false and announces nothing; the cached module keeps what the file holds.
    QVERIFY(loaded.refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    QVERIFY(!settings.positionHotWaterSaveSetting(80));
    // Still the 1 from the save of 70: the refused 80 was not announced.
    QCOMPARE(hotWater.count(), 1);
    QCOMPARE(settings.branchPipePositionForHotWater(), 70);
    QVERIFY(!settings.cupCarrierSaveSettings(5, 6));
    QCOMPARE(settings.cupCarrierCupDropPosTimeAdj(), -2);
    QCOMPARE(settings.cupCarrierDispensingVanePosTimeAdj(), 3);
    // Reading the module from the store again gives the same 70 as the cache did before, so the
    // refused 80 is in neither of them.
    QVERIFY(configuration.loader()->reloadSerializeSettings(configsettings::branchPipeSettings));
    QCOMPARE(settings.branchPipePositionForHotWater(), 70);
    // The refusal holds for the other modules in this store too, not just for the branch pipe.
    QVERIFY(!settings.saveStirrerSettings(Settings::SingleColumn));
}

void TestMachineSettings::setLayoutIsSavedOnFirstRead()
{
    ActiveConfigurationFixture loaded;
    Configuration &configuration = *loaded.configuration();
    Settings &settings = *configuration.machineSettings();
    QVERIFY(loaded.recordWrites(QStringLiteral("Json_Persistent_Settings")));
    // Nothing is stored yet, so this read answers the default 0 and also writes it. Calling a load
    // function can therefore cost one write.
    QCOMPARE(settings.loadSetLayout(), 0);
    QCOMPARE(loaded.writes(QStringLiteral("Json_Persistent_Settings")), 1);
    QCOMPARE(loaded.storedModule(configsettings::setLayout), QStringLiteral("{\"Nation\":0}"));
    // Now the stored layout is found: the same answer, and the count stays at 1.
    QCOMPARE(settings.loadSetLayout(), 0);
    QCOMPARE(loaded.writes(QStringLiteral("Json_Persistent_Settings")), 1);

    // Saved through the configuration but read through the settings, which must see the new value.
    // The count of 2 is the default's write plus this one.
    QVERIFY(configuration.saveSetLayout(3));
    QCOMPARE(settings.loadSetLayout(), 3);
    QCOMPARE(loaded.writes(QStringLiteral("Json_Persistent_Settings")), 2);
}

void TestMachineSettings::refusedSetLayoutIsLogged()
{
    ActiveConfigurationFixture loaded;
    Settings &settings = *loaded.configuration()->machineSettings();
    QVERIFY(loaded.refuseWrites(QStringLiteral("Json_Persistent_Settings")));
    LogCatcher log;
    // The default is answered even when it can't be stored, so a caller learns of the failure from
    // the log alone.
    QCOMPARE(settings.loadSetLayout(), 0);
    QCOMPARE(log.count(QStringLiteral("Failed to store the default layout"), LogLevel::Error), 1);
    QVERIFY(loaded.storedModule(configsettings::setLayout).isEmpty());
}

void TestMachineSettings::nextSyrupMove()
{
    // The machine module is requested because the syrup times are kept in the machine's database.
    RecipeFixture fixture(CoreEnvironment::MachineModule);
    Settings &settings = *fixture.configuration()->machineSettings();
    MachineDatabase *database = fixture.machine()->machineDatabase();
    // The flag selects which of the two stored times is used, and the answer is in minutes. A
    // syrup that was never moved gets 1, the same as an overdue one.
    QCOMPARE(settings.nextTimeMoveSyrup(true), 1); // never moved

    // Moved an hour ago (and half a minute) with a frequency of 24 hours: 23 hours to go.
    QDateTime const now = QDateTime::currentDateTime();
    // The fixture's machine database has no file to store in: the settings read the times from memory.
    std::ignore = database->saveSyrupTime(true, now.addSecs(-3600 + 30));
    // 25 hours ago with a frequency of 24 would leave -60 minutes; the answer is held at 1.
    std::ignore = database->saveSyrupTime(false, now.addSecs(-25 * 3600));
    // 59.5 minutes have passed, so 1440 - 59.5 = 1380.5 are left and 1380 is answered. The extra
    // half minute keeps a few seconds of test time from turning this into 1379.
    QCOMPARE(settings.nextTimeMoveSyrup(true), 23 * 60);
    QCOMPARE(settings.nextTimeMoveSyrup(false), 1);

    // Has to come before the save, since syrupSaveSettings() stores nothing without a syrup mode
    // and would still answer true.
    fixture.configuration()->physicalMachine()->setHasSyrupMode(PhysicalMachine::SyrupTwo);
    QVERIFY(settings.syrupSaveSettings(2, 10));
    // The new frequency applies to the time already stored: 120 - 59.5 = 60.5, answered as 60.
    QCOMPARE(settings.nextTimeMoveSyrup(true), 60);
}

// The masks are sums of bits that follow the inputs. In these rows 1024 appears when the argument
// is true and there is no instant boiler, 8192 with all espressos and no water heating, 4 with
// water heating, and either 32 or 256 with Tossani.
void TestMachineSettings::boostMask_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<bool>("instantBoiler");
    QTest::addColumn<bool>("waterHeating");
    QTest::addColumn<bool>("allEspresso");
    QTest::addColumn<bool>("tossani");
    QTest::addColumn<int>("mask");

    // Models travel as int, so the column needs no metatype of its own; boostMask() casts them
    // back.
    int const nf = HardwareEnvironment::NewFenzo;
    int const vm = HardwareEnvironment::VeltaMiravel;
    int const tamber = HardwareEnvironment::Tamber;
    // 8192 + 1024. The next row differs just in having an instant boiler and loses the 1024.
    QTest::newRow("no instant boiler, all espresso") << nf << 10 << true << false << false << true << false << 9216;
    QTest::newRow("instant boiler") << nf << 10 << true << true << false << true << false << 8192;
    QTest::newRow("argument false") << nf << 10 << false << false << false << false << false << 0;
    // Both settings are on, but 4 stands alone: water heating suppresses the 8192.
    QTest::newRow("heating wins over all espresso") << nf << 10 << false << true << true << true << false << 4;
    // The bit depends on model and subtype together. NewFenzo 12 and VeltaMiravel 6 give 32, while
    // NewFenzo 10 and VeltaMiravel 12 give 256, so the subtype number alone doesn't decide.
    QTest::newRow("Tossani on NewFenzo 12") << nf << 12 << false << true << false << false << true << 32;
    QTest::newRow("Tossani on NewFenzo 10") << nf << 10 << false << true << false << false << true << 256;
    QTest::newRow("Tossani on VeltaMiravel 6") << vm << 6 << false << true << false << false << true << 32;
    QTest::newRow("Tossani on VeltaMiravel 12") << vm << 12 << false << true << false << false << true << 256;
    // Three conditions at once, written as a sum to show that their bits add up without displacing
    // each other.
    QTest::newRow("Tossani on Tamber 6") << tamber << 6 << true << false << true << false << true << 1024 + 4 + 256;
}

void TestMachineSettings::boostMask()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(bool, argument);
    QFETCH(bool, instantBoiler);
    QFETCH(bool, waterHeating);
    QFETCH(bool, allEspresso);
    QFETCH(bool, tossani);
    QFETCH(int, mask);

    CoreEnvironmentOptions options;
    // The model has to be in the options when the fixture is built; the subtype is set on the
    // finished environment.
    options.model = static_cast<HardwareEnvironment::MachineModel>(model);
    RecipeFixture fixture(CoreEnvironment::NoCoreModule, options);
    fixture.environment()->setModelSubtype(static_cast<HardwareSettings::MachineModelSubtype>(subtype));
    Configuration *configuration = fixture.configuration();
    Settings &settings = *configuration->machineSettings();
    configuration->physicalMachine()->setHasInstantBoiler(instantBoiler);
    // The fifth flag is the espresso water heating; the other four stay off in all rows.
    QVERIFY(settings.preDeliveringSaveSettings(false, false, false, false, waterHeating));
    settings.setBoostEspressoType(allEspresso ? Settings::BoostOnAllEspresso : Settings::BoostOnFirstEspresso);
    settings.setBoostTossani(tossani);
    QCOMPARE(int(settings.buildBoostMask(argument)), mask);
}

void TestMachineSettings::settersThatCallTheMachineAndHardware()
{
    auto settingsOfModel = std::make_unique<TestCoreSettings>();
    RecordingController *controller = nullptr;
    // Runs while the fixture is being built and leaves a non-owning pointer in the local variable,
    // which is why the pointer is verified right after.
    settingsOfModel->controllerFactory = [&controller] { return controller = new RecordingController(); };
    RecipeFixture fixture(CoreEnvironment::MachineModule, CoreEnvironmentOptions(), std::move(settingsOfModel));
    QVERIFY(controller);
    Settings &settings = *fixture.configuration()->machineSettings();
    Machine *hub = fixture.machine();

    // A start value other than 0, so a reset can be told from a count left alone.
    hub->setSolidWasteCount(40);
    QSignalSpy full(&settings, &Settings::wasteBucketFullChanged);
    // A size above zero leaves the waste count at 40; the 0 further down also resets the count.
    // Both are changes from the default 500, hence two signals.
    settings.setWasteBucketFull(300);
    QCOMPARE(hub->solidWasteCount(), 40);
    settings.setWasteBucketFull(0);
    QCOMPARE(hub->solidWasteCount(), 0);
    QCOMPARE(full.count(), 2);

    LogCatcher log;
    QSignalSpy fan(&settings, &Settings::isCPUFanManagementOnChanged);
    settings.setIsCPUFanManagementOn(true);
    // The repeat has to stop in the setter: one signal and, by the log line below, one reading by
    // the machine.
    settings.setIsCPUFanManagementOn(true);
    QCOMPARE(fan.count(), 1);
    // The machine reads the CPU temperature input again for its fan.
    QCOMPARE(log.count(QStringLiteral("m_inputsCheck.isCPUTempNearTripPoint():")), 1);

    // The hardware has the contrast when it is announced.
    int contrastOnSignal = -1;
    // Takes the controller's value at the moment of the signal. Reading it after the call would
    // not show whether the write or the announcement came first.
    connect(&settings, &Settings::displayContrastChanged, this, [&] { contrastOnSignal = controller->contrast; });
    settings.setDisplayContrast(70);
    QCOMPARE(settings.displayContrast(), 70);
    QCOMPARE(contrastOnSignal, 70);
    settings.setDisplayContrast(70);
    // One write in all: the second 70 is stopped before the hardware, and nothing had written a
    // contrast earlier.
    QCOMPARE(controller->contrastWrites, 1);

    QSignalSpy backlight(&settings, &Settings::displayBacklightChanged);
    settings.setDisplayBacklight(40);
    settings.setDisplayBacklight(40);
    QCOMPARE(settings.displayBacklight(), 40);
    QCOMPARE(backlight.count(), 1);
}

void TestMachineSettings::readInQml()
{
    // Lives outside the inner block, so it also collects warnings raised while the engine, the
    // objects and the fixture are destroyed.
    QmlWarningCollector warnings;
    {
        // Declared first and so destroyed last in this block: the bindings are gone before the
        // settings they read.
        RecipeFixture fixture(CoreEnvironment::NoCoreModule);
        Settings *settings = fixture.configuration()->machineSettings();
        QQmlEngine engine;
        // Both names have to be known before create(), which evaluates the bindings. The engine
        // doesn't take ownership of the objects.
        engine.rootContext()->setContextProperty("settings", settings);
        engine.rootContext()->setContextProperty("tea", settings->teaBrewerSettings());
        QQmlComponent component(&engine);
        // The properties read the settings through bindings, while raise() writes to them from the
        // QML side. The URL at the end just names this inline document in error messages.
        component.setData(R"(
            import QtQml 2.15
            QtObject {
                property int temperature: settings.boilerEspressoTemperature
                property string boost: settings.readableBoostEspressoType
                property int boostTypes: settings.boostEspressoTypes.length + settings.boostInstantTypes.length
                    + settings.capsuleTypes.length + settings.cupSensorSensibilityModel.length
                    + settings.stirrerDualManagementTypeModel.length
                property int hotWater: settings.branchPipePositionForHotWater
                property bool embedded: settings.espressoSettings.emptyCheckCoffee
                    && settings.instantSettings.boilerInstantTemperature === 900
                    && settings.lightsSettings.doorLightSetting
                    && settings.energySavingSettings.boilerTemperatureEspressoSoftMode === 880
                    && settings.energySavingSettings.displayConstrastTypes.length === 3
                    && !settings.cleaningSettings.enableAutomaticCleaning
                    && settings.cupDispenserSettings !== null && settings.speakerSetup.volume >= 0
                    && settings.espressoSettings.listForbrewerInitAfterDoorHasBeenClosed.length === 2
                    && settings.espressoSettings.firstCoffeeBoostTime === 0
                property bool tea1: tea.antiSplashFlag && tea.autoAdjustFlag && tea.restPosition === 0
                    && tea.profileIndex() === 1
                property int cupLight: settings.lightsSettings.cupLightSetting
                property int softBrightness: settings.energySavingSettings.displayContrastValueSoftMode
                property bool flags: settings.fanDuration === 30 && settings.wasteBucketFull === 500
                    && settings.solidWasteCountNotUsed === 0 && settings.tank === 0
                property var serialized
                function readSerialized() {
                    serialized = [settings.syrupFrequency, settings.stirrerDualManagementAsInt,
                                  settings.stirrerDualManagementAsString, settings.hotWaterRinsing]
                }
                function raise() {
                    settings.boilerEspressoTemperature = 2000
                    settings.readableBoostEspressoType = "All Espresso"
                    settings.lightsSettings.cupLightSetting = 2
                    settings.energySavingSettings.displayContrastValueSoftMode = 2
                    tea.setProfile1()
                    tea.restPosition = 4
                }
            }
        )",
            QUrl(QStringLiteral("qrc:/machinesettings.qml")));
        std::unique_ptr<QObject> root(component.create());
        // create() answers null when the document has an error, and errorString() then tells
        // which.
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->property("temperature").toInt(), 950);
        QCOMPARE(root->property("boost").toString(), QStringLiteral("First Espresso"));
        // The four lists checked in textsAndValues() have 2 + 2 + 3 + 4 = 11 entries, which leaves
        // 2 for the espresso boost types.
        QCOMPARE(root->property("boostTypes").toInt(), 13);
        QCOMPARE(root->property("hotWater").toInt(), 54);
        QVERIFY(root->property("embedded").toBool());
        QVERIFY(root->property("flags").toBool());
        QVERIFY(root->property("tea1").toBool());
        // The property holds nothing until this function has filled it.
        QVERIFY(QMetaObject::invokeMethod(root.get(), "readSerialized"));
        QCOMPARE(root->property("serialized").toList(),
            (QVariantList { 24, 1, QStringLiteral("Double column alternative"), false }));
        QVERIFY(QMetaObject::invokeMethod(root.get(), "raise"));
        // raise() wrote 2000. The binding shows the limited 1050, so the limit holds for QML
        // writes and the change signal reached the binding.
        QCOMPARE(root->property("temperature").toInt(), 1050);
        QCOMPARE(root->property("boost").toString(), QStringLiteral("All Espresso"));
        QCOMPARE(root->property("cupLight").toInt(), int(LightsSettings::CupLightsAlwaysOn));
        QCOMPARE(root->property("softBrightness").toInt(), int(EnergySavingSettings::Off));
        // setProfile1() selects index 0; the default was 1, as tea1 has checked.
        QCOMPARE(settings->teaBrewerSettings()->profileIndex(), 0);
        QCOMPARE(settings->teaBrewerSettings()->restPosition(), 4);
        // A save from C++ has to update the binding too, here from 54 to 60.
        QVERIFY(settings->positionHotWaterSaveSetting(60));
        QCOMPARE(root->property("hotWater").toInt(), 60);
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

QTEST_GUILESS_MAIN(TestMachineSettings)

#include "tst_machinesettings.moc"
