/*
 * Sets up the process-wide bus on construction, keeps pointers to its interface and protocol, and
 * counts the frames sent until destruction.
 */
#include "SimulatedCanBus.h"

#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanInterface_Dummy.h"
#include "canbus/CanProtocol_Test.h"

SimulatedCanBus::SimulatedCanBus()
{
    CanBus *bus = CanBus::instance();
    bus->setup(CanBus::DummyInterface, CanBus::TestProtocol);
    // The cast gives null when the bus holds another interface type, hence the check below.
    m_pInterface = qobject_cast<CanInterface_Dummy *>(bus->canInterface());
    m_pProtocol = qobject_cast<CanProtocol_Test *>(bus->canProtocol());
    if (m_pInterface) {
        m_pInterface->setSimulationEnabled(true);
        QObject::connect(m_pInterface, &CanInterface_Dummy::frameSent, [this]() { ++m_framesWritten; });
    }
}

SimulatedCanBus::~SimulatedCanBus()
{
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
}
