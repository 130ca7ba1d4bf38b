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

// The CAN command under which every message between a master machine and its slave machines travels.
constexpr int BatteryCommand = 90;

// The sub-command in the first data word of a BatteryCommand message.
enum CommandBatterySub : int
{
    NO_BANK_COMMAND = -1,
    COMANDI_BATTERIA_PAGAMENTI = 0,
    BANK_CREDIT = 0,
    BANK_VEND_REQUEST = 1,
    BANK_VEND_DENIED = 2,
    BANK_VEND_APPROVED = 3,
    BANK_VEND_SUCCESS = 4,
    BANK_VEND_FAILURE = 5,
    BANK_VEND_SUSPEND = 6,
    BANK_VEND_NOT_SUSPEND = 7,
    BANK_CHECK_SELECTION = 8,
    BANK_SELECTION_STATE = 9,
    BANK_PREZZO_PRICE_HOLDING = 10,
    BANK_INVIO_STRINGA = 11,
    BANK_INVIO_TASTO = 12,
    BANK_CONFIGURATION_SLAVE = 13,
    BANK_AB_STRINGS_ON_CAN = 14,
    BANK_CALL_PROCEDURE = 15,
    BANK_VIRTUAL_SELECT = 16,
    BANK_R_VIRTUAL_PRICE = 17,
    BANK_VEND_COMB2 = 18,
    BANK_SLAVE_PAY_TYPE = 19,
    BANK_UPDATE_CREDIT = 20,
    BANK_OK_PRICE = 21,
    BANK_COMM_PARAMETER = 22,
    BANK_EVADTS_COMMAND = 23,
    BANK_COMMAND_SET_PRICE_LIST = 24,
    BANK_COMMAND_COMBINATA = 25,
    BANK_GET_MACHINES_ON_CAN = 26,
    BANK_GET_MACHINES_ON_CAN_REQ = 27,
    BANK_SLAVE_STARTUP = 28,
    BANK_COMB3 = 29,
    BANK_VEND_REQUEST_2 = 30,
    BANK_WRITE_GRAF_REMOTE = 31,
    BANK_WRITE_PRG_GRAF_REMOTE = 32,
    BANK_SLAVE_SW_REV_REQ = 33,
    BANK_SLAVE_SW_REV_RES = 34,
    BANK_COMMAND_SET_MDB = 35,
    BANK_REQ_KEYBOARD_AND_DISPLAY = 36,
    BANK_VEND_SELECTION_NAME = 37,
    BANK_OPEN_DATA_TRANSMISSION = 38,
    BANK_DATA_TRANSMISSION = 39,
    BANK_CLOSE_DATA_TRANSMISSION = 40,
    BANK_VIRTUAL_SELECT_RESULT = 41,
    BANK_SLAVE_POWER_ON = 42,
    BANK_AB_STRINGHE_TEMPERATURE = 43,
    BANK_SLAVE_PH_PRICE_LINE_TX_REQ = 44,
    BANK_MODE = 45,
    BANK_MASTER_4XX_6XX_SLAVES_TYPES_REQ = 46,
    BANK_MASTER_4XX_6XX_SLAVES_TYPES = 47,
    BANK_MASTER_PH_PRICE_MANAGEMENT_UPDATE_STATUS_REQ = 48,
    BANK_MASTER_PH_PRICE_MANAGEMENT_UPDATE_STATUS = 49,
    BANK_SLAVE_PH_FAS_MANAGEMENT_UPDATE = 50,
    BANK_SIMULATOR_REMOTE_UPKEY_STATUS_REQ = 51,
    BANK_SIMULATOR_REMOTE_UPKEY_STATUS_RES = 52,
    BANK_EROGATE_SELECTION_DIRECT = 53,
    BANK_UPLOAD_SELECTIONS_STATUS_REQUEST = 54,
    BANK_UPLOAD_SELECTIONS_STATUS = 55,
    BANK_CHECK_SELECTION_FOR_SUPERMASTER_BANK = 56,
    BANK_UPLOAD_COLD_MACHINE_STATUS_REQUEST = 57,
    BANK_UPLOAD_COLD_MACHINE_STATUS = 58,
    BANK_COLD_MECHANICAL_LAYOUT_REQUEST = 59,
    BANK_COLD_MECHANICAL_LAYOUT = 60,
    BANK_NOTIFY_DATABASE_IS_AUTO_INITIALISING = 61,
    BANK_REMOTE_TEMPERATURE_REQ = 62,
    BANK_REMOTE_TEMPERATURE = 63,
    BANK_DEFAULT_STP_STA_SLAVES_NAMES_REQ = 64,
    BANK_DEFAULT_STP_SLAVES_NAMES = 65,
    BANK_DEFAULT_STA_SLAVES_NAMES = 66,
    BANK_MINISLAVE_BOOT_CODE_AND_TYPE_MACHINE_REQ = 67,
    BANK_MINISLAVE_BOOT_CODE_AND_TYPE_MACHINE = 68,
    BANK_NOTIFY_UPDATE_DB_RESULT = 69,
    BANK_SLAVE_IMMEDIATE_CHANGE_STATUS = 70,
    BANK_FORCE_EXIT_FROM_ENERGY_SAVING = 71
};

// The lanes of CAN traffic, each with its own send queue; the two slave machine positions talk on 2 and 3.
enum Channels : int
{
    ChannelActuatorBoard = 1,
    ChannelFirstSlaveMachine = 2,
    ChannelSecondSlaveMachine = 3,
    ChannelCoffeeToGo = 4,
    ChannelDadd = 5
};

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
