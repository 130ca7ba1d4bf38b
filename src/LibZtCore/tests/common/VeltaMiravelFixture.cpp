/*
 * Builds the core environment for one model of the family and gives its settings a table that
 * numbers the outputs for the actuator board. The settings must be complete before the environment
 * is built, so they are made in the constructor's initialiser list, and the subtype is set
 * afterwards. Pumps and canisters are then added to the configuration's physical machine by the
 * test, through the two add methods.
 */
#include "VeltaMiravelFixture.h"

#include "PhysicalMachineBuilder.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "machine/Machine.h"

#include "ActuatorBoardSettings.h"

namespace {

// Without managerProtocol the factory is left as TestCoreSettings sets it, and managed() then
// finds no protocol of the test class.
std::unique_ptr<TestCoreSettings> settingsWithBoard(bool managerProtocol)
{
    auto settings = std::make_unique<TestCoreSettings>();
    VeltaMiravelFixture::addBoardTable(*settings);
    if (managerProtocol)
        settings->erogationProtocolFactory = []() { return new TestVeltaMiravelProtocol; };
    return settings;
}

CoreEnvironmentOptions optionsFor(HardwareEnvironment::MachineModel model)
{
    CoreEnvironmentOptions options;
    options.model = model;
    return options;
}

} // namespace

VeltaMiravelFixture::VeltaMiravelFixture(
    HardwareEnvironment::MachineModel model, HardwareSettings::MachineModelSubtype subtype, bool managerProtocol)
    : m_recipes(CoreEnvironment::MachineModule, optionsFor(model), settingsWithBoard(managerProtocol))
{
    m_recipes.environment()->setModelSubtype(subtype);
}

VeltaMiravelFixture::~VeltaMiravelFixture() = default;

void VeltaMiravelFixture::addBoardTable(TestCoreSettings &settings)
{
    settings.m_hasActuatorBoardVeltaMiravelSirko = true;
    auto *board = new ActuatorBoardSettings();
    // The offset must stay the same as in board(): output 51 becomes 11 and output 99, the last
    // one, becomes 59.
    for (int output = InputsOutputs::IOSoluble1Output; output <= 99; ++output)
        board->addIO(InputsOutputs::InputsOutputsUUID(output), output - 40);
    // One table object is registered for the five subtypes, so they share the same numbering.
    for (auto subtype : { HardwareSettings::SubtypeNewFenzoStd, HardwareSettings::SubtypeVeltaMiravelStd,
             HardwareSettings::SubtypeVeltaMiravelTossani, HardwareSettings::SubtypeTamberTossani,
             HardwareSettings::SubtypeNewFenzoTossani })
        settings.addActuatorBoardSettings(subtype, board);
}

TestVeltaMiravelProtocol *VeltaMiravelFixture::managed() const
{
    // The cast gives null when the manager's protocol is of another class.
    return qobject_cast<TestVeltaMiravelProtocol *>(machine()->erogationProtocol());
}

PhysicalMachine *VeltaMiravelFixture::physical() const { return configuration()->physicalMachine(); }

Pump *VeltaMiravelFixture::addPump(InputsOutputs::LogicalPumpId id, InputsOutputs::InputsOutputsUUID output,
    Pump::WaterCycle cycle, InputsOutputs::InputsOutputsUUID mixer, int boiler, int calibrationMin, int calibrationMax)
{
    Pump *pump = physicalmachinebuilder::addPump(physical(), id, output, cycle, mixer);
    // A null from the builder is passed on to the caller, who has to check it before use.
    if (pump) {
        pump->setBoiler(boiler);
        pump->setCalibrationMin(calibrationMin);
        pump->setCalibrationMax(calibrationMax);
        pump->setName(QStringLiteral("Pump %1").arg(int(id)));
    }
    return pump;
}

Canister *VeltaMiravelFixture::addCanister(InputsOutputs::InputsOutputsUUID output, InputsOutputs::LogicalPumpId pump,
    Canister::LogicalCanisterId id, int dbId, int calibrationMin, int calibrationMax, Canister::CanisterGroupId group)
{
    Canister *canister = physicalmachinebuilder::addCanister(physical(), output, pump, id, group);
    if (canister) {
        canister->setDbId(dbId);
        canister->setCalibrationMin(calibrationMin);
        canister->setCalibrationMax(calibrationMax);
        canister->setCalibrationSpeedMin(150);
        canister->setCalibrationSpeedMax(600);
        canister->setmotorType(Canister::MotorTypePwm);
        // The name carries the database id, not the logical canister id: dbId 7 gives "Canister
        // 7".
        canister->setName(QStringLiteral("Canister %1").arg(dbId));
    }
    return canister;
}
