#pragma once

#include "kio/staticsettings/Date.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// The machine's time-zone offset, its clock in UTC and its summer-time rule, on the loaded configuration.
// The offset's change is followed on the configuration of construction only.
class ZTBRIDGE_EXPORT Date : public kio::staticsettings::Date
{
    Q_OBJECT

public:
    explicit Date(QObject *parent);

    nonstd::optional_lite::optional<Dst> dst() const override;
    void setDst(nonstd::optional_lite::optional<Dst> const &dst) override;
    std::chrono::minutes timeZoneOffset() const override;
    QDateTime currentDateTimeUtc() const override;
    void setCurrentDateTimeFromUtc(QDateTime const &dateTime) override;
};

} // namespace staticsettings
} // namespace bridge
