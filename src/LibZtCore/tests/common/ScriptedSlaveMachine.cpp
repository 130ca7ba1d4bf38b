/*
 * Plays the slave's side of the multi-machine dialogue on a fake CAN board, with scripted answers
 * and faults. An accepted frame reaches onAccepted(), which records it, offers it to a test's
 * handler and otherwise passes it to handle(), where the sub-command picks the answer. Answers are
 * scheduled through later() and so need a running event loop. onAnswer() drives multi-frame
 * transfers, sending the next frame once the master has acknowledged the last. Block and audit
 * transfers share m_step, so starting an audit event during a block transfer stops that transfer.
 */
#include "ScriptedSlaveMachine.h"

#include "SlaveLink.h"

#include "canbus/CanBus.h"
#include "multimachines/MultiMachinesProtocol.h"
#include "multimachines/commands/VendCommands.h"

#include <QTimer>

namespace scriptedslave {

constexpr int EvadtsSlaveEvent = 9;
constexpr int EvadtsDataRequest = 3;
constexpr int EvadtsDataFrame = 4;
constexpr int EvadtsEnd = 6;
// The frame's length byte carries seven bits, see sendAuditFrame(), so 127 bytes is the most one
// frame can announce.
constexpr int MaxAuditFrame = 127;

} // namespace scriptedslave

ScriptedSlaveMachine::ScriptedSlaveMachine(int address, int masterAddress, QObject *parent)
    : QObject(parent)
    , m_board(address)
    , m_masterAddress(masterAddress)
{
    connect(&m_board, &FakeCanBoard::messageAccepted, this, &ScriptedSlaveMachine::onAccepted);
    connect(&m_board, &FakeCanBoard::answerReceived, this, &ScriptedSlaveMachine::onAnswer);
}

// Only FaultRefuse is carried out by the board. The other faults are looked up by the handlers
// during a dialogue, and choosing one clears any fault set on the board.
void ScriptedSlaveMachine::setFault(Fault fault)
{
    m_fault = fault;
    m_board.setFault(fault == FaultRefuse ? FakeCanBoard::FaultNack : FakeCanBoard::FaultNone);
}

// Reads a 16-bit value, high byte first. The index counts bytes, not words: in 00 13 00 03, index
// 0 gives 19 and index 2 gives 3. It gives -1 when the two bytes are not both there, which no real
// word can equal.
int ScriptedSlaveMachine::word(QByteArray const &bytes, int index)
{
    if (index + 1 >= bytes.size())
        return -1;
    return (static_cast<unsigned char>(bytes.at(index)) << 8) | static_cast<unsigned char>(bytes.at(index + 1));
}

// The inverse of word(): 19 and 3 become 00 13 00 03. Only the low 16 bits of a value are kept.
QByteArray ScriptedSlaveMachine::words(QList<int> const &values)
{
    QByteArray bytes;
    for (int value : values)
        bytes.append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
    return bytes;
}

// Test data that depends on nothing but size and seed, so both ends of a comparison can make it
// anew. The unsigned arithmetic wraps by design. Seed 0 starts from state 1, the first step gives
// 1103527590, and bits 16 to 23 of that make the first byte 0xC6.
QByteArray ScriptedSlaveMachine::pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    quint32 state = quint32(seed) * 2654435761u + 1u;
    for (int i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = char((state >> 16) & 0xFF);
    }
    return bytes;
}

// The types named "Send..." from the slave's side: ReceiveSetup 0, ReceiveSlavePhPrices 4,
// ReceivePricesZeroBandOnCan 8 and ReceiveSelectionsNamesOnCan 10 are the others.
bool ScriptedSlaveMachine::isSlaveSendType(int dataType)
{
    return dataType != 0 && dataType != 4 && dataType != 8 && dataType != 10;
}

QList<QByteArray> ScriptedSlaveMachine::payloads(int subCommand) const
{
    QList<QByteArray> result;
    for (QByteArray const &payload : m_payloads) {
        if (word(payload, 0) == subCommand)
            result.append(payload);
    }
    return result;
}

QList<QByteArray> ScriptedSlaveMachine::auditPayloads(int type) const
{
    QList<QByteArray> result;
    for (QByteArray const &payload : payloads(CommandEvadts)) {
        // The byte after the two-byte sub-command holds the audit message type.
        if (payload.size() > 2 && static_cast<unsigned char>(payload.at(2)) == type)
            result.append(payload);
    }
    return result;
}

// Empties the records only: the script, the chosen fault and a transfer in progress stay as they
// are. Since m_faultAfter is compared with the number of recorded payloads, its count starts again
// from zero.
void ScriptedSlaveMachine::clear()
{
    m_payloads.clear();
    m_keys.clear();
    m_receivedBlocks.clear();
    m_servedBlocks = 0;
    m_board.clear();
}

void ScriptedSlaveMachine::later(std::function<void()> action)
{
    // With this object as the timer's context, an action still pending when the slave is destroyed
    // is dropped. Even a delay of zero runs the action from the event loop, after the current
    // handler has returned.
    QTimer::singleShot(m_replyDelay, this, std::move(action));
}

void ScriptedSlaveMachine::sendPayload(QByteArray const &payload)
{
    m_board.sendMessage(m_masterAddress, CanCommand, payload);
}

void ScriptedSlaveMachine::sendOpen(int dataType, int length) { sendPayload(words({ CommandOpen, dataType, length })); }

void ScriptedSlaveMachine::sendData(QByteArray const &bytes)
{
    // Sub-command and byte count take four bytes, which is why handleData() reads from offset 4.
    sendPayload(words({ CommandData, int(bytes.size()) }) + bytes);
}

void ScriptedSlaveMachine::sendClose() { sendPayload(words({ CommandClose })); }

// Only announces the text; the frames follow when the master asks for the data. A negative
// announcedLength means the true size, and another value lets the announcement disagree with the
// text.
void ScriptedSlaveMachine::sendAuditEvent(QByteArray const &text, int frameSize, int announcedLength)
{
    m_auditText = text;
    m_auditFrameSize = qBound(1, frameSize, scriptedslave::MaxAuditFrame);
    m_auditFrameNumber = 0;
    m_step = StepAuditAnnounced;
    int const length = announcedLength < 0 ? text.size() : announcedLength;
    QByteArray payload = words({ CommandEvadts });
    payload.append(char(scriptedslave::EvadtsSlaveEvent));
    payload.append(words({ length }));
    sendPayload(payload);
}

void ScriptedSlaveMachine::sendAuditFrame(QByteArray const &bytes)
{
    // The frame is the sub-command (two bytes), type, length, frame number (two bytes) and the
    // data. The number goes up with each call and starts from 0 at sendAuditEvent().
    QByteArray payload = words({ CommandEvadts });
    payload.append(char(scriptedslave::EvadtsDataFrame));
    payload.append(char(bytes.size() & 0x7F));
    payload.append(words({ m_auditFrameNumber++ }));
    payload.append(bytes);
    sendPayload(payload);
}

void ScriptedSlaveMachine::sendTemperature(QByteArray const &textBytes)
{
    sendPayload(words({ CommandTemperature }) + textBytes);
}

void ScriptedSlaveMachine::sendSetupCompletion() { sendPayload(words({ CommandStringsOnCan, 1, m_masterAddress })); }

void ScriptedSlaveMachine::sendUploadNotice() { sendPayload(words({ CommandUploadNotice })); }

void ScriptedSlaveMachine::sendLayout(int layout) { sendPayload(words({ CommandLayoutReply, layout })); }

void ScriptedSlaveMachine::sendRevision(QByteArray const &revision)
{
    // The revision field is 20 bytes long: "1.2" is followed by 17 zeros, and a longer text is
    // cut.
    QByteArray text = revision.left(20);
    text.append(QByteArray(20 - text.size(), '\0'));
    sendPayload(words({ CommandRevisionReply, 0 }) + text);
}

void ScriptedSlaveMachine::sendConfiguration()
{
    sendPayload(words({ CommandEvadts }) + QByteArray(1, char(EvadtsConfiguration)));
}

QList<int> ScriptedSlaveMachine::bankModeImmediateChanges() const
{
    QList<int> result;
    for (QByteArray const &payload : payloads(CommandBankMode))
        result.append(word(payload, 4));
    return result;
}

// Answers the start-up requests as the init script says. With InitRepliesEarly the layout and
// revision are not sent here but ahead of the configuration in handleAudit(); with InitRepliesLate
// they follow the upload notice. Layout and revision are copied into the lambdas, so a change made
// while an answer is pending does not alter it.
void ScriptedSlaveMachine::handleInit(QByteArray const &payload)
{
    int const layout = m_layout;
    QByteArray const revision = m_revision;
    bool const twice = m_initScript == InitRepliesTwice;
    switch (word(payload, 0)) {
    case CommandLayoutRequest:
        if (m_initScript == InitRepliesEarly || m_initScript == InitRepliesLate)
            return;
        later([this, layout, twice]() {
            sendLayout(layout);
            if (twice)
                sendLayout(layout);
        });
        return;
    case CommandRevisionRequest:
        // A slave that is not of the RQ series never answers the revision request.
        if (!m_rqSeries || m_initScript == InitRepliesEarly || m_initScript == InitRepliesLate)
            return;
        later([this, revision, twice]() {
            sendRevision(revision);
            if (twice)
                sendRevision(revision);
        });
        return;
    case CommandUploadRequest:
        if (m_initScript == InitNoUploadNotice)
            return;
        later([this, layout, revision]() {
            sendUploadNotice();
            if (m_initScript != InitRepliesLate)
                return;
            sendLayout(layout);
            if (m_rqSeries)
                sendRevision(revision);
        });
        return;
    default:
        return;
    }
}

void ScriptedSlaveMachine::sendVendRequest(int selection)
{
    sendPayload(words({ CommandVendRequest, selection, 0, 0 }));
}

void ScriptedSlaveMachine::sendVendOutcome(int subCommand, int selection, int price, int status)
{
    sendPayload(words({ subCommand, selection, price, 0, status }));
}

void ScriptedSlaveMachine::sendSelectionState(int selection, int state)
{
    sendPayload(words({ CommandSelectionState, selection, state }));
}

// After the sub-command and a one-byte row count, each row takes 26 bytes, or 28 for a partial
// write, which adds column and length. Two full rows therefore make 3 + 2 * 26 = 55 bytes.
QByteArray ScriptedSlaveMachine::displayPayload(int subCommand, QList<DisplayRow> const &rows)
{
    QByteArray payload = words({ subCommand });
    payload.append(char(rows.size()));
    for (DisplayRow const &row : rows) {
        payload.append(char(row.row));
        if (subCommand == CommandWritePartial)
            payload.append(char(row.column)).append(char(row.length));
        payload.append(char(0)); // parameter
        payload.append(words({ row.lcdCommand }));
        // Cutting at 21 characters leaves room for at least one closing zero in the 22-byte field.
        QByteArray text = row.text.left(21);
        text.append(QByteArray(22 - text.size(), '\0'));
        payload.append(text);
    }
    return payload;
}

bool ScriptedSlaveMachine::sendDisplayRows(int subCommand, QList<DisplayRow> const &rows, bool force)
{
    // Nothing is sent until the master has switched the display texts on with CommandStringsOnCan;
    // force sends regardless.
    if (!m_displayEnabled && !force)
        return false;
    sendPayload(displayPayload(subCommand, rows));
    return true;
}

void ScriptedSlaveMachine::handleVend(QByteArray const &payload)
{
    int const subCommand = word(payload, 0);
    int const selection = word(payload, 2);
    if (subCommand == CommandCheckSelection) {
        // A negative state means the question stays unanswered. The shift makes the answer name
        // another selection: with a shift of 1, a question about 30 is answered for 31.
        if (m_availabilityState >= 0) {
            int const state = m_availabilityState;
            int const asked = selection + m_availabilityShift;
            later([this, asked, state]() { sendSelectionState(asked, state); });
        }
        return;
    }
    if (subCommand == CommandErogateDirect) {
        // Remembered so that the approval can be matched to this vend; clearing m_reported allows
        // one new outcome.
        m_toldSelection = selection;
        m_reported = false;
        if (m_noticeDuringVend)
            later([this]() { sendUploadNotice(); });
        switch (m_vendScript) {
        case VendAskTold:
            later([this, selection]() { sendVendRequest(selection); });
            break;
        case VendAskOther:
            later([this, selection]() { sendVendRequest(selection + 1); });
            break;
        case VendAskTwice:
            later([this, selection]() {
                sendVendRequest(selection);
                sendVendRequest(selection);
            });
            break;
        case VendAskNone:
            break;
        }
        return;
    }
    // An approval: the report once per told vend.
    if (selection != m_toldSelection || m_reported)
        return;
    m_reported = true;
    // The price reported in the outcome is the one the master sent with its approval.
    int const price = word(payload, 4);
    int const command = m_outcomeCommand;
    int const status = m_outcomeStatus;
    later([this, command, selection, price, status]() { sendVendOutcome(command, selection, price, status); });
}

void ScriptedSlaveMachine::onAccepted(int command)
{
    if (command != CanCommand || m_board.messages().isEmpty())
        return;
    QByteArray const payload = m_board.messages().last().data;
    m_payloads.append(payload);
    // The current payload is already counted. With m_faultAfter at 3, the third payload puts the
    // later fault on the board; a negative value switches this off.
    if (m_faultAfter >= 0 && m_payloads.size() >= m_faultAfter)
        m_board.setFault(m_laterFault);
    emit payloadReceived(payload);
    int const subCommand = word(payload, 0);
    auto const handler = m_handlers.constFind(subCommand);
    // A handler that returns true replaces the scripted reaction; one that returns false has seen
    // the payload and lets it go on. Handlers run even under FaultSilent, which suppresses just
    // the built-in answers.
    if (handler != m_handlers.constEnd() && handler.value()(payload))
        return;
    if (m_fault == FaultSilent)
        return;
    handle(payload);
}

void ScriptedSlaveMachine::handle(QByteArray const &payload)
{
    switch (word(payload, 0)) {
    case CommandOpen:
        handleOpen(payload);
        break;
    case CommandData:
        handleData(payload);
        break;
    case CommandClose:
        handleClose();
        break;
    case CommandEvadts:
        handleAudit(payload);
        break;
    case CommandErogateDirect:
    case CommandVendApproved:
    case CommandCheckSelection:
        handleVend(payload);
        break;
    case CommandStringsOnCan:
        // Any value other than 1 switches the display texts off.
        m_displayEnabled = word(payload, 2) == 1;
        break;
    case CommandSendKey:
        m_keys.append(word(payload, 2));
        break;
    case CommandConfigurationSlave: {
        // The frame is acknowledged from the old address; what follows comes from the new one.
        int const newAddress = word(payload, 2);
        if (m_rqSeries && newAddress != 0)
            later([this, newAddress]() { m_board.setAddress(newAddress); });
        break;
    }
    case CommandLayoutRequest:
    case CommandRevisionRequest:
    case CommandUploadRequest:
        handleInit(payload);
        break;
    default:
        break;
    }
}

// Starts a block transfer in the direction given by the data type. For a block the slave sends,
// the master's open is answered with the slave's own open and length, and the master's echo of
// that starts the data. For a block the slave receives, the open is echoed with the same length
// and data is accepted from then on.
void ScriptedSlaveMachine::handleOpen(QByteArray const &payload)
{
    int const type = word(payload, 2);
    int const length = word(payload, 4);
    if (m_step == StepAnnounced && type == m_type) {
        // The master's echo: the data may go.
        m_step = StepServing;
        m_firstFrame = true;
        later([this]() { serveNext(); });
        return;
    }
    if (m_step == StepServing || m_step == StepClosing)
        return; // the echo of a repeated open
    m_type = type;
    m_firstFrame = true;
    if (isSlaveSendType(type)) {
        // A type without a block gives an empty one: length 0 is announced, then one empty data
        // frame and the close follow.
        m_outgoing = m_blocks.value(type);
        int announced = m_outgoing.size();
        // The faults change the announced length, not the data. For 100 bytes, FaultMoreBytes
        // announces 50 and FaultFewerBytes announces 200, capped at what a 16-bit word can hold.
        if (m_fault == FaultMoreBytes)
            announced = m_outgoing.size() / 2;
        else if (m_fault == FaultFewerBytes)
            announced = qMin(m_outgoing.size() * 2, 65535);
        m_length = announced;
        m_step = StepAnnounced;
        later([this, type, announced]() { sendOpen(type, announced); });
        return;
    }
    // Set before the echo goes out, so data that arrives right after it is not ignored.
    m_step = StepReceiving;
    m_length = length;
    m_incoming.clear();
    later([this, type, length]() { sendOpen(type, length); });
}

void ScriptedSlaveMachine::handleData(QByteArray const &payload)
{
    if (m_step != StepReceiving)
        return;
    m_incoming.append(payload.mid(4));
    // The faults below strike once per block, at its first data frame.
    if (!m_firstFrame)
        return;
    m_firstFrame = false;
    if (m_fault == FaultEarlyClose) {
        // Back to idle at once, so the master's remaining data and its close are ignored and the
        // block is not recorded.
        m_step = StepIdle;
        later([this]() { sendClose(); });
    } else if (m_fault == FaultSecondOpen) {
        int const type = m_type;
        int const length = m_length;
        later([this, type, length]() { sendOpen(type, length); });
    }
}

void ScriptedSlaveMachine::handleClose()
{
    // Here the master's close answers the slave's own, and only now does the block count as
    // served.
    if (m_step == StepClosing) {
        m_step = StepIdle;
        ++m_servedBlocks;
        emit blockServed(m_type);
        return;
    }
    if (m_step != StepReceiving)
        return;
    m_step = StepIdle;
    // Stored before the signal, so a slot already finds the block in the list.
    m_receivedBlocks.append(Block { m_type, m_incoming });
    emit blockReceived(m_type, m_incoming);
    // Type 0 is the setup block; its close is followed by the setup completion unless the fault
    // withholds it.
    bool const completes = m_type == 0 && m_fault != FaultNoCompletion;
    later([this, completes]() {
        sendClose();
        if (completes)
            sendSetupCompletion();
    });
}

void ScriptedSlaveMachine::handleAudit(QByteArray const &payload)
{
    if (payload.size() < 3)
        return;
    int const type = static_cast<unsigned char>(payload.at(2));
    if (type == EvadtsConfigurationRequest) {
        if (m_initScript == InitNoConfiguration)
            return;
        bool const early = m_initScript == InitRepliesEarly;
        int const layout = m_layout;
        QByteArray const revision = m_revision;
        later([this, early, layout, revision]() {
            // Layout and revision go out ahead of the configuration, although the master has not
            // asked for them here.
            if (early) {
                sendLayout(layout);
                if (m_rqSeries)
                    sendRevision(revision);
            }
            sendConfiguration();
        });
        return;
    }
    if (type == scriptedslave::EvadtsDataRequest && m_step == StepAuditAnnounced) {
        m_step = StepAuditSending;
        later([this]() { auditNext(); });
    } else if (type == scriptedslave::EvadtsEnd) {
        // The master's end message is accepted in whatever step the slave is, and resets it to
        // idle.
        m_step = StepIdle;
        emit auditEventClosed();
    }
}

void ScriptedSlaveMachine::serveNext()
{
    // The call was scheduled earlier, and the transfer may have ended or been replaced since.
    if (m_step != StepServing)
        return;
    // The first-frame check makes an empty block send one empty data frame before closing. With a
    // chunk size of 100, a block of 250 bytes goes out as 100, 100 and 50, and the fourth call
    // closes.
    if (m_outgoing.isEmpty() && !m_firstFrame) {
        m_step = StepClosing;
        sendClose();
        return;
    }
    QByteArray const chunk = m_outgoing.left(m_chunkSize);
    m_outgoing.remove(0, chunk.size());
    sendData(chunk);
    if (m_fault == FaultDuplicateData)
        sendData(chunk);
    // The repeated open comes right after the first data frame, in the middle of the transfer.
    if (m_firstFrame && m_fault == FaultSecondOpen)
        sendOpen(m_type, m_length);
    m_firstFrame = false;
}

void ScriptedSlaveMachine::auditNext()
{
    if (m_step != StepAuditSending)
        return;
    // When the text is used up the slave sends nothing more and waits for the master's end
    // message. An empty text therefore sends no frame at all.
    if (m_auditText.isEmpty()) {
        m_step = StepAuditClosing;
        return;
    }
    QByteArray const chunk = m_auditText.left(m_auditFrameSize);
    m_auditText.remove(0, chunk.size());
    sendAuditFrame(chunk);
}

void ScriptedSlaveMachine::onAnswer(int answerCommand, int answeredCommand)
{
    // Frames go one at a time: the next one after the master acknowledged the one before.
    if (answerCommand != 1 || answeredCommand != CanCommand)
        return;
    // Acknowledgements that arrive in other steps, such as the one for an announcement, start
    // nothing.
    if (m_step == StepServing)
        later([this]() { serveNext(); });
    else if (m_step == StepAuditSending)
        later([this]() { auditNext(); });
}

QByteArray ScriptedSlaveMachine::payTypeNotice()
{
    // Written by hand, not by the system's encoder, so that a fault there shows: sub-command 19
    // (BANK_SLAVE_PAY_TYPE), then the payment system, 3 for MDB; the CAN layer puts the length word in front.
    return QByteArray::fromHex("00130003");
}

// Holds back the board's answers for the link's answer time-out, then sends this slave two
// questions, for selections 30 and 31, so that the first ones are still waiting. True means the
// bus now reports the channel as not available. The answer delay stays set afterwards, so later
// frames to this slave are slow as well.
bool ScriptedSlaveMachine::clogMasterChannel()
{
    m_board.setAnswerDelay(SlaveLink::AnswerTimeout);
    for (int selection : { 30, 31 }) {
        MultiMachines::Commands::CheckSelectionForSuperMasterBank question;
        question.setSelection(selection);
        CanMessage *pMessage = MultiMachines::MultiMachinesProtocol::encodeMultiMachineCommand(question);
        if (!pMessage)
            return false;
        pMessage->setDestinationAddress(address());
        pMessage->setSourceAddress(masterAddress());
        if (!CanBus::instance()->send(int(CanZt::ChannelFirstSlaveMachine), pMessage))
            return false;
    }
    return !CanBus::instance()->isAvailable(int(CanZt::ChannelFirstSlaveMachine));
}
