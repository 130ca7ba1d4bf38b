#pragma once

#include "payment/protocol/common/AbstractProtocolTranslator.h"
#include "ztpayment_export.h"

#include <QByteArray>

#include <mutex>

// Reads the CCI/CSI device's answer on the reception thread, byte by byte: a lone ACK when the request asks for
// no data, otherwise up to the ETB that ends the answer frame; a NAK ends any answer. Resumes reception while
// the answer is incomplete; the whole block goes to the protocol through a queued signal.
class ZTPAYMENT_EXPORT CciCsiProtocolTranslator : public AbstractProtocolTranslator
{
    Q_OBJECT

public:
    static constexpr char Ack = 0x06;
    static constexpr char Nak = 0x15;
    static constexpr char Stx = 0x02;
    static constexpr char Etx = 0x03;
    static constexpr char Etb = 0x17;
    // Longest answer block taken: ACK, STX, letter, data, ETX, two check digits, ETB.
    static constexpr int MaxAnswerLength = 64;

    explicit CciCsiProtocolTranslator(QObject *parent = nullptr);
    ~CciCsiProtocolTranslator() override;

    // Drops a partial answer and sets what ends the next one.
    void expect(bool ackOnly);

    // The request frame: STX, the letter, the data, ETX, the check digits, ETB.
    static QByteArray requestFrame(char letter, QByteArray const &data);
    // The data field of an answer frame to the letter: false when the block is no whole frame of that letter or
    // its check digits are wrong. A leading ACK is skipped.
    static bool answerData(QByteArray const &block, char letter, QByteArray *data);
    // The line's traffic text of a block: printable characters as they are, the others in hexadecimal.
    static QString blockText(QByteArray const &block);

public slots:
    void onPollDataReady() override;

signals:
    // The bytes received; tooLong when the answer overran and was cut.
    void blockRead(QByteArray block, bool tooLong);

private:
    // The reception thread fills the partial answer, the protocols thread clears it.
    std::mutex m_lock;
    QByteArray m_partial;
    bool m_ackOnly = false;
};
