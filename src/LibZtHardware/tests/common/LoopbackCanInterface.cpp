/*
 * Joins the CAN interface under test to fake boards without a real bus. writeToCan() hands the
 * frame to the boards before it returns, while their answers arrive later through
 * onFrameReceived().
 */
#include "LoopbackCanInterface.h"

#include "FakeCanBoard.h"

LoopbackCanInterface::LoopbackCanInterface(QObject *parent)
    : AbstractCanInterface(parent, false)
{
}

void LoopbackCanInterface::attach(FakeCanBoard *board)
{
    m_boards.append(board);
    connect(board, &FakeCanBoard::frameToBus, this, [this](CanFrame frame) { onFrameReceived(frame); });
}

bool LoopbackCanInterface::openInterface(QString const &)
{
    m_open = true;
    return true;
}

bool LoopbackCanInterface::closeInterface()
{
    m_open = false;
    return true;
}

bool LoopbackCanInterface::writeToCan(CanFrame const &frame)
{
    // Failed writes count too, but are neither recorded nor delivered.
    ++m_writes;
    if (m_failFrom > 0 && m_writes >= m_failFrom)
        return false;
    m_written.append(frame);
    for (FakeCanBoard *board : qAsConst(m_boards))
        board->onBusFrame(frame);
    return true;
}

int LoopbackCanInterface::answersWritten(int answerCommand) const
{
    int count = 0;
    for (CanFrame const &frame : m_written) {
        // An answer is a single frame of index 0 with 6 bytes; the command in bytes 1 and 2 tells
        // its kind.
        if ((frame.id >> 22 & 0x3F) == 0 && frame.data.size() == 6 && frame.data.at(0) == 0x02
            && ((static_cast<unsigned char>(frame.data.at(1)) << 8) | static_cast<unsigned char>(frame.data.at(2)))
                == answerCommand)
            ++count;
    }
    return count;
}
