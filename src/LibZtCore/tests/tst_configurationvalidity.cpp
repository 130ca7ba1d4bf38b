/*
 * Checks how ConfigurationManager judges a configuration group: whether its file opens, updates
 * and loads, whether subtype and model fit the machine, and whether the hydraulics and the supply
 * voltage suit it. Most tests are tables: a _data slot lists inputs with the expected verdict, and
 * its namesake puts the machine, the group or the file into that state and asks the manager. Where
 * a file is prepared through a database object, that object is closed before the manager opens the
 * same path. Verdicts are compared together with the last error and, for the file checks, the log
 * lines.
 */
#include "configuration/ConfigurationManager.h"

#include "ConfigurationManagerFixture.h"
#include "RawFile.h"

#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationDatabaseNames.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/PhysicalMachine.h"
#include "configuration/SerializedSetting.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/DatabaseEnvironment.h"
#include "database/ZtSqlQuery.h"
#include "machine/Machine.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Fixture = ConfigurationManagerFixture;

// A core environment whose toasts are kept.
class ToastEnvironment : public TestCoreEnvironment
{
public:
    using TestCoreEnvironment::TestCoreEnvironment;
    // Keeps the texts in call order, so a test can check the wording and also that nothing else
    // was shown.
    void displayToast(QString const &text) override { toasts.append(text); }
    QStringList toasts;
};

// The subtype stored in the group file, -1 without one.
int storedSubtype(QString const &path)
{
    // arg() fills in %1 and leaves the first percent sign, so the LIKE pattern matches a module
    // text that ends in the group's name, whatever stands before it.
    QStringList const rows = runOnFile(path, {},
        QStringLiteral("SELECT data FROM Json_Persistent_Settings WHERE module LIKE '%%1'")
            .arg(QLatin1String(configdb::ConfigurationGroup)));
    if (rows.isEmpty())
        return -1;
    // A missing key or a value that isn't a number also gives -1, so callers can't tell it from a
    // missing row and don't need to.
    return QJsonDocument::fromJson(rows.first().toUtf8()).object().value(configdb::modelSubtype).toInt(-1);
}

} // namespace

// A test slot runs once per row of its _data slot and builds a new Fixture each time, so the last
// error, the machine's state and the group file don't carry over from row to row.
class TestConfigurationValidity : public QObject
{
    Q_OBJECT

private slots:
    void errorCodeNames_data();
    void errorCodeNames();
    void lastErrorIsLogged();
    void openFailures_data();
    void openFailures();
    void subtypeAndModel_data();
    void subtypeAndModel();
    void hydraulic_data();
    void hydraulic();
    void powerSupply_data();
    void powerSupply();
    void calibrationOptions();
};

void TestConfigurationValidity::errorCodeNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // A code without a name gives an empty text. QCOMPARE takes a null and an empty QString as
    // equal, so either would pass.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << "ParametersError";
    QTest::newRow("2") << 2 << "DowngradeError";
    QTest::newRow("3") << 3 << "UpdateError";
    QTest::newRow("4") << 4 << "OpenError";
    QTest::newRow("5") << 5 << "NotValid";
    QTest::newRow("6") << 6 << "LoadError";
    QTest::newRow("7") << 7 << "NoInitFileError";
    QTest::newRow("8") << 8 << "NoDBFileError";
    // 9 and 11 lie past the last named code, 8, and must give an empty text instead of a
    // neighbour's name.
    QTest::newRow("9") << 9 << QString();
    QTest::newRow("11") << 11 << QString();
}

void TestConfigurationValidity::errorCodeNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    // The number is cast to the enum, so the table can also try values that have no name text.
    fixture.manager()->setLastError(QStringLiteral("why"), ConfigurationManager::ErrorCode(code), false);
    QCOMPARE(fixture.manager()->lastErrorCodeToString(), name);
    QCOMPARE(fixture.manager()->lastErrorString(), QStringLiteral("why"));
}

void TestConfigurationValidity::lastErrorIsLogged()
{
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    ConfigurationManager *manager = fixture.manager();
    // Counts one signal per call, three in all, including the last call, which clears the error.
    QSignalSpy spy(manager, &ConfigurationManager::lastErrorChanged);
    LogLineCatcher catcher;
    // The last argument picks the log level: true logs the text as an error, false as a warning.
    manager->setLastError(QStringLiteral("Refused"), ConfigurationManager::OperationError, true);
    manager->setLastError(QStringLiteral("Warned"), ConfigurationManager::OperationError, false);
    manager->setLastError(QString(), ConfigurationManager::NoError, true);
    QCOMPARE(spy.count(), 3);
    // The searched text includes the quotes the log line puts around the error.
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("\"Refused\"")));
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Warning), QStringLiteral("\"Warned\"")));
    // An empty text is not logged.
    QCOMPARE(caughtMessages(catcher, LogLevel::Error).size(), 1);
}

void TestConfigurationValidity::openFailures_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    // Code and text are both compared, the text letter for letter, so a change of wording in the
    // manager has to be made here too.
    QTest::newRow("missing file") << "missing" << int(ConfigurationManager::OpenError)
                                  << "Failed to set configuration group : open database error";
    QTest::newRow("update fails") << "old" << int(ConfigurationManager::UpdateError)
                                  << "Failed to set configuration group : update database error";
    QTest::newRow("downgrade fails") << "newer" << int(ConfigurationManager::DowngradeError)
                                     << "Failed to set configuration group : drowngrade database error";
    QTest::newRow("load fails") << "noinfos" << int(ConfigurationManager::LoadError)
                                << "Failed to set configuration group : Failed to load configuration group";
}

void TestConfigurationValidity::openFailures()
{
    QFETCH(QString, damage);
    QFETCH(int, code);
    QFETCH(QString, error);

    Fixture fixture;
    QString const path = fixture.folder() + fixture.addGroup(QStringLiteral("Cafe"));
    // The group is added first and its file then removed, so the path is a plausible one with
    // nothing behind it.
    if (damage == QLatin1String("missing")) {
        QVERIFY(QFile::remove(path));
    } else if (damage == QLatin1String("old")) {
        // An older file that lacks one update of a step the chain cannot apply.
        QCOMPARE(runOnFile(path,
                     { QStringLiteral("UPDATE Infos SET Value = '15504' WHERE Name = 'Version'"),
                         QStringLiteral("UPDATE Json_Persistent_Settings SET data = replace(data, '\"13608\"', "
                                        "'\"x13608\"') WHERE module LIKE '%DBUpgradeFlags'") }),
            QStringList());
    } else if (damage == QLatin1String("newer")) {
        // Builds a file one version above the core's that still opens, so the failure comes from
        // bringing it back down and not from opening it.
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(path, AbstractDatabase::MustExist));
        int const newer = dbenv::coreVersion() + 1;
        ZtSqlQuery query(db.db(), "newer");
        // With keys on, the rebuild of a table other tables refer to is refused: a newer release drops the column
        // as an update run does, keys off.
        QVERIFY(AbstractDatabase::setForeignKeysEnabled(false, query));
        QVERIFY(AbstractDatabase::dropColumn(
            query, QStringLiteral("Configuration"), QStringLiteral("description"), true, newer));
        QVERIFY(AbstractDatabase::setForeignKeysEnabled(true, query));
        // The version is what makes the manager treat the file as newer; without this the dropped
        // column alone would not lead to a downgrade.
        QVERIFY(db.setVersion(newer));
        // Closed before the manager opens the same path, so this connection can't hold or lock the
        // file during the check.
        QVERIFY(db.close());
    } else {
        // The file still opens without this table, so the check gets as far as loading the group
        // and fails there.
        QCOMPARE(runOnFile(path, { QStringLiteral("DROP TABLE ConfigurationGroup_Infos") }), QStringList());
    }

    ConfigurationManager *manager = fixture.manager();
    ConfigurationGroup group(path);
    // Created after the file was damaged, so what the preparation logs is not among the caught
    // messages.
    LogLineCatcher catcher;
    QVERIFY(!manager->isConfigurationGroupValidPhysically(&group));
    QCOMPARE(int(manager->lastErrorCode()), code);
    QCOMPARE(manager->lastErrorString(), error);
    QVERIFY(anyContains(caughtMessages(catcher, LogLevel::Error), error));
    // In the "noinfos" case the database itself opens, so the line about a failed open is asked
    // for just in the other three.
    if (damage != QLatin1String("noinfos")) {
        QVERIFY(anyContains(
            caughtMessages(catcher, LogLevel::Error), QStringLiteral(": Failed to open configuration group")));
    }
}

void TestConfigurationValidity::subtypeAndModel_data()
{
    QTest::addColumn<int>("stored"); // -1: none stored
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("sameModel");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<bool>("refused"); // the group file refuses the adopted subtype

    // -2 stands for the machine's own subtype.
    QTest::newRow("none stored: adopted") << -1 << int(Machine::VeltaMiravelSTD) << true << true << -2 << false;
    QTest::newRow("same subtype") << -2 << int(Machine::VeltaMiravelSTD) << true << true << -2 << false;
    // A stored subtype that differs from the machine's fails the check and is left in the file as
    // it was.
    QTest::newRow("other subtype") << 77 << int(Machine::VeltaMiravelSTD) << true << false << 77 << false;
    // The same mismatch passes here: the subtype counts against the group just when the machine's
    // circuit is defined.
    QTest::newRow("other subtype, circuit undefined")
        << 77 << int(Machine::HydraulicCircuitUndefined) << true << true << 77 << false;
    // The model name counts even with an undefined circuit, unlike the subtype in the row above.
    QTest::newRow("other model") << -2 << int(Machine::HydraulicCircuitUndefined) << false << false << -2 << false;
    QTest::newRow("other model, none stored: still adopted")
        << -1 << int(Machine::HydraulicCircuitUndefined) << false << false << -2 << false;
    // Checked with the machine's subtype all the same; the file keeps none.
    QTest::newRow("none stored, adoption refused") << -1 << int(Machine::VeltaMiravelSTD) << true << true << -1 << true;
}

void TestConfigurationValidity::subtypeAndModel()
{
    QFETCH(int, stored);
    QFETCH(int, circuit);
    QFETCH(bool, sameModel);
    QFETCH(bool, valid);
    QFETCH(int, storedAfter);
    QFETCH(bool, refused);

    CoreEnvironmentOptions options;
    options.coreModules
        = CoreEnvironment::ConfigurationManagerModule | CoreEnvironment::MachineModule | CoreEnvironment::PaymentModule;
    // Has the fixture build a ToastEnvironment instead of its usual one, so the toasts can be read
    // afterwards.
    options.create = [](HardwareEnvironment::MachineModel model, TestCoreSettings *settings) {
        return std::make_unique<ToastEnvironment>(model, settings);
    };
    Fixture fixture(false, options);
    // This cast holds because options.create above returns that type; the two have to be changed
    // together.
    auto *environment = static_cast<ToastEnvironment *>(fixture.environment());
    environment->hardwareSettings()->setModelSubtype(HardwareSettings::SubtypeNewFenzoStd);
    // Read after the subtype was set, so the value is the one the manager will compare with. The
    // _data slot has no environment to ask, hence the -2 that is replaced here.
    int const machineSubtype = environment->modelSubtype();
    if (stored == -2)
        stored = machineSubtype;
    if (storedAfter == -2)
        storedAfter = machineSubtype;
    // Has to be set before the check, since the subtype verdict depends on it: stored 77 fails on
    // VeltaMiravelSTD and passes on an undefined circuit.
    fixture.machine()->setHydraulicCircuit(circuit);

    QString const path = fixture.folder() + fixture.addGroup(QStringLiteral("Cafe"));
    {
        ConfigurationGroupDatabase db;
        QVERIFY(db.open(path, AbstractDatabase::MustExist));
        // With -1 nothing is written, and the file keeps no subtype at all.
        if (stored >= 0) {
            SerializedSetting *setting = db.serializedSetting(configdb::ConfigurationGroup);
            setting->setValue(configdb::modelSubtype, stored);
            QVERIFY(db.saveSerializedSetting(setting, -1));
        }
        if (!sameModel) {
            // Loaded, changed and saved as a whole, so the model name is the one piece of
            // information that differs.
            ConfigurationGroupInfo info = ConfigurationGroupDatabase::loadInformationFromDatabase(db.db());
            info.modelName = QStringLiteral("Hallvik2300");
            QVERIFY(ConfigurationGroupDatabase::saveInformationFromDatabase(db.db(), info));
        }
        QVERIFY(db.close());
    }
    // Makes sure the file is in the intended state, -1 for none, before the manager touches it; a
    // failed preparation would otherwise look like a wrong verdict.
    QCOMPARE(storedSubtype(path), stored);
    if (refused) {
        // The manager may store the subtype by an insert or by an update, so both are refused. The
        // triggers come after the preparation, whose own save they would block as well.
        QVERIFY(runOnFile(path,
            { QStringLiteral("CREATE TRIGGER refuse_insert BEFORE INSERT ON Json_Persistent_Settings BEGIN "
                             "SELECT RAISE(ABORT, 'refused'); END"),
                QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON Json_Persistent_Settings BEGIN "
                               "SELECT RAISE(ABORT, 'refused'); END") })
                    .isEmpty());
    }

    ConfigurationManager *manager = fixture.manager();
    ConfigurationGroup group(path);
    LogLineCatcher catcher;
    QCOMPARE(manager->isConfigurationGroupValidPhysically(&group), valid);
    // The warning goes with an adopted subtype, whatever the verdict. With adoption refused,
    // stored is -1 and refused is true, so both this warning and the error in the next check are
    // expected.
    QCOMPARE(anyContains(caughtMessages(catcher, LogLevel::Warning), QStringLiteral("Updated subtype")), stored < 0);
    QCOMPARE(anyContains(caughtMessages(catcher, LogLevel::Error), QStringLiteral("Failed to store the model subtype")),
        refused);
    // The group stays open and loaded for the caller.
    QVERIFY(group.database()->dbConst().isOpen());
    QVERIFY(!group.configurations().isEmpty());
    // Closed before storedSubtype() reads the same file on its own.
    QVERIFY(group.database()->close());
    // Written into the checked file even when the check fails.
    QCOMPARE(storedSubtype(path), storedAfter);
    QString const refusal = QStringLiteral("The configuration group isn't compatible with this model");
    if (valid) {
        // A group that passes shows no toast, even when its subtype was adopted or could not be
        // stored.
        QVERIFY(environment->toasts.isEmpty());
    } else {
        QCOMPARE(manager->lastErrorCode(), ConfigurationManager::LoadError);
        QCOMPARE(manager->lastErrorString(), refusal);
        // Exactly one toast, with the same text as the last error.
        QCOMPARE(environment->toasts, QStringList { refusal });
    }
}

void TestConfigurationValidity::hydraulic_data()
{
    QTest::addColumn<bool>("espresso");
    QTest::addColumn<bool>("instant");
    QTest::addColumn<bool>("espressoForInstant");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("valid");

    int const newFenzo = HardwareEnvironment::NewFenzo;
    int const tamber = HardwareEnvironment::Tamber;
    // Without a boiler there is nothing to match, so even an undefined circuit is valid.
    QTest::newRow("no boiler") << false << false << false << int(Machine::HydraulicCircuitUndefined) << newFenzo
                               << true;
    QTest::newRow("espresso on standard")
        << true << false << false << int(Machine::VeltaMiravelSTD) << newFenzo << true;
    // The full instant circuit suits the instant boiler and not the espresso one, the reverse of
    // the standard circuit.
    QTest::newRow("espresso on full instant")
        << true << false << false << int(Machine::VeltaMiravelPlusFullInstant) << newFenzo << false;
    QTest::newRow("instant on full instant")
        << false << true << false << int(Machine::VeltaMiravelPlusFullInstant) << newFenzo << true;
    // Each boiler has to fit: the instant one does here, the espresso one doesn't, so the group
    // fails.
    QTest::newRow("instant and espresso on full instant")
        << true << true << false << int(Machine::VeltaMiravelPlusFullInstant) << newFenzo << false;
    QTest::newRow("instant on standard") << false << true << false << int(Machine::VeltaMiravelSTD) << newFenzo
                                         << false;
    // ES600cc and ES200cc accept an instant boiler on the Tamber model; the row with ES600cc on
    // another model fails, so the verdict depends on the model as well as on the circuit.
    QTest::newRow("instant on Tamber ES600cc") << false << true << false << int(Machine::ES600cc) << tamber << true;
    QTest::newRow("instant on Tamber ES200cc") << false << true << false << int(Machine::ES200cc) << tamber << true;
    QTest::newRow("instant on other ES600cc") << false << true << false << int(Machine::ES600cc) << newFenzo << false;
    QTest::newRow("instant, circuit undefined")
        << false << true << false << int(Machine::HydraulicCircuitUndefined) << newFenzo << false;
    // With an espresso boiler that also serves instant drinks, fewer circuits will do: the
    // standard one, valid for a plain espresso boiler, is refused three rows below the Tamber
    // Tossani case's neighbours.
    QTest::newRow("espresso for instant on Plus")
        << true << false << true << int(Machine::VeltaMiravelPlus) << newFenzo << true;
    QTest::newRow("espresso for instant on Tossani")
        << true << false << true << int(Machine::VeltaMiravelTossani) << newFenzo << true;
    QTest::newRow("espresso for instant on Plus500")
        << true << false << true << int(Machine::VeltaMiravelPlus500) << newFenzo << true;
    // Accepted although the model isn't Tamber, so here the circuit decides.
    QTest::newRow("espresso for instant on Tamber Tossani")
        << true << false << true << int(Machine::TamberTossani) << newFenzo << true;
    QTest::newRow("espresso for instant on standard")
        << true << false << true << int(Machine::VeltaMiravelSTD) << newFenzo << false;
    QTest::newRow("espresso for instant, circuit undefined")
        << true << false << true << int(Machine::HydraulicCircuitUndefined) << newFenzo << false;
    // The flag has no effect without an espresso boiler; the circuit that fails with both set
    // passes here.
    QTest::newRow("flag without espresso boiler")
        << false << false << true << int(Machine::VeltaMiravelSTD) << newFenzo << true;
}

void TestConfigurationValidity::hydraulic()
{
    QFETCH(bool, espresso);
    QFETCH(bool, instant);
    QFETCH(bool, espressoForInstant);
    QFETCH(int, circuit);
    QFETCH(int, model);
    QFETCH(bool, valid);

    CoreEnvironmentOptions options;
    options.model = HardwareEnvironment::MachineModel(model);
    options.coreModules = CoreEnvironment::MachineModule;
    Fixture fixture(false, options);
    ConfigurationManager *manager = fixture.manager();
    // With nothing installed there is nothing to object to, and the answer is yes. The power
    // supply check answers no in the same situation.
    QVERIFY(manager->isCurrentConfigurationValidForHydraulic()); // nothing current
    ConfigurationGroup group;
    // Built in memory: the hydraulic check needs the boiler flags and the machine's circuit, not a
    // file.
    Configuration configuration(1, &group);
    PhysicalMachine *physical = configuration.physicalMachine();
    physical->setHasEspressoBoiler(espresso);
    physical->setHasInstantBoiler(instant);
    physical->setHasEspressoBoilerForInstant(espressoForInstant);
    fixture.machine()->setHydraulicCircuit(circuit);
    manager->installConfigurationGroup(&group);
    manager->installConfiguration(&configuration);

    QCOMPARE(manager->isCurrentConfigurationValidForHydraulic(), valid);
    // The group is a local declared after the fixture and so destroyed before it; taking it out
    // keeps the manager from holding a pointer to a dead object.
    manager->installConfigurationGroup(nullptr);
}

void TestConfigurationValidity::powerSupply_data()
{
    QTest::addColumn<int>("voltage");
    QTest::addColumn<QString>("signature");
    QTest::addColumn<bool>("valid");
    // The signature "USA" goes with Voltage120 and other signatures with Voltage230; the next
    // three rows cover the crossed pairs and the other match.
    QTest::newRow("USA on 120 V") << int(HardwareSettings::Voltage120) << "USA" << true;
    QTest::newRow("USA on 230 V") << int(HardwareSettings::Voltage230) << "USA" << false;
    QTest::newRow("other on 120 V") << int(HardwareSettings::Voltage120) << "EU" << false;
    QTest::newRow("other on 230 V") << int(HardwareSettings::Voltage230) << "EU" << true;
    // The comparison respects case, so "usa" counts as another signature and fails on 120 V.
    QTest::newRow("usa on 120 V") << int(HardwareSettings::Voltage120) << "usa" << false;
    // Voltage120_M sides with the signatures other than "USA", and an empty signature is one of
    // those.
    QTest::newRow("USA on 120 V M") << int(HardwareSettings::Voltage120_M) << "USA" << false;
    QTest::newRow("other on 120 V M") << int(HardwareSettings::Voltage120_M) << "" << true;
    // An undefined voltage suits neither kind of signature.
    QTest::newRow("USA, voltage undefined") << int(HardwareSettings::VoltageUndefined) << "USA" << false;
    QTest::newRow("other, voltage undefined") << int(HardwareSettings::VoltageUndefined) << "EU" << false;
}

void TestConfigurationValidity::powerSupply()
{
    QFETCH(int, voltage);
    QFETCH(QString, signature);
    QFETCH(bool, valid);

    Fixture fixture;
    ConfigurationManager *manager = fixture.manager();
    fixture.machine()->setSupplyVoltage(voltage);
    ConfigurationGroup group;
    group.setZtSignature(signature);
    // The group is passed in and judged without being installed, so the manager still has no
    // current group for the next check.
    QCOMPARE(manager->isConfigurationGroupValidForPowerSupply(&group), valid);
    // The current group's answer; none without a current group.
    QVERIFY(!manager->isCurrentConfigurationValidForPowerSupply());
    manager->installConfigurationGroup(&group);
    QCOMPARE(manager->isCurrentConfigurationValidForPowerSupply(), valid);
    // The manager must let go of the local group before it is destroyed at the end of the test.
    manager->installConfigurationGroup(nullptr);
}

void TestConfigurationValidity::calibrationOptions()
{
    Fixture fixture(false, CoreEnvironment::NoCoreModule);
    ConfigurationManager *manager = fixture.manager();
    // The order counts, since the text for TakeFromMachineDB is compared with the last entry
    // below.
    QStringList const expected { QStringLiteral("Apply default values from new Configuration"),
        QStringLiteral("Apply modified values from new Configuration"),
        QStringLiteral("Mantain current if same ingredient") };
    QCOMPARE(manager->canisterCalibrationOptions(), expected);
    QCOMPARE(manager->ingredientCalibrationOptionToString(ConfigurationManager::TakeFromMachineDB), expected.last());
    // Three options counted from 0 end at 2, so 3 is the first value outside. isNull() is stricter
    // than isEmpty(): an empty but non-null text would fail.
    QVERIFY(
        manager->ingredientCalibrationOptionToString(ConfigurationManager::IngredientCalibrationOption(3)).isNull());
}

QTEST_GUILESS_MAIN(TestConfigurationValidity)
#include "tst_configurationvalidity.moc"
