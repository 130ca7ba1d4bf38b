#pragma once

#include "kio/interface/EnergySaving.h"
#include "ztbridge_export.h"

namespace bridge {
namespace interface {

// The machine's energy mode and the loaded configuration's energy-saving settings with their weekly schedule.
// Written settings are converted and checked against the published bounds before anything changes.
class ZTBRIDGE_EXPORT EnergySaving : public kio::interface::EnergySaving
{
    Q_OBJECT

public:
    explicit EnergySaving(QObject *parent);

    Mode currentMode() const override;
    nonstd::optional_lite::optional<Settings> settings() const override;
    void setSettings(nonstd::optional_lite::optional<Settings> const &settings) override;
    bool energySavingSettingsEnabled() const override;
    void setEnergySavingSettingsEnabled(bool enabled) override;
    std::list<Brightness> availableBrightnessTypes() const override;
    nonstd::optional_lite::optional<QPair<int, int>> selfModeSalesLimits() const override;
    void askExit() override;
};

} // namespace interface
} // namespace bridge
