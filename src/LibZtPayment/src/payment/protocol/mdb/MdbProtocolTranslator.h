#pragma once

#include "payment/protocol/common/AbstractProtocolTranslator.h"
#include "payment/protocol/mdb/MdbByte.h"
#include "ztpayment_export.h"

#include <mutex>

// Reads a peripheral's MDB answer on the reception thread, 9-bit byte by 9-bit byte, up to the byte with the
// mode bit that ends it; resumes reception while the answer is incomplete. The whole answer goes to the
// protocol through a queued signal.
class ZTPAYMENT_EXPORT MdbProtocolTranslator : public AbstractProtocolTranslator
{
    Q_OBJECT

public:
    // Longest answer of a peripheral: 36 bytes with the checksum.
    static constexpr int MaxAnswerLength = 36;

    explicit MdbProtocolTranslator(QString name, QObject *parent = nullptr);
    ~MdbProtocolTranslator() override;

    // Drops a partial answer.
    void clear();

public slots:
    void onPollDataReady() override;

signals:
    // The received bytes with their mode bits; tooLong when the answer overran and was dropped.
    void answerRead(MdbMessage answer, bool tooLong);

private:
    // The reception thread fills the partial answer, the protocols thread clears it; the lock makes the hand-off
    // visible to thread checkers, which do not see the reception task's own.
    std::mutex m_lock;
    MdbMessage m_partial;
};
