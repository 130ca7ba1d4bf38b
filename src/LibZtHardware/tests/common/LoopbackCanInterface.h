#pragma once

#include "canbus/AbstractCanInterface.h"
#include "canbus/CanFrame.h"

#include <QList>
#include <QObject>

class FakeCanBoard;

// A CAN interface whose bus is a set of fake boards: every written frame reaches each board, and the boards'
// frames come back through the interface's reception path. Written frames are recorded.
class LoopbackCanInterface : public AbstractCanInterface
{
    Q_OBJECT

public:
    explicit LoopbackCanInterface(QObject *parent = nullptr);

    void attach(FakeCanBoard *board);

    bool openInterface(QString const &name) override;
    bool closeInterface() override;
    bool isOpen() const override { return m_open; }
    bool writeToCan(CanFrame const &frame) override;
    using AbstractCanInterface::writeToCan;

    // Writes fail from the given write on (counted from 1); 0 never.
    void failWritesFrom(int write) { m_failFrom = write; }

    QList<CanFrame> written() const { return m_written; }
    // Written answer frames (ACK 1, NACK 2) of the system.
    int answersWritten(int answerCommand) const;
    void clearWritten() { m_written.clear(); }

    // Delivers a frame as if it came from the bus.
    void inject(CanFrame const &frame) { onFrameReceived(frame); }

private:
    bool m_open = true;
    int m_failFrom = 0;
    int m_writes = 0;
    QList<CanFrame> m_written;
    QList<FakeCanBoard *> m_boards;
};
