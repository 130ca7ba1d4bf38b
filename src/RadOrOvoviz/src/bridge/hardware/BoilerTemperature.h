#pragma once

#include "kio/hardware/BoilerTemperature.h"
#include "machine/InputsCheck.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The boilers' measured temperatures and averages, their temperature and boost settings and the steam
// conversions.
class ZTBRIDGE_EXPORT BoilerTemperature : public kio::hardware::BoilerTemperature
{
    Q_OBJECT

public:
    explicit BoilerTemperature(QObject *parent);

    Measures lastMeasures() const override;
    AverageMeasures lastMeasuresAverage() const override;
    Settings settings() const override;
    void setSettings(Settings const &settings) override;
    float temperatureToPressure(int temperature) const override;
    int pressureToTemperature(float pressure, bool unused) const override;
    nonstd::optional_lite::optional<QPair<int, int>> steamBoilerTempLimits() const override;
    std::list<BoostInstantType> availableBoostInstantTypes() const override;
    bool isHeating() const override;
    void refreshMeasures() override;
    void startReadingOnlyTemperatures(std::chrono::milliseconds interval) override;
    void stopReadingTimer() override;

protected slots:
    void onInputsChanged() override;

private:
    // The reading mode to restore once a refresh has its answer; kept only while a refresh is pending.
    InputsCheck::InputsReadingMode m_keptReadingMode = InputsCheck::NoReading;
    bool m_refreshPending = false;
};

} // namespace hardware
} // namespace bridge
