#pragma once

class CanInterface_Dummy;
class CanProtocol_Test;

// The process-wide CAN bus as a desktop run without an actuator board has it: the dummy interface, which
// acknowledges every message the way the boards do, and the test protocol in decoding mode, through which the
// simulated board's messages are injected. The bus is deleted with the object.
class SimulatedCanBus
{
public:
    SimulatedCanBus();
    ~SimulatedCanBus();

    CanInterface_Dummy *canInterface() const { return m_pInterface; }
    CanProtocol_Test *protocol() const { return m_pProtocol; }
    // Frames written since the bus was made; the last of each burst is acknowledged after the interface's delay.
    int framesWritten() const { return m_framesWritten; }

private:
    CanInterface_Dummy *m_pInterface = nullptr;
    CanProtocol_Test *m_pProtocol = nullptr;
    int m_framesWritten = 0;
};
