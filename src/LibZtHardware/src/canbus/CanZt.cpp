#include "canbus/CanZt.h"

#include "canbus/CanHardwareEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"
#include "VirtualDB.h"
#include "ZtAssert.h"

#include <QHash>
#include <QMetaEnum>

#include <cstdlib>

namespace {

// HardwareEnvironment::MachineModel
enum Model
{
    Hallvik2300 = 0,
    Mursa = 1,
    VeltaMiravel = 2,
    SirkoTouch = 3,
    SirkoCapacitiveKeys = 4,
    Tamber = 5,
    NewFenzo = 6
};

constexpr int CoffeeToGoAddress = 1054;
constexpr int DaddAddress = 1825;

[[noreturn]] void releaseAssert(char const *message, char const *file, int line)
{
    printReleaseAssertMsg("false", message, file, line);
    std::exit(1);
}

// The model and subtype of the hardware environment; reports its absence.
bool environmentMachine(int &model, int &subtype)
{
    if (CanZt::HardwareEnvironmentAccess::machineModelAndSubtype(model, subtype))
        return true;
    printAssertMsg("gHardwareEnv", "Hardware environment is null", __FILE__, __LINE__);
    return false;
}

struct Name
{
    int code;
    char const *text;
};

Name const s_addressNames[] = { { 1035, "ActuatorBoardSirko_Old" }, { 1038, "ActuatorBoardVeltaMiravel_Old" },
    { 1049, "ActuatorBoard2300" }, { 1050, "ActuatorBoardMursa" }, { 1051, "ActuatorBoardVeltaMiravel_Touch" },
    { 1053, "ActuatorBoardSirkoPrime" }, { 1054, "CoffeeToGo" }, { 1072, "ActuatorBoardTamber" },
    { 1074, "ActuatorBoardTamberTossani" }, { 1075, "ActuatorBoardNewFenzoTouch" },
    { 1076, "ActuatorBoardNewFenzoTouchTossani" }, { 1173, "CpuBoardSirko_Old" }, { 1177, "CpuBoardVeltaMiravel_Old" },
    { 1192, "CpuBoard2300" }, { 1197, "CpuBoardMursa" }, { 1198, "CpuBoardVeltaMiravelTouch" },
    { 1199, "CpuBoardSirkoPrime" }, { 1201, "CpuBoardTamber" }, { 1208, "CpuBoardNewFenzo" }, { 1825, "DADD" } };

Name const s_commandNames[] = { { 0, "PowerOn" }, { 1, "Ack" }, { 2, "Nack" }, { 3, "SetParameter" },
    { 4, "GetParameter" }, { 5, "SetMachineSettings" }, { 6, "SetRecipeDescription" }, { 7, "SetRecipePowder" },
    { 8, "SetCycle" }, { 9, "SetRecipeWater" }, { 10, "StartRecipeDispensing" }, { 11, "EndRecipeDispensing" },
    { 12, "FrameTimeOut" }, { 13, "ErrorFrame" }, { 14, "SetDigitalOutput" }, { 15, "WrongVersion" },
    { 16, "RequestInput" }, { 17, "SendInput" }, { 18, "StopRecipeDispensing" }, { 19, "NewCanIdMsg" },
    { 20, "MultiMachinePaymentCmd" }, { 21, "VendRequest" }, { 22, "VendDenied" }, { 23, "VendApproved" },
    { 24, "VendSuccess" }, { 25, "VendFailure" }, { 26, "VendSuspens" }, { 27, "VendNotSuspend" },
    { 28, "CheckSelection" }, { 29, "SelectionState" }, { 30, "PriceHolding" }, { 31, "StringsRequest" },
    { 32, "StringsSend" }, { 33, "SelectionRequest" }, { 34, "SendSelection" }, { 35, "SetLayout" },
    { 36, "ResetBoard" }, { 37, "StringSend" }, { 38, "ButtonSend" }, { 39, "ConfigurationSlave" },
    { 40, "StringsOnCan" }, { 41, "CallProcedure" }, { 42, "VirtualSelect" }, { 43, "RVirtualPrice" },
    { 44, "MultiMachineComb2" }, { 45, "SlavePayType" }, { 46, "UpdateCredit" }, { 47, "OkPrice" },
    { 48, "CommParameters" }, { 49, "IdGsm" }, { 50, "Evadts" }, { 51, "SetPriceList" }, { 52, "MultiMachineComb" },
    { 53, "StringsSend2" }, { 54, "StringsRequest2" }, { 55, "Gsm480Board" }, { 56, "GetSwRevRequest" },
    { 57, "GetSwRevAnswer" }, { 58, "SetRecipePowderExtra" }, { 59, "SetRecipeWaterExtra" }, { 60, "Test" },
    { 61, "BranchPipe" }, { 62, "TeaBrewer" }, { 63, "Rotor" }, { 64, "Traslator" }, { 65, "AskForCup" },
    { 66, "Command2300" }, { 90, "BatteryCommand" }, { 93, "CoffeeToGoPowerOnMachine" }, { 128, "ChillerConfig" },
    { 129, "ChillerSetOutputs" }, { 130, "ChillerStatusReq" }, { 131, "ChillerStatus" }, { 132, "ChillerEvent" },
    { 133, "ChillerResetCanId" }, { 134, "ChillerNewId" }, { 135, "ChillerPowerOn" }, { 349, "RezOriVovovo" } };

// Parameter numbers that have a name; every other number is "failure".
struct Range
{
    int first;
    int last;
};

Range const s_namedParameters[] = { { 0, 64 }, { 66, 217 }, { 220, 220 }, { 257, 296 }, { 347, 347 }, { 375, 386 },
    { 391, 408 }, { 414, 414 }, { 420, 426 }, { 437, 437 }, { 454, 455 } };

Name const s_parameterNames[]
    = { { 14, "VdbTeaBrewerPWMvalueOpen" }, { 15, "VdbTeaBrewerPWMvalueClose" }, { 103, "VDBFanDuration" },
          { 106, "VDB_ePal3:           " }, { 116, "VDB_eC4:" }, { 117, "VDB_eC5:" }, { 119, "VDB_eC7:" } };

template <size_t N> QHash<int, QString> table(Name const (&names)[N])
{
    QHash<int, QString> result;
    result.reserve(int(N));
    for (Name const &name : names)
        result.insert(name.code, QString::fromLatin1(name.text));
    return result;
}

QHash<int, QString> buildParameterTable()
{
    QHash<int, QString> result = table(s_parameterNames);
    QMetaEnum const parameters = QMetaEnum::fromType<VirtualDB::VDB_Parameter>();
    for (Range const &range : s_namedParameters) {
        for (int number = range.first; number <= range.last; ++number) {
            if (result.contains(number))
                continue;
            char const *key = parameters.valueToKey(number);
            if (key)
                result.insert(number, QString::fromLatin1(key));
        }
    }
    return result;
}

} // namespace

namespace CanZt {
namespace Address {

int actuatorBoard()
{
    int model = -1;
    int subtype = -1;
    if (!environmentMachine(model, subtype))
        return 0;
    return actuatorBoard(model, subtype);
}

int actuatorBoard(int machineModel, int modelSubtype)
{
    switch (machineModel) {
    case Hallvik2300:
        return 1049;
    case Mursa:
        return 1050;
    case VeltaMiravel:
        return actuatorBoardVeltaMiravel(modelSubtype);
    case SirkoTouch:
    case SirkoCapacitiveKeys:
        return 1053;
    case Tamber:
        return actuatorBoardTamber(modelSubtype);
    case NewFenzo:
        return actuatorBoardNewFenzo(modelSubtype);
    default:
        releaseAssert("Machine model actuator board address is not handled", __FILE__, __LINE__);
    }
}

int actuatorBoardVeltaMiravel()
{
    int model = -1;
    int subtype = -1;
    if (!environmentMachine(model, subtype))
        return 0;
    return actuatorBoardVeltaMiravel(subtype);
}

int actuatorBoardVeltaMiravel(int modelSubtype)
{
    switch (modelSubtype) {
    case 3:
    case 7:
    case 8:
    case 14:
        return 1052;
    case 6:
        return 1073;
    default:
        return 1051;
    }
}

int actuatorBoardTamber()
{
    int model = -1;
    int subtype = -1;
    if (!environmentMachine(model, subtype))
        return 0;
    return actuatorBoardTamber(subtype);
}

int actuatorBoardTamber(int modelSubtype) { return modelSubtype == 10 ? 1074 : 1072; }

int actuatorBoardNewFenzo()
{
    int model = -1;
    int subtype = -1;
    if (!environmentMachine(model, subtype))
        return 0;
    return actuatorBoardNewFenzo(subtype);
}

int actuatorBoardNewFenzo(int modelSubtype) { return modelSubtype == 12 ? 1076 : 1075; }

int cpuBoard()
{
    int model = -1;
    int subtype = -1;
    if (!environmentMachine(model, subtype))
        return 0;
    return cpuBoard(model);
}

int cpuBoard(int machineModel)
{
    switch (machineModel) {
    case Hallvik2300:
        return 1192;
    case Mursa:
        return 1197;
    case VeltaMiravel:
        return 1198;
    case SirkoTouch:
    case SirkoCapacitiveKeys:
        return 1199;
    case Tamber:
        return 1201;
    case NewFenzo:
        return 1208;
    default:
        releaseAssert("Machine model cpu board address is not handled", __FILE__, __LINE__);
    }
}

int coffeeToGoBoard() { return CoffeeToGoAddress; }

int daddBoard() { return DaddAddress; }

bool isCoffeeToGo(int address) { return address == CoffeeToGoAddress; }

bool isDadd(int address) { return address == DaddAddress; }

bool isReceivedAddressFiltered(int address) { return address == FilteredAddress; }

QString toString(int address)
{
    static QHash<int, QString> const names = table(s_addressNames);
    return names.value(address, QString::number(address));
}

} // namespace Address

namespace ABAcceptedVersion {

int actuatorBoardAcceptedVersion()
{
    int model = -1;
    int subtype = -1;
    if (!environmentMachine(model, subtype))
        return 0;
    return actuatorBoardAcceptedVersion(model, subtype);
}

int actuatorBoardAcceptedVersion(int machineModel, int modelSubtype)
{
    switch (machineModel) {
    case VeltaMiravel:
        switch (modelSubtype) {
        case 2:
            return 13;
        case 3:
        case 7:
        case 8:
            return 15;
        case 6:
            return 5;
        case 14:
            return 1;
        default:
            return 0;
        }
    case Tamber:
        switch (modelSubtype) {
        case 5:
        case 9:
            return 10;
        case 10:
            return 11;
        default:
            return 0;
        }
    case NewFenzo:
        switch (modelSubtype) {
        case 11:
        case 12:
        case 13:
        case 15:
            return 21;
        default:
            return 0;
        }
    default:
        releaseAssert("Machine model actuator board version accepted is not handled", __FILE__, __LINE__);
    }
}

} // namespace ABAcceptedVersion

QString commandCanToString(int command)
{
    static QHash<int, QString> const names = table(s_commandNames);
    auto const it = names.constFind(command);
    if (it != names.constEnd())
        return it.value();
    return QStringLiteral("Unknown command %1 (0x%2)").arg(command).arg(command, 0, 16);
}

QString vdbToString(int parameter)
{
    static QHash<int, QString> const names = buildParameterTable();
    return names.value(parameter, QStringLiteral("failure"));
}

} // namespace CanZt
