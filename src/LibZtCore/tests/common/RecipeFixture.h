#pragma once

#include "TestCoreEnvironment.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "database/ConfigurationGroupDatabase.h"
#include "machine/abstractfailuremanagerandconverter/BaseFailureManagerAndConverter.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include <QMap>
#include <QTemporaryDir>

#include <memory>

class Machine;

// A failure converter that maps the outputs a test chooses.
class TestFailureConverter : public BaseFailureManagerAndConverter
{
public:
    void onEventConfigurationChanged() override { }
    FailureCommonList::FailureID convertIOfailure(InputsOutputs::InputsOutputsUUID output) const override;
    FailureCommonList::FailureID convertEmptyfailure(InputsOutputs::InputsOutputsUUID output) const override;
    FailureCommonList::FailureID convertWarningEmptyfailure(InputsOutputs::InputsOutputsUUID output) const override;

    QMap<int, FailureCommonList::FailureID> ioFailures;
    QMap<int, FailureCommonList::FailureID> emptyFailures;
    QMap<int, FailureCommonList::FailureID> warningFailures;
    // The outputs whose motor-error counter was reset, in turn.
    QList<int> motorCountersReset;
    void resetMotorErrorCounter(InputsOutputs::InputsOutputsUUID output) override { motorCountersReset.append(output); }
    using BaseFailureManagerAndConverter::resetMotorErrorCounter;
};

// A core environment for the recipe model: the chosen core modules (the configuration manager always), a
// configuration given to the manager (not yet marked loaded), which stores its settings in a group file of
// its own (a copy of the ConfigurationGroupFixture file with a configuration 1 that has no rows), and, with the machine
// module, the machine's failure converter replaced by a TestFailureConverter whose failures the machine's table holds.
class RecipeFixture
{
public:
    explicit RecipeFixture(int coreModules = CoreEnvironment::MachineModule,
        CoreEnvironmentOptions options = CoreEnvironmentOptions(), std::unique_ptr<TestCoreSettings> settings = {});
    ~RecipeFixture();

    TestCoreEnvironment *environment() const { return m_fixture->environment(); }
    CoreEnvironmentFixture *fixture() const { return m_fixture.get(); }
    // Null without the machine module.
    Machine *machine() const;
    // Null without the machine module.
    TestFailureConverter *converter() const { return m_converter; }
    Configuration *configuration() const { return m_configuration.get(); }

    // Maps the output's fault, empty and warning-empty failures and enters them in the machine's table.
    void mapOutput(InputsOutputs::InputsOutputsUUID output, FailureCommonList::FailureID io,
        FailureCommonList::FailureID empty = FailureCommonList::FailureMaxUUID,
        FailureCommonList::FailureID warning = FailureCommonList::FailureMaxUUID);

private:
    std::unique_ptr<CoreEnvironmentFixture> m_fixture;
    QTemporaryDir m_groupFolder;
    ConfigurationGroup m_group;
    std::unique_ptr<Configuration> m_configuration;
    TestFailureConverter *m_converter = nullptr;
};

// A pump for step tests, on soluble output 1 with mixer 1.
std::unique_ptr<Pump> makeTestPump(InputsOutputs::LogicalPumpId id, int boiler = InputsOutputs::InstantBoiler,
    Pump::Nozzle nozzle = Pump::Orange, int calibrationMin = 0, Pump::WaterCycle cycle = Pump::Invalid);
// A canister for step tests, calibrated from calibrationMin to 200.
std::unique_ptr<Canister> makeTestCanister(Canister::LogicalCanisterId id, InputsOutputs::InputsOutputsUUID output,
    int calibrationMin = 100, Canister::CanisterGroupId group = Canister::NoGroup);
