#pragma once

#include "kio/Optional.h"
#include "kio/Types.h"
#include "ztkio_export.h"

#include <QObject>

#include <array>
#include <cstdint>

namespace kio {
namespace hardware {

// The cup sensor and its settings.
class ZTKIO_EXPORT CupSensor : public QObject
{
    Q_OBJECT

public:
    using OutletIdx = kio::priv::NewType<kio::priv::tag::OutletIdx, std::uint32_t>;
    using CupSensorIdx = kio::priv::NewType<kio::priv::tag::CupSensorIdx, std::uint32_t>;

    enum class Mode : std::int32_t
    {
        Off = 0,
        OnExceptJug = 1,
        On = 2,
        NotBlockingFailure = 3,
        BlockingFailure = 4
    };

    enum class Sensitivity : std::int32_t
    {
        High = 0,
        Medium = 1,
        Low = 2
    };

    // Whether a beverage may be dispensed without a detected cup.
    enum class ErogationRule : std::int32_t
    {
        NotAllowed = 0,
        Allowed = 1,
        AllowedWithConfirm = 2
    };

    // The trailing member stays all zero: nothing fills or reads it.
    struct Settings
    {
        Mode mode = Mode::Off;
        Sensitivity sensitivity = Sensitivity::High;
        ErogationRule erogationRule = ErogationRule::NotAllowed;
        std::array<std::uintptr_t, 3> reserved {};
    };

    explicit CupSensor(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Settings settings() const = 0;
    virtual void setSettings(Settings const &settings) = 0;
    virtual nonstd::optional_lite::optional<CupSensorIdx> outletCupSensor(OutletIdx outlet) const = 0;
    virtual bool isCupPresent(nonstd::optional_lite::optional<CupSensorIdx> sensor) const = 0;
    virtual bool isCupCarrierPositionHome() const = 0;

signals:
    void cupPresenceChanged();
    void cupCarrierPositionChanged();
};

} // namespace hardware
} // namespace kio
