#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QTime>

#include <cstdint>
#include <vector>

namespace kio {
namespace payment {

// The weekly switches between price time bands.
class ZTKIO_EXPORT TimeBands : public QObject
{
    Q_OBJECT

public:
    enum class TimeBand : std::int32_t
    {
        Standard = 0,
        Band1 = 1,
        Band2 = 2,
        Band3 = 3
    };

    // From this weekday and time on, prices follow this band.
    struct TimeBandSwitch
    {
        QTime time;
        Qt::DayOfWeek day = Qt::Monday;
        TimeBand band = TimeBand::Standard;
    };

    explicit TimeBands(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::vector<TimeBandSwitch> priceTimeBandSwitch() const = 0;
    virtual void setTimeBandSwitch(std::vector<TimeBandSwitch> const &switches) = 0;
    virtual void addTimeBandSwitch(TimeBandSwitch const &bandSwitch) = 0;
    virtual void deleteAllSwitch() = 0;
    virtual void deleteTimeBandSwitch(TimeBandSwitch const &bandSwitch) = 0;
    virtual TimeBand currentTimeBand() const = 0;
};

} // namespace payment
} // namespace kio
