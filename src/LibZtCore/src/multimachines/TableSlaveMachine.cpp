/*
 * Stands in for a slave by passing selection checks to the manager and publishing the answer it
 * gives back. isSelectionAvailable sends the check under this machine's number;
 * answerSelectionCheck later stores the state in the Answers object and signals it. Vends, setup
 * transfers, and price and name tables are refused with false.
 */
#include "multimachines/TableSlaveMachine.h"

#include "multimachines/AbstractRemoteVendingManager.h"
#include "multimachines/SlaveMachinesManager.h"

namespace MultiMachines {

// Holds the answers that the manager gives in the slave's place; it starts no vend of its own.
class TableSlaveMachine::Answers : public AbstractRemoteVendingManager
{
public:
    using AbstractRemoteVendingManager::AbstractRemoteVendingManager;

    bool startVendSequence(int, int) override { return false; }
    bool isSelectionAvailable(int, bool) override { return false; }
    // Writes the state field inherited from the base class.
    void setState(MultiMachines::SelectionDispensingState state) { m_selectionState = state; }
};

TableSlaveMachine::TableSlaveMachine(SlaveMachinesNumber number, SlaveMachinesManager *manager)
    : AbstractSlaveMachine(manager)
    , m_pManager(manager)
    , m_pAnswers(new Answers(this))
{
    // The base class pointer and m_pAnswers refer to the same object, so a state set through one
    // is seen through the other.
    m_abstractVendingManager = m_pAnswers;
    setMachineNumber(number);
    // Any number other than SecondSlaveMachine gets the first slave's channel.
    setChannelId(number == SecondSlaveMachine ? CanZt::ChannelSecondSlaveMachine : CanZt::ChannelFirstSlaveMachine);
}

TableSlaveMachine::~TableSlaveMachine() = default;

void TableSlaveMachine::answerSelectionCheck(SelectionDispensingState state)
{
    // Must precede the signal, or a slot reading the state would find the previous answer.
    m_pAnswers->setState(MultiMachines::SelectionDispensingState(state));
    emit selectionStatusReceived();
}

// The error text is left untouched, so a caller has only the false result to go by.
bool TableSlaveMachine::exportSetup(QString const &, QString const &, QString &) { return false; }

bool TableSlaveMachine::saveSetup() { return false; }

bool TableSlaveMachine::importSetup(QString const &, QString &) { return false; }

void TableSlaveMachine::init() { }

bool TableSlaveMachine::isSelectionAvailable(int selectionNumber, bool isPromotion)
{
    // The result is the manager's return value for the request; the selection's state comes
    // separately through answerSelectionCheck.
    return m_pManager->sendCheckSelection(machineNumber(), selectionNumber, isPromotion);
}

bool TableSlaveMachine::erogateSelection(int, int) { return false; }

bool TableSlaveMachine::sendSelectionsPrices(MultiMachines::SlaveSelectionsPrices) { return false; }

bool TableSlaveMachine::sendSelectionsNames(MultiMachines::SlaveSelectionsNames) { return false; }

} // namespace MultiMachines
