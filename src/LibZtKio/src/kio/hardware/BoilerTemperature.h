#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QPair>

#include <chrono>
#include <cstdint>
#include <list>

namespace kio {
namespace hardware {

// Boiler temperatures, their settings and the steam pressure conversions. Temperatures in tenths of a degree.
class ZTKIO_EXPORT BoilerTemperature : public QObject
{
    Q_OBJECT

public:
    // One reading of the three boilers; 0 for a boiler the machine does not have.
    struct Measures
    {
        std::int16_t instant = 0;
        std::int16_t espresso = 0;
        std::int16_t steam = 0;
    };

    // The running averages of the current periods, and each period's length in seconds.
    struct AverageMeasures
    {
        Measures average;
        Measures period;
    };

    enum class BoostInstantType : std::int32_t
    {
        Off = 0,
        OnFirstInstant = 1
    };

    enum class BoostEspressoType : std::int32_t
    {
        OnFirstEspresso = 0,
        OnAllEspresso = 1
    };

    struct Boost
    {
        BoostInstantType instantType = BoostInstantType::Off;
        BoostEspressoType espressoType = BoostEspressoType::OnFirstEspresso;
        std::int64_t firstCoffeeBoostTime = 0; // hundredths of a second
    };

    // The reserved members stay empty: nothing fills or reads them.
    struct Settings
    {
        std::int16_t standardTemperature = 0; // read only
        std::int16_t espressoMinTemperature = 0;
        std::int16_t thresholdTLowFailureSolved = 0;
        std::int64_t idleTimeBeforeMaxEspressoTemperature = 0;
        std::int16_t reserved1 = 0;
        std::int16_t espressoTemperature = 0;
        nonstd::optional_lite::optional<std::int16_t> instantTemperature;
        nonstd::optional_lite::optional<Boost> boost;
        std::int16_t maxDeltaTemperature = 0;
        nonstd::optional_lite::optional<std::int16_t> reserved2;
        nonstd::optional_lite::optional<std::int16_t> reserved3;
        nonstd::optional_lite::optional<std::int64_t> reserved4;
        nonstd::optional_lite::optional<std::int16_t> reserved5;
        nonstd::optional_lite::optional<std::int16_t> reserved6;
    };

    explicit BoilerTemperature(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Measures lastMeasures() const = 0;
    virtual AverageMeasures lastMeasuresAverage() const = 0;
    virtual Settings settings() const = 0;
    virtual void setSettings(Settings const &settings) = 0;
    virtual float temperatureToPressure(int temperature) const = 0;
    virtual int pressureToTemperature(float pressure, bool unused) const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> steamBoilerTempLimits() const = 0;
    virtual std::list<BoostInstantType> availableBoostInstantTypes() const = 0;
    virtual bool isHeating() const = 0;
    virtual void refreshMeasures() = 0;
    virtual void startReadingOnlyTemperatures(std::chrono::milliseconds interval) = 0;
    virtual void stopReadingTimer() = 0;

signals:
    void boilerDataChanged();
    void measuresChanged(Measures data);
    void newAverageMeasureAvailable();
    void heating();
    void boilerEspressoTempUpdate();
    void boilerInstantTempUpdate();
    void boilerSteamTempUpdate();

protected slots:
    // Completes a refresh of the measures.
    virtual void onInputsChanged() = 0;
};

} // namespace hardware
} // namespace kio
