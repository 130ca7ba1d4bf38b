#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QPair>
#include <QTime>

#include <array>
#include <cstdint>
#include <list>
#include <vector>

namespace kio {
namespace interface {

// The energy-saving modes, their settings and time bands.
class ZTKIO_EXPORT EnergySaving : public QObject
{
    Q_OBJECT

public:
    enum class Mode : std::int32_t
    {
        On = 0,
        Soft = 1,
        Deep = 2,
        Off = 3,
        Self = 4
    };

    // The display contrast in a saving mode.
    enum class Brightness : std::int32_t
    {
        Normal = 0,
        Low = 1,
        Off = 2
    };

    struct ModeSettings
    {
        std::uint16_t espressoBoilerTemperature = 0;
        std::uint16_t steamBoilerPressure = 0; // not supported: 0 when read, ignored when written
        std::uint16_t instantBoilerTemperature = 0;
        bool lightEnabled = false;
        Brightness brightness = Brightness::Normal;
    };

    // From this weekday and time on, the machine is in this mode.
    struct State
    {
        Mode mode = Mode::On;
        Qt::DayOfWeek day = Qt::Monday;
        QTime time;
    };

    // Minutes. The reserved members stay empty.
    struct Settings
    {
        std::int64_t timeToSoftMode = 0;
        std::int64_t wakeUpTimeFromDeep = 0;
        ModeSettings softMode;
        ModeSettings deepMode;
        std::int32_t reserved1 = 0;
        nonstd::optional_lite::optional<std::uint16_t> reserved2;
        std::vector<State> states;
        nonstd::optional_lite::optional<std::array<std::int64_t, 2>> reserved3;
    };

    explicit EnergySaving(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Mode currentMode() const = 0;
    virtual nonstd::optional_lite::optional<Settings> settings() const = 0;
    virtual void setSettings(nonstd::optional_lite::optional<Settings> const &settings) = 0;
    virtual bool energySavingSettingsEnabled() const = 0;
    virtual void setEnergySavingSettingsEnabled(bool enabled) = 0;
    virtual std::list<Brightness> availableBrightnessTypes() const = 0;
    virtual nonstd::optional_lite::optional<QPair<int, int>> selfModeSalesLimits() const = 0;
    // The customer touched the screen during energy saving.
    virtual void askExit() = 0;

signals:
    void stateChanged();
    void started();
    void finished();
    void settingsChanged();
};

} // namespace interface
} // namespace kio
