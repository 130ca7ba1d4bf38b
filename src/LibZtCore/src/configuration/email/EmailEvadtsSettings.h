#pragma once

#include "machine/TaskSchedulerSettings.h"
#include "ztcore_export.h"

// The times at which the EVA-DTS report is e-mailed.
class ZTCORE_EXPORT EmailEvadtsSettings : public TaskSchedulerSettings
{
    Q_OBJECT

public:
    using TaskSchedulerSettings::TaskSchedulerSettings;

    // Stores the schedule through the active configuration.
    [[nodiscard]] bool saveOnSpecificDB(TaskSchedulerSettings *settings) override;
};
