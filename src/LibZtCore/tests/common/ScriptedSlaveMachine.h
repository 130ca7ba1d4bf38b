#pragma once

#include "FakeCanBoard.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

// One slave machine at a CAN address for tests, speaking the slave's side of CAN command 90 on a FakeCanBoard
// (its reassembly, acknowledgements and fault modes). Its byte layouts are written here by hand, apart from the
// system's codec, so that a mistake there shows. It plays block transfers both ways, audit events,
// temperature reports and the end of a setup import, records what it received and misbehaves on request.
// It also plays the slave's side of the master's initialisation (configuration, layout, revision, upload
// notice). Further behaviour is scripted per sub-command with setHandler().
class ScriptedSlaveMachine : public QObject
{
    Q_OBJECT

public:
    enum Fault
    {
        FaultNone,
        FaultSilent, // acknowledges every frame on the bus, answers nothing
        FaultRefuse, // refuses every frame on the bus
        FaultSecondOpen, // repeats its open frame after its first data frame (request) or the master's (send)
        FaultMoreBytes, // announces half of the block it sends
        FaultFewerBytes, // announces twice the block it sends
        FaultDuplicateData, // sends each data frame of a block twice
        FaultEarlyClose, // closes a send after the master's first data frame
        FaultNoCompletion // receives a setup but never reports the import's end
    };
    Q_ENUM(Fault)

    // What the slave does when told to vend a selection directly.
    enum VendScript
    {
        VendAskTold, // asks for the told selection, reports once approved
        VendAskOther, // asks for the told selection + 1
        VendAskNone, // asks for nothing
        VendAskTwice // asks twice for the told selection, reports once approved
    };
    Q_ENUM(VendScript)

    // How the slave plays the master's initialisation.
    enum InitScript
    {
        InitNormal, // each request answered once, in turn
        InitNoConfiguration, // never answers the configuration request
        InitNoUploadNotice, // never announces its statuses
        InitRepliesEarly, // layout and revision sent with its configuration, before they are asked for
        InitRepliesLate, // layout and revision sent after its upload notice
        InitRepliesTwice // layout and revision each sent twice when asked for
    };
    Q_ENUM(InitScript)

    // A row of a display frame, as the slave writes it.
    struct DisplayRow
    {
        int row = 0;
        int lcdCommand = 1000;
        QByteArray text; // at most 21 bytes travel
        int column = 0; // partial writes only
        int length = 22; // partial writes only
    };

    struct Block
    {
        int type = -1;
        QByteArray data;
    };

    // Returns true when it handled the payload (sub-command first); the default behaviour is then skipped.
    using Handler = std::function<bool(QByteArray const &payload)>;

    // Sub-commands of the link, as the slave knows them.
    static constexpr int CommandVendRequest = 1;
    static constexpr int CommandVendDenied = 2;
    static constexpr int CommandVendApproved = 3;
    static constexpr int CommandVendSuccess = 4;
    static constexpr int CommandVendFailure = 5;
    static constexpr int CommandSelectionState = 9;
    static constexpr int CommandSendKey = 12;
    static constexpr int CommandWriteRows = 31;
    static constexpr int CommandWritePartial = 32;
    static constexpr int CommandErogateDirect = 53;
    static constexpr int CommandCheckSelection = 56;
    static constexpr int CommandStringsOnCan = 14;
    static constexpr int CommandConfigurationSlave = 13;
    static constexpr int CommandEvadts = 23;
    static constexpr int CommandOpen = 38;
    static constexpr int CommandData = 39;
    static constexpr int CommandClose = 40;
    static constexpr int CommandTemperature = 63;
    static constexpr int CommandRevisionRequest = 33;
    static constexpr int CommandRevisionReply = 34;
    static constexpr int CommandBankMode = 45;
    static constexpr int CommandLayoutRequest = 46;
    static constexpr int CommandLayoutReply = 47;
    static constexpr int CommandUploadRequest = 54;
    static constexpr int CommandUploadNotice = 55;
    static constexpr int EvadtsConfiguration = 0;
    static constexpr int EvadtsConfigurationRequest = 8;
    static constexpr int EvadtsMasterConfiguration = 10;
    static constexpr int CanCommand = 90;
    // The block size the slave puts in one data frame unless told otherwise.
    static constexpr int DefaultChunk = 270;

    ScriptedSlaveMachine(int address, int masterAddress, QObject *parent = nullptr);

    FakeCanBoard &board() { return m_board; }
    int address() const { return m_board.address(); }
    int masterAddress() const { return m_masterAddress; }
    // Leaves the master's channel refusing frames: a question written to this slave, whose acknowledgement its
    // board holds back, and a second one queued behind it. False when the channel still takes frames.
    bool clogMasterChannel();

    void setFault(Fault fault);
    Fault fault() const { return m_fault; }
    // Delay before each of its own frames (0: the next event-loop pass); the bus answers keep their own.
    void setReplyDelay(int milliseconds) { m_replyDelay = milliseconds; }
    // What it answers to a request of that type, in data frames of this size.
    void setBlock(int dataType, QByteArray const &data) { m_blocks.insert(dataType, data); }
    void setChunkSize(int size) { m_chunkSize = size; }
    void setHandler(int subCommand, Handler handler) { m_handlers.insert(subCommand, std::move(handler)); }

    // Frames of its own, unasked.
    void sendPayload(QByteArray const &payload);
    void sendOpen(int dataType, int length);
    void sendData(QByteArray const &bytes);
    void sendClose();
    // An audit event: the announcement now, the text in frames of frameSize (at most 127) once the master asks.
    // A negative length announces the text's size.
    void sendAuditEvent(QByteArray const &text, int frameSize = 40, int announcedLength = -1);
    void sendAuditFrame(QByteArray const &bytes);
    void sendTemperature(QByteArray const &textBytes);
    void sendSetupCompletion();

    // Initialisation: its script, the selection layout (1 to 3) and software revision it reports, and whether
    // it is of the RQ series (a slave outside it leaves the revision request unanswered).
    void setInitScript(InitScript script) { m_initScript = script; }
    void setSelectionLayout(int layout) { m_layout = layout; }
    void setRevision(QByteArray const &revision) { m_revision = revision; }
    // An RQ-series slave takes the address a configuration-slave frame gives it (a reset, 0, changes nothing).
    void setRqSeries(bool rq) { m_rqSeries = rq; }
    // Once that many command-90 messages are accepted, the board answers the next ones with this fault
    // (a refusal or silence from a chosen step on).
    void setBoardFaultAfter(int accepted, FakeCanBoard::Fault fault)
    {
        m_faultAfter = accepted;
        m_laterFault = fault;
    }
    // Announces its statuses when told to vend directly, before asking for the vend.
    void setNoticeDuringVend(bool on) { m_noticeDuringVend = on; }
    void sendUploadNotice();
    void sendLayout(int layout);
    void sendRevision(QByteArray const &revision);
    void sendConfiguration();
    // The immediate-change words of the bank modes received, oldest first.
    QList<int> bankModeImmediateChanges() const;

    // Vending: the answer to a direct vend, the report sent once approved (4 or 5, with its status) and the
    // state given to availability questions, for the asked selection moved by selectionShift. A negative state
    // leaves questions unanswered.
    void setVendScript(VendScript script) { m_vendScript = script; }
    void setVendOutcome(int subCommand, int status)
    {
        m_outcomeCommand = subCommand;
        m_outcomeStatus = status;
    }
    void setAvailability(int state, int selectionShift = 0)
    {
        m_availabilityState = state;
        m_availabilityShift = selectionShift;
    }
    void sendVendRequest(int selection);
    void sendVendOutcome(int subCommand, int selection, int price, int status);
    void sendSelectionState(int selection, int state);
    // Display: frames of sub-command 31 (whole rows) or 32 (partial writes), sent only while the master has
    // the strings switched on unless forced.
    bool displayEnabled() const { return m_displayEnabled; }
    bool sendDisplayRows(int subCommand, QList<DisplayRow> const &rows, bool force = false);
    static QByteArray displayPayload(int subCommand, QList<DisplayRow> const &rows);
    // The payload a slave answers the master's communication-parameter request with: an MDB payment system.
    static QByteArray payTypeNotice();
    // Keys received, oldest first.
    QList<int> keys() const { return m_keys; }

    // Command-90 payloads received, oldest first.
    QList<QByteArray> payloads() const { return m_payloads; }
    QList<QByteArray> payloads(int subCommand) const;
    // Audit payloads of one EVA-DTS type.
    QList<QByteArray> auditPayloads(int type) const;
    // Blocks the master sent, each at the master's close; blocks it was asked for and served whole.
    QList<Block> receivedBlocks() const { return m_receivedBlocks; }
    int servedBlocks() const { return m_servedBlocks; }
    void clear();

    // A block of that size whose bytes depend on the seed.
    static QByteArray pattern(int size, int seed);
    static bool isSlaveSendType(int dataType);
    static int word(QByteArray const &bytes, int index);
    static QByteArray words(QList<int> const &values);

signals:
    void payloadReceived(QByteArray payload);
    void blockReceived(int dataType, QByteArray data);
    void blockServed(int dataType);
    void auditEventClosed();

private:
    enum Step
    {
        StepIdle,
        StepAnnounced, // request: open sent, waits for the master's echo
        StepServing, // request: data frames going, each after the master's acknowledgement
        StepClosing, // request: close sent, waits for the master's close
        StepReceiving, // send: echo sent, data frames arriving
        StepAuditAnnounced, // audit: event announced, waits for the data request
        StepAuditSending, // audit: data frames going
        StepAuditClosing // audit: text sent, waits for the end
    };

    void onAccepted(int command);
    void onAnswer(int answerCommand, int answeredCommand);
    void handle(QByteArray const &payload);
    void handleOpen(QByteArray const &payload);
    void handleData(QByteArray const &payload);
    void handleClose();
    void handleAudit(QByteArray const &payload);
    void handleVend(QByteArray const &payload);
    void handleInit(QByteArray const &payload);
    void serveNext();
    void auditNext();
    void later(std::function<void()> action);

    FakeCanBoard m_board;
    int m_masterAddress;
    Fault m_fault = FaultNone;
    int m_replyDelay = 0;
    int m_chunkSize = DefaultChunk;
    QMap<int, QByteArray> m_blocks;
    QMap<int, Handler> m_handlers;

    Step m_step = StepIdle;
    int m_type = -1;
    int m_length = 0;
    QByteArray m_outgoing; // what is still to be served
    QByteArray m_incoming;
    bool m_firstFrame = true;
    QByteArray m_auditText;
    int m_auditFrameSize = 40;
    int m_auditFrameNumber = 0;

    VendScript m_vendScript = VendAskTold;
    int m_outcomeCommand = CommandVendSuccess;
    int m_outcomeStatus = 0;
    int m_availabilityState = 1;
    int m_availabilityShift = 0;
    int m_toldSelection = -1;
    bool m_reported = false;
    bool m_displayEnabled = false;
    QList<int> m_keys;

    InitScript m_initScript = InitNormal;
    int m_layout = 1;
    QByteArray m_revision = "RQ 2.14";
    bool m_rqSeries = true;
    int m_faultAfter = -1;
    FakeCanBoard::Fault m_laterFault = FakeCanBoard::FaultNone;
    bool m_noticeDuringVend = false;

    QList<QByteArray> m_payloads;
    QList<Block> m_receivedBlocks;
    int m_servedBlocks = 0;
};
