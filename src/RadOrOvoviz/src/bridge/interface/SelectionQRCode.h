#pragma once

#include "kio/interface/SelectionQRCode.h"
#include "ztbridge_export.h"

namespace bridge {
namespace interface {

// The selection QR code: its mode in the configuration, the machine's current code and its machine data.
class ZTBRIDGE_EXPORT SelectionQRCode : public kio::interface::SelectionQRCode
{
    Q_OBJECT

public:
    explicit SelectionQRCode(QObject *parent);

    Mode mode() const override;
    QString data() const override;
    kio::QRCodeData machine() const override;
    void setMachine(kio::QRCodeData const &data) override;
};

} // namespace interface
} // namespace bridge
