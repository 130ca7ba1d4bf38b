/*
 * Bridges the CAN channel of a fake Dodivevav board and the attached fake CAN boards. Channel
 * bytes gather in a buffer until a frame is whole, which then goes out as a signal and to the
 * boards; a board's frame is turned into bytes and sent at once. Both directions share one byte
 * layout, so streamBytes() and the loop in onData() must change together.
 */
#include "CanStreamRelay.h"

CanStreamRelay::CanStreamRelay(FakeDodivevavBoard &dodivevav, QObject *parent)
    : QObject(parent)
    , m_dodivevav(dodivevav)
{
    qRegisterMetaType<CanFrame>("CanFrame");
    connect(&dodivevav, &FakeDodivevavBoard::dataReceived, this, &CanStreamRelay::onData);
}

void CanStreamRelay::attach(FakeCanBoard *board)
{
    // A second connection would put the board's frames on the stream twice.
    if (!board || m_boards.contains(board))
        return;
    m_boards.append(board);
    connect(board, &FakeCanBoard::frameToBus, this, &CanStreamRelay::write);
}

void CanStreamRelay::detach(FakeCanBoard *board)
{
    m_boards.removeAll(board);
    disconnect(board, nullptr, this, nullptr);
}

QByteArray CanStreamRelay::streamBytes(CanFrame const &frame)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((frame.id >> shift) & 0xFF));
    bytes.append(char(frame.data.size()));
    bytes.append(frame.data);
    return bytes;
}

void CanStreamRelay::write(CanFrame const &frame)
{
    ++m_framesOut;
    m_dodivevav.sendRaw(Dodivevav::InterfaceCanBus, streamBytes(frame));
}

void CanStreamRelay::onData(Dodivevav::Interface channel, QByteArray const &data)
{
    if (channel != Dodivevav::InterfaceCanBus)
        return;
    m_buffer.append(data);
    // Four identifier bytes and the length byte must be there first; with length 8 the loop then
    // waits for 13 bytes.
    while (m_buffer.size() >= 5) {
        int const length = static_cast<unsigned char>(m_buffer.at(4));
        if (m_buffer.size() < 5 + length)
            break;
        quint32 id = 0;
        for (int i = 0; i < 4; ++i)
            id = (id << 8) | static_cast<unsigned char>(m_buffer.at(i));
        CanFrame const frame(id, m_buffer.mid(5, length));
        // Taken out before delivery, so a nested call starts at the next frame.
        m_buffer.remove(0, 5 + length);
        ++m_framesIn;
        emit frameFromSystem(frame);
        // A board may go while it handles a frame: work on a copy.
        QList<QPointer<FakeCanBoard>> const boards = m_boards;
        for (QPointer<FakeCanBoard> const &board : boards) {
            if (board)
                board->onBusFrame(frame);
        }
    }
}
