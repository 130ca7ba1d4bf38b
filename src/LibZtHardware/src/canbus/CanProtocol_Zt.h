#pragma once

#include "canbus/AbstractCanProtocol.h"
#include "zthardware_export.h"

// The machine's own CAN protocol: frames in the machine layout, messages addressed to this system or to the
// broadcast address, ACK and NACK answers.
class ZTHARDWARE_EXPORT CanProtocol_Zt : public AbstractCanProtocol
{
    Q_OBJECT

public:
    explicit CanProtocol_Zt(QObject *parent = nullptr);

protected slots:
    void onAnswerTimeoutError(CanBusChannel *pChannel) override;

protected:
    CanFrame decodeMessageHeader(CanFrame const &frame) const override;
    bool decodeNewMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming) override;
    bool decodeIncompleteMessageFrame(CanFrame const &frame, IncomingCanMessage *pIncoming) override;
    bool isFrameAccepted(CanFrame const &frame) override;
    const CanAnswer identifyAnswer(CanMessage const &message, bool *pIsAnswer) override;
};

namespace canprotocol {

// Machine-layout decoding shared by the machine and the test protocols. Error lines begin with the caller's
// signature.
bool decodeNewZtFrame(CanFrame const &frame, IncomingCanMessage *pIncoming, char const *caller);
// 1: the message needs more frames, 0: the frame was refused, 2: the message holds all its bytes.
int appendZtFrame(CanFrame const &frame, IncomingCanMessage *pIncoming, char const *caller);
const CanAnswer identifyZtAnswer(CanMessage const &message, bool *pIsAnswer);

} // namespace canprotocol
