#include "TestVeltaMiravelProtocol.h"

#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"

#include <algorithm>

TestVeltaMiravelProtocol::TestVeltaMiravelProtocol(QObject *parent)
    : ErogationProtocolSirkoTouchVeltaMiravel(parent)
{
}

TestVeltaMiravelProtocol::~TestVeltaMiravelProtocol() = default;

int TestVeltaMiravelProtocol::createMachineConfiguration(bool instantBoost, bool brewerInit)
{
    machineConfigurationCalls.append({ instantBoost, brewerInit });
    return MachineConfigurationWord | (instantBoost ? BoostFlag : 0) | (brewerInit ? BrewerInitFlag : 0);
}

void TestVeltaMiravelProtocol::sortCanisters(QList<Canister *> &canisters)
{
    std::stable_sort(canisters.begin(), canisters.end(),
        [](Canister const *a, Canister const *b) { return a->physicalOutput() < b->physicalOutput(); });
}

void TestVeltaMiravelProtocol::sortPumps(QList<Pump *> &pumps)
{
    std::stable_sort(pumps.begin(), pumps.end(),
        [](Pump const *a, Pump const *b) { return a->mixerPhysicalOutput() < b->mixerPhysicalOutput(); });
}

CanMessage *TestVeltaMiravelProtocol::sendPowerOnMessage()
{
    auto *message = new CanMessage(CanZt::Address::actuatorBoard(), 0);
    message->appendDataUnsignedShort(PowerOnWord);
    return message;
}

QList<CanMessage *> TestVeltaMiravelProtocol::createInitCupDispenserParameters()
{
    return { createSetParameterMessage(VirtualDB::VdbCupSettlingTime),
        createSetParameterMessage(VirtualDB::VDB_ePausaPostSgancio) };
}

QList<CanMessage *> TestVeltaMiravelProtocol::createInitCupSensorParameters()
{
    return { createSetParameterMessage(VirtualDB::VdbEnableCupSensor) };
}
