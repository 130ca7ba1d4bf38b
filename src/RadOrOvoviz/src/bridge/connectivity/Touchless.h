#pragma once

#include "kio/connectivity/Touchless.h"
#include "ztbridge_export.h"

namespace bridge {
namespace connectivity {

// The touchless service, which this machine does not provide: every operation warns and answers an empty value.
class ZTBRIDGE_EXPORT Touchless : public kio::connectivity::Touchless
{
    Q_OBJECT

public:
    explicit Touchless(QObject *parent);

    void qrCodeGenerated(QString const &qrCode) override;
    void isActiveChanged(bool active) override;
    std::list<double> confirmationCodes() const override;
    void invalidSelectionQrCode() override;
    Settings settings() const override;
    void setNetworkLog(QString const &log) override;
    void setStatus(Status status) override;
};

} // namespace connectivity
} // namespace bridge
