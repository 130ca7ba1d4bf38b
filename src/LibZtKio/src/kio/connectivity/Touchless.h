#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <list>

namespace kio {
namespace connectivity {

// Touchless selection by QR code.
class ZTKIO_EXPORT Touchless : public QObject
{
    Q_OBJECT

public:
    // Nothing fixes their content: no machine provides the service.
    struct Settings
    {
    };

    enum class Status
    {
    };

    explicit Touchless(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void qrCodeGenerated(QString const &qrCode) = 0;
    virtual void isActiveChanged(bool active) = 0;
    virtual std::list<double> confirmationCodes() const = 0;
    virtual void invalidSelectionQrCode() = 0;
    virtual Settings settings() const = 0;
    virtual void setNetworkLog(QString const &log) = 0;
    virtual void setStatus(Status status) = 0;

signals:
    void generateQrCode();
    void qrCodeUsageChanged(float usageFraction);
    void updateNetworkLog(std::size_t page);
};

} // namespace connectivity
} // namespace kio
