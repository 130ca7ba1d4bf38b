#pragma once

#include "coffeetogo/AbstractCoffeeToGo.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>

class CanMessage;

namespace CoffeeToGoMachine {

class CoffeeToGoManager;

enum SelectionType
{
    SelectionTypeSpiral = 0,
    SelectionTypeLid = 3
};

// Builds every frame sent to the coffee-to-go board and decodes every frame it sends. Decoders hand what they read
// to the machine's coffee-to-go manager and return only a verdict.
class ZTCORE_EXPORT CoffeeToGoProtocol : public QObject
{
    Q_OBJECT

public:
    // Words a decoder reads: frames shorter than these are rejected.
    static constexpr int VersionBytes = 4;
    static constexpr int ConfigResponseBytes = 32;
    static constexpr int FailureBytes = 6;
    static constexpr int SpiralResultBytes = 8;
    static constexpr int PhotoStateBytes = 12;
    static constexpr int LidResultBytes = 4;
    static constexpr int LidStateBytes = 14;

    explicit CoffeeToGoProtocol(QObject *parent = nullptr);

    CanMessage *createCoffeeToGoPowerOnMessage(int word0, int word1, int word2, int word3) const;
    CanMessage *createCoffeeToGoSetMachineMessage() const;
    CanMessage *createCoffeeToGoConfig(int word0, int word1) const;
    CanMessage *createCoffeeToGoSelectionRequest(SelectionType selectionType, int selection, int word2,
        int settlingTime, bool flag, int word9, int word15, AbstractCoffeeToGo::LidsNumber lidNumber,
        LidErogationMode lidMode, int fanTime) const;
    CanMessage *createCoffeeToGoOpenDoor(int openDoorTime) const;
    CanMessage *createCoffeeToGoDelayOpenHatch(int delay) const;
    CanMessage *createCoffeeToGoSwitchFanOn() const;
    CanMessage *createCoffeeToGoSwitchFanOff() const;

    QList<CanMessage *> encodeCoffeeToGoPowerOn() const;
    QList<CanMessage *> encodeCoffeeToGoSetMachine() const;
    QList<CanMessage *> encodeCoffeeToGoConfigRequest() const;
    QList<CanMessage *> encodeCoffeeToGoResetFailure() const;
    QList<CanMessage *> encodeCoffeeToGoOpenDoor(int openDoorTime) const;
    QList<CanMessage *> encodeCoffeeToGoDelayOpenHatch(int delay) const;
    QList<CanMessage *> encodeCoffeeToGoSwitchFanOn() const;
    QList<CanMessage *> encodeCoffeeToGoSwitchFanOff() const;
    // Empty for a selection type other than spiral or lid.
    QList<CanMessage *> encodeCoffeeToGoRequestSelection(SelectionType selectionType, LidErogationMode lidMode,
        AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime) const;

    // The management sub-command of a command-97 frame, or -1.
    int commandFromMessage(CanMessage const *message) const;
    int commandFromMessage(QSharedPointer<const CanMessage> message) const;
    bool decodeCoffeeToGoInitMessage(QSharedPointer<const CanMessage> message) const;
    bool decodeCoffeeToGoManagementMessage(QSharedPointer<const CanMessage> message) const;
    bool decodeCoffeeToGoVersion(QSharedPointer<const CanMessage> message) const;
    bool decodeCoffeeToGoConfigResponse(QSharedPointer<const CanMessage> message) const;
    bool decodeCoffeeToGoSendFailure(QSharedPointer<const CanMessage> message) const;
    // 1 dispensed, 3 the second success code, 2 a failure (also a frame too short to read).
    int decodeCoffeeToGoSelectionSpiralResult(QSharedPointer<const CanMessage> message) const;
    // 2 spiral empty, 1 product detected, 0 anything else.
    int decodeCoffeeToGoSelectionPhotoState(QSharedPointer<const CanMessage> message) const;
    bool decodeCoffeeToGoSelectionLidResult(QSharedPointer<const CanMessage> message) const;
    bool decodeCoffeeToGoSelectionLidState(QSharedPointer<const CanMessage> message) const;

    // "v / 10" "." "v % 10".
    static QString versionText(int word);

private:
    bool isLongEnough(CanMessage const &message, int bytes) const;
    CoffeeToGoManager *manager() const;
    void logReceived(char const *signature, CanMessage const &message) const;
    void decodeManagement(char const *signature, QSharedPointer<const CanMessage> const &message) const;
};

} // namespace CoffeeToGoMachine
