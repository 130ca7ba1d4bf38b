#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QDate>
#include <QObject>
#include <QString>

namespace kio {
namespace interface {

// The loyalty programme's QR code.
class ZTKIO_EXPORT LoyaltyQRCode : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        bool enabled = false;
        nonstd::optional_lite::optional<QDate> date; // the loyalty date in force
        QString validityText;
        QString infoText;
    };

    explicit LoyaltyQRCode(QObject *parent)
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
