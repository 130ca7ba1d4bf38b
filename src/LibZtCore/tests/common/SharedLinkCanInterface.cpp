/*
 * Joins the link interface and the fake boards of this process into one bus. A frame from the
 * master goes to the link first and then to the boards; a frame from a board goes to the link,
 * then to the other boards, and last to the master's own reception.
 */
#include "SharedLinkCanInterface.h"

#include "FakeCanBoard.h"

#include "canbus/CanInterface_Dodivevav.h"

SharedLinkCanInterface::SharedLinkCanInterface(Dodivevav *client, QObject *parent)
    : AbstractCanInterface(parent, false)
    , m_link(new CanInterface_Dodivevav(client, this))
{
    connect(m_link, &AbstractCanInterface::frameReceived, this, [this](CanFrame frame) { onFrameReceived(frame); });
}

void SharedLinkCanInterface::attach(FakeCanBoard *board)
{
    if (!board || m_boards.contains(board))
        return;
    m_boards.append(board);
    connect(board, &FakeCanBoard::frameToBus, this, [this, board](CanFrame frame) {
        m_link->writeToCan(frame);
        // The sender is skipped, so a board does not hear its own frame; a destroyed board reads
        // as null through its QPointer.
        for (QPointer<FakeCanBoard> const &other : QList<QPointer<FakeCanBoard>>(m_boards)) {
            if (other && other != board)
                other->onBusFrame(frame);
        }
        onFrameReceived(frame);
    });
}

bool SharedLinkCanInterface::openInterface(QString const &name) { return m_link->openInterface(name); }

bool SharedLinkCanInterface::closeInterface() { return m_link->closeInterface(); }

bool SharedLinkCanInterface::isOpen() const { return m_link->isOpen(); }

bool SharedLinkCanInterface::writeToCan(CanFrame const &frame)
{
    // A frame the link refuses reaches no board.
    if (!m_link->writeToCan(frame))
        return false;
    // A board may go while it handles a frame: work on a copy.
    for (QPointer<FakeCanBoard> const &board : QList<QPointer<FakeCanBoard>>(m_boards)) {
        if (board)
            board->onBusFrame(frame);
    }
    return true;
}
