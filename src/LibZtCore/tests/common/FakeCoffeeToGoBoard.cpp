/*
 * Packs lists of 16-bit words into messages for the loopback bus and unpacks the received ones, so
 * that a test can play the board's side. Every outgoing message passes through sendWords() to the
 * inner FakeCanBoard; an accepted one comes back through its signal to onAccepted(), which answers
 * from the public fields. Those fields are read at the moment of answering, so a change counts
 * from the next message on.
 */
#include "FakeCoffeeToGoBoard.h"

#include "LoopbackCanInterface.h"
#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"

namespace fakecoffeetogoboard {

int const PowerOn = 93;
int const ConfigRequest = 65;
int const ConfigResponse = 66;
int const SelectionRequest = 67;
int const SpiralResult = 69;
int const LidResult = 95;
int const Management = 97;

// High byte first: 1054 (0x041E) becomes 04 1E. Only the low 16 bits survive, so -1 goes out as FF
// FF.
QByteArray bytesOf(QList<int> const &words)
{
    QByteArray bytes;
    for (int value : words)
        bytes.append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
    return bytes;
}

} // namespace fakecoffeetogoboard

FakeCoffeeToGoBoard::FakeCoffeeToGoBoard(LoopbackCanInterface *bus, QObject *parent)
    : QObject(parent)
    , m_board(Address)
{
    bus->attach(&m_board);
    connect(&m_board, &FakeCanBoard::messageAccepted, this, &FakeCoffeeToGoBoard::onAccepted);
}

void FakeCoffeeToGoBoard::sendWords(int command, QList<int> const &words)
{
    m_board.sendMessage(CanBus::instance()->canProtocol()->address(), command, fakecoffeetogoboard::bytesOf(words));
}

void FakeCoffeeToGoBoard::sendPowerOn() { sendWords(fakecoffeetogoboard::PowerOn, { version }); }

void FakeCoffeeToGoBoard::sendConfiguration()
{
    QList<int> words;
    // Always seven tray words, so that the lids start at the eighth: { 7, 7 } becomes 7, 7, 0, 0,
    // 0, 0, 0. Trays past the seventh are dropped.
    for (int tray = 0; tray < 7; ++tray)
        words.append(tray < trays.size() ? trays.at(tray) : 0);
    words += lids;
    words += lidVersions;
    sendWords(fakecoffeetogoboard::ConfigResponse, words);
}

void FakeCoffeeToGoBoard::sendFailure(int bits) { sendWords(fakecoffeetogoboard::Management, { 3, bits }); }

void FakeCoffeeToGoBoard::sendSpiralResult(int spiralResult, int spiral, int photo)
{
    sendWords(fakecoffeetogoboard::SpiralResult, { spiralResult, 0, spiral, 0, photo });
}

void FakeCoffeeToGoBoard::sendLidResult(int lidResult, QList<int> const &states)
{
    sendWords(fakecoffeetogoboard::LidResult, QList<int> { lidResult, 0 } + states);
}

QList<int> FakeCoffeeToGoBoard::commands() const
{
    QList<int> result;
    for (FakeCanBoard::Message const &message : m_board.messages()) {
        if (message.command != 1 && message.command != 2)
            result.append(message.command);
    }
    return result;
}

QList<QList<int>> FakeCoffeeToGoBoard::words(int command) const
{
    QList<QList<int>> result;
    for (FakeCanBoard::Message const &message : m_board.messages(command)) {
        QList<int> words;
        // An odd last byte is ignored. Without the unsigned casts a byte from 0x80 up would turn
        // negative: 00 C0 must read as 192, not -64.
        for (int i = 0; i + 1 < message.data.size(); i += 2)
            words.append((static_cast<unsigned char>(message.data.at(i)) << 8)
                | static_cast<unsigned char>(message.data.at(i + 1)));
        result.append(words);
    }
    return result;
}

void FakeCoffeeToGoBoard::onAccepted(int command)
{
    using namespace fakecoffeetogoboard;
    if (command == PowerOn && answerPowerOn) {
        sendPowerOn();
    } else if (command == ConfigRequest && answerConfiguration) {
        sendConfiguration();
    } else if (command == SelectionRequest) {
        QList<int> const request = words(SelectionRequest).last();
        // A request of fewer than two words yields -1 as its spiral.
        int const spiral = request.size() > 1 ? request.at(1) : -1;
        // Emitted before the reply is chosen, so a directly connected slot can still change the
        // answer to this very request.
        emit selectionRequested(spiral);
        if (reply == ReplySpiral)
            sendSpiralResult(result, spiral, photocell);
        else if (reply == ReplyLid)
            sendLidResult(result, lidStates);
    }
}
