#pragma once

#include "kio/Optional.h"
#include "kio/maintenance/Rinsing.h"
#include "ztkio_export.h"

#include <QObject>
#include <QTime>

#include <cstdint>
#include <vector>

namespace kio {
namespace maintenance {

// The warning cleanings and the programs started by hand.
class ZTKIO_EXPORT Cleaning : public QObject
{
    Q_OBJECT

public:
    // One warning cleaning; the last three belong to calendar cleanings, not offered here.
    struct Settings
    {
        bool enabled = false;
        std::int64_t deltaTime = 0;
        std::int32_t deltaCup = 0;
        bool machineBlock = false;
        RinsingType type = RinsingType::CompleteMachine;
        RinsingDays days = RinsingDays::AllDays;
        QTime time;
        std::int32_t calendarOption = 0;
    };

    // The state of one program; nothing fills it yet.
    struct CleaningState
    {
        RinsingType type = RinsingType::CompleteMachine;
        bool inProgress = false;
    };

    explicit Cleaning(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::vector<Settings> cleanings() const = 0;
    virtual bool hasCalendarCleaningFeature() const = 0;
    virtual bool setCleanings(std::vector<Settings> const &cleanings) = 0;
    virtual std::vector<CleaningState> states() const = 0;
    virtual bool startCleaning(RinsingType type, nonstd::optional_lite::optional<std::uint32_t> dose) = 0;

signals:
    void warningCleaningsUpdated();
};

} // namespace maintenance
} // namespace kio
