#pragma once

#include "payment/protocol/common/AbstractProtocolTranslator.h"
#include "ztpayment_export.h"

// Reads the Executive line one byte per data-ready, on the reception thread, and hands each byte to the
// protocol queued; the protocol restarts reception once it has answered.
class ZTPAYMENT_EXPORT ProtocolTranslatorExecutive : public AbstractProtocolTranslator
{
    Q_OBJECT

public:
    explicit ProtocolTranslatorExecutive(QObject *parent = nullptr);

    [[nodiscard]] bool writeByte(quint8 byte);

public slots:
    void onPollDataReady() override;

signals:
    void executiveByteReceived(quint8 byte);
};
