/*
 * The constructors prepare the client and its ports, and open() does the rest in a fixed order:
 * connect the client, put a CAN interface on the process-wide bus, wait until it is open, then
 * choose the machine protocol. Slaves reach the bus through the relay, which exists only with a
 * board in this process.
 */
#include "SlaveLink.h"

#include "canbus/AbstractCanInterface.h"
#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanInterface_Dodivevav.h"
#include "canbus/CanZt.h"

#include <QSignalSpy>
#include <QTest>

SlaveLink::SlaveLink()
    : m_board(std::make_unique<FakeDodivevavBoard>())
    , m_client(std::make_unique<Dodivevav>(QStringLiteral("127.0.0.1"), Dodivevav::ModeDodivevavBoard))
{
    m_started = m_board->start();
    m_board->attach(*m_client);
    m_relay = std::make_unique<CanStreamRelay>(*m_board);
}

SlaveLink::SlaveLink(QMap<Dodivevav::Interface, quint16> const &ports)
    : m_client(std::make_unique<Dodivevav>(QStringLiteral("127.0.0.1"), Dodivevav::ModeDodivevavBoard))
{
    for (auto it = ports.cbegin(); it != ports.cend(); ++it)
        m_client->setInterfacePort(it.key(), it.value());
    // Without a port for both the server and the CAN bus, open() returns false at once.
    m_started = ports.contains(Dodivevav::InterfaceServer) && ports.contains(Dodivevav::InterfaceCanBus);
}

SlaveLink::~SlaveLink()
{
    // The bus goes first, as its interface was made on the client; the board goes last, as the
    // relay was built on it.
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
    CanBusChannel::setGlobalTimeoutValue(CanBusChannel::DefaultTimeout);
    m_slaves.clear();
    m_relay.reset();
    m_client.reset();
    m_board.reset();
}

int SlaveLink::masterAddress() const { return CanZt::Address::cpuBoard(); }

bool SlaveLink::open()
{
    if (!m_started)
        return false;
    // The spy exists before init(), so a signal emitted during that call is counted and the wait
    // is skipped.
    QSignalSpy connected(m_client.get(), &Dodivevav::dodivevavServerConnectedChanged);
    m_client->init(false);
    if (!connected.count() && !connected.wait(20000))
        return false;
    CanBusChannel::setGlobalTimeoutValue(AnswerTimeout);
    CanBus *bus = CanBus::instance();
    if (!bus->setInterface(new CanInterface_Dodivevav(m_client.get(), nullptr)))
        return false;
    bus->canInterface()->openInterface(QString());
    if (!QTest::qWaitFor([bus] { return bus->canInterface()->isOpen(); }, 20000))
        return false;
    if (m_board
        && !QTest::qWaitFor([this] { return m_board->connectionCount(Dodivevav::InterfaceCanBus) == 1; }, 20000))
        return false;
    return bus->setProtocolType(CanBus::MachineProtocol);
}

ScriptedSlaveMachine &SlaveLink::addSlave(int address)
{
    m_slaves.push_back(std::make_unique<ScriptedSlaveMachine>(address, masterAddress()));
    if (m_relay)
        m_relay->attach(&m_slaves.back()->board());
    return *m_slaves.back();
}
