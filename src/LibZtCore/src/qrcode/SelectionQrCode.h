#pragma once

#include "qrcode/QrCode.h"
#include "ztcore_export.h"

// The QR code through which a customer's phone reaches the machine's selection: each generate() gives it a new,
// unguessable session code.
class ZTCORE_EXPORT SelectionQrCode : public QrCode
{
    Q_OBJECT

public:
    using QrCode::QrCode;

public slots:
    void generate();
};
