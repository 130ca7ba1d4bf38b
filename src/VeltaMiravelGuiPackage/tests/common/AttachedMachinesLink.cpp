/*
 * Replaces the interface of the CAN bus with a loopback link carrying two scripted slaves, and
 * controls what the manager's slave objects and their peers report. open() comes first, since
 * attach() returns null for a position without a peer. attach() then gives one table to both
 * sides, so that the slave's statuses and its peer's answers agree. Incoming checks are logged and
 * answered from m_tables; reset() empties tables and log but leaves the link on the bus.
 */
#include "AttachedMachinesLink.h"

#include "LoopbackCanInterface.h"
#include "ScriptedSlaveMachine.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanZt.h"
#include "envvar/EnvVars.h"
#include "multimachines/AbstractSlaveMachine.h"
#include "multimachines/SlaveMachinesManager.h"

#include <QTest>
#include <QTimer>

using MultiMachines::AbstractSlaveMachine;
using MultiMachines::BaseSlaveMachine;

namespace {

// Hands a table of statuses to a slave as its own reception does.
struct StatusesFeeder : AbstractSlaveMachine
{
    using AbstractSlaveMachine::onSelectionsStatusesReceived;
};

// The using-declaration in StatusesFeeder makes the member nameable here, and the pointer to it
// still has the type of a member of AbstractSlaveMachine. It therefore applies to any slave
// without a cast, and no StatusesFeeder is ever created. States are narrowed to one byte, so they
// must stay within 0 to 255.
void feed(AbstractSlaveMachine *slave, QHash<int, int> const &statuses)
{
    MultiMachines::SlaveSelectionsStatuses table;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it)
        table.insert((unsigned int)(it.key()), (unsigned char)(it.value()));
    (slave->*(&StatusesFeeder::onSelectionsStatusesReceived))(table);
}

// Guards the two-element arrays, which are indexed with the number itself: the two enumerators
// must be 0 and 1, the positions open() fills.
bool isPosition(BaseSlaveMachine::SlaveMachinesNumber number)
{
    return number == BaseSlaveMachine::FirstSlaveMachine || number == BaseSlaveMachine::SecondSlaveMachine;
}

} // namespace

AttachedMachinesLink::AttachedMachinesLink(MultiMachines::SlaveMachinesManager *manager)
    : m_manager(manager)
{
}

AttachedMachinesLink::~AttachedMachinesLink()
{
    // The handlers set in open() capture this, so each is replaced by one that captures nothing. A
    // peer already destroyed has left a null pointer and is skipped.
    for (QPointer<ScriptedSlaveMachine> const &peer : m_peers) {
        if (peer)
            peer->setHandler(ScriptedSlaveMachine::CommandCheckSelection, [](QByteArray const &) { return true; });
    }
}

bool AttachedMachinesLink::open()
{
    CanBus *bus = CanBus::instance();
    if (!QTest::qWaitFor([bus] { return !bus->isInterfaceBusy(); }, 20000))
        return false;
    auto *link = new LoopbackCanInterface;
    int const master = CanZt::Address::cpuBoard();
    for (int position = 0; position < 2; ++position) {
        auto *peer = new ScriptedSlaveMachine(position == 0 ? FirstAddress : SecondAddress, master, link);
        peer->setAvailability(-1);
        peer->setHandler(ScriptedSlaveMachine::CommandCheckSelection, [this, position](QByteArray const &payload) {
            answer(position, payload);
            return true;
        });
        link->attach(&peer->board());
        m_peers[position] = peer;
    }
    if (!bus->setInterface(link)) {
        // A refused interface still belongs to this method; an accepted one belongs to the bus and
        // must not be deleted here.
        delete link;
        return false;
    }
    m_interface = link;
    // Real slaves on their channels, which the desktop run simulates with the cold products.
    zttools::envvar::EnvVars::ColdProductsSimulation.set(false);
    for (int channelId : { int(CanZt::ChannelFirstSlaveMachine), int(CanZt::ChannelSecondSlaveMachine) }) {
        if (CanBusChannel *channel = CanBusChannel::channel(channelId))
            channel->setSimulated(false);
    }
    return true;
}

void AttachedMachinesLink::answer(int position, QByteArray const &payload)
{
    int const selection = ScriptedSlaveMachine::word(payload, 2);
    // Logged before the table is consulted, so a check that gets no answer is listed too:
    // selection 12 at position 1 gives "1 12".
    m_checks << QStringLiteral("%1 %2").arg(position).arg(selection);
    auto const found = m_tables[position].constFind(selection);
    if (found == m_tables[position].constEnd())
        return;
    QPointer<ScriptedSlaveMachine> const peer = m_peers[position];
    // The state is read now and captured by value, so a reset() before the timer fires does not
    // alter this answer.
    int const state = found.value();
    // After the bus's acknowledgement of the check.
    QTimer::singleShot(0, peer, [peer, selection, state] {
        if (peer)
            peer->sendSelectionState(selection, state);
    });
}

AbstractSlaveMachine *AttachedMachinesLink::attach(
    BaseSlaveMachine::SlaveMachinesNumber number, QHash<int, int> const &table)
{
    if (!isPosition(number) || !m_peers[number])
        return nullptr;
    m_manager->setEnabled(true);
    AbstractSlaveMachine *slave = m_manager->instance(number);
    // Only the first attach at a position configures a slave; later ones reuse it and just
    // exchange its table.
    if (!slave) {
        bool const first = number == BaseSlaveMachine::FirstSlaveMachine;
        if (!m_manager->configureSlaveMachine(number,
                first ? CanZt::ChannelFirstSlaveMachine : CanZt::ChannelSecondSlaveMachine,
                first ? FirstAddress : SecondAddress, QString()))
            return nullptr;
        slave = m_manager->instance(number);
        if (!slave)
            return nullptr;
    }
    // Both sides have the new table before the slave is activated, so a check arriving from then
    // on is answered from it.
    m_tables[number] = table;
    feed(slave, table);
    slave->setIsInitialized(true);
    m_manager->onCheckSlaveMachineActivation(number);
    return slave;
}

void AttachedMachinesLink::reset()
{
    for (BaseSlaveMachine::SlaveMachinesNumber number :
        { BaseSlaveMachine::FirstSlaveMachine, BaseSlaveMachine::SecondSlaveMachine }) {
        m_tables[number].clear();
        if (AbstractSlaveMachine *slave = m_manager->instance(number))
            feed(slave, {});
        if (m_peers[number])
            m_peers[number]->clear();
    }
    m_checks.clear();
}

ScriptedSlaveMachine *AttachedMachinesLink::peer(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    return isPosition(number) ? m_peers[number].data() : nullptr;
}

QList<int> AttachedMachinesLink::denials(BaseSlaveMachine::SlaveMachinesNumber number) const
{
    // Stays empty without a peer, just as for a peer that got no denials. A selection denied twice
    // appears twice.
    QList<int> selections;
    if (ScriptedSlaveMachine *slave = peer(number)) {
        for (QByteArray const &payload : slave->payloads(ScriptedSlaveMachine::CommandVendDenied))
            selections << ScriptedSlaveMachine::word(payload, 2);
    }
    return selections;
}
