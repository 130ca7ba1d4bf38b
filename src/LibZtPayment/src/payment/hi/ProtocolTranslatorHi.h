#pragma once

#include "payment/protocol/common/AbstractProtocolTranslator.h"
#include "ztpayment_export.h"

#include <QByteArray>

#include <atomic>

// Cuts the line's bytes into Hi command frames and writes answer frames, one traffic line per frame. Reads on
// the reception thread; each whole frame with a good checksum goes to the protocol queued.
class ZTPAYMENT_EXPORT ProtocolTranslatorHi : public AbstractProtocolTranslator
{
    Q_OBJECT

public:
    explicit ProtocolTranslatorHi(QObject *parent = nullptr);

    [[nodiscard]] bool writeBytes(QByteArray const &frame);
    // Drops a frame left unfinished, before the next read takes a byte; callable from any thread.
    void clearReceiveBuffer() { m_clearPending = true; }

public slots:
    void onPollDataReady() override;

signals:
    void hiMessageReceived(QByteArray frame);

private:
    // Only the reception thread touches it, one data-ready at a time.
    QByteArray m_rxBuffer;
    std::atomic<bool> m_clearPending { false };
};
