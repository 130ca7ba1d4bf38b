#pragma once

#include "kio/maintenance/Rinsing.h"
#include "ztkio_export.h"

#include <QObject>

#include <cstdint>
#include <vector>

namespace kio {
namespace statistics {

// How a cleaning or rinsing program was started.
enum class CleaningMode : std::int32_t
{
    Manual = 0,
    AutomaticRinsing = 1,
    Inactivity = 2,
    AutomaticCleaning = 3
};

enum class CleaningStatus : std::int32_t
{
    None = 0,
    Started = 1,
    CleaningDone = 2,
    Failed = 3,
    RinsingDone = 4
};

// Starts and ends of cleaning and rinsing programs.
class ZTKIO_EXPORT CleaningEvents : public QObject
{
    Q_OBJECT

public:
    struct CleaningEvent
    {
        kio::maintenance::RinsingType type = kio::maintenance::RinsingType::CompleteMachine;
        // Seconds since 1970-01-01 UTC.
        std::int32_t timestamp = 0;
        bool clearsBlockingFailure = false;
        CleaningMode mode = CleaningMode::Manual;
        CleaningStatus status = CleaningStatus::None;
    };

    explicit CleaningEvents(QObject *parent)
        : QObject(parent)
    {
    }

    virtual std::vector<CleaningEvent> cleanings() const = 0;

signals:
    void cleaningEventData(CleaningEvent &cleaningEvent);
};

} // namespace statistics
} // namespace kio
