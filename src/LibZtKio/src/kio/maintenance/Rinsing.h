#pragma once

#include <cstdint>

namespace kio {
namespace maintenance {

// The cleaning and rinsing programs; 13 and 14 stand for nothing on this machine.
enum class RinsingType : std::int32_t
{
    CompleteMachine = 0,
    Mixer = 1,
    Brewer = 2,
    HotWater = 3,
    BrewerWithTablet = 4,
    ColdWater = 5,
    TeaBrewer = 6,
    TeaUmount = 7,
    Milk = 8,
    MilkComplete = 9,
    CompleteMachineAdvance = 10,
    TossaniBrewer = 11,
    Syrup = 12,
    Multicup = 15,
    NotValid = 16
};

// The days of a calendar program.
enum class RinsingDays : std::int32_t
{
    Monday = 0,
    Tuesday = 1,
    Wednesday = 2,
    Thursday = 3,
    Friday = 4,
    Saturday = 5,
    Sunday = 6,
    AllDays = 7,
    WorkingDays = 8,
    WeekendDays = 9
};

} // namespace maintenance
} // namespace kio
