#pragma once

#include "qrcode/AbstractQrCode.h"
#include "ztcore_export.h"

// A QR code whose text is set directly; valid while the text is not empty.
class ZTCORE_EXPORT QrCode : public AbstractQrCode
{
    Q_OBJECT

public:
    using AbstractQrCode::AbstractQrCode;

    QString data() const override { return m_data; }
    bool isValid() const override { return !m_data.isEmpty(); }
    void setData(QString const &data);

public slots:
    void reset() override { setData(QString()); }

private:
    QString m_data;
};
