#pragma once

#include "canbus/CanAnswer.h"
#include "canbus/CanBusNode.h"
#include "coffeetogo/AbstractCoffeeToGoVendingManager.h"
#include "ztcore_export.h"

#include <QList>
#include <QSharedPointer>
#include <QTimer>

class CanBus;
class CanDispatchRule;
class CanMessage;

namespace CoffeeToGoMachine {

class CoffeeToGoProtocol;

// Runs one vend of the CAN unit at a time: the selection request, the board's spiral or lid result, and a guard
// for a board that never answers. Also carries the door, hatch and fan commands.
class ZTCORE_EXPORT CoffeeToGoVendingManager : public AbstractCoffeeToGoVendingManager
{
    Q_OBJECT

public:
    static int const SequenceTimeoutMs = 120000;
    static int const SimulatedVendMs = 5000;
    static QList<int> const s_acceptedCommands;

    explicit CoffeeToGoVendingManager(QObject *parent = nullptr);
    ~CoffeeToGoVendingManager() override;

    void init();
    bool isRunning() const { return m_running; }
    // Leaves the bus and stops the guard at once; nothing is answered afterwards.
    void stopListening();

    bool startVendSequence(bool isLid, CoffeeToGoMachine::LidErogationMode lidErogationMode,
        CoffeeToGoMachine::AbstractCoffeeToGo::LidsNumber lidNumber, int selection, int settlingTime, int fanTime,
        CoffeeToGoMachine::CoffeeToGoSpiralsGroup *firstAvailableSpiralGroup,
        QList<int> spiralsListForRotationSelections) override;

    bool openDoorCoffeeToGoModule(int openDoorTime);
    bool openCoffeeToGoModuleHatchWithDelay(int delayTime);
    bool switchFanOnCoffeeToGo();
    bool switchFanOffCoffeeToGo();

private slots:
    void onMessageReceived(QSharedPointer<const CanMessage> message);
    void onAnswerReceived(CanAnswer answer, QSharedPointer<const CanMessage> message);
    void onSequenceTimeOut();
    void start();
    void stop();

private:
    [[nodiscard]] bool send(QList<CanMessage *> messages);

    CanDispatchRule *m_pCanDispatchRule;
    CanBus *m_pCanBus;
    CanBusNode m_canBusNode;
    CoffeeToGoProtocol *m_pProtocol;
    bool m_running = false;
    QTimer m_sequenceTimer;
    QTimer m_simulatedSuccess;
    bool m_ruleAdded = false;
    bool m_listening = true;
};

} // namespace CoffeeToGoMachine
