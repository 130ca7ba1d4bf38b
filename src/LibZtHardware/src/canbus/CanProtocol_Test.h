#pragma once

#include "canbus/AbstractCanProtocol.h"
#include "zthardware_export.h"

// Protocol for tests and simulation. Decoding mode (option true) decodes as the machine protocol but accepts
// every frame and can acknowledge sent messages itself; mirror mode (option false) turns every incoming frame
// into a copy of the last message sent on the lowest channel, answered as configured.
class ZTHARDWARE_EXPORT CanProtocol_Test : public AbstractCanProtocol
{
    Q_OBJECT

public:
    CanProtocol_Test(QObject *parent, bool decodingMode);

    // Mirror mode: any value but 0 makes incoming messages plain messages.
    int incomingMessagesTypeTest() const { return m_incomingMessagesTypeTest; }
    void setIncomingMessagesTypeTest(int type) { m_incomingMessagesTypeTest = type; }
    // Mirror mode: the answer type of incoming messages (a CanAnswer::AnswerType value).
    int answerTypeTest() const { return m_answerTypeTest; }
    void setAnswerTypeTest(int type) { m_answerTypeTest = type; }
    // Decoding mode: acknowledge every sent message by injecting an acknowledgement.
    bool acknowledgeSentMessages() const { return m_acknowledgeSentMessages; }
    void setAcknowledgeSentMessages(bool on) { m_acknowledgeSentMessages = on; }

protected slots:
    void onAnswerTimeoutError(CanBusChannel *pChannel) override;
    void onMessageSent(CanBusChannel *pChannel, QSharedPointer<const CanMessage> pMessage) override;

protected:
    CanFrame decodeMessageHeader(CanFrame const &frame) const override;
    bool decodeNewMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming) override;
    bool decodeIncompleteMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming) override;
    const CanAnswer identifyAnswer(CanMessage const &message, bool *pIsAnswer) override;
    int answeredCommand(CanMessage const &answer) const override;

private:
    // The last message sent on the lowest channel; null when there is none yet.
    static QSharedPointer<const CanMessage> mirroredMessage();

    int m_incomingMessagesTypeTest = 0;
    int m_answerTypeTest = CanAnswer::Acknowledged;
    bool m_acknowledgeSentMessages = false;
};
