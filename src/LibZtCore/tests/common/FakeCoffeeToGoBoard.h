#pragma once

#include "FakeCanBoard.h"

#include <QList>
#include <QObject>

class LoopbackCanInterface;

// The coffee-to-go board at 1054 for tests, on a FakeCanBoard of the loopback bus. Its word layouts are written
// here by hand, apart from the system's codec. It answers the power-on with its own, the configuration request
// with its layout and a selection request as scripted, and records the words of every message it receives.
class FakeCoffeeToGoBoard : public QObject
{
    Q_OBJECT

public:
    static constexpr int Address = 1054;

    enum Reply
    {
        ReplySpiral, // spiral result with `result` and `photocell`
        ReplyLid, // lid result with `result` and `lidStates`
        ReplyNone // stays silent after the acknowledgement
    };

    explicit FakeCoffeeToGoBoard(LoopbackCanInterface *bus, QObject *parent = nullptr);

    FakeCanBoard &board() { return m_board; }
    void setFault(FakeCanBoard::Fault fault) { m_board.setFault(fault); }

    // Scripted answers.
    bool answerPowerOn = true;
    bool answerConfiguration = true;
    int version = 12;
    QList<int> trays { 7, 7 };
    QList<int> lids { 1, 1, 0, 0 };
    QList<int> lidVersions { 10, 11, 12, 13 };
    Reply reply = ReplySpiral;
    int result = 1;
    int photocell = 192;
    QList<int> lidStates { 1, 1, 0, 0 };

    // Messages of the board's own.
    void sendPowerOn();
    void sendConfiguration();
    void sendFailure(int bits);
    void sendSpiralResult(int spiralResult, int spiral, int photo);
    void sendLidResult(int lidResult, QList<int> const &states);
    // The words after the length word, which the bus reads as the message's first.
    void sendWords(int command, QList<int> const &words);

    // What the system sent, as commands and as 16-bit words.
    QList<int> commands() const;
    QList<QList<int>> words(int command) const;
    void clear() { m_board.clear(); }

signals:
    void selectionRequested(int spiral);

private:
    void onAccepted(int command);

    FakeCanBoard m_board;
};
