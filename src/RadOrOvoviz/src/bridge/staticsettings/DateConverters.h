#pragma once

#include "bridge/SecureEnumConverter.h"
#include "daylightsaving/DSTGeneralSettings.h"
#include "daylightsaving/SummerTimeGeneral.h"
#include "kio/staticsettings/Date.h"

// The daylight-saving enumerations: the same numbers on both sides; the core's "none" values have no counterpart.
template <> struct kuvim::SecureEnumTable<DSTGeneralSettings::TimeZone, kio::staticsettings::Date::TimeZone, void>
{
    using Kio = kio::staticsettings::Date::TimeZone;
    static constexpr EnumPair<DSTGeneralSettings::TimeZone, Kio> pairs[] = {
        { DSTGeneralSettings::NoZone, Kio::NoZone },
        { DSTGeneralSettings::NorthAmerica, Kio::NorthAmerica },
        { DSTGeneralSettings::EuropeGMT, Kio::EuropeGMT },
        { DSTGeneralSettings::EuropeGMT_1, Kio::EuropeGMT_1 },
        { DSTGeneralSettings::EuropeGMT_2, Kio::EuropeGMT_2 },
        { DSTGeneralSettings::Australia, Kio::Australia },
    };
};

template <> struct kuvim::SecureEnumTable<SummerTimeGeneral::DayNumber, kio::staticsettings::Date::DstDay, void>
{
    using Kio = kio::staticsettings::Date::DstDay;
    static constexpr EnumPair<SummerTimeGeneral::DayNumber, Kio> pairs[] = {
        { SummerTimeGeneral::Saturday, Kio::Saturday },
        { SummerTimeGeneral::Sunday, Kio::Sunday },
    };
};

template <> struct kuvim::SecureEnumTable<SummerTimeGeneral::WeekNumber, kio::staticsettings::Date::DstWeek, void>
{
    using Kio = kio::staticsettings::Date::DstWeek;
    static constexpr EnumPair<SummerTimeGeneral::WeekNumber, Kio> pairs[] = {
        { SummerTimeGeneral::First, Kio::First },
        { SummerTimeGeneral::Second, Kio::Second },
        { SummerTimeGeneral::Third, Kio::Third },
        { SummerTimeGeneral::Last, Kio::Last },
    };
};

template <> struct kuvim::SecureEnumTable<SummerTimeGeneral::MonthNumber, kio::staticsettings::Date::DstMonth, void>
{
    using Kio = kio::staticsettings::Date::DstMonth;
    static constexpr EnumPair<SummerTimeGeneral::MonthNumber, Kio> pairs[] = {
        { SummerTimeGeneral::March, Kio::March },
        { SummerTimeGeneral::April, Kio::April },
        { SummerTimeGeneral::October, Kio::October },
        { SummerTimeGeneral::November, Kio::November },
    };
};

namespace bridge {
namespace staticsettings {

using TimeZoneConverter = kuvim::SecureEnumConverter<DSTGeneralSettings::TimeZone, kio::staticsettings::Date::TimeZone>;
using DstDayConverter = kuvim::SecureEnumConverter<SummerTimeGeneral::DayNumber, kio::staticsettings::Date::DstDay>;
using DstWeekConverter = kuvim::SecureEnumConverter<SummerTimeGeneral::WeekNumber, kio::staticsettings::Date::DstWeek>;
using DstMonthConverter
    = kuvim::SecureEnumConverter<SummerTimeGeneral::MonthNumber, kio::staticsettings::Date::DstMonth>;

} // namespace staticsettings
} // namespace bridge
