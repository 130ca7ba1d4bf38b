/*
 * Runs the same stores and reads against two implementations of AbstractLocalVirtualDatabase and
 * expects equal results from both. The _data methods cross the list of kinds with the parameters,
 * so a row carries the factory that builds the database under check. A run builds a fresh
 * SharedTableFixture, which hands that factory to the core settings, and reaches the database
 * through the Machine. The effect is then checked twice: in the value or answer, and in the lines
 * caught by LogCatcher, which is created after the fixture so that start-up lines don't count.
 */
#include "BoardBench.h"
#include "LoadedGroupFixture.h"
#include "LogCatcher.h"

#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/MachineSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "erogation/GrinderRegulation.h"
#include "erogation/LocalVirtualDatabase.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"
#include "machine/Machine.h"

#include "LogLevel.h"
#include "canbus/CanZt.h"

#include <QTest>

#include <functional>
#include <memory>

using V = VirtualDB;
using Factory = std::function<AbstractLocalVirtualDatabase *()>;
// What a store changed, read back as a number.
using Probe = std::function<int(Configuration *, Machine *)>;

// Qt Test keeps table cells by meta-type, so both std::function types must be declared before
// addColumn and QFETCH can use them; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Factory)
Q_DECLARE_METATYPE(Probe)

namespace {

struct Kind
{
    char const *name;
    Factory factory;
};

// A kind added here gets the full set of rows in both _data methods.
QList<Kind> const kinds { { "generic", []() -> AbstractLocalVirtualDatabase * { return new LocalVirtualDatabase; } },
    { "family", []() -> AbstractLocalVirtualDatabase * { return new VeltaMiravelTamberLocalVirtualDatabase; } } };

// A row for one database, its factory in the first column.
QTestData &newRow(Kind const &kind, char const *name)
{
    // Gives tags such as "generic: grinding time", distinct between kinds. As the factory is
    // streamed first, a table using this helper must declare its "factory" column first.
    return QTest::addRow("%s: %s", kind.name, name) << kind.factory;
}

// The bus with the fake board and a core environment whose model settings create the given database, on the
// factory configuration.
class SharedTableFixture
{
public:
    // The settings callback captures the factory by value, so it doesn't depend on how long the
    // constructor's argument lives.
    explicit SharedTableFixture(Factory const &factory)
        : bench(CanZt::Address::actuatorBoardNewFenzo(0))
    {
        LoadedGroupFixture::Options options;
        options.core.coreModules = CoreEnvironment::MachineModule;
        options.prepareSettings
            = [factory](TestCoreSettings &settings) { settings.localVirtualDatabaseFactory = factory; };
        group = std::make_unique<LoadedGroupFixture>(options);
        group->makeCurrent(group->configuration());
    }

    Machine *machine() const { return group->environment()->machine(); }
    AbstractLocalVirtualDatabase *database() const { return machine()->localVirtualDatabase(); }

    // Declared before the group, so the fake board is built before the core environment and
    // destroyed after it.
    BoardBench bench;
    std::unique_ptr<LoadedGroupFixture> group;
};

} // namespace

// The requests and reports that the generic and the family databases handle alike.
class TestLocalVirtualDatabaseShared : public QObject
{
    Q_OBJECT

private slots:
    void stores_data();
    void stores();
    void reads_data();
    void reads();
};

void TestLocalVirtualDatabaseShared::stores_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("value");
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<int>("expected");

    // A probe reads the regulation, settings or machine object, not the database. The brewer flags
    // 0x51 are 81 in decimal, the form stores() expects in the log line.
    for (Kind const &kind : kinds) {
        newRow(kind, "grinding time") << int(V::VDB_eGrindingTime) << 420 << Probe([](Configuration *, Machine *m) {
            return m->grinderRegulation()->values(GrinderRegulation::Grinder1).grinderTime;
        }) << 420;
        newRow(kind, "grinder 1 movement") << int(
            V::VDB_eRegolareMacina1) << -2 << Probe([](Configuration *, Machine *m) {
            return m->grinderRegulation()->values(GrinderRegulation::Grinder1).movement;
        }) << -2;
        newRow(kind, "brewer flags") << int(V::VdbQ6100Configurations) << 0x51
                                     << Probe([](Configuration *c, Machine *) {
                                            return c->machineSettings()->espressoSettings()->brewerConfigurationFlags();
                                        })
                                     << 0x51;
        newRow(kind, "supply voltage") << int(V::VdbCountrySupplyVoltage) << 115
                                       << Probe([](Configuration *, Machine *m) { return m->supplyVoltage(); }) << 115;
    }
}

void TestLocalVirtualDatabaseShared::stores()
{
    QFETCH(Factory, factory);
    QFETCH(int, parameter);
    QFETCH(int, value);
    QFETCH(Probe, probe);
    SharedTableFixture fixture(factory);
    LogCatcher log;
    fixture.database()->storeLocalValue(V::VDB_Parameter(parameter), value);
    // QTEST compares with the named column of the current row, which is why "expected" isn't
    // fetched above.
    QTEST(probe(fixture.group->configuration(), fixture.machine()), "expected");
    QVERIFY(log.contains(QStringLiteral("store parameter= %1 \"%2\" value = %3")
                             .arg(parameter)
                             .arg(CanZt::vdbToString(parameter))
                             .arg(value),
        LogLevel::Debug));
    QVERIFY(!log.contains(QStringLiteral("unknown"), LogLevel::Error));
}

void TestLocalVirtualDatabaseShared::reads_data()
{
    QTest::addColumn<Factory>("factory");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("withoutValue");

    // The rows answering 0 must not log that a value is lacking; those answering 1 must.
    for (Kind const &kind : kinds) {
        newRow(kind, "grinder blade") << int(V::VdbGrinderCloseBlade) << 0 << false;
        newRow(kind, "end of dispensing time") << int(V::VdbTimeEndErogation) << 0 << false;
        newRow(kind, "trace mask") << int(V::VdbActuatorBoardTraceMask) << 1 << true;
        newRow(kind, "milk low PWM") << int(V::VdbMilkLowPWM) << 1 << true;
    }
}

void TestLocalVirtualDatabaseShared::reads()
{
    QFETCH(Factory, factory);
    QFETCH(int, parameter);
    QFETCH(bool, withoutValue);
    SharedTableFixture fixture(factory);
    LogCatcher log;
    QTEST(fixture.database()->readLocalValue(V::VDB_Parameter(parameter)), "answer");
    QString const name = QStringLiteral("\"%1\"").arg(CanZt::vdbToString(parameter));
    QVERIFY(log.contains(QStringLiteral("set parameter= %1 %2").arg(parameter).arg(name), LogLevel::Debug));
    // Comparing with the column checks both directions: the line has to be there for the trace
    // mask and absent for the grinder blade.
    QCOMPARE(
        log.contains(
            QStringLiteral("AB requested parameter %1 %2 supported, but no value returned").arg(parameter).arg(name),
            LogLevel::Debug),
        withoutValue);
    QVERIFY(!log.contains(QStringLiteral("unknown"), LogLevel::Error));
}

QTEST_GUILESS_MAIN(TestLocalVirtualDatabaseShared)
#include "tst_localvirtualdatabaseshared.moc"
