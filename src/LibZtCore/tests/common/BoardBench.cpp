/*
 * Connects two fake boards, the machine's and the cold unit's, to the CanBus singleton through a
 * loopback interface, so that tests can send words from a board and check what the bus sent to it.
 * With runRecipes() the machine's board also answers start and stop commands with timed result
 * codes. As bus, channels and timeout are global, the destructor resets them for the next test.
 */
#include "BoardBench.h"

#include "BoardCommands.h"
#include "LoopbackCanInterface.h"

#include "canbus/AbstractCanProtocol.h"
#include "canbus/CanBus.h"
#include "canbus/CanBusChannel.h"
#include "canbus/CanZt.h"

#include <QTimer>

#include <algorithm>

using namespace boardcommand;

namespace {

constexpr int SelectionStarted = 0;
constexpr int TakeCup = 1;
constexpr int SelectionEnded = 2;

} // namespace

BoardBench::BoardBench(int boardAddress, int channelTimeout, ProtocolStart start)
    : m_boardAddress(boardAddress)
    , m_board(std::make_unique<FakeCanBoard>(boardAddress))
    , m_coldUnit(std::make_unique<FakeCanBoard>(ColdUnitAddress))
{
    CanBus *bus = CanBus::instance();
    m_pInterface = new LoopbackCanInterface;
    m_pInterface->attach(m_board.get());
    m_pInterface->attach(m_coldUnit.get());
    bus->setInterface(m_pInterface);
    if (start == ProtocolNow)
        startProtocol();
    CanBusChannel::setGlobalTimeoutValue(channelTimeout);
}

void BoardBench::startProtocol() { CanBus::instance()->setProtocolType(CanBus::MachineProtocol); }

BoardBench::~BoardBench()
{
    CanBus::deleteInstance();
    CanBusChannel::deleteChannels();
    CanBusChannel::setGlobalTimeoutValue(CanBusChannel::DefaultTimeout);
}

// High byte first: 0x1234 becomes 0x12, 0x34. Only the low 16 bits survive, so -1 comes back from
// bytesToWords() as 65535.
QByteArray BoardBench::wordsToBytes(QList<int> const &words)
{
    QByteArray bytes;
    for (int word : words) {
        bytes.append(char((word >> 8) & 0xff));
        bytes.append(char(word & 0xff));
    }
    return bytes;
}

QList<int> BoardBench::bytesToWords(QByteArray const &bytes)
{
    QList<int> words;
    // A trailing odd byte is ignored. The unsigned casts keep bytes from 0x80 up from turning
    // negative.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        words.append((static_cast<unsigned char>(bytes.at(i)) << 8) | static_cast<unsigned char>(bytes.at(i + 1)));
    return words;
}

void BoardBench::sendFromBoard(int command, QList<int> const &words)
{
    m_board->sendMessage(CanBus::instance()->canProtocol()->address(), command, wordsToBytes(words));
}

void BoardBench::sendFromColdUnit(int command, QList<int> const &words)
{
    m_coldUnit->sendMessage(CanBus::instance()->canProtocol()->address(), command, wordsToBytes(words));
}

QList<int> BoardBench::commandsSent() const
{
    QList<int> commands;
    for (FakeCanBoard::Message const &message : m_board->messages()) {
        // Commands 1 and 2 are left out here, though wordsSent() still finds them.
        if (message.command != 1 && message.command != 2)
            commands.append(message.command);
    }
    return commands;
}

QList<QList<int>> BoardBench::wordsSent(int command) const
{
    QList<QList<int>> result;
    for (FakeCanBoard::Message const &message : m_board->messages(command))
        result.append(bytesToWords(message.data));
    return result;
}

bool BoardBench::received(QMap<int, QList<QList<int>>> const &expected) const
{
    // Compares number, order and content of the messages per command. Commands missing from the
    // map are not checked; an empty list demands that none was sent.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        if (wordsSent(it.key()) != it.value())
            return false;
    }
    return true;
}

void BoardBench::runRecipes(int stepDelay)
{
    // A positive delay doubles as the sign that the slot is connected, hence the minimum of 1. A
    // repeated call changes only the delay, as a second connection would play each result twice.
    bool const connected = m_stepDelay > 0;
    m_stepDelay = std::max(stepDelay, 1);
    if (connected)
        return;
    FakeCanBoard *board = m_board.get();
    QObject::connect(board, &FakeCanBoard::messageAccepted, board, [this](int command) {
        if (command == StartRecipeDispensing)
            playResults({ SelectionStarted, TakeCup, SelectionEnded });
        else if (command == StopRecipeDispensing && m_recipeRunning)
            playResults({ TakeCup, SelectionEnded });
    });
}

void BoardBench::playResults(QList<int> const &codes)
{
    // Each call makes the timers of earlier runs void. With a delay of 20 a start plans codes 0, 1
    // and 2 at 20, 40 and 60 ms; a stop at 30 ms drops the last two and sends 1 and 2 at 50 and 70
    // ms instead.
    int const run = ++m_run;
    m_recipeRunning = true;
    for (int i = 0; i < codes.size(); ++i) {
        int const code = codes.at(i);
        bool const last = i == codes.size() - 1;
        // With the board as context object, pending timers do not fire once the board is
        // destroyed.
        QTimer::singleShot((i + 1) * m_stepDelay, m_board.get(), [this, run, code, last]() {
            if (run != m_run)
                return;
            sendFromBoard(EndRecipeDispensing, { code });
            if (last)
                m_recipeRunning = false;
        });
    }
}
