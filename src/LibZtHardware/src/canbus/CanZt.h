#pragma once

#include "zthardware_export.h"

#include <QString>

// The fixed vocabulary of the machine's CAN protocol: board addresses by machine model, the accepted
// actuator-board version, and the names of commands, addresses and parameters that logs and the trace
// print. The forms without arguments read the machine model and subtype from the hardware environment;
// the forms with arguments take them explicitly (HardwareEnvironment::MachineModel values and
// HardwareSettings::MachineModelSubtype values).
namespace CanZt {

constexpr int BroadcastAddress = 769;
constexpr int FilteredAddress = 1797;

// Grinder number of the grinder calibration and movement commands.
enum Grinder
{
    GrinderLeft = 0,
    GrinderRight = 1
};

namespace Address {

ZTHARDWARE_EXPORT int actuatorBoard();
ZTHARDWARE_EXPORT int actuatorBoard(int machineModel, int modelSubtype);
ZTHARDWARE_EXPORT int actuatorBoardVeltaMiravel();
ZTHARDWARE_EXPORT int actuatorBoardVeltaMiravel(int modelSubtype);
ZTHARDWARE_EXPORT int actuatorBoardTamber();
ZTHARDWARE_EXPORT int actuatorBoardTamber(int modelSubtype);
ZTHARDWARE_EXPORT int actuatorBoardNewFenzo();
ZTHARDWARE_EXPORT int actuatorBoardNewFenzo(int modelSubtype);
// The address of this system itself on the bus.
ZTHARDWARE_EXPORT int cpuBoard();
ZTHARDWARE_EXPORT int cpuBoard(int machineModel);
ZTHARDWARE_EXPORT int coffeeToGoBoard();
ZTHARDWARE_EXPORT int daddBoard();
ZTHARDWARE_EXPORT bool isCoffeeToGo(int address);
ZTHARDWARE_EXPORT bool isDadd(int address);
ZTHARDWARE_EXPORT bool isReceivedAddressFiltered(int address);
// The board's name, or the address in decimal.
ZTHARDWARE_EXPORT QString toString(int address);

} // namespace Address

namespace ABAcceptedVersion {

ZTHARDWARE_EXPORT int actuatorBoardAcceptedVersion();
ZTHARDWARE_EXPORT int actuatorBoardAcceptedVersion(int machineModel, int modelSubtype);

} // namespace ABAcceptedVersion

ZTHARDWARE_EXPORT QString commandCanToString(int command);
// The name of a virtual-database parameter, or "failure".
ZTHARDWARE_EXPORT QString vdbToString(int parameter);

} // namespace CanZt
