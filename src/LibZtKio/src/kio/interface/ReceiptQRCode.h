#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace kio {
namespace interface {

// The receipt's QR code.
class ZTKIO_EXPORT ReceiptQRCode : public QObject
{
    Q_OBJECT

public:
    // Seconds.
    struct Settings
    {
        bool enabled = false;
        std::int64_t showTime = 0;
        std::int64_t waitTime = 0;
    };

    explicit ReceiptQRCode(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual QString data() const = 0;

signals:
    void dataChanged();
};

} // namespace interface
} // namespace kio
