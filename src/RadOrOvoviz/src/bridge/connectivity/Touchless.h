#pragma once

#include "kio/connectivity/Touchless.h"
#include "ztbridge_export.h"

namespace bridge {
namespace connectivity {

// The touchless service, which this machine does not provide: every operation ends the process.
class ZTBRIDGE_EXPORT Touchless : public kio::connectivity::Touchless
{
    Q_OBJECT

public:
    explicit Touchless(QObject *parent);

    [[noreturn]] void qrCodeGenerated(QString const &qrCode) override;
    [[noreturn]] void isActiveChanged(bool active) override;
    [[noreturn]] std::list<double> confirmationCodes() const override;
    [[noreturn]] void invalidSelectionQrCode() override;
    [[noreturn]] Settings settings() const override;
    [[noreturn]] void setNetworkLog(QString const &log) override;
    [[noreturn]] void setStatus(Status status) override;
};

} // namespace connectivity
} // namespace bridge
