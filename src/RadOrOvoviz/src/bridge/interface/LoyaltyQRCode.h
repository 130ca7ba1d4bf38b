#pragma once

#include "kio/interface/LoyaltyQRCode.h"
#include "ztbridge_export.h"

namespace bridge {
namespace interface {

// The loyalty programme's settings and QR code, when the customer edition runs the programme.
class ZTBRIDGE_EXPORT LoyaltyQRCode : public kio::interface::LoyaltyQRCode
{
    Q_OBJECT

public:
    explicit LoyaltyQRCode(QObject *parent);

    Settings settings() const override;
    QString data() const override;
};

} // namespace interface
} // namespace bridge
