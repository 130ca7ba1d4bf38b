#pragma once

#include "kio/interface/ReceiptQRCode.h"
#include "ztbridge_export.h"

namespace bridge {
namespace interface {

// The payment receipt's QR code: its settings in the configuration and the machine's current code.
class ZTBRIDGE_EXPORT ReceiptQRCode : public kio::interface::ReceiptQRCode
{
    Q_OBJECT

public:
    explicit ReceiptQRCode(QObject *parent);

    Settings settings() const override;
    QString data() const override;
};

} // namespace interface
} // namespace bridge
