#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <cstdint>

namespace kio {
namespace staticsettings {

// The machine's clock, time zone and daylight-saving rule.
class ZTKIO_EXPORT Date : public QObject
{
    Q_OBJECT

public:
    enum class TimeZone : std::int32_t
    {
        NoZone = 0,
        NorthAmerica = 1,
        EuropeGMT = 2,
        EuropeGMT_1 = 3,
        EuropeGMT_2 = 4,
        Australia = 5
    };

    enum class DstMonth : std::int32_t
    {
        March = 0,
        April = 1,
        October = 2,
        November = 3
    };

    enum class DstWeek : std::int32_t
    {
        First = 0,
        Second = 1,
        Third = 2,
        Last = 3
    };

    enum class DstDay : std::int32_t
    {
        Saturday = 0,
        Sunday = 1
    };

    // One change of time; the last member is reported as -1 and never read.
    struct Transition
    {
        DstMonth month = DstMonth::March;
        DstWeek week = DstWeek::First;
        DstDay day = DstDay::Saturday;
        std::int32_t extra = -1;
    };

    struct Dst
    {
        TimeZone timeZone = TimeZone::NoZone;
        Transition start;
        Transition end;
    };

    explicit Date(QObject *parent)
        : QObject(parent)
    {
    }

    // Empty while automatic summer time is off.
    virtual nonstd::optional_lite::optional<Dst> dst() const = 0;
    virtual void setDst(nonstd::optional_lite::optional<Dst> const &dst) = 0;
    virtual std::chrono::minutes timeZoneOffset() const = 0;
    virtual QDateTime currentDateTimeUtc() const = 0;
    virtual void setCurrentDateTimeFromUtc(QDateTime const &dateTime) = 0;

signals:
    void timeZoneOffsetChanged();
    void machineDateTimeChanged();
};

} // namespace staticsettings
} // namespace kio
