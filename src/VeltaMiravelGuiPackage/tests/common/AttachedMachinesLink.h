#pragma once

#include "multimachines/BaseSlaveMachine.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>

class LoopbackCanInterface;
class ScriptedSlaveMachine;

namespace MultiMachines {
class AbstractSlaveMachine;
class SlaveMachinesManager;
} // namespace MultiMachines

// The attached machines of a started machine on a loopback CAN link: the bus's interface is replaced by one whose
// boards are two scripted slaves, one per position, each answering selection checks from its own table
// (selection -> dispensing state; a selection out of the table gets no answer). The cold products are no longer
// simulated; the actuator board's channel stays so. The peers go with the interface, which the bus owns.
class AttachedMachinesLink : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstAddress = 1313;
    static constexpr int SecondAddress = 1314;

    explicit AttachedMachinesLink(MultiMachines::SlaveMachinesManager *manager);
    // The peers, which may outlive the link, answer no more checks.
    ~AttachedMachinesLink() override;

    // Puts the link on the bus once the bus is idle; false when it stayed busy.
    bool open();

    // The manager switched on with a real slave at that position, on its peer, initialised and active; the
    // table gives both the slave's statuses and its peer's answers.
    MultiMachines::AbstractSlaveMachine *attach(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number, QHash<int, int> const &table);
    // Empty tables for the slaves there are; checks and frames forgotten.
    void reset();

    ScriptedSlaveMachine *peer(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number) const;
    // "position selection" of each check the peers received since the last reset, oldest first.
    QStringList checks() const { return m_checks; }
    // The selections of the vend denials that peer received, oldest first.
    QList<int> denials(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number) const;

private:
    void answer(int position, QByteArray const &payload);

    MultiMachines::SlaveMachinesManager *m_manager;
    QPointer<LoopbackCanInterface> m_interface;
    std::array<QPointer<ScriptedSlaveMachine>, 2> m_peers;
    std::array<QHash<int, int>, 2> m_tables;
    QStringList m_checks;
};
