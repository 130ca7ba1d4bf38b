#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

class InterfaceReaderSimulator;

// The machine's side of the Executive line, played for the tests: answers each byte of the change giver the way
// the machine's Executive protocol does, and reads every accepted-data and accept-selection block with its own
// rules, independently of the library. Once a switch to Hi is accepted it answers the Hi status and STE frames
// (device ready, switch back accepted) and returns to Executive.
class ScriptedExecutiveMachine
{
public:
    // Command codes as the low nibble of a command byte.
    enum Code
    {
        Status = 1,
        Credit = 2,
        Vend = 3,
        AcceptData = 8,
        DataSync = 9,
        AcceptSelection = 12,
        SwitchToHi = 13
    };

    struct AcceptedData
    {
        int value = 0;
        int scalingFactor = 0;
        int decimals = -1;
        int flags = 0;
        int credit = 0;
    };

    struct Selection
    {
        int operationType = -1;
        int productId = -1;
        // Type and value of each customisation.
        QList<QPair<int, int>> customisations;
    };

    // Status answers: inhibited, a free vend (once), the Hi protocol (until a switch is accepted).
    bool inhibit = false;
    bool freeVend = false;
    bool hiRequest = false;
    bool acceptSwitch = true;
    // Each credit command takes the first (a price or a line); none left: no request.
    QList<int> creditAnswers;
    int vendAnswer = 0x00;
    // The next that many data bytes are answered with this byte instead of an acknowledgement.
    int dataRefusals = 0;
    int dataRefusal = 0x01;
    // The data byte of this number (0 = the accept-data command) in the next block is answered with a PNAK.
    int pnakAt = -1;
    // Bytes left unanswered from now on.
    int silentFor = 0;

    // The answer to one byte of the change giver: one byte, a Hi frame, or nothing.
    QByteArray answer(quint8 byte);

    bool inHi() const { return m_hi; }
    // Every byte received, Hi frames included.
    QList<quint8> received;
    // The command codes received in Executive mode, in order.
    QList<int> commands;
    QList<AcceptedData> blocks;
    QList<Selection> selections;
    // Every Hi byte received.
    QByteArray hiBytes;
    int hiExchanges = 0;
    // What the machine could not read.
    QStringList faults;

    // How many commands of that code came after the last one of the other code.
    int countSinceLast(int code, int after) const;

    static bool isCommand(quint8 byte) { return (byte & 0xF0) == 0x30; }
    static bool isData(quint8 byte) { return (byte & 0xF0) == 0x20; }

private:
    enum Block
    {
        NoBlock,
        AcceptedBlock,
        SelectionBlock
    };

    QByteArray endBlock();
    QByteArray hiAnswer(quint8 byte);

    Block m_block = NoBlock;
    QList<int> m_nibbles;
    int m_blockBytes = 0;
    bool m_hi = false;
    QByteArray m_hiFrame;
};

// The scripted machine on the far side of a router that lives on another thread: the change giver's bytes reach it
// through the router's executiveByteFromDevice, its answers go back to the router's thread one byte at a time.
class ExecutiveMachineLink : public QObject
{
    Q_OBJECT

public:
    explicit ExecutiveMachineLink(InterfaceReaderSimulator *router);

    ScriptedExecutiveMachine machine;
    // Sends a byte of the machine's own, as the machine's protocol writes it.
    void send(quint8 byte);

private slots:
    void onByteFromDevice(quint8 byte);

private:
    InterfaceReaderSimulator *m_pRouter;
};
