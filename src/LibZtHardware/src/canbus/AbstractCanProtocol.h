#pragma once

#include "canbus/AbstractCanInterface.h"
#include "canbus/CanAnswer.h"
#include "canbus/CanFrame.h"
#include "canbus/CanMessage.h"
#include "canbus/IncomingCanMessage.h"
#include "zthardware_export.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>

class CanBusChannel;

// The layer between the bus and the interface: encodes messages into frames and writes them, waits for their
// answers with resends, reassembles incoming frames (several senders at once), acknowledges ordinary messages
// and tells answers from them. Frame-level decisions belong to the concrete protocols.
class ZTHARDWARE_EXPORT AbstractCanProtocol : public QObject
{
    Q_OBJECT

public:
    static constexpr int FrameDataMaxSize = 8;
    // The frame index has six bits: a message spans at most 64 frames.
    static constexpr int MaxFrameCount = 64;
    static constexpr int MaxMessageDataSize = MaxFrameCount * FrameDataMaxSize - 6;

    AbstractCanProtocol(QObject *parent, bool subclassOption);
    ~AbstractCanProtocol() override;

    void setCanInterface(AbstractCanInterface *pInterface);
    AbstractCanInterface *canInterface() const { return m_pCanInterface.data(); }
    void addIncomingMessage(IncomingCanMessage const &incoming);

    // The protocol's own CAN address: source of messages without one and of every answer.
    int address() const { return m_address; }
    void setAddress(int address) { m_address = address; }

    // Messages being reassembled, oldest first.
    QList<IncomingCanMessage> const &incomingMessages() const { return m_incomingMessages; }

    virtual QList<CanFrame> encode(CanMessage const &message);
    virtual QList<CanFrame> splitIntoFrames(QList<unsigned char> const &bytes, CanMessage const &message);
    virtual CanFrame encodeAnswer(
        CanAnswer const &answer, QSharedPointer<const CanMessage> pReceived, CanMessage const &answerMessage);

public slots:
    // Receive path; works without an interface too (answers are then not sent).
    virtual void processIncomingFrame(CanFrame const &frame);
    [[nodiscard]] virtual bool send(QSharedPointer<const CanMessage> pMessage, CanBusChannel *pChannel);
    [[nodiscard]] bool send(QSharedPointer<const CanMessage> pMessage);
    virtual bool simulateIncomingMessage(CanMessage const &message);

signals:
    void messageSent(CanBusChannel *pChannel, QSharedPointer<const CanMessage> pMessage);
    void messageReceived(QSharedPointer<const CanMessage> pMessage);
    void answerReceived(CanBusChannel *pChannel, CanAnswer answer, QSharedPointer<const CanMessage> pMessage);

protected slots:
    virtual void onAnswerTimeout(CanBusChannel *pChannel);
    virtual void onAnswerTimeoutError(CanBusChannel *pChannel) = 0;
    virtual void onSendingError(CanBusChannel *pChannel, QSharedPointer<const CanMessage> pMessage);
    virtual void onReceptionTimeout();
    virtual void onMessageSent(CanBusChannel *pChannel, QSharedPointer<const CanMessage> pMessage);

protected:
    virtual bool resend(CanBusChannel *pChannel);
    [[nodiscard]] virtual bool sendMessage(QSharedPointer<const CanMessage> pMessage, CanBusChannel *pChannel);
    virtual CanFrame decodeMessageHeader(CanFrame const &frame) const = 0;
    virtual int findMatchingIncompleteMessage(CanFrame const &header) const;
    virtual bool incomingMessageFinalChecks(IncomingCanMessage *pIncoming);
    virtual bool decodeNewMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming) = 0;
    virtual bool decodeIncompleteMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming) = 0;
    virtual void processDecodedIncomingMessage(QSharedPointer<const CanMessage> pMessage);
    virtual bool isFrameAccepted(CanFrame const &frame);
    virtual const CanAnswer identifyAnswer(CanMessage const &message, bool *pIsAnswer) = 0;
    virtual void generateAnswerMessage(
        CanAnswer const &answer, QSharedPointer<const CanMessage> pReceived, CanMessage &answerMessage);
    virtual void answerMessage(CanAnswer::AnswerType type, QSharedPointer<const CanMessage> pReceived);
    [[nodiscard]] virtual bool sendAnswerMessage(CanAnswer const &answer, QSharedPointer<const CanMessage> pReceived);
    // The command an answer acknowledges: its data bytes 0 and 1 (0 when it has fewer).
    virtual int answeredCommand(CanMessage const &answer) const;

    // Whether the channel is still registered (queued calls may outlive a channel).
    static bool isRegisteredChannel(CanBusChannel *pChannel);

    bool m_subclassOption;
    int m_address = -1;
    QPointer<AbstractCanInterface> m_pCanInterface;
    QList<IncomingCanMessage> m_incomingMessages;

private:
    void dropIncomingMessage(int index, bool fromItsTimer = false);
    void refuseIncoming(IncomingCanMessage &incoming, CanFrame const &header);
};
