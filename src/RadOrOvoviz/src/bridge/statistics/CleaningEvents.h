#pragma once

#include "configuration/CleaningSettings.h"
#include "kio/statistics/CleaningEvents.h"
#include "ztbridge_export.h"

namespace bridge {
namespace statistics {

// Every start and end of a rinse or cleaning that the machine reports, as a cleaning event.
class ZTBRIDGE_EXPORT CleaningEvents : public kio::statistics::CleaningEvents
{
    Q_OBJECT

public:
    explicit CleaningEvents(QObject *parent);

    // Always empty: no history is kept.
    std::vector<CleaningEvent> cleanings() const override;

private slots:
    void cleaningEventDetected(CleaningSettings::RinsingType type, CleaningSettings::RinsingMode mode,
        CleaningSettings::RinsingState state, bool fixBlockingFailure);
};

} // namespace statistics
} // namespace bridge
