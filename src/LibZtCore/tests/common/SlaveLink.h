#pragma once

#include "CanStreamRelay.h"
#include "FakeDodivevavBoard.h"
#include "ScriptedSlaveMachine.h"

#include "dodivevav/Dodivevav.h"

#include <QMap>

#include <memory>
#include <vector>

// The master's process-wide CAN bus on the Dodivevav board's CAN channel (CanInterface_Dodivevav through a
// Dodivevav client over 127.0.0.1), with the machine protocol. The board is either a fake one in this process,
// whose CAN stream a relay carries to scripted slaves, or one in another process listening on given ports.
// The bus goes with the link.
class SlaveLink
{
public:
    // Long enough never to expire under load: silence is told by the managers' own guards.
    static constexpr int AnswerTimeout = 30000;

    // A board in this process.
    SlaveLink();
    // A board elsewhere, on these loopback ports.
    explicit SlaveLink(QMap<Dodivevav::Interface, quint16> const &ports);
    ~SlaveLink();
    SlaveLink(SlaveLink const &) = delete;
    SlaveLink &operator=(SlaveLink const &) = delete;

    // Waits for the client's connections and opens the bus on them.
    bool open();

    // A slave on this link (in-process board only), owned by the link.
    ScriptedSlaveMachine &addSlave(int address);
    FakeDodivevavBoard *board() const { return m_board.get(); }
    CanStreamRelay *relay() const { return m_relay.get(); }
    Dodivevav &client() { return *m_client; }
    int masterAddress() const;

private:
    std::unique_ptr<FakeDodivevavBoard> m_board;
    std::unique_ptr<CanStreamRelay> m_relay;
    std::unique_ptr<Dodivevav> m_client;
    std::vector<std::unique_ptr<ScriptedSlaveMachine>> m_slaves;
    bool m_started = false;
};
