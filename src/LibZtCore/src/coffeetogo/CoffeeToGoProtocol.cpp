/*
 * Translates between coffee-to-go requests and CAN frames built from 16-bit words. The create
 * methods lay out one frame and the encode methods wrap it in the list that the bus takes. The
 * decoders check the length, read words by index and push the values into the manager, which is
 * looked up through the core environment on each call; the vend decoders also return or only
 * return a result code. No state is kept between calls, so the order of frames is for the callers
 * to follow.
 */
#include "coffeetogo/CoffeeToGoProtocol.h"

#include "LogFormatter.h"
#include "canbus/CanMessage.h"
#include "canbus/CanZt.h"
#include "coffeetogo/CoffeeToGoManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

namespace CoffeeToGoMachine {

namespace coffeetogoprotocol {

enum Command : int
{
    CommandConfigRequest = 65,
    CommandConfigResponse = 66,
    CommandSelectionRequest = 67,
    CommandSpiralResult = 69,
    CommandSetMachine = 92,
    CommandPowerOn = 93,
    CommandLidResult = 95,
    CommandManagement = 97
};

// Management frames share command 97 and differ by this sub-command. Its place depends on the
// direction: outgoing frames append it as their first word, while commandFromMessage() reads it
// from word 1 of an incoming frame.
enum ManagementSub : int
{
    SubResetFailure = 2,
    SubBoardFailure = 3,
    SubOpenDoor = 4,
    SubDelayOpenHatch = 5,
    SubFanOn = 6,
    SubFanOff = 7
};

// Turns a word index into a byte offset, so word 5 starts at byte 10. The length is not checked
// here; callers do that first.
int word(CanMessage const &message, int index) { return message.dataUnsignedShortAt(2 * index); }

// The words go out in list order, each cut to 16 bits: 65536 is sent as 0 and -1 as 65535. The
// frame is allocated here and handed to the caller; nothing in this code deletes it.
CanMessage *withWords(int command, std::initializer_list<int> words)
{
    auto *message = new CanMessage(CanZt::Address::coffeeToGoBoard(), command);
    for (int value : words)
        message->appendDataUnsignedShort(static_cast<unsigned short>(value));
    return message;
}

} // namespace coffeetogoprotocol

using namespace coffeetogoprotocol;

CoffeeToGoProtocol::CoffeeToGoProtocol(QObject *parent)
    : QObject(parent)
{
}

// The last decimal digit becomes the part after the dot: 123 gives "12.3" and 7 gives "0.7".
QString CoffeeToGoProtocol::versionText(int value)
{
    return QString::number(value / 10) + QLatin1Char('.') + QString::number(value % 10);
}

CanMessage *CoffeeToGoProtocol::createCoffeeToGoPowerOnMessage(int word0, int word1, int word2, int word3) const
{
    return withWords(CommandPowerOn, { word0, word1, word2, word3 });
}

CanMessage *CoffeeToGoProtocol::createCoffeeToGoSetMachineMessage() const { return withWords(CommandSetMachine, {}); }

CanMessage *CoffeeToGoProtocol::createCoffeeToGoConfig(int word0, int word1) const
{
    return withWords(CommandConfigRequest, { word0, word1 });
}

CanMessage *CoffeeToGoProtocol::createCoffeeToGoSelectionRequest(SelectionType selectionType, int selection, int word2,
    int settlingTime, bool flag, int word9, int word15, AbstractCoffeeToGo::LidsNumber lidNumber,
    LidErogationMode lidMode, int fanTime) const
{
    // Position is the only thing that identifies a value, so adding or dropping one shifts all
    // that follow. The frame has 19 words: the flag is word 4, word9 and word15 land on the
    // indexes in their names, and lid number, lid mode and fan time are words 16, 17 and 18.
    return withWords(CommandSelectionRequest,
        { selectionType, selection, word2, settlingTime, flag ? 1 : 0, 0, 0, 0, 0, word9, 2, 5, 0, 0, 0, word15,
            lidNumber, lidMode, fanTime });
}

CanMessage *CoffeeToGoProtocol::createCoffeeToGoOpenDoor(int openDoorTime) const
{
    return withWords(CommandManagement, { SubOpenDoor, openDoorTime });
}

CanMessage *CoffeeToGoProtocol::createCoffeeToGoDelayOpenHatch(int delay) const
{
    return withWords(CommandManagement, { SubDelayOpenHatch, delay });
}

CanMessage *CoffeeToGoProtocol::createCoffeeToGoSwitchFanOn() const
{
    return withWords(CommandManagement, { SubFanOn });
}

CanMessage *CoffeeToGoProtocol::createCoffeeToGoSwitchFanOff() const
{
    return withWords(CommandManagement, { SubFanOff });
}

QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoPowerOn() const
{
    return { createCoffeeToGoPowerOnMessage(5, 1, 1, 128) };
}

QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoSetMachine() const
{
    return { createCoffeeToGoSetMachineMessage() };
}

QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoConfigRequest() const
{
    return { createCoffeeToGoConfig(0, 0) };
}

QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoResetFailure() const
{
    return { withWords(CommandManagement, { SubResetFailure }) };
}

QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoOpenDoor(int openDoorTime) const
{
    return { createCoffeeToGoOpenDoor(openDoorTime) };
}

QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoDelayOpenHatch(int delay) const
{
    return { createCoffeeToGoDelayOpenHatch(delay) };
}

QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoSwitchFanOn() const
{
    return { createCoffeeToGoSwitchFanOn() };
}

QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoSwitchFanOff() const
{
    return { createCoffeeToGoSwitchFanOff() };
}

// Not every argument reaches the frame. A spiral request ignores the lid number and mode and
// writes 0 and LidErogationTest; a lid request ignores the selection and writes 1.
QList<CanMessage *> CoffeeToGoProtocol::encodeCoffeeToGoRequestSelection(SelectionType selectionType,
    LidErogationMode lidMode, AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime,
    int fanTime) const
{
    // The lid number is logged ten higher than the value passed: 1 appears as 11.
    LogFormatter(LogLevel::Info).log(Log::CoffeeToGoMachine)
        << "selectionType" << int(selectionType) << "lidErogationMode" << int(lidMode) << "lidNumber"
        << int(lidNumber) + 10 << "selection" << selection << "settlingTime" << settlingTime << "fanTime" << fanTime;
    switch (selectionType) {
    case SelectionTypeSpiral:
        return { createCoffeeToGoSelectionRequest(SelectionTypeSpiral, selection, 0, settlingTime, true, 30, 0,
            static_cast<AbstractCoffeeToGo::LidsNumber>(0), LidErogationTest, fanTime) };
    case SelectionTypeLid:
        // Only a test vend honours the requested lid. In the other mode LidOne is sent whatever
        // lid was asked for, so a request for LidFour opens with LidFour in a test and with LidOne
        // otherwise.
        if (lidMode == LidErogationTest)
            return { createCoffeeToGoSelectionRequest(
                SelectionTypeLid, 1, 0, settlingTime, true, 200, 0, lidNumber, LidErogationTest, fanTime) };
        return { createCoffeeToGoSelectionRequest(SelectionTypeLid, 1, 0, settlingTime, true, 200, 0,
            AbstractCoffeeToGo::LidOne, LidErogationProduct, fanTime) };
    }
    // A selection type outside the two cases gives an empty list, which callers have to take as
    // nothing to send.
    return {};
}

// Gives -1 for a null message, another command or a short frame, a value that matches no
// sub-command. Four bytes are needed because word 1 occupies bytes 2 and 3.
int CoffeeToGoProtocol::commandFromMessage(CanMessage const *message) const
{
    if (!message || message->command() != CommandManagement)
        return -1;
    if (message->dataSize() >= 4)
        return word(*message, 1);
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << "Invalid messages's data len. Expected at least 4 bytes, got" << message->dataSize();
    return -1;
}

int CoffeeToGoProtocol::commandFromMessage(QSharedPointer<const CanMessage> message) const
{
    return commandFromMessage(message.data());
}

// Has to pass before word() is used on a frame. Longer frames are accepted and their extra bytes
// ignored.
bool CoffeeToGoProtocol::isLongEnough(CanMessage const &message, int bytes) const
{
    if (message.dataSize() >= bytes)
        return true;
    LogFormatter(LogLevel::Warning).log(Log::CoffeeToGoMachine)
        << "CoffeeToGoProtocol: frame too short, rejected:" << CanZt::commandCanToString(message.command())
        << "data length" << message.dataSize();
    return false;
}

// Null when the environment, the machine or the manager is absent, so each decoder tests the
// result before pushing values.
CoffeeToGoManager *CoffeeToGoProtocol::manager() const
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    CoffeeToGoManager *manager = machine ? machine->coffeeToGoManager() : nullptr;
    if (!manager)
        LogFormatter(LogLevel::Debug).log(Log::CoffeeToGoMachine)
            << "CoffeeToGoProtocol: no coffee-to-go manager, decoded values dropped";
    return manager;
}

void CoffeeToGoProtocol::logReceived(char const *signature, CanMessage const &message) const
{
    LogFormatter(LogLevel::Debug).log(Log::CanBus)
        << signature << " command = " << message.command() << "-" << CanZt::commandCanToString(message.command())
        << " data:" << message.dataToString();
}

// The board failure report is the one sub-command decoded. Any other, and the -1 of a frame too
// short to carry one, ends in the warning.
void CoffeeToGoProtocol::decodeManagement(char const *signature, QSharedPointer<const CanMessage> const &message) const
{
    if (commandFromMessage(message) == SubBoardFailure)
        decodeCoffeeToGoSendFailure(message);
    else
        LogFormatter(LogLevel::Warning).log(Log::CanBus)
            << signature << "Failed to decode message:" << message->dataToString();
}

// Used for frames that may carry the version and the configuration as well as failures. It returns
// true on every path, null and unknown commands included, so the result does not tell whether
// anything was decoded.
bool CoffeeToGoProtocol::decodeCoffeeToGoInitMessage(QSharedPointer<const CanMessage> message) const
{
    if (!message)
        return true;
    logReceived(Q_FUNC_INFO, *message);
    switch (message->command()) {
    case CommandPowerOn:
        decodeCoffeeToGoVersion(message);
        break;
    case CommandManagement:
        decodeManagement(Q_FUNC_INFO, message);
        break;
    case CommandConfigResponse:
        decodeCoffeeToGoConfigResponse(message);
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::CanBus)
            << Q_FUNC_INFO << " unknown CMD received! Cmd: " << message->command();
        break;
    }
    return true;
}

// Takes failure reports only: a power-on frame is logged without updating the version, and a
// configuration response falls to the default branch, so trays and lids stay as they were. As in
// the init decoder, the result is true on every path.
bool CoffeeToGoProtocol::decodeCoffeeToGoManagementMessage(QSharedPointer<const CanMessage> message) const
{
    if (!message)
        return true;
    logReceived(Q_FUNC_INFO, *message);
    switch (message->command()) {
    case CommandPowerOn:
        LogFormatter(LogLevel::Debug).log(Log::CanBus) << "Received PowerOn from real CoffeeToGo machine";
        break;
    case CommandManagement:
        decodeManagement(Q_FUNC_INFO, message);
        break;
    default:
        LogFormatter(LogLevel::Warning).log(Log::CanBus)
            << Q_FUNC_INFO << " unknown CMD received! Cmd: " << message->command();
        break;
    }
    return true;
}

bool CoffeeToGoProtocol::decodeCoffeeToGoVersion(QSharedPointer<const CanMessage> message) const
{
    if (!message || message->command() != CommandPowerOn || !isLongEnough(*message, VersionBytes))
        return true;
    if (CoffeeToGoManager *target = manager())
        target->setCoffeeToGoMainBoardVersion(versionText(word(*message, 1)));
    return true;
}

// Words 1 to 7 are the trays; each lid then has its state at 7 + lid and its version at 11 + lid.
// A lid of value 1 therefore uses words 8 and 12. A short frame is dropped whole, so the manager
// never receives a partial configuration.
bool CoffeeToGoProtocol::decodeCoffeeToGoConfigResponse(QSharedPointer<const CanMessage> message) const
{
    if (!message || !isLongEnough(*message, ConfigResponseBytes))
        return true;
    QList<int> trays;
    for (int index = 1; index <= 7; ++index)
        trays.append(word(*message, index));
    AbstractCoffeeToGo::LidStates states;
    AbstractCoffeeToGo::LidVersions versions;
    for (int lid = AbstractCoffeeToGo::LidOne; lid <= AbstractCoffeeToGo::LidFour; ++lid) {
        auto const key = static_cast<AbstractCoffeeToGo::LidsNumber>(lid);
        // Only the value 1 counts as available; every other value is stored as not present.
        states.insert(key, word(*message, 7 + lid) == 1 ? LidAvailable : LidNotPresent);
        versions.insert(key, versionText(word(*message, 11 + lid)));
    }
    if (CoffeeToGoManager *target = manager())
        target->setCoffeeToGoModule(trays, states, versions);
    return true;
}

// Word 1 holds the sub-command, so the failure bits follow in word 2. They are passed on undivided
// for the manager to interpret.
bool CoffeeToGoProtocol::decodeCoffeeToGoSendFailure(QSharedPointer<const CanMessage> message) const
{
    if (!message || !isLongEnough(*message, FailureBytes))
        return true;
    if (CoffeeToGoManager *target = manager())
        target->setCoffeeToGoError(word(*message, 2));
    return true;
}

// Returns 1 for success, 3 for result 11 and 2 for any other failure. With 11 in word 1 and 24 in
// word 3, spiral 24 is reported as faulty and 3 is returned. A null or short frame also gives 2,
// but marks no spiral because its number cannot be read.
int CoffeeToGoProtocol::decodeCoffeeToGoSelectionSpiralResult(QSharedPointer<const CanMessage> message) const
{
    if (!message || !isLongEnough(*message, SpiralResultBytes))
        return 2;
    int const result = word(*message, 1);
    if (result == 1)
        return 1;
    if (CoffeeToGoManager *target = manager())
        target->setCoffeeToGoSpiralError(word(*message, 3));
    return result == 11 ? 3 : 2;
}

// Returns 2 when word 5 is 2, after reporting the spiral in word 3 as empty, and 1 when word 5 is
// 192. Any other value gives 0, as does a null or short frame, so 0 cannot be told apart from an
// unreadable frame.
int CoffeeToGoProtocol::decodeCoffeeToGoSelectionPhotoState(QSharedPointer<const CanMessage> message) const
{
    if (!message || !isLongEnough(*message, PhotoStateBytes))
        return 0;
    int const photocell = word(*message, 5);
    if (photocell == 2) {
        if (CoffeeToGoManager *target = manager())
            target->setCoffeeToGoSpiralEmpty(word(*message, 3));
        return 2;
    }
    return photocell == 192 ? 1 : 0;
}

// Here a null or short frame gives false and so counts as a failed lid vend, unlike the decoders
// that return true for it.
bool CoffeeToGoProtocol::decodeCoffeeToGoSelectionLidResult(QSharedPointer<const CanMessage> message) const
{
    return message && isLongEnough(*message, LidResultBytes) && word(*message, 1) == 1;
}

// The state words start at 2 + lid, so a lid of value 1 is read from word 3. The word itself
// becomes the state, whereas the configuration response reduces it to available or not present.
bool CoffeeToGoProtocol::decodeCoffeeToGoSelectionLidState(QSharedPointer<const CanMessage> message) const
{
    if (!message || !isLongEnough(*message, LidStateBytes))
        return true;
    AbstractCoffeeToGo::LidStates states;
    for (int lid = AbstractCoffeeToGo::LidOne; lid <= AbstractCoffeeToGo::LidFour; ++lid)
        states.insert(static_cast<AbstractCoffeeToGo::LidsNumber>(lid), static_cast<LidState>(word(*message, 2 + lid)));
    if (CoffeeToGoManager *target = manager())
        target->setCoffeeToGoLidsState(states);
    return true;
}

} // namespace CoffeeToGoMachine
