#pragma once

#include "RecipeFixture.h"
#include "TestVeltaMiravelProtocol.h"

#include "HardwareSettings.h"

#include <memory>

class PhysicalMachine;

// The machine family's protocol in a core environment with the machine module and a configuration whose
// physical machine the test fills. The model settings carry an actuator-board table that maps the machine
// outputs 51 to 99 to the board numbers 11 to 59 (board()), so that the real actuatorBoardIO maps them.
class VeltaMiravelFixture
{
public:
    // With managerProtocol, the dispensing manager owns a protocol of its own (managed()), which decodes what
    // reaches the manager from the bus.
    explicit VeltaMiravelFixture(HardwareEnvironment::MachineModel model = HardwareEnvironment::NewFenzo,
        HardwareSettings::MachineModelSubtype subtype = HardwareSettings::SubtypeNewFenzoStd,
        bool managerProtocol = false);
    ~VeltaMiravelFixture();

    static int board(InputsOutputs::InputsOutputsUUID output) { return int(output) - 40; }
    // The table and the family's flag, for model settings built elsewhere (the environment's model subtype
    // must then be one of NewFenzoStd, NewFenzoTossani, VeltaMiravelStd, VeltaMiravelTossani, TamberTossani).
    static void addBoardTable(TestCoreSettings &settings);

    Machine *machine() const { return m_recipes.machine(); }
    Configuration *configuration() const { return m_recipes.configuration(); }
    PhysicalMachine *physical() const;
    RecipeFixture &recipes() { return m_recipes; }
    // The dispensing manager's protocol; null without managerProtocol.
    TestVeltaMiravelProtocol *managed() const;

    // A pump of the physical machine.
    Pump *addPump(InputsOutputs::LogicalPumpId id, InputsOutputs::InputsOutputsUUID output, Pump::WaterCycle cycle,
        InputsOutputs::InputsOutputsUUID mixer, int boiler = InputsOutputs::InstantBoiler, int calibrationMin = 100,
        int calibrationMax = 200);
    // A canister of the physical machine with its database id, fed by the pump of that id: calibrated from
    // calibrationMin to calibrationMax, speeds 150 to 600, PWM motor.
    Canister *addCanister(InputsOutputs::InputsOutputsUUID output, InputsOutputs::LogicalPumpId pump,
        Canister::LogicalCanisterId id, int dbId, int calibrationMin = 100, int calibrationMax = 200,
        Canister::CanisterGroupId group = Canister::NoGroup);

    TestVeltaMiravelProtocol protocol;

private:
    RecipeFixture m_recipes;
};
