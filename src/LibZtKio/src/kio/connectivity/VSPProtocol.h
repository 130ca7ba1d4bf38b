#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace kio {
namespace connectivity {

// The remote-selection serial protocol: where it runs, which systems it serves, the products' one-byte
// selection numbers and the served systems' states.
class ZTKIO_EXPORT VSPProtocol : public QObject
{
    Q_OBJECT

public:
    struct Settings
    {
        bool qrCodePSEnabled = false;
        bool cupSignalEnabled = false;
        bool grivoLinkEnabled = false;
        bool tivraEnabled = false;
        QString serialPort;
        // -1 when the machine has none.
        std::int32_t baudRate = -1;
    };

    enum class Status
    {
        Running = 0,
        NotRunning = 1,
        PaymentMustBeDisabled = 2,
        ModemNotConnected = 3,
        BluetoothNotAvailable = 4,
        SerialNotAvailable = 5
    };

    explicit VSPProtocol(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual nonstd::optional_lite::optional<std::uint8_t> selectionNumber(kio::ProductDbId const &id) const = 0;
    virtual nonstd::optional_lite::optional<kio::ProductDbId> dbId(std::uint8_t selectionNumber) const = 0;
    virtual void setSelectionNumber(kio::ProductDbId const &id, std::uint8_t selectionNumber) = 0;
    virtual void setQRCodePSStatus(Status status) = 0;
    virtual void setCupSignalStatus(Status status) = 0;
    virtual void setGrivoLinkStatus(Status status) = 0;
    virtual void setTivraStatus(Status status) = 0;

signals:
    void settingsChanged();
    void availableChanged();
};

} // namespace connectivity
} // namespace kio
