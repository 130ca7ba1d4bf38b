#include "TestErogationProtocol.h"

#include "configuration/Configuration.h"
#include "configuration/PhysicalMachine.h"
#include "coreenvironment/CoreEnvironment.h"

#include "canbus/CanZt.h"

TestErogationProtocol::TestErogationProtocol(QObject *parent)
    : BasicErogationProtocol(parent)
{
}

TestErogationProtocol::~TestErogationProtocol() = default;

CanMessage *TestErogationProtocol::toBoard(Message const &message)
{
    auto *canMessage = new CanMessage(CanZt::Address::actuatorBoard(), message.command);
    for (int word : message.words)
        canMessage->appendDataUnsignedShort(static_cast<unsigned short>(word));
    return canMessage;
}

void TestErogationProtocol::encodePreparationStep(QList<CanMessage *> &, AbstractPreparationStep const *pStep,
    int parallelIndex, int startAfterIndex, ErogationType type)
{
    stepCalls.append({ pStep, parallelIndex, startAfterIndex, int(type) });
}

QList<CanMessage *> TestErogationProtocol::encodeSpecialRecipe(TestRecipeType type, int startWord, int value)
{
    specialRecipeCalls << int(type) << startWord << value;
    QList<CanMessage *> messages;
    for (Message const &message : qAsConst(specialRecipe))
        messages.append(toBoard(message));
    return messages;
}

bool TestErogationProtocol::decodeCanMessage(QSharedPointer<const CanMessage> pMessage)
{
    decoded.append(pMessage);
    if (pMessage->command() == 0) {
        // Received messages keep their length in bytes 0 and 1.
        setActuatorBoardVersionInt(pMessage->dataUnsignedShortAt(2));
        if (pMessage->dataSize() > 4)
            setActuatorBoardRevisionInt(pMessage->dataUnsignedShortAt(4));
        emit eventPowerOnMsgReceived();
    }
    return true;
}

bool TestErogationProtocol::decodeCanMessageColdUnit(QSharedPointer<const CanMessage> pMessage)
{
    decodedColdUnit.append(pMessage);
    return true;
}

QList<CanMessage *> TestErogationProtocol::createInitParameters()
{
    QList<CanMessage *> messages;
    for (Message const &message : qAsConst(initParameters))
        messages.append(toBoard(message));
    return messages;
}

CanMessage *TestErogationProtocol::createSetParameterMessage(VirtualDB::VDB_Parameter parameter, quint16 value) const
{
    return toBoard({ 3, { int(parameter), int(value) } });
}

CanMessage *TestErogationProtocol::createSetParameterMessage(VirtualDB::VDB_Parameter parameter) const
{
    return createSetParameterMessage(parameter, 0);
}

QList<Pump *> TestErogationProtocol::sortPumps()
{
    if (!pumpOrder.isEmpty())
        return pumpOrder;
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->physicalMachine()->pumps() : QList<Pump *>();
}

QList<CanMessage *> TestErogationProtocol::encodeRecipe(Recipe const *, ErogationType type)
{
    encodedTypes.append(int(type));
    QList<CanMessage *> messages;
    for (Message const &message : qAsConst(recipeMessages))
        messages.append(toBoard(message));
    return messages;
}

QList<CanMessage *> TestErogationProtocol::encodeRinsingCoolingOrHeatingSelection(Recipe const *pRecipe, int dose)
{
    if (preDispensingMessages.isEmpty())
        return BasicErogationProtocol::encodeRinsingCoolingOrHeatingSelection(pRecipe, dose);
    preDispensingDoses.append(dose);
    QList<CanMessage *> messages;
    for (Message const &message : qAsConst(preDispensingMessages))
        messages.append(toBoard(message));
    return messages;
}
