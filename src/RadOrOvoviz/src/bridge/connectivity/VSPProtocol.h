#pragma once

#include "kio/connectivity/VSPProtocol.h"
#include "ztbridge_export.h"

namespace bridge {
namespace connectivity {

// The remote-selection protocol's settings from the machine, the products' selection numbers through the
// loaded configuration, and the served systems' states into the technician menu's status objects.
class ZTBRIDGE_EXPORT VSPProtocol : public kio::connectivity::VSPProtocol
{
    Q_OBJECT

public:
    explicit VSPProtocol(QObject *parent);

    Settings settings() const override;
    nonstd::optional_lite::optional<std::uint8_t> selectionNumber(kio::ProductDbId const &id) const override;
    nonstd::optional_lite::optional<kio::ProductDbId> dbId(std::uint8_t selectionNumber) const override;
    void setSelectionNumber(kio::ProductDbId const &id, std::uint8_t selectionNumber) override;
    // Throw std::invalid_argument for a state outside the six, changing nothing.
    void setQRCodePSStatus(Status status) override;
    void setCupSignalStatus(Status status) override;
    void setGrivoLinkStatus(Status status) override;
    void setTivraStatus(Status status) override;
};

} // namespace connectivity
} // namespace bridge
