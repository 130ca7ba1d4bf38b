#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class ConfigurationGroupFixture;

// The machine-content pages' factory group (RootWindowOptions::group), over the product-editor pages' group
// (EditorPagesGroup, applied first): the physical machine of both configurations rebuilt with real pumps and
// canisters, as canisters() and pumps() list them, and real canister products with nutritional values:
// - the espresso grinders on outputs 59 and 60, the customer firm's capsule canister (EspressoTSICanister) on 61;
// - powder canisters on the mixers (milk with a cold pump, the 220 V chocolate, instant coffee with a cold pump),
//   the door canister (soup) on output 56 on the third mixer, a tea-brewer canister, the dry sugar on output 63 and
//   one or two syrups, both of these on the fake pump (logical id 0, no output);
// - the hot-water pump on valve "D" (IOValveBoilerWater) of the NewFenzo valves, the other three on the mixers;
// - every pump with its nozzle type; the cold unit's still and sparkling pumps;
// - the two cup types named "Small cup" (100) and "Large cup" (200), the dual cup on;
// - the snacks' planogram ids 101, 102 and 103 in catalogue order.
// Every canister product (one per canister kind above, named as canisterProductName gives) holds one value for
// each entry of the nutritional catalogue, 10 times the entry's id plus the product's kind.
namespace MachineContentGroup {

// What the group's machine holds; the defaults give every box of the pages something to show.
struct Options
{
    // PhysicalMachine::SyrupMode: 0 no syrup hardware (no syrup canister), 1 the vanilla syrup, 2 both syrups.
    int syrup = 2;
    // The grinders are volumetric doser grinders ("has_volumetric_counter").
    bool volumetricGrinders = false;
    // The machine's instant boiler flag (the pumps stay on the espresso boiler).
    bool instantBoiler = false;
    // The cold unit with its still and sparkling pumps and the cold pumps of the milk and instant-coffee canisters.
    bool coldUnit = true;
    // The hot-water pump on valve "D".
    bool hotWaterPump = true;
    // The soup canister on output 56, the door canister of an espresso machine.
    bool doorCanister = true;
    // The customer firm's capsule canister and its pump (TossaniEspressoPump on IOValveBoilerTossani).
    bool customerCanister = true;
    bool dualCup = true;
};

struct CanisterRow
{
    int logicalId; // Canister::LogicalCanisterId
    char const *name;
    int output; // InputsOutputs::InputsOutputsUUID
    int pump; // InputsOutputs::LogicalPumpId of its main pump
    int coldPump; // of its cold pump, 0 for none
    int group; // the stored canister group: 0 espresso, 1 powder, 2 dry sugar, 3 syrup, 4 tea brewer
    int motor; // Canister::CanisterMotorType
    char const *color;
    bool brand; // holds a brand image
    bool image; // holds a canister image
    int calibrationMin;
    int calibrationMax;
    int weightWhenFull;
};

struct PumpRow
{
    int logicalId; // InputsOutputs::LogicalPumpId
    char const *name;
    int output;
    int mixerOutput;
    int cycle; // Pump::WaterCycle
    int nozzle; // Pump::Nozzle
};

// The canisters and pumps the options give, in the order they are written.
QList<CanisterRow> canisters(Options const &options = Options());
QList<PumpRow> pumps(Options const &options = Options());
// The name of the canister product that fills a canister of that kind.
QString canisterProductName(int logicalId);
QStringList cupTypeNames();
QList<int> planogramIds();

// EditorPagesGroup::apply, then the statements above.
void apply(ConfigurationGroupFixture &group, Options const &options = Options());

} // namespace MachineContentGroup
