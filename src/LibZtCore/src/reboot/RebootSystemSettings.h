#pragma once

#include "machine/TaskSchedulerSettings.h"
#include "ztcore_export.h"

// The automatic system reboot schedule of one configuration.
class ZTCORE_EXPORT RebootSystemSettings : public TaskSchedulerSettings
{
    Q_OBJECT

public:
    explicit RebootSystemSettings(QObject *parent = nullptr);

    // Stores the schedule through the active configuration.
    [[nodiscard]] bool saveOnSpecificDB(TaskSchedulerSettings *settings) override;
};
