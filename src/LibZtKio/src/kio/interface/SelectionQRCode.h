#pragma once

#include "kio/QRCodeData.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace kio {
namespace interface {

// The selection QR code: its mode, its text and the machine's half of its data.
class ZTKIO_EXPORT SelectionQRCode : public QObject
{
    Q_OBJECT

public:
    enum class Mode : std::int32_t
    {
        Off = 0,
        On = 1,
        FreevendModem = 2
    };

    explicit SelectionQRCode(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Mode mode() const = 0;
    virtual QString data() const = 0;
    virtual kio::QRCodeData machine() const = 0;
    virtual void setMachine(kio::QRCodeData const &data) = 0;

signals:
    void dataChanged();
};

} // namespace interface
} // namespace kio
