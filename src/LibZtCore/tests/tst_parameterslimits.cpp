/*
 * Checks the minimum and maximum maps that the limits object gives for two boiler temperatures and
 * two boost times. A temperature row builds an environment for its model, then sets subtype and
 * circuit, and finally reads the maps, so the limits have to reflect the machine as it stands at
 * that moment.
 */
#include "TestCoreEnvironment.h"

#include "HardwareSettings.h"
#include "machine/Machine.h"
#include "parameters/ParametersLimits.h"

#include <QTest>
#include <QVariantMap>

using Limits = Parameters::ParametersLimits;

// The technician's limits of the boiler parameters: the temperatures by model, subtype and hydraulic circuit,
// the two fixed boost ranges.
class TestParametersLimits : public QObject
{
    Q_OBJECT

private slots:
    void temperaturesByModel_data();
    void temperaturesByModel();
    void fixedRangesAndProperties();
};

void TestParametersLimits::temperaturesByModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<int>("circuit");
    QTest::addColumn<int>("espressoMax");
    QTest::addColumn<int>("instantMax");
    using H = HardwareEnvironment;
    using S = HardwareSettings;
    QTest::newRow("NewFenzo") << int(H::NewFenzo) << int(S::SubtypeNewFenzoStd) << int(Machine::NewFenzoSTD) << 1050
                              << 1050;
    QTest::newRow("NewFenzo Tossani") << int(H::NewFenzo) << int(S::SubtypeNewFenzoTossani)
                                      << int(Machine::NewFenzoTossani) << 990 << 1050;
    // The subtype is the same as in the row above, yet espresso goes up to 1050 here and not to
    // 990: that subtype does not lower the maximum on this model.
    QTest::newRow("VeltaMiravel") << int(H::VeltaMiravel) << int(S::SubtypeNewFenzoTossani)
                                  << int(Machine::VeltaMiravelSTD) << 1050 << 950;
    QTest::newRow("Tamber, espresso and instant boilers")
        << int(H::Tamber) << int(S::SubtypeNewFenzoStd) << int(Machine::ES200cc) << 1050 << 950;
    // Differs from the row above in the circuit alone, which moves the instant maximum from 950 to
    // 1050.
    QTest::newRow("Tamber, other circuit")
        << int(H::Tamber) << int(S::SubtypeNewFenzoStd) << int(Machine::NewFenzoSTD) << 1050 << 1050;
}

void TestParametersLimits::temperaturesByModel()
{
    QFETCH(int, model);
    QFETCH(int, subtype);
    QFETCH(int, circuit);
    QFETCH(int, espressoMax);
    QFETCH(int, instantMax);
    CoreEnvironmentOptions options;
    options.model = HardwareEnvironment::MachineModel(model);
    // Added to the default modules and not put in their place; the circuit can be set only on an
    // existing machine.
    options.coreModules |= CoreEnvironment::MachineModule;
    CoreEnvironmentFixture core(options);
    core.environment()->setModelSubtype(HardwareSettings::MachineModelSubtype(subtype));
    QVERIFY(core.environment()->machine());
    core.environment()->machine()->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
    Limits const *limits = Limits::instance();
    // The parentheses around the map are needed: the preprocessor would otherwise split the
    // macro's arguments at the commas inside the braces.
    QCOMPARE(limits->espressoTemp_dC(), (QVariantMap { { "min", 700 }, { "max", espressoMax } }));
    QCOMPARE(limits->instantTemp_dC(), (QVariantMap { { "min", 700 }, { "max", instantMax } }));
}

// What QML reads: the same maps under the property names, the boosts fixed.
void TestParametersLimits::fixedRangesAndProperties()
{
    CoreEnvironmentFixture core;
    Limits *limits = Limits::instance();
    QCOMPARE(Limits::instance(), limits);
    QCOMPARE(limits->property("boostTimeFirstCoffee").toMap(), (QVariantMap { { "min", 0 }, { "max", 900 } }));
    QCOMPARE(limits->property("boostTimeThresholdEspresso").toMap(), (QVariantMap { { "min", 3 }, { "max", 90 } }));
    // No model is chosen in this test, so the property is compared with the getter and not with
    // fixed numbers.
    QCOMPARE(limits->property("espressoTemp").toMap(), limits->espressoTemp_dC());
    QCOMPARE(limits->property("instantTemp").toMap(), limits->instantTemp_dC());
}

QTEST_GUILESS_MAIN(TestParametersLimits)
#include "tst_parameterslimits.moc"
