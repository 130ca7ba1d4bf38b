/*
 * Plays the machine end of the Executive line, one received byte at a time, and records what it
 * read for the test. A byte goes to the Hi reader while Hi mode is on; otherwise it is swallowed,
 * taken as block data or run as a command. Accept commands open a block, data bytes add one nibble
 * each, and the data sync decodes and closes it. ExecutiveMachineLink carries the bytes to and
 * from the router through queued calls.
 */
#include "ScriptedExecutiveMachine.h"

#include "payment/interface/InterfaceReaderSimulator.h"

namespace {

quint8 const s_ack = 0x00;
quint8 const s_pnak = 0xFF;
quint8 const s_noRequest = 0xFE;
quint8 const s_hiRequest = 0x5F;
quint8 const s_switchAccepted = 0xEE;
quint8 const s_switchRefused = 0x00;
quint8 const s_freeVend = 0x80;
quint8 const s_inhibited = 0x40;

// Hi frames: a command starts with 0x3B, an answer with 0x2B; the checksum is the 16-bit sum, high byte first.
quint8 const s_hiCommand = 0x3B;
quint8 const s_hiAnswer = 0x2B;
quint8 const s_hiStatus = 0xDD;
quint8 const s_hiSwitchToExecutive = 0xEE;
int const s_hiShortFrame = 4;

QByteArray withHiChecksum(QByteArray frame)
{
    // Bytes are summed as unsigned, since a plain char may be negative from 0x80 up. For 2B DD 00
    // 01 the sum is 0x109, so 01 09 is appended.
    unsigned sum = 0;
    for (char const byte : frame)
        sum += static_cast<quint8>(byte);
    frame.append(static_cast<char>((sum >> 8) & 0xFF));
    frame.append(static_cast<char>(sum & 0xFF));
    return frame;
}

QByteArray one(quint8 byte) { return QByteArray(1, static_cast<char>(byte)); }

// Four nibbles in the line's order of an accept-selection block: bits 8-11, 12-15, 0-3, 4-7.
int selectionWord(QList<int> const &nibbles, int at)
{
    // Nibbles 1, 0, 4, 2 give 0x0124, which is 292.
    return (nibbles.at(at) << 8) | (nibbles.at(at + 1) << 12) | nibbles.at(at + 2) | (nibbles.at(at + 3) << 4);
}

} // namespace

QByteArray ScriptedExecutiveMachine::answer(quint8 byte)
{
    received.append(byte);
    if (m_hi)
        return hiAnswer(byte);
    // A swallowed byte is already in received, but it reaches neither commands nor the open block.
    // Hi mode returns earlier, so it does not use up this count.
    if (silentFor > 0) {
        --silentFor;
        return {};
    }
    if (isData(byte)) {
        if (m_block == NoBlock) {
            faults.append(QStringLiteral("data byte 0x%1 outside a block").arg(byte, 0, 16));
            return one(s_ack);
        }
        // m_blockBytes is 1 once the command is in, so pnakAt 1 hits the first data byte. The PNAK
        // drops the block: further data is a fault until a new accept command opens one.
        if (m_block == AcceptedBlock && pnakAt == m_blockBytes) {
            pnakAt = -1;
            m_block = NoBlock;
            return one(s_pnak);
        }
        // A refused byte is neither counted nor stored, so when it is sent again it takes the same
        // place in the block.
        if (dataRefusals > 0) {
            --dataRefusals;
            return one(static_cast<quint8>(dataRefusal));
        }
        ++m_blockBytes;
        m_nibbles.append(byte & 0x0F);
        return one(s_ack);
    }
    if (!isCommand(byte)) {
        faults.append(QStringLiteral("byte 0x%1 of another peripheral").arg(byte, 0, 16));
        return {};
    }
    int const code = byte & 0x0F;
    commands.append(code);
    switch (code) {
    case Status: {
        // The Hi request hides the other status bits, and a free vend set meanwhile stays waiting
        // for a later status.
        if (hiRequest)
            return one(s_hiRequest);
        quint8 status = 0;
        if (freeVend) {
            freeVend = false;
            status |= s_freeVend;
        }
        if (inhibit)
            status |= s_inhibited;
        return one(status);
    }
    case Credit:
        return one(creditAnswers.isEmpty() ? s_noRequest : static_cast<quint8>(creditAnswers.takeFirst()));
    case Vend:
        return one(static_cast<quint8>(vendAnswer));
    case AcceptData:
        // The command itself is refused, so no new block is opened, and the reset lets the
        // repeated command through.
        if (pnakAt == 0) {
            pnakAt = -1;
            return one(s_pnak);
        }
        m_block = AcceptedBlock;
        m_nibbles.clear();
        m_blockBytes = 1;
        return one(s_ack);
    case AcceptSelection:
        m_block = SelectionBlock;
        m_nibbles.clear();
        m_blockBytes = 1;
        return one(s_ack);
    case DataSync:
        return endBlock();
    case SwitchToHi:
        if (!acceptSwitch)
            return one(s_switchRefused);
        // Cleared here so that status polls after the return to Executive do not ask for Hi again.
        hiRequest = false;
        m_hi = true;
        m_hiFrame.clear();
        return one(s_switchAccepted);
    default:
        faults.append(QStringLiteral("command %1 not expected").arg(code));
        return {};
    }
}

QByteArray ScriptedExecutiveMachine::endBlock()
{
    // The block is closed before its checks, so a malformed one ends too; it leaves a fault but is
    // still acknowledged.
    Block const block = m_block;
    m_block = NoBlock;
    if (block == NoBlock) {
        faults.append(QStringLiteral("data sync outside a block"));
        return one(s_ack);
    }
    QList<int> const &n = m_nibbles;
    if (block == AcceptedBlock) {
        if (n.size() != 8) {
            faults.append(QStringLiteral("Accepted data count is %1").arg(n.size()));
            return one(s_ack);
        }
        AcceptedData data;
        // Low nibble first: 4, 6, 0, 0 give 0x64, that is 100. With scaling nibbles 5, 0 the
        // credit becomes 500.
        data.value = n.at(0) | (n.at(1) << 4) | (n.at(2) << 8) | (n.at(3) << 12);
        data.scalingFactor = n.at(4) | (n.at(5) << 4);
        // The decimal position is one set bit, so 4 means two decimals. Another value leaves
        // decimals at -1 and adds a fault, yet the block is still kept.
        switch (n.at(6)) {
        case 1:
            data.decimals = 0;
            break;
        case 2:
            data.decimals = 1;
            break;
        case 4:
            data.decimals = 2;
            break;
        case 8:
            data.decimals = 3;
            break;
        default:
            faults.append(QStringLiteral("Unexpected value for decimal position ! %1").arg(n.at(6)));
            break;
        }
        data.flags = n.at(7);
        data.credit = data.value * data.scalingFactor;
        blocks.append(data);
        return one(s_ack);
    }
    // The first test guards the reads of nibbles 6 and 7, which hold the number of customisations.
    // Two of them need 8 + 16 = 24 nibbles.
    if (n.size() < 8 || n.size() != 8 + 8 * (n.at(6) | (n.at(7) << 4))) {
        faults.append(QStringLiteral("Selection data count is %1").arg(n.size()));
        return one(s_ack);
    }
    Selection selection;
    selection.operationType = n.at(0) | (n.at(1) << 4);
    selection.productId = selectionWord(n, 2);
    for (int at = 8; at < n.size(); at += 8)
        selection.customisations.append(qMakePair(selectionWord(n, at), selectionWord(n, at + 4)));
    selections.append(selection);
    return one(s_ack);
}

QByteArray ScriptedExecutiveMachine::hiAnswer(quint8 byte)
{
    hiBytes.append(static_cast<char>(byte));
    m_hiFrame.append(static_cast<char>(byte));
    if (m_hiFrame.size() < s_hiShortFrame || quint8(m_hiFrame.at(0)) != s_hiCommand)
        return {};
    quint8 const command = quint8(m_hiFrame.at(1));
    if (m_hiFrame.size() > s_hiShortFrame || (command != s_hiStatus && command != s_hiSwitchToExecutive))
        return {};
    m_hiFrame.clear();
    ++hiExchanges;
    QByteArray answer;
    answer.append(static_cast<char>(s_hiAnswer));
    answer.append(static_cast<char>(command));
    if (command == s_hiStatus) {
        // Ready: nothing to read or write.
        answer.append('\0');
        answer.append('\1');
    } else {
        answer.append('\1');
        // Only the mode changes here: this answer still leaves as a Hi frame, and the next byte
        // received is read as Executive.
        m_hi = false;
    }
    return withHiChecksum(answer);
}

int ScriptedExecutiveMachine::countSinceLast(int code, int after) const
{
    int count = 0;
    // Walks back from the newest command. With commands 1, 2, 1, 1, code 1 after 2 gives 2; if the
    // other code never came, the whole history is counted.
    for (int i = commands.size() - 1; i >= 0 && commands.at(i) != after; --i)
        count += commands.at(i) == code ? 1 : 0;
    return count;
}

ExecutiveMachineLink::ExecutiveMachineLink(InterfaceReaderSimulator *router)
    : m_pRouter(router)
{
    connect(router, &InterfaceReaderSimulator::executiveByteFromDevice, this, &ExecutiveMachineLink::onByteFromDevice,
        Qt::QueuedConnection);
}

void ExecutiveMachineLink::send(quint8 byte)
{
    InterfaceReaderSimulator *const router = m_pRouter;
    // The call runs on the router's thread, and queued calls keep their order, so a Hi frame of
    // several bytes arrives in sequence.
    QMetaObject::invokeMethod(
        router, [router, byte] { router->onExecutiveByteWritten(byte); }, Qt::QueuedConnection);
}

void ExecutiveMachineLink::onByteFromDevice(quint8 byte)
{
    for (char const answer : machine.answer(byte))
        send(static_cast<quint8>(answer));
}
