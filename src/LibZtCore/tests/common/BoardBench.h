#pragma once

#include "FakeCanBoard.h"

#include <QByteArray>
#include <QList>
#include <QMap>

#include <memory>

class LoopbackCanInterface;

// The process-wide CAN bus on a loopback interface with the machine protocol, a fake actuator board and a
// fake cold unit. The bus is deleted with the bench.
class BoardBench
{
public:
    static constexpr int ColdUnitAddress = 0x381;

    enum ProtocolStart
    {
        ProtocolNow,
        ProtocolLater // startProtocol(), once the hardware environment gives the CPU board's address
    };

    // Answer time-out of the channels while the bench lives.
    explicit BoardBench(int boardAddress, int channelTimeout = 300, ProtocolStart start = ProtocolNow);
    ~BoardBench();

    FakeCanBoard &board() { return *m_board; }
    FakeCanBoard const &board() const { return *m_board; }
    FakeCanBoard &coldUnit() { return *m_coldUnit; }
    LoopbackCanInterface *canInterface() const { return m_pInterface; }
    // The machine protocol on the bus.
    void startProtocol();
    int boardAddress() const { return m_boardAddress; }

    // A board message of 16-bit words, high byte first, to the CPU.
    void sendFromBoard(int command, QList<int> const &words);
    void sendFromColdUnit(int command, QList<int> const &words);

    // What the system sent to the board (answers excluded), as commands and as 16-bit words.
    QList<int> commandsSent() const;
    QList<QList<int>> wordsSent(int command) const;
    // Whether the board received exactly these words for each of these commands (other commands not looked at).
    bool received(QMap<int, QList<QList<int>>> const &expected) const;

    // From now on the board runs every recipe whose start (StartRecipeDispensing) it acknowledges: its
    // end-of-dispensing results "selection started", "take the cup" and "selection ended" (0, 1, 2) follow, one
    // stepDelay apart. A stop (StopRecipeDispensing) of a running recipe replaces what is left of it with "take
    // the cup" and "selection ended".
    void runRecipes(int stepDelay);
    bool isRunningRecipe() const { return m_recipeRunning; }

    static QByteArray wordsToBytes(QList<int> const &words);
    static QList<int> bytesToWords(QByteArray const &bytes);

private:
    void playResults(QList<int> const &codes);

    int m_boardAddress;
    int m_stepDelay = 0;
    // Results of a replaced run are not sent.
    int m_run = 0;
    bool m_recipeRunning = false;
    std::unique_ptr<FakeCanBoard> m_board;
    std::unique_ptr<FakeCanBoard> m_coldUnit;
    LoopbackCanInterface *m_pInterface = nullptr;
};
