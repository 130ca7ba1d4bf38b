#include "multimachines/SlaveMachine.h"

#include "multimachines/AbstractRemoteVendingManager.h"
#include "multimachines/SlaveMachinesManager.h"

namespace MultiMachines {

// Holds the answers that the manager gives in the slave's place; it starts no vend of its own.
class SlaveMachine::Answers : public AbstractRemoteVendingManager
{
public:
    using AbstractRemoteVendingManager::AbstractRemoteVendingManager;

    bool startVendSequence(int, int) override { return false; }
    bool isSelectionAvailable(int, bool) override { return false; }
    void setState(MultiMachines::SelectionDispensingState state) { m_selectionState = state; }
};

SlaveMachine::SlaveMachine(SlaveMachinesNumber number, SlaveMachinesManager *manager)
    : AbstractSlaveMachine(manager)
    , m_pManager(manager)
    , m_pAnswers(new Answers(this))
{
    m_abstractVendingManager = m_pAnswers;
    setMachineNumber(number);
    setChannelId(number == SecondSlaveMachine ? CanZt::ChannelSecondSlaveMachine : CanZt::ChannelFirstSlaveMachine);
}

SlaveMachine::~SlaveMachine() = default;

void SlaveMachine::answerSelectionCheck(SelectionDispensingState state)
{
    m_pAnswers->setState(MultiMachines::SelectionDispensingState(state));
    emit selectionStatusReceived();
}

bool SlaveMachine::exportSetup(QString const &, QString const &, QString &) { return false; }

bool SlaveMachine::saveSetup() { return false; }

bool SlaveMachine::importSetup(QString const &, QString &) { return false; }

void SlaveMachine::init() { }

bool SlaveMachine::isSelectionAvailable(int selectionNumber, bool isPromotion)
{
    return m_pManager->sendCheckSelection(machineNumber(), selectionNumber, isPromotion);
}

bool SlaveMachine::erogateSelection(int, int) { return false; }

bool SlaveMachine::sendSelectionsPrices(MultiMachines::SlaveSelectionsPrices) { return false; }

bool SlaveMachine::sendSelectionsNames(MultiMachines::SlaveSelectionsNames) { return false; }

} // namespace MultiMachines
